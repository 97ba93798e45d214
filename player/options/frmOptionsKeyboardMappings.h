#pragma once
// The keyboard mappings page: the mapping switch and one key for each of
// six playback actions.
#include "player/options/OptionPage.h"

#include <array>

class QComboBox;

// The 61 entries of each key list, in list order.
const QStringList& MappedKeyNames();
// The entry for a stored code (names compared without case); empty when
// no entry stands for it.
QString MappedKeyEntry(int code);

class frmOptionsKeyboardMappings : public OptionPage {
    Q_OBJECT
public:
    explicit frmOptionsKeyboardMappings(QWidget* parent = nullptr);
    void cmdKeyboard_Click();
    bool cmdOK_Click();

    SkinnedButton* cmdKeyboard = nullptr;
    std::array<ShadowLabel, 6> lblKeys{};
    std::array<QComboBox*, 6> cboKeys{};

protected:
    void LoadValues() override;
};

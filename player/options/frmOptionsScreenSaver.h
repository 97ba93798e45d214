#pragma once
// The screen saver page: the switch and its three times.
#include "player/options/OptionPage.h"

#include <optional>

class QComboBox;

// The entries of the two interval lists (15 to 300 by 15) and of the
// scroll list (1 to 15).
QStringList ScreenSaverIntervalEntries();
QStringList ScreenSaverScrollEntries();
// The value a list gives: its entry, or the current value when it shows
// none (a missing value never becomes 0, which would fire continuously).
int ScreenSaverListValue(const QString& entry, int current, const QStringList& entries);

class frmOptionsScreenSaver : public OptionPage {
    Q_OBJECT
public:
    explicit frmOptionsScreenSaver(QWidget* parent = nullptr);
    bool cmdOK_Click();

    SkinnedButton* chkEnableScreenSaver = nullptr;
    QComboBox* cboInvoke = nullptr;
    QComboBox* cboScreenChange = nullptr;
    QComboBox* cboScroll = nullptr;

protected:
    void LoadValues() override;
};

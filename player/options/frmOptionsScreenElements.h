#pragma once
// The screen-elements page: 35 toggles on four panes choosing which buttons
// and elements the player shows.
#include "player/options/OptionPage.h"
#include "player/options/ScreenElementOptions.h"

#include <array>
#include <map>

class frmOptionsScreenElements : public OptionPage {
    Q_OBJECT
public:
    explicit frmOptionsScreenElements(QWidget* parent = nullptr);

    void AlterControlChecks();
    void cmdFrame_Click(int index);
    // A toggle was clicked: asks before Options or Power Off is unticked.
    void Toggle_Click(ElementPane pane, int index);
    void cmdSelectAll_Click();
    void cmdSelectNone_Click();
    bool cmdSave_Click();
    void Prepare() override;

    SkinnedButton* Toggle(ElementPane pane, int index) const;
    QWidget* Pane(ElementPane pane) const { return panes[size_t(pane)]; }

    std::array<QWidget*, 5> panes{};
    std::array<SkinnedButton*, 5> cmdFrame{};
    SkinnedButton* cmdSelectAll = nullptr;
    SkinnedButton* cmdSelectNone = nullptr;
    ShadowLabel lblSubtitle;

protected:
    void LoadValues() override;
    void SkinPageButtons() override;

private:
    void AskBeforeHiding(ElementPane pane, int index);
    std::map<QString, SkinnedButton*> m_toggles;
};

#pragma once
// The general options page: 21 toggles, two numbers and two two-way
// choices on three panes (Display, Behavior, Sound), the update check on
// demand, and a save that writes all 25 settings and re-applies what the
// running player shows differently.
#include "player/options/OptionPage.h"

#include <array>
#include <map>

class QLineEdit;

class frmOptionsGeneral : public OptionPage {
    Q_OBJECT
public:
    explicit frmOptionsGeneral(QWidget* parent = nullptr);

    void Prepare() override;
    void SetNewOptionCheckBoxes();
    void cmdFrame_Click(int index);
    void cmdGeneral_Click(int index);
    // False when a number was refused (nothing is written then).
    bool cmdSave_Click();
    void cmdNewVersion_Click();

    std::array<SkinnedButton*, 4> cmdFrame{};             // 1..3
    std::array<QWidget*, 4> panes{};                      // 1 display, 2 behavior, 3 sound
    QWidget* picDisplayOptions = nullptr;
    QWidget* picBehaviorOptions = nullptr;
    QWidget* picSoundOptions = nullptr;
    std::map<int, SkinnedButton*> cmdGeneral;
    std::map<int, ShadowLabel> lblGeneral;
    QLineEdit* txtDisplayNewDays = nullptr;
    QLineEdit* txtCrossFadeSecs = nullptr;
    ShadowLabel lblDaysAgo;
    ShadowLabel lblStartFade;
    ShadowLabel lblFadeSeconds;
    QWidget* fraAlbumCovers = nullptr;
    QWidget* fraOrderBy = nullptr;
    std::array<SkinnedButton*, 3> cmdAlbumCovers{};       // 1..2
    std::array<SkinnedButton*, 3> cmdOrderBy{};           // 1..2
    SkinnedButton* cmdNewVersion = nullptr;
    bool mblnRestyleButtons = false;

protected:
    void LoadValues() override;
    void SkinPageButtons() override;
    void AfterSlideIn() override;
    void BeforeSlideOut() override;

private:
    void BuildPanes();
    void SetDaysBoxLook(bool live, bool focus);
    void SetSecondsBoxLook(bool live, bool focus);
    void Restyle();
};

#pragma once
// The Auto DJ page: whether Auto DJ runs and after how many idle minutes,
// which of eight sources it draws from, whether random mode uses the same
// source, and the Auto DJ volume.
#include "player/options/OptionPage.h"

#include <array>
#include <functional>

class QComboBox;
class QLineEdit;
class QSlider;

class frmOptionsAutoDJ : public OptionPage {
    Q_OBJECT
public:
    explicit frmOptionsAutoDJ(QWidget* parent = nullptr);

    void LoadAutoDJSettings();
    void SetAutoDJControls();
    void cmdAutoDJ_Click(int n);
    void cmdAutoDJEnable_Click();
    void cmdRandomUseAutoDJ_Click();
    void cmdAutoDJPlaylist_Click();
    // Saves; false when a typed number was refused (nothing is stored then).
    bool cmdOK_Click();

    SkinnedButton* cmdAutoDJEnable = nullptr;
    SkinnedButton* cmdAutoDJContinuous = nullptr;
    SkinnedButton* cmdRandomUseAutoDJ = nullptr;
    std::array<SkinnedButton*, 9> cmdAutoDJ{}; // 1..8
    SkinnedButton* cmdAutoDJPlaylist = nullptr;
    ShadowLabel lblEnable, lblAutoDJ1, lblAutoDJ2, lblAutoDJSelect, lblCurrentLibrary, lblDisplayNew, lblDisplayNew2,
        lblAutoDJContinuous, lblVol, lblRandomUse;
    QLineEdit* txtAutoDJMins = nullptr;
    QLineEdit* txtDisplayNewDays = nullptr;
    QLineEdit* txtAutoDJPlaylist = nullptr;
    QComboBox* lstAutoDJLibraries = nullptr;
    QComboBox* lstAutoDJGenres = nullptr;
    QComboBox* lstAutoDJArtists = nullptr;
    QComboBox* lstAutoDJYears = nullptr;
    QComboBox* lstAutoDJDecades = nullptr;
    QSlider* sldVol = nullptr;
    int mode = 0; // the chosen source (lblAutoDJMode)

protected:
    void LoadValues() override { LoadAutoDJSettings(); }
    void SkinPageButtons() override;

private:
    void ResetSourceControls();
    void ShowSourceLive(int n);
    void sldVol_Changed(int value);
    void StoreVolume();
};

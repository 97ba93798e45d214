#pragma once
// The now-playing page: whether the now-playing screen comes up by itself
// and after how long, and which of its elements it shows.
#include "player/options/OptionPage.h"

class QLineEdit;

class frmOptionsNowPlaying : public OptionPage {
    Q_OBJECT
public:
    explicit frmOptionsNowPlaying(QWidget* parent = nullptr);
    void chkShowNowPlaying_Click();
    // False when the seconds were refused (nothing is stored then).
    bool cmdOK_Click();

    SkinnedButton* chkShowNowPlaying = nullptr;
    SkinnedButton* chkShowGenre = nullptr;
    SkinnedButton* chkShowYear = nullptr;
    SkinnedButton* chkShowComments = nullptr;
    SkinnedButton* chkShowRatings = nullptr;
    SkinnedButton* chkShowUpNext = nullptr;
    QLineEdit* txtNowPlayingSeconds = nullptr;
    ShadowLabel lblWait, lblSeconds;

protected:
    void LoadValues() override;
};

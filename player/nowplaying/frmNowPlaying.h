#pragma once
// The Now Playing screen: the song playing large with its cover (or a
// silent copy of its video), genre, year, comment, the next song, the
// thumbs rating and a Full Screen button; drawn from playback's
// now-playing model.
#include "player/shell/NowPlayingScreen.h"
#include "player/base/ScreenBase.h"
#include "player/nowplaying/NowPlayingWidgets.h"

#include <QRect>

#include <array>

struct NowPlayingState;
class QAbstractButton;
class QFrame;
class QLabel;
class QMenu;
class SkinnedButton;

class frmNowPlaying : public ScreenBase, public NowPlayingScreenView {
    Q_OBJECT
public:
    explicit frmNowPlaying(QWidget* parent = nullptr);
    ~frmNowPlaying() override;

    // NowPlayingScreenView
    void ShowRatings(bool shown) override;

    // Shows the picture of the rating held in lblRatingNumber.
    void UpdateRatingLabel();
    void ShowRatingCaption(const QString& caption);
    // The rating lblRatingNumber holds (its leading number, 0 for none).
    int RatingNumber() const;

    void cmdThumbsUp_Click();
    void cmdThumbsDown_Click();
    void picAlbum_Click();
    void OpenNowPlayingAlbum();
    // The cover's flight to the album page (AnimateCovers).
    void HideForCoverAnimation();
    void DrawCoverForAnimation();
    void RestoreAfterCoverAnimation();
    void cmdFullScreen_Click();
    // A right press on a caption, the frame or a thumb (look editor menus).
    void Control_MouseDown(QWidget* control, Qt::MouseButton button);
    // A thumb's look menu.
    void ShowButtonMenu(QAbstractButton* button);

    QLabel* picAlbum = nullptr;
    QWidget* picVideo = nullptr;
    QLabel* picFrmAlbum = nullptr;
    QLabel* frmAlbum = nullptr;
    QLabel* picAniAlbum = nullptr;
    QLabel *lblArtist = nullptr, *lblArtist2 = nullptr;
    QLabel *lblTitle = nullptr, *lblTitle2 = nullptr;
    QLabel *lblAlbum = nullptr, *lblAlbum2 = nullptr;
    QLabel *lblGenre = nullptr, *lblGenre2 = nullptr;
    QLabel *lblYear = nullptr, *lblYear2 = nullptr;
    QLabel *lblCommentTitle = nullptr, *lblCommentTitle2 = nullptr;
    QLabel *lblCommentText = nullptr, *lblCommentText2 = nullptr;
    QLabel *lblUpNextLabel = nullptr, *lblUpNextLabel2 = nullptr;
    QLabel *lblUpNext = nullptr, *lblUpNext2 = nullptr;
    QLabel* imgUpNext = nullptr;
    SkinnedButton* cmdThumbsDown = nullptr;
    SkinnedButton* cmdThumbsUp = nullptr;
    QLabel *lblRating = nullptr, *lblRating2 = nullptr;
    QLabel* imgRating = nullptr;
    QLabel* lblRatingNumber = nullptr;
    QFrame* frmMain = nullptr;
    QLabel* lblMain = nullptr;
    SkinnedButton* cmdFullScreen = nullptr;
    QMenu* mnuMainColors = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void render(const NowPlayingState& state);
    void layOut(bool video);

    QString shownCover_;
    QString shownUpNext_;
    quint64 shownSong_ = 0;
    int shownLayout_ = -1;
};

// The screen while it exists.
frmNowPlaying* NowPlayingForm();

#pragma once
// The artist screen: thirteen artist buttons a page with page buttons and a
// page slider on the right; the now-playing panel on the left (drawn from
// playback's now-playing model). A touched artist opens the album page.
#include "player/shell/ArtistsScreen.h"
#include "player/base/ScreenBase.h"
#include "player/browse/BrowseSkin.h"

#include <QRect>
#include <QWidget>

#include <array>
#include <optional>

struct NowPlayingState;
class QAbstractButton;
class QFrame;
class QLabel;
class QTimer;
class Slider;
class SkinnedButton;

class frmArtists : public ScreenBase, public ArtistsScreen {
    Q_OBJECT
public:
    explicit frmArtists(QWidget* parent = nullptr);
    ~frmArtists() override;

    // ArtistsScreen
    void HideFlyingCover() override;
    void ResetLetterSlider(const QString& letterPicture) override;
    qint64 LetterSliderBackColor() const override;
    QColor LetterSliderWindowColor() const override;
    qint64 NowPlayingFrameBorderColor() const override;
    std::optional<QColor> FormBackColor() const override;

    // Shows the thirteen names of a page, or the thirteen from start on.
    void ScrollArtists(int page, std::optional<int> start = std::nullopt);

    // Copy one button's look to the thirteen artist buttons, or to the two
    // page buttons (the look editor's "apply to all").

    // Handlers.
    void Form_Load();
    void cmdArtist_Click(int index);
    void cmdArtist_MouseDown(int index, Qt::MouseButton button);
    void cmdPageDown_Click();
    void cmdPageUp_Click();
    void cmdPageDown_MouseDown(Qt::MouseButton button);
    void cmdPageUp_MouseDown(Qt::MouseButton button);
    void sldArtists_Change();
    void sldArtists_Scroll();
    void Form_KeyPress(int keyAscii);
    // A press on the now-playing panel: the right button opens its label
    // and frame menu (ShowMenus on); any press counts as activity.
    void Panel_MouseDown(Qt::MouseButton button);
    // The panel hands the song playing over to the album page: its cover
    // (with the cover flight under AnimateCovers) and its frame.
    void picAlbum_Click();
    void frmAlbum_Click();
    void OpenPanelAlbum();
    void HideForCoverAnimation();
    void DrawCoverForAnimation();
    void RestoreAfterCoverAnimation();
    void cmdFullScreen_Click();

    // Artist buttons, index 1..13 (element 0 unused).
    std::array<SkinnedButton*, 14> cmdArtist{};
    SkinnedButton* cmdPageUp = nullptr;
    SkinnedButton* cmdPageDown = nullptr;
    Slider* sldArtists = nullptr;
    std::array<QLabel*, 2> lblCurrLetter{};
    QLabel* lblPage = nullptr;
    QLabel* lblMaxPage = nullptr;

    // The now-playing panel (written by the playback displays).
    QLabel* picAlbum = nullptr;
    QWidget* picVideo = nullptr;
    QLabel* picFrmAlbum = nullptr;
    QLabel* frmAlbum = nullptr;
    QLabel* picAniAlbum = nullptr;
    QFrame* frmMain = nullptr;
    QLabel* lblMain = nullptr;
    QLabel* lblMain2 = nullptr;
    QLabel* lblArtist = nullptr; // Tag ("Tag" property): the playing artist
    QLabel* lblArtist2 = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblTitle2 = nullptr;
    QLabel* lblAlbum = nullptr;
    QLabel* lblAlbum2 = nullptr;
    SkinnedButton* cmdFullScreen = nullptr;

    // The playback tick, crossfade, now-playing and video timers belong to
    // the playback controller; the skin step switches its crossfade on.

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The look editor's button menu.
    ButtonLabelsMenu menu;

private:
    void buildControls();
    void buildNowPlayingPanel();
    void setArtistButton(int index, const QString& name);
    void renderNowPlaying(const NowPlayingState& state);

    // What the panel last drew: the cover loads a picture, the layout moves widgets.
    QString shownCover_;
    int shownLayout_ = -1;
    // The cover, frame image and frame box as built, for the cover layout.
    std::array<QRect, 3> coverGeometry_;
};

// The artist screen's set-up and skin steps.
void PopulateArtists(bool skinButtons);
void ApplyArtistsScrollbar();
void ApplyArtistsSkin(bool skinButtons);
void LoadArtistsDefaultFont();

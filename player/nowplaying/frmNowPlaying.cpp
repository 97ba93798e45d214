/*
 * Shows the playing song with its cover or video, captions, rating and the next song in the queue.
 * The data flows one way: the playback model signals a change, and render copies its state into
 * the controls, moving them through layOut when the screen switches between cover and video. The
 * shown... members remember what was last laid out or drawn, so repeated signals cost little and
 * clearing one forces a redraw. Right clicks and presses on the cover arrive through eventFilter,
 * the buttons' own clicks through signals. A click on the cover can play a flight to the album
 * page, which hides many controls and must be followed by RestoreAfterCoverAnimation.
 */
#include "player/nowplaying/frmNowPlaying.h"

#include "player/base/CoverWhenShown.h"
#include "platform/ButtonSound.h"
#include "common/PlayerSettings.h"
#include "common/ProgramContext.h"
#include "common/TextHelpers.h"
#include "platform/ButtonApi.h"
#include "platform/LabelFit.h"
#include "platform/SkinnedButton.h"
#include "platform/Twips.h"
#include "platform/WinColor.h"
#include "player/base/CaptionPair.h"
#include "player/base/PlayerInput.h"
#include "player/looks/ButtonLookMenu.h"
#include "player/looks/LabelLookMenu.h"
#include "player/nowplaying/LyricsLook.h"
#include "player/nowplaying/MainColorsMenu.h"
#include "player/nowplaying/SongRating.h"
#include "player/playback/NowPlayingModel.h"
#include "player/playback/frmFullScreenVideo.h"
#include "player/queue/QueueState.h"
#include "player/shell/Navigation.h"
#include "player/shell/AlbumPageScreen.h"
#include "player/base/ScreenInterface.h"
#include "player/base/ScreenRegistry.h"
#include "player/base/ShellWidgets.h"
#include "skins/CoverRendering.h"
#include "skins/ScreenAnimation.h"
#include "skins/SkinPaths.h"

#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

namespace {

// A QPointer clears itself when the form is destroyed, so NowPlayingForm() gives null before the
// form exists and after it is gone. Callers must check for that.
QPointer<frmNowPlaying> gForm;

// The Now Playing screen's row of the cover flight table.
constexpr int kNowPlayingFlight = 10;

// Pixels from a caption to its shadow copy. layOut adds the same offset when it moves a pair, so
// the two places must keep using this one constant.
constexpr int kShadowOffset = 2;

// A button at a pixel place (the screen is designed in pixels).
SkinnedButton* PixelButton(QWidget* parent, const QString& name, const QString& caption, const QRect& pixels)
{
    // The rectangle passed here is only a placeholder; the pixel geometry set next replaces it.
    SkinnedButton* button = MakeButton(parent, name, caption, {0, 0, 15, 15});
    button->setGeometry(pixels);
    return button;
}

// Scaled contents stretch the pixmap to the label, so layOut can widen a frame without its picture
// being drawn again.
QLabel* Picture(QWidget* parent, const QString& name, const QRect& pixels)
{
    QLabel* label = MakeTextLabel(parent, name, pixels);
    label->setScaledContents(true);
    return label;
}

void Place(QWidget* widget, int left, int top, int width, int height)
{
    if (widget)
        widget->setGeometry(left, top, width, height);
}

// Changes only the horizontal place and keeps top and height. The widget must exist, because its y
// and height are read before Place is called.
void SetLeftWidth(QWidget* widget, int left, int width)
{
    Place(widget, left, widget->y(), width, widget->height());
}

// The thumbs buttons' look menu: a picture button's (border, shape,
// texture, style), keys by the button's name, no copy to other buttons.
const looks::ButtonMenuTable& ThumbsLooks()
{
    // The lambda fills the table once, on the first call. The static keeps it alive, so building
    // the menu and opening it later work on the same table.
    static const looks::ButtonMenuTable table = [] {
        looks::ButtonMenuTable t;
        t.form = QStringLiteral("frmNowPlaying");
        t.keyRule = looks::KeyRule::NameOnly;
        t.applyToAll = false;
        return t;
    }();
    return table;
}

} // namespace

frmNowPlaying* NowPlayingForm()
{
    return gForm;
}

// The order matters: the controls must exist before picVideo is handed to the model and before
// render, which uses them without null checks. The first render is called directly because the
// model signals only later changes.
frmNowPlaying::frmNowPlaying(QWidget* parent) : ScreenBase(parent, 888 * 15, 651 * 15)
{
    setObjectName(QStringLiteral("frmNowPlaying"));
    gForm = this;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, FromWinColor(0x004080));
    setPalette(palette);
    buildControls();
    NowPlaying().SetVideoSurface(NowPlayingPanel::NowPlaying, picVideo);
    // Naming this as the context makes Qt drop the connection when the form is destroyed, so the
    // lambda cannot run on a dead form.
    connect(&NowPlaying(), &NowPlayingModel::changed, this, [this] { render(NowPlaying().State()); });
    // The background of the skin; none when the skin has no Background2.
    SetSkinBackground(QStringLiteral("Background2"));
    render(NowPlaying().State());
    hide();
    RegisterScreenInterface<NowPlayingScreenView>(this);
    RegisterAnimatedScreen(kNowPlayingFlight, {this, picAniAlbum, picAlbum});
}

frmNowPlaying::~frmNowPlaying()
{
    // Undoes the constructor's two registrations in reverse order, so neither table keeps pointers
    // to widgets that are about to go.
    UnregisterAnimatedScreen(kNowPlayingFlight);
    UnregisterScreenInterface<NowPlayingScreenView>(this);
}

void frmNowPlaying::ShowRatings(bool shown)
{
    // The casts give the braced list one element type, since it mixes buttons and labels. render
    // never changes the visibility of these five controls, so whoever hides them must call this to
    // bring them back.
    for (QWidget* control : {static_cast<QWidget*>(cmdThumbsDown), static_cast<QWidget*>(cmdThumbsUp),
                             static_cast<QWidget*>(lblRating), static_cast<QWidget*>(lblRating2),
                             static_cast<QWidget*>(imgRating)})
        control->setVisible(shown);
}

void frmNowPlaying::buildControls()
{
    frmMain = MakeShape(this, QStringLiteral("frmMain"), {24, 5, 827, 586}, 3, 0x0000FF);
    picFrmAlbum = Picture(this, QStringLiteral("picFrmAlbum"), {40, 20, 425, 425});
    frmAlbum = Picture(this, QStringLiteral("frmAlbum"), {40, 20, 425, 425});
    // As a child of picFrmAlbum the inner frame moves and hides with it, which is why render shows
    // or hides only the outer one. Its coordinates are now relative to that parent, hence 0, 0.
    frmAlbum->setParent(picFrmAlbum);
    frmAlbum->setGeometry(0, 0, 425, 425);
    picAlbum = Picture(this, QStringLiteral("picAlbum"), {61, 42, 383, 383});
    // The cover has to receive mouse presses itself, or the event filter installed below would
    // never see them.
    picAlbum->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    picAlbum->setCursor(Qt::PointingHandCursor);
    picAlbum->installEventFilter(this);
    picVideo = new QWidget(this);
    picVideo->setObjectName(QStringLiteral("picVideo"));
    picVideo->setGeometry(61, 42, 487, 383);
    picVideo->hide();
    // Starts below the screen's 651 pixel height and hidden; DrawCoverForAnimation moves it over
    // the cover when a flight begins.
    picAniAlbum = Picture(this, QStringLiteral("picAniAlbum"), {264, 684, 383, 383});
    picAniAlbum->hide();
    lblMain = MakeTextLabel(this, QStringLiteral("lblMain"), {24, 4, 825, 359});

    // Takes the two member pointers by reference, so one call creates a caption with its shadow
    // and stores both.
    const auto pair = [this](QLabel*& label, QLabel*& shadow, const char* name, const QRect& place, double points,
                             Qt::Alignment align, const QString& text = {}) {
        const CaptionLabels made =
            MakeCaptionLabels(this, QLatin1String(name), place, text, kShadowOffset, points, align);
        label = made.label;
        shadow = made.shadow;
    };
    pair(lblArtist, lblArtist2, "lblArtist", {472, 12, 375, 117}, 26, Qt::AlignLeft | Qt::AlignTop);
    pair(lblTitle, lblTitle2, "lblTitle", {472, 132, 375, 177}, 22, Qt::AlignLeft | Qt::AlignTop);
    pair(lblAlbum, lblAlbum2, "lblAlbum", {40, 446, 425, 62}, 16, Qt::AlignHCenter | Qt::AlignTop);
    pair(lblGenre, lblGenre2, "lblGenre", {472, 315, 375, 32}, 14, Qt::AlignLeft | Qt::AlignTop);
    pair(lblYear, lblYear2, "lblYear", {472, 352, 375, 24}, 12, Qt::AlignLeft | Qt::AlignTop);
    pair(lblCommentTitle, lblCommentTitle2, "lblCommentTitle", {40, 512, 425, 24}, 11, Qt::AlignLeft | Qt::AlignTop);
    pair(lblCommentText, lblCommentText2, "lblCommentText", {40, 537, 425, 48}, 9, Qt::AlignLeft | Qt::AlignTop);
    pair(lblUpNextLabel, lblUpNextLabel2, "lblUpNextLabel", {756, 476, 88, 21}, 10, Qt::AlignHCenter | Qt::AlignTop,
         QStringLiteral("Up Next"));
    pair(lblUpNext, lblUpNext2, "lblUpNext", {400, 572, 350, 16}, 8, Qt::AlignRight | Qt::AlignTop,
         QStringLiteral("Artist - Title"));
    pair(lblRating, lblRating2, "lblRating", {588, 424, 120, 21}, 9, Qt::AlignLeft | Qt::AlignTop,
         QStringLiteral("Current Rating:"));
    // These captions stay on one line. For the rating pair this holds only in the cover layout:
    // layOut turns wrapping on for video, where their box is narrower.
    for (QLabel* label : {lblUpNext, lblUpNext2, lblRating, lblRating2})
        label->setWordWrap(false);
    // The comment box is three lines high: a comment wraps within it.
    for (QLabel* label : {lblCommentText, lblCommentText2})
        label->setWordWrap(true);
    SetLabelColor(lblTitle, 0x00FFFF);
    imgUpNext = Picture(this, QStringLiteral("imgUpNext"), {756, 496, 89, 89});
    imgUpNext->hide();
    imgRating = Picture(this, QStringLiteral("imgRating"), {712, 404, 57, 40});
    // Never seen by the user: it stores the rating last rendered, as text. render compares new
    // ratings with it and RatingNumber reads it back.
    lblRatingNumber = MakeTextLabel(this, QStringLiteral("lblRatingNumber"), {0, 0, 30, 15}, QStringLiteral("0"));
    lblRatingNumber->hide();

    cmdThumbsDown = PixelButton(this, QStringLiteral("cmdThumbsDown"), {}, {472, 388, 49, 57});
    cmdThumbsUp = PixelButton(this, QStringLiteral("cmdThumbsUp"), {}, {528, 388, 49, 57});
    cmdFullScreen = PixelButton(this, QStringLiteral("cmdFullScreen"), QStringLiteral("Full Screen"), {40, 448, 53, 37});
    cmdFullScreen->hide();
    connect(cmdThumbsUp, &QAbstractButton::clicked, this, &frmNowPlaying::cmdThumbsUp_Click);
    connect(cmdThumbsDown, &QAbstractButton::clicked, this, &frmNowPlaying::cmdThumbsDown_Click);
    connect(cmdFullScreen, &QAbstractButton::clicked, this, &frmNowPlaying::cmdFullScreen_Click);
    // These controls open the look menus on a right click. They must accept mouse events, since a
    // filter sees only what reaches the widget it is installed on.
    for (QWidget* target : {static_cast<QWidget*>(lblArtist), static_cast<QWidget*>(lblTitle),
                            static_cast<QWidget*>(lblAlbum), static_cast<QWidget*>(lblMain),
                            static_cast<QWidget*>(cmdThumbsUp), static_cast<QWidget*>(cmdThumbsDown)}) {
        target->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        target->installEventFilter(this);
    }
    // frmMain is lowered last and so ends at the very bottom. lblMain lies just above it, under
    // the captions and buttons, and catches the clicks that miss them.
    lblMain->lower();
    frmMain->lower();

    // Must come before the peer registration below, which looks up two of this menu's actions by
    // name.
    mnuMainColors = looks::LabelLookMenuOf(this, NowPlayingMainColors());
    looks::ButtonLookMenuOf(this, ThumbsLooks());
    // The Lyrics screen's look menus restyle this display too.
    // Its labels are 6 points larger than the Lyrics screen's.
    RegisterLookPeer(LookPeer::NowPlaying,
                     LookStepsOver({lblArtist, lblArtist2, lblTitle, lblTitle2, lblAlbum, lblAlbum2, frmMain,
                                    mnuMainColors->findChild<QAction*>(QStringLiteral("mnuFrameBorderVisible")),
                                    mnuMainColors->findChild<QAction*>(QStringLiteral("mnuMainBackgroundTranparent"))},
                                   6));
}

void frmNowPlaying::layOut(bool video)
{
    // The video copy is wider than the cover; the captions and rating move right.
    if (video)
        SetLeftWidth(picVideo, 61, 511);
    else
        SetLeftWidth(picAlbum, 61, 383);
    // Both layouts share their margins. The picture sits 21 pixels inside the frame on each side:
    // for video 61 - 40 = 21 and 593 - 572 = 21. The captions end at 847 either way, as 472 + 375
    // and 600 + 247 agree.
    const int frameWidth = video ? 553 : 425;
    const int labelLeft = video ? 600 : 472;
    const int labelWidth = video ? 247 : 375;
    SetLeftWidth(picFrmAlbum, 40, frameWidth);
    frmAlbum->setGeometry(0, 0, frameWidth, frmAlbum->height());
    for (QLabel* label : {lblArtist, lblTitle, lblGenre, lblYear})
        SetLeftWidth(label, labelLeft, labelWidth);
    for (QLabel* label : {lblArtist2, lblTitle2, lblGenre2, lblYear2})
        SetLeftWidth(label, labelLeft + kShadowOffset, labelWidth);
    SetLeftWidth(lblAlbum, 40, frameWidth);
    SetLeftWidth(lblAlbum2, 40 + kShadowOffset, frameWidth);
    SetLeftWidth(cmdThumbsDown, labelLeft, cmdThumbsDown->width());
    // Keeps the second thumb 56 pixels right of the first in both layouts: 528 - 472 and 656 -
    // 600.
    SetLeftWidth(cmdThumbsUp, video ? 656 : 528, cmdThumbsUp->width());
    const Qt::Alignment align = (video ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
    lblRating->setAlignment(align);
    lblRating2->setAlignment(align);
    // The video layout trades width for height, so the rating caption can wrap onto a second line.
    // The bottom edge stays at 445 (424 + 21 or 408 + 37), and the gap to the picture stays 4
    // pixels: 708 to 712, or 784 to 788.
    const int ratingWidth = video ? 68 : 120;
    const int ratingHeight = video ? 37 : 21;
    Place(lblRating, video ? 716 : 588, video ? 408 : 424, ratingWidth, ratingHeight);
    Place(lblRating2, (video ? 716 : 588) + kShadowOffset, (video ? 408 : 424) + kShadowOffset, ratingWidth,
          ratingHeight);
    lblRating->setWordWrap(video);
    lblRating2->setWordWrap(video);
    SetLeftWidth(imgRating, video ? 788 : 712, imgRating->width());
}

void frmNowPlaying::render(const NowPlayingState& state)
{
    const bool song = state.hasSong;
    const bool video = state.videoLayout[PanelIndex(NowPlayingPanel::NowPlaying)];
    // shownLayout_ holds 0 for cover, 1 for video and -1 to force a new layout. This runs before
    // the captions are set, so that the album caption is fitted to its new width.
    if (int(video) != shownLayout_) {
        layOut(video);
        shownLayout_ = int(video);
    }
    SetShown({lblArtist, lblArtist2, lblTitle, lblTitle2, lblAlbum, lblAlbum2, frmMain, lblMain}, song);
    SetShown({picFrmAlbum}, song && gblnShowAlbumCoverFrames);
    // Cover and video occupy the same place, so with a song exactly one of the two is shown, and
    // without a song neither.
    SetShown({picAlbum}, song && !video);
    SetShown({picVideo}, song && video);
    SetShown({lblGenre, lblGenre2}, song && gblnShowNowPlayingGenre);
    SetShown({lblYear, lblYear2}, song && gblnShowNowPlayingYear);
    SetShown({lblCommentTitle, lblCommentTitle2, lblCommentText, lblCommentText2},
             song && gblnShowNowPlayingComments);
    cmdFullScreen->setVisible(state.fullScreenButton[PanelIndex(NowPlayingPanel::NowPlaying)]);

    SetCaptionPair(lblArtist, lblArtist2, state.artist);
    lblArtist->setProperty("Tag", state.artistTag);
    SetCaptionPair(lblTitle, lblTitle2, state.title);
    FitCaptionPair(lblAlbum, lblAlbum2, state.album);
    SetCaptionPair(lblGenre, lblGenre2, state.genre);
    SetCaptionPair(lblYear, lblYear2, state.year);
    // A comment is the song's own text, often longer than its box or set in
    // a wider face by the skin: it shrinks to fit rather than being cut.
    FitLabelText(lblCommentTitle, PlainCaption(state.commentTitle), lblCommentTitle2);
    FitLabelText(lblCommentText, PlainCaption(state.commentText), lblCommentText2);

    // Follows the model's own flag and not the presence of a song, unlike the controls above.
    SetShown({lblUpNextLabel, lblUpNextLabel2, lblUpNext, lblUpNext2, imgUpNext}, state.upNextShown);
    SetCaptionPair(lblUpNext, lblUpNext2, state.upNextCaption);
    // The picture is drawn again only when another file comes next; a change of caption alone does
    // not redraw it.
    if (state.upNextShown && state.upNextFile != shownUpNext_) {
        RenderAlbumCover2(imgUpNext, state.upNextFile, state.upNextAlbum, std::nullopt, true);
        shownUpNext_ = state.upNextFile;
    }
    if (song && SongCoverKey(state) != shownCover_) {
        // The key is stored before the drawing happens, so further signals for the same song do
        // not ask for the cover again while one is pending.
        shownCover_ = SongCoverKey(state);
        // The drawing may run later, so the file, album and key are captured by value; the state
        // reference may describe another song by then.
        DrawCoverWhenSeen(this, [this, immediate = isVisible(), cover = shownCover_, file = state.fileName,
                                 album = state.coverAlbum] {
            // If song A's drawing is still waiting when song B arrives, shownCover_ already holds
            // B's key, and A's drawing ends here instead of covering B's.
            if (cover != shownCover_)
                return;   // another song's cover is on its way
            RenderAlbumCover2(picAlbum, file, album, std::nullopt, true);
            if (!immediate)
                render(NowPlaying().State());   // drawing shows the picture: the layout decides again
        });
    }
    // A song's rating shows once when it starts, and again after each thumb.
    if (QString::number(state.rating) != lblRatingNumber->text() || state.songNumber != shownSong_) {
        // The label must be written first, because UpdateRatingLabel reads the rating from it. The
        // song number is compared as well, so a new song with the same rating still refreshes the
        // display.
        lblRatingNumber->setText(QString::number(state.rating));
        shownSong_ = state.songNumber;
        UpdateRatingLabel();
    }
}

int frmNowPlaying::RatingNumber() const
{
    return int(NullToNumberPlayer(lblRatingNumber->text()));
}

void frmNowPlaying::UpdateRatingLabel()
{
    const int rating = RatingNumber();
    // When the rating needs no other picture, the caption is left alone too.
    if (!RatingPictureChanges(rating))
        return;
    const QString picture = RatingPicture(rating);
    // An empty picture name sets a null pixmap, which clears the image left by the previous
    // rating.
    imgRating->setPixmap(picture.isEmpty() ? QPixmap() : QPixmap(ProgramFile(picture)));
    imgRating->setProperty("Picture", picture);
    ShowRatingCaption(RatingCaption(rating));
}

void frmNowPlaying::ShowRatingCaption(const QString& caption)
{
    // "Current Rating: None" is wider than the box beside the thumbs: it reads whole a size smaller.
    FitLabelText(lblRating, caption, lblRating2);
}

void frmNowPlaying::cmdThumbsUp_Click()
{
    // Nothing is drawn here; render updates the picture and caption when the model's state carries
    // a different rating.
    PressThumb(+1);
    PlayerActivity(true);
}

void frmNowPlaying::cmdThumbsDown_Click()
{
    PressThumb(-1);
    PlayerActivity(true);
}

void frmNowPlaying::picAlbum_Click()
{
    // The flight and the album page both read entry 0 of the queue, so an empty queue has to stop
    // here.
    if (ThePlayQueue().Empty())
        return;
    // Read once, so that the restore below always matches the hiding, even if the setting changes
    // while the album opens.
    const bool animate = gblnAnimateCovers;
    if (animate) {
        HideForCoverAnimation();
        DrawCoverForAnimation();
        AnimateScreen(0, kNowPlayingFlight);
    }
    OpenNowPlayingAlbum();
    // Needed whether or not the album opened: on failure this screen is still in view, and on
    // success its controls must be ready for the next time it is shown.
    if (animate)
        RestoreAfterCoverAnimation();
}

namespace {

// Everything listed here must be brought back by render or ShowRatings, because
// RestoreAfterCoverAnimation relies on those two. A control added to this list needs a place in
// one of them.
QList<QWidget*> AnimationHidden(const frmNowPlaying& f)
{
    return {f.frmMain,     f.lblAlbum,     f.lblAlbum2, f.lblArtist, f.lblArtist2, f.lblTitle,  f.lblTitle2,
            f.lblYear,     f.lblYear2,     f.picFrmAlbum, f.picAlbum, f.cmdThumbsDown, f.cmdThumbsUp, f.lblRating,
            f.lblRating2,  f.imgRating,    f.lblUpNext, f.lblUpNext2, f.imgUpNext};
}

} // namespace

void frmNowPlaying::HideForCoverAnimation()
{
    for (QWidget* w : AnimationHidden(*this))
        w->hide();
}

void frmNowPlaying::DrawCoverForAnimation()
{
    picAniAlbum->hide();
    // Reads the head of the queue without a check, so callers must make sure the queue is not
    // empty.
    RenderAlbumCover2(picAniAlbum, ThePlayQueue().At(0).FileName, PlainCaption(NowPlaying().State().album), std::nullopt,
                      false);
    picAniAlbum->setGeometry(61, 45, 383, 383);
    // Lifts the flying copy above its sibling controls, some of which stay visible during the
    // flight.
    picAniAlbum->raise();
}

void frmNowPlaying::RestoreAfterCoverAnimation()
{
    ClearDrawingSurface(this);
    picAniAlbum->hide();
    // What the flight hid comes back as the song and the settings say.
    shownLayout_ = -1;
    render(NowPlaying().State());
    // render does not show the thumbs and rating again, so their setting is applied separately.
    ShowRatings(gblnShowRatings);
}

void frmNowPlaying::OpenNowPlayingAlbum()
{
    if (ThePlayQueue().Empty())
        return;
    const QueueEntry& playing = ThePlayQueue().At(0);
    const NowPlayingState& shown = NowPlaying().State();
    // The artist comes from the model's tag and not from the caption on screen. The album has only
    // its caption, so the display formatting is undone first; the remaining fields come from the
    // queue entry.
    const AlbumSelection album{.artist = shown.artistTag,
                               .album = UnformatCaption(PlainCaption(shown.album)),
                               .fileName = playing.FileName,
                               .bandName = playing.BandName,
                               .year = playing.CDYear};
    if (gblnMouseClickSound)
        PlayButtonSoundFile(ProgramFile(QStringLiteral("focus.wav")));
    // BACK returns to the artist screen.
    if (OpenAlbum(album, ScreenId::Artists))
        hide();
}

void frmNowPlaying::cmdFullScreen_Click()
{
    // The window may not exist, in which case the click does nothing. It is placed before it is
    // shown, so it does not appear elsewhere and then jump.
    if (frmFullScreenVideo* window = FullScreenVideo()) {
        window->PlaceForFullScreenButton();
        window->show();
    }
}

void frmNowPlaying::Control_MouseDown(QWidget* control, Qt::MouseButton button)
{
    if (button != Qt::RightButton || !gblnShowMenus)
        return;
    // Only the two thumbs have a button menu, which also makes the cast valid. Every other
    // filtered control opens the screen's shared colour menu.
    if (control == cmdThumbsUp || control == cmdThumbsDown) {
        ShowButtonMenu(static_cast<QAbstractButton*>(control));
        return;
    }
    looks::ShowLabelLookMenu(this, NowPlayingMainColors());
}

void frmNowPlaying::ShowButtonMenu(QAbstractButton* button)
{
    // Picture buttons: the text items stay hidden whatever the caller says.
    looks::ShowButtonLookMenu(ThumbsLooks(), button, QString(), true);
}

void frmNowPlaying::showEvent(QShowEvent* event)
{
    // The captions as the artist screen's panel shows them.
    const NowPlayingState& state = NowPlaying().State();
    // Only these captions are set again here; layout, rating and the other texts stay as the last
    // render left them.
    SetCaptionPair(lblArtist, lblArtist2, state.artist);
    SetCaptionPair(lblTitle, lblTitle2, state.title);
    FitCaptionPair(lblAlbum, lblAlbum2, state.album);
    ScreenBase::showEvent(event);
}

bool frmNowPlaying::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // Only single presses are handled. Qt reports the second press of a double click as a
        // different event type, so a double click on the cover asks for the album once.
        const auto button = static_cast<QMouseEvent*>(event)->button();
        if (watched == picAlbum) {
            if (button == Qt::LeftButton)
                picAlbum_Click();
            // The cover consumes every press, so a right click on it does nothing and opens no
            // look menu.
            return true;
        }
        // The filter is installed on widgets only, so the cast holds; keep it that way when adding
        // targets.
        Control_MouseDown(static_cast<QWidget*>(watched), button);
        // The thumbs still take their own left clicks.
        return button == Qt::RightButton;
    }
    return ScreenBase::eventFilter(watched, event);
}

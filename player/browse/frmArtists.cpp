/*
 * Shows a page of up to 13 artist names as buttons beside a panel with the playing song's cover
 * and captions. PopulateArtists loads List2 and fills the first page. After that, paging, slider
 * changes and letter keys go through ScrollArtists, which writes names to the buttons and the
 * current page to the hidden lblPage. The panel is redrawn from the now-playing model by
 * renderNowPlaying on each model change, and a click on the cover or its frame opens the album.
 * The free functions at the end reach the form through gfrmArtists, so that pointer must be set
 * and the controls built before ApplyArtistsSkin can style anything.
 */
#include "player/browse/frmArtists.h"

#include "player/base/CoverWhenShown.h"
#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "common/ProgramContext.h"
#include "common/SettingsStore.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "platform/Slider.h"
#include "platform/Twips.h"
#include "platform/WinColor.h"
#include "player/base/CaptionRestyle.h"
#include "player/browse/ArtistList.h"
#include "player/browse/BrowseSkin.h"
#include "player/browse/BrowseState.h"
#include "player/looks/LabelLookMenu.h"
#include "player/nowplaying/MainColorsMenu.h"
#include "player/nowplaying/NowPlayingLook.h"
#include "player/nowplaying/NowPlayingWidgets.h"
#include "player/base/ScreenInterface.h"
#include "player/base/CaptionPair.h"
#include "player/playback/NowPlayingModel.h"
#include "player/playback/PlaybackController.h"
#include "player/base/ScreenRegistry.h"
#include "player/base/ShellWidgets.h"
#include "player/queue/QueueState.h"
#include "player/shell/Navigation.h"
#include "player/shell/AlbumPageScreen.h"
#include "player/shell/ShellState.h"
#include "player/base/PlayerInput.h"
#include "player/nowplaying/LyricsLook.h"
#include "player/playback/frmFullScreenVideo.h"
#include "common/TextHelpers.h"
#include "skins/CopyButtonSkin.h"
#include "skins/CoverRendering.h"
#include "skins/ScreenAnimation.h"
#include "skins/SkinPaths.h"
#include "skins/SkinButton.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinScreens.h"

#include <QAction>
#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

namespace {

// Windows colour order keeps red in the low byte: 0x80 is red 128, 0x40 green 64 and 0x00 blue 0.
// The other hex colours in this code read the same way, so 0x00FFFF is yellow.
constexpr qint64 kFormBackColor = 0x004080; // RGB 128, 64, 0

// Gives an empty string for a row outside List2. Callers rely on this to ask for rows past the
// end, or for a negative row, without a check of their own.
QString ListEntry(int row)
{
    return row >= 0 && row < List2.size() ? List2.at(row) : QString();
}

// The look menu: the 13 cmdArtist buttons form one group, the page buttons another.
const looks::ButtonMenuTable& ArtistLooks()
{
    // Built once, on the first call; later calls return the same table.
    static const looks::ButtonMenuTable table = [] {
        looks::ButtonMenuTable t;
        t.form = QStringLiteral("frmArtists");
        t.editCaption = false;
        looks::LookGroup buttons;
        for (int i = 1; i <= 13; ++i)
            buttons.buttons << looks::ButtonRef{QStringLiteral("cmdArtist"), i};
        t.groups = {buttons, looks::LookGroup{{looks::ButtonRef{QStringLiteral("cmdPageUp")}, looks::ButtonRef{QStringLiteral("cmdPageDown")}}}};
        return t;
    }();
    return table;
}

// The artist screen's row of the cover flight table.
constexpr int kPanelFlight = 7;

} // namespace

// The order matters: the global pointer and the controls must exist before Form_Load, because the
// skin code it runs works on gfrmArtists and its buttons, slider and labels.
frmArtists::frmArtists(QWidget* parent) : ScreenBase(parent, 13380, 13020)
{
    setObjectName(QStringLiteral("frmArtists"));
    gfrmArtists = this;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, FromWinColor(kFormBackColor));
    setPalette(palette);
    buildControls();
    // The flag passed in is ignored: a later skin step recolours with skinButtons false, while
    // Form_Load makes the first pass with true.
    RegisterScreenSkin(SkinStep::Artists, [](bool) { ApplyArtistsSkin(false); });
    // Holds this, so the destructor has to replace the step before the form is gone. The second
    // bound keeps the index inside cmdArtist should the page size exceed the number of buttons.
    RegisterRestyleStep(RestyleStep::Artists, [this] {
        for (int i = 1; i <= gintArtistsPerPage && i < int(cmdArtist.size()); ++i)
            ApplyCaseAndSounds(cmdArtist[size_t(i)], false);
    });
    Form_Load();
    RegisterScreenInterface<ArtistsScreen>(this);
    RegisterAnimatedScreen(kPanelFlight, {this, picAniAlbum, picAlbum});
}

frmArtists::~frmArtists()
{
    UnregisterAnimatedScreen(kPanelFlight);
    UnregisterScreenInterface<ArtistsScreen>(this);
    // The global steps are cleared only while this form is still the current one. If another form
    // has taken over gfrmArtists, its skin and restyle steps stay registered.
    if (gfrmArtists == this) {
        gfrmArtists = nullptr;
        RegisterScreenSkin(SkinStep::Artists, {});
        RegisterRestyleStep(RestyleStep::Artists, {});
    }
}

void frmArtists::HideFlyingCover()
{
    picAniAlbum->hide();
}

// Puts the slider back on page 1 and gives the thumb the picture Skins/<active
// skin>/<letterPicture>.bmp. If that cannot be loaded Button.bmp is tried, and if both fail the
// thumb keeps the picture it had.
void frmArtists::ResetLetterSlider(const QString& letterPicture)
{
    sldArtists->setValue(1);
    const QDir skin(QDir(ProgramFolder()).filePath(QStringLiteral("Skins/") + gstrActiveSkin));
    QPixmap thumb(skin.filePath(letterPicture + QStringLiteral(".bmp")));
    if (thumb.isNull())
        thumb.load(skin.filePath(QStringLiteral("Button.bmp")));
    if (!thumb.isNull())
        sldArtists->setThumbPicture(thumb);
}

qint64 frmArtists::LetterSliderBackColor() const
{
    return sldArtists->backColor();
}

QColor frmArtists::LetterSliderWindowColor() const
{
    return sldArtists->palette().color(QPalette::Window);
}

qint64 frmArtists::NowPlayingFrameBorderColor() const
{
    return ShapeBorderColor(frmMain);
}

std::optional<QColor> frmArtists::FormBackColor() const
{
    return palette().color(QPalette::Window);
}

void frmArtists::buildControls()
{
    for (int i = 1; i <= 13; ++i) {
        // Positions are in twips. Buttons are 600 high and 685 apart, so button 1 starts at 60 and
        // button 13 at 60 + 685 * 12 = 8280, ending at 8880, level with the bottom of cmdPageDown
        // (7680 + 1200).
        SkinnedButton* button = MakeButton(this, QStringLiteral("cmdArtist"), {}, {6450, 60 + 685 * (i - 1), 5010, 600});
        button->setProperty("Index", i);
        button->setText(QStringLiteral("Command1"));
        button->hide();
        // Slots run from 1 to 13 to match the button numbers; slot 0 is not filled, so loops over
        // cmdArtist must start at 1.
        cmdArtist.at(size_t(i)) = button;
        connect(button, &QAbstractButton::clicked, this, [this, i] { cmdArtist_Click(i); });
        // With this policy Qt reports a context menu request as a signal instead of an event, and
        // the handler is then told it was the right button.
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, &QWidget::customContextMenuRequested, this,
                [this, i] { cmdArtist_MouseDown(i, Qt::RightButton); });
    }
    cmdPageUp = MakeButton(this, QStringLiteral("cmdPageUp"), {}, {11820, 60, 1200, 1200});
    cmdPageUp->hide();
    cmdPageDown = MakeButton(this, QStringLiteral("cmdPageDown"), {}, {11820, 7680, 1200, 1200});
    connect(cmdPageUp, &QAbstractButton::clicked, this, &frmArtists::cmdPageUp_Click);
    connect(cmdPageDown, &QAbstractButton::clicked, this, &frmArtists::cmdPageDown_Click);
    for (SkinnedButton* page : {cmdPageUp, cmdPageDown}) {
        page->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(page, &QWidget::customContextMenuRequested, this, [this, page] {
            page == cmdPageUp ? cmdPageUp_MouseDown(Qt::RightButton) : cmdPageDown_MouseDown(Qt::RightButton);
        });
    }

    sldArtists = new Slider(Qt::Vertical, this);
    sldArtists->setObjectName(QStringLiteral("sldArtists"));
    sldArtists->setGeometry(TwipsRect(11820, 660, 1200, 7575));
    // No pages yet: PopulateArtists sets the real range once the list is loaded.
    sldArtists->setRange(0, 0);
    connect(sldArtists, &Slider::userChanged, this, [this] { sldArtists_Change(); });
    connect(sldArtists, &Slider::userScrolling, this, [this] { sldArtists_Scroll(); });
    // Uses the geometry of both page buttons, so they have to be placed before the slider.
    PlaceSliderBetween(*sldArtists, cmdPageUp->geometry(), cmdPageDown->geometry());

    // Two copies of the letter hint shown during a drag: index 0 is yellow, index 1 is its black
    // shadow, 15 twips further right and down.
    for (int i = 0; i < 2; ++i) {
        QLabel* letter = MakeLabel(this, QStringLiteral("lblCurrLetter"), 11460 + 15 * i, 1800 + 15 * i, 360, 195);
        letter->setProperty("Index", i);
        letter->setAlignment(Qt::AlignCenter);
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(9);
        font.setBold(true);
        letter->setFont(font);
        letter->setStyleSheet(i == 0 ? QStringLiteral("color: #ffff00;") : QStringLiteral("color: #000000;"));
        lblCurrLetter.at(size_t(i)) = letter;
    }
    // The shadow was created later and would cover the yellow letter, so the yellow one is brought
    // to the front.
    lblCurrLetter[0]->raise();
    // lblPage and lblMaxPage stay hidden and serve as storage: the page buttons read the current
    // and the last page back from their text.
    lblPage = MakeLabel(this, QStringLiteral("lblPage"), 0, 0, 300, 300, QStringLiteral("0"));
    lblPage->hide();
    lblMaxPage = MakeLabel(this, QStringLiteral("lblMaxPage"), 0, 0, 300, 300, QStringLiteral("0"));
    lblMaxPage->hide();

    // Must come before the look menu and the look peer below, which take pointers to the panel's
    // labels and frame.
    buildNowPlayingPanel();
    menu.Build(this, ArtistLooks());
    QMenu* mainColors = looks::LabelLookMenuOf(this, ArtistsPanelMainColors());
    // The Lyrics screen copies this panel's look and restyles it.
    RegisterLookPeer(LookPeer::Artists,
                     LookStepsOver({lblArtist, lblArtist2, lblTitle, lblTitle2, lblAlbum, lblAlbum2, frmMain,
                                    mainColors->findChild<QAction*>(QStringLiteral("mnuFrameBorderVisible")),
                                    mainColors->findChild<QAction*>(QStringLiteral("mnuMainBackgroundTranparent"))},
                                   0));

}

// The left half: the cover, its frame, the video place and the artist,
// title and album captions with their shadows, drawn from playback's
// now-playing model.
void frmArtists::buildNowPlayingPanel()
{
    frmMain = MakeShape(this, QStringLiteral("frmMain"), TwipsRect(360, 75, 5760, 8790), 3, 0x0000FF);
    picFrmAlbum = MakeLabel(this, QStringLiteral("picFrmAlbum"), 1155, 600, 3450, 3450);
    // The frame's image lies in its box, under the cover: the cover stays in view.
    picFrmAlbum->setAttribute(Qt::WA_TransparentForMouseEvents, false); // its frame takes touches
    // A child of picFrmAlbum, so its position is relative to that box and it is hidden and shown
    // together with it.
    frmAlbum = MakeLabel(picFrmAlbum, QStringLiteral("frmAlbum"), 0, 0, 3450, 3450);
    frmAlbum->setScaledContents(true);
    picAlbum = MakeLabel(this, QStringLiteral("picAlbum"), 1320, 765, 3120, 3120);
    picAlbum->setScaledContents(true);
    picVideo = new QWidget(this);
    picVideo->setObjectName(QStringLiteral("picVideo"));
    // As high as the cover, inside its frame; the video layout widens it.
    picVideo->setGeometry(TwipsRect(600, 765, 4560, 3120));
    picVideo->hide();
    // The copy of the cover that flies in the screen animation. It starts out hidden in the same
    // place as picAlbum.
    picAniAlbum = MakeLabel(this, QStringLiteral("picAniAlbum"), 1320, 765, 3120, 3120);
    picAniAlbum->setScaledContents(true);
    picAniAlbum->hide();

    // Makes a caption and its black shadow and returns them in that order. The shadow is created
    // first so that it lies beneath: lblArtist sits at 600, 4920 and lblArtist2 at 615, 4935.
    const auto textPair = [this](const QString& name, int top, int height, int pointSize, qint64 colour) {
        // This runs before Form_Load has read the skin's default font, so the global may still be
        // empty here.
        QFont font(gstrDefaultFont.isEmpty() ? QStringLiteral("Arial") : gstrDefaultFont);
        font.setPointSize(pointSize);
        font.setBold(true);
        QLabel* shadow = MakeLabel(this, name + QLatin1Char('2'), 615, top + 15, 5400, height);
        SetLabelColor(shadow, 0x000000);
        shadow->setFont(font);
        shadow->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        shadow->setWordWrap(true);
        QLabel* label = MakeLabel(this, name, 600, top, 5400, height);
        SetLabelColor(label, colour);
        label->setFont(font);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setWordWrap(true);
        return std::pair{label, shadow};
    };
    std::tie(lblMain, lblMain2) = textPair(QStringLiteral("lblMain"), 4290, 450, 14, 0x00FFFF);
    lblMain->setText(QStringLiteral("Now Playing"));
    lblMain2->setText(lblMain->text());
    std::tie(lblArtist, lblArtist2) = textPair(QStringLiteral("lblArtist"), 4920, 900, 14, 0xFFFFFF);
    std::tie(lblTitle, lblTitle2) = textPair(QStringLiteral("lblTitle"), 5880, 900, 12, 0x00FFFF);
    std::tie(lblAlbum, lblAlbum2) = textPair(QStringLiteral("lblAlbum"), 6840, 900, 11, 0xFFFFFF);
    // The look menu's openers (lblTitle2 is not one).
    for (QWidget* opener : std::initializer_list<QWidget*>{lblArtist, lblArtist2, lblTitle, lblAlbum, lblAlbum2,
                                                           lblMain, frmAlbum}) {
        // A label that is transparent for the mouse gets no press or release events, and the event
        // filter would then see nothing.
        opener->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        opener->installEventFilter(this);
    }
    for (QLabel* cover : {picAlbum, picAniAlbum}) {
        cover->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        cover->installEventFilter(this);
    }
    cmdFullScreen = MakeButton(this, QStringLiteral("cmdFullScreen"), {}, {2280, 7920, 1800, 600});
    cmdFullScreen->setText(QStringLiteral("Full Screen"));
    cmdFullScreen->hide();
    connect(cmdFullScreen, &QAbstractButton::clicked, this, &frmArtists::cmdFullScreen_Click);

    // Remembers the normal cover layout before the first render can change it: entry 0 is the
    // cover, 1 the frame image and 2 the frame box. renderNowPlaying goes back to entries 0 and 2
    // when the video layout ends.
    coverGeometry_ = {picAlbum->geometry(), frmAlbum->geometry(), picFrmAlbum->geometry()};
    NowPlaying().SetVideoSurface(NowPlayingPanel::Artists, picVideo);
    connect(&NowPlaying(), &NowPlayingModel::changed, this, [this] { renderNowPlaying(NowPlaying().State()); });
    // The signal reports later changes only, so the present state is drawn once here.
    renderNowPlaying(NowPlaying().State());
}

// Brings the whole panel in line with the given state and can be called at any time. Visibility
// and captions are set on every call, while the layout and the cover picture are touched only when
// they differ from what was last applied.
void frmArtists::renderNowPlaying(const NowPlayingState& state)
{
    const bool song = state.hasSong;
    const bool video = state.videoLayout[PanelIndex(NowPlayingPanel::Artists)];
    SetShown({lblArtist, lblArtist2, lblTitle, lblTitle2, lblAlbum, lblAlbum2, frmMain, lblMain, lblMain2}, song);
    // Hiding the box hides the frame image inside it too.
    SetShown({picFrmAlbum}, song && gblnShowAlbumCoverFrames);
    SetShown({picAlbum}, song && !video);
    SetShown({picVideo}, song && video);
    if (!song)
        picAniAlbum->hide();
    cmdFullScreen->setVisible(state.fullScreenButton[PanelIndex(NowPlayingPanel::Artists)]);

    SetCaptionPair(lblArtist, lblArtist2, state.artist);
    // The Tag keeps the stored artist name beside the displayed one; OpenPanelAlbum looks the
    // album up by this Tag.
    lblArtist->setProperty("Tag", state.artistTag);
    SetCaptionPair(lblTitle, lblTitle2, state.title);
    FitCaptionPair(lblAlbum, lblAlbum2, state.album);
    lblTitle->raise();

    // Geometry is changed only when the panel switches between cover and video.
    if (int(video) != shownLayout_) {
        // The cover box, or a wider box for the video copy.
        const auto place = [](QWidget* widget, int left, int width) {
            widget->setGeometry(left, widget->y(), width, widget->height());
        };
        if (video) {
            // The frame image lies over the frame box here, so both move.
            place(picVideo, 78, 277);
            place(picFrmAlbum, 64, 305);
        } else {
            picAlbum->setGeometry(coverGeometry_[0]);
            picFrmAlbum->setGeometry(coverGeometry_[2]);
        }
        // The image is placed in the coordinates of its box, so it starts at 0, 0 and takes over
        // the box's new size.
        frmAlbum->setGeometry(QRect(QPoint(0, 0), picFrmAlbum->size()));
        shownLayout_ = int(video);
    }
    if (song && SongCoverKey(state) != shownCover_) {
        // Recorded before drawing, for two reasons: a delayed drawing can tell that a newer song
        // has replaced it, and the render call made after drawing finds the key unchanged and does
        // not start another one.
        shownCover_ = SongCoverKey(state);
        DrawCoverWhenSeen(this, [this, immediate = isVisible(), cover = shownCover_, file = state.fileName,
                                 album = state.coverAlbum] {
            if (cover != shownCover_)
                return;   // another song's cover is on its way
            RenderAlbumCover2(picAlbum, file, album, std::nullopt, true);
            picAlbum->update();
            if (!immediate)
                renderNowPlaying(NowPlaying().State());   // drawing shows the picture: the layout decides again
        });
    }
}

// Stores two texts: the caption is what the user reads, the tag is what cmdArtist_Click opens. An
// empty tag marks a place without an artist.
void frmArtists::setArtistButton(int index, const QString& name)
{
    SkinnedButton* button = cmdArtist.at(size_t(index));
    const ArtistButtonText text = ArtistButtonContent(name);
    SetButtonCaption(button, text.caption);
    SetTag(button, text.tag);
}

// Fills the buttons in one of two ways. Without start they show the given page; with start, a row
// counted from 0, button 1 shows that row and page is ignored. A start of 57 puts rows 57 to 69 on
// buttons 1 to 13.
void frmArtists::ScrollArtists(int page, std::optional<int> start)
{
    const int perPage = gintArtistsPerPage;
    if (!start)
        sldArtists->setValue(page);
    QString pageKey;
    for (int i = 1; i <= 13; ++i) {
        const int row = start ? *start + i - 1 : PageRow(page, i, perPage);
        const QString name = ListEntry(row);
        // The first letter of the top name picks the slider's thumb picture.
        if (i == 1)
            pageKey = name.left(1);
        setArtistButton(i, name);
        // A name whose caption comes out empty (one beginning with ",")
        // has nothing to open: its place stays empty.
        cmdArtist.at(size_t(i))->setVisible(!TagOf(cmdArtist.at(size_t(i))).isEmpty());
    }
    if (!start) {
        lblPage->setText(QString::number(page));
    } else {
        // After a jump the list may begin in the middle of a page. The slider and lblPage take the
        // page that holds the first row, so the next page step counts from that page and not from
        // the row.
        sldArtists->setValue(PageOfRow(*start, perPage));
        lblPage->setText(QString::number(int(sldArtists->value())));
    }
    SetSliderThumb(sldArtists, pageKey, false);
    // Removes the letter hint left by a drag; repaint makes it vanish at once instead of at the
    // next pass of the event loop.
    for (QLabel* letter : lblCurrLetter) {
        letter->clear();
        letter->repaint();
    }
}

void frmArtists::Form_Load()
{
    abmContainerSubclass(this);
    // Passing true makes this the pass that also gives the artist buttons their skin.
    ApplyArtistsSkin(true);
    PlayerActivity(false);
}

void frmArtists::cmdArtist_Click(int index)
{
    // Opens by the tag, not the caption. The screen hides only when OpenArtist reports success, so
    // a refused request leaves it in view.
    if (OpenArtist(TagOf(cmdArtist.at(size_t(index))), ScreenId::Artists, {.slideIn = true}))
        hide();
}

void frmArtists::cmdArtist_MouseDown(int index, Qt::MouseButton button)
{
    if (button != Qt::RightButton || !gblnShowMenus)
        return;
    menu.Run(cmdArtist.at(size_t(index)), true);
    update();
}

void frmArtists::cmdPageDown_Click()
{
    const int page = lblPage->text().toInt();
    // On the last page nothing scrolls, but the activity is still reported. An empty list stores 0
    // as last page, which also stops here.
    if (lblMaxPage->text().toInt() > page)
        ScrollArtists(page + 1);
    PlayerActivity(true);
}

void frmArtists::cmdPageUp_Click()
{
    const int page = lblPage->text().toInt();
    if (page > 1)
        ScrollArtists(page - 1);
    PlayerActivity(true);
}

void frmArtists::cmdPageDown_MouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton && gblnShowMenus)
        menu.Run(cmdPageDown, false);
}

void frmArtists::cmdPageUp_MouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton && gblnShowMenus)
        menu.Run(cmdPageUp, false);
}

void frmArtists::sldArtists_Change()
{
    const int page = int(sldArtists->value());
    // An empty list leaves the slider at 0, which is not a page.
    if (page >= 1)
        ScrollArtists(page);
    PlayerActivity(false);
}

// Runs while the thumb is being dragged: it moves the letter hint and changes the thumb picture
// but leaves the buttons alone. The list follows in sldArtists_Change.
void frmArtists::sldArtists_Scroll()
{
    // First row of the page under the thumb: value 4 with 13 per page gives (4 - 1) * 13 = 39.
    // Value 0 gives -13, for which ListEntry returns an empty string and the hint below is
    // skipped.
    const int row = (int(sldArtists->value()) - 1) * gintArtistsPerPage;
    const QString letter = ListEntry(row).left(1);
    SetSliderThumb(sldArtists, letter, true);
    if (row >= 0 && !List2.isEmpty()) {
        const int top = int(LetterIndicatorTop(row, int(List2.size())));
        for (int i = 0; i < 2; ++i) {
            QLabel* label = lblCurrLetter.at(size_t(i));
            // Only the height changes. The extra 15 twips keep the shadow's offset from the yellow
            // letter.
            label->move(label->x(), TwipsToPixels(top + 15 * i));
            label->setText(letter + QLatin1Char('>'));
            label->repaint();
        }
    }
    PlayerActivity(false);
}

// Jumps to the row FindLetterJump returns for the typed character; without a match the list stays
// put. In credit mode or with keyboard mappings on, the key counts as activity and does not move
// the list.
void frmArtists::Form_KeyPress(int keyAscii)
{
    if (gblnCreditMode || gblnKeyboardMappings) {
        PlayerActivity(false);
        return;
    }
    // The 0 is a filler: with a start row given, ScrollArtists does not use the page.
    if (const auto row = FindLetterJump(List2, keyAscii))
        ScrollArtists(0, *row);
}

void frmArtists::Panel_MouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton && gblnShowMenus)
        looks::ShowLabelLookMenu(this, ArtistsPanelMainColors());
    PlayerActivity(false);
}

void frmArtists::cmdFullScreen_Click()
{
    if (frmFullScreenVideo* window = FullScreenVideo()) {
        // Placed before it is shown, so the window does not appear at its old position first.
        window->PlaceForFullScreenButton();
        window->show();
    }
}

// Turns raw mouse events on the panel into clicks and menu requests. Presses are consumed here,
// and on the cover they do nothing more; a click is decided on release.
bool frmArtists::eventFilter(QObject* watched, QEvent* event)
{
    const bool cover = watched == picAlbum || watched == picAniAlbum;
    if (event->type() == QEvent::MouseButtonPress) {
        if (!cover)
            Panel_MouseDown(static_cast<QMouseEvent*>(event)->button());
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        auto* control = static_cast<QWidget*>(watched);
        // Letting go outside the control cancels the click, as with an ordinary button.
        if (mouse->button() == Qt::LeftButton && control->rect().contains(mouse->position().toPoint())) {
            // The frame picture lies over the cover: a touch inside the cover is the cover's.
            const QPoint inForm = control->mapTo(this, mouse->position().toPoint());
            // The point was mapped to form coordinates because picAlbum's geometry is relative to
            // the form, while frmAlbum sits one level deeper inside its box.
            const bool onCover = cover || (picAlbum->isVisible() && picAlbum->geometry().contains(inForm));
            if (onCover)
                picAlbum_Click();
            else if (watched == frmAlbum)
                frmAlbum_Click();
        }
        // Releases on the cover and the frame end here; those on the captions go on to the label
        // itself.
        return cover || watched == frmAlbum;
    }
    return ScreenBase::eventFilter(watched, event);
}

// ---- The panel's album hand-over -------------------------------------------------------

void frmArtists::picAlbum_Click()
{
    // The steps below read entry 0 of the queue, which must therefore exist.
    if (ThePlayQueue().Empty())
        return;
    const bool animate = gblnAnimateCovers;
    // The order counts: clear the screen, draw the flying cover, run the flight, then open the
    // album. The controls are restored last, so that they are back when this screen is next shown.
    if (animate) {
        HideForCoverAnimation();
        DrawCoverForAnimation();
        AnimateScreen(0, kPanelFlight);
    }
    OpenPanelAlbum();
    if (animate)
        RestoreAfterCoverAnimation();
}

namespace {

// The panel's album keeps the year of the album the page showed last.
QString YearOnAlbumPage()
{
    // Without a registered album page the year is empty.
    const AlbumPageScreen* page = ScreenOf<AlbumPageScreen>();
    return page ? page->CurrentSelection().year : QString();
}

} // namespace

void frmArtists::OpenPanelAlbum()
{
    if (ThePlayQueue().Empty())
        return;
    const QueueEntry& playing = ThePlayQueue().At(0);
    // The stored artist (the label's Tag); the year stays what it was.
    const AlbumSelection album{.artist = lblArtist->property("Tag").toString(),
                               .album = UnformatCaption(PlainCaption(NowPlaying().State().album)),
                               .fileName = playing.FileName,
                               .bandName = playing.BandName,
                               .year = YearOnAlbumPage()};
    if (gblnMouseClickSound)
        SkinnedButton::playSound(ProgramFile(QStringLiteral("focus.wav")));
    // As with an artist, the screen gives way only once the album page has accepted the album.
    if (OpenAlbum(album, ScreenId::Artists))
        hide();
}

// Same target as the cover, but without the flight, and it reports activity afterwards.
void frmArtists::frmAlbum_Click()
{
    if (ThePlayQueue().Empty())
        return;
    // The frame opens the album as the cover does: by the stored artist and
    // the song's band, never the name as shown (reversed by ReverseNames,
    // in capitals), which no song of the library carries.
    OpenPanelAlbum();
    PlayerActivity(true);
}

// Clears away the list, the paging controls and most of the panel before the flight.
// RestoreAfterCoverAnimation must follow, or they stay hidden.
void frmArtists::HideForCoverAnimation()
{
    for (QWidget* w : std::initializer_list<QWidget*>{frmMain, lblAlbum, lblAlbum2, lblArtist, lblArtist2, lblTitle,
                                                      lblTitle2, picFrmAlbum, picAlbum})
        w->hide();
    for (int i = 1; i <= 13; ++i)
        cmdArtist[size_t(i)]->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{cmdPageDown, cmdPageUp, sldArtists})
        w->hide();
}

// Needs a queue with at least one entry; picAlbum_Click has checked that before calling.
void frmArtists::DrawCoverForAnimation()
{
    picAniAlbum->hide();
    RenderAlbumCover2(picAniAlbum, ThePlayQueue().At(0).FileName, PlainCaption(NowPlaying().State().album), std::nullopt,
                      false);
    // picAlbum is already hidden, but a hidden widget keeps its geometry, so the flight starts
    // where the cover was seen.
    picAniAlbum->setGeometry(picAlbum->geometry());
    picAniAlbum->raise();
}

void frmArtists::RestoreAfterCoverAnimation()
{
    ClearDrawingSurface(this);
    picAniAlbum->hide();
    // Everything is shown first and then thinned out by the tags, which still hold the names of
    // the last page displayed. Reversing the two steps would bring back buttons that have no
    // artist.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdPageDown, cmdPageUp, sldArtists})
        w->show();
    for (int i = 1; i <= gintArtistsPerPage && i <= 13; ++i)
        cmdArtist[size_t(i)]->show();
    // A page that is not full shows no paging.
    for (int i = 13; i >= 1; --i)
        if (TagOf(cmdArtist[size_t(i)]).isEmpty()) {
            cmdArtist[size_t(i)]->hide();
            for (QWidget* w : std::initializer_list<QWidget*>{cmdPageDown, cmdPageUp, sldArtists})
                w->hide();
        }
    // The panel's captions, frame and cover come back as the song says.
    renderNowPlaying(NowPlaying().State());
}

void frmArtists::keyPressEvent(QKeyEvent* event)
{
    const int keyAscii = KeyAsciiOf(event);
    // A negative value means the key has no character to jump to.
    if (keyAscii >= 0)
        Form_KeyPress(keyAscii);
    // The key is passed on even after a jump. QWidget's own handler ignores it, which lets it
    // travel to the parent widget.
    QWidget::keyPressEvent(event);
}

// --- Set-up and skin -----------------------------------------------------------

void PopulateArtists(bool skinButtons)
{
    if (gblnSettingUpMainWindow) {
        ShowStatus(QStringLiteral("Retrieving List Of Unique Artists From Music Library - '") + gstrCurrentMusicLibrary +
                   QStringLiteral("'"));
    }
    // The list is loaded even when no form exists; only the filling of controls is skipped.
    LoadArtistList();
    frmArtists* form = gfrmArtists;
    if (!form)
        return;
    for (int i = 1; i <= 13; ++i) {
        SkinnedButton* button = form->cmdArtist.at(size_t(i));
        if (skinButtons)
            SkinButton(form, button, true, i, 0, 1, 11, 0, 0);
        // Fills the first page directly, without ScrollArtists: button 1 takes row 0 and button 13
        // takes row 12. A short list yields empty tags, and the loop further down hides those
        // buttons.
        const ArtistButtonText text = ArtistButtonContent(ListEntry(i - 1));
        SetButtonCaption(button, text.caption);
        SetTag(button, text.tag);
        button->setVisible(true);
    }
    for (int i = 13; i >= 1; --i) {
        if (TagOf(form->cmdArtist.at(size_t(i))).isEmpty())
            form->cmdArtist.at(size_t(i))->setVisible(false);
    }
    glngArtistPageCount = PageCount(qint32(List2.size()), gintArtistsPerPage);
    // Pages run from 1; an empty list has none.
    form->sldArtists->setRange(glngArtistPageCount > 0 ? 1 : 0, glngArtistPageCount);
    // cmdPageDown_Click reads its limit from this text, so it has to be renewed whenever the list
    // is reloaded.
    form->lblMaxPage->setText(QString::number(glngArtistPageCount));
    if (!gstrScrollbarColor.isEmpty())
        ApplySliderColor(form->sldArtists, gstrScrollbarColor);
    // Paging appears only when the list does not fit on one page: with 13 per page, 13 artists
    // show no slider and 14 do.
    const bool paged = List2.size() > gintArtistsPerPage;
    form->cmdPageUp->setVisible(paged);
    form->cmdPageDown->setVisible(paged);
    form->sldArtists->setVisible(paged);

    // The first artist button's look is the common button look of the
    // other screens.
    SkinnedButton* first = form->cmdArtist.at(1);
    // Reads the colours from the button itself, so this has to stay after the SkinButton loop;
    // earlier, the values saved to the skin would be those from before skinning.
    WriteSkinSetting(gstrActiveSkin, QStringLiteral("CmdArtistsBorder"), abmGetBackColor(first));
    WriteSkinSetting(gstrActiveSkin, QStringLiteral("CmdArtistsTextColor"), abmGetForeColor(first));
    WriteSkinSetting(gstrActiveSkin, QStringLiteral("CmdArtistsTextColorMouseOver"), abmGetForeColorMouseOver(first));
    WriteSkinSetting(gstrActiveSkin, QStringLiteral("CmdArtistsTextColorMouseClick"), abmGetForeColorPressed(first));
}

void ApplyArtistsScrollbar()
{
    frmArtists* form = gfrmArtists;
    if (!form)
        return;
    // Matches the first page that PopulateArtists has just put on the buttons.
    form->lblPage->setText(QStringLiteral("1"));
    form->sldArtists->setValue(0);
    // Replaces the colour kept from the skin used before, which PopulateArtists may have applied a
    // moment ago.
    gstrScrollbarColor = ReadSkinSetting(gstrActiveSkin, QStringLiteral("ScrollbarColor"));
    ApplySliderColor(form->sldArtists, gstrScrollbarColor);
    SetSliderThumb(form->sldArtists, gstrFirstArtistLetter, false);
}

// Must run before the panel is styled. A skin that names no font gets Arial, so gstrDefaultFont is
// not empty afterwards.
void LoadArtistsDefaultFont()
{
    const QString font = ReadSkinSetting(gstrActiveSkin, QStringLiteral("DefaultFont"));
    gstrDefaultFont = font.isEmpty() ? QStringLiteral("ARIAL") : font;
}

// The panel's look is the now-playing look's; the page buttons take their pictures.
static void ApplyArtistsPanelLook(frmArtists* form, bool skinButtons)
{
    // Hands over the panel's controls as a set of pointers, so the now-playing look can style them
    // without reaching into the form. The form keeps ownership.
    ArtistsPanelLook panel;
    panel.form = form;
    panel.frmMain = form->frmMain;
    panel.frmAlbum = form->frmAlbum;
    panel.lblArtist = form->lblArtist;
    panel.lblArtist2 = form->lblArtist2;
    panel.lblTitle = form->lblTitle;
    panel.lblTitle2 = form->lblTitle2;
    panel.lblAlbum = form->lblAlbum;
    panel.lblAlbum2 = form->lblAlbum2;
    panel.cmdFullScreen = form->cmdFullScreen;
    SkinPageButtons(form, form->cmdPageUp, form->cmdPageDown, skinButtons);
    ApplyNowPlayingLook(panel, skinButtons);
}

// Applies the active skin from font to scrollbar. PopulateArtists comes before
// ApplyArtistsScrollbar because it sets the slider's range and fills page 1, which the latter then
// marks as current. Without a form, the font, the list and the crossfade setting are still
// updated.
void ApplyArtistsSkin(bool skinButtons)
{
    LoadArtistsDefaultFont();
    if (gfrmArtists)
        ApplyArtistsPanelLook(gfrmArtists, skinButtons);
    PopulateArtists(skinButtons);
    ApplyArtistsScrollbar();
    ThePlaybackController().SetCrossfadeEnabled(gblnCrossFade);
}

/*
 * Shows the playing song's lyrics with its captions, its cover and a banner for the current line,
 * all driven by the now-playing model. A model change runs renderState, which compares the new
 * state with what it last showed and redraws the cover, list and banner only where they differ.
 * Page buttons go the same way round: they change the page in the model, renderState writes it
 * into two hidden labels, and ShowLyricsPage scrolls from those. Applying a skin ends in
 * renderState too. A click on the cover can play a flight animation before the album opens, and
 * the hidden controls are then put back for the next showing.
 */
#include "player/nowplaying/frmLyrics.h"

#include "player/base/CoverWhenShown.h"
#include "platform/ButtonSound.h"
#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "common/TextHelpers.h"
#include "platform/ButtonApi.h"
#include "platform/LabelFit.h"
#include "platform/SkinnedButton.h"
#include "platform/Slider.h"
#include "platform/Twips.h"
#include "platform/WinColor.h"
#include "player/base/CaptionPair.h"
#include "player/base/PlayerInput.h"
#include "player/base/Prompts.h"
#include "player/nowplaying/LyricsList.h"
#include "player/nowplaying/LyricsPaging.h"
#include "player/playback/NowPlayingModel.h"
#include "player/playback/PlaybackTick.h"
#include "player/queue/QueueState.h"
#include "player/shell/AlbumPageScreen.h"
#include "player/shell/ArtistsScreen.h"
#include "player/shell/Navigation.h"
#include "player/base/ScreenInterface.h"
#include "player/base/ScreenRegistry.h"
#include "player/shell/ShellState.h"
#include "player/base/ShellWidgets.h"
#include "player/shell/modMDIHost.h"
#include "skins/CoverRendering.h"
#include "skins/ScreenAnimation.h"
#include "skins/SkinButton.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinPaths.h"

#include <QListWidget>
#include <QPainter>
#include <QScrollBar>

namespace {

// The lyrics screen's row of the cover flight table.
constexpr int kLyricsFlight = 9;

QFont ArialBold(qreal points)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

void SetTextColour(QLabel* label, qint64 winColour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, FromWinColor(winColour));
    label->setPalette(palette);
}

// Takes its rectangle in twips and converts it here. Text is kept plain, so a song title
// containing markup characters is shown as written. Top alignment is added to whatever the caller
// asks for.
template <class Label = QLabel>
Label* MakeText(QWidget* parent, const QString& name, const QRect& twips, const QFont& font, qint64 colour,
                Qt::Alignment align = Qt::AlignLeft)
{
    auto* label = new Label(parent);
    label->setObjectName(name);
    label->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    label->setFont(font);
    label->setAlignment(align | Qt::AlignTop);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    SetTextColour(label, colour);
    return label;
}

// Reads a page number back from a hidden label. The labels are filled by renderState, so the
// answer is as fresh as the last render.
int NumberIn(const QLabel* label)
{
    return int(NullToNumberPlayer(label->text()));
}

// A picture of the skin folder as .bmp, else .jpg, else .gif; null if none.
QPixmap SkinPicture(const QString& baseName)
{
    for (const char* extension : {".bmp", ".jpg", ".gif"}) {
        // A file that exists but cannot be decoded counts as missing, and the next extension is
        // tried.
        QPixmap picture;
        if (picture.load(SkinFile(baseName + QLatin1String(extension))))
            return picture;
    }
    return {};
}

} // namespace

LyricsShape::LyricsShape(QWidget* parent) : QWidget(parent)
{
    // Clicks inside the frame go through to the screen behind it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LyricsShape::setBorderColor(qint64 colour) { m_borderColor = colour; update(); }
void LyricsShape::setFillColor(qint64 colour) { m_fillColor = colour; update(); }
void LyricsShape::setFillStyle(int style) { m_fillStyle = style; update(); }
void LyricsShape::setBorderStyle(int style) { m_borderStyle = style; update(); }

void LyricsShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_fillStyle == 0)
        painter.fillRect(rect(), FromWinColor(m_fillColor));
    if (m_borderStyle != 0) {
        // The pen is three pixels wide and centred on its path, so the path is pulled in to keep
        // the border inside the widget. In a 100 pixel width it runs from 1 to 98 and paints 0 to
        // 2 and 97 to 99. The mitre join keeps the corners square.
        QPen pen(FromWinColor(m_borderColor), 3);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

frmLyrics::frmLyrics(QWidget* parent) : ScreenBase(parent, 13380, 9960)
{
    // The controls come first, since the menu connects to the labels and the skin and render steps
    // below write to them.
    buildControls();
    buildMenu();
    hide();
    // The handler reads the state from the model when it runs, so it needs nothing from the
    // signal.
    connect(&NowPlaying(), &NowPlayingModel::changed, this, [this] { renderState(NowPlaying().State()); });
    RegisterSkinStep(SkinStep::Lyrics, [this](bool firstTime) { ApplyLyricsSkin(firstTime); });
    ApplyLyricsSkin(true);
    renderState(NowPlaying().State());
    // Hands over raw pointers to this screen and its two cover labels, so they must exist by now.
    // The destructor takes the entry out again before they are deleted.
    RegisterAnimatedScreen(kLyricsFlight, {this, picAniAlbum, picAlbum});
}

frmLyrics::~frmLyrics()
{
    UnregisterAnimatedScreen(kLyricsFlight);
}

void frmLyrics::buildControls()
{
    // Siblings stack in creation order, and the layout relies on it: the frame lies at the bottom,
    // lblMain above it, the cover and captions above that, and each shadow is made before its
    // caption.
    frmMain = new LyricsShape(this);
    frmMain->setObjectName(QStringLiteral("frmMain"));
    frmMain->setGeometry(TwipsRect(360, 75, 12405, 8790));
    lblMain = new ClickLabel(this);
    lblMain->setObjectName(QStringLiteral("lblMain"));
    lblMain->setGeometry(TwipsRect(480, 120, 3975, 7815));

    picFrmAlbum = new QLabel(this);
    picFrmAlbum->setObjectName(QStringLiteral("picFrmAlbum"));
    picFrmAlbum->setGeometry(TwipsRect(720, 3600, 3525, 3525));
    // A child of picFrmAlbum, so showing or hiding the parent covers the texture too. The cover
    // itself is a sibling and stays visible without its frame.
    frmAlbum = new QLabel(picFrmAlbum);
    frmAlbum->setObjectName(QStringLiteral("frmAlbum"));
    frmAlbum->setGeometry(picFrmAlbum->rect());
    frmAlbum->setScaledContents(true);
    picAlbum = new ClickLabel(this);
    picAlbum->setObjectName(QStringLiteral("picAlbum"));
    picAlbum->setGeometry(TwipsRect(990, 3870, 3000, 3000));
    picAlbum->setScaledContents(true);
    picAniAlbum = new QLabel(this);
    picAniAlbum->setObjectName(QStringLiteral("picAniAlbum"));
    // This label stays hidden outside the animation. DrawCoverForAnimation moves it onto the
    // cover, so the place given here is provisional.
    picAniAlbum->setGeometry(TwipsRect(4740, 9360, 3000, 3000));
    picAniAlbum->hide();

    lblArtist2 = MakeText(this, QStringLiteral("lblArtist2"), {510, 120, 3750, 1425}, ArialBold(24), 0x000000);
    lblArtist = MakeText(this, QStringLiteral("lblArtist"), {480, 90, 3750, 1320}, ArialBold(24), 0xFFFFFF);
    lblTitle2 = MakeText(this, QStringLiteral("lblTitle2"), {510, 1530, 3780, 1965}, ArialBold(24), 0x000000);
    lblTitle = MakeText(this, QStringLiteral("lblTitle"), {480, 1500, 3780, 1965}, ArialBold(24), 0x00FFFF);
    lblAlbum2 = MakeText(this, QStringLiteral("lblAlbum2"), {735, 7230, 3510, 750}, ArialBold(11.25), 0x000000,
                         Qt::AlignHCenter);
    lblAlbum = MakeText(this, QStringLiteral("lblAlbum"), {705, 7200, 3510, 750}, ArialBold(11.25), 0xC0FFFF,
                        Qt::AlignHCenter);
    lblArtist->setText(QStringLiteral("Artist"));
    lblTitle->setText(QStringLiteral("Title"));
    lblAlbum->setText(QStringLiteral("Album"));

    lstLyrics = new QListWidget(this);
    lstLyrics->setObjectName(QStringLiteral("lstLyrics"));
    QFont listFont(QStringLiteral("Tahoma"));
    listFont.setPointSizeF(9.75);
    listFont.setBold(true);
    lstLyrics->setFont(listFont);
    lstLyrics->setFrameShape(QFrame::NoFrame);
    lstLyrics->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstLyrics->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Makes the scroll bar count rows instead of pixels. ShowLyricsPage depends on it, as it
    // passes the bar's value on as the top row.
    lstLyrics->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    lstLyrics->setUniformItemSizes(true);
    lstLyrics->setSelectionMode(QAbstractItemView::NoSelection);
    lstLyrics->setFocusPolicy(Qt::NoFocus);
    // Thirty rows exactly fill the list's height.
    const QRect listRect = TwipsRect(4440, 240, 8175, 7755);
    // Whole pixels per row, with the remainder cut off the list so that no partial row shows at
    // the bottom. A height of 517 with thirty rows gives rows of 17 and a list of 510. The style
    // sheet must use the same row height.
    const int rowHeight = listRect.height() / kLyricsRowsShown;
    lstLyrics->setGeometry(listRect.x(), listRect.y(), listRect.width(), rowHeight * kLyricsRowsShown);
    lstLyrics->setStyleSheet(QStringLiteral("QListWidget::item { height: %1px; padding: 0px; }").arg(rowHeight));

    cmdLyricsPageUp = MakeButton(this, QStringLiteral("cmdLyricsPageUp"), {}, {11355, 270, 1200, 1200});
    cmdLyricsPageDown = MakeButton(this, QStringLiteral("cmdLyricsPageDown"), {}, {11355, 6750, 1200, 1200});
    sldLyrics = new Slider(Qt::Vertical, this);
    sldLyrics->setObjectName(QStringLiteral("sldLyrics"));
    sldLyrics->setGeometry(TwipsRect(12015, 285, 540, 7665));
    // The slider was created later and spans nearly the same height, so it would otherwise cover
    // part of both buttons.
    cmdLyricsPageUp->raise();
    cmdLyricsPageDown->raise();
    // The two page labels are hidden but not spare: NumberIn reads them whenever a page is turned.
    // They start at "0" so that there is a number to read before the first render.
    lblPage = MakeText(this, QStringLiteral("lblPage"), {12060, 8520, 555, 255}, font(), 0);
    lblMaxPage = MakeText(this, QStringLiteral("lblMaxPage"), {11400, 8520, 555, 255}, font(), 0);
    lblPage->setText(QStringLiteral("0"));
    lblMaxPage->setText(QStringLiteral("0"));
    lblPage->hide();
    lblMaxPage->hide();

    lblCurrentLyric2 = MakeText(this, QStringLiteral("lblCurrentLyric2"), {450, 8190, 12255, 540}, ArialBold(14.25),
                                0x000000, Qt::AlignHCenter);
    lblCurrentLyric = MakeText(this, QStringLiteral("lblCurrentLyric"), {420, 8160, 12255, 540}, ArialBold(15.75),
                               0x00FFFF, Qt::AlignHCenter);
    // The banner is one line. MakeText turned wrapping on, and showBanner shrinks or shortens the
    // text instead.
    for (QLabel* banner : {lblCurrentLyric, lblCurrentLyric2})
        banner->setWordWrap(false);

    connect(cmdLyricsPageDown, &QAbstractButton::clicked, this, &frmLyrics::cmdLyricsPageDown_Click);
    connect(cmdLyricsPageUp, &QAbstractButton::clicked, this, &frmLyrics::cmdLyricsPageUp_Click);
    connect(picAlbum, &ClickLabel::clicked, this, &frmLyrics::picAlbum_Click);
    connect(lblMain, &ClickLabel::pressed, this, [this](Qt::MouseButton b) { Label_MouseDown(b, true); });
}

void frmLyrics::buildMenu()
{
    mnuMainColors = new QMenu(QStringLiteral("Main Colors"), this);
    mnuMainColors->setObjectName(QStringLiteral("mnuMainColors"));
    // The menu is the connection's context, so a handler goes away together with its menu. These
    // menus belong to the screen, which keeps the captured this valid.
    const auto item = [](QMenu* menu, const char* name, const QString& caption, auto handler) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        QObject::connect(action, &QAction::triggered, menu, handler);
        return action;
    };
    struct LabelMenu {
        LyricsLabel label;
        const char* caption;
        const char* prefix;
    };
    for (const LabelMenu& m : {LabelMenu{LyricsLabel::Artist, "Artist Label", "Artist"},
                               LabelMenu{LyricsLabel::Title, "Title Label", "Title"},
                               LabelMenu{LyricsLabel::Album, "Album Label", "Album"}}) {
        const QString prefix = QLatin1String(m.prefix);
        QMenu* sub = mnuMainColors->addMenu(QLatin1String(m.caption));
        sub->setObjectName(QStringLiteral("mnu%1Label").arg(prefix));
        // Copied out of the loop's item because the handlers below run long after the loop and
        // capture it by value.
        const LyricsLabel label = m.label;
        // Names here are put together at run time, so the action is created with an empty name and
        // given its real one afterwards.
        const auto add = [&](const QString& name, const QString& caption, auto handler, QMenu* into) {
            QAction* action = item(into, "", caption, handler);
            action->setObjectName(name);
        };
        add(QStringLiteral("mnu%1LabelTextColor").arg(prefix), QStringLiteral("Text Color"),
            [this, label] { ChooseLabelTextColor(LookParts(), label); }, sub);
        add(QStringLiteral("mnu%1LabelShadowColor").arg(prefix), QStringLiteral("Shadow Color"),
            [this, label] { ChooseLabelShadowColor(LookParts(), label); }, sub);
        add(QStringLiteral("mnu%1LabelFont").arg(prefix), QStringLiteral("Font"),
            [this, label] { ChooseLabelFont(LookParts(), label); }, sub);
        // The side's word serves three times: in the object name, in the caption and as the value
        // passed to AlignLabel.
        QMenu* align = sub->addMenu(QStringLiteral("Alignment"));
        // The artist and title submenus keep their doubled "u".
        align->setObjectName(label == LyricsLabel::Album ? QStringLiteral("mnuAlbumAlignment")
                                                         : QStringLiteral("mnuu%1Alignment").arg(prefix));
        for (const char* side : {"Left", "Center", "Right"}) {
            const QString value = QLatin1String(side);
            add(QStringLiteral("mnu%1Align%2").arg(prefix, value), QStringLiteral("Align ") + value,
                [this, label, value] { AlignLabel(LookParts(), label, value); }, align);
        }
    }
    QMenu* frame = mnuMainColors->addMenu(QStringLiteral("Frame"));
    frame->setObjectName(QStringLiteral("mnuFrame"));
    QMenu* border = frame->addMenu(QStringLiteral("Border"));
    border->setObjectName(QStringLiteral("mnuFrameBorder"));
    item(border, "mnuMainBorderColor", QStringLiteral("Color"), [this] { ChooseFrameBorderColor(LookParts()); });
    // Kept in a member, like the Transparent action below, because LookParts hands both to the
    // shared look functions.
    mnuFrameBorderVisible = item(border, "mnuFrameBorderVisible", QStringLiteral("Hidden"),
                                 [this] { ToggleFrameBorderHidden(LookParts()); });
    QMenu* background = frame->addMenu(QStringLiteral("Background"));
    background->setObjectName(QStringLiteral("mnuFrameBackground"));
    item(background, "mnuMainBackgroundColor", QStringLiteral("Color"), [this] { ChooseFrameBackColor(LookParts()); });
    mnuMainBackgroundTranparent = item(background, "mnuMainBackgroundTranparent", QStringLiteral("Transparent"),
                                       [this] { ToggleFrameTransparent(LookParts()); });
    // Checkable, so that the two items can show the frame's present state as a tick.
    for (QAction* toggle : {mnuFrameBorderVisible, mnuMainBackgroundTranparent})
        toggle->setCheckable(true);

    // The song labels open the menu too; they sit over lblMain.
    for (QLabel* label : {lblArtist, lblTitle, lblAlbum}) {
        // Right clicks on the captions arrive as menu requests and are passed on as a right button
        // press. The false marks them as not coming from lblMain, which leaves out the
        // PlayerActivity call.
        label->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(label, &QWidget::customContextMenuRequested, this,
                [this] { Label_MouseDown(Qt::RightButton, false); });
    }
}

NowPlayingLookParts frmLyrics::LookParts() const
{
    // Filled by position, so the order must follow the fields of NowPlayingLookParts. Several
    // neighbours are labels, and the compiler would not notice two of them swapped.
    return {lblArtist, lblArtist2, lblTitle, lblTitle2, lblAlbum, lblAlbum2, frmMain,
            mnuFrameBorderVisible, mnuMainBackgroundTranparent};
}

void frmLyrics::Label_MouseDown(Qt::MouseButton button, bool isMain)
{
    // The menu opens only for the right button and while menus are enabled. A press on lblMain
    // reaches PlayerActivity with either button.
    if (button == Qt::RightButton && gblnShowMenus) {
        RunMenu(mnuMainColors);
    }
    if (isMain)
        PlayerActivity(false);
}

void frmLyrics::ApplyLyricsSkin(bool firstTime)
{
    // Background.
    const QPixmap background = SkinPicture(QStringLiteral("Background2"));
    if (!background.isNull())
        SetBackground(background);
    // Alignment, then the artist panel's captions, colours and fonts.
    const NowPlayingLookParts parts = LookParts();
    ApplyLyricsAlignments(parts);
    MirrorArtistsPanel(parts);
    // Frame, cover and list.
    shownCover_.clear();
    if (gblnShowAlbumCoverFrames) {
        const QPixmap frame = SkinPicture(QStringLiteral("AlbumFrameTextureNewSq"));
        if (!frame.isNull())
            frmAlbum->setPixmap(frame);
        picFrmAlbum->show();
    } else {
        picFrmAlbum->hide();
    }
    // Reports whether the setting was a number. A missing or unreadable colour leaves the list's
    // present text colour alone. The flag is used again for the slider colour below.
    bool ok = false;
    const qint64 listColour = ReadSkinSetting(gstrActiveSkin, QStringLiteral("QueueTextColor")).toLongLong(&ok);
    QPalette palette = lstLyrics->palette();
    if (ok)
        palette.setColor(QPalette::Text, FromWinColor(listColour));
    // The list sits on the artist screen's slider colour, as its letter slider does.
    const ArtistsScreen* artists = ScreenOf<ArtistsScreen>();
    // Without an artist screen there is no colour to borrow. The base is then transparent and the
    // viewport's own filling is turned off below, so that the background shows through.
    palette.setColor(QPalette::Base,
                     artists ? QColor(FromWinColor(artists->LetterSliderBackColor())) : QColor(Qt::transparent));
    lstLyrics->setPalette(palette);
    lstLyrics->viewport()->setAutoFillBackground(artists != nullptr);
    // Page buttons and slider.
    const QString scrollbar = ReadSkinSetting(gstrActiveSkin, QStringLiteral("ScrollbarColor"));
    const qint64 sliderColour = scrollbar.toLongLong(&ok);
    if (ok)
        sldLyrics->setBackColor(sliderColour);
    // Both buttons follow one naming rule: PageUp.bmp at rest and PageUp2.bmp when pressed. Under
    // the mouse a touch screen keeps the resting picture, otherwise the pressed one is used.
    for (auto [button, name] : {std::pair{cmdLyricsPageUp, QStringLiteral("PageUp")},
                                std::pair{cmdLyricsPageDown, QStringLiteral("PageDown")}}) {
        SkinButton(this, button, firstTime, std::nullopt, 3, 3, 11, 0, 0);
        abmSetPicture(button, SkinFile(name + QStringLiteral(".bmp")));
        abmSetPicturePressed(button, SkinFile(name + QStringLiteral("2.bmp")));
        abmSetPictureMouseOver(button, SkinFile(name + (gblnTouchscreen ? QString() : QStringLiteral("2")) +
                                                QStringLiteral(".bmp")));
    }
    sldLyrics->setValue(0);
    // Comes last, as it needs the cleared cover key and the new fonts and colours to be in place.
    renderState(NowPlaying().State());
}

void frmLyrics::renderState(const NowPlayingState& state)
{
    // These helpers write each caption together with its shadow; setting one label alone would
    // leave the old text showing behind the new.
    SetCaptionPair(lblArtist, lblArtist2, state.artist);
    SetCaptionPair(lblTitle, lblTitle2, state.title);
    FitCaptionPair(lblAlbum, lblAlbum2, state.album);
    lblTitle->raise();
    // An empty title leaves the window's present one standing.
    if (!state.lyricsWindowTitle.isEmpty())
        setWindowTitle(state.lyricsWindowTitle);
    const QString cover = SongCoverKey(state);
    // The model changes far more often than the cover, for instance with each lyric line, so the
    // picture is drawn again only when its key differs. The key is stored before drawing, which
    // also keeps the nested render below from starting a second drawing.
    if (cover != shownCover_) {
        shownCover_ = cover;
        if (state.hasSong) {
            // The drawing may run later than this call, so the key, file and album are captured by
            // value instead of through the state reference. If the key has moved on by then, the
            // late drawing is dropped. The flag records whether the screen was visible when the
            // drawing was requested; if not, one more render follows the drawing.
            DrawCoverWhenSeen(this, [this, immediate = isVisible(), cover, file = state.fileName,
                                     album = state.coverAlbum] {
                if (cover != shownCover_)
                    return;   // another song's cover is on its way
                RenderAlbumCover2(picAlbum, file, album, QString(), true);
                if (!immediate)
                    renderState(NowPlaying().State());   // drawing shows the picture: the layout decides again
            });
        } else {
            // With no song there is nothing to draw, and the last cover must not stay behind.
            picAlbum->clear();
        }
    }

    const bool newLines = state.lyricLines != shownLines_;
    if (newLines || state.lyricLine != shownLine_) {
        const bool reset = !newLines && shownLine_ > 0 && state.lyricLine == 0;
        DrawLyricsList(lstLyrics, state);
        if (newLines || reset)
            lstLyrics->scrollToTop();
        // Remembered after drawing, so the next change is compared with what the list really
        // shows.
        shownLines_ = state.lyricLines;
        shownLine_ = state.lyricLine;
    }
    // Decided from the list's own row count, so it must come after the list has been drawn.
    const bool paging = LyricsPagingShown(lstLyrics->count());
    SetShown({cmdLyricsPageUp, cmdLyricsPageDown, sldLyrics}, paging);
    // Besides mirroring the model, these two texts are what the page buttons and ShowLyricsPage
    // calculate with.
    lblPage->setText(QString::number(state.lyricsPage));
    lblMaxPage->setText(QString::number(state.lyricsPageCount));
    showBanner(state.currentLyric);
}

void frmLyrics::showBanner(const QString& text)
{
    // Fitting the text means measuring it, so an unchanged line is passed over.
    if (text == shownBanner_)
        return;
    shownBanner_ = text;
    // The size the line's length gives it, smaller still and then ending in
    // an ellipsis when even that is too wide: a centred line too long for
    // the banner lost both its ends.
    FitLabelTextFrom(lblCurrentLyric, PlainCaption(text), text.isEmpty() ? 18 : LyricBannerFontSize(int(text.size())),
                     lblCurrentLyric2);
}

void frmLyrics::ShowLyricsPage()
{
    // The list lays its rows out lazily; the scroll range must be current.
    lstLyrics->doItemsLayout();
    const int top = lstLyrics->verticalScrollBar()->value();
    // Works out the new top row from the present one, the page, the page count and the number of
    // rows. The page is read from lblPage, so the label must already show the page wanted.
    const int newTop = LyricsPageTop(top, NumberIn(lblPage), NumberIn(lblMaxPage), lstLyrics->count());
    lstLyrics->verticalScrollBar()->setValue(newTop);
}

void frmLyrics::cmdLyricsPageDown_Click()
{
    const int page = LyricsPageDown(NumberIn(lblPage), NumberIn(lblMaxPage));
    // An unchanged page means there is nowhere further to go, so neither the model nor the scroll
    // position is touched.
    if (page == NumberIn(lblPage))
        return;
    // The update has to come before ShowLyricsPage: the model's change signal runs renderState,
    // which puts the new page into lblPage, and the scrolling reads it there.
    NowPlaying().Update([page](NowPlayingState& s) { s.lyricsPage = page; });
    ShowLyricsPage();
}

void frmLyrics::cmdLyricsPageUp_Click()
{
    const int page = LyricsPageUp(NumberIn(lblPage));
    if (page == NumberIn(lblPage))
        return;
    NowPlaying().Update([page](NowPlayingState& s) { s.lyricsPage = page; });
    ShowLyricsPage();
}

void frmLyrics::picAlbum_Click()
{
    // Decided once and kept, so that the controls hidden before the flight are restored after it
    // even if the queue or the setting changes meanwhile. The queue test also protects the access
    // to entry 0 in DrawCoverForAnimation.
    const bool animate = gblnAnimateCovers && !ThePlayQueue().Empty();
    if (animate) {
        HideForCoverAnimation();
        DrawCoverForAnimation();
        AnimateScreen(0, kLyricsFlight);
    }
    // Opening the album waits until the flight call has returned, and the controls are restored
    // after it, so they do not reappear on this screen during the change.
    OpenLyricsAlbum();
    if (animate)
        RestoreAfterCoverAnimation();
}

namespace {

// Hiding and restoring share this one list, so a control added here is also brought back. It holds
// what would otherwise stand still behind the flying cover.
QList<QWidget*> AnimationHidden(const frmLyrics& f)
{
    return {f.frmMain, f.lblAlbum, f.lblAlbum2, f.lblArtist, f.lblArtist2, f.lblTitle, f.lblTitle2,
            f.picFrmAlbum, f.picAlbum, f.lstLyrics};
}

} // namespace

void frmLyrics::HideForCoverAnimation()
{
    for (QWidget* w : AnimationHidden(*this))
        w->hide();
}

void frmLyrics::DrawCoverForAnimation()
{
    // Hidden while it is redrawn and moved, so that the previous song's cover does not flash up.
    picAniAlbum->hide();
    RenderAlbumCover2(picAniAlbum, ThePlayQueue().At(0).FileName, PlainCaption(NowPlaying().State().album), QString(),
                      false);
    // The flight starts exactly where the cover stood. picAlbum is hidden by now, but a hidden
    // widget keeps its geometry.
    picAniAlbum->setGeometry(picAlbum->geometry());
    picAniAlbum->raise();
}

void frmLyrics::RestoreAfterCoverAnimation()
{
    ClearDrawingSurface(this);
    picAniAlbum->hide();
    // The screen is hidden by now: this readies it for its next showing.
    for (QWidget* w : AnimationHidden(*this))
        w->show();
    // The loop above showed every control in the list, the cover's frame among them, so the frame
    // setting has to be applied again.
    picFrmAlbum->setVisible(gblnShowAlbumCoverFrames);
}

void frmLyrics::OpenLyricsAlbum()
{
    // Entry 0 is the song playing, and an empty queue has none. This test is needed even after the
    // one in picAlbum_Click, which skips only the animation.
    if (ThePlayQueue().Empty())
        return;
    const QueueEntry& playing = ThePlayQueue().At(0);
    // The selection draws on two sources: artist and album come from the model, band name and file
    // from the queue entry. The album is held as a caption, so it is turned back into plain text
    // first.
    AlbumSelection selection;
    selection.artist = NowPlaying().State().artistTag;
    selection.bandName = playing.BandName;
    selection.album = UnformatCaption(PlainCaption(NowPlaying().State().album));
    selection.fileName = playing.FileName;
    if (gblnMouseClickSound)
        PlayButtonSoundFile(ProgramFile(QStringLiteral("focus.wav")));
    // The lyrics screen gives way only when the album page reports that it opened; otherwise it
    // stays where it is.
    if (OpenAlbum(selection, ScreenId::Lyrics))
        hide();
}

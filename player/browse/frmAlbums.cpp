/*
 * Runs the album cover screen: a grid of cover slots, a pager with a slider, and the opening of a
 * clicked album. A page is planned from the sort mode and a start row, then rendered slot by slot;
 * each slot's data is stored, so a page hidden for the cover flight comes back without new
 * planning. Slots are numbered from 1, planned covers from 0. Mouse events arrive through
 * eventFilter and lead to hover, press and release feedback, then to opening. Sort mode, page
 * count and display options are shared globals.
 */
#include "player/browse/frmAlbums.h"

#include "common/PlayerSettings.h"
#include "common/ProgramContext.h"
#include "common/TextHelpers.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "platform/Slider.h"
#include "platform/Twips.h"
#include "player/base/CaptionRestyle.h"
#include "player/base/PlayerInput.h"
#include "player/browse/BrowseSkin.h"
#include "player/browse/BrowseState.h"
#include "player/looks/ButtonLookMenu.h"
#include "player/shell/Navigation.h"
#include "player/base/ScreenRegistry.h"
#include "player/shell/ShellState.h"
#include "player/base/ShellWidgets.h"
#include "player/shell/frmMain.h"
#include "player/shell/modMDIHost.h"
#include "player/base/PlayerClock.h"
#include "player/library/SongLists.h"
#include "skins/AlbumNames.h"
#include "skins/CoverCache.h"
#include "skins/CoverRendering.h"
#include "skins/ScreenAnimation.h"
#include "skins/SkinEditing.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinPaths.h"
#include "skins/SkinTable.h"
#include "skins/SkinPictures.h"

#include <QLabel>
#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace {

// Layout in pixels of the 1024x768 canvas: the covers' top-left corners
// (the fly animation starts there), 149 pixels square, in frames of 165.
constexpr int kCoverX[] = {48, 232, 416, 600};
constexpr int kCoverY[] = {22, 222, 422};
constexpr int kCoverSide = 149;
constexpr int kFrameWidth = 165;
constexpr int kCaptionHeight = 13;
constexpr int kPressShiftTwips = 30;
constexpr int kLetterTopTwips = 1680;
// The letter's top is value / maximum * span + 1680 twips: page 5 of 10 puts it at 4320 after a
// page fill. Dragging uses the longer span below.
constexpr int kFillLetterSpanTwips = 5280;
constexpr int kDragLetterSpanTwips = 5415;

CoverBrowserLayout TwelveCoverLayout()
{
    CoverBrowserLayout l;
    l.screen = ScreenId::Albums;
    l.formName = ScreenName(l.screen);
    // Slots fill row by row: index 5 is column 5 % 4 = 1 and row 5 / 4 = 1, so its corner is (232,
    // 222).
    for (int i = 0; i < kCoverSlots; ++i)
        l.coverAt.emplace_back(kCoverX[i % 4], kCoverY[i / 4]);
    l.coverSide = kCoverSide;
    l.frameSize = QSize(kFrameWidth, 184);
    // The captions below the cover, in the frame.
    l.artistAt = QRect(0, 157, kFrameWidth, kCaptionHeight);
    l.albumAt = QRect(0, 170, kFrameWidth, kCaptionHeight);
    l.captionAlign = Qt::AlignHCenter | Qt::AlignVCenter;
    // The badge lies on the cover's corner.
    l.badgeAt = QRect(kCoverSide - 46, 4, 42, 18);
    l.frameTexture = QStringLiteral("AlbumFrameTextureNew");
    l.frameTextureHover = QStringLiteral("AlbumFrameTextureNew2");
    l.pageCount = &glngAlbumsPageCount;
    return l;
}

QStringList BmpOnly(const QString& base)
{
    return {SkinFile(base + QStringLiteral(".bmp"))};
}

// Moves relative to the present position, so a shift has to be undone by the same amount with its
// sign reversed; PressAlbumSlot and ReleaseAlbumSlot rely on that.
void Move(QWidget* w, int dxTwips, int dyTwips)
{
    if (w)
        w->move(w->x() + TwipsToPixels(dxTwips), w->y() + TwipsToPixels(dyTwips));
}

// The page buttons' look menu: border, shape, texture and style only (they
// show the skin's page pictures), and "Apply This Button's Settings To All
// Similar Buttons" gives both the edited one's look.
const looks::ButtonMenuTable& CoverBrowserLooks()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const looks::ButtonMenuTable table = [] {
        looks::ButtonMenuTable t;
        t.form = QStringLiteral("frmAlbums");
        t.items = looks::MenuItems::LookOnly;
        t.editCaption = false;
        t.groups = {looks::LookGroup{{looks::ButtonRef{.name = QStringLiteral("cmdPageUp"), .picture = true},
                                      looks::ButtonRef{.name = QStringLiteral("cmdPageDown"), .picture = true}}}};
        return t;
    }();
    return table;
}

} // namespace

// The controls have to exist before the looks, the registrations and the first skinning, which use
// them. The first skinning comes last and passes true, so that PopulateAlbums also loads the frame
// textures.
frmAlbums::frmAlbums(QWidget* parent) : CoverBrowser(parent, TwelveCoverLayout())
{
    BuildControls();
    looks::AttachLookMenus(this, CoverBrowserLooks());
    // The number 3 identifies this screen to the animation code; AnimateScreen and
    // UnregisterAnimatedScreen must get the same one.
    RegisterAnimatedScreen(3, {this, picAniAlbum, picAlbum[1]});
    RegisterScreenInterface<TwelveCoverBrowser>(this);
    RegisterSkinStep(SkinStep::Albums, [this](bool) { ApplyAlbumsSkin(false); });
    RegisterRestyleStep(RestyleStep::Albums, [this] {
        ApplyCaseAndSounds(cmdPageUp, false);
        ApplyCaseAndSounds(cmdPageDown, false);
    });
    RegisterRestyleStep(RestyleStep::AlbumsCaptions, [this] {
        // Captions count from 1, and the second bound stops the loop should the covers per page
        // exceed the labels that exist.
        for (int i = 1; i <= gintCoversPerPage && i < int(lblAlbum.size()); ++i) {
            RecaseCoverCaption(lblAlbum[i], {lblAlbum2[i], lblAlbumHid[i], lblAlbumHid2[i]});
            RecaseCoverCaption(lblArtist[i], {lblArtist2[i], lblArtistHid[i], lblArtistHid2[i]});
        }
    });
    ApplyAlbumsSkin(true);
}

// The registered steps capture this object, so they are replaced by empty ones before it goes;
// otherwise a later skin or case change would call into a destroyed screen. The read-ahead is
// cancelled first.
frmAlbums::~frmAlbums()
{
    m_prefetch.Cancel();
    UnregisterAnimatedScreen(3);
    UnregisterScreenInterface<TwelveCoverBrowser>(this);
    RegisterSkinStep(SkinStep::Albums, {});
    RegisterRestyleStep(RestyleStep::Albums, {});
    RegisterRestyleStep(RestyleStep::AlbumsCaptions, {});
}

// ---- Controls ------------------------------------------------------------------------------

void frmAlbums::BuildControls()
{
    BuildSlots();
    WatchSlotParts();
    BuildPager(QRect(11550, 330, 1200, 1200), QRect(11550, 7200, 1200, 1200), Qt::Vertical,
               QRect(11700, 1650, 900, 5460));
    connect(sldArtists, &Slider::userScrolling, this, [this] { sldArtists_Scroll(); });
    lblPage->setGeometry(TwipsRect(0, 0, 300, 300));

    // Counting down creates the black copy first and the white one after it. Qt stacks later
    // siblings on top, so the white letter lies over its shadow, which is offset by 15 twips.
    for (int n = 1; n >= 0; --n) {
        QLabel* letter = MakeLabel(this, QStringLiteral("lblCurrLetter"), 10800 + (n ? 15 : 0), kLetterTopTwips + (n ? 15 : 0),
                                   900, 600);
        letter->setProperty("Index", n);
        letter->setTextFormat(Qt::PlainText);
        ApplyFont(letter, QStringLiteral("Arial"), true, false, 20);
        SetElementColor(letter, kElementForeColor, n ? 0 : 0xFFFFFF);
        letter->setAttribute(Qt::WA_TransparentForMouseEvents);
        lblCurrLetter.at(size_t(n)) = letter;
    }
    // Raised after the letters are made, so the flying cover passes over them.
    picAniAlbum->raise();

    tmrScroll = new QTimer(this);
    tmrScroll->setObjectName(QStringLiteral("tmrScroll"));
    // Only a starting value: StartPageTurning passes its own interval, and the timer doesn't run
    // until then.
    tmrScroll->setInterval(2000);
    connect(tmrScroll, &QTimer::timeout, this, &frmAlbums::tmrScroll_Timer);
}

// ---- Set-up and skin -----------------------------------------------------------------------

void frmAlbums::ApplyAlbumsSkin(bool firstLoad)
{
    const QString font = ReadActiveSkinSetting(QStringLiteral("DefaultFont"));
    gstrDefaultFont = font.isEmpty() ? QStringLiteral("ARIAL") : font;
    // A skin without this picture leaves the earlier background in place.
    const QPixmap background = SkinPicture(QStringLiteral("Background2"));
    if (!background.isNull())
        SetBackground(background);
    PopulateAlbums(firstLoad);
    // The captions' stored looks at every skinning, so that an edited look
    // comes back after a skin change as well as at the next start.
    ApplyCaptionLooks();
    SkinPageButtons(this, cmdPageUp, cmdPageDown, firstLoad);
    // Unlike the artist and genre screens, the cover browser's down arrow shows its pressed picture.
    abmSetPicturePressed(cmdPageDown, SkinFile(QStringLiteral("PageDown2.bmp")));
    ApplySliderColor(sldArtists, ReadActiveSkinSetting(QStringLiteral("ScrollbarColor")));
    SetSliderThumb(sldArtists, gstrFirstAlbumLetter, false);
    update(); // the tiled background follows the main window's new picture
}

void frmAlbums::paintEvent(QPaintEvent* event)
{
    // Over the screen's own picture, the skin's background (the main
    // window's top bar picture) repeated over the whole screen; without one,
    // the bar's own drawing is repeated instead.
    CoverBrowser::paintEvent(event);
    const frmMain* main = MainWindowIfExists();
    if (!main)
        return;
    QPainter painter(this);
    PaintTiledBackground(this, main->Picture1, main->Picture1->picture(), &painter);
}

// The released texture is the same one the layout names for hovering, so a slot that has just come
// up looks hovered and not idle.
void frmAlbums::LoadMoreTextures()
{
    m_framePressed = FirstLoadablePicture(BmpOnly(QStringLiteral("AlbumFrameTextureNew3")));
    m_frameReleased = FirstLoadablePicture(BmpOnly(QStringLiteral("AlbumFrameTextureNew2")));
}

// Starts the screen again from page 1. The sort mode is settled before the list is taken, because
// the list and the page plan both depend on it.
void frmAlbums::PopulateAlbums(bool firstLoad)
{
    if (!gblnSongsLoaded)
        GetSongs();
    if (firstLoad)
        LoadFrameTextures();
    // An out-of-range mode falls back to 1, and the sort button is pressed to match what the page
    // shows.
    if (gintCoverSortMode < 1 || gintCoverSortMode > 4) {
        gintCoverSortMode = 1;
        PressSortButton(1);
    }
    lstAlbums.SetSortKey(0);
    const AlbumList* list = CoverOrderList(gintCoverSortMode);
    const CoverPage page = PlanCoverPage(gintCoverSortMode, 1, CaptionRules());
    gstrFirstAlbumLetter = page.thumbKey;
    RenderPage(page, true);
    ShowPageCount(list ? list->Count() : 0);
    sldArtists->setValue(1);
    lblPage->setText(QStringLiteral("1"));
    SetSliderThumb(sldArtists, gstrFirstAlbumLetter, false);
    // Page 1 has no page before it, so the previous covers are dropped and the read-ahead goes
    // forward.
    imglstPrev().clear();
    StartPrefetch(true);
}

// Works from the stored slots alone: nothing is planned or rendered again, and slots that were
// empty stay hidden.
void frmAlbums::RestoreAlbumsPage()
{
    for (int i = 1; i <= kCoverSlots; ++i)
        SetSlotVisible(i, Slot(i).filled);
    SetPagingVisible(m_pagingVisible);
    picAniAlbum->hide();
}

void frmAlbums::ResetLetterSlider()
{
    sldArtists->setValue(1);
    SetSliderThumb(sldArtists, gstrFirstAlbumLetter, false);
}

CoverCaptionRules frmAlbums::CaptionRules() const
{
    return {gblnReverseNames, gblnUseAllCaps};
}

// ---- Page fill -------------------------------------------------------------------------------

void frmAlbums::ScrollAlbums(int page, bool showLabels)
{
    picAniAlbum->hide();
    if (lstAlbums.SortKey() != 0)
        lstAlbums.SetSortKey(0);
    sldArtists->setValue(page);
    const CoverPage plan = PlanCoverPage(gintCoverSortMode, FirstRowOfCoverPage(page), CaptionRules());
    RenderPage(plan, showLabels);
    lblPage->setText(QString::number(page));
    SetSliderThumb(sldArtists, plan.thumbKey, false);
    const double maximum = sldArtists->maximum();
    // A maximum of 0 would divide by zero, so -1 is passed, which leaves the letter at its height.
    // The empty caption hides it, since the letter shows only during a drag.
    MoveLetterLabels(maximum > 0 ? sldArtists->value() / maximum * kFillLetterSpanTwips + kLetterTopTwips : -1, QString());
}

// The start row need not begin a page: the covers start exactly there, while the slider and page
// label show the page PageOfStartRow gives for it.
void frmAlbums::ScrollAlbumsFromRow(int startRow, bool showLabels)
{
    picAniAlbum->hide();
    if (lstAlbums.SortKey() != 0)
        lstAlbums.SetSortKey(0);
    const CoverPage plan = PlanCoverPage(gintCoverSortMode, startRow, CaptionRules());
    RenderPage(plan, showLabels);
    sldArtists->setValue(PageOfStartRow(startRow));
    lblPage->setText(QString::number(int(sldArtists->value())));
    SetSliderThumb(sldArtists, plan.thumbKey, false);
    const double maximum = sldArtists->maximum();
    MoveLetterLabels(maximum > 0 ? sldArtists->value() / maximum * kFillLetterSpanTwips + kLetterTopTwips : -1, QString());
}

void frmAlbums::RenderPage(const CoverPage& page, bool showLabels)
{
    for (int i = 1; i <= kCoverSlots; ++i)
        RenderSlot(i, page.covers.at(size_t(i - 1)), showLabels);
}

void frmAlbums::RenderSlot(int i, const CoverSlot& slot, bool showLabels)
{
    if (!slot.filled) {
        HideSlot(i);
        return;
    }
    // The slot keeps what the badge's rule decided, so that the badge comes
    // back with the page after a cover's flight.
    CoverSlot shown = slot;
    if (gblnDisplayNew)
        ShowAlbumNewIndicator(slot.artist, slot.album, imgNew1[i], PlayerNow().date());
    else
        imgNew1[i]->hide();
    // isHidden() reports the explicit hide or show of the badge itself. isVisible() would also be
    // false while the screen isn't on display, and the badge would be lost from the stored slot.
    shown.showNew = !imgNew1[i]->isHidden();
    StoreSlot(i, shown);
    RenderAlbumCover2(picAlbum[i], slot.fileName, slot.album);
    if (showLabels)
        SetCaptions(i, slot.artistCaption, slot.albumCaption);
    // Must follow StoreSlot, because it takes the badge's state from the stored slot. It also
    // shows the captions, so hiding them for a page without labels has to come afterwards.
    SetSlotVisible(i, true);
    if (!showLabels)
        for (QLabel* label : SlotCaptions(i))
            label->hide();
    TagSlot(i, shown);
}

// Clearing forgets the slot's data as well, unlike SetSlotVisible(i, false), which keeps it for
// RestoreAlbumsPage.
void frmAlbums::HideSlot(int i)
{
    ClearSlot(i);
    SetSlotVisible(i, false);
}

void frmAlbums::SetSlotVisible(int i, bool filled)
{
    picAlbum[i]->setVisible(filled);
    frmAlbum[i]->setVisible(filled && gblnShowAlbumCoverFrames);
    for (QLabel* label : SlotCaptions(i))
        label->setVisible(filled);
    // The badge needs the frame too: with cover frames switched off it stays hidden even for a new
    // album.
    if (!filled || !gblnShowAlbumCoverFrames)
        imgNew1[i]->hide();
    else
        imgNew1[i]->setVisible(Slot(i).showNew);
}

// A negative top keeps the present height, and an empty caption hides both copies. The shadow is
// placed from the front letter each time, so the two can't drift apart.
void frmAlbums::MoveLetterLabels(double topTwips, const QString& caption)
{
    if (topTwips >= 0)
        lblCurrLetter[0]->move(lblCurrLetter[0]->x(), TwipsToPixels(int(topTwips)));
    lblCurrLetter[1]->move(lblCurrLetter[1]->x(), lblCurrLetter[0]->y() + TwipsToPixels(15));
    for (QLabel* letter : lblCurrLetter) {
        letter->setText(caption);
        letter->setVisible(!caption.isEmpty());
        // Paints at once instead of waiting for the event loop, so the letter keeps up with the
        // drag.
        letter->repaint();
    }
}

// ---- Paging -----------------------------------------------------------------------------------

void frmAlbums::StartPrefetch(bool nextPage)
{
    const AlbumList* list = CoverOrderList(gintCoverSortMode);
    // Planned rows can fall outside the list, before page 1 or after the last one; those are left
    // out, and with no list Start gets an empty set.
    std::vector<PrefetchCover> covers;
    if (list)
        for (const int row : PrefetchRowNumbers(ShownPage(), kCoverSlots, nextPage))
            if (row >= 1 && row <= list->Count())
                covers.push_back({list->Row(row).FileName, list->Row(row).Album});
    m_prefetch.Start(nextPage, covers);
}

void frmAlbums::TurnToPage(int page, bool forward)
{
    // The caches move with the page, and the page after it is read ahead.
    if (forward)
        ShiftCoverCachesForward(kCoverSlots);
    else
        ShiftCoverCachesBack(kCoverSlots);
    // The caches have to be shifted before the page is rendered, and the read-ahead is planned
    // after it, when ShownPage() gives the new page.
    ScrollAlbums(page);
    StartPrefetch(forward);
}

// Only previews while the slider is dragged: the thumb and letter follow, but no page is rendered.
// At value 3 with twelve slots the row is (3 - 1) * 12 + 1 = 25, the first of page 3.
void frmAlbums::sldArtists_Scroll()
{
    const int row = (int(sldArtists->value()) - 1) * kCoverSlots + 1;
    const AlbumList* list = CoverOrderList(gintCoverSortMode);
    const AlbumListEntry* entry = list && row >= 1 && row <= list->Count() ? &list->Row(row) : nullptr;
    const QString key = entry ? CoverThumbKey(gintCoverSortMode, entry) : QString();
    SetSliderThumb(sldArtists, key, true);
    const double maximum = sldArtists->maximum();
    // Sort mode 3 shows no letter beside the slider, only the thumb.
    if (gintCoverSortMode == 3)
        MoveLetterLabels(-1, QString());
    else
        MoveLetterLabels(maximum > 0 ? sldArtists->value() / maximum * kDragLetterSpanTwips + kLetterTopTwips : -1,
                         QStringLiteral(">") + key);
    PlayerActivity(false);
}

void frmAlbums::StartPageTurning(int intervalMs)
{
    tmrScroll->start(intervalMs);
}

void frmAlbums::StopPageTurning()
{
    tmrScroll->stop();
}

bool frmAlbums::PageTurning() const
{
    return tmrScroll->isActive();
}

void frmAlbums::tmrScroll_Timer()
{
    // Without a next page the tick does nothing, but the timer keeps running until
    // StopPageTurning.
    const auto next = NextAutoTurnPage(gintAutoScrollPage, glngAlbumsPageCount);
    if (!next)
        return;
    gintAutoScrollPage = *next;
    // Calls ScrollAlbums and not TurnToPage, so automatic turning neither shifts the cover caches
    // nor starts a read-ahead.
    ScrollAlbums(*next);
}

// ---- Slot feedback ----------------------------------------------------------------------------

void frmAlbums::FrameHover(int Index)
{
    // Mouse moves arrive in streams, so the sound and the reset of the other frames happen only
    // when the slot changes.
    if (mintHoveredAlbumSlot != Index) {
        if (gblnMouseOverSound)
            PlayFocusSound();
        SetAllFrames(m_frameNormal);
    }
    SetFrameTexture(Index, m_frameHover);
    mintHoveredAlbumSlot = Index;
    PlayerActivity(false);
}

void frmAlbums::ResetAlbumSlotFrames()
{
    if (mintHoveredAlbumSlot != 0) {
        SetAllFrames(m_frameNormal);
        mintHoveredAlbumSlot = 0;
    }
    PlayerActivity(false);
}

// Sinks the cover and captions by 30 twips while the frame stays put. The slot is remembered
// because only that one may be raised again.
void frmAlbums::PressAlbumSlot(int Index)
{
    SetFrameTexture(Index, m_framePressed);
    for (QWidget* w : {static_cast<QWidget*>(picAlbum[Index]), static_cast<QWidget*>(lblArtist[Index]),
                       static_cast<QWidget*>(lblArtist2[Index]), static_cast<QWidget*>(lblAlbum[Index]),
                       static_cast<QWidget*>(lblAlbum2[Index])})
        Move(w, kPressShiftTwips, kPressShiftTwips);
    m_pressedSlot = Index;
}

void frmAlbums::ReleaseAlbumSlot(int Index)
{
    // Only a slot that went down comes back up (a release can arrive alone).
    if (m_pressedSlot != Index)
        return;
    SetFrameTexture(Index, m_frameReleased);
    // Must list the same widgets as PressAlbumSlot, or one left out would stay shifted and move
    // further with every press.
    for (QWidget* w : {static_cast<QWidget*>(picAlbum[Index]), static_cast<QWidget*>(lblArtist[Index]),
                       static_cast<QWidget*>(lblArtist2[Index]), static_cast<QWidget*>(lblAlbum[Index]),
                       static_cast<QWidget*>(lblAlbum2[Index])})
        Move(w, -kPressShiftTwips, -kPressShiftTwips);
    m_pressedSlot = 0;
}

// Returning true ends the event here. The pager controls only clear the hover and pass their
// events on, while slot parts may consume presses and releases.
bool frmAlbums::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = qobject_cast<QWidget*>(watched);
    if (control == cmdPageUp || control == cmdPageDown || control == sldArtists) {
        if (event->type() == QEvent::MouseMove)
            ResetAlbumSlotFrames();
        return ScreenBase::eventFilter(watched, event);
    }
    if (control && control->property("SlotPart").isValid() && HandleSlotEvent(control, event))
        return true;
    return ScreenBase::eventFilter(watched, event);
}

bool frmAlbums::HandleSlotEvent(QWidget* control, QEvent* event)
{
    const int i = control->property("Index").toInt();
    const auto part = Part(control->property("SlotPart").toInt());
    // An unknown slot number is left to the base class, which also keeps the arrays used below
    // from being read out of range.
    if (i < 1 || i > kCoverSlots)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove:
        if (part == Part::Frame) {
            FrameHover(i);
        } else if (part == Part::Cover) {
            // The cover lights its frame without becoming the hovered slot. The reset leaves that
            // number at 0, so reaching the frame afterwards counts as a new hover.
            ResetAlbumSlotFrames();
            SetFrameTexture(i, m_frameHover);
        }
        return false;
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (part != Part::Frame)
            PlayerActivity(false);
        if (mouse->button() == Qt::LeftButton && part != Part::CaptionCopy) {
            PressAlbumSlot(i);
            m_pressedControl = control;
        } else if (mouse->button() == Qt::RightButton && gblnShowMenus) {
            if (part == Part::Cover)
                CoverRightClick(i);
            else if (part == Part::Caption || part == Part::CaptionCopy)
                CaptionRightClick(control->objectName().startsWith(QLatin1String("lblArtist")));
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || part == Part::CaptionCopy)
            return true;
        // Qt sends the release to the widget that was pressed even when the pointer has left it,
        // so the position is checked as well as the control.
        const bool click = m_pressedControl == control && control->rect().contains(mouse->position().toPoint());
        m_pressedControl = nullptr;
        // The slot comes up even when the release is no click; only the opening depends on that.
        ReleaseAlbumSlot(i);
        if (click) {
            if (part == Part::Frame)
                OpenFromFrame(i);
            else
                OpenWithAnimation(i);
        }
        return true;
    }
    default:
        return false;
    }
}

// ---- Opening an album --------------------------------------------------------------------------

void frmAlbums::HideAlbumSlots()
{
    // Hides the slots without clearing them, because RestoreAlbumsPage needs their data after the
    // flight.
    SetPagingVisible(false);
    for (int i = 1; i <= kCoverSlots; ++i)
        SetSlotVisible(i, false);
}

void frmAlbums::ShowAlbumSlots()
{
    ClearDrawingSurface(this);
    picAniAlbum->hide();
    RestoreAlbumsPage();
}

void frmAlbums::OpenWithAnimation(int Index)
{
    if (!Slot(Index).filled)
        return;
    // Taken once, so that the slots hidden before the flight are shown again even if the setting
    // changes while the album opens.
    const bool animate = gblnAnimateCovers;
    if (animate) {
        // The page is hidden first, so that the flying cover is drawn over an empty grid.
        HideAlbumSlots();
        DrawFlyingCover(Index);
        AnimateScreen(Index, 3);
    }
    OpenAlbumSlot(Index);
    if (animate)
        ShowAlbumSlots();
    picAniAlbum->hide();
}

void frmAlbums::OpenAlbumSlot(int Index)
{
    // Repeated here because a click on the frame arrives without the test in OpenWithAnimation.
    if (!Slot(Index).filled)
        return;
    if (gblnMouseClickSound)
        PlayFocusSound();
    OpenAlbumPage(SelectionOf(Index));
    ResetMDIHostButtons();
}

void frmAlbums::OpenFromFrame(int Index)
{
    // The frame opens the album just as the cover does, year included.
    OpenAlbumSlot(Index);
}

void frmAlbums::CoverRightClick(int Index)
{
    ShowAlbumMenu(Index);
}

void frmAlbums::CaptionRightClick(bool artist)
{
    ShowCaptionMenu(artist);
}

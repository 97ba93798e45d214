/*
 * Builds the four-tile cover screen, skins it and fills its pages. The constructor hands a fixed
 * layout to CoverBrowser, builds the widgets, registers the skin, restyle and animation hooks, and
 * last runs the first skin pass, which also fills page one. A page fill takes one path:
 * PlanCoverRows works out four slots from a start row, RenderTiles deals them out, and RenderTile
 * stores the slot, draws cover and captions and fills the song listing. The cover order, the
 * scrollbar colour and the first page's letter are globals, so a fill depends on what they hold at
 * that moment.
 */
#include "player/browse/frmAlbums3.h"

#include "common/PlayerSettings.h"
#include "common/TextHelpers.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "platform/Slider.h"
#include "platform/Twips.h"
#include "player/base/CaptionRestyle.h"
#include "player/base/PlayerInput.h"
#include "player/browse/BrowseSkin.h"
#include "player/browse/BrowseState.h"
#include "player/base/ScreenRegistry.h"
#include "player/base/ShellWidgets.h"
#include "player/shell/modMDIHost.h"
#include "player/base/PlayerClock.h"
#include "player/library/SongLists.h"
#include "skins/CopyButtonSkin.h"
#include "skins/CoverRendering.h"
#include "skins/ScreenAnimation.h"
#include "skins/SkinButton.h"
#include "skins/SkinEditing.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinPaths.h"
#include "skins/SkinTable.h"
#include "skins/SkinPictures.h"

#include <QBitmap>
#include <QKeyEvent>
#include <QLabel>

namespace {

// Layout in pixels of the screen (888 x 596). The covers' corners are where
// the fly starts; each frame holds its tile's captions and listing to the
// right of the cover.
constexpr int kCoverSide = 149;
// The cover lies this far inside its frame, so it ends at 8 + 149 = 157 and the text column at 162
// starts 5 pixels further right.
constexpr int kFrameInset = 8;
constexpr int kTextLeft = 162; // captions and listing, in the frame
// The column ends at 162 + 226 = 388, 8 pixels short of the 396-pixel frame.
constexpr int kTextWidth = 226;
constexpr int kTrackTop = 48;
constexpr int kTrackPitch = 22;
constexpr int kCaptionHeight = 17;
constexpr int kArrowSide = 40;

// The tiles stand 428 pixels apart across and 255 down. A frame of 396 by 240 therefore leaves 32
// and 15 pixels to its neighbours; a larger frame has to stay within that.
CoverBrowserLayout FourCoverLayout()
{
    CoverBrowserLayout l;
    l.screen = ScreenId::Albums3;
    l.formName = ScreenName(l.screen);
    l.coverAt = {{56, 52}, {484, 52}, {56, 307}, {484, 307}};
    l.coverSide = kCoverSide;
    l.frameInset = kFrameInset;
    l.frameSize = QSize(396, 240);
    l.artistAt = QRect(kTextLeft, 8, kTextWidth, kCaptionHeight);
    l.albumAt = QRect(kTextLeft, 25, kTextWidth, kCaptionHeight);
    l.captionAlign = Qt::AlignLeft | Qt::AlignVCenter;
    l.artistPoints = 9;
    l.albumPoints = 8;
    // The badge goes with the frame, under the cover.
    l.badgeOnFrame = true;
    // This comes to x 12 and y 165. At 42 wide the badge ends at 54, clear of the tile's up arrow,
    // which starts at 70.
    l.badgeAt = QRect(kFrameInset + 4, kFrameInset + kCoverSide + 8, 42, 18);
    l.frameTexture = QStringLiteral("AlbumFrameTextureBigNew");
    l.frameTextureHover = QStringLiteral("AlbumFrameTextureBigNew2");
    // The address is handed over, not the value, because the page count changes with each cover
    // order while the layout is made once.
    l.pageCount = &glngAlbums3PageCount;
    return l;
}

// Makes one hidden listing label. A shadow is the same label in black, moved one pixel right and
// down, and it lets the mouse through so that its edge does not take touches meant for what lies
// beneath.
QLabel* TrackLabel(QWidget* parent, const QString& name, int k, QRect at, bool shadow)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setProperty("Index", k);
    label->setGeometry(at.translated(shadow ? 1 : 0, shadow ? 1 : 0));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Song titles are free text; without this Qt could take a title holding tags for rich text.
    label->setTextFormat(Qt::PlainText);
    ApplyFont(label, QStringLiteral("Arial"), false, false, 8);
    SetElementColor(label, kElementForeColor, shadow ? 0 : 0xFFFFFF);
    if (shadow)
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->hide();
    return label;
}

// A skinned arrow: the button's look from the Skins table, then its
// pictures; under the pointer it shows the pressed picture, or the normal
// one on a touch screen.
void SkinArrow(QWidget* form, SkinnedButton* button, bool firstLoad, int shape, int border, int fontSize,
               const QString& normal, const QString& pressed)
{
    SkinButton(form, button, firstLoad, std::nullopt, shape, border, fontSize, 0, 0);
    abmSetPicture(button, SkinFile(normal));
    abmSetPicturePressed(button, SkinFile(pressed));
    abmSetPictureMouseOver(button, SkinFile(gblnTouchscreen ? normal : pressed));
}

// The look menu of the page buttons: "Apply This Button's Settings To All
// Similar Buttons" gives both the edited one's look.
const looks::ButtonMenuTable& FourCoverLooks()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // good for the menu built from it.
    static const looks::ButtonMenuTable table = [] {
        looks::ButtonMenuTable t;
        t.form = QStringLiteral("frmAlbums3");
        t.editCaption = false;
        t.groups = {looks::LookGroup{{looks::ButtonRef{QStringLiteral("cmdPageUp")},
                                      looks::ButtonRef{QStringLiteral("cmdPageDown")}}}};
        return t;
    }();
    return table;
}

} // namespace

// The widgets come first because the menu, the animation and the registered steps all use them,
// and the skin pass comes last because it styles and fills what is already there. Building starts
// here and not in the base constructor, where a virtual call could not reach this class's
// BuildSlotExtras.
frmAlbums3::frmAlbums3(QWidget* parent)
    : CoverBrowser(parent, FourCoverLayout()), m_buttonMenu(std::make_unique<ButtonLabelsMenu>())
{
    BuildControls();
    m_buttonMenu->Build(this, FourCoverLooks());
    // The number 5 names this screen to the animation: the AnimateScreen calls of the cover fly
    // and the destructor use the same one, so they have to change together.
    RegisterAnimatedScreen(5, {this, picAniAlbum, picAlbum[1]});
    RegisterScreenInterface<FourCoverBrowser>(this);
    // The step drops its own flag and passes false, since the constructor makes the first-load
    // pass itself.
    RegisterSkinStep(SkinStep::Albums3, [this](bool) { ApplyAlbums3Skin(false); });
    RegisterRestyleStep(RestyleStep::Albums3, [this] {
        ApplyCaseAndSounds(cmdPageUp, false);
        ApplyCaseAndSounds(cmdPageDown, false);
        for (int i = 1; i <= 4; ++i) {
            ApplyCaseAndSounds(cmdAlbumPageUp[size_t(i)], false);
            ApplyCaseAndSounds(cmdAlbumPageDown[size_t(i)], false);
        }
    });
    RegisterRestyleStep(RestyleStep::Albums3Captions, [this] {
        for (int i = 1; i <= 4; ++i) {
            // A caption goes in together with its three copies, so the set keeps one spelling
            // whichever of them is in view.
            RecaseCoverCaption(lblAlbum[size_t(i)], {lblAlbum2[size_t(i)], lblAlbumHid[size_t(i)], lblAlbumHid2[size_t(i)]});
            RecaseCoverCaption(lblArtist[size_t(i)],
                               {lblArtist2[size_t(i)], lblArtistHid[size_t(i)], lblArtistHid2[size_t(i)]});
        }
    });
    ApplyAlbums3Skin(true);
}

// The registered steps hold a pointer to this form. Empty steps take their place here, so a later
// skin change or restyle does not call into a form that is gone.
frmAlbums3::~frmAlbums3()
{
    UnregisterAnimatedScreen(5);
    UnregisterScreenInterface<FourCoverBrowser>(this);
    RegisterSkinStep(SkinStep::Albums3, {});
    RegisterRestyleStep(RestyleStep::Albums3, {});
    RegisterRestyleStep(RestyleStep::Albums3Captions, {});
}

// ---- Controls ------------------------------------------------------------------------------

void frmAlbums3::BuildSlotExtras(int i, QLabel* frame, QPoint frameAt)
{
    BuildTrackCaptions(i, frame, frameAt);
    // This hidden label is the memory of the listing's scroll position: ShowTrackWindow writes the
    // first song's number into it as text and TopOf reads it back.
    lblAlbumTop[i] = new QLabel(QStringLiteral("1"), this);
    lblAlbumTop[i]->setObjectName(QStringLiteral("lblAlbum%1Top").arg(i));
    lblAlbumTop[i]->hide();
    BuildTileArrows(i, frameAt);
}

// The arrows are children of the form, not of the frame, so they stay usable when frames are
// switched off. That is why the frame's corner is added to their places.
void frmAlbums3::BuildTileArrows(int i, QPoint frameAt)
{
    // A place in the frame as twips on the screen (the buttons take twips).
    const auto onScreen = [frameAt](int x, int y, int w, int h) {
        return QRect(PixelsToTwips(frameAt.x() + x), PixelsToTwips(frameAt.y() + y), PixelsToTwips(w), PixelsToTwips(h));
    };
    // The arrows start at 8 + 149 + 6 = 163 and end at 203, inside the 240-pixel frame. Across,
    // they take 70 to 110 and 116 to 156, just short of the text column at 162.
    const int arrowsTop = kFrameInset + kCoverSide + 6;
    cmdAlbumPageUp[i] = MakeButton(this, QStringLiteral("cmdAlbum%1PageUp").arg(i), QString(),
                                   onScreen(70, arrowsTop, kArrowSide, kArrowSide));
    cmdAlbumPageDown[i] = MakeButton(this, QStringLiteral("cmdAlbum%1PageDown").arg(i), QString(),
                                     onScreen(116, arrowsTop, kArrowSide, kArrowSide));
    cmdAlbumPageUp[i]->hide();
    cmdAlbumPageDown[i]->hide();
    connect(cmdAlbumPageUp[i], &QAbstractButton::clicked, this, [this, i] { cmdAlbumPageUp_Click(i); });
    connect(cmdAlbumPageDown[i], &QAbstractButton::clicked, this, [this, i] { cmdAlbumPageDown_Click(i); });
}

// Makes each listing line twice, with a shadow for each. One set belongs to the frame and
// disappears with it; the other lies on the form at the same place and is the one seen when frames
// are off.
void frmAlbums3::BuildTrackCaptions(int i, QWidget* frame, QPoint frameAt)
{
    for (int k = 1; k <= kTileTracks; ++k) {
        const QRect at(kTextLeft, kTrackTop + (k - 1) * kTrackPitch, kTextWidth, kCaptionHeight);
        const QString base = QStringLiteral("lblAlbum%1Track").arg(i);
        lblAlbumTrack2Hid[i][k] = TrackLabel(this, QStringLiteral("lblAlbum%1Track2Hid").arg(i), k, at.translated(frameAt), true);
        lblAlbumTrackHid[i][k] = TrackLabel(this, base + QStringLiteral("Hid"), k, at.translated(frameAt), false);
        lblAlbumTrack2[i][k] = TrackLabel(frame, QStringLiteral("lblAlbum%1Track2").arg(i), k, at, true);
        lblAlbumTrack[i][k] = TrackLabel(frame, base, k, at, false);
        // The outside set lies under the frame, as the artist and album
        // captions do: a shown frame's own captions take the touches.
        lblAlbumTrack2Hid[i][k]->stackUnder(frame);
        // Each call puts its label directly beneath the frame, so the white one, moved second,
        // ends up above its shadow.
        lblAlbumTrackHid[i][k]->stackUnder(frame);
        // Only the white labels are watched, with their tile and line number; HandleTileEvent
        // needs both to find the song.
        Watch(lblAlbumTrack[i][k], i, int(Part::Track), k);
        Watch(lblAlbumTrackHid[i][k], i, int(Part::TrackOutside), k);
    }
}

void frmAlbums3::BuildControls()
{
    BuildSlots();
    WatchSlotParts();
    // These rectangles are in twips, unlike the pixel layout at the top.
    BuildPager(QRect(600, 8175, 1050, 720), QRect(11670, 8175, 1050, 720), Qt::Horizontal,
               QRect(1950, 8220, 9420, 630));
    connect(sldArtists, &Slider::userScrolling, this, [this] { sldArtists_Scroll(); });
    // Raised after the tiles and the pager are built, so the flying cover passes over them.
    picAniAlbum->raise();
}

// ---- Skin and set-up --------------------------------------------------------------------------

void frmAlbums3::ApplyAlbums3Skin(bool firstLoad)
{
    ApplyAlbums3Background();
    SkinAlbums3Buttons(firstLoad);
    // A new skin brings its own frame pictures.
    m_textureSkin.clear();
    // Filling also loads the frame pictures, so the texture key has to be cleared before this. The
    // fill starts at row 1: a skin change brings the browser back to its first page.
    PopulateAlbums3();
    ApplyAlbums3Scrollbar();
}

void frmAlbums3::ApplyAlbums3Background()
{
    // A skin without this picture leaves the present background in place.
    const QPixmap background = SkinPicture(QStringLiteral("Background2"));
    if (!background.isNull())
        SetBackground(background);
}

void frmAlbums3::SkinAlbums3Buttons(bool firstLoad)
{
    SkinArrow(this, cmdPageUp, firstLoad, 3, 3, 0, QStringLiteral("PageLeft.bmp"), QStringLiteral("PageLeft2.bmp"));
    SkinArrow(this, cmdPageDown, firstLoad, 3, 3, 0, QStringLiteral("PageRight.bmp"), QStringLiteral("PageRight2.bmp"));
    for (int i = 1; i <= kFourCoverTiles; ++i) {
        SkinArrow(this, cmdAlbumPageUp[i], firstLoad, 0, 1, 8, QStringLiteral("PageUpSmall.bmp"),
                  QStringLiteral("PageUpSmall2.bmp"));
        SkinArrow(this, cmdAlbumPageDown[i], firstLoad, 0, 1, 8, QStringLiteral("PageDownSmall.bmp"),
                  QStringLiteral("PageDownSmall2.bmp"));
    }
}

void frmAlbums3::ApplyAlbums3Scrollbar()
{
    gstrScrollbarColor = ReadActiveSkinSetting(QStringLiteral("ScrollbarColor"));
    bool ok = false;
    // Three cases follow. A number such as "255" colours the slider and the four frames and keeps
    // the letter on the thumb. An empty setting leaves the colours as they are and still shows the
    // letter. Any other text, such as "red", leaves the colours and drops the letter.
    const qint64 colour = gstrScrollbarColor.trimmed().toLongLong(&ok);
    if (ok) {
        sldArtists->setBackColor(colour);
        for (int i = 1; i <= kFourCoverTiles; ++i)
            SetElementColor(frmAlbum[i], kElementBackColor, colour);
    }
    // A colour that is no number shows the plain thumb.
    SetSliderThumb(sldArtists, ok || gstrScrollbarColor.isEmpty() ? gstrFirstAlbumLetter : QString(), false);
}

CoverCaptionRules frmAlbums3::CaptionRules() const
{
    // Artists as stored (no reversed names); the badge comes from the songs.
    CoverCaptionRules rules;
    rules.useAllCaps = gblnUseAllCaps;
    rules.artistLongest = 40;
    return rules;
}

void frmAlbums3::PopulateAlbums3()
{
    // The covers come from the song list, so the first fill loads it if nothing has done so yet.
    if (!gblnSongsLoaded)
        GetSongs();
    LoadFrameTextures();
    // A cover order outside 1 to 4 falls back to 1, and the matching button is pressed so that the
    // buttons agree with the page.
    if (gintCoverSortMode < 1 || gintCoverSortMode > 4) {
        gintCoverSortMode = 1;
        PressSortButton(1);
    }
    // Row numbers mean something only in a fixed order, so the sort key is set before rows are
    // planned, here and in both scroll methods.
    lstAlbums.SetSortKey(0);
    // There may be no list for the order; then the stored first letter stays as it was and the
    // page count is worked out from 0 albums.
    const AlbumList* list = CoverOrderList(gintCoverSortMode);
    const CoverRows rows = PlanCoverRows(gintCoverSortMode, 1, kFourCoverTiles, CaptionRules());
    if (list)
        gstrFirstAlbumLetter = rows.thumbKey;
    RenderTiles(rows, true);
    ApplyCaptionLooks();
    // The order in force counts the pages; the page controls show once the
    // first page is full.
    ShowPageCount(list ? list->Count() : 0);
    lblPage->setText(QStringLiteral("1"));
    // Runs after the first letter is stored, since it puts that letter on the thumb.
    ApplyAlbums3Scrollbar();
    sldArtists->setValue(1);
}

void frmAlbums3::RestoreAlbums3Page()
{
    // Nothing is planned again: the slots kept from the last fill tell which tiles to show, so the
    // page that was open comes back.
    for (int i = 1; i <= kFourCoverTiles; ++i)
        SetTileVisible(i, Tile(i).filled);
    SetPagingVisible(m_pagingVisible);
    picAniAlbum->hide();
}

void frmAlbums3::ResetLetterSlider()
{
    // Only the slider and its letter go back to the start; no tile is filled here.
    sldArtists->setValue(1);
    SetSliderThumb(sldArtists, gstrFirstAlbumLetter, false);
}

// ---- Page fill -------------------------------------------------------------------------------

void frmAlbums3::ScrollAlbums(int nPage, bool ShowLabels)
{
    lstAlbums.SetSortKey(0);
    sldArtists->setValue(nPage);
    // Pages count from 1 and hold four rows, so page 3 takes rows 9 to 12.
    const CoverRows rows =
        PlanCoverRows(gintCoverSortMode, FirstRowOfCoverPage(nPage, kFourCoverTiles), kFourCoverTiles, CaptionRules());
    RenderTiles(rows, ShowLabels);
    lblPage->setText(QString::number(nPage));
    SetSliderThumb(sldArtists, rows.thumbKey, false);
}

void frmAlbums3::ScrollAlbumsFromRow(int Index, bool ShowLabels)
{
    lstAlbums.SetSortKey(0);
    // The start row need not be the first of a page. The tiles begin exactly there, while the
    // slider and page number show the page that row belongs to.
    const CoverRows rows = PlanCoverRows(gintCoverSortMode, Index, kFourCoverTiles, CaptionRules());
    RenderTiles(rows, ShowLabels);
    sldArtists->setValue(PageOfStartRow(Index, kFourCoverTiles));
    // Read back from the slider, so the number shown agrees with the thumb.
    lblPage->setText(QString::number(int(sldArtists->value())));
    SetSliderThumb(sldArtists, rows.thumbKey, false);
}

void frmAlbums3::RenderTiles(const CoverRows& rows, bool showLabels)
{
    // Tiles count from 1 and the planned covers from 0. The plan must hold four slots, unfilled
    // ones included, as at() throws on a missing one.
    for (int i = 1; i <= kFourCoverTiles; ++i)
        RenderTile(i, rows.covers.at(size_t(i - 1)), showLabels);
}

void frmAlbums3::RenderTile(int i, const CoverSlot& slot, bool showLabels)
{
    // Past the last album a tile is emptied, and the empty names clear its song listing too.
    if (!slot.filled) {
        ClearTile(i);
        DisplayAlbumTitles3(QString(), QString(), i);
        return;
    }
    // The click handlers ask the stored slot whether the tile is filled, so it has to match what
    // is drawn.
    StoreSlot(i, slot);
    RenderAlbumCover2(picAlbum[i], slot.fileName, slot.storedAlbum);
    // This shows the captions as well, so it must come before the branch that hides them when
    // labels are not wanted.
    SetTileVisible(i, true);
    // The master captions' texts go to their copies as well.
    if (showLabels)
        SetCaptions(i, slot.artistCaption, slot.albumCaption);
    else
        for (QLabel* label : SlotCaptions(i))
            label->hide();
    TagSlot(i, slot);
    DisplayAlbumTitles3(slot.artist, slot.storedAlbum, i);
}

void frmAlbums3::ClearTile(int i)
{
    // Nothing of an earlier page stays behind to be shown again or opened.
    ClearSlot(i);
    for (QLabel* label : SlotCaptions(i))
        label->clear();
    for (QWidget* tagged : {static_cast<QWidget*>(frmAlbum[i]), static_cast<QWidget*>(picAlbum[i]),
                            static_cast<QWidget*>(lblAlbum[i]), static_cast<QWidget*>(lblArtist[i]),
                            static_cast<QWidget*>(lblArtist2[i])})
        SetTag(tagged, QString());
    picAlbum[i]->clear();
    SetTileVisible(i, false);
}

void frmAlbums3::SetTileVisible(int i, bool filled)
{
    picAlbum[i]->setVisible(filled);
    // A frame needs both an album and the frames setting. While it is hidden, the captions inside
    // it stay out of sight even when set visible.
    frmAlbum[i]->setVisible(filled && gblnShowAlbumCoverFrames);
    for (QLabel* label : SlotCaptions(i))
        label->setVisible(filled);
}

// ---- Paging -----------------------------------------------------------------------------------

void frmAlbums3::cmdPage_MouseDown(SkinnedButton* button, Qt::MouseButton mouseButton)
{
    if (mouseButton != Qt::RightButton || !gblnShowMenus)
        return;
    m_buttonMenu->Run(button, false);
}

void frmAlbums3::sldArtists_Scroll()
{
    // While the slider is dragged only the thumb's letter follows; the tiles are not filled here.
    const int row = FirstRowOfCoverPage(int(sldArtists->value()), kFourCoverTiles);
    const AlbumList* list = CoverOrderList(gintCoverSortMode);
    // The row is checked before the list is read. With 10 albums, page 3 starts at row 9 and gives
    // a letter, but page 4 would start at row 13 and gives an empty one.
    const AlbumListEntry* entry = list && row >= 1 && row <= list->Count() ? &list->Row(row) : nullptr;
    SetSliderThumb(sldArtists, entry ? CoverThumbKey(gintCoverSortMode, entry) : QString(), true);
    PlayerActivity(false);
}

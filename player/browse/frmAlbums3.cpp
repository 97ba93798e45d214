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
#include "player/browse/CoverCaptionLooks.h"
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
constexpr QPoint kCoverAt[] = {{56, 52}, {484, 52}, {56, 307}, {484, 307}};
constexpr int kCoverSide = 149;
constexpr int kFrameInset = 8;
constexpr int kFrameWidth = 396;
constexpr int kFrameHeight = 240;
constexpr int kTextLeft = 162;   // captions and listing, in the frame
constexpr int kTextWidth = 226;
constexpr int kArtistTop = 8;
constexpr int kAlbumTop = 25;
constexpr int kTrackTop = 48;
constexpr int kTrackPitch = 22;
constexpr int kCaptionHeight = 17;
constexpr int kArrowSide = 40;
constexpr qint64 kWhite = 0xFFFFFF;

QLabel* TileLabel(QWidget* parent, const QString& name, int i, QRect at, bool shadow, int pointSize, bool bold)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setProperty("Index", i);
    label->setGeometry(at.translated(shadow ? 1 : 0, shadow ? 1 : 0));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setTextFormat(Qt::PlainText);
    ApplyFont(label, QStringLiteral("Arial"), bold, false, pointSize);
    SetElementColor(label, kElementForeColor, shadow ? 0 : kWhite);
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

} // namespace

frmAlbums3::frmAlbums3(QWidget* parent)
    : ScreenBase(parent, kScreenHostWidthTwips, kScreenHostHeightTwips), m_buttonMenu(std::make_unique<ButtonLabelsMenu>())
{
    setObjectName(QStringLiteral("frmAlbums3"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    BuildControls();
    BuildMenus();
    RegisterAnimatedScreen(5, {this, picAniAlbum, picAlbum[1]});
    RegisterScreenInterface<FourCoverBrowser>(this);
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
            RecaseCoverCaption(lblAlbum[size_t(i)], {lblAlbum2[size_t(i)], lblAlbumHid[size_t(i)], lblAlbumHid2[size_t(i)]});
            RecaseCoverCaption(lblArtist[size_t(i)],
                               {lblArtist2[size_t(i)], lblArtistHid[size_t(i)], lblArtistHid2[size_t(i)]});
        }
    });
    ApplyAlbums3Skin(true);
}

frmAlbums3::~frmAlbums3()
{
    UnregisterAnimatedScreen(5);
    UnregisterScreenInterface<FourCoverBrowser>(this);
    RegisterSkinStep(SkinStep::Albums3, {});
    RegisterRestyleStep(RestyleStep::Albums3, {});
    RegisterRestyleStep(RestyleStep::Albums3Captions, {});
}

// ---- Controls ------------------------------------------------------------------------------

void frmAlbums3::Watch(QWidget* control, int i, Part part, int k)
{
    control->setProperty("Index", i);
    control->setProperty("TilePart", int(part));
    control->setProperty("Track", k);
    control->setMouseTracking(true);
    control->installEventFilter(this);
}

void frmAlbums3::BuildTile(int i)
{
    const QPoint cover = kCoverAt[i - 1];
    const QPoint frameAt = cover - QPoint(kFrameInset, kFrameInset);
    // A place in the frame as twips on the screen (the buttons take twips).
    const auto onScreen = [frameAt](int x, int y, int w, int h) {
        return QRect(PixelsToTwips(frameAt.x() + x), PixelsToTwips(frameAt.y() + y), PixelsToTwips(w), PixelsToTwips(h));
    };
    const QRect artistAt(kTextLeft, kArtistTop, kTextWidth, kCaptionHeight);
    const QRect albumAt(kTextLeft, kAlbumTop, kTextWidth, kCaptionHeight);

    // The outside set stands on the screen where the frame's captions are:
    // a shown frame covers it, a hidden frame leaves it to be seen.
    lblArtistHid2[i] = TileLabel(this, QStringLiteral("lblArtistHid2"), i, artistAt.translated(frameAt), true, 9, true);
    lblArtistHid[i] = TileLabel(this, QStringLiteral("lblArtistHid"), i, artistAt.translated(frameAt), false, 9, true);
    lblAlbumHid2[i] = TileLabel(this, QStringLiteral("lblAlbumHid2"), i, albumAt.translated(frameAt), true, 8, true);
    lblAlbumHid[i] = TileLabel(this, QStringLiteral("lblAlbumHid"), i, albumAt.translated(frameAt), false, 8, true);

    auto* frame = new QLabel(this);
    frame->setObjectName(QStringLiteral("frmAlbum"));
    frame->setGeometry(QRect(frameAt, QSize(kFrameWidth, kFrameHeight)));
    frame->setScaledContents(true);
    frame->hide();
    frmAlbum[i] = frame;
    lblArtist2[i] = TileLabel(frame, QStringLiteral("lblArtist2"), i, artistAt, true, 9, true);
    lblArtist[i] = TileLabel(frame, QStringLiteral("lblArtist"), i, artistAt, false, 9, true);
    lblAlbum2[i] = TileLabel(frame, QStringLiteral("lblAlbum2"), i, albumAt, true, 8, true);
    lblAlbum[i] = TileLabel(frame, QStringLiteral("lblAlbum"), i, albumAt, false, 8, true);
    BuildTrackCaptions(i, frame, frameAt);

    auto* badge = new QLabel(frame);
    badge->setObjectName(QStringLiteral("imgNew1"));
    badge->setProperty("Index", i);
    badge->setGeometry(kFrameInset + 4, kFrameInset + kCoverSide + 8, 42, 18);
    badge->setScaledContents(true);
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    badge->hide();
    imgNew1[i] = badge;

    // The cover stands on the screen itself, so a hidden frame leaves it.
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picAlbum"));
    picture->setGeometry(QRect(cover, QSize(kCoverSide, kCoverSide)));
    picture->setScaledContents(true);
    picture->hide();
    picAlbum[i] = picture;

    lblAlbumTop[i] = new QLabel(QStringLiteral("1"), this);
    lblAlbumTop[i]->setObjectName(QStringLiteral("lblAlbum%1Top").arg(i));
    lblAlbumTop[i]->hide();

    const int arrowsTop = kFrameInset + kCoverSide + 6;
    cmdAlbumPageUp[i] = MakeButton(this, QStringLiteral("cmdAlbum%1PageUp").arg(i), QString(),
                                   onScreen(70, arrowsTop, kArrowSide, kArrowSide));
    cmdAlbumPageDown[i] = MakeButton(this, QStringLiteral("cmdAlbum%1PageDown").arg(i), QString(),
                                     onScreen(116, arrowsTop, kArrowSide, kArrowSide));
    cmdAlbumPageUp[i]->hide();
    cmdAlbumPageDown[i]->hide();
    connect(cmdAlbumPageUp[i], &QAbstractButton::clicked, this, [this, i] { cmdAlbumPageUp_Click(i); });
    connect(cmdAlbumPageDown[i], &QAbstractButton::clicked, this, [this, i] { cmdAlbumPageDown_Click(i); });

    Watch(frame, i, Part::Frame);
    Watch(picture, i, Part::Cover);
    Watch(lblArtist[i], i, Part::Caption);
    Watch(lblAlbum[i], i, Part::Caption);
    Watch(lblArtistHid[i], i, Part::CaptionCopy);
    Watch(lblAlbumHid[i], i, Part::CaptionCopy);
}

void frmAlbums3::BuildTrackCaptions(int i, QWidget* frame, QPoint frameAt)
{
    for (int k = 1; k <= kTileTracks; ++k) {
        const QRect at(kTextLeft, kTrackTop + (k - 1) * kTrackPitch, kTextWidth, kCaptionHeight);
        const QString base = QStringLiteral("lblAlbum%1Track").arg(i);
        lblAlbumTrack2Hid[i][k] = TileLabel(this, QStringLiteral("lblAlbum%1Track2Hid").arg(i), k, at.translated(frameAt),
                                            true, 8, false);
        lblAlbumTrackHid[i][k] = TileLabel(this, base + QStringLiteral("Hid"), k, at.translated(frameAt), false, 8, false);
        lblAlbumTrack2[i][k] = TileLabel(frame, QStringLiteral("lblAlbum%1Track2").arg(i), k, at, true, 8, false);
        lblAlbumTrack[i][k] = TileLabel(frame, base, k, at, false, 8, false);
        // The outside set lies under the frame, as the artist and album
        // captions do: a shown frame's own captions take the touches.
        lblAlbumTrack2Hid[i][k]->stackUnder(frame);
        lblAlbumTrackHid[i][k]->stackUnder(frame);
        Watch(lblAlbumTrack[i][k], i, Part::Track, k);
        Watch(lblAlbumTrackHid[i][k], i, Part::TrackOutside, k);
    }
}

void frmAlbums3::BuildControls()
{
    for (int i = 1; i <= kFourCoverTiles; ++i)
        BuildTile(i);

    cmdPageUp = MakeButton(this, QStringLiteral("cmdPageUp"), QString(), QRect(600, 8175, 1050, 720));
    cmdPageDown = MakeButton(this, QStringLiteral("cmdPageDown"), QString(), QRect(11670, 8175, 1050, 720));
    connect(cmdPageUp, &QAbstractButton::clicked, this, &frmAlbums3::cmdPageUp_Click);
    connect(cmdPageDown, &QAbstractButton::clicked, this, &frmAlbums3::cmdPageDown_Click);

    sldArtists = new Slider(Qt::Horizontal, this);
    sldArtists->setObjectName(QStringLiteral("sldArtists"));
    sldArtists->setGeometry(TwipsRect(1950, 8220, 9420, 630));
    sldArtists->setRange(1, 1);
    connect(sldArtists, &Slider::userChanged, this, [this] { sldArtists_Change(); });
    connect(sldArtists, &Slider::userScrolling, this, [this] { sldArtists_Scroll(); });
    for (QWidget* pager : {static_cast<QWidget*>(cmdPageUp), static_cast<QWidget*>(cmdPageDown),
                           static_cast<QWidget*>(sldArtists)}) {
        pager->installEventFilter(this);
        pager->setMouseTracking(true);
        pager->hide();
    }

    lblPage = new QLabel(QStringLiteral("1"), this);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    lblPage->hide();

    picAniAlbum = new QLabel(this);
    picAniAlbum->setObjectName(QStringLiteral("picAniAlbum"));
    picAniAlbum->setGeometry(0, 0, kCoverSide, kCoverSide);
    picAniAlbum->setScaledContents(true);
    picAniAlbum->hide();
}

// ---- Skin and set-up --------------------------------------------------------------------------

void frmAlbums3::ApplyAlbums3Skin(bool firstLoad)
{
    ApplyAlbums3Background();
    SkinAlbums3Buttons(firstLoad);
    // A new skin brings its own frame pictures.
    m_textureSkin.clear();
    PopulateAlbums3();
    ApplyAlbums3Scrollbar();
}

void frmAlbums3::ApplyAlbums3Background()
{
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
    const qint64 colour = gstrScrollbarColor.trimmed().toLongLong(&ok);
    if (ok) {
        sldArtists->setBackColor(colour);
        for (int i = 1; i <= kFourCoverTiles; ++i)
            SetElementColor(frmAlbum[i], kElementBackColor, colour);
    }
    // A colour that is no number shows the plain thumb.
    SetSliderThumb(sldArtists, ok || gstrScrollbarColor.isEmpty() ? gstrFirstAlbumLetter : QString(), false);
}

void frmAlbums3::LoadFrameTextures()
{
    // Read once per skin; every change of tile only assigns them.
    if (m_textureSkin == gstrActiveSkin && !m_frameNormal.isNull())
        return;
    m_textureSkin = gstrActiveSkin;
    m_frameNormal = SkinPicture(QStringLiteral("AlbumFrameTextureBigNew"));
    m_frameHover = SkinPicture(QStringLiteral("AlbumFrameTextureBigNew2"));
    const QPixmap badge = NewBadgePicture();
    for (int i = 1; i <= kFourCoverTiles; ++i) {
        SetFrameTexture(i, m_frameNormal);
        if (!badge.isNull())
            imgNew1[i]->setPixmap(badge);
    }
}

void frmAlbums3::SetFrameTexture(int i, const QPixmap& texture)
{
    // A picture that is missing leaves the frame as it is.
    if (!texture.isNull())
        frmAlbum[i]->setPixmap(texture);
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
    if (!gblnSongsLoaded)
        GetSongs();
    LoadFrameTextures();
    if (gintCoverSortMode < 1 || gintCoverSortMode > 4) {
        gintCoverSortMode = 1;
        PressSortButton(1);
    }
    lstAlbums.SetSortKey(0);
    const AlbumList* list = CoverOrderList(gintCoverSortMode);
    const CoverRows rows = PlanCoverRows(gintCoverSortMode, 1, kFourCoverTiles, CaptionRules());
    if (list)
        gstrFirstAlbumLetter = rows.thumbKey;
    RenderTiles(rows, true);
    ApplyCoverCaptionLooks(this, kFourCoverTiles);
    // The order in force counts the pages; the page controls show once the
    // first page is full.
    const int albums = list ? list->Count() : 0;
    glngAlbums3PageCount = CoverPageCount(albums, kFourCoverTiles);
    m_pagingVisible = albums >= kFourCoverTiles;
    SetPagingVisible(m_pagingVisible);
    lblPage->setText(QStringLiteral("1"));
    ApplyAlbums3Scrollbar();
    sldArtists->setRange(1, std::max(1, int(glngAlbums3PageCount)));
    sldArtists->setValue(1);
}

void frmAlbums3::RestoreAlbums3Page()
{
    for (int i = 1; i <= kFourCoverTiles; ++i)
        SetTileVisible(i, Tile(i).filled);
    SetPagingVisible(m_pagingVisible);
    picAniAlbum->hide();
}

void frmAlbums3::ResetLetterSlider()
{
    sldArtists->setValue(1);
    SetSliderThumb(sldArtists, gstrFirstAlbumLetter, false);
}

// ---- Page fill -------------------------------------------------------------------------------

void frmAlbums3::ScrollAlbums(int nPage, bool ShowLabels)
{
    lstAlbums.SetSortKey(0);
    sldArtists->setValue(nPage);
    const CoverRows rows =
        PlanCoverRows(gintCoverSortMode, FirstRowOfCoverPage(nPage, kFourCoverTiles), kFourCoverTiles, CaptionRules());
    RenderTiles(rows, ShowLabels);
    lblPage->setText(QString::number(nPage));
    SetSliderThumb(sldArtists, rows.thumbKey, false);
}

void frmAlbums3::ScrollAlbumsFromRow(int Index, bool ShowLabels)
{
    lstAlbums.SetSortKey(0);
    const CoverRows rows = PlanCoverRows(gintCoverSortMode, Index, kFourCoverTiles, CaptionRules());
    RenderTiles(rows, ShowLabels);
    sldArtists->setValue(PageOfStartRow(Index, kFourCoverTiles));
    lblPage->setText(QString::number(int(sldArtists->value())));
    SetSliderThumb(sldArtists, rows.thumbKey, false);
}

int frmAlbums3::ShownPage() const
{
    return PageNumberFromLabel(lblPage->text());
}

void frmAlbums3::RenderTiles(const CoverRows& rows, bool showLabels)
{
    for (int i = 1; i <= kFourCoverTiles; ++i)
        RenderTile(i, rows.covers.at(size_t(i - 1)), showLabels);
}

void frmAlbums3::RenderTile(int i, const CoverSlot& slot, bool showLabels)
{
    if (!slot.filled) {
        ClearTile(i);
        DisplayAlbumTitles3(QString(), QString(), i);
        return;
    }
    m_tiles.at(size_t(i - 1)) = slot;
    RenderAlbumCover2(picAlbum[i], slot.fileName, slot.storedAlbum);
    SetTileVisible(i, true);
    // The master captions' texts go to their copies as well.
    for (QLabel* label : {lblArtist[i], lblArtist2[i], lblArtistHid[i], lblArtistHid2[i]})
        label->setText(showLabels ? UnformatCaption(slot.artistCaption) : label->text());
    for (QLabel* label : {lblAlbum[i], lblAlbum2[i], lblAlbumHid[i], lblAlbumHid2[i]})
        label->setText(showLabels ? UnformatCaption(slot.albumCaption) : label->text());
    if (!showLabels)
        for (QLabel* label : TileCaptions(i))
            label->hide();
    SetTag(frmAlbum[i], slot.storedAlbum);
    SetTag(picAlbum[i], slot.fileName);
    SetTag(lblAlbum[i], slot.year);
    SetTag(lblArtist[i], slot.artist);
    SetTag(lblArtist2[i], slot.bandName);
    DisplayAlbumTitles3(slot.artist, slot.storedAlbum, i);
}

void frmAlbums3::ClearTile(int i)
{
    // Nothing of an earlier page stays behind to be shown again or opened.
    m_tiles.at(size_t(i - 1)) = CoverSlot{};
    for (QLabel* label : TileCaptions(i))
        label->clear();
    for (QWidget* tagged : {static_cast<QWidget*>(frmAlbum[i]), static_cast<QWidget*>(picAlbum[i]),
                            static_cast<QWidget*>(lblAlbum[i]), static_cast<QWidget*>(lblArtist[i]),
                            static_cast<QWidget*>(lblArtist2[i])})
        SetTag(tagged, QString());
    picAlbum[i]->clear();
    SetTileVisible(i, false);
}

std::vector<QLabel*> frmAlbums3::TileCaptions(int i) const
{
    return {lblArtist[i], lblArtist2[i], lblArtistHid[i], lblArtistHid2[i],
            lblAlbum[i],  lblAlbum2[i],  lblAlbumHid[i],  lblAlbumHid2[i]};
}

void frmAlbums3::SetTileVisible(int i, bool filled)
{
    picAlbum[i]->setVisible(filled);
    frmAlbum[i]->setVisible(filled && gblnShowAlbumCoverFrames);
    for (QLabel* label : TileCaptions(i))
        label->setVisible(filled);
}

void frmAlbums3::SetPagingVisible(bool visible)
{
    cmdPageUp->setVisible(visible);
    cmdPageDown->setVisible(visible);
    sldArtists->setVisible(visible);
}

// ---- Paging -----------------------------------------------------------------------------------

void frmAlbums3::cmdPageDown_Click()
{
    lstAlbums.SetSortKey(0);
    const int page = ShownPage();
    if (page < glngAlbums3PageCount)
        ScrollAlbums(page + 1);
    PlayerActivity(true);
}

void frmAlbums3::cmdPageUp_Click()
{
    lstAlbums.SetSortKey(0);
    const int page = ShownPage();
    if (page > 1)
        ScrollAlbums(page - 1);
    PlayerActivity(true);
}

void frmAlbums3::cmdPage_MouseDown(SkinnedButton* button, Qt::MouseButton mouseButton)
{
    if (mouseButton != Qt::RightButton || !gblnShowMenus)
        return;
    m_buttonMenu->Run(button, false);
}

void frmAlbums3::sldArtists_Change()
{
    ScrollAlbums(int(sldArtists->value()));
    PlayerActivity(false);
}

void frmAlbums3::sldArtists_Scroll()
{
    const int row = FirstRowOfCoverPage(int(sldArtists->value()), kFourCoverTiles);
    const AlbumList* list = CoverOrderList(gintCoverSortMode);
    const AlbumListEntry* entry = list && row >= 1 && row <= list->Count() ? &list->Row(row) : nullptr;
    SetSliderThumb(sldArtists, entry ? CoverThumbKey(gintCoverSortMode, entry) : QString(), true);
    PlayerActivity(false);
}

void frmAlbums3::Form_KeyPress(int charCode)
{
    if (gblnCreditMode || gblnKeyboardMappings) {
        PlayerActivity(false);
        return;
    }
    if (const auto row = LetterJumpRow(gintCoverSortMode, charCode))
        ScrollAlbumsFromRow(*row);
}

void frmAlbums3::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    if (text.size() == 1 && text.at(0).unicode() >= 32 && text.at(0).unicode() < 255)
        Form_KeyPress(text.at(0).unicode());
    ScreenBase::keyPressEvent(event);
}

void frmAlbums3::HideFlyingCover()
{
    picAniAlbum->hide();
}

void frmAlbums3::ParkFlyingCover()
{
    picAniAlbum->move(picAniAlbum->x(), TwipsToPixels(15000));
}

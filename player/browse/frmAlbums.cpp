#include "player/browse/frmAlbums.h"
#include "common/DialogParent.h"

#include "common/PlayerSettings.h"
#include "common/ProgramContext.h"
#include "common/TextHelpers.h"
#include "platform/ButtonApi.h"
#include "platform/ButtonSound.h"
#include "platform/SkinnedButton.h"
#include "platform/Slider.h"
#include "platform/Twips.h"
#include "platform/WinColor.h"
#include "player/base/CaptionRestyle.h"
#include "player/base/PlayerInput.h"
#include "player/browse/BrowseSkin.h"
#include "player/browse/BrowseState.h"
#include "player/browse/CoverCaptionLooks.h"
#include "player/library/CompilationMark.h"
#include "player/looks/ButtonLookMenu.h"
#include "player/shell/CoverFinderScreen.h"
#include "player/shell/LocalPicturePicker.h"
#include "player/shell/Navigation.h"
#include "player/base/ScreenRegistry.h"
#include "player/shell/ShellState.h"
#include "player/base/ShellWidgets.h"
#include "player/shell/SongEditorScreen.h"
#include "player/shell/modMDIHost.h"
#include "player/base/PlayerClock.h"
#include "player/library/SongLists.h"
#include "skins/CoverCache.h"
#include "skins/CoverRendering.h"
#include "skins/ScreenAnimation.h"
#include "skins/SkinEditing.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinPaths.h"
#include "skins/SkinTable.h"
#include "skins/SkinPictures.h"

#include <QCursor>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QBitmap>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

namespace {

// Layout in pixels of the 1024x768 canvas: the covers' top-left corners
// (the fly animation starts there), 149 pixels square, in frames of 165.
constexpr int kCoverX[] = {48, 232, 416, 600};
constexpr int kCoverY[] = {22, 222, 422};
constexpr int kCoverSide = 149;
constexpr int kFrameInset = 8;
constexpr int kFrameWidth = 165;
constexpr int kFrameHeight = 184;
constexpr int kArtistTop = 157; // captions below the cover, in the frame
constexpr int kAlbumTop = 170;
constexpr int kCaptionHeight = 13;
constexpr int kPressShiftTwips = 30;
constexpr int kLetterTopTwips = 1680;
constexpr int kFillLetterSpanTwips = 5280;
constexpr int kDragLetterSpanTwips = 5415;

QPoint CoverPos(int i)
{
    return {kCoverX[(i - 1) % 4], kCoverY[(i - 1) / 4]};
}

QStringList BmpOnly(const QString& base)
{
    return {SkinFile(base + QStringLiteral(".bmp"))};
}

void SetLabelFont(QLabel* label, const QString& face, bool bold, bool italic, int size)
{
    QFont font(face.isEmpty() ? QStringLiteral("Arial") : face);
    font.setBold(bold);
    font.setItalic(italic);
    font.setPointSize(size);
    label->setFont(font);
}

void SetLabelColour(QLabel* label, qint64 colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, FromWinColor(colour));
    label->setPalette(palette);
}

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

frmAlbums::frmAlbums(QWidget* parent) : ScreenBase(parent, kScreenHostWidthTwips, kScreenHostHeightTwips)
{
    setObjectName(QStringLiteral("frmAlbums"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    BuildControls();
    BuildMenu();
    looks::AttachLookMenus(this, CoverBrowserLooks());
    RegisterAnimatedScreen(3, {this, picAniAlbum, picAlbum[1]});
    RegisterScreenInterface<TwelveCoverBrowser>(this);
    RegisterScreenInterface<CoverBrowserRefresh>(this);
    RegisterSkinStep(SkinStep::Albums, [this](bool) { ApplyAlbumsSkin(false); });
    RegisterRestyleStep(RestyleStep::Albums, [this] {
        ApplyCaseAndSounds(cmdPageUp, false);
        ApplyCaseAndSounds(cmdPageDown, false);
    });
    RegisterRestyleStep(RestyleStep::AlbumsCaptions, [this] {
        for (int i = 1; i <= gintCoversPerPage && i < int(lblAlbum.size()); ++i) {
            RecaseCoverCaption(lblAlbum[i], {lblAlbum2[i], lblAlbumHid[i], lblAlbumHid2[i]});
            RecaseCoverCaption(lblArtist[i], {lblArtist2[i], lblArtistHid[i], lblArtistHid2[i]});
        }
    });
    ApplyAlbumsSkin(true);
}

frmAlbums::~frmAlbums()
{
    m_prefetch.Cancel();
    UnregisterAnimatedScreen(3);
    UnregisterScreenInterface<TwelveCoverBrowser>(this);
    UnregisterScreenInterface<CoverBrowserRefresh>(this);
    RegisterSkinStep(SkinStep::Albums, {});
    RegisterRestyleStep(RestyleStep::Albums, {});
    RegisterRestyleStep(RestyleStep::AlbumsCaptions, {});
}

// ---- Controls ------------------------------------------------------------------------------

QLabel* frmAlbums::SlotLabel(QWidget* parent, const char* name, int i, int x, int y, int w, int h, bool shadow)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setProperty("Index", i);
    label->setGeometry(x + (shadow ? 1 : 0), y + (shadow ? 1 : 0), w, h);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label->setTextFormat(Qt::PlainText);
    SetLabelFont(label, QStringLiteral("Arial"), true, false, 8);
    SetLabelColour(label, shadow ? 0 : 0xFFFFFF);
    if (shadow)
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->hide();
    return label;
}

void frmAlbums::BuildSlot(int i)
{
    const QPoint at = CoverPos(i);
    const int fx = at.x() - kFrameInset;
    const int fy = at.y() - kFrameInset;

    // The captions' copies stand outside the frame, under it.
    lblArtistHid2[i] = SlotLabel(this, "lblArtistHid2", i, fx, fy + kArtistTop, kFrameWidth, kCaptionHeight, true);
    lblArtistHid[i] = SlotLabel(this, "lblArtistHid", i, fx, fy + kArtistTop, kFrameWidth, kCaptionHeight, false);
    lblAlbumHid2[i] = SlotLabel(this, "lblAlbumHid2", i, fx, fy + kAlbumTop, kFrameWidth, kCaptionHeight, true);
    lblAlbumHid[i] = SlotLabel(this, "lblAlbumHid", i, fx, fy + kAlbumTop, kFrameWidth, kCaptionHeight, false);

    auto* frame = new QLabel(this);
    frame->setObjectName(QStringLiteral("frmAlbum"));
    frame->setProperty("Index", i);
    frame->setGeometry(fx, fy, kFrameWidth, kFrameHeight);
    frame->setScaledContents(true);
    frame->setMouseTracking(true);
    frame->hide();
    frmAlbum[i] = frame;

    lblArtist2[i] = SlotLabel(frame, "lblArtist2", i, 0, kArtistTop, kFrameWidth, kCaptionHeight, true);
    lblArtist[i] = SlotLabel(frame, "lblArtist", i, 0, kArtistTop, kFrameWidth, kCaptionHeight, false);
    lblAlbum2[i] = SlotLabel(frame, "lblAlbum2", i, 0, kAlbumTop, kFrameWidth, kCaptionHeight, true);
    lblAlbum[i] = SlotLabel(frame, "lblAlbum", i, 0, kAlbumTop, kFrameWidth, kCaptionHeight, false);

    // The badge goes with its frame but lies on the cover's corner.
    auto* badge = new QLabel(this);
    badge->setObjectName(QStringLiteral("imgNew1"));
    badge->setProperty("Index", i);
    badge->setGeometry(at.x() + kCoverSide - 46, at.y() + 4, 42, 18);
    badge->setScaledContents(true);
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    badge->hide();
    imgNew1[i] = badge;

    // The cover lies on the frame, outside it in the control tree, so the
    // frame's captions and badge never cover it.
    auto* cover = new QLabel(this);
    cover->setObjectName(QStringLiteral("picAlbum"));
    cover->setProperty("Index", i);
    cover->setGeometry(at.x(), at.y(), kCoverSide, kCoverSide);
    cover->setScaledContents(true);
    cover->setMouseTracking(true);
    cover->hide();
    picAlbum[i] = cover;

    badge->raise();
    Watch(frame, i, Part::Frame);
    Watch(cover, i, Part::Cover);
    Watch(lblArtist[i], i, Part::Caption);
    Watch(lblAlbum[i], i, Part::Caption);
    Watch(lblArtistHid[i], i, Part::CaptionCopy);
    Watch(lblAlbumHid[i], i, Part::CaptionCopy);
}

void frmAlbums::Watch(QWidget* control, int i, Part part)
{
    control->setProperty("Index", i);
    control->setProperty("SlotPart", int(part));
    control->installEventFilter(this);
}

void frmAlbums::BuildControls()
{
    for (int i = 1; i <= kCoverSlots; ++i)
        BuildSlot(i);

    cmdPageUp = MakeButton(this, QStringLiteral("cmdPageUp"), QString(), QRect(11550, 330, 1200, 1200));
    cmdPageDown = MakeButton(this, QStringLiteral("cmdPageDown"), QString(), QRect(11550, 7200, 1200, 1200));
    connect(cmdPageUp, &QAbstractButton::clicked, this, &frmAlbums::cmdPageUp_Click);
    connect(cmdPageDown, &QAbstractButton::clicked, this, &frmAlbums::cmdPageDown_Click);

    sldArtists = new Slider(Qt::Vertical, this);
    sldArtists->setObjectName(QStringLiteral("sldArtists"));
    sldArtists->setGeometry(TwipsRect(11700, 1650, 900, 5460));
    sldArtists->setRange(1, 1);
    connect(sldArtists, &Slider::userChanged, this, [this] { sldArtists_Change(); });
    connect(sldArtists, &Slider::userScrolling, this, [this] { sldArtists_Scroll(); });
    for (QWidget* pager : {static_cast<QWidget*>(cmdPageUp), static_cast<QWidget*>(cmdPageDown),
                           static_cast<QWidget*>(sldArtists)}) {
        pager->installEventFilter(this);
        pager->setMouseTracking(true);
        pager->hide();
    }

    lblPage = MakeLabel(this, QStringLiteral("lblPage"), 0, 0, 300, 300, QStringLiteral("1"));
    lblPage->hide();
    for (int n = 1; n >= 0; --n) {
        QLabel* letter = MakeLabel(this, QStringLiteral("lblCurrLetter"), 10800 + (n ? 15 : 0), kLetterTopTwips + (n ? 15 : 0),
                                   900, 600);
        letter->setProperty("Index", n);
        letter->setTextFormat(Qt::PlainText);
        SetLabelFont(letter, QStringLiteral("Arial"), true, false, 20);
        SetLabelColour(letter, n ? 0 : 0xFFFFFF);
        letter->setAttribute(Qt::WA_TransparentForMouseEvents);
        lblCurrLetter.at(size_t(n)) = letter;
    }

    picAniAlbum = new QLabel(this);
    picAniAlbum->setObjectName(QStringLiteral("picAniAlbum"));
    picAniAlbum->setGeometry(0, 0, kCoverSide, kCoverSide);
    picAniAlbum->setScaledContents(true);
    picAniAlbum->hide();

    tmrScroll = new QTimer(this);
    tmrScroll->setObjectName(QStringLiteral("tmrScroll"));
    tmrScroll->setInterval(2000);
    connect(tmrScroll, &QTimer::timeout, this, &frmAlbums::tmrScroll_Timer);
}

void frmAlbums::BuildMenu()
{
    mnuAlbumCovers = new QMenu(QStringLiteral("Album Covers"), this);
    mnuAlbumCovers->setObjectName(QStringLiteral("mnuAlbumCovers"));
    const auto item = [this](const char* name, const QString& caption) {
        QAction* action = mnuAlbumCovers->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    mnuEditSongsInfo = item("mnuEditSongsInfo", QStringLiteral("View/Edit Info For All Songs On CD"));
    mnuAlbumCovers->addSeparator();
    mnuChangeAlbumCover = item("mnuChangeAlbumCover", QStringLiteral("Find Alternate CD Covers Online"));
    mnuChangeAlbumCoverLocal = item("mnuChangeAlbumCoverLocal", QStringLiteral("Find Alternate CD Cover Locally"));
    mnuAlbumCovers->addSeparator();
    mnuCompilation = item("mnuCompilation", QStringLiteral("Mark CD As Compilation"));

    connect(mnuEditSongsInfo, &QAction::triggered, this, [this] {
        if (auto* editor = ScreenOf<MultiSongEditorScreen>())
            editor->EditAlbumSongs(m_menuSelection.bandName, m_menuSelection.album, objectName(), ShownPage());
    });
    connect(mnuChangeAlbumCover, &QAction::triggered, this, [this] {
        if (auto* finder = ScreenOf<CoverFinderScreen>())
            finder->FindCoverOnline(FinderRequest());
    });
    connect(mnuChangeAlbumCoverLocal, &QAction::triggered, this, [this] {
        auto* finder = ScreenOf<CoverFinderScreen>();
        if (!finder)
            return;
        const QString picture = ChooseLocalCoverPicture(this);
        if (!picture.isEmpty())
            finder->UseLocalCover(FinderRequest(), picture);
    });
    connect(mnuCompilation, &QAction::triggered, this, [this] {
        MarkAlbumAsCompilation(m_menuSelection.artist, m_menuSelection.album, m_menuSelection.bandName,
                               [](int n, int total, const QString& file) {
                                   ShowStatus(CompilationProgressText(n, total, file));
                               });
        ClearStatus();
    });

    mnuArtistLabel = looks::LabelLookMenuOf(this, CoverCaptionMenu(true, kCoverSlots));
    mnuAlbumLabel = looks::LabelLookMenuOf(this, CoverCaptionMenu(false, kCoverSlots));
}

// ---- Set-up and skin -----------------------------------------------------------------------

void frmAlbums::ApplyAlbumsSkin(bool firstLoad)
{
    const QString font = ReadActiveSkinSetting(QStringLiteral("DefaultFont"));
    gstrDefaultFont = font.isEmpty() ? QStringLiteral("ARIAL") : font;
    const QPixmap background = SkinPicture(QStringLiteral("Background2"));
    if (!background.isNull())
        SetBackground(background);
    PopulateAlbums(firstLoad);
    // The captions' stored looks at every skinning, so that an edited look
    // comes back after a skin change as well as at the next start.
    ApplyCoverCaptionLooks(this, kCoverSlots);
    SkinPageButtons(this, cmdPageUp, cmdPageDown, firstLoad);
    // Unlike the artist and genre screens, the cover browser's down arrow shows its pressed picture.
    abmSetPicturePressed(cmdPageDown, SkinFile(QStringLiteral("PageDown2.bmp")));
    ApplySliderColor(sldArtists, ReadActiveSkinSetting(QStringLiteral("ScrollbarColor")));
    SetSliderThumb(sldArtists, gstrFirstAlbumLetter, false);
}

void frmAlbums::LoadFrameTextures()
{
    if (m_textureSkin == gstrActiveSkin && !m_frameNormal.isNull())
        return;
    m_textureSkin = gstrActiveSkin;
    m_frameNormal = SkinPicture(QStringLiteral("AlbumFrameTextureNew"));
    m_frameHover = SkinPicture(QStringLiteral("AlbumFrameTextureNew2"));
    m_framePressed = FirstLoadablePicture(BmpOnly(QStringLiteral("AlbumFrameTextureNew3")));
    m_frameReleased = FirstLoadablePicture(BmpOnly(QStringLiteral("AlbumFrameTextureNew2")));
    const QPixmap badge = NewBadgePicture();
    for (int i = 1; i <= kCoverSlots; ++i) {
        SetFrameTexture(i, m_frameNormal);
        if (!badge.isNull())
            imgNew1[i]->setPixmap(badge);
    }
}

void frmAlbums::SetFrameTexture(int i, const QPixmap& texture)
{
    // A picture that is missing leaves the frame as it is.
    if (!texture.isNull())
        frmAlbum[i]->setPixmap(texture);
}

void frmAlbums::PopulateAlbums(bool firstLoad)
{
    if (!gblnSongsLoaded)
        GetSongs();
    if (firstLoad)
        LoadFrameTextures();
    if (gintCoverSortMode < 1 || gintCoverSortMode > 4) {
        gintCoverSortMode = 1;
        PressSortButton(1);
    }
    lstAlbums.SetSortKey(0);
    const AlbumList* list = CoverOrderList(gintCoverSortMode);
    const CoverPage page = PlanCoverPage(gintCoverSortMode, 1, CaptionRules());
    gstrFirstAlbumLetter = page.thumbKey;
    RenderPage(page, true);
    // The order's own list counts the pages (and shows the arrows once it
    // fills the first page).
    const int albums = list ? list->Count() : 0;
    glngAlbumsPageCount = CoverPageCount(albums);
    m_pagingVisible = albums >= kCoverSlots;
    SetPagingVisible(m_pagingVisible);
    sldArtists->setRange(1, std::max(1, int(glngAlbumsPageCount)));
    sldArtists->setValue(1);
    lblPage->setText(QStringLiteral("1"));
    SetSliderThumb(sldArtists, gstrFirstAlbumLetter, false);
    imglstPrev().clear();
    StartPrefetch(true);
}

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
    return {gblnReverseNames, gblnUseAllCaps, gblnDisplayNew, gintDisplayNewDays, PlayerNow().date()};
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
    MoveLetterLabels(maximum > 0 ? sldArtists->value() / maximum * kFillLetterSpanTwips + kLetterTopTwips : -1, QString());
}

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

int frmAlbums::ShownPage() const
{
    return PageNumberFromLabel(lblPage->text());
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
    m_slots.at(size_t(i - 1)) = slot;
    RenderAlbumCover2(picAlbum[i], slot.fileName, slot.album);
    if (showLabels)
        SetCaptions(i, slot.artistCaption, slot.albumCaption);
    SetSlotVisible(i, true);
    if (!showLabels)
        for (QLabel* label : {lblArtist[i], lblArtist2[i], lblArtistHid[i], lblArtistHid2[i], lblAlbum[i], lblAlbum2[i],
                              lblAlbumHid[i], lblAlbumHid2[i]})
            label->hide();
    imgNew1[i]->setVisible(slot.showNew && gblnShowAlbumCoverFrames);
    SetTag(frmAlbum[i], slot.album);
    SetTag(picAlbum[i], slot.fileName);
    SetTag(lblAlbum[i], slot.year);
    SetTag(lblArtist[i], slot.artist);
    SetTag(lblArtist2[i], slot.bandName);
}

void frmAlbums::HideSlot(int i)
{
    // The slot keeps nothing to open: a touch on a hidden slot finds it empty.
    m_slots.at(size_t(i - 1)) = CoverSlot{};
    SetSlotVisible(i, false);
}

void frmAlbums::SetCaptions(int i, const QString& artist, const QString& album)
{
    // The labels show plain text: the caption form's doubled "&" is shown once.
    for (QLabel* label : {lblArtist[i], lblArtist2[i], lblArtistHid[i], lblArtistHid2[i]})
        label->setText(UnformatCaption(artist));
    for (QLabel* label : {lblAlbum[i], lblAlbum2[i], lblAlbumHid[i], lblAlbumHid2[i]})
        label->setText(UnformatCaption(album));
}

void frmAlbums::SetSlotVisible(int i, bool filled)
{
    picAlbum[i]->setVisible(filled);
    frmAlbum[i]->setVisible(filled && gblnShowAlbumCoverFrames);
    for (QLabel* label : {lblArtist[i], lblArtist2[i], lblArtistHid[i], lblArtistHid2[i], lblAlbum[i], lblAlbum2[i],
                          lblAlbumHid[i], lblAlbumHid2[i]})
        label->setVisible(filled);
    if (!filled || !gblnShowAlbumCoverFrames)
        imgNew1[i]->hide();
    else
        imgNew1[i]->setVisible(Slot(i).showNew);
}

void frmAlbums::SetPagingVisible(bool visible)
{
    cmdPageUp->setVisible(visible);
    cmdPageDown->setVisible(visible);
    sldArtists->setVisible(visible);
}

void frmAlbums::MoveLetterLabels(double topTwips, const QString& caption)
{
    if (topTwips >= 0)
        lblCurrLetter[0]->move(lblCurrLetter[0]->x(), TwipsToPixels(int(topTwips)));
    lblCurrLetter[1]->move(lblCurrLetter[1]->x(), lblCurrLetter[0]->y() + TwipsToPixels(15));
    for (QLabel* letter : lblCurrLetter) {
        letter->setText(caption);
        letter->setVisible(!caption.isEmpty());
        letter->repaint();
    }
}

// ---- Paging -----------------------------------------------------------------------------------

void frmAlbums::StartPrefetch(bool nextPage)
{
    const AlbumList* list = CoverOrderList(gintCoverSortMode);
    std::vector<PrefetchCover> covers;
    if (list)
        for (const int row : PrefetchRowNumbers(ShownPage(), kCoverSlots, nextPage))
            if (row >= 1 && row <= list->Count())
                covers.push_back({list->Row(row).FileName, list->Row(row).Album});
    m_prefetch.Start(nextPage, covers);
}

void frmAlbums::cmdPageDown_Click()
{
    lstAlbums.SetSortKey(0);
    picAniAlbum->hide();
    const int page = ShownPage();
    if (page < glngAlbumsPageCount) {
        ShiftCoverCachesForward(kCoverSlots);
        ScrollAlbums(page + 1);
        StartPrefetch(true);
    }
    PlayerActivity(true);
}

void frmAlbums::cmdPageUp_Click()
{
    lstAlbums.SetSortKey(0);
    picAniAlbum->hide();
    const int page = ShownPage();
    if (page > 1) {
        ShiftCoverCachesBack(kCoverSlots);
        ScrollAlbums(page - 1);
        StartPrefetch(false);
    }
    PlayerActivity(true);
}

void frmAlbums::sldArtists_Change()
{
    ScrollAlbums(int(sldArtists->value()));
    PlayerActivity(false);
}

void frmAlbums::sldArtists_Scroll()
{
    const int row = (int(sldArtists->value()) - 1) * kCoverSlots + 1;
    const AlbumList* list = CoverOrderList(gintCoverSortMode);
    const AlbumListEntry* entry = list && row >= 1 && row <= list->Count() ? &list->Row(row) : nullptr;
    const QString key = entry ? CoverThumbKey(gintCoverSortMode, entry) : QString();
    SetSliderThumb(sldArtists, key, true);
    const double maximum = sldArtists->maximum();
    if (gintCoverSortMode == 3)
        MoveLetterLabels(-1, QString());
    else
        MoveLetterLabels(maximum > 0 ? sldArtists->value() / maximum * kDragLetterSpanTwips + kLetterTopTwips : -1,
                         QStringLiteral(">") + key);
    PlayerActivity(false);
}

void frmAlbums::Form_KeyPress(int charCode)
{
    if (gblnCreditMode || gblnKeyboardMappings) {
        PlayerActivity(false);
        return;
    }
    if (const auto row = LetterJumpRow(gintCoverSortMode, charCode))
        ScrollAlbumsFromRow(*row);
}

void frmAlbums::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    if (text.size() == 1 && text.at(0).unicode() >= 32 && text.at(0).unicode() < 255)
        Form_KeyPress(text.at(0).unicode());
    ScreenBase::keyPressEvent(event);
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
    const auto next = NextAutoTurnPage(gintAutoScrollPage, glngAlbumsPageCount);
    if (!next)
        return;
    gintAutoScrollPage = *next;
    ScrollAlbums(*next);
}

// ---- Slot feedback ----------------------------------------------------------------------------

void frmAlbums::FrameHover(int Index)
{
    if (mintHoveredAlbumSlot != Index) {
        if (gblnMouseOverSound)
            PlayButtonSoundFile(ProgramFile(QStringLiteral("focus.wav")));
        for (int i = 1; i <= kCoverSlots; ++i)
            SetFrameTexture(i, m_frameNormal);
    }
    SetFrameTexture(Index, m_frameHover);
    mintHoveredAlbumSlot = Index;
    PlayerActivity(false);
}

void frmAlbums::ResetAlbumSlotFrames()
{
    if (mintHoveredAlbumSlot != 0) {
        for (int i = 1; i <= kCoverSlots; ++i)
            SetFrameTexture(i, m_frameNormal);
        mintHoveredAlbumSlot = 0;
    }
    PlayerActivity(false);
}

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
    for (QWidget* w : {static_cast<QWidget*>(picAlbum[Index]), static_cast<QWidget*>(lblArtist[Index]),
                       static_cast<QWidget*>(lblArtist2[Index]), static_cast<QWidget*>(lblAlbum[Index]),
                       static_cast<QWidget*>(lblAlbum2[Index])})
        Move(w, -kPressShiftTwips, -kPressShiftTwips);
    m_pressedSlot = 0;
}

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
    if (i < 1 || i > kCoverSlots)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove:
        if (part == Part::Frame) {
            FrameHover(i);
        } else if (part == Part::Cover) {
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
        const bool click = m_pressedControl == control && control->rect().contains(mouse->position().toPoint());
        m_pressedControl = nullptr;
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

AlbumSelection frmAlbums::SelectionOf(int Index, bool withYear) const
{
    const CoverSlot& slot = Slot(Index);
    AlbumSelection selection{slot.artist, slot.album, slot.fileName, slot.bandName, QString(), QString()};
    if (withYear)
        selection.year = slot.year == QLatin1String("XXX") ? QString() : slot.year;
    return selection;
}

void frmAlbums::HideAlbumSlots()
{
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

void frmAlbums::DrawAnimatedCover(int Index)
{
    picAniAlbum->hide();
    RenderAlbumCover2(picAniAlbum, Slot(Index).fileName, Slot(Index).album);
    picAniAlbum->setGeometry(QRect(CoverPos(Index), QSize(kCoverSide, kCoverSide)));
    picAniAlbum->raise();
}

void frmAlbums::OpenWithAnimation(int Index)
{
    if (!Slot(Index).filled)
        return;
    const bool animate = gblnAnimateCovers;
    if (animate) {
        HideAlbumSlots();
        DrawAnimatedCover(Index);
        AnimateScreen(Index, 3);
    }
    OpenAlbumSlot(Index);
    if (animate)
        ShowAlbumSlots();
    picAniAlbum->hide();
}

void frmAlbums::OpenAlbumSlot(int Index)
{
    if (!Slot(Index).filled)
        return;
    gfrmCurrentScreen = objectName();
    if (gblnMouseClickSound)
        PlayButtonSoundFile(ProgramFile(QStringLiteral("focus.wav")));
    SelectAlbum(SelectionOf(Index, true));
    ResetMDIHostButtons();
}

void frmAlbums::OpenFromFrame(int Index)
{
    // The frame opens the album just as the cover does, year included.
    OpenAlbumSlot(Index);
}

void frmAlbums::SelectAlbum(const AlbumSelection& selection)
{
    SelectedAlbumScreen* page = ScreenOf<SelectedAlbumScreen>();
    if (!page)
        return;
    page->FillForAlbum(selection);
    ShowSortBar(false);
    if (QWidget* form = page->PageWidget()) {
        PlaceScreen(form, 0, 0);
        form->show();
    }
    hide();
    PushScreenHistory(QStringLiteral("frmAlbumSelected"));
    PlayerActivity(false);
}

CoverFinderRequest frmAlbums::FinderRequest() const
{
    return {m_menuSelection.artist, m_menuSelection.album, m_menuSelection.bandName, m_menuSelection.fileName,
            objectName(), ShownPage()};
}

void frmAlbums::CoverChanged(const QString& /*coverFile*/, int page)
{
    // The cache is keyed by album: dropping it is simpler than finding the
    // one entry, and the page reads its covers again.
    imglstCurrent().clear();
    imglstNext().clear();
    imglstPrev().clear();
    RedrawPage(page);
}

void frmAlbums::RedrawPage(int page)
{
    ScrollAlbums(page < 1 ? 1 : page);
}

void frmAlbums::CoverRightClick(int Index)
{
    if (!Slot(Index).filled)
        return;
    m_menuSelection = SelectionOf(Index, true);
    MenuAsOwnWindow(mnuAlbumCovers);
    mnuAlbumCovers->popup(QCursor::pos());
}

void frmAlbums::CaptionRightClick(bool artist)
{
    looks::ShowLabelLookMenu(this, CoverCaptionMenu(artist, kCoverSlots));
}

void frmAlbums::HideFlyingCover()
{
    picAniAlbum->hide();
}

void frmAlbums::ParkFlyingCover()
{
    picAniAlbum->move(picAniAlbum->x(), TwipsToPixels(15000));
}

/*
 * Builds and works a page of album slots for a cover screen: labels placed from a layout table,
 * captions filled from slot values, page turns, the album menu and the opening of an album. Page
 * changes go to ScrollAlbums or ScrollAlbumsFromRow, which the deriving form supplies. Label
 * vectors are indexed by slot number from 1, the stored slots from 0. BuildSlots and BuildPager
 * have to run before fills and paging, which use the controls without a check. A shared refresher
 * redraws the live browsers after a cover or song edit.
 */
#include "player/browse/CoverBrowser.h"

#include "common/PlayerSettings.h"
#include "common/ProgramContext.h"
#include "common/TextHelpers.h"
#include "platform/LabelFit.h"
#include "platform/SkinnedButton.h"
#include "platform/Slider.h"
#include "platform/Twips.h"
#include "player/base/PlayerInput.h"
#include "player/base/Prompts.h"
#include "player/base/ShellWidgets.h"
#include "player/browse/BrowseSkin.h"
#include "player/browse/CoverCaptionLooks.h"
#include "player/library/CompilationMark.h"
#include "player/library/SongLists.h"
#include "player/looks/ButtonLookMenu.h"
#include "player/shell/LocalPicturePicker.h"
#include "player/shell/Navigation.h"
#include "player/shell/SongEditorScreen.h"
#include "player/shell/modMDIHost.h"
#include "skins/CoverCache.h"
#include "skins/CoverRendering.h"
#include "skins/ScreenAnimation.h"
#include "skins/SkinEditing.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinPaths.h"
#include "skins/SkinPictures.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>

#include <algorithm>

namespace {

constexpr qint64 kWhite = 0xFFFFFF;

// Every cover browser that is built: an edit elsewhere redraws them all.
std::vector<CoverBrowser*>& LiveBrowsers()
{
    // Holds plain pointers without owning them: the constructor adds a browser and the destructor
    // takes it out, so no entry outlives its browser.
    static std::vector<CoverBrowser*> browsers;
    return browsers;
}

// The cover finder and the song editors tell the browsers through one
// registration, whichever browsers are built.
class CoverBrowsersRefresh : public CoverBrowserRefresh {
public:
    void CoverChanged(const QString& /*coverFile*/, int page) override
    {
        // The cache is keyed by album: dropping it is simpler than finding
        // the one entry, and the pages read their covers again.
        imglstCurrent().clear();
        imglstNext().clear();
        imglstPrev().clear();
        Redraw(page, false);
    }
    // Songs were edited: album names and artists may have changed.
    void RedrawPage(int page) override { Redraw(page, true); }

private:
    // The page number goes only to the browser in force; the others get 0, which RedrawAfterEdit
    // takes as the page they already show. After an edit made from page 5, the browser in force
    // redraws page 5 and one resting on page 2 redraws page 2.
    static void Redraw(int page, bool songsChanged)
    {
        if (songsChanged) {
            // The lists are read again once, before any browser draws.
            gblnSongsLoaded = false;
            GetSongs();
        }
        CoverBrowserScreen* inForce = CoverBrowserInForce();
        // With no browser in force this is null and equals no live browser, so each one redraws
        // its own page.
        const QWidget* shown = inForce ? inForce->BrowserWidget() : nullptr;
        // The page the editor came from belongs to the browser in force; the
        // other keeps its own page.
        for (CoverBrowser* browser : LiveBrowsers())
            browser->RedrawAfterEdit(browser == shown ? page : 0, songsChanged);
    }
};

CoverBrowsersRefresh& Refresher()
{
    static CoverBrowsersRefresh refresher;
    return refresher;
}

} // namespace

// m_slots takes its size from m_layout.coverAt, not from the parameter, which has been moved from
// by then. That works because m_layout is declared before m_slots, and members are set up in order
// of declaration.
CoverBrowser::CoverBrowser(QWidget* parent, CoverBrowserLayout layout)
    : ScreenBase(parent, kScreenHostWidthTwips, kScreenHostHeightTwips),
      m_layout(std::move(layout)),
      m_slots(m_layout.coverAt.size())
{
    setObjectName(m_layout.formName);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    // One element more than there are slots, so that slot numbers index the vectors directly:
    // twelve covers give 13 elements, with element 0 left null.
    const size_t n = m_slots.size() + 1;
    for (auto* set : {&frmAlbum, &picAlbum, &imgNew1, &lblArtist, &lblArtist2, &lblAlbum, &lblAlbum2, &lblArtistHid,
                      &lblArtistHid2, &lblAlbumHid, &lblAlbumHid2})
        set->assign(n, nullptr);
    LiveBrowsers().push_back(this);
    RegisterScreenInterface<CoverBrowserRefresh>(&Refresher());
}

CoverBrowser::~CoverBrowser()
{
    auto& live = LiveBrowsers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (live.empty())
        UnregisterScreenInterface<CoverBrowserRefresh>(&Refresher());
}

// ---- Controls ------------------------------------------------------------------------------

QLabel* CoverBrowser::CaptionLabel(QWidget* parent, const char* name, int i, QRect at, bool shadow, int points)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setProperty("Index", i);
    label->setGeometry(at.translated(shadow ? 1 : 0, shadow ? 1 : 0));
    label->setAlignment(m_layout.captionAlign);
    label->setTextFormat(Qt::PlainText);
    ApplyFont(label, QStringLiteral("Arial"), true, false, points);
    SetElementColor(label, kElementForeColor, shadow ? 0 : kWhite);
    if (shadow)
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->hide();
    return label;
}

// Siblings made later lie above earlier ones in Qt, so the order here is the stacking order:
// caption copies, frame, cover. Each shadow is likewise made before its caption, or it would cover
// the text.
void CoverBrowser::BuildSlot(int i)
{
    const CoverBrowserLayout& l = m_layout;
    const QPoint cover = l.coverAt.at(size_t(i - 1));
    // With an inset of 8, a cover at (100, 60) gives a frame at (92, 52); a caption at (4, 160) in
    // the frame then has its copy on the screen at (96, 212).
    const QPoint frameAt = cover - QPoint(l.frameInset, l.frameInset);
    const int artistPt = l.artistPoints;
    const int albumPt = l.albumPoints;

    // The captions' copies stand on the screen where the frame's captions
    // are: a shown frame covers them, a hidden frame leaves them to be seen.
    lblArtistHid2[i] = CaptionLabel(this, "lblArtistHid2", i, l.artistAt.translated(frameAt), true, artistPt);
    lblArtistHid[i] = CaptionLabel(this, "lblArtistHid", i, l.artistAt.translated(frameAt), false, artistPt);
    lblAlbumHid2[i] = CaptionLabel(this, "lblAlbumHid2", i, l.albumAt.translated(frameAt), true, albumPt);
    lblAlbumHid[i] = CaptionLabel(this, "lblAlbumHid", i, l.albumAt.translated(frameAt), false, albumPt);

    auto* frame = new QLabel(this);
    frame->setObjectName(QStringLiteral("frmAlbum"));
    frame->setProperty("Index", i);
    frame->setGeometry(QRect(frameAt, l.frameSize));
    frame->setScaledContents(true);
    frame->hide();
    frmAlbum[i] = frame;
    lblArtist2[i] = CaptionLabel(frame, "lblArtist2", i, l.artistAt, true, artistPt);
    lblArtist[i] = CaptionLabel(frame, "lblArtist", i, l.artistAt, false, artistPt);
    lblAlbum2[i] = CaptionLabel(frame, "lblAlbum2", i, l.albumAt, true, albumPt);
    lblAlbum[i] = CaptionLabel(frame, "lblAlbum", i, l.albumAt, false, albumPt);
    // The form's extras come before the badge and the cover: imgNew1[i] and picAlbum[i] are still
    // null during this call, while the frame and its captions can be used.
    BuildSlotExtras(i, frame, frameAt);

    auto* badge = new QLabel(l.badgeOnFrame ? static_cast<QWidget*>(frame) : this);
    badge->setObjectName(QStringLiteral("imgNew1"));
    badge->setProperty("Index", i);
    badge->setGeometry(l.badgeOnFrame ? l.badgeAt : l.badgeAt.translated(cover));
    badge->setScaledContents(true);
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    badge->hide();
    imgNew1[i] = badge;

    // The cover lies on the frame, outside it in the control tree, so a
    // hidden frame leaves it and the frame's captions never cover it.
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picAlbum"));
    picture->setProperty("Index", i);
    picture->setGeometry(QRect(cover, QSize(l.coverSide, l.coverSide)));
    picture->setScaledContents(true);
    picture->hide();
    picAlbum[i] = picture;
    // The badge was made before the cover and would lie under it. One on the frame is stacked
    // inside the frame, so raising it could not bring it above the cover.
    if (!l.badgeOnFrame)
        badge->raise();
}

// Caption and copy get separate part numbers, so an event filter can tell them apart. Shadows are
// left out because they ignore the mouse. BuildSlots must have run: the vectors hold null until
// then.
void CoverBrowser::WatchSlotParts()
{
    for (int i = 1; i <= Slots(); ++i) {
        Watch(frmAlbum[i], i, kSlotFrame);
        Watch(picAlbum[i], i, kSlotCover);
        Watch(lblArtist[i], i, kSlotCaption);
        Watch(lblAlbum[i], i, kSlotCaption);
        Watch(lblArtistHid[i], i, kSlotCaptionCopy);
        Watch(lblAlbumHid[i], i, kSlotCaptionCopy);
    }
}

void CoverBrowser::BuildSlots()
{
    for (int i = 1; i <= Slots(); ++i)
        BuildSlot(i);

    picAniAlbum = new QLabel(this);
    picAniAlbum->setObjectName(QStringLiteral("picAniAlbum"));
    picAniAlbum->setGeometry(0, 0, m_layout.coverSide, m_layout.coverSide);
    picAniAlbum->setScaledContents(true);
    picAniAlbum->hide();
    BuildMenu();
}

void CoverBrowser::BuildPager(QRect upTwips, QRect downTwips, Qt::Orientation orientation, QRect sliderTwips)
{
    cmdPageUp = MakeButton(this, QStringLiteral("cmdPageUp"), QString(), upTwips);
    cmdPageDown = MakeButton(this, QStringLiteral("cmdPageDown"), QString(), downTwips);
    connect(cmdPageUp, &QAbstractButton::clicked, this, &CoverBrowser::cmdPageUp_Click);
    connect(cmdPageDown, &QAbstractButton::clicked, this, &CoverBrowser::cmdPageDown_Click);

    sldArtists = new Slider(orientation, this);
    sldArtists->setObjectName(QStringLiteral("sldArtists"));
    sldArtists->setGeometry(TwipsRect(sliderTwips.x(), sliderTwips.y(), sliderTwips.width(), sliderTwips.height()));
    sldArtists->setRange(1, 1);
    connect(sldArtists, &Slider::userChanged, this, [this] { sldArtists_Change(); });
    for (QWidget* pager : {static_cast<QWidget*>(cmdPageUp), static_cast<QWidget*>(cmdPageDown),
                           static_cast<QWidget*>(sldArtists)}) {
        // These controls get the filter without the slot properties Watch sets. A missing SlotPart
        // reads as 0 through toInt(), which is kSlotFrame, so an event filter has to recognise the
        // pager by its pointers before it looks at the part.
        pager->installEventFilter(this);
        pager->setMouseTracking(true);
        pager->hide();
    }

    lblPage = new QLabel(QStringLiteral("1"), this);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    lblPage->hide();
}

void CoverBrowser::Watch(QWidget* control, int i, int part, int k)
{
    control->setProperty("Index", i);
    control->setProperty("SlotPart", part);
    control->setProperty("Track", k);
    control->setMouseTracking(true);
    control->installEventFilter(this);
}

void CoverBrowser::BuildMenu()
{
    mnuAlbumCovers = new QMenu(QStringLiteral("Album Covers"), this);
    mnuAlbumCovers->setObjectName(QStringLiteral("mnuAlbumCovers"));
    const auto item = [this](const char* name, const QString& caption) {
        QAction* action = mnuAlbumCovers->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    mnuEditSongsInfo = item("mnuEditSongsInfo", QStringLiteral("View/Edit Info For All Songs On CD"));
    mnuAlbumCovers->addSeparator()->setObjectName(QStringLiteral("mnuBreak"));
    mnuChangeAlbumCover = item("mnuChangeAlbumCover", QStringLiteral("Find Alternate CD Covers Online"));
    mnuChangeAlbumCoverLocal = item("mnuChangeAlbumCoverLocal", QStringLiteral("Find Alternate CD Cover Locally"));
    mnuAlbumCovers->addSeparator()->setObjectName(QStringLiteral("mnuBreak8"));
    mnuCompilation = item("mnuCompilation", QStringLiteral("Mark CD As Compilation"));
    // None of the handlers is told a slot: they read m_menuSelection, which ShowAlbumMenu sets
    // before the menu opens.
    connect(mnuEditSongsInfo, &QAction::triggered, this, &CoverBrowser::mnuEditSongsInfo_Click);
    connect(mnuChangeAlbumCover, &QAction::triggered, this, &CoverBrowser::mnuChangeAlbumCover_Click);
    connect(mnuChangeAlbumCoverLocal, &QAction::triggered, this, &CoverBrowser::mnuChangeAlbumCoverLocal_Click);
    connect(mnuCompilation, &QAction::triggered, this, &CoverBrowser::mnuCompilation_Click);

    mnuArtistLabel = looks::LabelLookMenuOf(this, CoverCaptionMenu(true, Slots()));
    mnuAlbumLabel = looks::LabelLookMenuOf(this, CoverCaptionMenu(false, Slots()));
}

// ---- Skin and fill ----------------------------------------------------------------------------

void CoverBrowser::LoadFrameTextures()
{
    // Read once per skin; every change of slot only assigns them.
    if (m_textureSkin == gstrActiveSkin && !m_frameNormal.isNull())
        return;
    // The skin's name is the cache key. When its normal frame picture is missing, m_frameNormal
    // stays null and the next call tries the files again.
    m_textureSkin = gstrActiveSkin;
    m_frameNormal = SkinPicture(m_layout.frameTexture);
    m_frameHover = SkinPicture(m_layout.frameTextureHover);
    LoadMoreTextures();
    const QPixmap badge = NewBadgePicture();
    for (int i = 1; i <= Slots(); ++i) {
        SetFrameTexture(i, m_frameNormal);
        if (!badge.isNull())
            imgNew1[i]->setPixmap(badge);
    }
}

void CoverBrowser::SetFrameTexture(int i, const QPixmap& texture)
{
    // A picture that is missing leaves the frame as it is.
    if (!texture.isNull())
        frmAlbum[i]->setPixmap(texture);
}

void CoverBrowser::SetAllFrames(const QPixmap& texture)
{
    for (int i = 1; i <= Slots(); ++i)
        SetFrameTexture(i, texture);
}

// Leaves m_pagingVisible alone, so a temporary hide does not lose whether the list calls for
// paging.
void CoverBrowser::SetPagingVisible(bool visible)
{
    cmdPageUp->setVisible(visible);
    cmdPageDown->setVisible(visible);
    sldArtists->setVisible(visible);
}

// For twelve slots the controls appear from 12 albums on; with 11 they stay hidden. The count is
// written through the layout's pointer, which must therefore be set. A page count of 0 still gives
// the slider the range 1 to 1.
void CoverBrowser::ShowPageCount(int albums)
{
    // The order's own list counts the pages; the page controls show once
    // the first page is full.
    *m_layout.pageCount = CoverPageCount(albums, Slots());
    m_pagingVisible = albums >= Slots();
    SetPagingVisible(m_pagingVisible);
    sldArtists->setRange(1, std::max(1, int(*m_layout.pageCount)));
}

// i must be from 1 to Slots(): at() throws for other values, 0 included, because 0 - 1 becomes a
// huge size_t.
void CoverBrowser::StoreSlot(int i, const CoverSlot& slot)
{
    m_slots.at(size_t(i - 1)) = slot;
}

void CoverBrowser::ClearSlot(int i)
{
    // The slot keeps nothing to open: a touch on a hidden slot finds it empty.
    m_slots.at(size_t(i - 1)) = CoverSlot{};
}

void CoverBrowser::SetCaptions(int i, const QString& artistCaption, const QString& albumCaption)
{
    // The labels show plain text: the caption form's doubled "&" is shown
    // once. A caption too long for its line is set smaller, then ends in an
    // ellipsis: centred, it lost both its ends.
    FitLabelText(lblArtist[i], UnformatCaption(artistCaption), lblArtist2[i]);
    FitLabelText(lblArtistHid[i], UnformatCaption(artistCaption), lblArtistHid2[i]);
    FitLabelText(lblAlbum[i], UnformatCaption(albumCaption), lblAlbum2[i]);
    FitLabelText(lblAlbumHid[i], UnformatCaption(albumCaption), lblAlbumHid2[i]);
}

// The order matters: a caption fitted before its font is set would be measured in the old font,
// and setting the font could undo a reduced size.
void CoverBrowser::ApplyCaptionLooks()
{
    ApplyCoverCaptionLooks(this, Slots());
    for (int i = 1; i <= Slots(); ++i)
        if (Slot(i).filled)
            SetCaptions(i, Slot(i).artistCaption, Slot(i).albumCaption);
}

// The tags repeat the slot's values on its controls. Opening and the album menu read m_slots
// through SelectionOf, so changing a tag alone does not change which album they act on.
void CoverBrowser::TagSlot(int i, const CoverSlot& slot)
{
    SetTag(frmAlbum[i], slot.album);
    SetTag(picAlbum[i], slot.fileName);
    SetTag(lblAlbum[i], slot.year);
    SetTag(lblArtist[i], slot.artist);
    SetTag(lblArtist2[i], slot.bandName);
}

std::vector<QLabel*> CoverBrowser::SlotCaptions(int i) const
{
    return {lblArtist[i], lblArtist2[i], lblArtistHid[i], lblArtistHid2[i],
            lblAlbum[i],  lblAlbum2[i],  lblAlbumHid[i],  lblAlbumHid2[i]};
}

// The page number lives only in the label's text. BuildPager sets it to 1 and nothing else in this
// class writes it, so ScrollAlbums has to keep it current for the arrows, the redraw and the
// finder requests.
int CoverBrowser::ShownPage() const
{
    return PageNumberFromLabel(lblPage->text());
}

// ---- Paging -----------------------------------------------------------------------------------

void CoverBrowser::TurnToPage(int page, bool /*forward*/)
{
    ScrollAlbums(page);
}

// On the last page nothing turns, but the press still counts as activity. With four pages, page 3
// goes to 4 and page 4 stays. The flying cover is hidden first so that it does not stay lying over
// the new page.
void CoverBrowser::cmdPageDown_Click()
{
    lstAlbums.SetSortKey(0);
    picAniAlbum->hide();
    const int page = ShownPage();
    if (page < *m_layout.pageCount)
        TurnToPage(page + 1, true);
    PlayerActivity(true);
}

void CoverBrowser::cmdPageUp_Click()
{
    lstAlbums.SetSortKey(0);
    picAniAlbum->hide();
    const int page = ShownPage();
    if (page > 1)
        TurnToPage(page - 1, false);
    PlayerActivity(true);
}

// Goes straight to ScrollAlbums: TurnToPage is kept for steps of one page, while the slider can
// jump over several.
void CoverBrowser::sldArtists_Change()
{
    ScrollAlbums(int(sldArtists->value()));
    PlayerActivity(false);
}

// While either flag is set, a key counts only as activity and never moves the page. Otherwise a
// character with no matching row leaves the page alone, and a match starts the page at that very
// row, which need not be the first of a numbered page.
void CoverBrowser::Form_KeyPress(int charCode)
{
    if (gblnCreditMode || gblnKeyboardMappings) {
        PlayerActivity(false);
        return;
    }
    if (const auto row = LetterJumpRow(gintCoverSortMode, charCode))
        ScrollAlbumsFromRow(*row);
}

void CoverBrowser::keyPressEvent(QKeyEvent* event)
{
    // Characters 32 to 254 go to the letter jump: "A" (65) passes, Return (13) does not, and a key
    // without text is passed over. The event goes on to the base class either way, so a jump does
    // not use the key up.
    const QString text = event->text();
    if (text.size() == 1 && text.at(0).unicode() >= 32 && text.at(0).unicode() < 255)
        Form_KeyPress(text.at(0).unicode());
    ScreenBase::keyPressEvent(event);
}

// The page count is renewed first because the clamp depends on it. Page 0 means the page shown: if
// page 6 is shown and an edit leaves five pages, page 5 is drawn. With no pages at all the result
// is page 1.
void CoverBrowser::RedrawAfterEdit(int page, bool songsChanged)
{
    if (songsChanged) {
        // Renamed or merged albums change the count of pages.
        const AlbumList* list = CoverOrderList(gintCoverSortMode);
        ShowPageCount(list ? list->Count() : 0);
    }
    const int wanted = page >= 1 ? page : ShownPage();
    ScrollAlbums(std::clamp(wanted, 1, std::max(1, int(*m_layout.pageCount))));
}

// ---- The album menu ---------------------------------------------------------------------------

void CoverBrowser::ShowAlbumMenu(int i)
{
    if (!Slot(i).filled)
        return;
    // The menu acts on the album as stored, whatever the captions show.
    m_menuSelection = SelectionOf(i);
    // The selection is a copy, so the items still act on the album clicked even if the page is
    // filled anew before they run.
    RunMenu(mnuAlbumCovers);
}

void CoverBrowser::ShowCaptionMenu(bool artist)
{
    looks::ShowLabelLookMenu(this, CoverCaptionMenu(artist, Slots()));
}

CoverFinderRequest CoverBrowser::FinderRequest() const
{
    return {m_menuSelection.artist, m_menuSelection.album, m_menuSelection.bandName, m_menuSelection.fileName,
            m_layout.screen, ShownPage()};
}

void CoverBrowser::mnuEditSongsInfo_Click()
{
    if (auto* editor = ScreenOf<MultiSongEditorScreen>())
        editor->EditAlbumSongs(m_menuSelection.bandName, m_menuSelection.album, m_layout.screen, ShownPage());
}

void CoverBrowser::mnuChangeAlbumCover_Click()
{
    if (auto* finder = ScreenOf<CoverFinderScreen>())
        finder->FindCoverOnline(FinderRequest());
}

// The finder is looked up before the picker opens, so nobody chooses a picture that could not be
// used. An empty path means no choice and changes nothing.
void CoverBrowser::mnuChangeAlbumCoverLocal_Click()
{
    auto* finder = ScreenOf<CoverFinderScreen>();
    if (!finder)
        return;
    const QString picture = ChooseLocalCoverPicture(this);
    if (!picture.isEmpty())
        finder->UseLocalCover(FinderRequest(), picture);
}

void CoverBrowser::mnuCompilation_Click()
{
    const CompilationMarkResult result =
        MarkAlbumAsCompilation(m_menuSelection.artist, m_menuSelection.album, m_menuSelection.bandName,
                               [](int n, int total, const QString& file) {
                                   ShowStatus(CompilationProgressText(n, total, file));
                               });
    ClearStatus();
    ReportCompilationMark(result);
}

// ---- Opening an album ------------------------------------------------------------------------

AlbumSelection CoverBrowser::SelectionOf(int i) const
{
    const CoverSlot& slot = Slot(i);
    // The album page shows no year for an album without one.
    const QString year = slot.year == QLatin1String("XXX") ? QString() : slot.year;
    // Filled by position with strings throughout, so two fields swapped would still compile. A
    // year of "1987" passes through, while "XXX" becomes empty.
    return {slot.artist, slot.album, slot.fileName, slot.bandName, year, QString()};
}

// The browser hides only when OpenAlbum reports success; otherwise it stays on the screen. onPage
// is handed on as the afterFill step and may be empty.
void CoverBrowser::OpenAlbumPage(const AlbumSelection& selection,
                                 const std::function<void(AlbumPageScreen&)>& onPage)
{
    if (OpenAlbum(selection, m_layout.screen, {.afterFill = onPage}))
        hide();
}

void CoverBrowser::PlayFocusSound() const
{
    SkinnedButton::playSound(ProgramFile(QStringLiteral("focus.wav")));
}

// ---- The cover fly ---------------------------------------------------------------------------

void CoverBrowser::DrawFlyingCover(int i)
{
    picAniAlbum->hide();
    RenderAlbumCover2(picAniAlbum, Slot(i).fileName, Slot(i).album);
    // Both labels are children of the screen, so the cover's geometry can be taken over unchanged.
    // Raising then puts the fly above frames and covers.
    picAniAlbum->setGeometry(picAlbum[i]->geometry());
    picAniAlbum->raise();
}

void CoverBrowser::HideFly()
{
    picAniAlbum->hide();
}

// Changes only the vertical place; unlike HideFly it does not hide the label.
void CoverBrowser::ParkFly()
{
    picAniAlbum->move(picAniAlbum->x(), TwipsToPixels(15000));
}

/*
 * Fills and switches the album page between its two views: one opened album with its tracks, and
 * all of an artist's songs beside the album grid. The openers store the selection on the form
 * first; the listing routines then read it back, put every row in the form's lstTitles and draw
 * only the first page into the eight slots. Work that depends on the number of titles, such as the
 * paging and whole-album buttons, therefore has to run after a listing. The form itself is looked
 * up afresh by each routine through AlbumSelectedForm, and settings and flags such as
 * gblnSingleAlbum and gstrAlbumGridOrder are shared as globals.
 */
#include "player/albumpage/AlbumPage.h"

#include "common/PlayerSettings.h"
#include "common/SystemInfo.h"
#include "common/TextHelpers.h"
#include "platform/ButtonApi.h"
#include "platform/ButtonRenderer.h"
#include "platform/LabelFit.h"
#include "platform/SkinnedButton.h"
#include "player/albumpage/AlbumPageState.h"
#include "player/albumpage/AlbumStrip.h"
#include "player/albumpage/AlbumTitles.h"
#include "player/albumpage/frmAlbumSelected.h"
#include "player/queue/QueueDisplay.h"
#include "player/base/ScreenInterface.h"
#include "player/base/ScreenRegistry.h"
#include "player/shell/modMDIHost.h"
#include "player/library/LibraryState.h"
#include "player/queue/QueueState.h"
#include "skins/AlbumNames.h"
#include "skins/CoverRendering.h"

#include <QCoreApplication>
#include <algorithm>
#include <QLabel>
#include <QPointer>

namespace {

constexpr int kCommentWideTwips = 4275;

// Returned by reference so that AlbumSelectedForm can assign the form it builds. The QPointer
// turns null when the form is deleted elsewhere, so a dead form is never handed out.
QPointer<frmAlbumSelected>& StandaloneForm()
{
    static QPointer<frmAlbumSelected> form;
    return form;
}

// Runs as a Qt post routine, while the application object is being torn down; a widget left to
// static destruction would outlive it. Deleting null does nothing, so it does not matter if the
// form has already gone.
void DeleteStandaloneForm()
{
    delete StandaloneForm().data();
}

// A caption in caption form, shown as the patron reads it ("&&" as "&"),
// smaller or ending in an ellipsis when it is too long for its box (a long
// album name lost both its ends in the centred title).
void SetBoth(QLabel* label, QLabel* shadow, const QString& caption)
{
    FitLabelText(label, DisplayCaption(caption), shadow);
}

void ShowBoth(QLabel* label, QLabel* shadow, bool visible)
{
    label->setVisible(visible);
    shadow->setVisible(visible);
}

// What every listing does to the slots before it renders page 1.
void ResetSlots(frmAlbumSelected& f, bool hideVideo)
{
    for (int i = 1; i <= 8; ++i) {
        f.SetSlotPressed(i, false);
        f.picLyrics(i)->hide();
        f.picLyricsSynch(i)->hide();
        f.picRatings(i)->hide();
        // The artist listing asks for this. For an opened album DisplaySelectedAlbum has already
        // hidden the video marks, so DisplayAlbumTitles passes false.
        if (hideVideo)
            f.picVideo(i)->hide();
    }
}

// Callers pass the row count plus one: 3 titles give 4 and clear slots 4 to 8, an empty list gives
// 1 and clears all eight, and 8 or more titles clear none.
void HideSlotsFrom(frmAlbumSelected& f, int firstEmpty)
{
    for (int j = firstEmpty; j <= 8; ++j) {
        f.cmdTitle(j)->hide();
        f.SetSlotPressed(j, false);
        f.lblTrack(j)->hide();
        f.lblTrack2(j)->hide();
        f.picLyrics(j)->hide();
        f.picLyricsSynch(j)->hide();
    }
}

// The page state and buttons every listing ends with.
void CloseListing(frmAlbumSelected& f)
{
    // Counts the stored rows, not the drawn ones, so lstTitles must be complete before this call.
    const int n = static_cast<int>(f.lstTitles.size());
    f.SetPage(1);
    f.SetMaxPage(PageCount(n));
    f.SetTopTrack(0);
    f.cmdPageUp->hide();
    // Strictly more than a page: a list that exactly fills page 1 has nothing to turn to.
    f.cmdPageDown->setVisible(n > gintTitlesPerPage);
    f.lblAddSuccess->hide();
    f.lblAddSuccess2->hide();
    if (gintResolutionClass == 1024)
        f.cmdAddToTop->hide();
    abmSetCaption(f.cmdOrderBy, OrderByCaption());
    f.cmdOrderBy->setText(OrderByCaption());
}

// Selects a slot from code, as the browse screens do: pressed, guard
// cleared, then the selection handler.
void SelectSlotFromCode(frmAlbumSelected& f, int slot)
{
    // With one-click play on, the handler is not called and the slot is merely shown pressed.
    f.SetSlotPressed(slot, true);
    gblnSelectingTitle = false;
    if (!gblnOneClickPlay)
        f.cmdTitle_Click(slot);
}

} // namespace

// The registry is asked first on each call, so once the registered screen exists it is preferred
// even if a standalone form was made earlier. A host that yields no frmAlbumSelected also falls
// through to the standalone form.
frmAlbumSelected* AlbumSelectedForm()
{
    if (auto* built = ScreenAs<frmAlbumSelected>(ScreenId::AlbumSelected))
        return built;
    if (QWidget* host = ScreenHost())
        if (auto* built = qobject_cast<frmAlbumSelected*>(BuildScreen(ScreenId::AlbumSelected, host)))
            return built;
    if (!StandaloneForm()) {
        // The form has no parent that would delete it, hence the post routine registered with it.
        StandaloneForm() = new frmAlbumSelected();
        qAddPostRoutine(DeleteStandaloneForm);
    }
    return StandaloneForm();
}

namespace {

// The album hand-over the navigator opens the page through: the page is
// built on first use.
class AlbumPageHandOver final : public AlbumPageScreen {
public:
    void FillForAlbum(const AlbumSelection& selection) override { AlbumSelectedForm()->FillForAlbum(selection); }
    void FillForArtist(const QString& artist) override { AlbumSelectedForm()->FillForArtist(artist); }
    void ShowTrack(const QString& fileName) override { AlbumSelectedForm()->ShowTrack(fileName); }
    QWidget* PageWidget() override { return AlbumSelectedForm(); }
    // Asking builds no page: before it is built nothing is selected.
    AlbumSelection CurrentSelection() const override
    {
        const frmAlbumSelected* built = ScreenAs<frmAlbumSelected>(ScreenId::AlbumSelected);
        if (!built)
            built = StandaloneForm();
        return built ? built->CurrentSelection() : AlbumSelection{};
    }
};

} // namespace

AlbumPageScreen& AlbumPageOpener()
{
    // One object serves the whole run, so the reference may be kept. It stores no form and asks
    // for the current one on each call.
    static AlbumPageHandOver handOver;
    return handOver;
}

namespace {

// An empty band has to become "no value": DisplaySelectedAlbum falls back to the artist's name
// only for a missing band and would caption an empty one as blank.
std::optional<QString> BandOf(const AlbumSelection& selection)
{
    return selection.bandName.isEmpty() ? std::nullopt : std::optional<QString>(selection.bandName);
}

} // namespace

void OpenAlbumPage(const AlbumSelection& selection)
{
    // Must come before the listing, because DisplayAlbumTitles takes the title to preselect from
    // the page's selection.
    AlbumSelectedForm()->SetSelection(selection);
    DisplaySelectedAlbum(selection.artist, selection.album, selection.fileName, true, BandOf(selection),
                         selection.year);
    // Comes second because it decides on the order and whole-album buttons from the titles just
    // listed.
    DisplayOtherAlbums(selection.artist, selection.album);
}

void OpenArtistAlbumPage(const QString& artist)
{
    frmAlbumSelected* f = AlbumSelectedForm();
    // The album, its file and year stay what they were.
    AlbumSelection selection = f->CurrentSelection();
    selection.artist = artist;
    // Matters for the single album opened below: its listing would otherwise press a row matching
    // the title of an earlier selection.
    selection.title.clear();
    f->SetSelection(selection);
    DisplayArtistTitles(artist);
    // A copy, because DisplayAllAlbums rewrites its argument ("SongYear" to "CDYear", empty to
    // "Album") and the setting should keep its own value.
    QString order = gstrOrderAlbumsBy;
    DisplayAllAlbums(artist, order);
    if (f->lstAlbums.size() == 1) {
        // Raised only around this call: it makes DisplaySelectedAlbum list by artist and album
        // without the band. Left on, it would drop the band from albums opened later.
        gblnSingleAlbum = true;
        f->ShowAlbum(1);
        gblnSingleAlbum = false;
        ShowBoth(f->lblArtistSmall, f->lblArtistSmall2, false);
    }
    // lstTitles holds whichever list was filled last: the album's if the single album was opened
    // above, otherwise the artist's.
    if (f->lstTitles.size() == 1 && !gblnOneClickPlay)
        SelectSlotFromCode(*f, 1);
}

int AlbumListSortKeyFor(const QString& albumPageOrder)
{
    return albumPageOrder == QLatin1String("CDYear") ? 5 : 0;
}

namespace {

// Reads the whole selection, changes the band and writes it back, so the other fields survive.
void SetSelectedBand(frmAlbumSelected& f, const QString& band)
{
    AlbumSelection selection = f.CurrentSelection();
    selection.bandName = band;
    f.SetSelection(selection);
}

} // namespace

void FillPageForArtist(const QString& artist)
{
    frmAlbumSelected* f = AlbumSelectedForm();
    SetSelectedBand(*f, artist);
    // Has to run before the page is filled, since DisplayAllAlbums overwrites gstrAlbumGridOrder
    // on the way. This lstAlbums is the hidden list, not the form's member of the same name.
    lstAlbums.SetSortKey(AlbumListSortKeyFor(gstrAlbumGridOrder));
    OpenArtistAlbumPage(artist);
    // A single album opened on the way took its own band name.
    SetSelectedBand(*f, artist);
}

void DisplaySelectedAlbum(const QString& artist, const QString& album, const QString& coverSource,
                          bool hideStripFrames, const std::optional<QString>& bandName, const QString& year)
{
    Q_UNUSED(hideStripFrames) // the strip's frames come with the strip
    frmAlbumSelected* f = AlbumSelectedForm();
    f->SetPage(1);
    for (int i = 1; i <= 8; ++i) {
        f->SetSlotPressed(i, false);
        f->picVideo(i)->hide();
    }
    f->lblComments->clear();
    f->lblComments2->clear();
    RenderAlbumCover2(f->picAlbumSelected, coverSource, album);
    f->picFrmAlbumSelected->setVisible(gblnShowAlbumCoverFrames);
    f->imgAlbumSelectedFrame->setVisible(gblnShowAlbumCoverFrames);
    // The album stays as stored for the queries; only the captions leave out
    // a trailing "(yyyy)".
    SetBoth(f->lblAlbumTitle, f->lblAlbumTitle2, QueueCaption(StripYearFromAlbum(album)));
    // The band caption is provisional: DisplayAlbumTitles writes the artist's name over it when it
    // reaches a first row, so it remains only for an album without rows.
    SetBoth(f->lblArtist, f->lblArtist2, PageNameCaption(bandName.value_or(artist)));
    SetBoth(f->lblYear, f->lblYear2, FormatCaption(year));
    ShowBoth(f->lblYear, f->lblYear2, true);
    ShowBoth(f->lblAlbumTitle, f->lblAlbumTitle2, true);
    ShowBoth(f->lblArtistSmall, f->lblArtistSmall2, false);
    if (!bandName || *bandName == artist)
        ShowBoth(f->lblArtist, f->lblArtist2, true);
    f->SetCoverSource(coverSource);
    f->picAlbumSelected->show();
    // picSelected and picAll are the two views and are switched as a pair. The all-albums routines
    // set them the other way round.
    f->picSelected->show();
    f->picAll->hide();
    f->lblAddSuccess->hide();
    f->lblAddSuccess2->hide();
    // The flag is raised by OpenArtistAlbumPage for an artist's only album.
    if (gblnSingleAlbum)
        DisplayAlbumTitles(artist, album);
    else
        DisplayAlbumTitles(artist, album, bandName);
    ShowBackButton(true);
    ShowSortBar(false);
}

void DisplayAlbumTitles(const QString& artist, const std::optional<QString>& album,
                        const std::optional<QString>& band)
{
    frmAlbumSelected* f = AlbumSelectedForm();
    ResetSlots(*f, false);
    // No value and an empty list are different results. An empty list takes the normal path with n
    // at 0 and hides every slot; no value goes to the short branch at the end.
    const std::optional<std::vector<LibrarySongRow>> songs = ListAlbumSongs(artist, album, band);
    f->lstTitles.clear();
    // The order toggle relists the album from this record, because the caption on the page may
    // have lost its year or been changed in form.
    f->SetCurrentListing({artist, album, band});
    const QString preselect = f->CurrentSelection().title;
    if (songs) {
        int n = 0;
        for (const LibrarySongRow& song : *songs) {
            ++n;
            f->lstTitles.push_back(AlbumTitleRow(song));
            // Rows past the page stay in lstTitles for later pages but are not drawn. With 20
            // songs and 6 per page, 20 are stored and slots 1 to 6 are filled; the limit of 8
            // holds if the page size is set higher.
            if (n > gintTitlesPerPage || n > 8)
                continue;
            f->ShowTrackSlot(n, FirstPageSlotContent(song, false, album.has_value()));
            if (n == 1) {
                SetBoth(f->lblArtist, f->lblArtist2, PageNameCaption(artist));
                SetBoth(f->lblArtistSmall, f->lblArtistSmall2, PageNameCaption(artist));
                SetBoth(f->lblAlbumTitle, f->lblAlbumTitle2,
                        QueueCaption(StripYearFromAlbum(album.value_or(QString()))));
            }
            // An empty title to preselect must not count as a match, or songs without a title
            // would be selected. Duplicate titles on the first page each match and are each
            // handled.
            const bool preselected = !preselect.isEmpty() && TrimBlanks(song.Title) == preselect;
            f->SetSlotPressed(n, preselected);
            if (preselected) {
                gblnSelectingTitle = false;
                if (!gblnOneClickPlay)
                    f->cmdTitle_Click(n);
            }
        }
        // A lone title leaves nothing to choose, so it is selected at once. Any other count, or
        // one-click play, removes the one-track buttons and widens the comments.
        if (n == 1 && !gblnOneClickPlay) {
            SelectSlotFromCode(*f, 1);
        } else {
            f->cmdPlay->hide();
            f->cmdPlayNow->hide();
            ShowBoth(f->lblArtistSmall, f->lblArtistSmall2, false);
            f->SetCommentWidth(kCommentWideTwips);
        }
        HideSlotsFrom(*f, n + 1);
        CloseListing(*f);
    } else {
        f->cmdPageDown->hide();
        f->SetTopTrack(0);
        if (gintResolutionClass == 1024)
            f->cmdAddToTop->hide();
        abmSetCaption(f->cmdOrderBy, OrderByCaption());
    }
}

void DisplayArtistTitles(const QString& artist, const std::optional<QString>& album)
{
    frmAlbumSelected* f = AlbumSelectedForm();
    ResetSlots(*f, true);
    f->lblComments->clear();
    f->lblComments2->clear();
    // A query without a result is treated as an empty list, so the page still ends complete, with
    // all slots hidden.
    const std::vector<LibrarySongRow> songs = ListArtistSongs(artist, album).value_or(std::vector<LibrarySongRow>{});
    f->lstTitles.clear();
    f->SetCurrentListing({artist, album, std::nullopt});
    int n = 0;
    for (const LibrarySongRow& song : songs) {
        ++n;
        f->lstTitles.push_back(ArtistTitleRow(song));
        if (n <= gintTitlesPerPage && n <= 8) {
            f->ShowTrackSlot(n, FirstPageSlotContent(song, true, album.has_value()));
            // Nothing is preselected here; OpenArtistAlbumPage selects a lone title once the
            // albums are known.
            f->SetSlotPressed(n, false);
        }
    }
    HideSlotsFrom(*f, n + 1);
    f->cmdPlay->hide();
    f->cmdPlayNow->hide();
    f->SetCommentWidth(kCommentWideTwips);
    SetBoth(f->lblArtistSmall, f->lblArtistSmall2, TrimBlanks(PageNameCaption(artist, true)));
    ShowBoth(f->lblArtistSmall, f->lblArtistSmall2, true);
    CloseListing(*f);
    f->picAll->show();
    f->picSelected->hide();
    ShowBackButton(true);
    ShowSortBar(false);
}

void DisplayOtherAlbums(const QString& artist, const QString& album)
{
    frmAlbumSelected* f = AlbumSelectedForm();
    f->picAniAlbum->hide();
    f->lstAlbums = ArtistAlbums(artist, gstrOrderAlbumsBy);
    f->ShowStrip(album, 0);
    f->HideGridPlaces();
    f->cmdAllPageDown->hide();
    f->cmdAllPageUp->hide();
    f->cmdViewAllTitles->setVisible(f->lstAlbums.size() >= 2);
    f->cmdOrderBy->setVisible(gblnShowOrderByButton && f->lstTitles.size() >= 2);
    // Needs the list from DisplaySelectedAlbum. With two or more titles the whole-album button
    // follows its setting, except in credit mode with no credits left, where neither branch runs
    // and the button stays as it was.
    if (f->lstTitles.size() < 2) {
        // A lone track needs no number beside it.
        f->cmdPlayAlbum->hide();
        f->lblTrack(1)->hide();
        f->lblTrack2(1)->hide();
    } else if (!gblnCreditMode || gintCredits > 0)
        f->cmdPlayAlbum->setVisible(gblnShowPlayAllButton);
    f->picSelected->show();
    f->picAll->hide();
}

void DisplayAllAlbums(const QString& artist, QString& order)
{
    if (order == QLatin1String("SongYear"))
        order = QStringLiteral("CDYear");
    else if (order.isEmpty())
        order = QStringLiteral("Album");
    frmAlbumSelected* f = AlbumSelectedForm();
    f->lstAlbums = ArtistAlbums(artist, order);
    // One dated album is enough: years "" and "1999" keep the "CDYear" order. If all are blank,
    // the grid's order is recorded as "Album" and the order button is hidden.
    const bool anyYear = std::any_of(f->lstAlbums.begin(), f->lstAlbums.end(),
                                     [](const AlbumListRow& row) { return !row.CDYear.trimmed().isEmpty(); });
    // The order the grid shows: years only when some album has one.
    gstrAlbumGridOrder = anyYear ? order : QStringLiteral("Album");
    // The top row is reset before the grid is drawn, which is also why GridDownVisible is asked
    // about top row 0.
    f->ResetGridTop();
    f->ScrollAlbums();
    f->cmdAllPageDown->setVisible(GridDownVisible(static_cast<int>(f->lstAlbums.size()), 0));
    f->cmdAllPageUp->hide();
    f->HideStripPlaces();
    f->cmdMoreAlbums->hide();
    f->cmdMoreAlbums2->hide();
    f->cmdOrderAlbumsBy->setVisible(anyYear && gblnShowOrderAlbumsBy);
    // Built from the setting, not from the adjusted order above.
    const QString caption = OrderAlbumsByCaption(gstrOrderAlbumsBy);
    abmSetCaption(f->cmdOrderAlbumsBy, caption);
    f->cmdOrderAlbumsBy->setText(caption);
    f->picAll->show();
    f->picSelected->hide();
    f->cmdPageUp->hide();
    // These act on one opened album and have no meaning in the all-albums view. The title list and
    // lblArtistSmall are left alone, so DisplayArtistTitles may run before or after this routine.
    for (QWidget* w : std::initializer_list<QWidget*>{f->cmdViewAllTitles, f->cmdOrderBy, f->cmdPlayAlbum})
        w->hide();
    ShowBoth(f->lblAlbumTitle, f->lblAlbumTitle2, false);
    ShowBoth(f->lblArtist, f->lblArtist2, false);
    ShowBoth(f->lblYear, f->lblYear2, false);
}

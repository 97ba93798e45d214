// The album page's right-click menus: the album covers' menu (edit all
// songs, cover finder online or from a picture, mark as compilation), the
// buttons' look menu (a track button's song entries first) and the label
// groups' look menus.
#include "player/albumpage/AlbumPageMenus.h"

#include "common/Database.h"
#include "common/ErrorReport.h"
#include "common/Globals.h"
#include "common/LibraryNames.h"
#include "common/PlayerSettings.h"
#include "common/ProgramContext.h"
#include "common/TextHelpers.h"
#include "platform/TagFile.h"
#include "player/albumpage/AlbumPage.h"
#include "player/albumpage/AlbumPageLooks.h"
#include "player/albumpage/AlbumPageState.h"
#include "player/albumpage/frmAlbumSelected.h"
#include "player/base/PlayerInput.h"
#include "player/library/CompilationMark.h"
#include "player/shell/CoverFinderScreen.h"
#include "player/shell/LibraryScreensRefresh.h"
#include "player/shell/LocalPicturePicker.h"
#include "player/base/ScreenInterface.h"
#include "player/base/ShellWidgets.h"
#include "player/shell/SongEditorScreen.h"
#include "player/shell/modMDIHost.h"

#include "player/looks/ButtonLookMenu.h"
#include "player/looks/LabelLookMenu.h"
#include "player/looks/LookMenuRunner.h"

#include <QAbstractButton>
#include <QMenu>

namespace {

// The menu owns the action it returns, so the page's pointers to these entries stay usable for as
// long as the menu lives. The caption is what the user reads; the object name is an identifier
// that never shows.
QAction* AddEntry(QMenu* menu, const char* name, const char* caption)
{
    QAction* action = menu->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// Looks at the last three characters without regard to case, so "a.mp3" and "A.MP3" both count. An
// empty path gives false, and SelectAlbumFromCover then opens no tag.
bool IsMp3File(const QString& file) { return file.right(3).toUpper() == QLatin1String("MP3"); }

} // namespace

void PopupPageMenu(QMenu* menu)
{
    looks::RunLookMenu(menu);
}

// Has to run before the first right press on a cover or button, because the handlers below use
// these menu pointers directly. The covers' menu is built here entry by entry, while the buttons'
// menu comes from the shared look table and only its two song entries are wired here.
void frmAlbumSelected::BuildAlbumMenus()
{
    mnuAlbumCovers = new QMenu(this);
    mnuAlbumCovers->setObjectName(QStringLiteral("mnuAlbumCovers"));
    mnuEditSongsInfo = AddEntry(mnuAlbumCovers, "mnuEditSongsInfo", "View/Edit Info For All Songs On This CD");
    mnuAlbumCovers->addSeparator();
    mnuChangeAlbumCover = AddEntry(mnuAlbumCovers, "mnuChangeAlbumCover", "Find Alternate CD Covers Online");
    mnuChangeAlbumCoverLocal = AddEntry(mnuAlbumCovers, "mnuChangeAlbumCoverLocal", "Find Alternate CD Cover Locally");
    mnuAlbumCovers->addSeparator();
    mnuCompilation = AddEntry(mnuAlbumCovers, "mnuCompilation", "Mark CD As Compilation");
    connect(mnuEditSongsInfo, &QAction::triggered, this, [this] { mnuEditSongsInfo_Click(); });
    connect(mnuChangeAlbumCover, &QAction::triggered, this, [this] { mnuChangeAlbumCover_Click(); });
    connect(mnuChangeAlbumCoverLocal, &QAction::triggered, this, [this] { mnuChangeAlbumCoverLocal_Click(); });
    connect(mnuCompilation, &QAction::triggered, this, [this] { mnuCompilation_Click(); });

    const looks::ButtonMenuTable& table = albumpage::ButtonTable();
    mnuButtonLabels = looks::ButtonLookMenuOf(this, table);
    // Both song entries are looked up by name in the table, so a name changed in ButtonTable has
    // to be changed here as well, or the entry loses its handler.
    mnuEditTags = looks::ButtonLookAction(this, table, QStringLiteral("mnuEditTags"));
    mnuDeleteSong = looks::ButtonLookAction(this, table, QStringLiteral("mnuDeleteSong"));
    connect(mnuEditTags, &QAction::triggered, this, [this] { mnuEditTags_Click(); });
    connect(mnuDeleteSong, &QAction::triggered, this, [this] { mnuDeleteSong_Click(); });
}

// ---- Right presses on the covers ---------------------------------------------------

void frmAlbumSelected::PopupAlbumCovers() { PopupPageMenu(mnuAlbumCovers); }

// The album's names as stored (the row of the page's album list) unless the
// file is an MP3 whose tag names them; an empty tag value keeps the row's.
// Without a row the names are the page's album's.
void frmAlbumSelected::SelectAlbumFromCover(const QString& file, const AlbumListRow* row)
{
    // Starts from the album on display, so a field that neither the row nor the tag supplies keeps
    // a usable value. The menu works on this separate copy: names read from a tag never reach
    // m_selection, and the page goes on showing its own album.
    m_menuSelection = m_selection;
    m_menuSelection.fileName = file;
    if (row) {
        m_menuSelection.artist = row->Artist;
        m_menuSelection.album = row->Album;
        // A row without a band name takes the artist for it. A row with artist "A" and no band,
        // for example, gives the band "A" unless the tag names another.
        m_menuSelection.bandName = row->BandName.isEmpty() ? row->Artist : row->BandName;
    }
    if (!IsMp3File(file))
        return;
    TagFile tag;
    if (!tag.OpenTagFile(file, true))
        return;
    // The tag's frame wins over the old-style v1 field, which serves when the frame is empty.
    // ID3v1 has no band field, so the band falls back to the v1 artist. With no band frame and a
    // v1 artist "A", the band becomes "A" and replaces the one taken from the row.
    const auto either = [](const QString& frame, const QString& v1) { return frame.isEmpty() ? v1 : frame; };
    const QString artist = either(tag.GetFrameText(QString::fromLatin1(id3::kArtist)), tag.V1Artist()).trimmed();
    const QString album = either(tag.GetFrameText(QString::fromLatin1(id3::kAlbum)), tag.V1Album()).trimmed();
    const QString band = either(tag.GetFrameText(QString::fromLatin1(id3::kBand)), tag.V1Artist()).trimmed();
    if (!artist.isEmpty())
        m_menuSelection.artist = artist;
    if (!album.isEmpty())
        m_menuSelection.album = album;
    if (!band.isEmpty())
        m_menuSelection.bandName = band;
}

// Button 2 is the right button. The popup is modal and runs the chosen entry before it returns, so
// the player activity below is reported after the menu has closed. Other buttons, or menus
// switched off, report the activity straight away.
void frmAlbumSelected::picAlbumSelected_MouseDown(int Button)
{
    if (Button == 2 && gblnShowMenus) {
        // The album on display as the page opened it (its captions may be
        // in capitals or shortened).
        const Listing listing = CurrentListing();
        AlbumListRow row;
        row.Artist = listing.artist;
        // The listing's album and band are optional; where one is not set, the value of the page's
        // selection stands in.
        row.Album = listing.album.value_or(m_selection.album);
        row.BandName = listing.band.value_or(m_selection.bandName);
        // The row lives on this stack frame. That is enough, because SelectAlbumFromCover copies
        // the names out of it and keeps no pointer.
        SelectAlbumFromCover(CoverSource(), &row);
        PopupAlbumCovers();
    }
    PlayerActivity(false);
}

namespace {

// Finds the list row behind a cover by the two properties FillPlace stored on it. Both must match,
// so rows that share a file or an album name stay apart. The result points into the list and holds
// only until the list is refilled; null leaves the selection's names in place.
const AlbumListRow* RowOfCover(const std::vector<AlbumListRow>& albums, const QWidget* cover)
{
    const QString file = cover->property("Tag").toString();
    const QString album = cover->property("Album").toString();
    for (const AlbumListRow& row : albums)
        if (row.FileName == file && row.Album == album)
            return &row;
    return nullptr;
}

} // namespace

void frmAlbumSelected::picAlbum_MouseDown(int Index, int Button)
{
    if (Button == 2 && gblnShowMenus) {
        // The row pointer is used up before the menu opens. A menu entry may therefore refill
        // lstAlbums, as deleting or relisting does, without leaving the menu's names hanging on an
        // old row.
        SelectAlbumFromCover(picAlbum(Index)->property("Tag").toString(), RowOfCover(lstAlbums, picAlbum(Index)));
        PopupAlbumCovers();
    }
    PlayerActivity(false);
}

void frmAlbumSelected::picAllAlbum_MouseDown(int Index, int Button)
{
    if (Button == 2 && gblnShowMenus) {
        SelectAlbumFromCover(picAllAlbum(Index)->property("Tag").toString(),
                             RowOfCover(lstAlbums, picAllAlbum(Index)));
        PopupAlbumCovers();
    }
    PlayerActivity(false);
}

// ---- The album covers' entries ------------------------------------------------------

void frmAlbumSelected::mnuEditSongsInfo_Click()
{
    // Works on the album under the right press, which need not be the one on display. If no screen
    // offers the editor, the entry does nothing.
    if (auto* editor = ScreenOf<MultiSongEditorScreen>())
        editor->EditAlbumSongs(m_menuSelection.artist, m_menuSelection.album, ScreenId::AlbumSelected);
}

namespace {

CoverFinderRequest SelectionRequest(const AlbumSelection& selection)
{
    // The values are matched to the request's fields by position. The first four are all strings,
    // so a changed field order would still compile and hand over the wrong names.
    return {selection.artist, selection.album, selection.bandName, selection.fileName, ScreenId::AlbumSelected, 0};
}

} // namespace

void frmAlbumSelected::mnuChangeAlbumCover_Click()
{
    if (auto* finder = ScreenOf<CoverFinderScreen>())
        finder->FindCoverOnline(SelectionRequest(m_menuSelection));
}

void frmAlbumSelected::mnuChangeAlbumCoverLocal_Click()
{
    // The picture is chosen first, and an empty answer ends the entry before the cover finder is
    // asked for anything.
    const QString picture = ChooseLocalCoverPicture(this);
    if (picture.isEmpty())
        return;
    if (auto* finder = ScreenOf<CoverFinderScreen>())
        finder->UseLocalCover(SelectionRequest(m_menuSelection), picture);
}

void frmAlbumSelected::mnuCompilation_Click()
{
    // The callback writes the progress to the status line while the songs are being marked. The
    // line is cleared before the outcome is reported, so no old progress text stands beside the
    // result.
    const CompilationMarkResult result = MarkAlbumAsCompilation(
        m_menuSelection.artist, m_menuSelection.album, m_menuSelection.bandName,
        [](int n, int total, const QString& file) { ShowStatus(CompilationProgressText(n, total, file)); });
    ClearStatus();
    ReportCompilationMark(result);
}

// ---- The track buttons' song entries ------------------------------------------------

void frmAlbumSelected::mnuEditTags_Click()
{
    // Track slots count from 1 to 8. Any other value means that the menu was not opened on a track
    // button, so there is no song to edit.
    if (m_menuSlot < 1 || m_menuSlot > 8)
        return;
    if (auto* editor = ScreenOf<SongEditorScreen>())
        editor->EditSong(SlotFileName(m_menuSlot), ScreenId::AlbumSelected);
}

void frmAlbumSelected::mnuDeleteSong_Click()
{
    if (m_menuSlot < 1 || m_menuSlot > 8)
        return;
    const int answer = AskQuestion(
        QStringLiteral("Are you sure you want to delete the selected song from the current Music Library?\n\n"
                       "(This action will not delete the file from your hard drive.  It will just remove the song "
                       "from the current Music Library)"),
        QStringLiteral("Delete Song"));
    if (answer != kAnswerYes)
        return;
    // The slot is resolved to its file before anything is refreshed. The relisting below refills
    // the slots, after which the same slot number could stand for another song.
    const QString file = SlotFileName(m_menuSlot);
    const QString table = LibraryTableSql(gstrCurrentMusicLibrary);
    // A table name cannot be a bound parameter, so it is put into the text, while the file name is
    // bound and needs no quoting even with an apostrophe in its path. The row stays in the table;
    // setting Display to 'N' is what takes the song out of the listing.
    if (!table.isEmpty())
        ExecuteSQLCommand(QStringLiteral("UPDATE %1 SET Display = 'N' WHERE FileName = ?").arg(table), Db::Libraries,
                          {file});
    ShowStatus(QStringLiteral("Please Wait...  Refreshing Velmora..."));
    if (auto* library = ScreenOf<LibraryScreensRefresh>())
        library->RefreshLibraryScreens();
    // The strip and the grid both go back to their start, since the list may now be shorter than
    // the old scroll position.
    m_position.stripTop = 0;
    ResetGridTop();
    // A copy, so that both display calls get the same artist even if the first one changes the
    // selection.
    const QString artist = m_selection.artist;
    DisplayArtistTitles(artist);
    QString order = QStringLiteral("Album");
    DisplayAllAlbums(artist, order);
    // With a single album left there is nothing to choose from in the grid, so that album opens at
    // once. ShowAlbum counts from 1.
    if (lstAlbums.size() == 1)
        ShowAlbum(1);
    ClearStatus();
}

// ---- The look menus --------------------------------------------------------------

void frmAlbumSelected::ShowButtonMenu(QAbstractButton* button, const QString& captionKey, bool noText)
{
    looks::ShowButtonLookMenu(albumpage::ButtonTable(), button, captionKey, noText);
}

void frmAlbumSelected::CommandButton_MouseDown(QWidget* button, int Button)
{
    if (Button != 2 || !gblnShowMenus)
        return;
    // The key is fixed now: the order buttons store the caption of the
    // order they show at this moment.
    const albumpage::CommandMenuKeys keys =
        albumpage::CommandMenuKeysOf(button->objectName(), gblnListByTrack, gstrOrderAlbumsBy);
    ShowButtonMenu(qobject_cast<QAbstractButton*>(button), keys.captionKey, keys.pictureOnly);
}

void frmAlbumSelected::Label_MouseDown(QWidget* label, int Button)
{
    if (Button == 2 && gblnShowMenus && label) {
        // The label's object name alone decides the menu. A label in no group gives an empty name
        // and opens nothing, but the press still counts as player activity.
        const QString menu = albumpage::LabelMenuOf(label->objectName());
        if (!menu.isEmpty())
            looks::ShowLabelLookMenu(this, albumpage::LabelTable(menu));
    }
    PlayerActivity(false);
}

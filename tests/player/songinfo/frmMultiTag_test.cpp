/*
 * Opens the multi-song editor on a small fixture library, works its widgets and handlers directly,
 * and checks where an edit ends up: the library rows, the ID3v2 tags of the song files, the
 * messages raised and the screens told to refresh. Each library test adds its songs first, builds
 * the form, opens it with an artist or band and an album, changes fields, then calls the update or
 * cancel handler. Rows are read back through Column and tags through a raw reader, so the form's
 * own view is not taken as proof. The current library, the screen host and the screen registry are
 * shared state outside the tests, so the library has to be made current before a form opens.
 */
#include "common/Database.h"
#include "common/Globals.h"
#include "platform/SkinnedButton.h"
#include "platform/TagFile.h"
#include "player/shell/CoverFinderScreen.h"
#include "player/base/ScreenInterface.h"
#include "player/base/ScreenRegistry.h"
#include "player/shell/SongEditorScreen.h"
#include "player/songinfo/frmMultiTag.h"
#include "player/songinfo/frmTag.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TaggedFixtures.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestPaths.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// One object answers for both refresh interfaces, and both page callbacks append to the same list.
// A check for exactly one entry in redrawn therefore also rules out a second redraw arriving
// through the other interface.
struct RefreshRecorder : AlbumPageRefresh, CoverBrowserRefresh {
    QStringList relisted;
    QList<int> redrawn;
    void RelistArtist(const QString& artist) override { relisted << artist; }
    void CoverChanged(const QString&, int page) override { redrawn << page; }
    void RedrawPage(int page) override { redrawn << page; }
};

// The screens the editors return to, as plain stand-ins where the real one
// is not part of this area's tests.
class ScreenHostFixture {
public:
    // Two bare widgets take the names frmAlbums and frmGenres, so an editor that closes has a
    // screen to show. The editors themselves are not registered here; Build expects their names to
    // be known already.
    ScreenHostFixture()
    {
        host.resize(1024, 768);
        QPalette black = host.palette();
        black.setColor(QPalette::Window, Qt::black);
        host.setPalette(black);
        host.setAutoFillBackground(true);
        SetScreenHost(&host);
        for (const char* name : {"frmAlbums", "frmGenres"}) {
            RegisterScreen(QString::fromLatin1(name), [](QWidget* parent) { return new QWidget(parent); });
            BuildScreen(QString::fromLatin1(name), &host);
        }
    }
    // The body runs while host is still alive. The screens are its children and are deleted with
    // it afterwards, so the registry has to let go of them here or it would hold pointers to
    // deleted widgets.
    ~ScreenHostFixture()
    {
        ForgetBuiltScreens();
        UnregisterScreen(QStringLiteral("frmAlbums"));
        UnregisterScreen(QStringLiteral("frmGenres"));
        SetScreenHost(nullptr);
    }
    // The cast gives null when the screen was not built or is of another class, so callers assert
    // on the result before using it.
    template <class Form>
    Form* Build(const char* name)
    {
        return qobject_cast<Form*>(BuildScreen(QString::fromLatin1(name), &host));
    }
    QWidget host;
};

// The multi-song editor shown on the host, with a recorder for the album
// page it relists.
struct MultiEditorScene {
    // Runs after all the members are ready. A child widget counts as visible only while its parent
    // is shown, so without this the isVisible checks on the editor would fail.
    MultiEditorScene() { screens.host.show(); }
    ScreenHostFixture screens;
    // Member order matters here: this initializer uses screens, and page below takes the address
    // of recorder. Destruction goes in reverse, so page is gone before the recorder it points to.
    frmMultiTag* multi = screens.Build<frmMultiTag>("frmMultiTag");
    RefreshRecorder recorder;
    ScopedScreenInterface<AlbumPageRefresh> page{&recorder};
};

QString Column(const QString& table, const QString& file, const char* column)
{
    const auto rs = GetRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE FileName = ?").arg(QLatin1String(column), table),
                                 Db::Libraries, {file});
    return rs && rs->RecordCount() ? rs->Rows().front().value(0).toString() : QStringLiteral("<none>");
}

// A program folder whose library is the current one, with the reports it raises caught.
class MultiEditorLibrary : public ::testing::Test {
protected:
    // Runs once the members exist, since the table name comes from library, and before the test
    // body builds any form.
    void SetUp() override { options.Set(gstrCurrentMusicLibrary, library.Table()); }

    // Declared first and so destroyed last, after the folder and the library. The library is built
    // from folder and must follow it.
    testsupport::ScopedOptions options;
    TempProgramFolder folder;
    FixtureLibrary library{folder};
    ReportCapture reports;
};

} // namespace

TEST_F(MultiEditorLibrary, ListsTheBandUpdatesEveryListedSongAndReturnsToItsOpener)
{
    const QString mp3 = folder.FilePath(QStringLiteral("Mustang Sally.mp3"));
    ASSERT_TRUE(MakePlainMp3(mp3));

    FixtureSong a = Song(QStringLiteral("The Commitments"), QStringLiteral("Mustang Sally"), QStringLiteral("Soundtrack"));
    a.FileName = mp3;
    a.Track = 1;
    a.SongYear = QStringLiteral("1991");
    a.CDYear = QStringLiteral("1991");
    a.Rating = QStringLiteral("2");
    a.Genre = QStringLiteral("soul");
    a.CommentTitle = QStringLiteral("Note");
    a.CommentText = QStringLiteral("From the film");
    FixtureSong b = Song(QStringLiteral("The Commitments"), QStringLiteral("Try A Little Tenderness"),
                         QStringLiteral("Soundtrack"));
    // The test makes no file at this path. The row is still expected to take the update, and no
    // side file may appear beside the missing song.
    b.FileName = QStringLiteral("/music/no side file/Tenderness.wma");
    b.Track = 2;
    // The spaces and the small letter must not hide the mark: with the first song unmarked, the
    // box has to come up partly checked. The update later stores a plain "Y".
    b.Compilation = QStringLiteral(" y ");
    b.CDYear = QStringLiteral("1992");
    b.Genre = QStringLiteral("Not A Listed Genre");
    b.Rating = QStringLiteral("-1");
    // Same artist and album as the other two, so only its Display value keeps it off the list and
    // out of the update.
    FixtureSong hidden = Song(QStringLiteral("The Commitments"), QStringLiteral("Hidden"), QStringLiteral("Soundtrack"));
    hidden.Display = QStringLiteral("n");
    hidden.FileName = QStringLiteral("/music/hidden.mp3");
    ASSERT_TRUE(library.Add({a, b, hidden}));

    ScreenHostFixture screens;
    auto* multi = screens.Build<frmMultiTag>("frmMultiTag");
    auto* single = screens.Build<frmTag>("frmTag");
    ASSERT_NE(multi, nullptr);
    ASSERT_NE(single, nullptr);
    // The built form must also be the one found through the interface, because the call that opens
    // it below goes that way.
    ASSERT_EQ(ScreenOf<MultiSongEditorScreen>(), multi);
    RefreshRecorder recorder;
    ScopedScreenInterface<AlbumPageRefresh> page(&recorder);
    ScopedScreenInterface<CoverBrowserRefresh> browser(&recorder);
    screens.host.show();

    // The last two arguments come back at the end: Genres is the screen shown after the update,
    // and 3 is the page the recorder must see redrawn.
    ScreenOf<MultiSongEditorScreen>()->EditAlbumSongs(QStringLiteral("The Commitments"), QStringLiteral("Soundtrack"),
                                                      ScreenId::Genres, 3);
    ASSERT_TRUE(multi->isVisible());
    EXPECT_EQ(multi->windowTitle(), QStringLiteral("Multiple Song Update"));
    ASSERT_EQ(multi->lstSongs->topLevelItemCount(), 2); // the hidden song is left out
    EXPECT_EQ(multi->lstSongs->headerItem()->text(frmMultiTag::ColBand), QStringLiteral("Band/Orchestra"));
    EXPECT_TRUE(multi->lstSongs->isColumnHidden(frmMultiTag::ColRating));
    // What the songs share is shown; where they differ (the CD years, the
    // genres, the marks, the ratings) the field says so.
    EXPECT_EQ(multi->txtArtist->text(), QStringLiteral("The Commitments"));
    EXPECT_TRUE(multi->txtArtist->isEnabled());
    EXPECT_EQ(multi->txtAlbum->text(), QStringLiteral("Soundtrack"));
    // 1991 against 1992 leaves the text empty, and only the placeholder tells that the songs
    // differ.
    EXPECT_TRUE(multi->txtYear->text().isEmpty());
    EXPECT_FALSE(multi->txtYear->placeholderText().isEmpty());
    EXPECT_EQ(multi->lstGenre->currentIndex(), -1); // none chosen, each song keeps its own
    EXPECT_EQ(multi->chkCompilation->checkState(), Qt::PartiallyChecked);
    // Ratings of 2 and -1 do not agree, so the number starts from 0. One thumb up later makes it
    // 1, and that value replaces both old ratings.
    EXPECT_EQ(multi->lblRatingNumber->text(), QStringLiteral("0"));
    EXPECT_EQ(multi->imgRating->text(), QStringLiteral("(mixed)"));
    EXPECT_EQ(multi->mintAlbumsPage, 3);

    screens.host.grab().save(QDir(OutputFolder(QStringLiteral("player"))).filePath(QStringLiteral("frmMultiTag.png")));

    // A double click opens the song in the single-song editor with its own
    // CD year and mark, or this editor's year once one is typed; its
    // cancel brings this editor back.
    multi->lstSongs->setCurrentItem(multi->lstSongs->topLevelItem(0));
    multi->lstSongs_DblClick();
    ASSERT_TRUE(single->isVisible());
    EXPECT_EQ(single->txtYear->text(), QStringLiteral("1991"));
    EXPECT_FALSE(single->chkComp->isChecked());
    single->cmdTagCancel_Click();
    multi->txtYear->setText(QStringLiteral("1987"));
    multi->lstSongs_DblClick();
    ASSERT_TRUE(single->isVisible());
    EXPECT_FALSE(multi->isVisible());
    EXPECT_EQ(single->txtTitle->text(), QStringLiteral("Mustang Sally"));
    EXPECT_EQ(single->txtYear->text(), QStringLiteral("1987"));
    EXPECT_EQ(single->txtSongYear->text(), QStringLiteral("1991"));
    EXPECT_EQ(single->lblRatingNumber->text(), QStringLiteral("2"));
    EXPECT_EQ(single->txtCommentTitle->text(), QStringLiteral("Note")); // the row's, the tag has none
    EXPECT_EQ(single->txtCommentText->toPlainText(), QStringLiteral("From the film"));
    // The row says "soul" but the list entry is spelled "Soul". Showing the listed spelling must
    // not change the stored one, which is checked after the update.
    EXPECT_EQ(single->lstGenre->currentText(), QStringLiteral("Soul"));
    EXPECT_EQ(single->Caller(), ScreenId::MultiTag);
    single->cmdTagCancel_Click();
    EXPECT_FALSE(single->isVisible());
    ASSERT_TRUE(multi->isVisible());
    EXPECT_EQ(multi->txtYear->text(), QStringLiteral("1987")); // shown as it was

    multi->txtAlbum->setText(QStringLiteral("The Commitments OST"));
    multi->cmdThumbsUp_Click(); // from mixed: one thumb up for every song
    multi->chkCompilation->click(); // from partly checked: checked
    multi->cmdMultiTagUpdate_Click();

    // Both songs end up alike whatever they held before. The decade follows the typed year: 1987
    // gives "1980's", also for the song whose CD year was 1992.
    for (const QString& file : {mp3, b.FileName}) {
        EXPECT_EQ(Column(library.Table(), file, "Album"), QStringLiteral("The Commitments OST"));
        EXPECT_EQ(Column(library.Table(), file, "SongDecade"), QStringLiteral("1980's"));
        EXPECT_EQ(Column(library.Table(), file, "Compilation"), QStringLiteral("Y"));
        EXPECT_EQ(Column(library.Table(), file, "Rating"), QStringLiteral("1"));
    }
    EXPECT_EQ(Column(library.Table(), mp3, "Genre"), QStringLiteral("soul"));
    EXPECT_EQ(Column(library.Table(), b.FileName, "Genre"), QStringLiteral("Not A Listed Genre"));
    // The update goes by the listed songs, not by every row of the artist and album, so the hidden
    // one keeps its old title.
    EXPECT_EQ(Column(library.Table(), hidden.FileName, "Album"), QStringLiteral("Soundtrack"));
    EXPECT_FALSE(QFile::exists(b.FileName + QStringLiteral(".tag"))); // no side file is created
    // Read from the file itself, not through the editor. TIT1 carries the compilation mark.
    const RawTag tag = ReadRawId3v2(mp3);
    EXPECT_EQ(tag.text("TALB"), QStringLiteral("The Commitments OST"));
    EXPECT_EQ(tag.text("TYER"), QStringLiteral("1987"));
    EXPECT_EQ(tag.text("TIT1"), QStringLiteral("Y"));
    EXPECT_EQ(tag.count("TCON"), 0); // the genre was not chosen: not written

    // One relisting for the artist, not one for each song, and a single redraw of the page given
    // on opening.
    EXPECT_EQ(recorder.relisted, QStringList{QStringLiteral("The Commitments")});
    EXPECT_EQ(recorder.redrawn, QList<int>{3});
    EXPECT_FALSE(multi->isVisible());
    EXPECT_TRUE(Screen(QStringLiteral("frmGenres"))->isVisible());
    EXPECT_TRUE(reports.reports.empty());
}

// On a compilation the songs' artists, song years and ratings differ: an
// update that changes only the year writes the year and keeps each song's
// artist and rating, in its row and in its tag.
TEST_F(MultiEditorLibrary, ACompilationKeepsEverySongsArtistWhenOnlyTheYearChanges)
{
    // The three ratings cover a positive one, an empty one and a negative one, so a shared value
    // written by mistake would show in at least two rows.
    struct Track {
        const char *artist, *title, *songYear, *rating;
    } tracks[] = {
        {"Island Cartography", "Harbour Skank", "1979", "2"},
        {"Mara Telvenne", "Sugar Cane Sky", "2008", ""},
        {"The Dockside Seven", "Rocksteady Morning", "1968", "-1"},
    };
    std::vector<FixtureSong> songs;
    for (const Track& t : tracks) {
        const QString path = folder.FilePath(QString::fromLatin1(t.title) + QStringLiteral(".mp3"));
        ASSERT_TRUE(MakePlainMp3(path));
        // The tag starts out agreeing with the row added below, so a later difference in either
        // comes from the update. No TXXX frame is written, which is why finding none afterwards
        // shows that no rating was added.
        ASSERT_TRUE(WriteRawId3v2(path, {{"TIT2", TextPayload(t.title)},
                                         {"TPE1", TextPayload(t.artist)},
                                         {"TPE2", TextPayload("Various Artists")},
                                         {"TALB", TextPayload("Radio Velmora")},
                                         {"TYER", TextPayload("2016")},
                                         {"TORY", TextPayload(t.songYear)},
                                         {"TIT1", TextPayload("Y")}}));
        FixtureSong song = Song(QString::fromLatin1(t.artist), QString::fromLatin1(t.title),
                                QStringLiteral("Radio Velmora"));
        song.FileName = path;
        song.BandName = QStringLiteral("Various Artists");
        song.CDYear = QStringLiteral("2016");
        song.SongYear = QString::fromLatin1(t.songYear);
        song.Rating = QString::fromLatin1(t.rating);
        song.Compilation = QStringLiteral("Y");
        song.Genre = QStringLiteral("Reggae");
        songs.push_back(song);
    }
    ASSERT_TRUE(library.Add(songs));

    MultiEditorScene scene;
    frmMultiTag* multi = scene.multi;
    ASSERT_NE(multi, nullptr);
    // No song has "Various Artists" as its artist; the name is their BandName, and all three must
    // still be listed. The page argument is left to its default.
    multi->EditAlbumSongs(QStringLiteral("Various Artists"), QStringLiteral("Radio Velmora"),
                          ScreenId::AlbumSelected);
    ASSERT_EQ(multi->lstSongs->topLevelItemCount(), 3);
    EXPECT_TRUE(multi->txtArtist->isEnabled());
    // An empty artist box stands for "differs". If the band name were put here instead, the update
    // could write it over all three artists.
    EXPECT_TRUE(multi->txtArtist->text().isEmpty()); // mixed, not the band
    EXPECT_FALSE(multi->txtArtist->placeholderText().isEmpty());
    EXPECT_EQ(multi->txtBand->text(), QStringLiteral("Various Artists"));
    EXPECT_EQ(multi->txtYear->text(), QStringLiteral("2016"));
    EXPECT_EQ(multi->lstGenre->currentText(), QStringLiteral("Reggae"));
    EXPECT_EQ(multi->chkCompilation->checkState(), Qt::Checked);

    multi->txtYear->setText(QStringLiteral("2017"));
    multi->cmdMultiTagUpdate_Click();

    // songs was filled in the order of tracks, so the same index gives the expected artist and
    // rating.
    for (size_t i = 0; i < songs.size(); ++i) {
        const QString& file = songs[i].FileName;
        // Adds the file name to a failure message, which would otherwise not tell which pass of
        // the loop failed.
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(Column(library.Table(), file, "Artist"), QString::fromLatin1(tracks[i].artist));
        EXPECT_EQ(Column(library.Table(), file, "Rating"), QString::fromLatin1(tracks[i].rating));
        // The one year box feeds both year columns: song years 1979, 2008 and 1968 all become
        // 2017, and so do TORY and TYER in the tag. The decade then reads "2010's".
        EXPECT_EQ(Column(library.Table(), file, "SongYear"), QStringLiteral("2017"));
        EXPECT_EQ(Column(library.Table(), file, "CDYear"), QStringLiteral("2017"));
        EXPECT_EQ(Column(library.Table(), file, "SongDecade"), QStringLiteral("2010's"));
        EXPECT_EQ(Column(library.Table(), file, "Compilation"), QStringLiteral("Y"));
        const RawTag tag = ReadRawId3v2(file);
        EXPECT_EQ(tag.text("TPE1"), QString::fromLatin1(tracks[i].artist));
        EXPECT_EQ(tag.text("TYER"), QStringLiteral("2017"));
        EXPECT_EQ(tag.text("TORY"), QStringLiteral("2017"));
        EXPECT_EQ(tag.text("TIT1"), QStringLiteral("Y"));
        EXPECT_EQ(tag.count("TXXX"), 0); // the ratings were not changed
    }
    // The relisting uses the name the editor was opened with, here the band, not the artists of
    // the songs.
    EXPECT_EQ(scene.recorder.relisted, QStringList{QStringLiteral("Various Artists")});
    EXPECT_TRUE(reports.reports.empty());
}

// A song whose file could not be written once had its row changed all the
// same (row and file disagreed). Each such song keeps its row, and all of
// them are named in one plain message, each with why, in its list (not in
// an error report's frame); the others are updated.
TEST_F(MultiEditorLibrary, SongsWhoseFilesCannotBeWrittenKeepTheirRowsAndAreNamedOnce)
{
    // The link sits in music while its target lies in outside, so the target can be checked by
    // itself for unwanted writes.
    const QString music = folder.FilePath(QStringLiteral("music"));
    const QString outside = folder.FilePath(QStringLiteral("outside"));
    QDir().mkpath(music);
    QDir().mkpath(outside);
    const QString good = music + QStringLiteral("/good.mp3");
    const QString gone = music + QStringLiteral("/gone.mp3");
    const QString linked = music + QStringLiteral("/linked.mp3");
    const QString clip = music + QStringLiteral("/clip.wma");
    const QString plain = music + QStringLiteral("/plain.wma"); // no side file: its row alone changes
    for (const QString& mp3 : {good, gone, outside + QStringLiteral("/real.mp3")})
        ASSERT_TRUE(MakePlainMp3(mp3));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/real.mp3"), linked)); // never written through a link
    // Opening for writing creates an empty file, and the temporary QFile closes it at once.
    for (const QString& wma : {clip, plain})
        QFile(wma).open(QIODevice::WriteOnly);
    // A side file is named after the whole song path plus ".tag". This one breaks off inside a
    // closing tag, so it cannot be read as a whole, and the song counts as one that could not be
    // written.
    QFile broken(clip + QStringLiteral(".tag"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<NonMP3Tag><Title>x</Titl");
    broken.close();
    std::vector<FixtureSong> songs;
    for (const QString& path : {good, gone, linked, clip, plain}) {
        FixtureSong song = Song(QStringLiteral("Band"), QFileInfo(path).baseName(), QStringLiteral("Old Album"));
        song.FileName = path;
        songs.push_back(song);
    }
    ASSERT_TRUE(library.Add(songs));
    QFile::remove(gone); // gone after the library was built

    MultiEditorScene scene;
    frmMultiTag* multi = scene.multi;
    ASSERT_NE(multi, nullptr);
    multi->EditAlbumSongs(QStringLiteral("Band"), QStringLiteral("Old Album"), ScreenId::AlbumSelected);
    // All five are listed, the deleted file included, because the list comes from the library rows
    // and not from the disk.
    ASSERT_EQ(multi->lstSongs->topLevelItemCount(), 5);
    multi->txtAlbum->setText(QStringLiteral("New Album"));
    multi->cmdMultiTagUpdate_Click();

    for (const QString& path : {good, plain})
        EXPECT_EQ(Column(library.Table(), path, "Album"), QStringLiteral("New Album")) << path.toStdString();
    EXPECT_EQ(ReadRawId3v2(good).text("TALB"), QStringLiteral("New Album"));
    for (const QString& path : {gone, linked, clip})
        EXPECT_EQ(Column(library.Table(), path, "Album"), QStringLiteral("Old Album")) << path.toStdString();
    // A major version of 0 means the link's target still has no ID3v2 tag.
    EXPECT_EQ(ReadRawId3v2(outside + QStringLiteral("/real.mp3")).majorVersion, 0);

    // Three songs fail, for three different reasons, but they must share one report.
    ASSERT_EQ(reports.reports.size(), 1u);
    const ErrorMessageArgs& told = reports.reports[0];
    EXPECT_FALSE(told.fatal);
    // An empty module is what sets a plain message apart from an error report here.
    EXPECT_TRUE(told.module.isEmpty()) << "an error report: " << told.module.toStdString();
    EXPECT_TRUE(told.message.contains(QStringLiteral("3 of the listed songs could not be written, so nothing of them "
                                                     "was changed.")))
        << told.message.toStdString();
    // One line for each song that failed. A closing line break would add an empty fourth part and
    // fail the count.
    const QStringList lines = told.details.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3) << told.details.toStdString();
    for (const char* name : {"gone.mp3", "linked.mp3", "clip.wma"})
        EXPECT_EQ(told.details.count(QLatin1String(name)), 1) << name << "\n" << told.details.toStdString();
    EXPECT_TRUE(told.details.contains(QStringLiteral("linked.mp3: The song file is a symbolic link")))
        << told.details.toStdString();
    // The updated songs must not be named in either part of the message, or the user would take
    // them for failures.
    for (const char* name : {"good.mp3", "plain.wma"})
        EXPECT_FALSE(told.details.contains(QLatin1String(name)) || told.message.contains(QLatin1String(name))) << name;
    EXPECT_FALSE(multi->isVisible()); // the update still ends as it does
}

// The caller's own screen is the way back for the screens tried here. None has no screen to return
// to, so it falls back to Albums.
TEST(frmMultiTagScreen, ReturnScreens)
{
    const std::pair<ScreenId, ScreenId> cases[] = {
        {ScreenId::AlbumSelected, ScreenId::AlbumSelected}, {ScreenId::Albums3, ScreenId::Albums3},
        {ScreenId::Artists, ScreenId::Artists},             {ScreenId::Lyrics, ScreenId::Lyrics},
        {ScreenId::None, ScreenId::Albums},
    };
    for (const auto& [calling, shown] : cases)
        EXPECT_EQ(frmMultiTag::ReturnScreen(calling), shown) << ScreenName(calling).toStdString();
}

TEST(frmMultiTagScreen, AnAlbumSharedByOtherBandsLocksTheArtistAndCancelWritesNothing)
{
    // Set up by hand in the order the library fixture uses: options first, then the folder, the
    // library built in it, and the library made current before the form exists.
    testsupport::ScopedOptions options;
    TempProgramFolder folder;
    FixtureLibrary library(folder);
    options.Set(gstrCurrentMusicLibrary, library.Table());
    FixtureSong x = Song(QStringLiteral("Ann"), QStringLiteral("One"), QStringLiteral("Greatest Hits"));
    FixtureSong y = Song(QStringLiteral("Bob"), QStringLiteral("Two"), QStringLiteral("Greatest Hits"));
    ASSERT_TRUE(library.Add({x, y}));

    MultiEditorScene scene;
    frmMultiTag* multi = scene.multi;
    ASSERT_NE(multi, nullptr);
    // Neither Ann nor Bob matches "Nobody", yet both songs are listed through the album title they
    // share. The artist box is then locked and empty, so one name cannot be typed over two bands.
    multi->EditAlbumSongs(QStringLiteral("Nobody"), QStringLiteral("Greatest Hits"), ScreenId::Albums);
    EXPECT_EQ(multi->lstSongs->topLevelItemCount(), 2);
    EXPECT_FALSE(multi->txtArtist->isEnabled());
    EXPECT_TRUE(multi->txtArtist->text().isEmpty());
    EXPECT_EQ(multi->lblArtist->palette().color(QPalette::WindowText), QColor(0x80, 0x80, 0x80));

    // Leaves an unsaved change, so that the cancel has something to throw away.
    multi->txtAlbum->setText(QStringLiteral("Changed"));
    multi->cmdMultiTagCancel_Click();
    EXPECT_EQ(Column(library.Table(), x.FileName, "Album"), QStringLiteral("Greatest Hits"));
    EXPECT_TRUE(scene.recorder.relisted.isEmpty());
    EXPECT_FALSE(multi->isVisible());
    EXPECT_TRUE(Screen(QStringLiteral("frmAlbums"))->isVisible());
}

// The right click that chose "View/Edit Info For All Songs On CD" on the
// screen before opens no text menu in the field now under the pointer; a
// right click made on the field itself still does.
TEST(frmMultiTagScreen, AFieldShowsItsTextMenuOnlyForARightClickMadeOnIt)
{
    testsupport::ScopedOptions options;
    TempProgramFolder folder;
    // Built without a host, so the form is a window of its own and no screen registry is needed.
    frmMultiTag multi;
    multi.show();
    QLineEdit* field = multi.txtAlbum;
    const QPoint at(5, 5);
    // Sent without a mouse press before it, as happens when the press went to the screen shown
    // earlier.
    QContextMenuEvent stray(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
    QApplication::sendEvent(field, &stray);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // The press has to reach the field before the menu event does; that order is what marks the
    // right click as made on this field. sendEvent delivers at once, so no event loop has to run
    // in between.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), field->mapToGlobal(QPointF(at)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(field, &press);
    QContextMenuEvent own(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
    QApplication::sendEvent(field, &own);
    QWidget* menu = QApplication::activePopupWidget();
    // Does not stop the test, so the popup is still closed below and cannot stay open into the
    // next test. The null check covers the failing case.
    EXPECT_NE(menu, nullptr);
    if (menu)
        menu->close();
}

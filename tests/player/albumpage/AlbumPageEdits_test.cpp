/*
 * Drives the album page through its own click and mouse handlers over a small music library, then
 * compares what it shows with what it stored. Each test first adds songs, then opens an album or
 * fills the grid, since the page reads its lists from the library at that moment. Results are read
 * back from captions, the page's position and selection, the MusicLibrary1 table and the tags
 * inside the files. Other screens are replaced by one recorder that writes down the calls it gets.
 * Menus, questions and file pickers are answered by scope objects, which must be in place before
 * the handler runs.
 */
#include "AlbumPageSettings.h"

#include "common/SettingsStore.h"
#include "platform/SkinnedButton.h"
#include "platform/Twips.h"
#include "player/albumpage/AlbumPage.h"
#include "player/albumpage/AlbumPageMenus.h"
#include "player/albumpage/AlbumPageState.h"
#include "player/albumpage/frmAlbumSelected.h"
#include "player/library/CompilationMark.h"
#include "player/shell/CoverFinderScreen.h"
#include "player/shell/LibraryScreensRefresh.h"
#include "player/shell/LocalPicturePicker.h"
#include "player/base/ScreenInterface.h"
#include "player/base/ShellWidgets.h"
#include "player/shell/SongEditorScreen.h"
#include "skins/ClassicSkinArt.h"
#include "skins/SkinTable.h"
#include "tests/support/LookMenuScope.h"
#include "tests/support/TaggedFixtures.h"
#include "tests/support/TestPaths.h"
#include "tests/support/PromptChoices.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>


namespace {

// One object takes the place of four interfaces, so calls made through different ones land in a
// single list in the order they came. It replaces an interface only where a test installs it with
// ScopedScreenInterface.
struct Recorder : SongEditorScreen, MultiSongEditorScreen, CoverFinderScreen, LibraryScreensRefresh {
    QStringList calls;
    bool EditSong(const QString& file, ScreenId returnTo) override
    {
        calls << QStringLiteral("EditSong %1 -> %2").arg(file, ScreenName(returnTo));
        return true;
    }
    void EditListedSong(const SongEditorRow&, ScreenId) override {}
    void EditAlbumSongs(const QString& band, const QString& album, ScreenId returnTo, int) override
    {
        calls << QStringLiteral("EditAlbumSongs %1/%2 -> %3").arg(band, album, ScreenName(returnTo));
    }
    void FindCoverOnline(const CoverFinderRequest& r) override
    {
        calls << QStringLiteral("FindCoverOnline %1/%2/%3 -> %4").arg(r.artist, r.album, r.band, ScreenName(r.returnTo));
    }
    void UseLocalCover(const CoverFinderRequest& r, const QString& picture) override
    {
        calls << QStringLiteral("UseLocalCover %1 %2").arg(r.album, picture);
    }
    void RefreshLibraryScreens() override { calls << QStringLiteral("RefreshLibraryScreens"); }
};

class AlbumEditsTest : public albumtest::LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        // A failed ASSERT in the base set-up only leaves that function. Without this check the
        // lines below would go on over a half-made library.
        if (HasFatalFailure())
            return;
        options.Set(gstrOrderAlbumsBy, QStringLiteral("Album"));
        // Emptied by hand so that a test can tell that the page itself has filled it in.
        gstrAlbumGridOrder.clear();
        options.Set(gblnShowAlbumCoverFrames, true);
        options.Set(gblnShowOrderAlbumsBy, true);
        page = AlbumSelectedForm();
        // The page starts without a selection, so nothing chosen earlier can decide what a test
        // sees.
        page->SetSelection({});
        page->resize(TwipsToPixels(13320), TwipsToPixels(8940));
    }
    // Albums "Album 1".. of the band "Band", each of two songs.
    void AddAlbums(int count)
    {
        // The years fall as the numbers rise: Album 1 is from 2009, Album 5 from 2005, Album 10
        // from 2000. Sorting by year therefore gives another order than sorting by name, which the
        // grid test relies on.
        for (int a = 1; a <= count; ++a)
            for (int t = 1; t <= 2; ++t)
                library.AddWithFile({.Title = QStringLiteral("Song %1-%2").arg(a).arg(t),
                                     .Album = QStringLiteral("Album %1").arg(a),
                                     .Track = t,
                                     .CDYear = QString::number(2010 - a)},
                                    QStringLiteral("A%1-%2.mp3").arg(a).arg(t));
    }
    void Open(const QString& album)
    {
        // The file name is the same whichever album is asked for, even in tests that add no such
        // file. What opens has to follow from the artist and album.
        page->FillForAlbum({.artist = QStringLiteral("Band"),
                            .album = album,
                            .fileName = folder.FilePath(QStringLiteral("Music/A1-1.mp3"))});
    }
    QStringList StripCaptions() const
    {
        QStringList shown;
        // Asks for visibility relative to the page, because isVisible would be false for each
        // child while the page itself is not shown. Hidden slots are left out, so the list may be
        // shorter than three.
        for (int i = 1; i <= 3; ++i)
            if (page->picAlbum(i)->isVisibleTo(page))
                shown << page->lblAlbum(i)->text();
        return shown;
    }
    QString Column(const QString& file, const char* column) const
    {
        // A column name cannot be bound as a parameter, so it is put into the text and must be a
        // plain literal from the test. The file name is bound, which keeps any quotes or signs in
        // it harmless to the statement.
        const auto rs = GetRecordset(QStringLiteral("SELECT %1 FROM MusicLibrary1 WHERE FileName = ?")
                                         .arg(QLatin1String(column)),
                                     Db::Libraries, {file});
        return rs && rs->RecordCount() ? rs->Rows().front().value(0).toString() : QStringLiteral("<none>");
    }
    // A cover picture beside the songs, for the review pictures.
    void MakeCover(const QString& album, int hue)
    {
        // The picture is named after the album and lies in the Music folder. The hue wraps at 360;
        // the callers' steps of 33 reach 330 for ten albums, so those covers differ in colour.
        QImage cover(200, 200, QImage::Format_RGB32);
        cover.fill(QColor::fromHsv(hue % 360, 140, 200));
        QPainter p(&cover);
        p.setPen(Qt::white);
        p.setFont(QFont(QStringLiteral("Liberation Sans"), 22, QFont::Bold));
        p.drawText(cover.rect(), Qt::AlignCenter | Qt::TextWordWrap, album);
        // The painter is ended first, so the drawing is finished when the image is written.
        p.end();
        cover.save(folder.FilePath(QStringLiteral("Music/") + album + QStringLiteral(".jpg")), "JPG");
    }
    void SaveReview(const char* name)
    {
        QPixmap canvas(1024, 768);
        canvas.fill(Qt::black);
        page->show();
        // Lets the events that follow show be handled before the page is drawn.
        QCoreApplication::processEvents();
        // Places the page where it would sit in a 1024 pixel wide window: 2040 + 13320 = 15360
        // twips, which is 1024 pixels at 15 twips each.
        page->render(&canvas, QPoint(TwipsToPixels(2040), TwipsToPixels(1620)));
        EXPECT_TRUE(canvas.save(testsupport::OutputFolder(QStringLiteral("player")) + QLatin1Char('/')
                                + QString::fromLatin1(name)));
    }

    // Answers No to questions unless a test puts another capture over it for a block, and keeps
    // the reports for tests to read.
    testsupport::ReportCapture reports{kAnswerNo};
    frmAlbumSelected* page = nullptr;
};

} // namespace

TEST_F(AlbumEditsTest, StripShowsTheOtherAlbumsPagesThemAndOpensOneByItsStoredName)
{
    AddAlbums(5);
    Open(QStringLiteral("ALBUM 3")); // as a capitalised caption would hand it over
    EXPECT_TRUE(page->picSelected->isVisibleTo(page));
    // The open album is left out although it was asked for in capitals, so names are matched
    // without regard to case. Four others remain for three slots, hence the button for more.
    EXPECT_EQ(StripCaptions(), (QStringList{"Album 1", "Album 2", "Album 4"}));
    EXPECT_TRUE(page->cmdMoreAlbums->isVisibleTo(page));
    EXPECT_FALSE(page->cmdMoreAlbums2->isVisibleTo(page));
    EXPECT_TRUE(page->frmAlbum(1)->isVisibleTo(page));

    page->cmdMoreAlbums_Click();
    // Paging stops at the last full strip instead of moving on by three: with four albums and
    // three slots the highest top is 4 - 3 = 1, so two captions stay in view.
    EXPECT_EQ(StripCaptions(), (QStringList{"Album 2", "Album 4", "Album 5"}));
    EXPECT_FALSE(page->cmdMoreAlbums->isVisibleTo(page));
    EXPECT_TRUE(page->cmdMoreAlbums2->isVisibleTo(page));
    EXPECT_EQ(page->CurrentPosition().stripTop, 1);

    // Slot 3 holds Album 5 after the paging. Opening it builds the strip anew from the top, now
    // with Album 3 back among the others.
    page->ShowStripAlbum(3);
    EXPECT_EQ(page->CurrentSelection().album, QStringLiteral("Album 5"));
    EXPECT_EQ(page->CurrentSelection().year, QStringLiteral("2005"));
    ASSERT_EQ(page->lstTitles.size(), 2u);
    EXPECT_EQ(StripCaptions(), (QStringList{"Album 1", "Album 2", "Album 3"}));
}

TEST_F(AlbumEditsTest, GridPagesTheArtistsAlbumsAndTheOrderToggleIsStored)
{
    AddAlbums(10);
    // An album whose stored name already ends in its year, to show that captions and cover names
    // are not mistaken for the stored name.
    library.AddWithFile({.Title = "Live Song", .Album = "Live (1999)", .CDYear = "1999"}, "Live.mp3");
    for (int a = 1; a <= 10; ++a)
        MakeCover(QStringLiteral("Album %1").arg(a), a * 33);
    MakeCover(QStringLiteral("Live"), 0); // a cover file leaves out the album's "(year)"
    page->SetSelection({.artist = QStringLiteral("Band")});
    DisplayArtistTitles(QStringLiteral("Band"));
    QString order = QStringLiteral("Album");
    DisplayAllAlbums(QStringLiteral("Band"), order);
    ASSERT_EQ(page->lstAlbums.size(), 11u);
    EXPECT_EQ(page->lstAlbums.front().SongCount, 2);
    EXPECT_TRUE(page->picAll->isVisibleTo(page));
    EXPECT_TRUE(page->picAllAlbum(9)->isVisibleTo(page));
    EXPECT_TRUE(page->cmdAllPageDown->isVisibleTo(page));
    EXPECT_FALSE(page->cmdAllPageUp->isVisibleTo(page));
    // The button names the order a click would switch to, not the one in use.
    EXPECT_EQ(page->cmdOrderAlbumsBy->text(), QStringLiteral("SORT ALBUMS BY YEAR"));

    page->cmdAllPageDown_Click();
    // The grid's top counts rows of three, unlike the strip's, which counts single albums. Row 1
    // starts at the fourth name (1, 10, 2, 3), and 11 - 3 = 8 albums fill slots 1 to 8, leaving
    // slot 9 hidden.
    EXPECT_EQ(page->CurrentPosition().gridTop, 1);
    EXPECT_EQ(page->lblAllAlbum(1)->text(), QStringLiteral("Album 3")); // names sort "Album 1", "Album 10", ...
    EXPECT_TRUE(page->picAllAlbum(8)->isVisibleTo(page));
    EXPECT_FALSE(page->picAllAlbum(9)->isVisibleTo(page));
    EXPECT_FALSE(page->cmdAllPageDown->isVisibleTo(page));
    EXPECT_TRUE(page->cmdAllPageUp->isVisibleTo(page));
    page->cmdAllPageUp_Click();
    EXPECT_EQ(page->CurrentPosition().gridTop, 0);
    EXPECT_EQ(page->lblAllAlbum(1)->text(), QStringLiteral("Album 1"));
    EXPECT_FALSE(page->cmdAllPageUp->isVisibleTo(page));

    page->cmdOrderAlbumsBy_Click();
    // One click has to reach three places: the running option, the order of the grid now shown,
    // and the stored setting.
    EXPECT_EQ(gstrOrderAlbumsBy, QStringLiteral("CDYear"));
    EXPECT_EQ(gstrAlbumGridOrder, QStringLiteral("CDYear"));
    EXPECT_EQ(ReadSetting(QStringLiteral("OrderAlbumsBy")), QStringLiteral("CDYear"));
    EXPECT_EQ(page->cmdOrderAlbumsBy->text(), QStringLiteral("SORT ALBUMS BY ALBUM NAME"));
    // The oldest comes first in year order, and each caption gets its year after two spaces. Live
    // from 1999 therefore stands before Album 10 from 2000.
    ASSERT_EQ(page->lblAllAlbum(1)->text(), QStringLiteral("Live (1999)  (1999)"));
    EXPECT_EQ(page->lblAllAlbum(2)->text(), QStringLiteral("Album 10  (2000)"));
    EXPECT_FALSE(page->picAllAlbum(2)->pixmap().isNull());
    // The review picture in the classic skin, its arrows drawn.
    const QString skin = gstrActiveSkin;
    // The art and the rows must exist before the skin is chosen, and the skin table must be
    // dropped before the skin is applied, so that it is read again with the new rows.
    GenerateClassicSkinArt(folder.Path());
    SeedClassicSkinRows();
    options.Set(gstrActiveSkin, QString::fromLatin1(kClassicSkinName));
    InvalidateSkinTable();
    page->ApplyAlbumSelectedSkin(false);
    EXPECT_EQ(page->lblAllAlbum(2)->text(), QStringLiteral("Album 10  (2000)"));
    SaveReview("frmAllAlbum.png");
    // The earlier skin name is put back and the table dropped once more, so later lookups do not
    // use the classic rows.
    options.Set(gstrActiveSkin, skin);
    InvalidateSkinTable();

    // The caption carries "(1999)" twice; the album opens by its stored name.
    page->ShowAlbum(1);
    EXPECT_EQ(page->CurrentSelection().album, QStringLiteral("Live (1999)"));
    EXPECT_EQ(page->lstTitles.size(), 1u);
    EXPECT_TRUE(page->picSelected->isVisibleTo(page));
}

TEST_F(AlbumEditsTest, CompilationMarksEveryRowButTagsOnlyTheMp3s)
{
    // The album has four rows: two MP3 files, one of them with the ending written "Mp3", a WMA
    // file, and a row whose file does not exist.
    const QString mp3a = library.AddWithFile({.Title = "One", .Album = "Mix"}, "One.mp3");
    const QString mp3b = library.AddWithFile({.Title = "Two", .Album = "Mix"}, "Two.Mp3");
    const QString wma = library.AddWithFile({.Title = "Three", .Album = "Mix"}, "Three.wma");
    const QString missing = library.MusicFile(QStringLiteral("Gone.mp3"));
    ASSERT_TRUE(library.Add({.Title = "Gone", .Album = "Mix", .FileName = missing}));
    ASSERT_TRUE(testsupport::MakePlainMp3(mp3a));
    ASSERT_TRUE(testsupport::MakePlainMp3(mp3b));
    QFile wmaFile(wma);
    ASSERT_TRUE(wmaFile.open(QIODevice::ReadOnly));
    // The bytes are kept from before the marking, to show afterwards that the WMA file was not
    // written to.
    const QByteArray wmaBytes = wmaFile.readAll();
    wmaFile.close();
    library.AddWithFile({.Title = "Other", .Album = "Other Album"}, "Other.mp3");
    options.Set(gblnShowMenus, true);
    Open(QStringLiteral("Other Album"));
    // Mix is in the strip while Other Album is open, so the menu below must act on the cover that
    // was clicked and not on the open album.
    ASSERT_EQ(page->lblAlbum(1)->text(), QStringLiteral("Mix"));

    QStringList statuses;
    // The sink holds a reference to the local list, so it has to be taken out again before the
    // list goes. The checks in between are EXPECTs, which do not leave the test early.
    SetStatusSink([&](const QString& text) { statuses << text; });
    {
        testsupport::ScopedMenuChoice choice(QStringLiteral("mnuCompilation"));
        page->picAlbum_MouseDown(1, 2);
        EXPECT_EQ(choice.Popups(), 1);
        EXPECT_EQ(choice.LastEntries(),
                  (QStringList{"View/Edit Info For All Songs On This CD", "Find Alternate CD Covers Online",
                               "Find Alternate CD Cover Locally", "Mark CD As Compilation"}));
    }
    SetStatusSink({});
    for (const QString& file : {mp3a, mp3b, wma, missing})
        EXPECT_EQ(Column(file, "Compilation"), QStringLiteral("Y")) << file.toStdString();
    // The open album was not the one clicked, so its row keeps N.
    EXPECT_EQ(Column(folder.FilePath(QStringLiteral("Music/Other.mp3")), "Compilation"), QStringLiteral("N"));
    EXPECT_EQ(testsupport::ReadRawId3v2(mp3a).text("TIT1"), QStringLiteral("Y"));
    EXPECT_EQ(testsupport::ReadRawId3v2(mp3b).text("TIT1"), QStringLiteral("Y"));
    ASSERT_TRUE(wmaFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(wmaFile.readAll(), wmaBytes);
    // One status for each row, the missing file included: 2 MP3 + 1 WMA + 1 missing = 4.
    EXPECT_EQ(statuses.filter(QStringLiteral("Please Wait...  Updating File #")).size(), 4);
    // The missing file is counted and reported, in a plain message that
    // lists it with why; its row is marked all the same.
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_TRUE(reports.reports[0].details.startsWith(missing + QStringLiteral(": ")))
        << reports.reports[0].details.toStdString();
    EXPECT_TRUE(reports.reports[0].module.isEmpty());
    EXPECT_FALSE(reports.reports[0].fatal);

    // An album without a band name is refused: no key may be empty. (A
    // cover's menu always names a band: the artist when the row has none.)
    ExecuteSQLCommand(QStringLiteral("UPDATE MusicLibrary1 SET Compilation = 'N'"), Db::Libraries);
    EXPECT_TRUE(MarkAlbumAsCompilation(QStringLiteral("Band"), QStringLiteral("Mix"), QString()).refused);
    EXPECT_EQ(Column(mp3a, "Compilation"), QStringLiteral("N"));
}

TEST_F(AlbumEditsTest, TrackMenuHidesOrEditsTheSong)
{
    // Qt reads "&" in a button's text as a shortcut mark, so the song has to be found by the
    // slot's file and not by its caption.
    const QString amp = library.AddWithFile({.Title = "Rock & Roll", .Album = "Hits", .Track = 1}, "Rock & Roll.mp3");
    const QString other = library.AddWithFile({.Title = "Ballad", .Album = "Hits", .Track = 2}, "Ballad.mp3");
    library.AddWithFile({.Title = "Solo", .Album = "Solo Album", .Track = 1}, "Solo.mp3");
    // By track, Rock & Roll comes first; by title, Ballad would take slot 1.
    options.Set(gblnListByTrack, true);
    Open(QStringLiteral("Hits"));
    ASSERT_EQ(page->SlotFileName(1), amp);
    Recorder recorder;
    ScopedScreenInterface<SongEditorScreen> editor(&recorder);
    ScopedScreenInterface<LibraryScreensRefresh> refresh(&recorder);

    {
        testsupport::LookMenuScope menus;
        menus.choose = QStringLiteral("mnuEditTags");
        page->cmdTitle_MouseDown(1, 2); // menus off: nothing
        EXPECT_EQ(menus.menusOpened, 0);
        options.Set(gblnShowMenus, true);
        page->cmdTitle_MouseDown(1, 2);
        ASSERT_GE(menus.shown.size(), 5);
        // Only the first five entries are compared; the menu may have more after them.
        EXPECT_EQ(menus.shown.mid(0, 5), (QStringList{"Edit Song Info", "-", "Delete Song From Music Library", "-",
                                                       "Change Text Color"}));
    }
    EXPECT_EQ(recorder.calls, (QStringList{QStringLiteral("EditSong %1 -> frmAlbumSelected").arg(amp)}));

    recorder.calls.clear();
    page->mnuDeleteSong_Click(); // answered No
    EXPECT_EQ(Column(amp, "Display"), QStringLiteral("Y"));
    EXPECT_TRUE(recorder.calls.isEmpty());
    {
        // This capture answers Yes for the block only, in place of the fixture's No.
        testsupport::ReportCapture yes(kAnswerYes);
        page->mnuDeleteSong_Click();
        EXPECT_EQ(yes.questions.size(), 1u);
    }
    // Deleting only sets Display to N for this one row. The other song keeps Y, and the file stays
    // on the disk.
    EXPECT_EQ(Column(amp, "Display"), QStringLiteral("N"));
    EXPECT_EQ(Column(other, "Display"), QStringLiteral("Y"));
    EXPECT_TRUE(QFile::exists(amp));
    EXPECT_EQ(recorder.calls, QStringList{QStringLiteral("RefreshLibraryScreens")});
    // The artist's songs without the hidden one, the grid in album order.
    EXPECT_EQ(page->lstTitles.size(), 2u);
    // The page has gone from the one open album to the artist as a whole: Ballad and Solo remain,
    // from the albums Hits and Solo Album.
    EXPECT_EQ(page->lstAlbums.size(), 2u);
    EXPECT_EQ(gstrAlbumGridOrder, QStringLiteral("Album"));
}

TEST_F(AlbumEditsTest, CoverMenuOpensTheEditorsForTheSelection)
{
    AddAlbums(2);
    options.Set(gblnShowMenus, true);
    Open(QStringLiteral("Album 1"));
    Recorder recorder;
    ScopedScreenInterface<MultiSongEditorScreen> multi(&recorder);
    ScopedScreenInterface<CoverFinderScreen> finder(&recorder);
    {
        testsupport::ScopedMenuChoice choice(QStringLiteral("mnuEditSongsInfo"));
        // This menu belongs to the open cover and so names Album 1. The strip's slot 1 in the
        // blocks below holds Album 2.
        page->picAlbumSelected_MouseDown(2);
    }
    {
        testsupport::ScopedMenuChoice choice(QStringLiteral("mnuChangeAlbumCover"));
        page->picAlbum_MouseDown(1, 2);
    }
    {
        ScopedPrompts cancelled(testsupport::OpenFileAnswer(QString()));
        testsupport::ScopedMenuChoice choice(QStringLiteral("mnuChangeAlbumCoverLocal"));
        page->picAlbum_MouseDown(1, 2);
    }
    {
        ScopedPrompts chosen(testsupport::OpenFileAnswer(QStringLiteral("/pictures/cover.jpg")));
        testsupport::ScopedMenuChoice choice(QStringLiteral("mnuChangeAlbumCoverLocal"));
        page->picAlbum_MouseDown(1, 2);
    }
    // Four menu picks but three calls: the cancelled picker must not reach UseLocalCover.
    EXPECT_EQ(recorder.calls, (QStringList{"EditAlbumSongs Band/Album 1 -> frmAlbumSelected",
                                           "FindCoverOnline Band/Album 2/Band -> frmAlbumSelected",
                                           "UseLocalCover Album 2 /pictures/cover.jpg"}));
    // The menu's selection has a file of the clicked album, its first song, although the page was
    // opened with A1-1.mp3.
    EXPECT_EQ(page->MenuSelection().fileName, folder.FilePath(QStringLiteral("Music/A2-1.mp3")));
}

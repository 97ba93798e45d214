// The artist, genre and home screens driven offscreen over fixture libraries.
#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "platform/ButtonApi.h"
#include "platform/LabelFit.h"
#include "platform/SkinnedButton.h"
#include "platform/Slider.h"
#include "platform/Twips.h"
#include "player/albumpage/AlbumPageState.h"
#include "player/albumpage/AlbumPage.h"
#include "player/albumpage/frmAlbumSelected.h"
#include "player/browse/BrowseState.h"
#include "player/browse/GenreResultsScreen.h"
#include "player/browse/frmArtists.h"
#include "player/browse/frmGenres.h"
#include "player/browse/frmHome.h"
#include "player/playback/NowPlayingDisplays.h"
#include "player/playback/NowPlayingModel.h"
#include "player/playback/PlaybackEngine.h"
#include "player/playback/frmFullScreenVideo.h"
#include "player/playback/PlaybackState.h"
#include "player/queue/QueueState.h"
#include "player/search/SearchState.h"
#include "player/base/ScreenInterface.h"
#include "player/base/ScreenRegistry.h"
#include "player/shell/AlbumPageScreen.h"
#include "player/shell/SearchResultsScreen.h"
#include "player/shell/ShellState.h"
#include "player/startup/StartupState.h"
#include "skins/ClassicSkinArt.h"
#include "skins/SkinTable.h"
#include "tests/player/PlayerTestScopes.h"
#include "tests/player/browse/BrowseTestSupport.h"
#include "tests/support/FakeAudioControl.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/LookMenuScope.h"
#include "common/SettingsStore.h"
#include "tests/support/ScreenPicture.h"
#include "tests/support/TestPaths.h"
#include "player/library/LibraryState.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/ReadableText.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

using namespace testsupport;

// BrowseQueries_test.cpp holds the same inline function. C++ requires such definitions to be
// identical if they are linked into one program, so a change here has to be made there as well.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// The Classic skin's files, drawn once per test process.
const QString& ClassicArtFolder()
{
    // A static folder stays on disk until the process ends, so the returned path remains good for
    // later tests.
    static QTemporaryDir dir;
    // The initialiser runs on the first call and not again, which spares later tests the drawing.
    // The result is not handed to the caller, so a failed drawing shows up as missing skin files
    // in the tests.
    static const bool drawn = GenerateClassicSkinArt(dir.path()).failed.isEmpty();
    Q_UNUSED(drawn)
    static const QString path = dir.path();
    return path;
}

// Copies files together with their place below the source folder. Empty folders are not carried
// over because the iterator lists files alone. QFile::copy does not overwrite, so a file already
// at the target stays as it is.
void CopyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(file);
        // QFile::copy does not create folders, so the target's parent folder has to be made first.
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(file, target);
    }
}

// Builds distinct names such as "A Artist 000" and "B Artist 001". The letter starts over after
// 26, so number 26 is "A Artist 026" and sorts before "B Artist 001".
std::vector<FixtureSong> Artists(int count)
{
    std::vector<FixtureSong> songs;
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("%1 Artist %2").arg(QChar('A' + i % 26)).arg(i, 3, 10, QLatin1Char('0'));
        songs.push_back(Song(name, QStringLiteral("Song %1").arg(i)));
    }
    return songs;
}

// The results screen as the genre screen hands it a presentation; it has no
// window, so the genre screen stays in front.
struct RecordingResultsScreen final : SearchResultsScreen {
    void ShowResults(ResultsOwner&, const ResultsHeader& header) override
    {
        // Counts the calls and keeps the newest header, so a test can check both that a choice led
        // to one presentation and what was in it.
        ++shown;
        last = header;
    }
    QWidget* Window() override { return nullptr; }
    int shown = 0;
    ResultsHeader last;
};

// Sets up a library, a skin and known options for screens that are built inside the tests. As
// locals of the test body those screens are destroyed before TearDown runs and before the
// fixture's folder and library go.
class BrowseScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.IsValid());
        ASSERT_TRUE(library.IsValid());
        // The art is copied into each test's own program folder, so a test that changes skin files
        // cannot spoil the shared originals.
        CopyTree(ClassicArtFolder(), folder.Path());
        ASSERT_TRUE(SeedClassicSkinRows());
        options.Set(gstrActiveSkin, QStringLiteral("Classic"));
        // The order matters: the rows are seeded and the active skin is named before the table is
        // invalidated. Invalidated earlier, it could be read again with the old values.
        InvalidateSkinTable();
        options.Set(gstrCurrentMusicLibrary, library.Table());
        options.Set(gblnUseAllCaps, false);
        options.Set(gblnReverseNames, false);
        options.Set(gblnCreditMode, false);
        options.Set(gblnKeyboardMappings, false);
        options.Set(gblnAnimateScreens, false);
        options.Set(gblnOneClickPlay, false);
        options.Set(gblnShowPlayNOWButton, true);
        options.Set(gblnShowAddToTopButton, true);
        // These selections, the queue and the list of open screens are globals that outlive a
        // test. Without the reset, a screen opened in one test would still be in lstScreens in the
        // next.
        gstrFirstGenreLetter.clear();
        gstrSelectedGenre.clear();
        gstrSearchSortBy.clear();
        gstrAlbumGridOrder.clear();
        ClearQueue();
        lstScreens.clear();
        gfrmCurrentScreen = ScreenId::None;
    }
    // Empties the shared queue so that entries made up for one test are not left for whatever runs
    // next.
    void TearDown() override { ClearQueue(); }

    // The screen as the main window frames it, saved for review.
    static void SavePicture(QWidget& form, const QString& name)
    { testsupport::SaveScreenPicture(form, name); }

    // Lists the 1-based numbers of the buttons that show. isVisibleTo asks whether a button would
    // show if the form did, so this also works on a form that is hidden or was never shown, where
    // isVisible would be false for each button.
    static std::vector<int> ShownArtistButtons(const frmArtists& form)
    {
        std::vector<int> shown;
        for (int i = 1; i <= 13; ++i) {
            if (form.cmdArtist.at(size_t(i))->isVisibleTo(&form))
                shown.push_back(i);
        }
        return shown;
    }

    testsupport::ScopedOptions options;
    TempProgramFolder folder;
    ReportCapture reports;
    FixtureLibrary library{folder};
};

} // namespace

TEST_F(BrowseScreens, ArtistPagesByListSize)
{
    struct Case {
        int names;
        QString maxPage;
        bool paged;
        size_t lastPageButtons;
    } cases[] = {{0, "0", false, 0}, {13, "1", false, 13}, {14, "2", true, 1}, {26, "2", true, 13}};
    for (const Case& c : cases) {
        library.Clear();
        ASSERT_TRUE(library.Add(Artists(c.names)));
        // The library is filled before the form is built, because the checks follow directly on
        // construction without a call to show.
        frmArtists form;
        EXPECT_EQ(form.lblMaxPage->text(), c.maxPage) << c.names;
        EXPECT_EQ(form.lblPage->text(), "1");
        EXPECT_EQ(form.cmdPageDown->isVisibleTo(&form), c.paged);
        EXPECT_EQ(form.sldArtists->isVisibleTo(&form), c.paged);
        EXPECT_EQ(ShownArtistButtons(form).size(), size_t(std::min(c.names, 13)));
        form.cmdPageDown_Click();
        form.cmdPageDown_Click(); // past the last page: nothing changes
        EXPECT_EQ(form.lblPage->text(), c.paged ? "2" : "1");
        EXPECT_EQ(ShownArtistButtons(form).size(), c.lastPageButtons);
        // Two steps up from page 2 check the lower end in the same way: the second one must not
        // lead below page 1.
        form.cmdPageUp_Click();
        form.cmdPageUp_Click();
        EXPECT_EQ(form.lblPage->text(), "1");
    }
}

TEST_F(BrowseScreens, NothingPlayingShowsNoNowPlayingCaption)
{
    ASSERT_TRUE(library.Add(Artists(3)));
    frmArtists form;
    // Goes through the labels of the whole form by their text, so a caption counts wherever it
    // stands and whatever its object is called.
    for (const QLabel* label : form.findChildren<QLabel*>())
        EXPECT_FALSE(label->isVisibleTo(&form) && label->text() == QLatin1String("Now Playing"))
            << label->objectName().toStdString();
}

// The letter thumb slides between the page buttons, never under them.
TEST_F(BrowseScreens, LetterSlidersLieBetweenTheirPageButtons)
{
    // Thirty artists need three pages of thirteen, so the artist screen is one that has paging.
    // The checks compare geometry and not visibility, and so hold for the genre screen without any
    // genres.
    ASSERT_TRUE(library.Add(Artists(30)));
    frmArtists artists;
    frmGenres genres;
    const struct {
        const char* name;
        QWidget* slider;
        QWidget* up;
        QWidget* down;
    } cases[] = {{"artists", artists.sldArtists, artists.cmdPageUp, artists.cmdPageDown},
                 {"genres", genres.sldArtists, genres.cmdGenrePageUp, genres.cmdGenrePageDown}};
    for (const auto& c : cases) {
        EXPECT_FALSE(c.slider->geometry().intersects(c.up->geometry())) << c.name;
        EXPECT_FALSE(c.slider->geometry().intersects(c.down->geometry())) << c.name;
        // The height check keeps a slider squeezed to almost nothing from passing the two tests
        // for overlap.
        EXPECT_GT(c.slider->height(), 300) << c.name;
    }
}

TEST_F(BrowseScreens, LetterJumpThenNextPage)
{
    std::vector<FixtureSong> songs;
    // Rows 0 to 19 begin with A and rows 20 to 39 with M, so the first M stands in the middle of
    // page 2.
    for (int i = 0; i < 40; ++i)
        songs.push_back(Song(QStringLiteral("%1 Name %2").arg(i < 20 ? 'A' : 'M').arg(i, 2, 10, QLatin1Char('0')), "T"));
    ASSERT_TRUE(library.Add(songs));
    frmArtists form;
    form.Form_KeyPress('M');
    // The jump puts row 20 on the first button instead of the start of its page. Thirteen buttons
    // then show rows 20 to 32, and the page number is that of row 20: 20 / 13 + 1 = 2.
    EXPECT_EQ(TagOf(form.cmdArtist[1]), "M Name 20");
    EXPECT_EQ(TagOf(form.cmdArtist[13]), "M Name 32");
    EXPECT_EQ(form.lblPage->text(), "2");
    form.cmdPageDown_Click();
    // Paging on from a jump returns to the regular pages: page 3 begins at row 2 * 13 = 26, so
    // rows 26 to 32 appear a second time.
    EXPECT_EQ(TagOf(form.cmdArtist[1]), "M Name 26");
    EXPECT_EQ(form.lblPage->text(), "3");

    form.Form_KeyPress('Z'); // nothing from Z on: back to the names beginning with A
    EXPECT_EQ(TagOf(form.cmdArtist[1]), "A Name 00");

    for (bool* mode : {&gblnCreditMode, &gblnKeyboardMappings}) {
        *mode = true;
        // With either mode on, a letter key must not move the list. Both flags are tried in turn
        // and switched off again, since the key event below needs them off.
        form.Form_KeyPress('M');
        EXPECT_EQ(TagOf(form.cmdArtist[1]), "A Name 00");
        *mode = false;
    }
    // Sends a real key event to cover the way from Qt to the handler. The lower-case m must find
    // the names with a capital M.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_M, Qt::NoModifier, QStringLiteral("m"));
    QCoreApplication::sendEvent(&form, &press);
    EXPECT_EQ(TagOf(form.cmdArtist[1]), "M Name 20");
}

TEST_F(BrowseScreens, NamesWithoutCaptionLeaveTheirPlaceEmpty)
{
    FixtureSong comma = Song(", Odd", "T");
    // The band repeats the artist so that it merges with it and the list keeps exactly three
    // entries.
    comma.BandName = ", Odd";
    FixtureSong blank = Song("", "T");
    blank.BandName = "";
    ASSERT_TRUE(library.Add({comma, blank, Song("Zed", "T")}));
    frmArtists form;
    // "" and ", Odd" sort first and keep their (hidden) places.
    EXPECT_EQ(ShownArtistButtons(form), std::vector<int>{3});
    EXPECT_EQ(TagOf(form.cmdArtist[3]), "Zed");
}

TEST_F(BrowseScreens, ArtistHandOverToTheAlbumPage)
{
    ASSERT_TRUE(library.Add(Song("Harbour Lights, The", "T")));
    // Set before the form is built, so that the button gets its caption with the reversal already
    // on.
    options.Set(gblnReverseNames, true);
    frmArtists form;
    EXPECT_EQ(form.cmdArtist[1]->text(), "The Harbour Lights");
    form.show();
    gstrAlbumGridOrder = QStringLiteral("CDYear");
    form.cmdArtist_Click(1);
    EXPECT_EQ(gfrmCurrentScreen, ScreenId::Artists);
    // The page receives the name as stored and not the reversed caption. A lookup by "The Harbour
    // Lights" would find no such artist in the library.
    EXPECT_EQ(browsetest::PageSelection().artist, "Harbour Lights, The");
    EXPECT_EQ(browsetest::PageSelection().bandName, "Harbour Lights, The");
    // The order "CDYear" left by the album page stands for sort key 5. The second click below,
    // with that order empty, gets 0, the same key as "Album".
    EXPECT_EQ(lstAlbums.SortKey(), 5);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(lstScreens, QList<ScreenId>{ScreenId::AlbumSelected});

    gstrAlbumGridOrder.clear();
    options.Set(gstrOrderAlbumsBy, QStringLiteral("CDYear")); // the page's last order counts, not the setting
    form.cmdArtist_Click(1);
    EXPECT_EQ(lstAlbums.SortKey(), 0);
    // The second click finds the album page in the list already, so it must not appear there
    // twice.
    EXPECT_EQ(lstScreens, QList<ScreenId>{ScreenId::AlbumSelected});
    EXPECT_EQ(AlbumListSortKeyFor("Album"), 0);
}

TEST_F(BrowseScreens, NowPlayingPanelShowsItsCoverAndItsCoverFrameAndFullScreenAct)
{
    const FixtureSong song = Song("Harbour Lights", "Tide");
    ASSERT_TRUE(library.Add(song));
    options.Set(gblnShowAlbumCoverFrames, true);
    // The queue's front entry stands for the song playing. The model below is given the same
    // names, since opening the album draws on the queue as well as on what the panel shows.
    QueueEntry playing;
    playing.FileName = song.FileName;
    playing.Artist = song.Artist;
    playing.BandName = song.BandName;
    playing.Album = song.Album;
    SetQueue({playing});
    frmArtists form;
    NowPlaying().Update([&](NowPlayingState& s) {
        s.hasSong = true;
        s.fileName = song.FileName;
        s.artist = song.Artist;
        s.artistTag = song.Artist;
        s.album = song.Album;
        // The model keeps one flag for each panel, so Full Screen is offered here without touching
        // the other screens' panels.
        s.fullScreenButton[PanelIndex(NowPlayingPanel::Artists)] = true;
    });
    // childAt passes over hidden children and isVisible needs a shown parent, so the form has to
    // be shown before the checks on cover and video.
    form.show();
    // The cover lies over its frame, where a touch reaches it.
    const QPoint coverCentre = form.picAlbum->geometry().center();
    EXPECT_EQ(form.childAt(coverCentre), form.picAlbum);

    // A video plays inside the cover frame, which stays whole around it (it
    // ran 9 pixels past the frame's foot).
    NowPlaying().Update([](NowPlayingState& s) { s.videoLayout[PanelIndex(NowPlayingPanel::Artists)] = true; });
    ASSERT_TRUE(form.picVideo->isVisible());
    const QRect frame = form.picFrmAlbum->geometry();
    const QRect video = form.picVideo->geometry();
    // The frame's rectangle is shrunk by 8 pixels on each side, so the video has to leave a border
    // of at least that width.
    EXPECT_TRUE(frame.adjusted(8, 8, -8, -8).contains(video)) << "video " << video.top() << "-" << video.bottom()
                                                               << ", frame " << frame.top() << "-" << frame.bottom();
    NowPlaying().Update([](NowPlayingState& s) { s.videoLayout[PanelIndex(NowPlayingPanel::Artists)] = false; });

    // Full Screen (shown while a video plays) opens the full-screen window.
    ASSERT_TRUE(form.cmdFullScreen->isVisibleTo(&form));
    form.cmdFullScreen->click();
    ASSERT_NE(FullScreenVideo(), nullptr);
    EXPECT_TRUE(FullScreenVideo()->isVisible());
    // The full-screen window does not belong to this form and would stay open over the rest of the
    // test.
    FullScreenVideo()->hide();

    // The cover and the frame open the playing song's album page, and it
    // lists the song also while the panel shows the name reversed (the frame
    // opened an empty page for "Lights, Harbour" shown as "Harbour Lights").
    for (bool reversed : {false, true}) {
        options.Set(gblnReverseNames, reversed);
        EditQueue([&](std::vector<QueueEntry>& q) {
            q.front().Artist = reversed ? QStringLiteral("Lights, Harbour") : song.Artist;
        });
        library.Clear();
        FixtureSong listed = song;
        // Artist and band in the library follow the queue entry edited just above. In the reversed
        // round they read "Lights, Harbour", and both sides must agree for the page to find the
        // song.
        listed.Artist = listed.BandName = QueueEntries().front().Artist;
        // This round's song gets a real file in the test's folder, and the queue entry is pointed
        // to the same path below.
        listed.FileName = folder.FilePath(QStringLiteral("Music/tide.mp3"));
        ASSERT_TRUE(WriteSongFile(listed.FileName));
        ASSERT_TRUE(library.Add(listed));
        EditQueue([&](std::vector<QueueEntry>& q) {
            q.front().BandName = listed.BandName;
            q.front().FileName = listed.FileName;
        });
        // The labels are written anew after the queue has changed. The panel then reads "Harbour
        // Lights" in both rounds, once as stored and once turned round from "Lights, Harbour".
        WriteNowPlayingLabels();
        ASSERT_EQ(form.lblArtist->text(), QStringLiteral("Harbour Lights"));
        // The casts give both widgets one type, without which the braced list could not be
        // deduced.
        for (QWidget* opener : {static_cast<QWidget*>(form.picAlbum), static_cast<QWidget*>(form.frmAlbum)}) {
            SCOPED_TRACE(opener->objectName().toStdString() + (reversed ? " reversed" : ""));
            form.show();
            // Undoes what the previous click left behind. Otherwise the selection and titles from
            // the cover would let the check on the frame pass even if the frame opened nothing.
            lstScreens.clear();
            AlbumSelectedForm()->SetSelection({});
            AlbumSelectedForm()->lstTitles.clear();
            QTest::mouseClick(opener, Qt::LeftButton, {}, QPoint(5, opener->height() / 2));
            EXPECT_EQ(browsetest::PageSelection().album, song.Album);
            EXPECT_EQ(browsetest::PageSelection().artist, listed.Artist);
            ASSERT_EQ(AlbumSelectedForm()->lstTitles.size(), 1u);
            EXPECT_EQ(AlbumSelectedForm()->lstTitles.front().FileName, listed.FileName);
            EXPECT_EQ(lstScreens, QList<ScreenId>{ScreenId::AlbumSelected});
            EXPECT_FALSE(form.isVisible());
        }
    }
    // The now-playing model is shared beyond this form, so the song and the button flag are taken
    // back at the end.
    NowPlaying().Update([](NowPlayingState& s) {
        s.hasSong = false;
        s.fullScreenButton[PanelIndex(NowPlayingPanel::Artists)] = false;
    });
}

// The now-playing panel's cover and frame open the song's album with the
// stored artist and the entry's band (the frame passed the artist as shown,
// "MARLOWE", as artist and band); neither touches the year. With AnimateCovers the panel clears the
// way for the flying cover and is whole again afterwards.
TEST_F(BrowseScreens, PanelHandsTheSongPlayingToTheAlbumPage)
{
    // Stands in for the album page and records each selection it is given. While it is being
    // filled it also looks at the artist screen, which shows whether the buttons were out of the
    // way at that moment.
    struct AlbumPage : AlbumPageScreen {
        void FillForArtist(const QString&) override {}
        void FillForAlbum(const AlbumSelection& choice) override
        {
            choices.push_back(choice);
            shown = choice;
            buttonsShownWhileOpening.push_back(!form->cmdArtist[1]->isHidden());
        }
        void ShowTrack(const QString&) override {}
        QWidget* PageWidget() override { return &window; }
        AlbumSelection CurrentSelection() const override { return shown; }
        // The year is set beforehand so that the checks at the end can tell a year left alone from
        // one overwritten. CurrentSelection hands it to the caller, and it has to come back
        // unchanged.
        AlbumSelection shown{.year = QStringLiteral("1970")}; // the album the page showed before
        QWidget window;
        frmArtists* form = nullptr;
        std::vector<AlbumSelection> choices;
        std::vector<bool> buttonsShownWhileOpening;
    } page;
    // The scope holds a pointer to the page, so the page must be declared first and thereby
    // destroyed after it.
    ScopedScreenInterface<AlbumPageScreen> scope(&page);
    ASSERT_TRUE(library.Add(Artists(3)));
    frmArtists form;
    // FillForAlbum reads through this pointer, so it has to be set before the first click on the
    // cover.
    page.form = &form;
    QueueEntry playing;
    playing.FileName = QStringLiteral("/music/tides.mp3");
    playing.BandName = QStringLiteral("The Band");
    SetQueue({playing});
    // A long album name: smaller or ending in an ellipsis in the panel, whole
    // in what the cover opens.
    const QString album = testsupport::LongAlbumName();
    NowPlaying().Update([&](NowPlayingState& s) {
        s.hasSong = true;
        s.artist = QStringLiteral("MARLOWE");
        s.artistTag = QStringLiteral("Marlowe");
        s.album = album;
        s.fileName = QStringLiteral("/music/tides.mp3");
    });
    // The label may shorten the long name, so just the fit and the beginning are checked. The full
    // name is compared in the recorded selections below.
    EXPECT_TRUE(LabelTextFits(*form.lblAlbum)) << form.lblAlbum->text().toStdString();
    EXPECT_TRUE(form.lblAlbum->text().startsWith(QStringLiteral("Tides Of The Northern Harbour")));
    EXPECT_EQ(form.lblAlbum2->text(), form.lblAlbum->text());
    for (bool animate : {false, true}) {
        options.Set(gblnAnimateCovers, animate);
        form.show();
        form.picAlbum_Click();
        // The first button may be missing at the moment of opening only when covers are animated.
        // The checks that follow look at the state after the call, when the three buttons must be
        // back in both rounds.
        EXPECT_EQ(page.buttonsShownWhileOpening.back(), !animate);
        EXPECT_TRUE(form.isHidden());
        EXPECT_EQ(ShownArtistButtons(form), (std::vector<int>{1, 2, 3})) << animate;
        EXPECT_FALSE(form.cmdPageDown->isVisibleTo(&form)) << "a page that is not full shows no paging";
        EXPECT_FALSE(form.lblArtist->isHidden()) << animate;
        EXPECT_TRUE(form.picAniAlbum->isHidden());
    }
    form.frmAlbum_Click();
    // Two clicks on the cover, one for each animation setting, and one on the frame make three
    // selections, and they have to be alike.
    ASSERT_EQ(page.choices.size(), 3u);
    for (const AlbumSelection& choice : page.choices) {
        EXPECT_EQ(choice.artist, QStringLiteral("Marlowe"));
        EXPECT_EQ(choice.bandName, QStringLiteral("The Band"));
        EXPECT_EQ(choice.album, album);
        EXPECT_EQ(choice.fileName, QStringLiteral("/music/tides.mp3"));
        EXPECT_EQ(choice.year, QStringLiteral("1970"));
    }
    // Clears the shared now-playing state so that later screens do not come up with this song.
    ResetNowPlayingState();
}

TEST_F(BrowseScreens, GenrePagesByListSize)
{
    struct Case {
        int rows;
        QString maxPage;
        bool paged;
        size_t lastPage;
    } cases[] = {{0, "0", false, 0}, {12, "1", false, 12}, {13, "2", true, 1}, {24, "2", true, 12}, {25, "3", true, 1}};
    for (const Case& c : cases) {
        library.Clear();
        std::vector<FixtureSong> songs;
        for (int i = 0; i < c.rows; ++i) {
            FixtureSong s = Song("A", QString::number(i));
            // Each song gets a genre of its own, so the number of songs equals the number of
            // entries. The two-digit numbers keep the text order equal to the order of creation.
            s.Genre = QStringLiteral("Genre %1").arg(i, 2, 10, QLatin1Char('0'));
            songs.push_back(s);
        }
        ASSERT_TRUE(library.Add(songs));
        frmGenres form;
        form.show(); // the list is read when the screen is first shown
        EXPECT_EQ(form.lblMaxPage->text(), c.maxPage) << c.rows;
        EXPECT_EQ(form.lblPage->text(), "1");
        EXPECT_EQ(form.cmdGenrePageUp->isVisibleTo(&form), c.paged);
        // Five steps are more than the largest case of three pages needs, so the display has to
        // stop at the last page. An empty list stays on page 1 although its maximum reads 0.
        for (int i = 0; i < 5; ++i)
            form.cmdGenrePageDown_Click();
        size_t shown = 0;
        for (int i = 1; i <= 12; ++i)
            shown += form.cmdGenre.at(size_t(i))->isVisibleTo(&form) ? 1 : 0;
        EXPECT_EQ(shown, c.lastPage) << c.rows;
        EXPECT_EQ(form.lblPage->text(), c.maxPage == "0" ? "1" : c.maxPage);
    }
}

TEST_F(BrowseScreens, GenreChoiceListsItsSongsAndStaysPressed)
{
    FixtureSong a = Song("Amy", "One");
    a.Genre = "R&B";
    a.SongDecade = "1990's";
    FixtureSong b = Song("Bob", "Two");
    b.Genre = "R&B";
    b.SongDecade = "1990's";
    ASSERT_TRUE(library.Add({a, b}));
    options.Set(gblnUseAllCaps, true);
    RecordingResultsScreen results;
    // Puts the recorder in place of the results screen for this test. It is declared after the
    // recorder and so releases it before the recorder is destroyed.
    ScopedScreenInterface<SearchResultsScreen> resultsScreen(&results);
    frmGenres form;
    form.show(); // the list is read when the screen is first shown
    ASSERT_EQ(lstGenres.size(), 2u);
    // The capitals reach the name, here the S of 1990'S, but not the count line.
    EXPECT_EQ(form.cmdGenre[1]->text(), "1990'S\n\n(2 Selections)");
    EXPECT_EQ(TagOf(form.cmdGenre[2]), "R&&B");

    form.cmdGenre_Click(2);
    // The button's tag holds "R&&B", while the selected genre has to be the stored "R&B" for the
    // query to match. The title below is display text again and carries the doubled ampersand.
    EXPECT_EQ(gstrSelectedGenre, "R&B");
    EXPECT_EQ(gintSelectedGenreIndex, 2);
    EXPECT_EQ(gintSearchResultsSource, 2);
    EXPECT_TRUE(gblnSearchTitles);
    EXPECT_FALSE(gblnDecadeResults);
    EXPECT_EQ(gstrSearchSortBy, "Artist");
    ASSERT_EQ(results.shown, 1);
    EXPECT_EQ(results.last.count, 2);
    EXPECT_EQ(results.last.title, "All Songs In The R&&B Genre");
    EXPECT_EQ(form.lstResults.size(), 2u);

    // Showing page 1 again fills its buttons anew. The chosen genre must still look pressed
    // afterwards and its neighbour must not.
    form.ScrollGenres(1);
    EXPECT_EQ(abmGetValue(form.cmdGenre[2]), 1);
    EXPECT_EQ(abmGetValue(form.cmdGenre[1]), 0);

    form.cmdGenre_Click(1);
    EXPECT_TRUE(gblnDecadeResults);
    // Button 1 is the decade, and its higher sort bar of 3600 shows that the header handed over
    // came from the decade query.
    EXPECT_EQ(results.last.sortBarHeight, 3600);
}

TEST_F(BrowseScreens, HomeAfterLoadAndTabs)
{
    FixtureSong played = Song("Amy", "Hit");
    played.TimesPlayed = 3;
    ASSERT_TRUE(library.Add({played, Song("Bob", "Quiet")}));
    frmHome form;
    // The form comes up with the statistics panel open and its tab, number 4, pressed. The play
    // buttons and the artist button stay hidden because nothing has been chosen yet.
    EXPECT_TRUE(form.picStatistics->isVisibleTo(&form));
    EXPECT_EQ(form.picStatistics->x(), TwipsToPixels(2580));
    EXPECT_EQ(abmGetValue(form.cmdFrame[4]), 1);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(abmGetValue(form.cmdFrame.at(size_t(i))), 0);
    for (SkinnedButton* b : {form.cmdPlay, form.cmdAddToTop, form.cmdPlayNow, form.cmdGoToArtist})
        EXPECT_FALSE(b->isVisibleTo(&form));
    EXPECT_EQ(form.lblTotalCount->text(), "2");
    EXPECT_EQ(form.lblTotalCount2->text(), "2");
    EXPECT_EQ(form.lblCurrentLibrary->text(), library.Table());
    EXPECT_TRUE(form.lblWelcome->text().startsWith("Welcome To Velmora 8.1"));
    EXPECT_EQ(form.cmdFrame[1]->text(), "");

    form.cmdFrame_Click(1);
    EXPECT_TRUE(form.picPopularSongs->isVisibleTo(&form));
    EXPECT_FALSE(form.picStatistics->isVisibleTo(&form));
    EXPECT_EQ(form.picPopularSongs->x(), TwipsToPixels(2550));
    // One of the two songs has been played, so the list of most played songs fills its first
    // button and hides the second.
    EXPECT_TRUE(form.cmdPopularSong[1]->isVisibleTo(&form));
    EXPECT_FALSE(form.cmdPopularSong[2]->isVisibleTo(&form));

    options.Set(gblnAnimateScreens, true);
    form.cmdFrame_Click(3);
    // With animation on, the panel must have reached the same resting place as without it by the
    // time the click returns.
    EXPECT_EQ(form.picNewSongs->x(), TwipsToPixels(2550));
    // A smaller step means more positions, 25 at 333 against 17 at 500. The last one at 333 is
    // 2588 and not the 2550 where a panel rests, so the slide positions alone do not bring it
    // there.
    EXPECT_EQ(HomeSlidePositions(500).size(), 17u);
    EXPECT_EQ(HomeSlidePositions(333).size(), 25u);
    EXPECT_EQ(HomeSlidePositions(333).back(), 2588);
    // A third version number of 0 is left out of the greeting.
    EXPECT_EQ(HomeWelcomeText(8, 1, 0), "Welcome To Velmora 8.1");
    EXPECT_EQ(HomeWelcomeText(8, 1, 2), "Welcome To Velmora 8.1.2");
}

TEST_F(BrowseScreens, HomeSongActionsByQueueLength)
{
    FixtureSong played = Song("Amy", "Hit");
    played.TimesPlayed = 3;
    ASSERT_TRUE(library.Add({played, Song("Bob", "Quiet"), Song("Cat", "Other")}));
    // The real playback engine on the shared fake: a play is a song loaded.
    testsupport::FakeAudioControl audio;
    // Declared after the fake, so it is destroyed first and the engine is not left with a fake
    // that is gone.
    playertest::ScopedAudioControl audioInPlace(&audio);
    // Counts the songs handed to the fake for loading. Comparing this number tells starting a song
    // apart from merely adding one to the queue.
    const auto plays = [&audio] { return audio.CallsOf("LoadSoundFast").size(); };
    frmHome form;
    form.cmdFrame_Click(1);

    // PLAY is offered at any queue length, PLAY NOW!! from one entry on and PLAY NEXT from two,
    // since with a single entry the next place is the end of the queue anyway.
    struct Case {
        int queued;
        bool play, playNow, playNext;
    } cases[] = {{0, true, false, false}, {1, true, true, false}, {2, true, true, true}};
    for (const Case& c : cases) {
        std::vector<QueueEntry> queued;
        for (int i = 0; i < c.queued; ++i)
            queued.push_back(QueueEntry{.FileName = QStringLiteral("/other/%1.mp3").arg(i)});
        SetQueue(queued);
        // The buttons stay as the previous round left them, so they are hidden first. What shows
        // afterwards is then the work of this click.
        for (SkinnedButton* b : {form.cmdPlay, form.cmdAddToTop, form.cmdPlayNow})
            b->hide();
        form.cmdPopularSong_Click(1);
        EXPECT_EQ(form.cmdPlay->isVisibleTo(&form), c.play) << c.queued;
        EXPECT_EQ(form.cmdPlayNow->isVisibleTo(&form), c.playNow) << c.queued;
        EXPECT_EQ(form.cmdAddToTop->isVisibleTo(&form), c.playNext) << c.queued;
    }

    // PLAY with an empty queue: the song becomes entry 0 and starts.
    ClearQueue();
    // The flag is separate from the queue and is reset along with it, so that PLAY starts from a
    // state in which nothing plays.
    gblnPlaying = false;
    form.cmdPopularSong_Click(1);
    form.cmdPlay_Click();
    ASSERT_EQ(QueueEntries().size(), 1u);
    EXPECT_EQ(QueueEntries()[0].FileName, "/music/Amy/Album/Hit.mp3");
    EXPECT_EQ(plays(), 1u);
    EXPECT_FALSE(form.cmdPlay->isVisibleTo(&form));

    // PLAY NEXT behind the playing song; PLAY NOW!! into an emptied queue
    // queues and plays as PLAY would.
    form.cmdFrame_Click(3);
    form.cmdNewSong_Click(2);
    form.cmdAddToTop_Click();
    ASSERT_EQ(QueueEntries().size(), 2u);
    // The new song goes behind entry 0, which is the one playing. The button's tag carries the
    // file name, so the check needs no knowledge of how the new songs are ordered.
    EXPECT_EQ(QueueEntries()[1].FileName, TagOf(form.cmdNewSong[2]));
    ClearQueue();
    gblnPlaying = false;
    form.cmdNewSong_Click(3);
    form.cmdPlayNow_Click();
    ASSERT_EQ(QueueEntries().size(), 1u);
    // Two loads in total: one from PLAY before and one from PLAY NOW!! here. PLAY NEXT in between
    // therefore loaded nothing.
    EXPECT_EQ(plays(), 2u);

    // Credit mode without credits offers nothing; OneClickPlay queues at once.
    for (SkinnedButton* b : {form.cmdPlay, form.cmdAddToTop, form.cmdPlayNow})
        b->hide();
    options.Set(gblnCreditMode, true);
    // The credits are set to 0 so that the click has nothing to spend and must not bring up PLAY.
    gintCredits = 0;
    form.cmdNewSong_Click(3);
    EXPECT_FALSE(form.cmdPlay->isVisibleTo(&form));
    options.Set(gblnCreditMode, false);
    options.Set(gblnOneClickPlay, true);
    const size_t before = QueueEntries().size();
    form.cmdNewSong_Click(2);
    // With one-click play the song button itself queues the song, so the queue grows by one and
    // PLAY stays hidden.
    EXPECT_EQ(QueueEntries().size(), before + 1);
    EXPECT_FALSE(form.cmdPlay->isVisibleTo(&form));
    gblnPlaying = false;
}

TEST_F(BrowseScreens, HomeArtistOpensTheAlbumPage)
{
    FixtureSong played = Song("Bob & Co", "Hit");
    played.TimesPlayed = 1;
    ASSERT_TRUE(library.Add(played));
    // Animation is on, and the checks right after the click still expect the home screen to be
    // hidden and the album page to have its artist.
    options.Set(gblnAnimateScreens, true);
    frmHome form;
    form.show();
    form.cmdFrame_Click(2);
    EXPECT_EQ(form.cmdPopularArtist[1]->text(), "Bob && Co\n (1 Play)");
    form.cmdPopularArtist_Click(1);
    // The page gets the stored name with its single ampersand, although the button's text doubles
    // it.
    EXPECT_EQ(browsetest::PageSelection().artist, "Bob & Co");
    EXPECT_EQ(gfrmCurrentScreen, ScreenId::Home);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.cmdGoToArtist->isVisibleTo(&form));
    // The button must not stay pressed, or it would look chosen when the user comes back to the
    // home screen.
    EXPECT_EQ(abmGetValue(form.cmdPopularArtist[1]), 0);
}

TEST_F(BrowseScreens, ScreensOnADemoLibraryForReview)
{
    const char* artists[] = {"Harbour Lights, The", "Amber Vale", "Blue Cedar", "Copper Moth", "Delta Fern",
                             "Ember & Ash", "Fable Road", "Granite Sky", "Hollow Pines", "Iris Lane",
                             "Juniper Bay", "Kestrel Drive", "Lumen Coast", "Marble Fox", "Nightjar"};
    const char* genres[] = {"Rock", "Jazz", "Blues", "Pop", "Folk", "Soul", "Country", "Electronic"};
    const char* decades[] = {"1960's", "1970's", "1980's", "1990's", "2000's"};
    std::vector<FixtureSong> songs;
    // The different remainders mix the fields: 15 artists with four songs each, 8 genres and 5
    // decades. The play counts run from 0 to 10, where songs 0, 11, 22 and so on stay unplayed,
    // and the ratings run from -3 to 3.
    for (int i = 0; i < 60; ++i) {
        FixtureSong s = Song(QLatin1String(artists[i % 15]), QStringLiteral("Track %1").arg(i + 1),
                             QStringLiteral("Album %1").arg(i % 9 + 1));
        s.Genre = QLatin1String(genres[i % 8]);
        s.SongDecade = QLatin1String(decades[i % 5]);
        s.TimesPlayed = (i * 7) % 11;
        s.Rating = QString::number(i % 7 - 3);
        // Taking the day modulo 28 keeps each date valid, February included.
        s.DateAdded = QStringLiteral("2024-%1-%2T10:30:00").arg(i % 12 + 1, 2, 10, QLatin1Char('0')).arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
        songs.push_back(s);
    }
    ASSERT_TRUE(library.Add(songs));
    gstrStartTime = QStringLiteral("December 17, 2026 @ 9:00:00 am");
    options.Set(gblnReverseNames, true);
    {
        frmArtists form;
        // No song is playing here, so the panel's texts are filled in by hand to give the saved
        // picture some content.
        form.lblArtist->setText(QStringLiteral("Amber Vale"));
        form.lblArtist2->setText(QStringLiteral("Amber Vale"));
        form.lblTitle->setText(QStringLiteral("Track 2"));
        form.lblTitle2->setText(QStringLiteral("Track 2"));
        // Thirteen of the fifteen artists on page 1, names reversed back.
        int shown = 0;
        for (int i = 1; i <= 13; ++i)
            shown += form.cmdArtist.at(size_t(i))->isVisibleTo(&form) ? 1 : 0;
        EXPECT_EQ(shown, 13);
        EXPECT_EQ(form.lblPage->text(), "1");
        EXPECT_EQ(form.lblArtist->text(), "Amber Vale");
        SavePicture(form, QStringLiteral("frmArtists"));
    }
    {
        frmGenres form;
        form.show(); // the list is read when the screen is first shown
        // The eight genres are listed.
        QStringList captions;
        for (int i = 1; i <= 12; ++i)
            if (form.cmdGenre.at(size_t(i))->isVisibleTo(&form))
                captions << abmGetCaption(form.cmdGenre.at(size_t(i)));
        // Five decades and eight genres make 13 entries for 12 buttons. The decades come first, so
        // page 1 shows them and seven genres in order up to Rock, Jazz among them, and Soul falls
        // on page 2.
        EXPECT_GE(captions.size(), 8);
        EXPECT_TRUE(captions.join(QLatin1Char('|')).contains(QStringLiteral("Jazz"), Qt::CaseInsensitive));
        SavePicture(form, QStringLiteral("frmGenres"));
    }
    {
        frmHome form;
        EXPECT_EQ(form.lblTotalCount->text(), "60");
        EXPECT_EQ(form.lblTotalCount2->text(), "60");
        SavePicture(form, QStringLiteral("frmHome"));
        form.cmdFrame_Click(1);
        // Choosing a song before the second picture makes PLAY appear in it, so that picture shows
        // the panel in use.
        form.cmdPopularSong_Click(2);
        EXPECT_TRUE(form.picPopularSongs->isVisibleTo(&form));
        EXPECT_TRUE(form.cmdPlay->isVisibleTo(&form));
        SavePicture(form, QStringLiteral("frmHome-popular"));
    }
}

// The artist and genre screens' button menus: the text items act on the
// pressed button under its indexed key, the page buttons' menu has none, and
// a copy stays inside the pressed button's group.
TEST_F(BrowseScreens, ArtistAndGenreButtonMenusStoreUnderIndexedKeysAndCopyWithinTheirGroup)
{
    ASSERT_TRUE(library.Add(Artists(20)));
    testsupport::LookMenuScope menus;
    options.Set(gblnShowMenus, true);
    const auto stored = testsupport::StoredLook;
    frmArtists artists;
    artists.cmdPageUp_MouseDown(Qt::RightButton);
    // The first menu item tells the two kinds of menu apart: a page button's menu begins with the
    // border width, an artist button's with the text colour.
    EXPECT_EQ(menus.shown.value(0), QStringLiteral("Change Border Width"));
    artists.cmdArtist_MouseDown(7, Qt::RightButton);
    EXPECT_EQ(menus.shown.value(0), QStringLiteral("Change Text Color")) << "no caption editing";

    menus.colour = QColor(Qt::black);
    // From here on the menu scope picks the named item by itself, so a single right click opens
    // the menu, chooses the item and stores the result.
    menus.choose = QStringLiteral("mnuTextColor");
    artists.cmdArtist_MouseDown(7, Qt::RightButton);
    EXPECT_EQ(stored(QStringLiteral("cmdArtist7TextColor")), QStringLiteral("0")) << "black is a colour";
    menus.font = QFont(QStringLiteral("DejaVu Sans"), 16);
    menus.choose = QStringLiteral("mnuButtonFont");
    artists.cmdArtist_MouseDown(7, Qt::RightButton);
    EXPECT_EQ(stored(QStringLiteral("cmdArtist7FontSize")), QStringLiteral("16"));
    menus.choose = QStringLiteral("mnuApplyButtonSettingsToAll");
    artists.cmdArtist_MouseDown(7, Qt::RightButton);
    // Only button 7 was given a font and a colour. Finding its values under buttons 1 and 13 shows
    // that the copy reached both ends of the group, and the page button, which has no stored size,
    // lies outside it.
    EXPECT_EQ(stored(QStringLiteral("cmdArtist1FontSize")), QStringLiteral("16"));
    EXPECT_EQ(stored(QStringLiteral("cmdArtist13TextColor")), QStringLiteral("0"));
    EXPECT_EQ(stored(QStringLiteral("cmdPageUpFontSize")), QStringLiteral("<none>"));

    frmGenres genres;
    menus.colour = QColor(Qt::red);
    menus.choose = QStringLiteral("mnuTextShadowColor");
    genres.cmdGenre_MouseDown(2, Qt::RightButton);
    // Pure red is stored as 255, so red takes the lowest byte of the number. QColor's own order
    // has red in the third byte, and writing that value would turn the shadow blue when read back.
    EXPECT_EQ(stored(QStringLiteral("cmdGenre2TextColorShadow")), QStringLiteral("255"));
    menus.choose = QStringLiteral("mnuBorderNone");
    genres.cmdGenrePageDown_MouseDown(Qt::RightButton);
    EXPECT_EQ(stored(QStringLiteral("cmdGenrePageDownBorderWidth")), QStringLiteral("0"));

    options.Set(gblnShowMenus, false);
    // The scope counts the menus opened so far. With menus switched off, right clicks on both
    // screens must leave that count as it is.
    const int opened = menus.menusOpened;
    artists.cmdArtist_MouseDown(7, Qt::RightButton);
    genres.cmdGenre_MouseDown(2, Qt::RightButton);
    EXPECT_EQ(menus.menusOpened, opened);
}

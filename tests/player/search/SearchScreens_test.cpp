// The keyboard and the results screen driven offscreen over fixture libraries.
#include "common/Globals.h"
#include "common/OperatorPassword.h"
#include "common/PlayerSettings.h"
#include "platform/ButtonApi.h"
#include "platform/LabelFit.h"
#include "platform/SkinnedButton.h"
#include "platform/Slider.h"
#include "platform/Twips.h"
#include "player/browse/BrowseState.h"
#include "player/browse/frmGenres.h"
#include "player/queue/QueueState.h"
#include "player/search/KeyboardModes.h"
#include "player/search/SearchFrame.h"
#include "player/search/SearchState.h"
#include "player/search/frmSearch.h"
#include "player/search/frmSearchResults.h"
#include "player/shell/ArtistsScreen.h"
#include "player/shell/CoverFinderScreen.h"
#include "player/shell/KeyboardScreen.h"
#include "player/shell/LocalPicturePicker.h"
#include "player/shell/Navigation.h"
#include "player/base/ScreenInterface.h"
#include "player/base/ScreenRegistry.h"
#include "player/shell/ShellState.h"
#include "player/base/ShellWidgets.h"
#include "player/base/PlayerClock.h"
#include "skins/SkinTable.h"
#include "tests/player/PlayerTestScopes.h"
#include "tests/player/shell/ShellTestSupport.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/ReadableText.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/ScreenPicture.h"
#include "tests/support/TestPaths.h"
#include "tests/support/PromptChoices.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QDir>
#include <QFrame>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include <gtest/gtest.h>

using namespace testsupport;

// gtest finds PrintTo by argument-dependent lookup, so it has to live in the namespace of QString.
// These macros open that namespace when Qt was built with one and expand to nothing otherwise.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// A few albums of the demo music folder.
std::vector<FixtureSong> DemoSongs()
{
    // The columns are artist, title, album and rating. Several tests count on these rows: seven of
    // the nine titles contain an "o", all but Night Freight and Paper Satellites, so adding or
    // renaming a song changes the expected counts.
    const std::vector<std::tuple<const char*, const char*, const char*, const char*>> songs = {
        {"The Marigold Engines", "Copper Skyline", "Copper Skyline", "3"},
        {"The Marigold Engines", "Gasoline Moon", "Copper Skyline", "2"},
        {"The Marigold Engines", "Night Freight", "Night Freight", ""},
        {"Nadia Quellmoor", "Blue Hour", "Blue Hour at Lindell's", "1"},
        {"Nadia Quellmoor", "Smoke & Velvet", "Blue Hour at Lindell's", "-1"},
        {"Delta Ruben Moss", "Low Water Blues", "Muddy Crossing", ""},
        {"Fenwick Hollow", "Lantern Song", "Lantern Songs", "3"},
        {"Juniper Vale", "Dust Road Hymn", "Dust Road Hymns", "2"},
        {"Kestrel & the Lanterns", "Paper Satellites", "Paper Satellites", ""},
    };
    std::vector<FixtureSong> out;
    for (const auto& [artist, title, album, rating] : songs) {
        FixtureSong song = Song(QString::fromUtf8(artist), QString::fromUtf8(title), QString::fromUtf8(album));
        song.Rating = QString::fromUtf8(rating);
        song.Genre = QStringLiteral("Rock");
        // Only the songs rated 3, Copper Skyline and Lantern Song, are given lyrics.
        song.HasLyrics = song.Rating == QLatin1String("3") ? QStringLiteral("Y") : QString();
        out.push_back(song);
    }
    return out;
}

// Runs the real search screens over a music library in a temporary folder, with the Classic skin
// and a fixed clock. Tests call the click handlers directly and then read labels, captions and
// visibility, and so depend on the options and global state that SetUp puts in order.
class SearchScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.IsValid());
        ASSERT_TRUE(library.IsValid());
        // The skin's pictures and rows have to be in place before the screens are built further
        // down, and the table is invalidated once the skin is named.
        shelltest::CopyClassicSkinArt(folder.Path());
        ASSERT_TRUE(SeedClassicSkinRows());
        options.Set(gstrActiveSkin, QStringLiteral("Classic"));
        InvalidateSkinTable();
        options.Set(gstrCurrentMusicLibrary, library.Table());
        options.Set(gblnUseAllCaps, false);
        options.Set(gblnCreditMode, false);
        // The tests look at which screen is visible right after a click, so no animated change may
        // stand in between.
        options.Set(gblnAnimateScreens, false);
        options.Set(gblnReturnAfterPlay, false);
        // Needed for the rating picture that the first test looks for beside a result.
        options.Set(gblnShowRatingsOnTitleButtons, true);
        // The queue, the screen list, the current screen, the password and the search state are
        // global and outlive a single test, so they are reset before the screens are built.
        ClearQueue();
        lstScreens.clear();
        gfrmCurrentScreen = ScreenId::None;
        options.Set(gstrPassword, QString());
        ResetSearchState();
        // QWidget::isVisible is true only when all the parents are shown too; with a hidden host
        // the visibility checks would fail whatever the screens did.
        screens.host.show();
        keyboard = screens.Build<frmSearch>(QStringLiteral("frmSearch"));
        results = screens.Build<frmSearchResults>(QStringLiteral("frmSearchResults"));
        ASSERT_NE(keyboard, nullptr);
        ASSERT_NE(results, nullptr);
    }
    // Presses the on-screen keys for a text. Each character is turned into a capital and looked up
    // by key caption, so "an" arrives as "AN". A character without a key is skipped silently;
    // tests that need such characters, or small letters, set txtSearch directly.
    void Type(const QString& text)
    {
        for (const QChar c : text) {
            if (c == u' ') {
                keyboard->cmdSpace_Click();
                continue;
            }
            for (int i = 0; i < int(keyboard->cmdKey.size()); ++i)
                if (KeyboardKeyCaption(i) == QString(c.toUpper()))
                    keyboard->cmdKey_Click(i);
        }
    }
    // The search opener of the main window.
    void OpenSearch()
    {
        // Hidden first, so that a visible keyboard afterwards is the work of the opener.
        keyboard->hide();
        ShowSearchScreen();
    }
    static void SavePicture(QWidget& form, const QString& name)
    { testsupport::SaveScreenPicture(form, name); }
    // The captions of the filled result slots, which count from 1 to 6; a short last page gives
    // fewer. isVisibleTo asks whether a slot would show within the screen, so the answer does not
    // depend on the screen itself being open.
    QStringList ShownSlots() const
    {
        QStringList shown;
        for (int i = 1; i <= 6; ++i)
            if (results->cmdSearchResults[size_t(i)]->isVisibleTo(results))
                shown << abmGetCaption(results->cmdSearchResults[size_t(i)]);
        return shown;
    }

    // A fixed time lets the test compare the line in the search log literally: 21:30 is written
    // there as 09:30:00 PM. Declared first, the clock is set before the other members are built
    // and removed after they are gone.
    ScopedPlayerClock clock{[] { return QDateTime(QDate(2024, 6, 15), QTime(21, 30, 0)); }};
    testsupport::ScopedOptions options;
    TempProgramFolder folder;
    // Built from folder, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    FixtureLibrary library{folder};
    playertest::ScopedScreenHost screens;
    frmSearch* keyboard = nullptr;
    frmSearchResults* results = nullptr;
};

// Follows one search from the empty keyboard through the results and a chosen song back to the
// keyboard, and ends with the entry in the log.
TEST_F(SearchScreens, KeyboardShowsTheSearchAndItsResultsOfTheDemoLibrary)
{
    ASSERT_TRUE(library.Add(DemoSongs()));
    OpenSearch();
    ASSERT_TRUE(keyboard->isVisible());
    // Mode 1 is the song search. It labels Enter "Search" and hides Cancel, which the naming and
    // password modes show.
    EXPECT_EQ(gintKeyboardMode, 1);
    EXPECT_EQ(keyboard->lblHeader->text(), "Enter All Or Part Of The Song Title To Search For:");
    EXPECT_EQ(keyboard->lblHeader2->text(), keyboard->lblHeader->text());
    EXPECT_EQ(abmGetCaption(keyboard->cmdEnter), "Search");
    EXPECT_FALSE(keyboard->cmdCancel->isVisible());
    // Clear is not offered on a fresh search; it appears after Change Search, when there is an old
    // text to remove.
    EXPECT_FALSE(keyboard->cmdClear->isVisible());
    EXPECT_TRUE(keyboard->picSearchType->isVisible());
    EXPECT_EQ(abmGetValue(keyboard->cmdAnyRating), 1);
    EXPECT_EQ(keyboard->txtNewDays->text(), "14");
    // The two ends of the key index range, 0 and 43.
    EXPECT_EQ(KeyboardKeyCaption(0), "'");
    EXPECT_EQ(KeyboardKeyCaption(43), "M");
    // Typing "an", one backspace and "o" gives AN, then A, then AO, so the backspace removes only
    // the last character.
    Type(QStringLiteral("an"));
    keyboard->cmdBackspace_Click();
    Type(QStringLiteral("o"));
    EXPECT_EQ(keyboard->txtSearch->text(), "AO");
    keyboard->cmdClear_Click();
    EXPECT_TRUE(keyboard->txtSearch->text().isEmpty());
    SavePicture(*keyboard, QStringLiteral("frmSearch"));

    Type(QStringLiteral("o"));
    keyboard->cmdEnter_Click();
    ASSERT_TRUE(results->isVisible());
    EXPECT_FALSE(keyboard->isVisible());
    EXPECT_EQ(lstScreens.value(0), ScreenId::SearchResults);
    // Seven of the nine demo titles contain an "o". With six slots to a page that makes two pages,
    // the first showing 1 to 6.
    EXPECT_EQ(results->lblRecordCount->text(), "7 Songs Found (Ordered By Artist Name)");
    EXPECT_EQ(results->lblSearchResults->text(), "Search Results For Track Titles Matching 'O'");
    EXPECT_EQ(results->lblRecordDisplay->text(), "Displaying 1 - 6");
    EXPECT_EQ(results->PageState().pageCount, 2);
    EXPECT_TRUE(results->cmdSearchResultsPageDown->isVisible());
    EXPECT_TRUE(results->cmdCreatePlaylistSearch->isVisible());
    // Play stays hidden until a song has been touched, while the playlist button is there at once.
    EXPECT_FALSE(results->cmdPlaySearch->isVisible());
    EXPECT_EQ(abmGetValue(results->cmdSearchSortBy[1]), 1);
    EXPECT_TRUE(results->lblLegend[1]->isVisible());
    const QStringList shown = ShownSlots();
    ASSERT_EQ(shown.size(), 6);
    // Ordered by artist, the caption puts the artist first and the title on the second line; the
    // order by title turns this round.
    EXPECT_EQ(shown.first(), "Delta Ruben Moss - \nLow Water Blues");
    EXPECT_TRUE(results->picRatings[2]->isVisible()); // Juniper Vale: 2 thumbs up
    // Nothing lies on the frame's left line (the count's first digit did).
    ASSERT_TRUE(results->frmMain->isVisible());
    // A strip three pixels wide along the left edge of the frame. Only direct children are
    // compared with it, because a widget's geometry is relative to its parent and those of deeper
    // widgets would be in other coordinates.
    const QRect leftLine(results->frmMain->x(), results->frmMain->y(), 3, results->frmMain->height());
    for (QWidget* shown : results->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (shown != results->frmMain && shown->isVisible())
            EXPECT_FALSE(shown->geometry().intersects(leftLine)) << shown->objectName().toStdString();
    SavePicture(*results, QStringLiteral("frmSearchResults"));

    // A touched song becomes the selection PLAY takes.
    results->cmdSearchResults_Click(1);
    EXPECT_TRUE(results->cmdPlaySearch->isVisible());
    // The results screen hands the choice to the keyboard, which keeps the song. The path is built
    // from artist, album and title.
    EXPECT_EQ(keyboard->ChosenSong().FileName, "/music/Delta Ruben Moss/Muddy Crossing/Low Water Blues.mp3");

    // CHANGE SEARCH goes back to the keyboard with Clear offered.
    results->cmdChangeSearch_Click();
    EXPECT_TRUE(keyboard->isVisible());
    EXPECT_TRUE(keyboard->cmdClear->isVisible());
    EXPECT_EQ(keyboard->txtSearch->text(), "O");

    // The temporary folder starts without a log, so the entry at the top is the one for this
    // search. The file is opened without text mode, which keeps the CR LF line ends for the
    // comparison.
    QFile log(folder.FilePath(QStringLiteral("SearchLog.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().startsWith("Search Performed 06/15/2024 09:30:00 PM For: 'O'\r\n7 Songs Found\r\n"));
}

// A 200-character search: the results header stays inside its frame and
// ends in an ellipsis, and the keyboard keeps the whole text to change it.
TEST_F(SearchScreens, LongSearchTextEndsInAnEllipsisInTheHeader)
{
    ASSERT_TRUE(library.Add(DemoSongs()));
    OpenSearch();
    // The phrase has 16 characters with its last space; 13 copies make 208, cut to 200, so the
    // text stops in the middle of a word.
    const QString typed = QStringLiteral("LOW WATER BLUES ").repeated(13).left(200);
    keyboard->txtSearch->setText(typed);
    keyboard->cmdEnter_Click();
    ASSERT_TRUE(results->isVisible());
    QLabel* header = results->lblSearchResults;
    EXPECT_TRUE(LabelTextFits(*header)) << header->text().toStdString();
    EXPECT_TRUE(header->text().startsWith(QStringLiteral("Search Results For Track Titles Matching 'LOW WATER")));
    EXPECT_TRUE(header->text().endsWith(QChar(0x2026))) << header->text().toStdString();
    // The header is made of two labels with the same text, and both must get the shortened one.
    EXPECT_EQ(results->lblSearchResults2->text(), header->text());
    // Inside the frame, clear of its border on both sides.
    const QRect text = testsupport::CaptionRect(*results, *header);
    // Three pixels are taken off each side for the frame's border, so the text has to lie inside
    // the line and not merely inside the widget.
    const QRect frame = results->frmMain->geometry().adjusted(3, 3, -3, -3);
    EXPECT_GT(text.left(), frame.left());
    EXPECT_LT(text.right(), frame.right());
    results->cmdChangeSearch_Click();
    // Only the label is shortened; the search text itself comes back at its full length.
    EXPECT_EQ(keyboard->txtSearch->text(), typed);
}

// Fourteen matches fill two pages of six and leave two songs on a third; the same library then
// serves a search for artists.
TEST_F(SearchScreens, FourteenResultsPageAndArtistResultsCount)
{
    std::vector<FixtureSong> songs;
    // The artist numbers are padded to two digits so that sorting as text gives 01 to 14;
    // unpadded, Artist 10 would come before Artist 2 and the songs would land on other pages.
    for (int i = 1; i <= 14; ++i)
        songs.push_back(Song(QStringLiteral("Artist %1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Tune %1").arg(i)));
    // Does not match "tune", so the first search still finds 14, but it gives Artist 01 a second
    // song for the count further down.
    songs.push_back(Song(QStringLiteral("Artist 01"), QStringLiteral("Other")));
    ASSERT_TRUE(library.Add(songs));
    OpenSearch();
    Type(QStringLiteral("tune"));
    keyboard->cmdEnter_Click();
    EXPECT_EQ(results->lblRecordCount->text(), "14 Songs Found (Ordered By Artist Name)");
    EXPECT_EQ(results->PageState().pageCount, 3);
    results->cmdSearchResultsPageDown_Click();
    EXPECT_EQ(results->lblRecordDisplay->text(), "Displaying 7 - 12");
    results->cmdSearchResultsPageDown_Click();
    results->cmdSearchResultsPageDown_Click(); // the last page stays
    EXPECT_EQ(results->PageState().page, 3);
    EXPECT_EQ(results->lblRecordDisplay->text(), "Displaying 13 - 14");
    EXPECT_EQ(ShownSlots().size(), 2);
    // The slider gives fractions, and the page is the whole part: 2.6 means page 2, where rounding
    // would give 3.
    results->sldSearchResults_Change(2.6);
    EXPECT_EQ(results->PageState().page, 2);
    results->cmdSearchResults_Click(1);
    // Slot numbers start again on each page, so slot 1 of page 2 is song 6 + 1 = 7.
    EXPECT_EQ(keyboard->ChosenSong().Title, "Tune 7");

    // Artist names: one row per artist with its song count.
    results->cmdChangeSearch_Click();
    // Switches from titles to artist names. The rating and lyrics filters belong to song searches
    // and disappear.
    keyboard->cmdSearchFor_Click(2);
    EXPECT_FALSE(keyboard->picSearchType->isVisible());
    EXPECT_EQ(keyboard->lblHeader->text(), "Enter All Or Part Of The Artist Name To Search For:");
    // The box still holds TUNE from the first search, and new keys would be added to it.
    keyboard->cmdClear_Click();
    Type(QStringLiteral("artist 01"));
    keyboard->cmdEnter_Click();
    EXPECT_EQ(results->lblRecordCount->text(), "1 Matching Artist Found");
    EXPECT_FALSE(results->picSortBy->isVisible());
    // An artist row shows the number of songs in the library, not the number of matching titles:
    // Tune 1 and Other make 2.
    EXPECT_EQ(ShownSlots(), QStringList{"Artist 01\n(2 Selections)"});

    // Opening the artist's album page forgets the genre chosen last.
    gstrSelectedGenre = QStringLiteral("Rock");
    results->cmdSearchResults_Click(1);
    EXPECT_TRUE(gstrSelectedGenre.isEmpty());
}

namespace {
// Takes the place of the cover finder screen and only records what it is asked. The entries of
// local and pictures belong together by position.
struct FinderStandIn : CoverFinderScreen {
    void FindCoverOnline(const CoverFinderRequest& request) override { online.push_back(request); }
    void UseLocalCover(const CoverFinderRequest& request, const QString& picture) override
    {
        local.push_back(request);
        pictures << picture;
    }
    std::vector<CoverFinderRequest> online, local;
    QStringList pictures;
};
} // namespace

// The song menu offers the editor and both cover finders for the song's album.
TEST_F(SearchScreens, SongMenuFindsCoversOnlineAndLocally)
{
    ASSERT_TRUE(library.Add(DemoSongs()));
    OpenSearch();
    Type(QStringLiteral("o"));
    keyboard->cmdEnter_Click();
    QStringList items;
    // Separators have no useful text, so they are written as "-" to make their place part of the
    // comparison.
    for (const QAction* action : results->mnuButtonLabels->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(items, QStringList({"Edit Song Info", "-", "Find Alternate CD Covers Online",
                                  "Find Alternate CD Cover Locally"}));

    FinderStandIn finder;
    ScopedScreenInterface<CoverFinderScreen> scope(&finder);
    // SetUp of this fixture does not set the option, and the right click below needs it for its
    // menu.
    options.Set(gblnShowMenus, true);
    {
        // A right click on the first result (Delta Ruben Moss - Low Water
        // Blues) runs the menu to its end.
        testsupport::ScopedMenuChoice online(QStringLiteral("mnuChangeAlbumCover"));
        const QPoint at(5, 5);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, results->cmdSearchResults[1]->mapToGlobal(at));
        // sendEvent returns only after the event has been handled, so the menu has been opened and
        // answered when the popups are counted.
        QApplication::sendEvent(results->cmdSearchResults[1], &click);
        EXPECT_EQ(online.Popups(), 1);
    }
    // Fatal, because the next lines read element 0.
    ASSERT_EQ(finder.online.size(), 1u);
    EXPECT_EQ(finder.online[0].artist, QStringLiteral("Delta Ruben Moss"));
    EXPECT_EQ(finder.online[0].album, QStringLiteral("Muddy Crossing"));
    EXPECT_EQ(finder.online[0].fileName, QStringLiteral("/music/Delta Ruben Moss/Muddy Crossing/Low Water Blues.mp3"));
    // The finder is told to return to the search, although the click was made on the results.
    EXPECT_EQ(finder.online[0].returnTo, ScreenId::Search);

    {
        // An empty file name stands for a cancelled dialog. The block ends this answer before the
        // next one is set up.
        ScopedPrompts cancelled(testsupport::OpenFileAnswer(QString()));
        results->mnuChangeAlbumCoverLocal_Click();
    }
    EXPECT_TRUE(finder.local.empty());
    ScopedPrompts chosen(testsupport::OpenFileAnswer(QStringLiteral("/pictures/muddy.jpg")));
    // No result is clicked again: the handler still works with the song of the right click above,
    // whose album is checked below.
    results->mnuChangeAlbumCoverLocal_Click();
    ASSERT_EQ(finder.local.size(), 1u);
    EXPECT_EQ(finder.local[0].album, QStringLiteral("Muddy Crossing"));
    EXPECT_EQ(finder.pictures, QStringList{"/pictures/muddy.jpg"});
}

// The number of dots is the counter modulo 4: 1, 2 and 3 give that many, 4 gives none and 5 starts
// again with one. 56 is a multiple of 4 and so shows none.
TEST(SearchSetUp, ProgressTextsCycleTheirDots)
{
    const std::pair<int, const char*> cases[] = {
        {1, "Please Wait... Setting Up Search Screen."},   {2, "Please Wait... Setting Up Search Screen.."},
        {3, "Please Wait... Setting Up Search Screen..."}, {4, "Please Wait... Setting Up Search Screen"},
        {5, "Please Wait... Setting Up Search Screen."},   {56, "Please Wait... Setting Up Search Screen"},
    };
    for (const auto& [counter, text] : cases)
        EXPECT_EQ(SearchSetUpProgressText(counter), QLatin1String(text)) << counter;
}

// Both search screens wear the frame of the artist screen's now-playing panel.
TEST_F(SearchScreens, BothScreensTakeTheArtistScreensFrameColour)
{
    // Only the frame's border colour matters here; the other methods are there because the
    // interface demands them, and return fixed values.
    struct Artists : ArtistsScreen {
        void HideFlyingCover() override {}
        void ResetLetterSlider(const QString&) override {}
        qint64 LetterSliderBackColor() const override { return 0; }
        QColor LetterSliderWindowColor() const override { return Qt::black; }
        // Green alone reads the same whichever end red is stored at, so this value says nothing
        // about the byte order.
        qint64 NowPlayingFrameBorderColor() const override { return 0x00C000; }
    } artists;
    ScopedScreenInterface<ArtistsScreen> scope(&artists);
    keyboard->ApplySearchSkin(false);
    results->ApplySearchResultsSkin(false);
    for (const QFrame* frame : {keyboard->frmMain, results->frmMain}) {
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->objectName(), QStringLiteral("frmMain"));
        // isHidden looks at the frame's own state, so it works even when the screen around it is
        // not open.
        EXPECT_FALSE(frame->isHidden());
        EXPECT_EQ(frame->property("borderColor").toLongLong(), 0x00C000);
    }
}

// Enter and Cancel of modes 2, 3, 5 and 6: what reaches the caller and what
// stays on the keyboard. A name that cannot be used keeps the keyboard and
// says what is wrong with it (".." was once told to leave out slashes), in
// a prompt that reads whole.
TEST_F(SearchScreens, KeyboardModesEnterAndCancel)
{
    struct Case {
        int mode;
        QString typed;
        bool enter;
        QStringList calls;   // what the caller's handler saw
        bool keyboardStays;
        QString prompt = {}; // the prompt then shown, when the keyboard stays
    };
    // The order of the rows matters: mode 3 with an empty box completes with NIGHT because the row
    // before it left that name behind. The same entry in mode 2 completes nothing. The rules
    // differ by mode, so "A/B.." passes as a preset name while "A/B" is refused in modes 3 and 6.
    const std::vector<Case> cases = {
        {2, "BASS BOOST", true, {"completed:BASS BOOST"}, false},
        {2, "", true, {}, false},                    // the opener emptied the kept name
        {2, "BASS", false, {"cancelled"}, false},
        {2, "A/B..", true, {"completed:A/B.."}, false}, // a preset name is no file name
        {3, "NIGHT", true, {"completed:NIGHT"}, false},
        {3, "", true, {"completed:NIGHT"}, false},   // the kept skin name
        {3, "A/B", true, {}, true, kUnusableNamePrompt},
        {3, "A\\B", true, {}, true, kUnusableNamePrompt},
        {3, "..", true, {}, true, kDotNamePrompt},
        {3, ".", true, {}, true, kDotNamePrompt},
        {3, "TAB\tNAME", true, {}, true, kControlCharacterPrompt},
        {3, ".NIGHT", true, {"completed:.NIGHT"}, false}, // a skin folder is listed hidden or not
        {6, "PARTY", true, {"completed:PARTY"}, false},
        {6, "PARTY", false, {"cancelled"}, false},
        {6, "..", true, {}, true, kLeadingDotPrompt}, // "...vlm": a hidden file the list never shows
        {6, ".PARTY", true, {}, true, kLeadingDotPrompt},
        {6, "A/B", true, {}, true, kUnusableNamePrompt},
        {6, "PARTY..", true, {"completed:PARTY.."}, false},
        {5, "SECRET", true, {}, true, kConfirmPasswordPrompt}, // asked again to confirm it
        {5, "   ", true, {}, true, kBlankPasswordPrompt},
        {5, "SECRET", false, {"cancelled"}, false},
    };
    for (const Case& c : cases) {
        QStringList calls;
        // The handler writes into calls by reference, so calls is declared before it, and both are
        // fresh for each row.
        ScopedKeyboardMode handler(c.mode, {[&calls](const QString& name) { calls << "completed:" + name; },
                                            [&calls] { calls << QStringLiteral("cancelled"); }});
        options.Set(gstrPassword, QString());
        ScreenOf<KeyboardScreen>()->ShowKeyboard(c.mode);
        ASSERT_TRUE(keyboard->isVisible());
        EXPECT_EQ(keyboard->cmdCancel->isVisible(), true);
        EXPECT_FALSE(keyboard->picSearchFor->isVisible());
        // The box is masked in the password mode only.
        EXPECT_EQ(keyboard->txtSearch->echoMode() == QLineEdit::Password, c.mode == 5);
        // Set directly rather than typed, because Type drops characters that have no key and
        // changes small letters to capitals.
        keyboard->txtSearch->setText(c.typed);
        if (c.enter)
            keyboard->cmdEnter_Click();
        else
            keyboard->cmdCancel_Click();
        const std::string what = std::to_string(c.mode) + " " + c.typed.toStdString();
        EXPECT_EQ(calls, c.calls) << what;
        EXPECT_EQ(keyboard->isVisible(), c.keyboardStays) << what;
        // A single entry in mode 5 must not set the password; it only leads to the request to
        // repeat it.
        EXPECT_TRUE(gstrPassword.isEmpty());
        if (c.keyboardStays) {
            EXPECT_EQ(keyboard->lblHeader->text(), c.prompt) << what;
            EXPECT_EQ(keyboard->lblHeader2->text(), c.prompt) << what;
            EXPECT_TRUE(LabelTextFits(*keyboard->lblHeader)) << what;
        }
        // Closing the keyboard leaves the mode as it was, so code that runs later cannot conclude
        // from it that the keyboard is open.
        EXPECT_EQ(gintKeyboardMode, c.mode);
    }
    // The check ignores case and blanks at the ends: " secret " fits the hash of SECRET.
    EXPECT_TRUE(CheckOperatorPassword(QStringLiteral(" secret "), HashOperatorPassword(QStringLiteral("SECRET"))));
}

// The new password is masked, so the keyboard asks for it twice before the
// page hears of it; a second entry that differs starts again, and Cancel
// forgets the first entry.
TEST_F(SearchScreens, NewPasswordIsTypedTwiceOnTheKeyboard)
{
    QStringList calls;
    ScopedKeyboardMode handler(kKeyboardNewPassword, {[&calls](const QString& problem) { calls << "completed:" + problem; },
                                                      [&calls] { calls << QStringLiteral("cancelled"); }});
    options.Set(gstrPassword, QString());
    // Besides entering a text this checks that the box is emptied and still masked after each
    // entry, so the repeat starts from nothing and no password is left readable.
    const auto enter = [&](const char* typed) {
        keyboard->txtSearch->setText(QLatin1String(typed));
        keyboard->cmdEnter_Click();
        EXPECT_TRUE(keyboard->txtSearch->text().isEmpty()) << typed;
        EXPECT_EQ(keyboard->txtSearch->echoMode(), QLineEdit::Password) << typed;
    };
    ScreenOf<KeyboardScreen>()->ShowKeyboard(kKeyboardNewPassword);
    enter("ROSE");
    EXPECT_EQ(keyboard->lblHeader->text(), kConfirmPasswordPrompt);
    // Differs from ROSE in one letter. Neither handler may run yet and the password stays empty.
    enter("RISE");
    EXPECT_EQ(keyboard->lblHeader->text(), kPasswordMismatchPrompt);
    EXPECT_TRUE(keyboard->isVisible());
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(gstrPassword.isEmpty());

    // After the mismatch this counts as a first entry again, so Cancel is pressed while one entry
    // is being remembered.
    enter("ROSE");
    keyboard->cmdCancel_Click();
    EXPECT_EQ(calls, QStringList{"cancelled"});
    ScreenOf<KeyboardScreen>()->ShowKeyboard(kKeyboardNewPassword);
    enter("TULIP");
    EXPECT_EQ(keyboard->lblHeader->text(), kConfirmPasswordPrompt); // not compared with ROSE
    // The two entries are compared without regard to case, so tulip confirms TULIP.
    enter("tulip");
    // An empty problem text reports success; the first element is still the Cancel from before.
    EXPECT_EQ(calls, (QStringList{"cancelled", "completed:"}));
    EXPECT_FALSE(keyboard->isVisible());
    // The stored value is a hash, so it is tested with CheckOperatorPassword and not compared with
    // the typed text.
    EXPECT_TRUE(CheckOperatorPassword(QStringLiteral("TULIP"), gstrPassword));
}

// Enter and Cancel show again the host screen the caller's handler names;
// a handler that names none (the option pages show themselves) only hides
// the keyboard.
TEST_F(SearchScreens, KeyboardReturnsToTheScreenItsCallerNames)
{
    QWidget* genres = BuildScreen(ScreenId::Genres, &screens.host);
    ASSERT_NE(genres, nullptr);
    for (const bool enter : {true, false}) {
        // Hidden again on each turn, so that the screen seen afterwards was shown by this Enter or
        // Cancel and not by the turn before.
        genres->hide();
        ScopedKeyboardMode handler(kKeyboardEqualizerPreset,
                                   {[](const QString&) {}, [] {}, ScreenId::Genres});
        ScreenOf<KeyboardScreen>()->ShowKeyboard(kKeyboardEqualizerPreset);
        keyboard->txtSearch->setText(QStringLiteral("BASS"));
        enter ? keyboard->cmdEnter_Click() : keyboard->cmdCancel_Click();
        EXPECT_TRUE(genres->isVisible()) << enter;
        EXPECT_FALSE(keyboard->isVisible()) << enter;
    }
    genres->hide();
    // Leaves out the third member, the screen to return to. The genres screen was hidden just
    // before, so it would be noticed if it were shown anyway.
    ScopedKeyboardMode noScreen(kKeyboardSettingsName, {[](const QString&) {}, [] {}});
    ScreenOf<KeyboardScreen>()->ShowKeyboard(kKeyboardSettingsName);
    keyboard->txtSearch->setText(QStringLiteral("PARTY"));
    keyboard->cmdEnter_Click();
    EXPECT_FALSE(keyboard->isVisible());
    EXPECT_FALSE(genres->isVisible());
}

// A sort button searches again with the remembered text, whatever mode
// the keyboard is in now: in mode 5 it never sets the password.
TEST_F(SearchScreens, SortInPasswordModeNeverTouchesThePassword)
{
    ASSERT_TRUE(library.Add(DemoSongs()));
    OpenSearch();
    Type(QStringLiteral("o"));
    keyboard->cmdEnter_Click();
    ScreenOf<KeyboardScreen>()->ShowKeyboard(5);
    // Leaves text in the password box, so that a sort which wrongly took the current box and mode
    // would either set a password or search for TYPED.
    Type(QStringLiteral("typed"));
    const QString before = gstrPassword;
    // Swaps the screens by hand, without Enter or Cancel, so the keyboard is still in mode 5 when
    // the sort button is pressed.
    keyboard->hide();
    results->show();
    results->cmdSearchSortBy_Click(2);
    EXPECT_EQ(gstrPassword, before);
    EXPECT_EQ(gstrSearchSortBy, "Title");
    // Still seven songs, so the search ran with the remembered "o"; only the order has changed.
    EXPECT_EQ(results->lblRecordCount->text(), "7 Songs Found (Ordered By Song Title)");
    EXPECT_EQ(ShownSlots().value(0), "Blue Hour\n(Nadia Quellmoor)");
    EXPECT_EQ(abmGetValue(results->cmdSearchSortBy[2]), 1);
}

// Results can also come from the genres screen. The choice, the repeated query and the way back
// must then belong to that screen and not to the keyboard.
TEST_F(SearchScreens, GenreTouchShowsItsSongsOnTheResults)
{
    ASSERT_TRUE(library.Add(DemoSongs()));
    // The cast gives null if another type of screen is registered under this name, which the next
    // line catches.
    frmGenres* genres = qobject_cast<frmGenres*>(BuildScreen(QStringLiteral("frmGenres"), &screens.host));
    ASSERT_NE(genres, nullptr);
    genres->ScrollGenres(1);
    genres->show();
    genres->cmdGenre_Click(1);
    ASSERT_TRUE(results->isVisible());
    EXPECT_FALSE(genres->isVisible());
    EXPECT_EQ(gintSearchResultsSource, 2);
    // All the demo songs are given the genre Rock, so the first genre button finds all nine.
    EXPECT_EQ(results->lblRecordCount->text(), "9 Songs Found (Ordered By Artist Name)");
    EXPECT_EQ(abmGetCaption(results->cmdChangeSearch), "CHANGE GENRE/ DECADE");
    EXPECT_EQ(ShownSlots().size(), 6);
    results->cmdSearchResultsPageDown_Click();
    // Page 2 holds songs 7 to 9, so slot 3 is the ninth. By artist that is the last song of The
    // Marigold Engines, which sorts under "The" and so behind Nadia Quellmoor.
    results->cmdSearchResults_Click(3);
    EXPECT_EQ(genres->chosenSong.Title, "Night Freight");
    // The choice is kept by the screen the results came from; the keyboard must not get a song it
    // did not search for.
    EXPECT_TRUE(keyboard->ChosenSong().Title.isEmpty());
    results->cmdSearchSortBy_Click(2); // the genre query again, by title
    EXPECT_EQ(results->lblRecordCount->text(), "9 Songs Found (Ordered By Song Title)");
    results->cmdChangeSearch_Click();
    EXPECT_TRUE(genres->isVisible());
}

TEST_F(SearchScreens, PlaylistOfTheResults)
{
    ASSERT_TRUE(library.Add(DemoSongs()));
    OpenSearch();
    // An empty search text matches every song, so the playlist gets all nine and not just one page
    // of six.
    keyboard->cmdEnter_Click();
    const QString path = folder.FilePath(QStringLiteral("Playlists/All.M3U"));
    // The Playlists folder is made first, so that the file can be written there.
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(results->CreatePlaylist(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.startsWith("#EXTM3U"));
    // One entry for each song; the number behind EXTINF is the playing time in seconds.
    EXPECT_EQ(text.count("#EXTINF:180,"), 9);
    EXPECT_TRUE(text.contains("#EXTINF:180,Fenwick Hollow - Lantern Song *\r\n"));
}

} // namespace

// Screen switching, history, BACK, the password guards, slides, the volume
// slider, the status line's timing and the skin steps. The keyboard and
// queue screens are the real ones; the others are stand-ins (the main
// window only shows and hides them) that implement the typed interfaces
// the main window drives them through.
#include "common/OperatorPassword.h"
#include "common/SettingsStore.h"
#include "platform/SkinnedButton.h"
#include "platform/Slider.h"
#include "platform/Twips.h"
#include "player/playback/NowPlayingModel.h"
#include "player/playback/PlaybackState.h"
#include "player/queue/QueueState.h"
#include "player/shell/AlbumPageScreen.h"
#include "player/shell/HistoryScreen.h"
#include "player/shell/NewTracksScreen.h"
#include "player/base/ScreenInterface.h"
#include "player/shell/Top20Screen.h"
#include "player/shell/MainWindowRules.h"
#include "player/shell/CoverBrowserScreen.h"
#include "player/shell/Navigation.h"
#include "player/base/ScreenRegistry.h"
#include "player/playback/PlaybackEngine.h"
#include "player/playback/VideoObjects.h"
#include "player/queuescreen/frmQueue.h"
#include "player/search/SearchState.h"
#include "player/search/frmSearch.h"
#include "player/base/ShellWidgets.h"
#include "player/shell/frmAddConfirmation.h"
#include "player/shell/frmMain.h"
#include "player/shell/modMDIHost.h"
#include "player/base/PlayerClock.h"
#include "player/startup/StartupState.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinPaths.h"
#include "platform/ButtonApi.h"
#include "tests/player/PlayerTestScopes.h"
#include "tests/player/shell/ShellTestSupport.h"
#include "tests/support/FakeAudioControl.h"
#include "tests/support/MediaFixtures.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <map>
#include <optional>
#include <tuple>

using namespace testsupport;

// GoogleTest looks up PrintTo by argument-dependent lookup, so the overload has to live in
// QString's own namespace. The Qt macros open that namespace when Qt was built inside one and
// expand to nothing otherwise. With it a failed comparison prints readable text instead of a
// generic dump of the string.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

QStringList gScreenCalls;

// A stand-in screen: the main window only shows and hides it.
class StandInScreen : public QWidget {
public:
    explicit StandInScreen(QWidget* parent) : QWidget(parent) { resize(200, 200); }
};

// A stand-in cover browser, reached through its typed interface.
template <class Browser>
class StandInCovers : public StandInScreen, public Browser {
public:
    // The suffix goes into the logged names, so the two browsers can be told apart:
    // PopulateCovers(false) logs "frmAlbums.PopulateAlbums0" with an empty suffix and
    // "frmAlbums3.PopulateAlbums30" with "3".
    StandInCovers(QWidget* parent, QString suffix) : StandInScreen(parent), m_suffix(std::move(suffix))
    {
        // The typed interface is registered for exactly the widget's lifetime. The destructor
        // takes it back, so no caller can reach a browser that went away with an unloaded window.
        RegisterScreenInterface<Browser>(this);
    }
    ~StandInCovers() override { UnregisterScreenInterface<Browser>(this); }
    void PopulateCovers(bool firstLoad) override
    {
        // The object name is read at the time of the call, not in the constructor, because the
        // screen gets its name from outside this class.
        gScreenCalls << objectName() + ".PopulateAlbums" + m_suffix + QString::number(firstLoad ? 1 : 0);
    }
    void RestoreCoversPage() override { gScreenCalls << objectName() + ".RestoreAlbums" + m_suffix + "Page"; }
    // Page turning, the letter slider and the flying cover do nothing here. PageTurning answers
    // false, so a caller sees a browser at rest.
    void StartPageTurning(int) override {}
    void StopPageTurning() override {}
    bool PageTurning() const override { return false; }
    void ResetLetterSlider() override {}
    QWidget* BrowserWidget() override { return this; }
    void HideFlyingCover() override {}
    void ParkFlyingCover() override {}

private:
    QString m_suffix;
};

// The Top 20 and History screens as the main window reaches them.
struct ChartsStandIn : Top20Screen, HistoryScreen, NewTracksScreen {
    void GetTop20() override { gScreenCalls << "frmTop20.GetTop20"; }
    void LoadHistory() override { gScreenCalls << "frmHistory.LoadHistory"; }
    void LoadNewTracks(int view) override { newTracksViews.push_back(view); }
    void SetHeading(int view, const QString& heading) override { headings[view] = heading; }
    void PrepareNewTracks(int) override {}
    // Keeps the views in call order, repeats included, so a test can tell a reload from a press
    // that did nothing.
    std::vector<int> newTracksViews;
    // Keeps the last heading per view. Reading a view that was never set yields an empty string,
    // which fails a comparison instead of crashing.
    std::map<int, QString> headings;
};

const QStringList kScreens{"frmHome",    "frmArtists",   "frmAlbums",       "frmAlbums3",    "frmGenres",
                           "frmSearch",  "frmSearchResults", "frmQueue",    "frmEQ",         "frmHistory",
                           "frmOptionsNew", "frmNewTracks", "frmNewTracks2", "frmAlbumSelected", "frmTop20",
                           "frmLyrics",  "frmNowPlaying"};
// Built from their own registrations.
const QStringList kRealScreens{"frmSearch", "frmQueue"};

// Works on two levels. The suite hooks build one program folder with the skin and hold the options
// that go with it; SetUp then resets the global player state, registers the screens and loads a
// new main window for each test. Much of the state is plain globals that nothing restores by
// itself, so a test that changes one outside ScopedOptions has to put it back or rely on SetUp
// doing so.
class NavigationTest : public ::testing::Test {
protected:
    // One program folder for the suite: seeding the skin is the slow part.
    // The options it applies go back after the suite.
    static void SetUpTestSuite()
    {
        // Has to exist before UseClassicSkin, which writes the skin's options through it.
        suiteOptions.emplace();
        sharedFolder = new TempProgramFolder();
        shelltest::UseClassicSkin(*sharedFolder, *suiteOptions);
    }
    static void TearDownTestSuite()
    {
        // The suite owns the folder through a raw pointer, so it is deleted here at a known moment
        // instead of during static destruction. The options go back after that.
        delete sharedFolder;
        sharedFolder = nullptr;
        suiteOptions.reset();
    }

    void SetUp() override
    {
        // A missing folder ends SetUp here. GoogleTest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(sharedFolder && sharedFolder->IsValid());
        shelltest::ShowEveryElement(options);
        shelltest::ResetNavigationState();
        gScreenCalls.clear();
        // The password is held in two places, the option and the stored setting. Both are emptied,
        // or a password left by an earlier test would turn navigation presses into prompts.
        options.Set(gstrPassword, QString());
        // The guards read the stored password; the suite shares one folder.
        WriteSetting(QStringLiteral("Password"), QString());
        // Without animation a screen change puts the new screen at its final place in one step, so
        // tests can check the result straight after the press.
        options.Set(gblnAnimateScreens, false);
        // With the twelve-cover view off, the cover button leads to frmAlbums3. Tests that want
        // frmAlbums switch this on themselves.
        options.Set(gblnAlbumCovers12, false);
        options.Set(gblnAlbumCoverViewOnStartup, false);
        options.Set(gblnPopupConfirmation, false);
        gblnPlaying = false;
        gblnMuted = false;
        options.Set(gintCoverSortMode, 1);
        ClearQueue();
        // Registration has to come before LoadMainWindow, since loading the window is what builds
        // the registered screens.
        for (const QString& name : kScreens)
            if (name == "frmAlbums")
                RegisterScreen(name, [](QWidget* host) { return new StandInCovers<TwelveCoverBrowser>(host, QString()); });
            else if (name == "frmAlbums3")
                RegisterScreen(name, [](QWidget* host) { return new StandInCovers<FourCoverBrowser>(host, "3"); });
            else if (!kRealScreens.contains(name))
                RegisterScreen(name, [](QWidget* host) { return new StandInScreen(host); });
        // Prompted() reads these two, so they start from "no prompt".
        gintKeyboardMode = 0;
        gintPasswordOperation = 0;
        window = &LoadMainWindow();
        // While this flag is up the navigation handlers ignore clicks, so it has to be down before
        // a test presses anything.
        gblnSettingUpMainWindow = false;
    }
    void TearDown() override
    {
        // The window goes first, while the fake audio control and the scoped options, which are
        // members, are still in place; those are destroyed only after TearDown.
        UnloadMainWindow();
        // The slide test installs an observer that holds a reference to a local vector. Dropping
        // it here keeps a later test from writing into a vector that no longer exists.
        SetSlideObserver({});
    }

    QWidget* screen(const QString& name) { return Screen(name); }
    bool visible(const QString& name) { return IsScreenVisible(name); }
    QStringList visibleScreens()
    {
        // Asks isHidden, not isVisible, so the answer depends on the screen's own state and not on
        // whether its parents are shown. Names come in build order; a test expecting more than one
        // has to sort them.
        QStringList names;
        for (QWidget* form : BuiltScreens())
            if (!form->isHidden())
                names << form->objectName();
        return names;
    }

    // The operation the keyboard screen now asks the password for (0: it
    // does not ask); the next click starts from a keyboard that asks nothing.
    int Prompted()
    {
        // Mode 4 is the keyboard's password mode. The mode alone is not enough, as it can outlast
        // the prompt; the keyboard must also be on screen. The answer is taken before the resets
        // below wipe it.
        const int asked = visible("frmSearch") && gintKeyboardMode == 4 ? gintPasswordOperation : 0;
        gintKeyboardMode = 0;
        gintPasswordOperation = 0;
        // The keyboard may not have been built, hence the null check. Hiding it means the next
        // prompt counts only if a new click brings it up.
        if (QWidget* keyboard = screen("frmSearch"))
            keyboard->hide();
        return asked;
    }

    // Registers the screen as the fixture does: the real keyboard and queue
    // screens, a stand-in for every other.
    static void RestoreScreen(const QString& name)
    {
        // The two real screens need their classes named here. SetUp skips them, so once a test has
        // unregistered one, nothing else in the fixture would bring it back.
        if (name == "frmSearch")
            RegisterScreen(name, [](QWidget* host) { return new frmSearch(host); });
        else if (name == "frmQueue")
            RegisterScreen(name, [](QWidget* host) { return new frmQueue(host); });
        else if (name == "frmAlbums")
            RegisterScreen(name, [](QWidget* host) { return new StandInCovers<TwelveCoverBrowser>(host, QString()); });
        else if (name == "frmAlbums3")
            RegisterScreen(name, [](QWidget* host) { return new StandInCovers<FourCoverBrowser>(host, "3"); });
        else
            RegisterScreen(name, [](QWidget* host) { return new StandInScreen(host); });
    }

    // Optional, so that the options are captured in SetUpTestSuite and given back in
    // TearDownTestSuite, not at program start and exit.
    static inline std::optional<testsupport::ScopedOptions> suiteOptions;
    static inline TempProgramFolder* sharedFolder = nullptr;
    // Puts back the options a test set when the fixture object is destroyed, which is after
    // TearDown has unloaded the window.
    testsupport::ScopedOptions options;
    ReportCapture reports;
    FakeAudioControl audio;
    // Points at the fake above and is declared after it, so it is destroyed first and the player
    // is not left with a dead audio control. Keep this order.
    playertest::ScopedAudioControl audioInPlace{&audio};
    // Not owned here. UnloadMainWindow makes it stale, so a test that reloads the window has to
    // assign it again before using it.
    frmMain* window = nullptr;
};

// --- Load ------------------------------------------------------------------------------

TEST_F(NavigationTest, LoadBuildsEveryRegisteredScreenAndShowsTheFirstScreen)
{
    // The loop checks that every screen was built, although the next check finds just one of them
    // shown.
    for (const QString& name : kScreens)
        EXPECT_NE(screen(name), nullptr) << name.toStdString();
    EXPECT_EQ(visibleScreens(), QStringList{"frmHome"});
    EXPECT_EQ(lstScreens, QList<ScreenId>{ScreenId::Home});
    // Screens are children of the MDI client, so their positions, such as the (0, 0) where a slide
    // ends, are relative to it.
    EXPECT_EQ(screen("frmHome")->parentWidget(), window->mdiClient());
}

TEST_F(NavigationTest, CoverViewOnStartupShowsTheFourCoverBrowserAndTheHistoryStillStartsAtHome)
{
    // SetUp has already loaded a window with this option off, and the option matters at load time.
    // The window is therefore unloaded, the navigation state reset and the window loaded again.
    UnloadMainWindow();
    shelltest::ResetNavigationState();
    options.Set(gblnAlbumCoverViewOnStartup, true);
    options.Set(gblnAlbumCovers12, false);
    window = &LoadMainWindow();
    EXPECT_TRUE(visible("frmAlbums3"));
    EXPECT_FALSE(visible("frmAlbums"));
    // The cover browser is in front, yet the history holds Home, so a load with this option starts
    // from the same history as one without it.
    EXPECT_EQ(lstScreens, QList<ScreenId>{ScreenId::Home});
}

// --- Navigation column --------------------------------------------------------------------

TEST(NavLayout, VisibleButtonsCloseUpFromTheTopAndRandomTakesTheNextSlot)
{
    // Index 0 stands for no button and stays hidden; 1 to 8 are the navigation buttons. Tops are
    // in twips, and an empty optional means the button gets no place.
    struct Case {
        std::array<bool, 9> shown;
        bool random;
        std::array<std::optional<int>, 9> tops;
        std::optional<int> randomTop;
    };
    // Slots start at 60 and are 690 apart. With all eight shown the last is at 60 + 7 * 690 =
    // 4890, and Random takes the ninth slot at 60 + 8 * 690 = 5580.
    const auto all = std::array<bool, 9>{false, true, true, true, true, true, true, true, true};
    // With buttons 2 and 5 hidden, six remain. Button 3 moves up to 750, button 8 to 60 + 5 * 690
    // = 3510, and Random to 60 + 6 * 690 = 4200.
    auto twoHidden = all;
    twoHidden[2] = twoHidden[5] = false;
    // With no navigation button at all, Random moves up to the first slot at 60.
    const std::array<bool, 9> none{};
    const std::vector<Case> cases{
        {all, true, {std::nullopt, 60, 750, 1440, 2130, 2820, 3510, 4200, 4890}, 5580},
        {twoHidden, true, {std::nullopt, 60, std::nullopt, 750, 1440, std::nullopt, 2130, 2820, 3510}, 4200},
        {none, true, {}, 60},
        {all, false, {std::nullopt, 60, 750, 1440, 2130, 2820, 3510, 4200, 4890}, std::nullopt},
    };
    for (const Case& c : cases) {
        const NavLayout layout = ArrangeNavLayout(c.shown, c.random);
        EXPECT_EQ(layout.navTop, c.tops);
        EXPECT_EQ(layout.randomTop, c.randomTop);
        // The indicator sits 195 twips below Random's top, for example 5580 + 195 = 5775, and has
        // no place when Random has none.
        if (c.randomTop)
            EXPECT_EQ(layout.indicatorTop, *c.randomTop + 195);
        else
            EXPECT_FALSE(layout.indicatorTop);
    }
}

TEST_F(NavigationTest, ArrangeNavButtonsPlacesTheWidgetsAndHidesRandomWithItsIndicator)
{
    // These options hide buttons 2 and 5, the same pair as in the layout test above, so the
    // widgets should land on the same tops after conversion to pixels.
    options.Set(gblnShowAlbumsByArtistButton, false);
    options.Set(gblnShowQueueButton, false);
    options.Set(gblnShowRandomButton, false);
    ArrangeNavButtons();
    EXPECT_TRUE(window->cmdNav[2]->isHidden());
    EXPECT_EQ(window->cmdNav[3]->y(), TwipsToPixels(750));
    // Button 8 reaches 3510 only if both hidden buttons gave up their slots, so this also covers
    // the queue button.
    EXPECT_EQ(window->cmdNav[8]->y(), TwipsToPixels(3510));
    EXPECT_TRUE(window->togRandom->isHidden());
    EXPECT_TRUE(window->Picture3->isHidden());
}

// --- History and the show pattern -----------------------------------------------------------

TEST(ScreenHistory, PushesOnlyANameThatIsNotOnTopAndPopsQuietlyWhenEmpty)
{
    // The newest entry is first. Pushing Artists twice in a row adds it once, but it is added
    // again after Genres, because only the top entry is compared. Four pushes on top of Home
    // therefore give three new entries.
    lstScreens = {ScreenId::Home};
    PushScreenHistory(ScreenId::Artists);
    PushScreenHistory(ScreenId::Artists);
    PushScreenHistory(ScreenId::Genres);
    PushScreenHistory(ScreenId::Artists);
    EXPECT_EQ(lstScreens, (QList<ScreenId>{ScreenId::Artists, ScreenId::Genres, ScreenId::Artists, ScreenId::Home}));
    // Popping an empty history has to leave it empty, as BACK can be pressed with nothing
    // recorded.
    lstScreens.clear();
    PopScreenHistory();
    EXPECT_TRUE(lstScreens.isEmpty());
}

TEST_F(NavigationTest, NavigationButtonsShowTheirScreenOnceAndHideTheOthers)
{
    // Leaves Artists and comes back to it, so the history must hold it twice while only one screen
    // is visible.
    window->cmdNav_Click(1);
    window->cmdNav_Click(3);
    window->cmdNav_Click(1);
    EXPECT_EQ(visibleScreens(), QStringList{"frmArtists"});
    EXPECT_EQ(gfrmCurrentScreen, ScreenId::Artists);
    EXPECT_EQ(lstScreens, (QList<ScreenId>{ScreenId::Artists, ScreenId::Genres, ScreenId::Artists, ScreenId::Home}));

    // The button of the screen in front only hides BACK and the sort bar.
    window->cmdBack->show();
    // The status text is set to show that the press on the current screen's button clears the
    // status line as well.
    ShowStatus("Something");
    window->cmdNav_Click(1);
    EXPECT_EQ(lstScreens.size(), 4);
    EXPECT_TRUE(window->cmdBack->isHidden());
    EXPECT_TRUE(StatusText().isEmpty());

    ChartsStandIn charts;
    ScopedScreenInterface<HistoryScreen> history(&charts);
    window->cmdNav_Click(7);
    EXPECT_TRUE(gScreenCalls.contains("frmHistory.LoadHistory"));
    EXPECT_TRUE(visible("frmHistory"));
}

// A touch on the button of the screen already in front changes no screen;
// the button stays pressed a moment so the patron sees the touch taken (it
// showed nothing at all). A touch that brings its screen in holds nothing.
TEST_F(NavigationTest, TheButtonOfTheScreenInFrontShowsItsTouch)
{
    ChartsStandIn charts;
    ScopedScreenInterface<HistoryScreen> history(&charts);
    ScopedScreenInterface<NewTracksScreen> newTracks(&charts);
    ScopedScreenInterface<Top20Screen> top20(&charts);
    // Each row is the screen, the button expected to stay down and the press. The handlers are
    // called directly, so any change in a button's value comes from the handler and not from a
    // mouse press.
    const std::vector<std::tuple<QString, SkinnedButton*, std::function<void()>>> cases{
        {"frmArtists", window->cmdNav[1], [this] { window->cmdNav_Click(1); }},
        {"frmAlbums3", window->cmdNav[2], [this] { window->cmdNav_Click(2); }},
        {"frmGenres", window->cmdNav[3], [this] { window->cmdNav_Click(3); }},
        {"frmQueue", window->cmdNav[5], [this] { window->cmdNav_Click(5); }},
        {"frmHistory", window->cmdNav[7], [this] { window->cmdNav_Click(7); }},
        {"frmNowPlaying", window->cmdNowPlaying, [this] { window->cmdNowPlaying_Click(); }},
        {"frmNewTracks2", window->cmdNew, [this] { window->cmdNew_Click(); }},
        {"frmTop20", window->cmdTop20, [this] { window->cmdTop20_Click(); }},
    };
    for (const auto& [name, button, press] : cases) {
        SCOPED_TRACE(name.toStdString());
        press();
        // Fatal, because the second press only means "already in front" if the first one really
        // brought the screen in.
        ASSERT_TRUE(visible(name));
        EXPECT_EQ(button->value(), 0) << "a touch that changed the screen";
        // A copy of the history before the second press; that press must not add an entry.
        const QList<ScreenId> history = lstScreens;
        press();
        EXPECT_EQ(visibleScreens(), QStringList{name});
        EXPECT_EQ(lstScreens, history);
        EXPECT_EQ(button->value(), 1);
        EXPECT_EQ(window->TouchTakenButton(), button);
        // qWaitFor runs the event loop, without which a timed release could not happen. It polls
        // for up to two seconds, and waiting here also means the next case starts with no button
        // held.
        EXPECT_TRUE(QTest::qWaitFor([&] { return button->value() == 0; }, 2000)) << "released again";
        EXPECT_EQ(window->TouchTakenButton(), nullptr);
    }
}

TEST_F(NavigationTest, NavigationIsInertWhileTheMainWindowIsSetUp)
{
    // SetUp lowered this flag, so the test raises it again to see that the handlers return before
    // they touch a screen.
    gblnSettingUpMainWindow = true;
    window->cmdNav_Click(1);
    window->cmdBack_Click();
    window->cmdTop20_Click();
    EXPECT_EQ(visibleScreens(), QStringList{"frmHome"});
    EXPECT_TRUE(gScreenCalls.isEmpty());
}

TEST_F(NavigationTest, CoverBrowserShowsTheSortBarAndFixesAnInvalidSortMode)
{
    options.Set(gblnAlbumCovers12, true);
    // 5 is no valid sort mode. Entering the browser must correct it to 1 and press the matching
    // sort button, or the bar would show no choice.
    options.Set(gintCoverSortMode, 5);
    window->cmdNav_Click(2);
    EXPECT_TRUE(visible("frmAlbums"));
    EXPECT_FALSE(window->picSortBy->isHidden());
    EXPECT_EQ(gintCoverSortMode, 1);
    EXPECT_EQ(window->cmdSortBy[1]->value(), 1);
    EXPECT_EQ(window->cmdSortBy[2]->value(), 0);

    window->cmdSortBy_Click(3);
    EXPECT_EQ(gintCoverSortMode, 3);
    // The entry has an empty suffix and ends in 0: the twelve-cover browser was filled again, and
    // not as a first load.
    EXPECT_TRUE(gScreenCalls.contains("frmAlbums.PopulateAlbums0"));
}

TEST_F(NavigationTest, QueueScreenShowsItsButtonsOnlyWithEnoughEntries)
{
    auto* queue = dynamic_cast<frmQueue*>(screen("frmQueue"));
    ASSERT_NE(queue, nullptr);
    options.Set(gblnShowClearQueueButton, true);
    options.Set(gblnShowShuffleQueueButton, true);
    // A page number other than 1, to show that entering the screen goes back to the first page.
    queue->SetPageLabel(3);
    // With nothing waiting, both buttons must stay hidden even though both options allow them.
    ThePlayQueue().ClearWaiting();
    window->cmdNav_Click(5);
    EXPECT_TRUE(visible("frmQueue"));
    EXPECT_TRUE(queue->cmdClearQueue->isHidden());
    EXPECT_TRUE(queue->cmdShuffleQueue->isHidden());
    EXPECT_EQ(queue->PageLabel(), 1);

    // Leaves the queue screen first. A press on the button of the screen already in front would
    // not enter it again, and the buttons would not be worked out anew.
    window->cmdNav_Click(1);
    options.Set(gblnShowClearQueueButton, false);
    // Two default entries are enough, as the buttons depend on the number of entries. Shuffle now
    // appears, while Clear stays hidden because its option is off.
    EditQueue([&](std::vector<QueueEntry>& q) {
        q.resize(2);
    });
    window->cmdNav_Click(5);
    EXPECT_TRUE(queue->cmdClearQueue->isHidden());
    EXPECT_FALSE(queue->cmdShuffleQueue->isHidden());
    ClearQueue();
}

// --- Search entry -----------------------------------------------------------------------------

TEST_F(NavigationTest, SearchButtonReturnsTheRealKeyboardToSearchModeAndClearsIt)
{
    auto* keyboard = dynamic_cast<frmSearch*>(screen("frmSearch"));
    ASSERT_NE(keyboard, nullptr);
    // Another area left the keyboard asking for a password.
    keyboard->PrepareMode(4, "Please Enter The Password To Access The Queue Screen:");
    // Typed text, a visible Cancel button and artist search are left behind on purpose, so that
    // each check below fails if the search button does not undo that piece.
    keyboard->txtSearch->setText("SECRET");
    keyboard->cmdCancel->show();
    gblnSearchTitles = false;

    window->cmdNav_Click(4);
    EXPECT_TRUE(visible("frmSearch"));
    EXPECT_EQ(gintKeyboardMode, 1);
    EXPECT_EQ(gstrSearchSortBy, "Artist");
    EXPECT_TRUE(keyboard->txtSearch->text().isEmpty());
    // A field still masking its input would hide what the patron searches for.
    EXPECT_EQ(keyboard->txtSearch->echoMode(), QLineEdit::Normal);
    EXPECT_TRUE(keyboard->cmdCancel->isHidden());
    EXPECT_TRUE(gblnSearchTitles);
    EXPECT_EQ(keyboard->lblHeader->text(), "Enter All Or Part Of The Song Title To Search For:");
    EXPECT_EQ(abmGetCaption(keyboard->cmdEnter), "Search");

    // Searching for artists is kept the next time.
    keyboard->cmdSearchFor_Click(2);
    // The click handler was called directly, so the test sets the pair of buttons itself: 2
    // (artists) down, 1 (titles) up.
    abmSetValue(keyboard->cmdSearchFor[2], 1);
    abmSetValue(keyboard->cmdSearchFor[1], 0);
    // Goes to another screen so that the next press on the search button enters the keyboard
    // again.
    window->cmdNav_Click(1);
    keyboard->txtSearch->setText("ABBA");
    window->cmdNav_Click(4);
    EXPECT_TRUE(keyboard->txtSearch->text().isEmpty());
    // The text is cleared on entry, but the choice of artists or titles stays, and the header
    // follows it.
    EXPECT_FALSE(gblnSearchTitles);
    EXPECT_EQ(keyboard->lblHeader->text(), "Enter All Or Part Of The Artist Name To Search For:");
}

// --- Password guards ------------------------------------------------------------------------

TEST_F(NavigationTest, GuardedButtonsAskOnlyWhenAPasswordIsSetAndTheirSwitchIsOn)
{
    struct Guard {
        int nav;       // navigation index, or 0 for a bar button
        int operation;
        // A pointer to the option itself, so that one loop can switch each guard on and off.
        bool* flag;
        QString screen;
    };
    // The stored setting holds the hash of the password, not its text.
    const QString secret = HashOperatorPassword(QStringLiteral("secret"));
    const std::vector<Guard> guards{{5, 1, &gblnPassword1, "frmQueue"},
                                    {6, 2, &gblnPassword2, "frmEQ"},
                                    {7, 3, &gblnPassword3, "frmHistory"},
                                    {8, 4, &gblnPassword4, "frmOptionsNew"}};
    for (const Guard& g : guards) {
        for (const bool passwordSet : {false, true}) {
            for (const bool switchOn : {false, true}) {
                // Nothing may be in front before the press. Otherwise a screen left from the
                // previous round would pass as opened, or its button would count as already in
                // front.
                HideAllScreens();
                WriteSetting(QStringLiteral("Password"), passwordSet ? secret : QString());
                options.Set(*g.flag, switchOn);
                window->cmdNav_Click(g.nav);
                // Of the four combinations only a set password with its switch on leads to the
                // prompt. A switch without a password must open the screen, or nobody could enter
                // it.
                const bool asks = passwordSet && switchOn;
                EXPECT_EQ(visible(g.screen), !asks) << g.screen.toStdString();
                EXPECT_EQ(Prompted(), asks ? g.operation : 0);
                options.Set(*g.flag, false);
            }
        }
    }

    // The bar buttons: Restart 7, Pause 8, Next 9, Mute 11, Minimize 5, Power Off 6.
    WriteSetting(QStringLiteral("Password"), secret);
    // All six switches are on at once, so a handler that asked for the wrong operation would show
    // up as a wrong number in the list.
    options.Set(gblnPassword5, true);
    options.Set(gblnPassword6, true);
    options.Set(gblnPassword7, true);
    options.Set(gblnPassword8, true);
    options.Set(gblnPassword9, true);
    options.Set(gblnPassword11, true);
    // A skip stops both players of the (fake) audio control.
    const auto skips = [this] { return audio.CallsOf("StopSound").size() / 2; };
    std::vector<int> prompts;
    // Plain calls: the sanitizer build misreads member-function pointers
    // taken in a braced list.
    const std::vector<std::function<void()>> clicks{
        [this] { window->cmdRestart_Click(); }, [this] { window->cmdPause_Click(); },
        [this] { window->cmdNext_Click(); },    [this] { window->cmdMute_Click(); },
        [this] { window->cmdMinimize_Click(); }, [this] { window->cmdClose_Click(); }};
    // Prompted() is called after each click because it also resets the keyboard; a prompt left
    // over from one click would otherwise be counted for the next.
    for (const auto& click : clicks) {
        click();
        prompts.push_back(Prompted());
    }
    EXPECT_EQ(prompts, (std::vector<int>{7, 8, 9, 11, 5, 6}));
    // Next was among the clicks, so no skip yet means that it asked instead of moving on.
    EXPECT_EQ(skips(), 0u);
    // The password stays set and only the switch for Next goes off, which is enough for the song
    // to be skipped at once.
    options.Set(gblnPassword9, false);
    window->cmdNext_Click();
    EXPECT_EQ(skips(), 1u);
}

TEST(PasswordPrompt, TextsFollowTheOperationAndTheSongState)
{
    EXPECT_EQ(PasswordPrompt(1, false, false), "Please Enter The Password To Access The Queue Screen:");
    EXPECT_EQ(PasswordPrompt(4, false, false), "Please Enter The Password To Access The Options Screen:");
    // The second argument picks between continuing and pausing for operation 8, the third between
    // un-muting and muting for operation 11.
    EXPECT_EQ(PasswordPrompt(8, true, false), "Please Enter The Password To Continue Playing The Current Song:");
    EXPECT_EQ(PasswordPrompt(8, false, false), "Please Enter The Password To Pause The Current Song:");
    EXPECT_EQ(PasswordPrompt(9, false, false), "Please Enter The Password To Move To The Next Song:");
    EXPECT_EQ(PasswordPrompt(11, false, true), "Please Enter The Password To Un-Mute The Current Song:");
    EXPECT_EQ(PasswordPrompt(11, false, false), "Please Enter The Password To Mute The Current Song:");
    // An operation without a text of its own gives an empty string.
    EXPECT_TRUE(PasswordPrompt(10, false, false).isEmpty());
}

// --- BACK ---------------------------------------------------------------------------------------

TEST_F(NavigationTest, BackReturnsByTheCurrentScreen)
{
    struct Case {
        // The screen recorded as current decides where BACK leads. For NewTracks2 the mode decides
        // further: 2 gives frmNewTracks, 0 gives frmNewTracks2.
        ScreenId current;
        int newTracksMode;
        QString shown;
        bool sortBar;
    };
    // None and Genres have no return of their own here, so the cover browser appears with its sort
    // bar. It is frmAlbums3 because the twelve-cover view is off.
    const std::vector<Case> cases{
        {ScreenId::Artists, 0, "frmArtists", false},
        {ScreenId::NewTracks2, 2, "frmNewTracks", false},
        {ScreenId::NewTracks2, 0, "frmNewTracks2", false},
        {ScreenId::SearchResults, 0, "frmSearchResults", false},
        {ScreenId::None, 0, "frmAlbums3", true},
        {ScreenId::Genres, 0, "frmAlbums3", true},
    };
    for (const Case& c : cases) {
        HideAllScreens();
        screen("frmAlbumSelected")->show();
        window->cmdBack->show();
        gfrmCurrentScreen = c.current;
        gintNewTracksMode = c.newTracksMode;
        // A mode other than the fixture's 1, so that the pressed sort button proves the mode was
        // read and not reset.
        options.Set(gintCoverSortMode, 2);
        lstScreens = {ScreenId::AlbumSelected, ScreenId::Home};
        window->cmdBack_Click();
        EXPECT_EQ(visibleScreens(), QStringList{c.shown}) << ScreenName(c.current).toStdString();
        EXPECT_EQ(window->picSortBy->isHidden(), !c.sortBar);
        EXPECT_TRUE(window->cmdBack->isHidden());
        // The flag sets the direction of slides. Left up, it would make the next forward move come
        // in from the right.
        EXPECT_FALSE(gblnGoingBack);
        // The history starts with two entries. It ends with two after a return to Artists or to
        // the covers, and with one after the other returns.
        EXPECT_EQ(lstScreens.size(), c.sortBar || c.current == ScreenId::Artists ? 2 : 1);
        if (c.sortBar)
            EXPECT_EQ(window->cmdSortBy[2]->value(), 1);
    }
    // Coming back restores the page the patron left, through RestoreCoversPage.
    EXPECT_TRUE(gScreenCalls.contains("frmAlbums3.RestoreAlbums3Page"));
}

TEST_F(NavigationTest, BackFromAnAlbumPageOpenedAtHomeDoesNotGoToTheCovers)
{
    // The album page was opened from Home, so BACK must close it without falling back to the cover
    // browser and its sort bar.
    screen("frmAlbumSelected")->show();
    gfrmCurrentScreen = ScreenId::Home;
    lstScreens.clear(); // an empty history is no error
    window->cmdBack_Click();
    EXPECT_FALSE(visible("frmAlbumSelected"));
    EXPECT_FALSE(visible("frmAlbums3"));
    EXPECT_TRUE(window->picSortBy->isHidden());
}

// --- Slides ---------------------------------------------------------------------------------------

TEST_F(NavigationTest, SlidesStepFifteenHundredTwipsFromTheLeftOrWhileGoingBackFromTheRight)
{
    options.Set(gblnAnimateScreens, true);
    std::vector<int> lefts;
    // The observer receives each left position in twips, in order, so the whole path of a slide
    // can be compared.
    SetSlideObserver([&lefts](QWidget*, int left) { lefts.push_back(left); });
    window->cmdNav_Click(3);
    // The expected path is the starting place at -15000, eleven steps from -15000 to 0 and a
    // closing 0, which makes 13 reports.
    std::vector<int> expected{-15000};
    for (int x = -15000; x <= 0; x += 1500)
        expected.push_back(x);
    expected.push_back(0);
    EXPECT_EQ(lefts, expected);
    EXPECT_EQ(screen("frmGenres")->pos(), QPoint(0, 0));

    lefts.clear();
    // Set by hand because the screen is shown directly and not through the BACK handler.
    gblnGoingBack = true;
    ShowArtistsScreen();
    gblnGoingBack = false;
    // Fatal, since the checks below index into the vector. Going back has the same 13 reports;
    // only the side changes, with 15000 followed by 13500.
    ASSERT_EQ(lefts.size(), 13u);
    EXPECT_EQ(lefts[1], 15000);
    EXPECT_EQ(lefts[2], 13500);
    EXPECT_EQ(lefts.back(), 0);

    options.Set(gblnAnimateScreens, false);
    lefts.clear();
    window->cmdNav_Click(3);
    // Without animation the only report is the final position.
    EXPECT_EQ(lefts, std::vector<int>{0});
}

// --- Top bar ------------------------------------------------------------------------------------------

TEST_F(NavigationTest, NewChoosesItsScreenByModeAndFillsTheHeading)
{
    // The number of days is part of the heading checked below.
    options.Set(gintDisplayNewDays, 30);
    ChartsStandIn charts;
    ScopedScreenInterface<NewTracksScreen> newTracks(&charts);
    window->cmdNew_Click();
    EXPECT_EQ(gintNewTracksMode, 1);
    EXPECT_EQ(charts.headings[1], "All CDs Added Within The Past 30 Days");
    EXPECT_TRUE(visible("frmNewTracks2"));
    EXPECT_EQ(gfrmCurrentScreen, ScreenId::NewTracks2);
    window->cmdNew_Click(); // already in front: lists reloaded, no slide
    // The second press loads view 1 again although the screen is already in front.
    EXPECT_EQ(charts.newTracksViews, (std::vector<int>{1, 1}));
    EXPECT_TRUE(visible("frmNewTracks2"));
}

TEST_F(NavigationTest, TopTwentyRebuildsEveryTimeAndKeepsTheCurrentScreen)
{
    gfrmCurrentScreen = ScreenId::Artists;
    ChartsStandIn charts;
    ScopedScreenInterface<Top20Screen> top20(&charts);
    window->cmdTop20_Click();
    window->cmdTop20_Click();
    // Two presses give two builds, even though the second finds the screen already in front.
    EXPECT_EQ(gScreenCalls.count("frmTop20.GetTop20"), 2);
    EXPECT_TRUE(visible("frmTop20"));
    // Top 20 does not record itself as the current screen, unlike New, which sets NewTracks2.
    EXPECT_EQ(gfrmCurrentScreen, ScreenId::Artists);
}

TEST_F(NavigationTest, NowPlayingCoverWithAnEmptyQueueDoesNothing)
{
    // SetUp emptied the queue, so a click on the cover must neither change the screen nor add to
    // the history.
    window->imgNowPlaying_Click();
    EXPECT_EQ(visibleScreens(), QStringList{"frmHome"});
    EXPECT_EQ(lstScreens, QList<ScreenId>{ScreenId::Home});
}

// --- Volume, time label, Random Mode ---------------------------------------------------------------

TEST(VolumeSetting, EmptyOrBadTextGivesFiftyAndValuesAreClamped)
{
    // Halves go to the even neighbour: 72.5 gives 72 and 73.5 gives 74. Blanks around a number are
    // ignored, and results are held between 0 and 100.
    const std::vector<std::pair<QString, int>> cases{{"", 50},   {"abc", 50}, {"35", 35},  {"72.5", 72},
                                                     {"73.5", 74}, {"-4", 0},  {"250", 100}, {" 60 ", 60}};
    for (const auto& [stored, level] : cases)
        EXPECT_EQ(VolumeLevelFromSetting(stored), level) << stored.toStdString();
}

TEST_F(NavigationTest, VolumeSliderSetsTheLabelsAndSavesOnlyASetValue)
{
    // The video with sound takes only a set value, never a drag.
    const QString clip = sharedFolder->FilePath("clip.wav");
    // Without an encoder there is no clip to load, so the test is skipped instead of failing.
    if (!MakeWav(clip, 1.0))
        GTEST_SKIP() << "no WAV encoder";
    gobjVideoFullScreen = NewVideoObject();
    gobjVideoFullScreen->setFilename(clip);
    // A recognisable volume: finding -500 again after the drag shows that the drag left the video
    // alone.
    gobjVideoFullScreen->setVolume(-500);
    WriteSetting("VolumeLevel", "50");
    // Clears the log so that the comparison below sees just the calls made by the slider.
    audio.ClearCalls();

    // Dragging to 80 updates the label and both players at once, but the stored level stays at 50.
    window->sldVol_Scroll(80);
    EXPECT_EQ(window->lblVol->text(), "Volume - 80%");
    EXPECT_EQ(ReadSetting("VolumeLevel"), "50");
    EXPECT_EQ(gobjVideoFullScreen->Volume(), -500);
    EXPECT_EQ(audio.CallsOf("SetPlayerVolume"), (QStringList{"SetPlayerVolume(0,80)", "SetPlayerVolume(1,80)"}));

    // Setting the slider to 2 saves the level and passes it on to the video as well.
    window->sldVol_Change(2);
    EXPECT_EQ(ReadSetting("VolumeLevel"), "2");
    EXPECT_EQ(gobjVideoFullScreen->Volume(), VideoVolumeForSlider(2, false));
    EXPECT_EQ(window->lblVol2->text(), "Volume - 2%");

    gblnMuted = true;
    // While muted, the label takes its text from the Now Playing state and not from the slider, so
    // the caption has to be put there first.
    NowPlaying().Update([](NowPlayingState& s) { s.volumeCaption = QStringLiteral("Muted"); });
    window->sldVol_Change(60);
    EXPECT_EQ(window->lblVol->text(), "Muted");
    EXPECT_EQ(ReadSetting("VolumeLevel"), "60");
    // The level 60 was saved, but the video keeps the volume it had for 2, so moving the slider
    // does not make a muted video audible.
    EXPECT_EQ(gobjVideoFullScreen->Volume(), VideoVolumeForSlider(2, false));
    gblnMuted = false;
    // The video object and the Now Playing state are globals that outlast the fixture, so they are
    // cleaned up here.
    ReleaseVideoObjects();
    ResetNowPlayingState();
}

TEST_F(NavigationTest, TimeLabelTogglesItsModeAndColourUnlessDisabled)
{
    options.Set(gblnShowTimeRemaining, false);
    options.Set(gblnTimeToggleDisable, false);
    window->lblProgress_Click();
    EXPECT_TRUE(gblnShowTimeRemaining);
    EXPECT_EQ(ReadSetting("ShowTimeRemaining"), "True");
    options.Set(gblnTimeToggleDisable, true);
    window->lblProgress_Click();
    // The second click comes with the toggle disabled, so the mode set by the first click stays.
    EXPECT_TRUE(gblnShowTimeRemaining);
}

TEST(TimeLabelColour, StoredNumberElseRedOrDarkBlue)
{
    // Colours are numbers with red in the lowest byte, so 255 is pure red, 65280 (0xFF00) is green
    // and 0xC00000 is a dark blue. Text that is not a number falls back to the default for the
    // mode.
    EXPECT_EQ(TimeLabelColor(true, "255"), 255);
    EXPECT_EQ(TimeLabelColor(true, "red"), 0xFF);
    EXPECT_EQ(TimeLabelColor(true, ""), 0xFF);
    EXPECT_EQ(TimeLabelColor(false, "65280"), 65280);
    EXPECT_EQ(TimeLabelColor(false, ""), 0xC00000);
}

TEST_F(NavigationTest, RandomModeFlipsOnReleaseAndAsksForTheRefill)
{
    // The button shows the skin's ON or OFF picture.
    const auto shows = [this](const char* picture) {
        // QImage comparison takes the format into account, so both pictures are converted to the
        // same one first.
        const QImage shown = window->imgTogRandom->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage skin = QImage(SkinFile(QString::fromLatin1(picture))).convertToFormat(QImage::Format_RGB32);
        // A missing skin file gives a null image; without this check two null images would count
        // as a match.
        return !skin.isNull() && shown == skin;
    };
    gblnRandomMode = false;
    const QPoint rest = window->Picture3->pos();
    window->togRandom_MouseDown(Qt::LeftButton);
    // Pressing only moves the indicator picture. The mode changes on release, when the picture
    // also returns to its place.
    EXPECT_NE(window->Picture3->pos(), rest);
    window->togRandom_MouseUp(Qt::LeftButton);
    EXPECT_TRUE(gblnRandomMode);
    EXPECT_EQ(window->togRandom->property("Tag").toString(), "ON");
    EXPECT_TRUE(shows("ON.bmp"));
    EXPECT_EQ(window->Picture3->pos(), rest);
    // While the main window is set up the flip asks for no refill.
    const size_t before = QueueEntries().size();
    gblnSettingUpMainWindow = true;
    window->togRandom_MouseUp(Qt::LeftButton);
    // A release during set-up leaves Random Mode on; it does not flip it back off.
    EXPECT_TRUE(gblnRandomMode);
    EXPECT_EQ(QueueEntries().size(), before);

    // Switched off: the OFF picture, and the songs already picked stay queued.
    gblnSettingUpMainWindow = false;
    const size_t queued = QueueEntries().size();
    window->togRandom_MouseDown(Qt::LeftButton);
    window->togRandom_MouseUp(Qt::LeftButton);
    EXPECT_FALSE(gblnRandomMode);
    EXPECT_EQ(window->togRandom->property("Tag").toString(), "OFF");
    EXPECT_TRUE(shows("OFF.bmp"));
    EXPECT_EQ(QueueEntries().size(), queued);
    // A plain global that ScopedOptions does not cover. It is cleared in case a failed check above
    // left it on.
    gblnRandomMode = false;
}

// --- Status line, notice, credits ------------------------------------------------------------------

TEST_F(NavigationTest, NoticeLeavesTheStatusLineMoreThanThreeSecondsLaterWhilePlaying)
{
    // The clock reads this variable by reference, so the test moves time by assigning to it and
    // needs no waiting.
    QDateTime now = QDateTime(QDate(2026, 1, 1), QTime(12, 0, 0));
    ScopedPlayerClock clock([&now] { return now; });
    gblnPlaying = true;
    ShowAddedToQueueMessage(kAddedToQueueText);
    EXPECT_EQ(StatusText(), kAddedToQueueText);
    EXPECT_EQ(window->lblStatus2->text(), kAddedToQueueText);
    now = now.addSecs(3);
    window->tmrAddSuccess_Timer();
    // At exactly three seconds the notice stays; one second later it is gone.
    EXPECT_EQ(StatusText(), kAddedToQueueText);
    now = now.addSecs(1);
    window->tmrAddSuccess_Timer();
    EXPECT_TRUE(StatusText().isEmpty());

    // With nothing playing, even a minute does not remove the notice. Once playback starts, the
    // next tick does, because its time has long passed.
    gblnPlaying = false;
    ShowAddedToQueueMessage(kAddedToTopText);
    now = now.addSecs(60);
    window->tmrAddSuccess_Timer();
    EXPECT_EQ(StatusText(), kAddedToTopText);
    gblnPlaying = true;
    window->tmrAddSuccess_Timer();
    EXPECT_TRUE(StatusText().isEmpty());
}

TEST(NoticeTiming, ANoticeNeverShownCountsAsLongAgo)
{
    const QDateTime now(QDate(2026, 1, 1), QTime(12, 0, 0));
    EXPECT_TRUE(NoticeExpired(true, QDateTime(), now));
    EXPECT_FALSE(NoticeExpired(false, QDateTime(), now));
    // The age counts in whole seconds: 3999 ms is three and not yet more than three, while four
    // seconds is.
    EXPECT_FALSE(NoticeExpired(true, now.addMSecs(-3999), now));
    EXPECT_TRUE(NoticeExpired(true, now.addSecs(-4), now));
}

TEST_F(NavigationTest, PopupModeUsesTheWindowAndClearsAStatusOnceRead)
{
    QDateTime now = QDateTime(QDate(2026, 1, 1), QTime(12, 0, 0));
    ScopedPlayerClock clock([&now] { return now; });
    options.Set(gblnPopupConfirmation, true);
    QString shownMessage;
    {
        // The presenter runs in place of the normal display of the popup, so the test can drive
        // its timer by hand. The first tick leaves it open and the second accepts it.
        ScopedAddConfirmationPresenter presenter([&shownMessage](frmAddConfirmation& popup) {
            shownMessage = popup.lblMessage->text();
            popup.Timer1_Timer();
            EXPECT_EQ(popup.result(), 0);
            popup.Timer1_Timer();
            EXPECT_EQ(popup.result(), frmAddConfirmation::Accepted);
        });
        ShowAddedToQueueMessage(kAddedToQueueText);
    }
    EXPECT_EQ(shownMessage, kAddedToQueueText);
    // The message went to the popup, so the status line must stay empty.
    EXPECT_TRUE(StatusText().isEmpty());

    // A status stays for its time (it used to go at the next tick, unread).
    ShowStatus("Loading");
    // The song slider is shown so that the tick can be seen to hide it while a status is up.
    window->sldSong->show();
    window->tmrAddSuccess_Timer();
    EXPECT_EQ(StatusText(), "Loading");
    EXPECT_TRUE(window->sldSong->isHidden());
    // In popup mode three seconds are enough, and nothing has to be playing; SetUp cleared
    // gblnPlaying.
    now = now.addSecs(3);
    window->tmrAddSuccess_Timer();
    EXPECT_TRUE(StatusText().isEmpty());
}

TEST_F(NavigationTest, StatusTextGoesToTheSplashSinkWhileOneIsSet)
{
    QStringList splash;
    SetSplashStatusSink([&splash](const QString& text) { splash << text; });
    ShowStatus("Please Wait...");
    // An empty sink sends later texts to the status line again. It has to be removed before the
    // test ends, as it refers to the local list.
    SetSplashStatusSink({});
    ShowStatus("After");
    EXPECT_EQ(splash, QStringList{"Please Wait..."});
    EXPECT_EQ(StatusText(), "After");
    ClearStatus();
    EXPECT_TRUE(window->picStatus->isHidden());
    EXPECT_TRUE(window->lblStatus2->text().isEmpty());
}

TEST_F(NavigationTest, CreditsDisplayFollowsCreditModeAndTheCount)
{
    // The singular is used for exactly one credit; zero takes the plural like two.
    const std::vector<std::tuple<bool, qint32, QString>> cases{
        {true, 1, "Credit Remaining"}, {true, 0, "Credits Remaining"}, {true, 2, "Credits Remaining"}};
    for (const auto& [mode, credits, caption] : cases) {
        options.Set(gblnCreditMode, mode);
        gintCredits = credits;
        UpdateCreditsDisplay();
        EXPECT_FALSE(window->lblCredits->isHidden());
        EXPECT_EQ(window->lblCredits->text(), QString::number(credits));
        EXPECT_EQ(window->lblCreditsRemaining2->text(), caption);
    }
    options.Set(gblnCreditMode, false);
    UpdateCreditsDisplay();
    EXPECT_TRUE(window->lblCredits->isHidden());
    EXPECT_TRUE(window->lblCreditsRemaining2->isHidden());
    // A plain global that the scoped options do not restore.
    gintCredits = 0;
}

// --- Buttons ---------------------------------------------------------------------------------------------

TEST_F(NavigationTest, ResetReleasesEveryBarButtonAndHidesTheSortBar)
{
    window->cmdNav[3]->setValue(1);
    window->cmdSortBy[2]->setValue(1);
    // Shows the sort bar first, so that finding it hidden afterwards is the work of the reset.
    ShowSortBar(true);
    ResetMDIHostButtons();
    EXPECT_EQ(window->cmdNav[3]->value(), 0);
    EXPECT_EQ(window->cmdSortBy[2]->value(), 0);
    EXPECT_TRUE(window->lblSortBy2->isHidden());

    DisableMDIHostButtons();
    EXPECT_FALSE(window->cmdClose->isEnabled());
    // Disabling the buttons must leave the volume slider usable.
    EXPECT_TRUE(window->sldVol->isEnabled());
    EnableMDIHostButtons();
    EXPECT_TRUE(window->cmdNav[1]->isEnabled());
}

} // namespace


// A button whose screen is not built leaves the host as it was: the screen
// in view stays, and no sort panel or heading appears over it.
TEST_F(NavigationTest, AButtonWhoseScreenIsMissingLeavesTheHostAsItWas)
{
    // Each press takes the window as an argument because the loop loads a new one for every case.
    const std::vector<std::pair<QString, std::function<void(frmMain&)>>> cases{
        {"frmArtists", [](frmMain& w) { w.cmdNav_Click(1); }},
        {"frmAlbums3", [](frmMain& w) { w.cmdNav_Click(2); }},
        {"frmGenres", [](frmMain& w) { w.cmdNav_Click(3); }},
        {"frmSearch", [](frmMain& w) { w.cmdNav_Click(4); }},
        {"frmQueue", [](frmMain& w) { w.cmdNav_Click(5); }},
        {"frmEQ", [](frmMain& w) { w.cmdNav_Click(6); }},
        {"frmHistory", [](frmMain& w) { w.cmdNav_Click(7); }},
        {"frmOptionsNew", [](frmMain& w) { w.cmdNav_Click(8); }},
        {"frmNowPlaying", [](frmMain& w) { w.cmdNowPlaying_Click(); }},
        {"frmNewTracks2", [](frmMain& w) { w.cmdNew_Click(); }},
        {"frmLyrics", [](frmMain& w) { w.cmdLyrics_Click(); }},
        {"frmTop20", [](frmMain& w) { w.cmdTop20_Click(); }},
    };
    for (const auto& [name, press] : cases) {
        UnloadMainWindow();
        shelltest::ResetNavigationState();
        // Screens are built while the window loads, so the registration has to go between
        // unloading the old window and loading the new one.
        UnregisterScreen(name);
        window = &LoadMainWindow();
        gblnSettingUpMainWindow = false;
        const ScreenId current = gfrmCurrentScreen;
        press(*window);
        EXPECT_EQ(visibleScreens(), QStringList{"frmHome"}) << name.toStdString();
        EXPECT_EQ(gfrmCurrentScreen, current) << name.toStdString();
        EXPECT_TRUE(window->picSortBy->isHidden()) << name.toStdString();
        // The registry outlasts the window. Without this the next case would miss two screens, and
        // a missing keyboard or queue screen would carry over into later tests.
        RestoreScreen(name);
    }
}

// --- The navigator's moves over every screen that makes them -------------------------------------

namespace {

// The album page as the navigator fills it: it records what it was given.
struct AlbumPageStandIn : AlbumPageScreen {
    void FillForAlbum(const AlbumSelection& selection) override { albums << selection.album; }
    void FillForArtist(const QString& artist) override { artists << artist; }
    void ShowTrack(const QString&) override {}
    QWidget* PageWidget() override { return Screen(ScreenId::AlbumSelected); }
    AlbumSelection CurrentSelection() const override { return {}; }
    QStringList albums, artists;
};

QStringList Sorted(QStringList names)
{
    names.sort();
    return names;
}

int PressedNavButton(const frmMain& window)
{
    // Looks at 1 to 8 and returns the first button that is down, or 0 when none is.
    for (int i = 1; i <= 8; ++i)
        if (window.cmdNav[i]->value() == 1)
            return i;
    return 0;
}

} // namespace

TEST_F(NavigationTest, TheAlbumPageRemembersItsOpenerAndBackReturnsThere)
{
    AlbumPageStandIn page;
    ScopedScreenInterface<AlbumPageScreen> scope(&page);
    struct Case {
        ScreenId from;
        bool covers12;
        QString afterBack;
    };
    const Case cases[] = {
        {ScreenId::Artists, false, "frmArtists"},
        {ScreenId::Home, false, "frmHome"},
        {ScreenId::Albums, true, "frmAlbums"},
        {ScreenId::Albums3, false, "frmAlbums3"},
        {ScreenId::NewTracks2, false, "frmNewTracks2"},
        {ScreenId::SearchResults, false, "frmSearchResults"},
        // The lyrics and Now Playing have no way back of their own: the
        // cover browser comes.
        {ScreenId::Lyrics, false, "frmAlbums3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ScreenName(c.from).toStdString());
        options.Set(gblnAlbumCovers12, c.covers12);
        // Any mode but 2 would do for the return to frmNewTracks2; mode 2 leads to frmNewTracks
        // instead.
        gintNewTracksMode = 1;
        HideAllScreens();
        Screen(c.from)->show();
        lstScreens = {c.from};
        ASSERT_TRUE(OpenAlbum({.album = "Tides"}, c.from));
        EXPECT_EQ(visibleScreens(), QStringList{"frmAlbumSelected"});
        // The opener, not the album page, is recorded as current, and BACK uses that record to
        // find its way.
        EXPECT_EQ(gfrmCurrentScreen, c.from);
        EXPECT_EQ(lstScreens, (QList<ScreenId>{ScreenId::AlbumSelected, c.from}));
        window->cmdBack_Click();
        EXPECT_EQ(visibleScreens(), QStringList{c.afterBack});
    }
    // Each case filled the page once, so no press on BACK filled it again.
    EXPECT_EQ(page.albums.size(), std::size(cases));

    // The artist's page is opened the same way.
    HideAllScreens();
    Screen(ScreenId::Home)->show();
    ASSERT_TRUE(OpenArtist("Marlowe", ScreenId::Home));
    EXPECT_EQ(page.artists, QStringList{"Marlowe"});
    EXPECT_EQ(visibleScreens(), QStringList{"frmAlbumSelected"});
    EXPECT_EQ(gfrmCurrentScreen, ScreenId::Home);
}

TEST_F(NavigationTest, WithoutAnAlbumPageTheOpenerStaysInFront)
{
    // Registering a null pointer makes the album page unavailable for this test although its
    // widget exists.
    ScopedScreenInterface<AlbumPageScreen> noPage(nullptr);
    HideAllScreens();
    Screen(ScreenId::Artists)->show();
    // Deliberately different from the opener, so a failed open that still recorded Artists would
    // be noticed.
    gfrmCurrentScreen = ScreenId::Genres;
    EXPECT_FALSE(OpenAlbum({.album = "Tides"}, ScreenId::Artists));
    EXPECT_FALSE(OpenArtist("Marlowe", ScreenId::Artists));
    EXPECT_EQ(visibleScreens(), QStringList{"frmArtists"});
    EXPECT_EQ(gfrmCurrentScreen, ScreenId::Genres);
}

TEST_F(NavigationTest, ReturnAfterPlayComesBackToTheRecordedScreen)
{
    // The recorded screen is the normal target. The third field counts only when the recorded
    // screen is the one being left, as with SearchResults and SearchResults, where Search or
    // Genres is shown instead.
    struct Case {
        ScreenId leaving;
        ScreenId recorded;
        ScreenId insteadOfLeaving;
        QStringList shown;
        int navButton;
    };
    // With nothing recorded, or the album page recorded as its own opener, the artist screen
    // comes. Leaving the history for Genres leaves both Artists and Genres showing, with button 1
    // down.
    const Case cases[] = {
        {ScreenId::AlbumSelected, ScreenId::Albums3, ScreenId::None, {"frmAlbums3"}, 2},
        {ScreenId::AlbumSelected, ScreenId::Artists, ScreenId::None, {"frmArtists"}, 1},
        {ScreenId::AlbumSelected, ScreenId::Home, ScreenId::None, {"frmHome"}, 0},
        {ScreenId::AlbumSelected, ScreenId::NewTracks2, ScreenId::None, {"frmNewTracks2"}, 0},
        {ScreenId::AlbumSelected, ScreenId::SearchResults, ScreenId::None, {"frmSearchResults"}, 0},
        {ScreenId::AlbumSelected, ScreenId::None, ScreenId::None, {"frmArtists"}, 1},
        {ScreenId::AlbumSelected, ScreenId::AlbumSelected, ScreenId::None, {"frmArtists"}, 1},
        // The results recorded as the album page's way back: their owner.
        {ScreenId::SearchResults, ScreenId::SearchResults, ScreenId::Search, {"frmSearch"}, 0},
        {ScreenId::SearchResults, ScreenId::SearchResults, ScreenId::Genres, {"frmGenres"}, 0},
        {ScreenId::SearchResults, ScreenId::Albums3, ScreenId::Genres, {"frmAlbums3"}, 2},
        {ScreenId::Top20, ScreenId::Albums3, ScreenId::None, {"frmAlbums3"}, 2},
        {ScreenId::Top20, ScreenId::Home, ScreenId::None, {"frmHome"}, 0},
        {ScreenId::Top20, ScreenId::None, ScreenId::None, {"frmArtists"}, 1},
        // The history lands on the artist screen.
        {ScreenId::History, ScreenId::History, ScreenId::None, {"frmArtists"}, 1},
        {ScreenId::History, ScreenId::Genres, ScreenId::None, {"frmArtists", "frmGenres"}, 1},
        {ScreenId::History, ScreenId::Albums3, ScreenId::None, {"frmAlbums3"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ScreenName(c.leaving).toStdString() + " / " + ScreenName(c.recorded).toStdString());
        HideAllScreens();
        // Releases the buttons so that the one found pressed afterwards was pressed by this
        // return.
        ResetMDIHostButtons();
        Screen(c.leaving)->show();
        window->cmdBack->show();
        gfrmCurrentScreen = c.recorded;
        lstScreens = {c.leaving};
        gScreenCalls.clear();
        ReturnAfterPlay(c.leaving, c.insteadOfLeaving);
        // The visible names are sorted before the comparison, so the lists in the table have to be
        // in alphabetical order.
        EXPECT_EQ(Sorted(visibleScreens()), c.shown);
        EXPECT_EQ(PressedNavButton(*window), c.navButton);
        EXPECT_TRUE(window->cmdBack->isHidden());
        // The return changes neither the recorded screen nor the history.
        EXPECT_EQ(gfrmCurrentScreen, c.recorded);
        EXPECT_EQ(lstScreens, QList<ScreenId>{c.leaving});
        // The covers' page is restored just when the cover browser is the target, which is when
        // button 2 is down.
        EXPECT_EQ(gScreenCalls.contains("frmAlbums3.RestoreAlbums3Page"), c.navButton == 2);
    }
}

TEST_F(NavigationTest, AnEditorReturnsToTheScreenThatOpenedIt)
{
    for (ScreenId caller : {ScreenId::AlbumSelected, ScreenId::Albums, ScreenId::Albums3, ScreenId::Top20,
                            ScreenId::NewTracks, ScreenId::Search, ScreenId::Genres}) {
        HideAllScreens();
        // Artists stands in front before each return, so the check also shows that the previous
        // screen gets hidden.
        Screen(ScreenId::Artists)->show();
        ReturnToCaller(caller);
        EXPECT_EQ(visibleScreens(), QStringList{ScreenName(caller)});
    }
}

TEST_F(NavigationTest, NowPlayingViewInFrontAsksByIdNotByName)
{
    // Now Playing and Lyrics both count as the Now Playing view; Artists is the counterexample.
    for (ScreenId id : {ScreenId::NowPlaying, ScreenId::Lyrics, ScreenId::Artists}) {
        HideAllScreens();
        Screen(id)->show();
        EXPECT_EQ(NowPlayingViewInFront(), id != ScreenId::Artists) << ScreenName(id).toStdString();
    }
}

/*
 * Checks the gate a pick passes before it is queued: ChargeCredits refuses a song already in the
 * queue, takes the price from gintCredits, or refuses when the credits fall short. The two
 * refusals show themselves differently, a duplicate as a report and missing credits as a small
 * window that closes itself. At most one such window exists, and it outlives the call that opened
 * it, so the tests close it themselves. Credits and options are shared state that each test sets
 * before it charges.
 */
#include "player/queue/Credits.h"
#include "player/queue/frmInsufficientCredits.h"
#include "QueueTestSupport.h"
#include "tests/support/TestPaths.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

using namespace queuetest;

namespace {

// Unloading leaves the deletion to a posted event, and no event loop runs here to deliver it.
// Sending those events at once makes sure the window is really gone before the next check. Does no
// harm when no window is open.
void CloseCreditsWindow()
{
    if (auto* window = InsufficientCreditsWindow())
        window->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class ChargeCreditsTest : public QueueTest {
protected:
    void TearDown() override
    {
        // The window goes first, while what the base fixture set up still exists.
        CloseCreditsWindow();
        QueueTest::TearDown();
    }
};

TEST_F(ChargeCreditsTest, ChargesByKind)
{
    struct Case {
        const char* name;
        bool creditMode;
        int credits;
        int perSong;
        int kind;
        bool allowed;
        int creditsAfter;
        bool window;
    };
    // The difference in credits shows each price: kinds 0, 1 and 99 cost 1, kind 2 costs 2 and
    // kind 3 costs 3. That is why 2 credits are too few for kind 3, and a refusal takes nothing. A
    // price of -1 must not add a credit, so 3 stays 3, and with credit mode off 0 does not become
    // -1.
    const Case cases[] = {
        {"price equal to credits", true, 1, 1, 1, true, 0, false},
        {"price 0", true, 0, 0, 1, true, 0, false},
        {"credit mode off", false, 0, 1, 1, true, 0, false},
        {"too few credits", true, 2, 1, 3, false, 2, true},
        {"kind 0 as kind 1", true, 5, 1, 0, true, 4, false},
        {"kind 2 top price", true, 5, 1, 2, true, 3, false},
        {"kind 3 play-now price", true, 5, 1, 3, true, 2, false},
        {"kind 99 song price", true, 5, 1, 99, true, 4, false},
        {"a negative price counts as 0", true, 3, -1, 1, true, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        options.Set(gblnCreditMode, c.creditMode);
        gintCredits = c.credits;
        options.Set(gintCreditsPerSong, c.perSong);
        EXPECT_EQ(ChargeCredits(c.kind, QStringLiteral("/music/new.mp3")), c.allowed);
        EXPECT_EQ(gintCredits, c.creditsAfter);
        EXPECT_EQ(InsufficientCreditsWindow() != nullptr, c.window);
        // The row with too few credits leaves its window open, and the next row expects none.
        CloseCreditsWindow();
    }
    EXPECT_TRUE(reports.reports.empty());
}

TEST_F(ChargeCreditsTest, ADuplicateIsRefusedFreeWithTheSongsNames)
{
    auto song = testsupport::Song(QStringLiteral("Danny O'Brien"), QStringLiteral("Road & Rail"));
    ASSERT_TRUE(library.Add(song));
    QueueEntry playing = Entry("playing");
    // The match is with the song now playing, not with one that waits. The names in the message
    // come from the library row of that file.
    playing.FileName = song.FileName; // entry 0 counts too
    SetQueue({playing, Entry("next")});
    options.Set(gblnCreditMode, true);
    gintCredits = 5;

    EXPECT_FALSE(ChargeCredits(1, song.FileName));
    EXPECT_EQ(gintCredits, 5);
    EXPECT_EQ(InsufficientCreditsWindow(), nullptr);
    ASSERT_EQ(reports.reports.size(), 1u);
    const auto& report = reports.reports.front();
    EXPECT_EQ(report.message, "Danny O'Brien - Road & Rail\n\n is already in the queue and cannot be added again "
                              "until it has finished playing.\n\nPlease make another selection.");
    EXPECT_EQ(report.title, "Song Already In Queue");
    EXPECT_EQ(report.icon, 2);
    EXPECT_FALSE(report.fatal);

    // Only an exact name is the same song.
    EXPECT_TRUE(ChargeCredits(1, song.FileName.toUpper()));
    // With repeats allowed the queue is not even looked at.
    options.Set(gblnAllowRepeats, true);
    EXPECT_TRUE(ChargeCredits(1, song.FileName));
    EXPECT_EQ(reports.reports.size(), 1u);
    // The refused duplicate was free and the two allowed calls cost 1 each: 5 - 2 = 3.
    EXPECT_EQ(gintCredits, 3);
}

TEST_F(ChargeCreditsTest, AWindowClosesOnItsFifthTickAndASecondRefusalKeepsTheCount)
{
    options.Set(gblnCreditMode, true);
    gintCredits = 0;
    EXPECT_FALSE(ChargeCredits(1, QStringLiteral("/music/a.mp3")));
    frmInsufficientCredits* window = InsufficientCreditsWindow();
    ASSERT_NE(window, nullptr);
    // A real tick between the steps would shift the count, so the handler is called by hand from
    // here on. At 1000 ms per tick the window stays for about five seconds.
    window->Timer1->stop(); // the test steps the ticks
    EXPECT_EQ(window->Timer1->interval(), 1000);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->lblOperation->text(), "");
    window->resize(window->size());
    window->grab().save(QDir(testsupport::OutputFolder(QStringLiteral("player")))
                            .filePath(QStringLiteral("frmInsufficientCredits.png")));

    for (int i = 0; i < 4; ++i)
        window->Timer1_Timer();
    // Comes after four ticks and for another kind. The same window stays and its count is not set
    // back, so one more tick closes it; repeated refusals cannot keep it open.
    EXPECT_FALSE(ChargeCredits(2, QStringLiteral("/music/b.mp3")));
    EXPECT_EQ(InsufficientCreditsWindow(), window);
    EXPECT_EQ(window->ticks(), 4);
    window->Timer1_Timer();
    EXPECT_EQ(InsufficientCreditsWindow(), nullptr);
    // After this the old pointer is no longer valid; it is set again before its next use.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Unloaded, so the next refusal loads a fresh window; a click closes it.
    EXPECT_FALSE(ChargeCredits(1, QStringLiteral("/music/c.mp3")));
    window = InsufficientCreditsWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->ticks(), 0);
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The press goes to a label inside the window and not to the window itself, and it closes the
    // window without a release.
    QApplication::sendEvent(window->Label2, &click);
    EXPECT_EQ(InsufficientCreditsWindow(), nullptr);
}

/*
 * Turns lists of entries into what the queue screen shows and checks the result without a window
 * or a database. Entry 0 is the song playing, so the rows start at entry 1 and run six to a page;
 * the page numbers, page buttons and row labels all follow from that. The artist and title
 * captions also depend on the options in force when the model is built.
 */
#include "player/queue/QueueDisplay.h"
#include "player/queue/QueueScreenModel.h"
#include "QueueTestSupport.h"

using namespace queuetest;

TEST(QueueScreenModel, PagesAndRows)
{
    struct Case {
        int n;
        int pages;
        int rowsOnPage1;
        bool followedBy;
    };
    // The pages count only waiting songs: 7 entries leave 6 waiting and fill one page, 8 leave 7
    // and need a second, and 14 leave 13 and need a third.
    for (const Case& c : {Case{0, 0, 0, false}, Case{1, 0, 0, false}, Case{7, 1, 6, true}, Case{8, 2, 6, true},
                          Case{13, 2, 6, true}, Case{14, 3, 6, true}, Case{3, 1, 2, true}}) {
        SCOPED_TRACE(c.n);
        const auto model = BuildQueueScreenModel(Entries(c.n), 0);
        EXPECT_EQ(QueuePageCount(c.n), c.pages);
        EXPECT_EQ(model.MaxPage, QString::number(c.pages));
        EXPECT_EQ(model.SongCount, QString::number(c.n));
        EXPECT_EQ(model.NowPlayingVisible, c.n >= 1);
        EXPECT_EQ(model.FollowedByVisible, c.followedBy);
        // Page 0 shows the same rows as the first page, so 3 entries give two visible rows.
        int shown = 0;
        for (const auto& row : model.Rows)
            shown += row.Visible;
        EXPECT_EQ(shown, c.rowsOnPage1);
        // Page label 0: page up stays hidden, page down shows for any page.
        EXPECT_FALSE(model.PageUpVisible);
        EXPECT_EQ(model.PageDownVisible, c.pages > 0);
        // The random mark belongs to entry 1, so with fewer than two entries it has no value at
        // all, which differs from a "no".
        EXPECT_EQ(model.FromRandom.has_value(), c.n >= 2);
    }
}

TEST(QueueScreenModel, SecondPageNumbersAndAPageBeyondTheLast)
{
    // Entries 1 to 6 fill page 1 and entries 7 to 12 fill page 2. A row's label is its entry index
    // plus one, so entry 7 reads "8.".
    auto queue = Entries(13);
    queue[1].RandomUpNext = true;
    const auto page2 = BuildQueueScreenModel(queue, 2);
    QStringList numbers;
    for (const auto& row : page2.Rows)
        numbers << row.Number;
    EXPECT_EQ(numbers, QStringList({"8.", "9.", "10.", "11.", "12.", "13."}));
    EXPECT_EQ(page2.Rows[0].Entry, 7);
    EXPECT_TRUE(page2.PageUpVisible);
    EXPECT_FALSE(page2.PageDownVisible);
    EXPECT_EQ(page2.FromRandom, "Y"); // the mark is entry 1's on every page

    // Seven entries make one page. Asking for page 2 is allowed: its rows are hidden, but page up
    // stays visible as the way back.
    const auto beyond = BuildQueueScreenModel(Entries(7), 2);
    EXPECT_TRUE(beyond.FollowedByVisible);
    for (const auto& row : beyond.Rows)
        EXPECT_FALSE(row.Visible);
    EXPECT_TRUE(beyond.PageUpVisible);
    EXPECT_FALSE(beyond.PageDownVisible);
}

TEST(QueueScreenModel, CaptionsTimesAndYears)
{
    testsupport::ScopedOptions options;
    options.Set(gblnReverseNames, true);
    options.Set(gblnUseAllCaps, false);
    auto queue = Entries(4);
    queue[1].Artist = QStringLiteral("Copper Kettles, The");
    // 3725 seconds is 1 hour, 2 minutes and 5 seconds. The other two songs differ on purpose: a
    // negative length gives no time, and text that is no number gives "0:00".
    queue[1].Seconds = QStringLiteral("3725");
    queue[2].Artist = QStringLiteral("Kettles,Copper");
    queue[2].Seconds = QStringLiteral("-5");
    queue[2].SongYear.clear();
    queue[3].Title = QStringLiteral("Salt & Pepper");
    queue[3].Seconds = QStringLiteral("abc");
    const auto model = BuildQueueScreenModel(queue, 1);
    EXPECT_EQ(model.Rows[0].Artist, "The Copper Kettles");
    EXPECT_EQ(model.Rows[0].Time, "1:02:05");
    EXPECT_EQ(model.Rows[1].Artist, "Kettles,Copper");
    EXPECT_FALSE(model.Rows[1].Time.has_value()); // keeps its previous text
    EXPECT_FALSE(model.Rows[1].YearVisible);
    EXPECT_EQ(model.Rows[2].Title, "Salt && Pepper");
    EXPECT_EQ(model.Rows[2].Time, "0:00");
    // The setting is read again at each build, so the same queue now gives capitals.
    options.Set(gblnUseAllCaps, true);
    EXPECT_EQ(BuildQueueScreenModel(queue, 1).Rows[0].Title, "TITLE SONG01");
}

TEST(QueueScreenModel, VideoMarksByName)
{
    // The ending is compared without regard to case or a trailing space.
    for (const auto& [name, video] : std::vector<std::pair<QString, bool>>{{"/v/a.mpeg", true},
                                                                           {"/v/a.AVI ", true},
                                                                           {"/v/a.Wmv", true},
                                                                           {"/v/a.mpg", true},
                                                                           {"/v/a.wma", false},
                                                                           {"/v/a.wav", false},
                                                                           {"/v/a.mp3", false}})
        EXPECT_EQ(IsVideoFileName(name), video) << name.toStdString();
}

TEST(QueueScreenModel, SecondsRemaining)
{
    auto queue = Entries(3);
    queue[0].Seconds = QStringLiteral("200");
    queue[1].Seconds = QStringLiteral("180");
    queue[2].Seconds = QStringLiteral("240");
    // The 50 seconds stand in for entry 0's own 200, and the waiting songs are added: 50 + 180 +
    // 240 = 470. With nothing waiting, the 50 comes back alone.
    EXPECT_EQ(QueueSecondsRemaining(queue, 50), 470);
    EXPECT_EQ(QueueSecondsRemaining(Entries(1), 50), 50);
}

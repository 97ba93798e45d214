/*
 * Runs the cover search against a fake service and checks which requests go out and which
 * candidates come back. SetUp starts the service and points the options at it; Search builds the
 * object whose view callbacks append to statuses and placed, which the tests read afterwards.
 * Answers have to be set on the service before the search call, because the call returns when the
 * search is over. The stop flag links the view callback or a timer to the running search.
 */
#include "player/songinfo/CoverSearch.h"
#include "tests/support/FakeCoverService.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using testsupport::FakeCoverService;

namespace {

class CoverSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(service.Start());
        ASSERT_TRUE(work.isValid());
        options.service.address = service.BaseAddress();
        options.service.token = QStringLiteral("SECRETTOKEN123");
        options.folder = work.path();
        options.timeoutMs = 3000;
        // The lambda reads the member at each call, so a test can raise stop while a search is
        // already running.
        options.stopRequested = [this] { return stop; };
    }
    CoverSearch Search()
    {
        CoverSearchView view;
        view.status = [this](const QString& s) { statuses << s; };
        view.placeCandidate = [this](const CoverCandidate& c) {
            placed.push_back(c);
            // Zero leaves this switched off. With stopAfter at 2, the second candidate raises stop
            // from inside its own callback, so that candidate is already placed when the search
            // next asks.
            if (stopAfter && static_cast<int>(placed.size()) >= stopAfter)
                stop = true;
        };
        // The callbacks hold this fixture's pointer, so the returned search must not outlive the
        // test.
        return CoverSearch(options, view);
    }
    FakeCoverService service;
    QTemporaryDir work;
    CoverSearchOptions options;
    QStringList statuses;
    std::vector<CoverCandidate> placed;
    bool stop = false;
    int stopAfter = 0;
};

} // namespace

TEST_F(CoverSearchTest, RequestShapeAndPagesUpToThree)
{
    const QString pic = service.AddPicture(QStringLiteral("/p.jpg"), 5000);
    // Pages 1 to 3 carry one product each, which gives the three candidates named in the last
    // status. The answers are built with 7 as their second argument, and still no fourth search
    // goes out.
    service.SetAnswer(QStringLiteral("The Who"), QStringLiteral("Tommy & More"),
                      FakeCoverService::ProductsXml({{pic, {}, {}, QStringLiteral("A & B")}}, 7), 1);
    for (int page = 2; page <= 3; ++page)
        service.SetAnswer(QStringLiteral("The Who"), QStringLiteral("Tommy & More"),
                          FakeCoverService::ProductsXml({{pic, {}, {}}}, 7), page);
    CoverSearch search = Search();
    EXPECT_EQ(search.GetAlbumCovers(QStringLiteral("The Who"), QStringLiteral("Tommy & More")),
              QStringLiteral("Product"));
    const auto searches = service.Searches();
    ASSERT_EQ(searches.size(), 3);
    EXPECT_EQ(searches[0].keys(), (QList<QString>{"t", "dev-t", "ArtistSearch", "mode", "type", "keywords",
                                                   "keyword-search", "page", "f"}));
    EXPECT_TRUE(searches[0].rawQuery.contains("ArtistSearch=The%20Who&mode=music&type=heavy"));
    EXPECT_EQ(searches[0].value(QStringLiteral("keywords")), QStringLiteral("Tommy & More"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(searches[i].value(QStringLiteral("page")), QString::number(i + 1));
    ASSERT_EQ(placed.size(), 3u);
    // A single ampersand in a caption is a shortcut mark to Qt widgets, so it arrives doubled.
    EXPECT_EQ(placed[0].caption, QStringLiteral("A && B"));
    EXPECT_EQ(statuses.last(), QStringLiteral(" 3 Possible Matching CD Covers Found"));
    for (const QString& s : statuses)
        EXPECT_FALSE(s.contains(QStringLiteral("SECRETTOKEN123")));
}

TEST_F(CoverSearchTest, PictureChoiceThresholdHtmlAndSkippedNumbers)
{
    // These two sizes sit on either side of the limit: the 1000 picture is passed over, while the
    // 1001 one is taken when the third product falls through to it.
    const QString big = service.AddPicture(QStringLiteral("/big.jpg"), 1001);
    const QString exact = service.AddPicture(QStringLiteral("/exact.jpg"), 1000);
    const QString medium = service.AddPicture(QStringLiteral("/medium.jpg"), 5000);
    const QString html = service.AddHtmlPage(QStringLiteral("/err.html"), 4000);
    service.SetAnswer(QStringLiteral("A"), QStringLiteral("B"),
                      FakeCoverService::ProductsXml({{QString(), medium, big},   // Large missing: Medium
                                                     {exact, exact, html},       // nothing qualifies
                                                     {html, exact, big}}));      // HTML refused: Small
    CoverSearch search = Search();
    search.GetAlbumCovers(QStringLiteral("A"), QStringLiteral("B"));
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_TRUE(placed[0].path.endsWith(QStringLiteral("/Temp1 - Medium.jpg")));
    // The second product places nothing and uses up no number, so the third product becomes
    // candidate 2 and its file is named Temp2.
    EXPECT_EQ(placed[1].number, 2);
    EXPECT_TRUE(placed[1].path.endsWith(QStringLiteral("/Temp2 - Small.jpg")));
    EXPECT_EQ(statuses.last(), QStringLiteral(" 2 Possible Matching CD Covers Found"));
}

TEST_F(CoverSearchTest, AtMostTwentyFourCandidatesAndStopFinishesTheCurrentOne)
{
    const QString pic = service.AddPicture(QStringLiteral("/p.jpg"), 2000);
    QList<FakeCoverService::Product> many;
    // 25 products are one more than the 24 that are placed. Reaching the limit on the first page
    // also ends the paging, hence the single search.
    for (int i = 0; i < 25; ++i)
        many.append({pic, {}, {}});
    service.SetAnswer(QStringLiteral("A"), QStringLiteral("B"), FakeCoverService::ProductsXml(many, 3));
    CoverSearch search = Search();
    search.GetAlbumCovers(QStringLiteral("A"), QStringLiteral("B"));
    EXPECT_EQ(search.CandidateCount(), 24);
    EXPECT_EQ(service.Searches().size(), 1);

    // The same search object runs again, so what the first run gathered is cleared to make the
    // counts below belong to the stopped run alone.
    placed.clear();
    service.ClearRequests();
    stopAfter = 2;
    search.AttemptCoverArtDownload(QStringLiteral("A"), QStringLiteral("B"), QString());
    EXPECT_EQ(placed.size(), 2u);
    EXPECT_EQ(service.Searches().size(), 1);
    EXPECT_EQ(statuses.last(), QStringLiteral(" 2 Possible Matching CD Covers Found"));
}

TEST_F(CoverSearchTest, NothingMatchingMakesFiftyEightSearchesAndEmptyAnswersAreFetchedTenTimes)
{
    CoverSearch search = Search();
    EXPECT_EQ(search.AttemptCoverArtDownload(QStringLiteral("Glenn Miller Orchestra"), QStringLiteral("Rocky III"),
                                             QString()),
              QString());
    EXPECT_EQ(search.SearchCalls(), 58);
    EXPECT_EQ(service.Searches().size(), 58);
    EXPECT_EQ(statuses.last(), QString::fromLatin1(kCoverSearchNoMatch));
    // The plan lists pairs in order, with the title second. Entry 11, counted from 0, has the
    // Roman numeral at the title's end turned into a digit: III becomes 3.
    const auto plan = CoverSearchPlan(QStringLiteral("A"), QStringLiteral("Rocky III"), QString());
    EXPECT_EQ(plan[11].second, QStringLiteral("Rocky 3"));

    service.ClearRequests();
    // An empty body is asked for again, up to ten requests for one search. The no-match answers
    // above are taken at once: 58 calls made 58 requests.
    service.SetAnswer(QStringLiteral("E"), QStringLiteral("F"), QByteArray());
    search.GetAlbumCovers(QStringLiteral("E"), QStringLiteral("F"));
    EXPECT_EQ(service.Searches().size(), 10);
}

// Stop Searching ends the wait for a host that never answers at once, not
// after the request's timeouts and its retries.
TEST_F(CoverSearchTest, StopEndsTheWaitForASilentHostAtOnce)
{
    FakeCoverService::Response silent;
    silent.delayMs = 60000;
    service.SetAnswers(QStringLiteral("A"), QStringLiteral("B"), {silent});
    CoverSearch search = Search();
    // The timer can fire only if the search runs an event loop while it waits. Stop comes after
    // 300 ms and the answer after 60 s; the 2500 ms bound lies below the 3000 ms timeout, so a
    // search that merely timed out would fail here.
    QTimer::singleShot(300, [this] { stop = true; });
    QElapsedTimer clock;
    clock.start();
    search.AttemptCoverArtDownload(QStringLiteral("A"), QStringLiteral("B"), QString());
    EXPECT_LT(clock.elapsed(), 2500);
    EXPECT_LE(service.Searches().size(), 1);
    EXPECT_TRUE(placed.empty());
}

// The album-cover web lookup against the stand-in service: the order and
// encoding of the searches, the choice among candidate pictures, refused
// answers, retries, failures, timeouts and Cancel.
#include "configurator/library/CoverLookup.h"
#include "configurator/library/CoverView.h"
#include "tests/support/FakeCoverService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <array>
#include <functional>
#include <memory>

using testsupport::FakeCoverService;

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// Collects the captions and the candidate pictures the lookup shows. The callback runs inside
// SetDownloadStatus, after the caption is stored, and the cancel tests use it to act in the middle
// of a lookup.
class RecordingView : public CoverView {
public:
    void SetDownloadStatus(const QString& caption) override
    {
        statuses.append(caption);
        if (onStatus)
            onStatus(caption);
    }
    void ShowCandidateCovers(const QImage& large, const QImage& medium, const QImage& small) override
    {
        ++candidateShows;
        lastShown = {!large.isNull(), !medium.isNull(), !small.isNull()};
    }
    QStringList statuses;
    int candidateShows = 0;
    std::array<bool, 3> lastShown{false, false, false};
    std::function<void(const QString&)> onStatus;
};

// Runs a CoverLookup directly against a local service, without songs, settings or a build. Tests
// prepare the service's answers and adjust options first and call Lookup after that.
class CoverLookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(service.Start());
        ASSERT_TRUE(work.isValid());
        // The address can be asked for only once the service has started.
        options.serviceAddress = service.BaseAddress();
        options.token = QStringLiteral("TESTTOKEN12345");
        options.timeoutMs = 3000;
        options.retryPauseMs = 0;
        // Reads the member each time it is called, so a test can set cancel while the lookup is
        // running.
        options.cancelled = [this] { return cancel; };
    }

    QString Lookup(const QString& artist, const QString& album, const QString& band)
    {
        // A new object for each call, so nothing carries over from an earlier lookup. It stays in
        // the member so that tests can ask for Ended, Cancelled and EndReason afterwards.
        lookup = std::make_unique<CoverLookup>(options, work.path(), view);
        return lookup->AttemptCoverArtDownload(artist, album, band);
    }

    // Lists hidden files too. Apart from a chosen cover the folder must be empty after a lookup.
    QStringList WorkFiles() const { return QDir(work.path()).entryList(QDir::Files | QDir::Hidden); }

    FakeCoverService service;
    QTemporaryDir work;
    CoverLookupOptions options;
    RecordingView view;
    bool cancel = false;
    // Declared last and therefore destroyed first, before the options and the view it was built
    // with.
    std::unique_ptr<CoverLookup> lookup;
};

TEST(CoverQueryPlanTest, FollowsTheTableForTheListedAlbums)
{
    const auto plan = CoverQueryPlan(QStringLiteral("Band Of Horses"), QStringLiteral("Greatest Hits Vol. 2"),
                                     QStringLiteral("Band Of Horses"));
    // The plan is indexed from 0, so query number n is plan[n - 1]: "query 24" is plan[23].
    ASSERT_EQ(plan.size(), 65u);
    EXPECT_EQ(plan[0], CoverQuery("Band Of Horses", "Greatest Hits Vol. 2"));
    // "Vol." is written out as "Volume" while the digit stays.
    EXPECT_EQ(plan[14].second, QStringLiteral("Greatest Hits Volume 2"));
    // DigitsToWords only replaces a digit that a blank follows.
    EXPECT_EQ(plan[16].second, QStringLiteral("Greatest Hits Volume 2"));
    // Removal word "band" (query 24) leaves the capitalised "Band" alone.
    EXPECT_EQ(plan[23].first, QStringLiteral("Band Of Horses"));
    // The last three queries are the broadest: a fixed artist name, then the album in both places,
    // then the artist name in both places.
    EXPECT_EQ(plan[62], CoverQuery("Various Artists", "Greatest Hits Vol. 2"));
    EXPECT_EQ(plan[63], CoverQuery("Greatest Hits Vol. 2", "Greatest Hits Vol. 2"));
    EXPECT_EQ(plan[64], CoverQuery("Band Of Horses", "Band Of Horses"));

    // The Roman numeral III becomes the digit 3.
    EXPECT_EQ(CoverQueryPlan("Stallone", "Rocky III", "Stallone")[11].second, QStringLiteral("Rocky 3"));

    const auto titanic = CoverQueryPlan("James Horner", "Titanic Soundtrack", "Various Artists");
    EXPECT_EQ(titanic[1], CoverQuery("Titanic", "Various Artists"));
    // The shortened album and the band are joined without a blank. The expected text keeps this
    // exactly, since the test pins down the queries as they are sent.
    EXPECT_EQ(titanic[2], CoverQuery("TitanicVarious Artists", "Various Artists"));
    EXPECT_EQ(titanic[3], CoverQuery("Titanic", ""));
    EXPECT_EQ(titanic[6], CoverQuery("", "TitanicVarious Artists"));

    const auto words = CoverQueryPlan("The single group", "A volume of songs", "x");
    // Only the word itself is taken out, so the blanks on both sides remain and two stand next to
    // each other.
    EXPECT_EQ(words[20].first, QStringLiteral("The  group"));        // "single" removed
    EXPECT_EQ(words[26].second, QStringLiteral("A volume of songs")); // "single" not in the album
    EXPECT_EQ(words[27].second, QStringLiteral("A  of songs"));       // "volume" removed
    EXPECT_EQ(words[44].second, QStringLiteral("A volume of songs"));
    EXPECT_EQ(words[61], CoverQuery("A volume of songs", "A volume of songs")); // empty word
}

TEST(CoverLookupNames, EncodingFileNamesAndServiceAddress)
{
    EXPECT_EQ(URLEncode("The Who"), QStringLiteral("The%20Who"));
    // Blanks become %20, and a real plus becomes %2B, because many servers read a bare plus in a
    // query as a blank.
    EXPECT_EQ(URLEncode("Rock & Roll #1 = 100%+"), QStringLiteral("Rock%20%26%20Roll%20%231%20%3D%20100%25%2B"));
    EXPECT_EQ(URLEncode(""), QString());

    // Each forbidden character becomes an underscore and the doubled apostrophe a single one.
    // Control characters vanish, as the next line shows.
    EXPECT_EQ(SafeCoverFileName("a/b\\c?d|e<f>g*h:i''j"), QStringLiteral("a_b_c_d_e_f_g_h_i'j"));
    EXPECT_EQ(SafeCoverFileName(QStringLiteral("tab\there\nnow")), QStringLiteral("tabherenow"));
    // The limit is in bytes: this letter takes 2 bytes in UTF-8, so 400 of them make 800 and have
    // to be cut to 200.
    EXPECT_LE(SafeCoverFileName(QString(400, QChar(0x00E9))).toUtf8().size(), 200);
    EXPECT_FALSE(SafeCoverFileName("../../etc").contains('/'));

    // An empty result means that there is no usable service address. Only http and https pass; a
    // bare host gets the path /onca/xml3, and a trailing question mark is dropped.
    EXPECT_TRUE(CoverServiceBase("").isEmpty());
    EXPECT_TRUE(CoverServiceBase("ftp://example.org/onca/xml3?").isEmpty());
    EXPECT_TRUE(CoverServiceBase("not an address").isEmpty());
    EXPECT_EQ(CoverServiceBase("http://127.0.0.1:8080").toString(), QStringLiteral("http://127.0.0.1:8080/onca/xml3"));
    EXPECT_EQ(CoverServiceBase("https://covers.example/onca/xml3?").toString(),
              QStringLiteral("https://covers.example/onca/xml3"));
}

TEST(CoverLookupNames, GetMatchingFilesSizeAddsPlainFiles)
{
    QTemporaryDir dir;
    auto write = [&](const QString& name, int bytes) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(bytes, 'x'));
    };
    write("One [Live] - Large.jpg", 1500);
    write("b.jpg", 20);
    write("c.txt", 7);
    QDir(dir.path()).mkdir("d.jpg");
    // The brackets in the name must match themselves. Read as a wildcard set, "[Live]" would stand
    // for one character and the file would not be found.
    EXPECT_EQ(GetMatchingFilesSize(dir.path(), "One [Live] - Large.jpg"), 1500);
    // 1500 + 20 = 1520: c.txt does not match, and the folder d.jpg matches but adds nothing.
    EXPECT_EQ(GetMatchingFilesSize(dir.path(), "*.jpg"), 1520);
    EXPECT_EQ(GetMatchingFilesSize(dir.path(), "missing.jpg"), 0);
    EXPECT_EQ(GetMatchingFilesSize(dir.path(), "d.jpg"), 0);
}

TEST_F(CoverLookupTest, NothingMatchingMakesAllSixtyFiveSearchesInOrder)
{
    // The outer blanks are there on purpose: the plan keeps them, while the requests must carry
    // trimmed values.
    const QString artist = QStringLiteral(" The Single Band ");
    const QString album = QStringLiteral("Live Vol. 2 Soundtrack");
    const QString band = QStringLiteral("Orchestra & Friends");
    EXPECT_EQ(Lookup(artist, album, band), QString());
    // Running out of queries is an ordinary outcome and differs from a lookup cut short, for which
    // Ended() is true.
    EXPECT_FALSE(lookup->Ended());

    const auto plan = CoverQueryPlan(artist, album, band);
    const auto searches = service.Searches();
    ASSERT_EQ(searches.size(), 65);
    const QStringList keys{"t", "dev-t", "ArtistSearch", "mode", "type", "keywords", "keyword-search", "page", "f"};
    for (int i = 0; i < 65; ++i) {
        SCOPED_TRACE(i + 1);
        // Comparing the lists checks the order of the parameters as well as their names.
        EXPECT_EQ(searches[i].keys(), keys);
        EXPECT_EQ(searches[i].value("ArtistSearch"), plan[i].first.trimmed());
        EXPECT_EQ(searches[i].value("keywords"), plan[i].second.trimmed());
        EXPECT_TRUE(searches[i].rawQuery.startsWith("t=velmora-20&dev-t=TESTTOKEN12345&ArtistSearch="));
        EXPECT_TRUE(searches[i].rawQuery.contains("&mode=music&type=lite&keywords="));
        EXPECT_TRUE(searches[i].rawQuery.endsWith("&keyword-search=title&page=1&f=xml"));
    }
    EXPECT_TRUE(WorkFiles().isEmpty());
}

TEST_F(CoverLookupTest, SpecialCharactersAreEncodedPerValue)
{
    const QString cover = service.AddPicture("/img/rr.jpg", 4000);
    service.SetAnswer("AC/DC", "Rock & Roll #1 = Best + 100%", FakeCoverService::ProductsXml({{cover, {}, {}}}));
    const QString result = Lookup("AC/DC", "Rock & Roll #1 = Best + 100%", "AC/DC");
    EXPECT_FALSE(result.isEmpty());

    const auto searches = service.Searches();
    // The first query already matches, which requires that the service decodes exactly the text
    // that was passed in.
    ASSERT_EQ(searches.size(), 1);
    EXPECT_TRUE(searches[0].rawQuery.contains("&ArtistSearch=AC%2FDC&"));
    EXPECT_TRUE(searches[0].rawQuery.contains("&keywords=Rock%20%26%20Roll%20%231%20%3D%20Best%20%2B%20100%25&"));
    // Nine parameters, as in every search. An unencoded "&" in the album would have split it and
    // raised the number.
    EXPECT_EQ(searches[0].query.size(), 9);
}

struct PictureCase {
    const char* name;
    QList<std::array<int, 3>> products; // sizes of Large, Medium, Small; 0: none offered
    int chosenProduct;                  // -1: no result
    int chosenSize;                     // 0 Large, 1 Medium, 2 Small
};

// Defined in the same namespace as PictureCase, so GoogleTest finds it and prints the case name
// instead of raw bytes.
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class CoverChoiceTest : public CoverLookupTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(CoverChoiceTest, KeepsTheFirstProductWithAPictureOverTheThreshold)
{
    const PictureCase& c = GetParam();
    QList<FakeCoverService::Product> products;
    QList<std::array<QByteArray, 3>> bodies;
    for (int p = 0; p < c.products.size(); ++p) {
        FakeCoverService::Product product;
        std::array<QByteArray, 3> bytes;
        // Pointers to the three address fields, so that the size index s picks the address to
        // fill: 0 large, 1 medium, 2 small.
        QString* urls[3] = {&product.large, &product.medium, &product.small};
        for (int s = 0; s < 3; ++s) {
            const int size = c.products[p][s];
            // A size of 0 leaves the address empty, as for a product that does not offer this
            // picture.
            if (size <= 0)
                continue;
            *urls[s] = service.AddPicture(QStringLiteral("/img/p%1s%2.jpg").arg(p).arg(s), size);
            bytes[s] = FakeCoverService::PictureOfSize(size);
            // The cases turn on a single byte, so the pictures must have exactly the requested
            // size.
            ASSERT_EQ(bytes[s].size(), size);
        }
        products.append(product);
        bodies.append(bytes);
    }
    service.SetAnswer("Artist", "Album", FakeCoverService::ProductsXml(products));

    const QString result = Lookup("Artist", "Album", "Artist");
    if (c.chosenProduct < 0) {
        EXPECT_EQ(result, QString());
        EXPECT_TRUE(WorkFiles().isEmpty()) << WorkFiles().join(", ").toStdString();
        return;
    }
    ASSERT_FALSE(result.isEmpty());
    EXPECT_EQ(QFileInfo(result).fileName(), QStringLiteral("Artist - Album.jpg"));
    QFile file(result);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bodies[c.chosenProduct][c.chosenSize]);
    // Rejected candidates and other working files are gone; the chosen picture alone remains,
    // under its final name.
    EXPECT_EQ(WorkFiles(), QStringList{"Artist - Album.jpg"});
    EXPECT_TRUE(view.statuses.contains(QString::fromLatin1(kCoverArtFoundOnline)));
}

// A picture must be larger than 1000 bytes: 1000 is refused and 1001 accepted. Within a product
// the order is large, medium, small, so a large picture of 1001 bytes wins over a medium one of
// 5000. The next product is tried only when none of the three passes.
INSTANTIATE_TEST_SUITE_P(
    Sizes, CoverChoiceTest,
    ::testing::Values(PictureCase{"LargePreferred", {{1001, 5000, 5000}}, 0, 0},
                      PictureCase{"MediumWhenLargeIs1000", {{1000, 1001, 5000}}, 0, 1},
                      PictureCase{"SmallWhenOthersAreSmall", {{1000, 900, 1001}}, 0, 2},
                      PictureCase{"MediumWhenLargeMissing", {{0, 5000, 0}}, 0, 1},
                      PictureCase{"NothingOver1000", {{1000, 1000, 1000}, {807, 807, 807}}, -1, 0},
                      PictureCase{"SecondProductAfterSmallFirst", {{807, 807, 807}, {25000, 3000, 2000}}, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoverLookupTest, RefusesHtmlPagesAndNonWebAddresses)
{
    FakeCoverService::Product first;
    // Large enough to pass the size threshold and sent with a success status, so only a look at
    // the content can refuse it.
    first.large = service.AddHtmlPage("/img/error.html", 5000);        // 200 with an HTML body
    first.medium = QStringLiteral("file:///etc/hostname");
    first.small = service.AddHtmlPage("/img/gone.html", 3000, 404);
    FakeCoverService::Product second;
    second.large = QStringLiteral("ftp://127.0.0.1/cover.jpg");
    second.medium = service.AddPicture("/img/ok.png", 3000, "PNG");
    service.SetAnswer("Artist", "Album", FakeCoverService::ProductsXml({first, second}));

    const QString result = Lookup("Artist", "Album", "Artist");
    ASSERT_FALSE(result.isEmpty());
    QFile file(result);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The PNG is kept byte for byte, although the lookup names its result .jpg.
    EXPECT_EQ(file.readAll(), FakeCoverService::PictureOfSize(3000, "PNG"));
    EXPECT_EQ(WorkFiles().size(), 1);
    for (const auto& r : service.Requests())
        EXPECT_FALSE(r.path.contains("cover.jpg"));
}

TEST_F(CoverLookupTest, AnswersThatAreNotResultsMoveOnToTheNextSearch)
{
    // Query 1: not XML; query 2: a DTD; query 3: ErrorMsg; query 4: no Details;
    // query 8 finds the cover.
    const QString cover = service.AddPicture("/img/c.jpg", 2000);
    const auto plan = CoverQueryPlan("Artist", "Album (Live)", "Band");
    service.SetAnswer(plan[0].first, plan[0].second, "<html><body>busy</body>");
    // The answer holds a usable picture address on purpose. If a document with a DTD were
    // accepted, the lookup would end at query 2 and the count of 8 below would fail.
    service.SetAnswer(plan[1].first, plan[1].second,
                      "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e \"x\">]><r><Details><ImageUrlLarge>" +
                          cover.toUtf8() + "</ImageUrlLarge></Details></r>");
    service.SetAnswer(plan[3].first, plan[3].second, "<ProductInfo><TotalResults>0</TotalResults></ProductInfo>");
    service.SetAnswer(plan[7].first, plan[7].second, FakeCoverService::ProductsXml({{cover, {}, {}}}));

    EXPECT_FALSE(Lookup("Artist", "Album (Live)", "Band").isEmpty());
    EXPECT_EQ(service.Searches().size(), 8);
}

TEST_F(CoverLookupTest, EmptyAnswersAreFetchedAgainUpToTenTimes)
{
    const QString cover = service.AddPicture("/img/c.jpg", 2000);
    const auto plan = CoverQueryPlan("Artist", "Album", "Band");
    FakeCoverService::Response empty;
    empty.body.clear();
    FakeCoverService::Response found;
    found.body = FakeCoverService::ProductsXml({{cover, {}, {}}});
    service.SetAnswers(plan[0].first, plan[0].second, {empty});               // always empty
    service.SetAnswers(plan[1].first, plan[1].second, {empty, empty, found}); // third fetch answers

    EXPECT_FALSE(Lookup("Artist", "Album", "Band").isEmpty());
    const auto searches = service.Searches();
    // Ten fetches for the first query (0 to 9) and three for the second (10 to 12). After ten
    // empty answers the lookup goes on to the next query instead of ending.
    ASSERT_EQ(searches.size(), 13);
    EXPECT_EQ(searches[9].value("ArtistSearch"), plan[0].first);
    EXPECT_EQ(searches[10].value("ArtistSearch"), plan[1].first);
}

TEST_F(CoverLookupTest, AFailedRequestEndsTheWholeLookupWithoutShowingTheToken)
{
    struct Case {
        const char* name;
        FakeCoverService::Response response;
    };
    FakeCoverService::Response serverError;
    serverError.status = 503;
    serverError.body = "<html>down</html>";
    FakeCoverService::Response dropped;
    dropped.hangUp = true;
    FakeCoverService::Response slow;
    slow.delayMs = 3000;
    slow.body = FakeCoverService::ErrorXml();
    FakeCoverService::Response huge;
    huge.body = QByteArray(3 * 1024 * 1024, ' ');
    for (const Case& c : {Case{"status", serverError}, Case{"hang-up", dropped}, Case{"timeout", slow},
                          Case{"too large", huge}}) {
        SCOPED_TRACE(c.name);
        service.ClearRequests();
        // Becomes the answer to the very first search, so each case fails before a picture is in
        // play.
        service.SetDefaultAnswer(c.response);
        // Far below the 3000 ms delay of the slow answer, so that case ends by timeout.
        options.timeoutMs = 300;
        view.statuses.clear();
        EXPECT_EQ(Lookup("Artist", "Album", "Band"), QString());
        // The network layer itself resends a GET once when the connection
        // closes without an answer; the lookup makes no further search.
        EXPECT_LE(service.Searches().size(), 2);
        // Unlike an answer that is merely unusable, a failed request ends the lookup, and the
        // reason is kept for the caller to show. It must not contain the token, which is part of
        // the request address.
        EXPECT_TRUE(lookup->Ended());
        EXPECT_FALSE(lookup->EndReason().isEmpty());
        EXPECT_FALSE(lookup->EndReason().contains(options.token));
        for (const QString& s : view.statuses)
            EXPECT_FALSE(s.contains(options.token));
    }
}

TEST_F(CoverLookupTest, PictureDownloadThatTimesOutOnlyLosesThatCandidate)
{
    FakeCoverService::Product product;
    // The picture arrives after 3000 ms, ten times the limit set below. A search that timed out
    // would end the lookup; a picture that does so only makes way for the next size.
    product.large = service.AddPicture("/img/slow.jpg", 5000, "JPG", 3000);
    product.medium = service.AddPicture("/img/quick.jpg", 2500);
    service.SetAnswer("Artist", "Album", FakeCoverService::ProductsXml({product}));
    options.timeoutMs = 300;
    const QString result = Lookup("Artist", "Album", "Artist");
    ASSERT_FALSE(result.isEmpty());
    // The size shows which picture won: 2500 is the medium one.
    EXPECT_EQ(QFileInfo(result).size(), 2500);
}

TEST_F(CoverLookupTest, CancelStopsBetweenRequests)
{
    view.onStatus = [this](const QString& caption) {
        // The caption may come just before a search goes out, so a third request can still follow.
        // That is why the check below allows 3 and not 2.
        if (caption == QLatin1String(kLookingForCoverArt) && service.Searches().size() >= 2)
            cancel = true;
    };
    EXPECT_EQ(Lookup("Artist", "Album", "Band"), QString());
    EXPECT_TRUE(lookup->Cancelled());
    EXPECT_LE(service.Searches().size(), 3);
}

TEST_F(CoverLookupTest, CancelDuringASlowDownloadStopsAtOnce)
{
    FakeCoverService::Product product;
    product.large = service.AddPicture("/img/slow.jpg", 5000, "JPG", 2500);
    product.medium = service.AddPicture("/img/m.jpg", 5000);
    service.SetAnswer("Artist", "Album", FakeCoverService::ProductsXml({product}));
    view.onStatus = [this](const QString& caption) {
        // The timer fires only if the lookup keeps handling events while it waits. It sets cancel
        // 100 ms into a download that takes 2500 ms, and the 3000 ms timeout is too long to end it
        // first.
        if (caption == QLatin1String(kRetrievingAlbumCovers))
            QTimer::singleShot(100, [this] { cancel = true; });
    };
    EXPECT_EQ(Lookup("Artist", "Album", "Artist"), QString());
    EXPECT_TRUE(lookup->Cancelled());
    // After the cancelled large picture, the medium one must not be requested; a timeout in the
    // same place would have moved on to it.
    for (const auto& r : service.Requests())
        EXPECT_NE(r.path, QStringLiteral("/img/m.jpg"));
    EXPECT_TRUE(WorkFiles().isEmpty());
}

} // namespace

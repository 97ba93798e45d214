#include "SkinTestSupport.h"

#include "common/PlayerSettings.h"
#include "skins/AlbumNames.h"
#include "tests/support/FixtureLibrary.h"

#include <QWidget>

#include <ctime>

TEST(StripYearFromAlbum, TrailingYearInBracketsOnly)
{
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"Greatest Hits (1999)", "Greatest Hits"},
        {"Live(2001)", "Live"},
        {"  Greatest Hits (1999)  ", "Greatest Hits"},
        {"(1999)", ""},
        {"Live (99)", "Live (99)"},
        {"Volume (Part 2)", "Volume (Part 2)"},
        {"Abc)", "Abc)"},
        {"(199)", "(199)"},
        {"Mix (1.50)", "Mix"},          // the general numeric test accepts it
        {"Best Of (2004) ", "Best Of"},
        {"Live (1999) x", "Live (1999) x"},
        {" ab ", " ab "},               // unchanged means the very text
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(StripYearFromAlbum(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST(IsNewByDateAdded, CountsCalendarDaysFromMidnight)
{
    const QDate today(2024, 3, 10);
    struct Case {
        const char* added;
        int days;
        bool isNew;
    };
    const std::vector<Case> cases = {
        {"2024-03-03T00:00:01", 7, true},   // just after midnight of the seventh day before
        {"2024-03-03T00:00:00", 7, false},  // exactly that midnight
        {"2024-03-02T23:59:59", 7, false},
        {"2024-03-10T08:00:00", 0, true},   // earlier today: negative difference
        {"2024-03-09T23:59:59", 0, false},
        {"2024-03-10", 0, false},           // today's midnight itself
        {"", 7, false},
        {"not a date", 7, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNewByDateAdded(QString::fromLatin1(c.added), today, c.days), c.isNew) << c.added << " " << c.days;
}

TEST(IsNewByDateAdded, ADaylightSavingChangeDoesNotMoveTheBoundary)
{
    // Clocks went forward in Berlin on 2024-03-31, so the seven calendar
    // days before 2024-04-02 last one hour less than seven times 24 hours.
    const QByteArray previous = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    tzset();
    EXPECT_FALSE(IsNewByDateAdded(QStringLiteral("2024-03-26T00:00:00"), QDate(2024, 4, 2), 7));
    EXPECT_TRUE(IsNewByDateAdded(QStringLiteral("2024-03-26T00:30:00"), QDate(2024, 4, 2), 7));
    if (previous.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", previous);
    tzset();
}

class NewBadgeTest : public SkinTest {
protected:
    void SetUp() override
    {
        SkinTest::SetUp();
        options.Set(gblnDisplayNew, true);
        options.Set(gintDisplayNewDays, 7);
    }
    void Song(const QString& artist, const QString& band, const QString& album, const QVariant& added)
    {
        testsupport::FixtureSong song = testsupport::Song(artist, QStringLiteral("Title"), album);
        song.BandName = band;
        song.DateAdded = added.toString();
        song.FileName = QStringLiteral("/m/%1.mp3").arg(++songs);
        ASSERT_TRUE(testsupport::FixtureLibrary(*folder).Add(song));
    }
    // Whether the badge ends shown; it starts shown, so that the hiding counts too.
    bool Badge(const QString& artist, const QString& album)
    {
        QWidget badge;
        badge.setVisible(true);
        ShowAlbumNewIndicator(artist, album, &badge, QDate(2024, 3, 10));
        return !badge.isHidden();
    }
    int songs = 0;
};

TEST_F(NewBadgeTest, ArtistRowsDecideBeforeBandRows)
{
    Song(QStringLiteral("O'Neil"), QStringLiteral("Band"), QStringLiteral("Old"), QStringLiteral("2020-01-01T10:00:00"));
    Song(QStringLiteral("Other"), QStringLiteral("O'Neil"), QStringLiteral("Old"), QStringLiteral("2024-03-09T10:00:00"));
    // Rows under Artist exist: the newer BandName row is never read.
    EXPECT_FALSE(Badge(QStringLiteral("O'Neil"), QStringLiteral("Old")));
    Song(QStringLiteral("Someone"), QStringLiteral("The Band"), QStringLiteral("Fresh"), QStringLiteral("2024-03-09T10:00:00"));
    EXPECT_TRUE(Badge(QStringLiteral("The Band"), QStringLiteral("Fresh")));
}

// Any song of the album counts, wherever it stands among the album's rows:
// one without a date or with a date that does not read is passed over, so
// an album whose first row is damaged still shows a song added since.
TEST_F(NewBadgeTest, AnySongOfTheAlbumCountsAndUnreadableDatesArePassedOver)
{
    const struct {
        const char* album;
        std::vector<QVariant> added; // in the table's order
        bool isNew;
    } albums[] = {
        {"Grown", {QStringLiteral("2023-01-01T00:00:00"), QStringLiteral("2024-03-08T12:00:00")}, true},
        {"Undated first", {QVariant(), QStringLiteral("2024-03-08T12:00:00")}, true},
        {"Damaged first", {QStringLiteral("last Tuesday"), QStringLiteral("2024-03-08T12:00:00")}, true},
        {"Damaged last", {QStringLiteral("2024-03-08T12:00:00"), QStringLiteral("31/31/2024")}, true},
        {"Damaged only", {QStringLiteral("last Tuesday"), QStringLiteral("")}, false},
        {"Old", {QStringLiteral("2024-03-03T00:00:00"), QStringLiteral("1999-12-31")}, false},
    };
    for (const auto& a : albums)
        for (const QVariant& added : a.added)
            Song(QStringLiteral("A"), QString(), QString::fromLatin1(a.album), added);
    for (const auto& a : albums)
        EXPECT_EQ(Badge(QStringLiteral("A"), QString::fromLatin1(a.album)), a.isNew) << a.album;
}

TEST_F(NewBadgeTest, TheSettingsRule)
{
    Song(QStringLiteral("A"), QString(), QStringLiteral("X"), QStringLiteral("2024-03-08T12:00:00"));
    EXPECT_TRUE(Badge(QStringLiteral("A"), QStringLiteral("X")));
    options.Set(gblnDisplayNew, false);
    EXPECT_FALSE(Badge(QStringLiteral("A"), QStringLiteral("X")));
    options.Set(gblnDisplayNew, true);
    options.Set(gintDisplayNewDays, 0);
    EXPECT_FALSE(Badge(QStringLiteral("A"), QStringLiteral("X")));
    options.Set(gintDisplayNewDays, 7);
    EXPECT_FALSE(Badge(QStringLiteral("Nobody"), QStringLiteral("X")));
}

#include "SkinTestSupport.h"

#include "skins/AlbumNames.h"
#include "tests/support/FixtureLibrary.h"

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
    void Song(const QString& artist, const QString& band, const QString& album, const QVariant& added)
    {
        testsupport::FixtureSong song = testsupport::Song(artist, QStringLiteral("Title"), album);
        song.BandName = band;
        song.DateAdded = added.toString();
        song.FileName = QStringLiteral("/m/%1.mp3").arg(++songs);
        ASSERT_TRUE(testsupport::FixtureLibrary(*folder).Add(song));
    }
    bool Badge(const QString& artist, const QString& album)
    {
        return AlbumHasNewSong(artist, album, QDate(2024, 3, 10), days);
    }
    int days = 7;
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

TEST_F(NewBadgeTest, NullDatesAreSkippedAndTheDaysRule)
{
    Song(QStringLiteral("A"), QString(), QStringLiteral("X"), QVariant());
    Song(QStringLiteral("A"), QString(), QStringLiteral("X"), QStringLiteral("2024-03-08T12:00:00"));
    EXPECT_TRUE(Badge(QStringLiteral("A"), QStringLiteral("X")));
    days = 0;
    EXPECT_FALSE(Badge(QStringLiteral("A"), QStringLiteral("X")));
    EXPECT_FALSE(Badge(QStringLiteral("Nobody"), QStringLiteral("X")));
}

// The LIKE matcher the search runs over every row: the wildcards keep their
// meaning, and a pattern of many wildcards typed on a keyboard costs at
// most pattern length times text length steps.
#include "common/Database.h"
#include "common/SqliteFunctions.h"
#include "tests/support/TempProgramFolder.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace testsupport;

TEST(LikeMatch, WildcardsEscapesAndCase)
{
    const struct {
        const char* pattern;
        const char* text;
        bool matches;
    } cases[] = {
        {"%", "", true},
        {"_", "", false},
        {"", "", true},
        {"", "a", false},
        {"abc", "ABC", true},
        {"a%", "a", true},
        {"%a", "ba", true},
        {"%a", "ab", false},
        {"a%c", "abbbc", true},
        {"a%c", "abbbcd", false},
        {"a%b%c", "axxbyyc", true},
        {"a%b%c", "axxcyyb", false},
        {"%ab%ab%", "xabyab", true},
        {"%ab%ab%", "xaby", false},
        {"_%_", "a", false},
        {"_%_", "ab", true},
        {"%_%_%_%", "ab", false},
        {"%_%_%_%", "abc", true},
        {"a_c", "abc", true},
        {"a_c", "ac", false},
        {"%aab", "aaab", true},   // the retry after a partial match
        {"%abab", "abababab", true},
        {"%abac", "ababac", true},
        {"%xyz%", "Émile xyz", true},
        {"%ZÜR%", "zürich", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LikeMatch(QString::fromUtf8(c.pattern), QString::fromUtf8(c.text)), c.matches)
            << c.pattern << " / " << c.text;

    const QChar slash(QLatin1Char('\\'));
    EXPECT_TRUE(LikeMatch(QStringLiteral("100\\%"), QStringLiteral("100%"), slash));
    EXPECT_FALSE(LikeMatch(QStringLiteral("100\\%"), QStringLiteral("1000"), slash));
    EXPECT_TRUE(LikeMatch(QStringLiteral("%\\_%"), QStringLiteral("a_b"), slash));
    EXPECT_FALSE(LikeMatch(QStringLiteral("%\\_%"), QStringLiteral("ab"), slash));
    EXPECT_TRUE(LikeMatch(QStringLiteral("%\\%%x"), QStringLiteral("5% of x"), slash));
}

// "_%" typed eight times against a 60-character title took minutes with a
// matcher that retried every position for every "%"; the search holds the
// screen while it runs. Through SQLite, as the search runs it, and with
// thirty pairs for good measure.
TEST(LikeMatch, ManyWildcardsStayQuick)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("CREATE TABLE T (Title TEXT COLLATE NOCASE)")));
    const QString title = QStringLiteral("The Quite Long Title Of A Song That Fills Sixty Characters!!");
    ASSERT_EQ(title.size(), 60);
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("INSERT INTO T VALUES (?)"), kMainDB, {title}));

    QElapsedTimer timer;
    timer.start();
    for (const int pairs : {8, 30}) {
        const QString pattern = QStringLiteral("_%").repeated(pairs);
        const auto count = [&](const QString& p) {
            return GetRecordset(QStringLiteral("SELECT Count(*) FROM T WHERE Title LIKE ?"), kMainDB, {p})->Field(0).toInt();
        };
        EXPECT_EQ(count(pattern), 1) << pairs;
        EXPECT_EQ(count(pattern + QStringLiteral("?")), 0) << pairs; // the worst case: no match at all
        EXPECT_EQ(count(QStringLiteral("%") + pattern + QStringLiteral("!")), 1) << pairs;
    }
    EXPECT_FALSE(LikeMatch(QStringLiteral("%_").repeated(61), title));
    EXPECT_TRUE(LikeMatch(QStringLiteral("%_").repeated(60), title));
    // A generous bound: the old matcher needed minutes for the first pattern.
    EXPECT_LT(timer.elapsed(), 2000);
}

/*
 * Checks how plain lyrics text becomes lines and pages. SplitPlainLyrics cuts the text at line
 * feeds, LyricsPageCount counts pages of 30 lines, and ShowPlainLyrics puts both results into the
 * shared now-playing state. That state outlives a test, so the last test resets it before and
 * after.
 */
#include "player/playback/PlainLyrics.h"

#include "player/playback/NowPlayingModel.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    const char* name;
    QString text;
    QStringList lines;
};

TEST(PlainLyrics, SplitsAtLineFeedsKeepingEveryLine)
{
    // A line feed at the end leaves an empty last line, and empty text still gives one empty line,
    // not an empty list. Spaces at the start of a line go, while those before a carriage return
    // stay.
    const std::vector<SplitCase> cases = {
        {"two lines each ended", QStringLiteral("One\nTwo\n"), {"One", "Two", ""}},
        {"carriage returns vanish", QStringLiteral("One\r\nTwo\r\n"), {"One", "Two", ""}},
        {"spaces before CR stay", QStringLiteral("  One  \r\nTwo"), {"One  ", "Two"}},
        {"blank line kept in place", QStringLiteral("One\n\nThree"), {"One", "", "Three"}},
        {"tabs removed", QStringLiteral("\tA\tB"), {"AB"}},
        {"no line feed", QStringLiteral("Only one"), {"Only one"}},
        {"empty text", QString(), {""}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(SplitPlainLyrics(c.text), c.lines) << c.name;
}

TEST(PlainLyrics, LongTextsSplitWholly)
{
    // Line feeds far past 32,767 characters.
    QString text;
    for (int i = 0; i < 2000; ++i)
        text += QStringLiteral("line %1 of a long song text\n").arg(i);
    ASSERT_GT(text.size(), 40000);
    const QStringList lines = SplitPlainLyrics(text);
    // The 2000 line feeds give 2000 numbered lines, 0 to 1999, and the empty one after the last
    // feed.
    ASSERT_EQ(lines.size(), 2001);
    EXPECT_EQ(lines[1999], QStringLiteral("line 1999 of a long song text"));
    EXPECT_EQ(lines.last(), QString());
}

TEST(PlainLyrics, PageCountRoundsUp)
{
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {1, 1}, {30, 1}, {31, 2}, {60, 2}, {61, 3}};
    for (auto [lines, pages] : cases)
        EXPECT_EQ(LyricsPageCount(lines), pages) << lines;
}

// Joined with no line feed at the end, so the text splits into exactly count lines.
QString Lines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Line %1").arg(i);
    return lines.join(QLatin1Char('\n'));
}

TEST(PlainLyrics, ShowFillsTheLinesAndPaging)
{
    ResetNowPlayingState();
    // Leftovers of an earlier song: showing plain lyrics has to clear both banner texts and go
    // back to page 1.
    NowPlaying().Update([](NowPlayingState& s) {
        s.currentLyric = QStringLiteral("old banner");
        s.currentLyricA = QStringLiteral("old");
        s.lyricsPage = 4;
    });
    // Bound once and read after each call below, so it relies on the state being changed in place.
    const NowPlayingState& shown = NowPlaying().State();

    struct Case {
        int lines;
        int pageCount;  // paging shows past one page
    };
    for (const Case& c : {Case{30, 1}, Case{31, 2}, Case{61, 3}}) {
        ShowPlainLyrics(Lines(c.lines));
        ASSERT_EQ(shown.lyricLines.size(), c.lines);
        EXPECT_EQ(shown.lyricLines.front(), QStringLiteral("Line 1"));
        EXPECT_EQ(shown.lyricLines.back(), QStringLiteral("Line %1").arg(c.lines));
        EXPECT_EQ(shown.lyricsPage, 1);
        EXPECT_EQ(shown.lyricsPageCount, c.pageCount) << c.lines;
    }
    EXPECT_TRUE(shown.currentLyric.isEmpty());
    EXPECT_TRUE(shown.currentLyricA.isEmpty());
    ResetNowPlayingState();
}

} // namespace

/*
 * Checks that DrawLyricsList gives bold type and a highlight colour to the timed row alone, takes
 * both away when another row is timed, and lights in white when the list's own text is yellow.
 */
#include "player/nowplaying/LyricsList.h"

#include "player/playback/NowPlayingModel.h"

#include <QListWidget>

#include <gtest/gtest.h>

namespace {

// lit counts from 1 while list rows count from 0, so 29 lights item 28, and 0 lights no row.
NowPlayingState LinesUpTo(int count, int lit)
{
    NowPlayingState state;
    for (int n = 1; n <= count; ++n)
        state.lyricLines << QStringLiteral("Line %1").arg(n);
    state.lyricLine = lit;
    return state;
}

TEST(LyricsList, LightsOnlyTheTimedLine)
{
    QListWidget list;
    DrawLyricsList(&list, LinesUpTo(61, 29));
    ASSERT_EQ(list.count(), 61);
    EXPECT_TRUE(list.item(28)->font().bold());
    EXPECT_EQ(list.item(28)->foreground().color(), QColor(255, 255, 0));

    DrawLyricsList(&list, LinesUpTo(61, 30));
    EXPECT_FALSE(list.item(28)->font().bold());
    // The role must be gone, not just recoloured, so that the row draws in the list's own text
    // colour again.
    EXPECT_FALSE(list.item(28)->data(Qt::ForegroundRole).isValid());
    EXPECT_TRUE(list.item(29)->font().bold());

    DrawLyricsList(&list, LinesUpTo(3, 0));
    ASSERT_EQ(list.count(), 3) << "new lines replace the old";
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(list.item(i)->font().bold());
}

TEST(LyricsList, YellowListDrawsTheLineWhite)
{
    QListWidget list;
    QPalette palette = list.palette();
    palette.setColor(QPalette::Text, QColor(255, 255, 0));
    list.setPalette(palette);
    DrawLyricsList(&list, LinesUpTo(10, 5));
    EXPECT_EQ(list.item(4)->foreground().color(), QColor(255, 255, 255));
}

} // namespace

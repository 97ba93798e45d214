#include "configurator/library/WalkQueue.h"

#include <gtest/gtest.h>

#include <thread>

using namespace std::chrono_literals;

// Steps come out in the order they went in, across threads; a scan that
// finds none yet is let go after its wait (to run its window's events),
// and learns of the end only once it took every step.
TEST(WalkQueue, HandsStepsOverInOrderAndTellsTheEndAfterTheLast)
{
    WalkQueue queue;
    std::vector<WalkStep> steps;
    EXPECT_TRUE(queue.Take(steps, 1ms)); // nothing yet, the walk goes on
    EXPECT_TRUE(steps.empty());

    std::thread walk([&] {
        for (int i = 0; i < 500; ++i) {
            WalkStep step;
            step.item.path = QString::number(i);
            queue.Push(std::move(step));
        }
        FolderWalkResult result;
        result.unlistedFolders << QStringLiteral("/gone/");
        queue.Finish(result);
    });
    QStringList seen;
    while (queue.Take(steps, 50ms)) {
        for (const WalkStep& step : steps)
            seen << step.item.path;
        steps.clear();
    }
    walk.join();
    ASSERT_EQ(seen.size(), 500);
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(seen[i], QString::number(i));
    EXPECT_EQ(queue.Result().unlistedFolders, QStringList{QStringLiteral("/gone/")});

    EXPECT_FALSE(queue.StopAsked());
    queue.Stop();
    EXPECT_TRUE(queue.StopAsked());
}

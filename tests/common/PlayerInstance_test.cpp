// One player per program folder: the lock, its release, and the request
// that brings the running player forward.
#include "common/PlayerInstance.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

TEST(PlayerInstance, ASecondStartFindsTheFolderTakenUntilTheFirstEnds)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    EXPECT_FALSE(PlayerIsRunning(folder.path()));
    auto first = std::make_unique<PlayerInstanceLock>(folder.path());
    ASSERT_EQ(first->state(), PlayerInstanceLock::State::Owned);
    EXPECT_TRUE(PlayerIsRunning(folder.path()));
    {
        const PlayerInstanceLock second(folder.path());
        EXPECT_EQ(second.state(), PlayerInstanceLock::State::HeldByAnother);
    }
    // Another program folder is another player.
    QTemporaryDir other;
    EXPECT_EQ(PlayerInstanceLock(other.path()).state(), PlayerInstanceLock::State::Owned);

    // The file stays behind, the lock does not.
    first.reset();
    EXPECT_FALSE(PlayerIsRunning(folder.path()));
    EXPECT_EQ(PlayerInstanceLock(folder.path()).state(), PlayerInstanceLock::State::Owned);
}

TEST(PlayerInstance, ASecondStartAsksTheRunningPlayerToComeForward)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    EXPECT_FALSE(AskRunningPlayerForward(folder.path())); // nobody listens
    PlayerForwardChannel channel(folder.path());
    ASSERT_TRUE(channel.IsListening());
    QSignalSpy forward(&channel, &PlayerForwardChannel::forwardRequested);
    EXPECT_TRUE(AskRunningPlayerForward(folder.path()));
    EXPECT_TRUE(forward.wait(5000));
    EXPECT_EQ(forward.count(), 1);
}

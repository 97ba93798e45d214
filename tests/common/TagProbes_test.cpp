/*
 * Checks the probes that tell whether a song file holds a comment or lyrics and that return the
 * comment's title and text. The fixture builds a small MP3 in a temporary folder, writes the
 * wanted raw frames into it and returns its path, which the probes then open themselves. Files
 * without such frames, and paths with no usable file, must give false and empty text.
 */
#include "common/TagProbes.h"

#include "tests/support/MediaFixtures.h"
#include "tests/support/TaggedFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

class TagProbesTest : public ::testing::Test {
protected:
    QString Mp3(const RawFrames& frames)
    {
        // The counter gives each file its own name, so one test can build several without
        // overwriting an earlier one.
        const QString path = dir.filePath(QStringLiteral("song%1.mp3").arg(++count));
        EXPECT_TRUE(MakePlainMp3(path));
        // With no frames the tag is not written at all, which differs from writing an empty one.
        if (!frames.isEmpty()) {
            EXPECT_TRUE(WriteRawId3v2(path, frames, 3));
        }
        return path;
    }
    QTemporaryDir dir;
    int count = 0;
};

TEST_F(TagProbesTest, FirstCommentTrimmed)
{
    const QString path = Mp3({{"COMM", CommentPayload("  Live take ", " Recorded 1979  ")},
                              {"COMM", CommentPayload("Second", "Other")}});
    EXPECT_TRUE(HasComment(path));
    EXPECT_EQ(GetCommentTitle(path), "Live take");
    EXPECT_EQ(GetCommentText(path), "Recorded 1979");
}

TEST_F(TagProbesTest, LyricsMustHoldMoreThanSpaces)
{
    EXPECT_TRUE(HasLyrics(Mp3({{"USLT", LyricsPayload("la la\n")}})));
    EXPECT_FALSE(HasLyrics(Mp3({{"USLT", LyricsPayload("   ")}})));
    EXPECT_FALSE(HasLyrics(Mp3({{"USLT", LyricsPayload("")}})));
    EXPECT_FALSE(HasLyrics(Mp3({{"TIT2", TextPayload("No lyrics")}})));
}

TEST_F(TagProbesTest, FilesWithoutCommentsOrTagsGiveFalseAndEmpty)
{
    const QString text = dir.filePath("text.mp3");
    ASSERT_TRUE(MakeTextFile(text));
    for (const QString& path : {Mp3({}), Mp3({{"TIT2", TextPayload("T")}}), text,
                                dir.filePath("missing.mp3"), QString()}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(HasComment(path));
        EXPECT_EQ(GetCommentTitle(path), "");
        EXPECT_EQ(GetCommentText(path), "");
        EXPECT_FALSE(HasLyrics(path));
    }
}

} // namespace

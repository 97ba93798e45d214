/*
 * Checks that GetRatings finds a song's library row by its raw file name and puts the rating, as a
 * number, into the now-playing model. Each test first writes rows with AddSong, then calls
 * GetRatings and reads the model back through Shown, while a receiver counts the model's change
 * signals. The model is reached through NowPlaying() and outlives a test, so SetUp resets it
 * before each one.
 */
#include "player/playback/RatingDisplay.h"

#include "player/playback/NowPlayingModel.h"
#include "tests/support/FixtureLibrary.h"

#include <gtest/gtest.h>

namespace {

using testsupport::FixtureLibrary;
using testsupport::Song;
using testsupport::TempProgramFolder;

class RatingDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.IsValid()) << folder.Error().toStdString();
        ASSERT_TRUE(library.IsValid());
        // The reset comes before the connection, so a signal it may send is not counted as a
        // redraw.
        ResetNowPlayingState();
        QObject::connect(&NowPlaying(), &NowPlayingModel::changed, &receiver, [this] { ++redraws; });
    }

    void AddSong(const QString& fileName, const QString& rating)
    {
        auto song = Song(QStringLiteral("Marlowe"), fileName);
        song.FileName = fileName;
        song.Rating = rating;
        ASSERT_TRUE(library.Add(song));
    }

    QString Shown() const { return QString::number(NowPlaying().State().rating); }

    // The library is built on the folder, so the folder has to be declared first and is destroyed
    // last.
    TempProgramFolder folder;
    FixtureLibrary library{folder};
    QObject receiver;  // ends the count with the test
    int redraws = 0;
};

TEST_F(RatingDisplayTest, ShowsTheRowsRatingAsANumber)
{
    AddSong(QStringLiteral("/m/down.mp3"), QStringLiteral("-2"));
    AddSong(QStringLiteral("/m/null.mp3"), QString());
    AddSong(QStringLiteral("/m/empty.mp3"), QStringLiteral(""));
    AddSong(QStringLiteral("/m/up.mp3"), QStringLiteral("3"));

    // The two ratings that show 0 are kept apart, so the number moves at every step: -2, 0, 3, 0.
    // Four redraws are then right even for a model that signals only real changes.
    const std::vector<std::pair<QString, QString>> cases = {{QStringLiteral("/m/down.mp3"), QStringLiteral("-2")},
                                                            {QStringLiteral("/m/null.mp3"), QStringLiteral("0")},
                                                            {QStringLiteral("/m/up.mp3"), QStringLiteral("3")},
                                                            {QStringLiteral("/m/empty.mp3"), QStringLiteral("0")}};
    for (const auto& [file, shown] : cases) {
        GetRatings(file);
        EXPECT_EQ(Shown(), shown) << file.toStdString();
    }
    EXPECT_EQ(redraws, 4);
}

TEST_F(RatingDisplayTest, FindsRawNamesWithQuotesAndAmpersands)
{
    AddSong(QStringLiteral("/m/Rock 'n' Roll.mp3"), QStringLiteral("2"));
    AddSong(QStringLiteral("/m/Salt & Pepper.mp3"), QStringLiteral("-1"));
    AddSong(QStringLiteral("/m/Rock && Roll/x.mp3"), QStringLiteral("1"));

    GetRatings(QStringLiteral("/m/Rock 'n' Roll.mp3"));
    EXPECT_EQ(Shown(), QStringLiteral("2"));
    GetRatings(QStringLiteral("/m/Salt & Pepper.mp3"));
    EXPECT_EQ(Shown(), QStringLiteral("-1"));
    // Two ampersands in a folder name are two ampersands.
    GetRatings(QStringLiteral("/m/Rock && Roll/x.mp3"));
    EXPECT_EQ(Shown(), QStringLiteral("1"));
}

TEST_F(RatingDisplayTest, AFileOutsideTheLibraryShowsNoRatingNotThePreviousOne)
{
    AddSong(QStringLiteral("/m/up.mp3"), QStringLiteral("1"));
    GetRatings(QStringLiteral("/m/up.mp3"));
    GetRatings(QStringLiteral("/elsewhere/unknown.mp3"));
    EXPECT_EQ(Shown(), QStringLiteral("0"));
    // Falling back from 1 to 0 must be signalled too, or the screen would keep the previous song's
    // rating.
    EXPECT_EQ(redraws, 2);
}

} // namespace

// The lyrics, synchronized-lyrics and video marks every song list shows.
#include "player/base/SongMarks.h"

#include <gtest/gtest.h>

#include <QImage>

TEST(SongMarks, ThreeDistinctMarksOfOneSize)
{
    const QImage lyrics = SongMarkPicture(SongMark::Lyrics).toImage();
    const QImage synch = SongMarkPicture(SongMark::SynchronizedLyrics).toImage();
    const QImage video = SongMarkPicture(SongMark::Video).toImage();
    for (const QImage& mark : {lyrics, synch, video})
        EXPECT_EQ(mark.size(), QSize(14, 12));
    EXPECT_NE(lyrics, synch);
    EXPECT_NE(lyrics, video);
    EXPECT_NE(synch, video);
    // Painted the same way every time, so every screen shows one picture.
    EXPECT_EQ(SongMarkPicture(SongMark::Video).toImage(), video);
}

// A hostile skin picture (a huge canvas in a small file) is decoded at the
// size it is drawn, never past the cap, and once per file.
#include "platform/ButtonImages.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(SkinImages, HugePicturesAreDecodedSmallAndShared)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Background.png"));
    QImage huge(5600, 2800, QImage::Format_Mono);   // a few hundred KB in memory, tiny on disk
    huge.fill(1);
    ASSERT_TRUE(huge.save(path, "PNG"));

    const QImage capped = LoadSkinImage(path);
    EXPECT_EQ(capped.size(), QSize(kMaxSkinPictureSide, kMaxSkinPictureSide / 2));
    EXPECT_EQ(LoadSkinImage(path).cacheKey(), capped.cacheKey());   // decoded once, shared

    EXPECT_EQ(LoadSkinImage(path, QSize(400, 300)).size(), QSize(400, 200));   // as drawn
    EXPECT_LE(LoadButtonImage(path).width(), kMaxSkinPictureSide);
    EXPECT_TRUE(LoadSkinImage(dir.filePath(QStringLiteral("missing.png"))).isNull());
}

// The length probe over every generated fixture kind, and files it must
// refuse without hanging. Also proves the fixture generator makes media of
// the asked length.
#include "platform/MediaLength.h"
#include "tests/support/MediaFixtures.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// One kind of media to measure. The name serves both as the file name, whose extension gives the
// format, and as the source of the test's name; make writes the file and answers false if it could
// not.
struct LengthCase {
    const char* name;
    std::function<bool(const QString&)> make;
    qint64 expectedMs;
};

class MediaLengthTest : public ::testing::TestWithParam<LengthCase> {
protected:
    // GoogleTest builds a new fixture object for each case, so every file gets a folder of its
    // own, removed with the object.
    QTemporaryDir dir;
};

TEST_P(MediaLengthTest, MeasuresGeneratedMedia)
{
    const LengthCase& c = GetParam();
    const QString path = dir.filePath(QString::fromLatin1(c.name));
    // Stops here if the file could not be made, so a generator failure is not reported as a wrong
    // length.
    ASSERT_TRUE(c.make(path)) << c.name;
    // Encoded media come in whole frames and seldom last exactly as long as asked, hence the
    // tolerance: 1500 ms passes from 1380 to 1620.
    EXPECT_NEAR(double(MediaLengthMs(path)), double(c.expectedMs), 120.0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, MediaLengthTest, ::testing::Values(
    LengthCase{"cbr.mp3", [](const QString& p) { return testsupport::MakeMp3(p, 1.5); }, 1500},
    LengthCase{"vbr.mp3", [](const QString& p) { return testsupport::MakeMp3(p, 2.0, true); }, 2000},
    LengthCase{"a.wav", [](const QString& p) { return testsupport::MakeWav(p, 1.0); }, 1000},
    LengthCase{"a.wma", [](const QString& p) { return testsupport::MakeWma(p, 1.0); }, 1000},
    LengthCase{"a.avi", [](const QString& p) { return testsupport::MakeAvi(p, 1.0); }, 1000},
    LengthCase{"silent.avi", [](const QString& p) { return testsupport::MakeAvi(p, 1.0, false); }, 1000},
    LengthCase{"a.mpg", [](const QString& p) { return testsupport::MakeMpg(p, 1.0); }, 1000}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in these names, and they must be
        // unique. Keeping the extension does that: a.wav and a.wma become a_wav and a_wma.
        QString n = QString::fromLatin1(info.param.name);
        return n.replace('.', '_').toStdString();
    });

// Zero stands for "no length" whatever the reason, so callers cannot tell a missing file from an
// unreadable one.
TEST(MediaLength, UnreadableFilesGiveZero)
{
    QTemporaryDir dir;
    const QString empty = dir.filePath("empty.mp3");
    const QString text = dir.filePath("text.mp3");
    ASSERT_TRUE(testsupport::MakeEmptyFile(empty));
    ASSERT_TRUE(testsupport::MakeTextFile(text));
    EXPECT_EQ(MediaLengthMs(empty), 0);
    EXPECT_EQ(MediaLengthMs(text), 0);
    EXPECT_EQ(MediaLengthMs(dir.filePath("missing.mp3")), 0);
    EXPECT_EQ(MediaLengthMs(dir.path()), 0);   // a folder
}

TEST(MediaLength, TruncatedMp3IsShorterNotFatal)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("cut.mp3");
    ASSERT_TRUE(testsupport::MakeTruncatedMp3(path, 2.0, 0.4));
    const qint64 ms = MediaLengthMs(path);
    // Above 0 sets it apart from the answer for unreadable files, and below 1500 from the full two
    // seconds.
    EXPECT_GT(ms, 0);
    EXPECT_LT(ms, 1500);
}

} // namespace

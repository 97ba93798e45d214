#include "configurator/library/TagReadAhead.h"

#include "platform/TagFile.h"
#include "tests/support/TaggedFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class TagReadAheadTest : public ::testing::Test {
protected:
    // An MP3 titled `title`; a text file when `mp3` is false; a tag the
    // frame check refuses (a compressed frame) when `refused`.
    QString Make(const QString& name, const QByteArray& title, bool mp3 = true, bool refused = false)
    {
        const QString path = QDir(dir.path()).filePath(name);
        if (!mp3) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write("not a song") > 0 ? path : QString();
        }
        // One MP3 is made, the others are copies of it.
        if (source.isEmpty()) {
            source = QDir(dir.path()).filePath("source.audio");
            if (!testsupport::MakePlainMp3(source))
                return {};
        }
        if (!QFile::copy(source, path))
            return {};
        testsupport::RawFrames frames{{"TIT2", testsupport::TextPayload(title)}};
        if (refused)
            frames.append({"TALB", testsupport::TextPayload("x"), QByteArray("\0\x80", 2)});
        return testsupport::WriteRawId3v2(path, frames) ? path : QString();
    }

    QTemporaryDir dir;
    QString source;
};

} // namespace

// Each file comes back in the list's order with its fields, a refused tag
// with its reason, a file that is no MP3 without a reader; a path that is
// not the next one gives nothing and consumes nothing.
TEST_F(TagReadAheadTest, GivesEachFileInOrderWithItsFieldsOrItsProblem)
{
    QStringList paths;
    for (int i = 0; i < 40; ++i) // more than a chunk per worker and a window
        paths << Make(QStringLiteral("%1.mp3").arg(i, 2, 10, QLatin1Char('0')), QByteArray::number(i));
    paths[7] = Make("refused.mp3", "refused", true, true);
    paths[8] = Make("text.mp3", {}, false);
    ASSERT_FALSE(paths.contains(QString()));

    TagReadAhead readAhead(paths, 2);
    EXPECT_EQ(readAhead.Take(paths[1]), nullptr);
    for (int i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(i);
        ReadAheadPtr ahead = readAhead.Take(paths[i]);
        ASSERT_TRUE(ahead);
        EXPECT_EQ(ahead->path, paths[i]);
        if (i == 7) {
            EXPECT_FALSE(ahead->tag);
            EXPECT_FALSE(ahead->problem.isEmpty());
        } else if (i == 8) {
            EXPECT_FALSE(ahead->tag);
            EXPECT_TRUE(ahead->problem.isEmpty());
        } else {
            ASSERT_TRUE(ahead->tag);
            EXPECT_TRUE(ahead->hasV2);
            EXPECT_EQ(ahead->fields.Title, QString::number(i));
        }
        readAhead.Release(std::move(ahead));
    }
    EXPECT_EQ(readAhead.Take(paths.back()), nullptr);
}

// A scan that stops early (a cancel) leaves files unread and taken files
// unreleased: the read-ahead still ends at once and frees them.
TEST_F(TagReadAheadTest, EndsAtOnceWhenTheScanStopsEarly)
{
    QStringList paths;
    for (int i = 0; i < 200; ++i)
        paths << Make(QStringLiteral("%1.mp3").arg(i), "t");
    ReadAheadPtr kept;
    {
        TagReadAhead readAhead(paths, 4);
        kept = readAhead.Take(paths[0]);
        readAhead.Release(readAhead.Take(paths[1]));
    }
    ASSERT_TRUE(kept && kept->tag);
    EXPECT_TRUE(kept->tag->IsOpen());
}

// Paths added while the walk goes on, one by one and then a folder's at
// once: a file the scan waits for is read even when its chunk is not full
// yet, and the rest after Finish.
TEST_F(TagReadAheadTest, ReadsPathsAddedWhileTheListGrows)
{
    QStringList paths;
    for (int i = 0; i < 20; ++i)
        paths << Make(QStringLiteral("%1.mp3").arg(i, 2, 10, QLatin1Char('0')), QByteArray::number(i));
    ASSERT_FALSE(paths.contains(QString()));

    TagReadAhead readAhead(3);
    for (int i = 0; i < 3; ++i)
        readAhead.Add(paths[i]);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ReadAheadPtr ahead = readAhead.Take(paths[i]);
        ASSERT_TRUE(ahead && ahead->tag);
        EXPECT_EQ(ahead->fields.Title, QString::number(i));
        readAhead.Release(std::move(ahead));
    }
    EXPECT_EQ(readAhead.Take(paths[3]), nullptr); // not listed yet
    std::vector<TagReadAhead::Entry> folder;
    for (int i = 3; i < paths.size(); ++i)
        folder.push_back({paths[i], std::nullopt, {}});
    readAhead.Add(std::move(folder));
    readAhead.Finish();
    for (int i = 3; i < paths.size(); ++i) {
        SCOPED_TRACE(i);
        ReadAheadPtr ahead = readAhead.Take(paths[i]);
        ASSERT_TRUE(ahead && ahead->tag);
        EXPECT_EQ(ahead->fields.Title, QString::number(i));
        readAhead.Release(std::move(ahead));
    }
}

// Readers handed back are closed by the workers while they read on, so the
// files held open stay near the read-ahead's window however long the list.
TEST_F(TagReadAheadTest, HandedBackReadersAreClosedAsTheScanGoesOn)
{
    QStringList paths;
    for (int i = 0; i < 400; ++i)
        paths << Make(QStringLiteral("%1.mp3").arg(i, 3, 10, QLatin1Char('0')), "t");
    ASSERT_FALSE(paths.contains(QString()));
    const auto openFiles = [] { return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size(); };
    const qsizetype before = openFiles();
    qsizetype most = 0;
    {
        TagReadAhead readAhead(paths, 2);
        for (const QString& path : paths) {
            ReadAheadPtr ahead = readAhead.Take(path);
            ASSERT_TRUE(ahead && ahead->tag);
            readAhead.Release(std::move(ahead));
            most = std::max(most, openFiles() - before);
        }
    }
    EXPECT_LT(most, 200); // two workers' window with what waits to be closed, far below the 400 read
    EXPECT_LE(openFiles(), before);
}

// While the scan waits for a file a worker is still reading (a tag of many
// thousand frames here), it reads the files no worker claimed yet itself
// rather than sit idle; every file still comes back in order. (Nothing is
// handed back, so the worker is never busy closing readers instead.)
TEST_F(TagReadAheadTest, TheScanReadsUnclaimedFilesWhileItWaits)
{
    QStringList paths;
    for (int i = 0; i < 24; ++i)
        paths << Make(QStringLiteral("%1.mp3").arg(i, 2, 10, QLatin1Char('0')), QByteArray::number(i));
    ASSERT_FALSE(paths.contains(QString()));
    testsupport::RawFrames slow;
    for (int i = 0; i < 20000; ++i)
        slow.append({"TXXX", testsupport::UserTextPayload("n" + QByteArray::number(i), "v")});
    slow.append({"TIT2", testsupport::TextPayload("slow")});
    for (int i = 0; i < 4; ++i) // the first chunk a worker claims
        ASSERT_TRUE(testsupport::WriteRawId3v2(paths[i], slow));

    TagReadAhead readAhead(paths, 1);
    std::vector<ReadAheadPtr> taken;
    int readByScan = 0;
    for (int i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(i);
        ReadAheadPtr ahead = readAhead.Take(paths[i]);
        ASSERT_TRUE(ahead && ahead->tag);
        EXPECT_EQ(ahead->fields.Title, i < 4 ? QStringLiteral("slow") : QString::number(i));
        if (i >= 4 && ahead->reader < 0)
            ++readByScan;
        taken.push_back(std::move(ahead));
    }
    EXPECT_GT(readByScan, 0);
}

// Reading a file from outside: only regular files, never past the limit,
// and never blocking on a FIFO.
#include "common/BoundedFileRead.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(BoundedFileRead, OnlyRegularFilesWithinTheLimit)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QString small = write("small.m3u", "#EXTM3U\n/a.mp3\n");
    // One byte over the limit of 100 used below.
    const QString large = write("large.m3u", QByteArray(101, 'x'));
    const QString fifo = dir.filePath(QStringLiteral("fifo.m3u"));
    // No one opens the FIFO for writing, so an ordinary blocking open for reading would wait for
    // ever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    // The "?" stands in for a refused read, so a refusal cannot pass for an empty file in the next
    // check.
    EXPECT_EQ(ReadRegularFile(small, 100).value_or("?"), QByteArray("#EXTM3U\n/a.mp3\n"));
    EXPECT_EQ(ReadRegularFile(write("empty.m3u", {}), 100).value_or("?"), QByteArray());
    QElapsedTimer clock;
    clock.start();
    // /dev/zero never reaches an end, so a reader without a limit would not return. Each refusal
    // must also leave an error text.
    for (const QString& refused : {large, fifo, QStringLiteral("/dev/zero"), dir.path(), dir.filePath("missing")}) {
        QString error;
        EXPECT_FALSE(ReadRegularFile(refused, 100, &error)) << refused.toStdString();
        EXPECT_FALSE(error.isEmpty()) << refused.toStdString();
    }
    EXPECT_LT(clock.elapsed(), 2000);   // the FIFO did not hold the reader
}

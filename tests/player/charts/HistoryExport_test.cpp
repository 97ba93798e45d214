// The History list saved as M3U and B4S, byte for byte.
#include "player/charts/HistoryExport.h"

#include "player/base/PlayerClock.h"
#include "tests/support/TempProgramFolder.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened yields "<missing>", so a failed comparison tells it apart from an
// empty file.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class HistoryExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.IsValid());
        // Zed is played an hour before Abe, so newest first gives Abe, Zed and artist descending
        // gives Zed, Abe. The length of -1 must reach the M3U unchanged.
        Add(QStringLiteral("2024-01-01T10:00:00"), QStringLiteral("Zed"), QStringLiteral("Fish & Chips"), 215);
        Add(QStringLiteral("2024-01-01T11:00:00"), QStringLiteral("Abe"), QStringLiteral("Two"), -1);
    }
    void Add(const QString& iso, const QString& artist, const QString& title, int seconds)
    {
        const QDateTime at = QDateTime::fromString(iso, Qt::ISODate);
        // AddToHistory takes the time of the play from the player clock, which is pinned only
        // until this function returns.
        ScopedPlayerClock clock([at] { return at; });
        AddToHistory(artist, title, QStringLiteral("A"), QStringLiteral("/m/") + artist + ".mp3", seconds, 1,
                     QString());
    }
    testsupport::TempProgramFolder folder;
    testsupport::ReportCapture reports;
    QTemporaryDir out;
};

TEST_F(HistoryExportTest, M3UInTheListsOrder)
{
    const QString path = out.filePath(QStringLiteral("history.M3U"));
    // The default sort is newest first. The upper-case extension is accepted, lines end in CR LF,
    // and the ampersand stays plain, unlike in the B4S file.
    ASSERT_TRUE(SaveHistoryPlaylist(path, {}));
    EXPECT_EQ(Bytes(path), QByteArray("#EXTM3U\r\n"
                                      "#EXTINF:-1,Abe - Two\r\n/m/Abe.mp3\r\n"
                                      "#EXTINF:215,Zed - Fish & Chips\r\n/m/Zed.mp3\r\n"));
}

TEST_F(HistoryExportTest, B4SSortedByArtistDescending)
{
    const QString path = out.filePath(QStringLiteral("Rock & Pop.b4s"));
    // The 1 is the artist column, the same key that a header click passes to SortAfterHeaderClick.
    HistorySort sort{true, 1, true};
    ASSERT_TRUE(SaveHistoryPlaylist(path, sort));
    const QByteArray bytes = Bytes(path);
    // The label is the file name without its extension, escaped for XML: "Rock & Pop.b4s" becomes
    // "Rock &amp; Pop".
    EXPECT_TRUE(bytes.contains("<playlist num_entries=\"2\" label=\"Rock &amp; Pop\">\r\n")) << bytes.constData();
    const qsizetype zed = bytes.indexOf("<Name>Zed - Fish &amp; Chips</Name>\r\n");
    // indexOf gives -1 for a missing entry, which would pass the less-than check below, so the
    // test stops here first.
    ASSERT_GE(zed, 0) << bytes.constData();
    EXPECT_LT(zed, bytes.indexOf("<Name>Abe - Two</Name>"));
    EXPECT_TRUE(bytes.contains("<entry Playstring=\"file:/m/Zed.mp3\">\r\n"));
    // Lengths are written in milliseconds: 215 seconds times 1000.
    EXPECT_TRUE(bytes.contains("<Length>215000</Length>"));
}

TEST_F(HistoryExportTest, ANameOfNeitherKindWritesNothing)
{
    // The text starts non-empty so that finding it empty proves the call cleared it. An
    // unsupported extension is thus a false result without an error message.
    QString error = QStringLiteral("x");
    EXPECT_FALSE(SaveHistoryPlaylist(out.filePath(QStringLiteral("history.txt")), {}, &error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("history.txt"))));
}

} // namespace

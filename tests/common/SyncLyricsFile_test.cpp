// The synchronized-lyrics side file: its path, the reader's rules for odd
// files, and the writer's output read back.
#include "common/SyncLyricsFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// GoogleTest finds this printer through the namespace of SyncLyricLine, so it has to stay outside
// the unnamed namespace below; otherwise a failed comparison would not print the lines this way.
void PrintTo(const SyncLyricLine& line, std::ostream* out)
{
    *out << "{" << line.LineNumber << ", " << line.TimeMarker << ", \"" << line.LyricLine.toStdString() << "\"}";
}

namespace {

// Wraps the given bytes in a complete side file. They go in unescaped, so a test can place
// comments, stray text or broken elements between the lines.
QByteArray Side(const QByteArray& lines)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<SynchronizedLyrics Title=\"T\" Artist=\"A\" Filename=\"/m/a.mp3\"><LYRICS>" +
           lines + "</LYRICS></SynchronizedLyrics>";
}

// The time is passed as text so that a case can use one that is not a plain number, such as
// "1:05".
QByteArray Line(int number, const QByteArray& time, const QByteArray& text)
{
    return "<LINE><LineNumber>" + QByteArray::number(number) + "</LineNumber><TimeMarker>" + time +
           "</TimeMarker><LyricLine>" + text + "</LyricLine></LINE>";
}

TEST(SyncLyricsFile, PathReplacesTheExtension)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/m/Song.mp3", "/m/Song.xml"},
        {"/m/Clip.mpeg", "/m/Clip.xml"},  // not "Clip..xml"
        {"/m/Live.At.Home.MP3", "/m/Live.At.Home.xml"},
        {"/m/v1.0/Song", ""},             // no extension
        {"/m/.mp3", ""},
        {"a.b", "a.xml"},
        {"", ""},
        {"/m/lyrics.xml", ""},            // never the song itself
    };
    // An empty result means that the song can have no side file. The extension is cut at the last
    // dot of the file name only, so the dot in the folder "v1.0" does not count.
    for (const auto& [song, side] : cases)
        EXPECT_EQ(SyncLyricsPath(QString::fromUtf8(song)), QString::fromUtf8(side)) << song;
}

TEST(SyncLyricsFile, ReadsLinesAndCarriesMissingValues)
{
    // Times 5, 12 and 12 give three lines; a time in minutes drops its line
    // only; a line without LineNumber keeps the number read before (here the
    // dropped line's, read ahead of its time); an unknown
    // element sets time 0 and text "".
    const auto lines = ParseSyncLyrics(Side(Line(1, "5", "One") + Line(2, "12", "Two") + Line(3, "12", "Three") +
                                            Line(4, "1:05", "Dropped") +
                                            "<LINE><TimeMarker>20</TimeMarker><LyricLine>No number</LyricLine></LINE>" +
                                            "<LINE><LineNumber>7</LineNumber><Chorus/></LINE>"));
    ASSERT_TRUE(lines);
    const SyncLyricLines expected = {{1, 5, "One"}, {2, 12, "Two"}, {3, 12, "Three"}, {4, 20, "No number"},
                                     {7, 0, ""}};
    EXPECT_EQ(*lines, expected);
}

TEST(SyncLyricsFile, FilesThatAreNoSideFileGiveNone)
{
    // Each of these rejects the whole file, even where a good line follows the bad part. A time in
    // minutes, by contrast, costs only its own line. The last case fills the full byte limit with
    // blanks, so the surrounding elements push it over.
    const std::pair<const char*, QByteArray> cases[] = {
        {"malformed", "<SynchronizedLyrics><LYRICS><LINE>"},
        {"empty", ""},
        {"comment", Side("<!-- hand edited -->" + Line(1, "5", "One"))},
        {"line number 40000", Side(Line(40000, "5", "One"))},
        {"line number not numeric", Side("<LINE><LineNumber>x</LineNumber><TimeMarker>5</TimeMarker></LINE>")},
        {"stray text", Side("text" + Line(1, "5", "One"))},
        {"doctype", "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e \"x\">]><r><L><LINE/></L></r>"},
        {"too large", Side(QByteArray(kSyncLyricsMaxBytes, ' '))},
    };
    for (const auto& [name, xml] : cases)
        EXPECT_FALSE(ParseSyncLyrics(xml)) << name;
    // Both ends of the signed 16-bit range are accepted as line numbers, which is why 40000 fails
    // above.
    EXPECT_TRUE(ParseSyncLyrics(Side(Line(-32768, "0", "low") + Line(32767, "0", "high"))));
}

TEST(SyncLyricsFile, WriterAndReaderAgree)
{
    QTemporaryDir dir;
    const QString song = dir.filePath(QStringLiteral("Rock & Roll.mp3"));
    // The title, artist and lyrics hold characters that XML must escape or encode. The line
    // numbers jump from 1 to 3 to show that they are kept and not counted anew.
    const SyncLyricsDocument document{QStringLiteral("Title <1>"), QStringLiteral("Ärtist & Co"), song,
                                      {{1, 0, QStringLiteral("First \"line\"")}, {3, 75, QStringLiteral("Dritte Zeile ü")}}};
    QString error;
    ASSERT_TRUE(WriteSyncLyrics(document, &error)) << error.toStdString();
    EXPECT_TRUE(SyncLyricsFileExists(song));
    // The name is spelled out here instead of taken from SyncLyricsPath, so a wrong path in the
    // writer cannot go unnoticed.
    QFile file(dir.filePath(QStringLiteral("Rock & Roll.xml")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"));
    EXPECT_TRUE(text.contains("<SynchronizedLyrics Title=\"Title &lt;1&gt;\" Artist=")) << text.constData();
    EXPECT_TRUE(text.contains("<LINE>"));
    // The reader takes the song's path and finds the side file from it.
    const auto read = ReadSyncLyrics(song);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, document.lines);
    // The plain text drops numbers and times and ends every line with a newline, the last one
    // included.
    EXPECT_EQ(SyncLyricsPlainText(*read), QStringLiteral("First \"line\"\nDritte Zeile ü\n"));
}

} // namespace

// Reading M3U playlists as other programs write them, and as ours do.
#include "common/PlaylistCodec.h"
#include "common/TextHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each item as "path" or "path <text>", so that a failure shows the pairing.
std::vector<std::string> Shown(const PlaylistRead& read)
{
    // An item without text is shown as the bare path, while an empty text would show as " <>", so
    // the two cases cannot be confused.
    std::vector<std::string> shown;
    for (const PlaylistItem& item : read.Items)
        shown.push_back((item.Text ? item.Path + QStringLiteral(" <") + *item.Text + QLatin1Char('>') : item.Path)
                            .toStdString());
    return shown;
}

} // namespace

// Information waits for the next path and is used once. In the case with "Lost", the second
// information line replaces the first before any path comes, so /m/2.mp3 gets "B - Two", and the
// dangling line at the end adds no item.
TEST(PlaylistCodecM3U, EveryPathOfAnExtendedFileIsReadWithTheInformationBeforeIt)
{
    struct Case {
        const char* what;
        const char* text;
        std::vector<std::string> items;
    };
    // In the CR LF case the path loses its blanks at both ends, but the text keeps the one after
    // the comma and loses the one at the end, and "&&" is read as a single "&".
    const Case cases[] = {
        {"the header and four paths", "#EXTM3U\n/m/1.mp3\n/m/2.mp3\n/m/3.mp3\n/m/4.mp3\n",
         {"/m/1.mp3", "/m/2.mp3", "/m/3.mp3", "/m/4.mp3"}},
        {"a blank line between pairs", "#EXTM3U\n#EXTINF:1,A - One\n/m/1.mp3\n\n#EXTINF:2,B - Two\n/m/2.mp3\n",
         {"/m/1.mp3 <A - One>", "/m/2.mp3 <B - Two>"}},
        {"other # lines, also between information and path",
         "#EXTM3U\n#PLAYLIST:Party\n#EXTINF:1,A - One\n#EXTVLCOPT:start-time=5\n/m/1.mp3\n# a comment\n"
         "#EXTGRP:Rock\n#EXTINF:2,B - Two\n/m/2.mp3\n",
         {"/m/1.mp3 <A - One>", "/m/2.mp3 <B - Two>"}},
        {"information before some paths only", "#EXTM3U\n/m/1.mp3\n#EXTINF:2,B - Two\n/m/2.mp3\n/m/3.mp3\n",
         {"/m/1.mp3", "/m/2.mp3 <B - Two>", "/m/3.mp3"}},
        {"CR LF, blank and space-only lines", "#EXTM3U\r\n \t \r\n#EXTINF:1, A && B \r\n  /m/a & b.mp3  \r\n\r\n\r\n",
         {"/m/a & b.mp3 < A & B>"}},
        {"information without a path, twice in a row and at the end",
         "#EXTM3U\n#EXTINF:1,Lost\n#EXTINF:2,B - Two\n/m/2.mp3\n#EXTINF:3,dangling\n",
         {"/m/2.mp3 <B - Two>"}},
        {"information without a comma is the whole line", "#EXTM3U\n#EXTINF:3\n/m/3.mp3\n",
         {"/m/3.mp3 <#EXTINF:3>"}},
        {"the header alone", "#EXTM3U\r\n", {}},
        // Without the header every line is a path, a blank one too: the
        // readers name it as a song the library lacks.
        {"a plain list", "/m/1.mp3\n\n#x.mp3\n/m/2.mp3", {"/m/1.mp3", "", "#x.mp3", "/m/2.mp3"}},
    };
    for (const Case& c : cases) {
        // Names the case in a failure, since the compared lists alone would not tell which one it
        // was.
        SCOPED_TRACE(c.what);
        const PlaylistRead read = ReadM3UText(QString::fromUtf8(c.text));
        // An empty result is no error: a file with nothing but the header reads as a list of no
        // songs.
        EXPECT_TRUE(read.Error.isEmpty());
        EXPECT_EQ(Shown(read), c.items);
    }
}

TEST(PlaylistCodecM3U, WhatOurWritersWriteReadsBackAsBefore)
{
    // Queue, history, search results and the artist playlists all write
    // through these two writers.
    const std::vector<PlaylistSong> songs = {
        {QStringLiteral("/music/R.E.M./Drive.mp3"), QStringLiteral("R.E.M. - Drive"), QStringLiteral("245")},
        {QStringLiteral("/music/Salt & Pepper/Push, It.mp3"), QStringLiteral("Salt & Pepper - Push, It"), QString()},
        {QStringLiteral("/music/#1 Hits/No. 1.mp3"), QStringLiteral("#1 - No. 1"), QStringLiteral("61")},
        {QStringLiteral("/music/Caf\u00e9/Au Lait.mp3"), QStringLiteral("Caf\u00e9 - Two\nLines"), QStringLiteral("9")},
        {QStringLiteral("/music/R.E.M./Drive.mp3"), QStringLiteral("R.E.M. - Drive"), QStringLiteral("245")},
    };
    // The names hold what could upset a reader. "Push, It" survives because the text runs from the
    // first comma to the end of the line, and "#1 Hits" because its # does not start the line. The
    // line break in "Two\nLines" must become a blank, or the rest of the name would be read as a
    // path. The repeated song stays repeated.
    const std::vector<std::string> m3u = {"/music/R.E.M./Drive.mp3 <R.E.M. - Drive>",
                             "/music/Salt & Pepper/Push, It.mp3 <Salt & Pepper - Push, It>",
                             "/music/#1 Hits/No. 1.mp3 <#1 - No. 1>",
                             "/music/Caf\u00e9/Au Lait.mp3 <Caf\u00e9 - Two Lines>",
                             "/music/R.E.M./Drive.mp3 <R.E.M. - Drive>"};
    EXPECT_EQ(Shown(ReadM3UText(DecodeTextBytes(WriteM3U(songs)))), m3u);

    // This format keeps names unchanged, line break included, so the texts are compared with the
    // songs themselves and not with the list above.
    const PlaylistRead b4s = ReadB4SText(DecodeTextBytes(WriteB4S(songs, QStringLiteral("Party"))));
    ASSERT_TRUE(b4s.Error.isEmpty());
    // The loop indexes Items by the song number, so a shorter result must end the test here.
    ASSERT_EQ(b4s.Items.size(), songs.size());
    for (std::size_t i = 0; i < songs.size(); ++i) {
        EXPECT_EQ(b4s.Items[i].Path, songs[i].Path);
        EXPECT_EQ(b4s.Items[i].Text, songs[i].Name);
    }
}

TEST(PlaylistCodecM3U, AHundredThousandPathsWithoutInformationAreAHundredThousandSongs)
{
    // A reader that took the lines after the header in pairs, information then path, would return
    // only half of these.
    constexpr int kPaths = 100000;
    QString text = QStringLiteral("#EXTM3U\r\n");
    for (int i = 0; i < kPaths; ++i)
        text += QStringLiteral("/music/more/%1.mp3\r\n").arg(i);
    const PlaylistRead read = ReadM3UText(text);
    // Fatal, because front() and back() must not be called on an empty list.
    ASSERT_EQ(read.Items.size(), std::size_t(kPaths));
    EXPECT_EQ(read.Items.front().Path, "/music/more/0.mp3");
    EXPECT_EQ(read.Items.back().Path, "/music/more/99999.mp3");
    EXPECT_FALSE(read.Items.back().Text.has_value());
}

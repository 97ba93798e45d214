/*
 * Checks how library songs become the text, marks and page positions of the album page's title
 * buttons, and how the songs are listed from the database. A song reaches a button by two ways:
 * straight through FirstPageSlotContent, or as a TitleListRow made by AlbumTitleRow or
 * ArtistTitleRow and then through ListSlotContent. The two ways differ in several details, so many
 * tests run one song through both. Captions, ratings, track numbers and sort order depend on
 * global options, which must be set before the call under test. The listing tests at the end use a
 * real table and song files in a temporary folder.
 */
#include "AlbumPageSettings.h"

#include "player/albumpage/AlbumTitles.h"
#include "player/queue/QueueDisplay.h"

#include <QFile>


namespace {

// The file name follows from the title and names no real file, so the lyrics check finds no
// companion file unless a test sets FileName itself.
TitleListRow Row(const QString& artist, const QString& band, const QString& title, const QString& duration = "3:45")
{
    TitleListRow r;
    r.Artist = artist;
    r.BandName = band;
    r.Title = title;
    r.Duration = duration;
    r.FileName = QStringLiteral("/music/") + title + QStringLiteral(".mp3");
    return r;
}

// Every test begins from the same plain settings, so a test sets just the options its result
// depends on.
class AlbumTitlesTest : public ::testing::Test {
protected:
    void SetUp() override { albumtest::PlainSettings(options); }

    testsupport::ScopedOptions options;
};

} // namespace

TEST_F(AlbumTitlesTest, ListCaptionsFollowArtistFormCapsAndDurations)
{
    struct Case {
        const char* artist;
        const char* band;
        const char* title;
        const char* duration;
        bool caps;
        bool durations;
        const char* caption;
    };
    // The artist goes before the title only when it differs from the band. Case, outer blanks and
    // an encoded ampersand do not count as a difference: "nova " equals "NOVA", and "Sun &amp;
    // Moon" equals "SUN & MOON". The duration is trimmed but otherwise shown as stored, even
    // "n/a".
    const Case cases[] = {
        {"Various", "Other", "Song", "3:45", false, false, "Various - Song"},
        {"Various", "Other", "Song", "3:45", true, false, "VARIOUS - SONG"},
        {"Various", "Other", "Song", " 3:45 ", true, true, "VARIOUS - SONG (3:45)"},
        {"Band", "Band", "Song", "n/a", true, true, "SONG (n/a)"},
        {"nova ", "NOVA", "Song", "1:00", false, false, "Song"},
        {"Sun &amp; Moon", "SUN & MOON", "Rock & Roll", "1:00", false, false, "Rock && Roll"},
        {"Band", "Band", "Rock & Roll", "1:00", false, true, "Rock && Roll (1:00)"},
    };
    for (const Case& c : cases) {
        options.Set(gblnUseAllCaps, c.caps);
        options.Set(gblnShowSongDurations, c.durations);
        const auto slot = ListSlotContent(Row(c.artist, c.band, c.title, c.duration));
        // An empty optional would make the reads below undefined, so this case has to stop here.
        ASSERT_TRUE(slot.has_value()) << c.title;
        EXPECT_EQ(slot->caption, QString::fromUtf8(c.caption)) << c.artist << " / " << c.title;
        EXPECT_EQ(slot->fileName, QStringLiteral("/music/") + c.title + QStringLiteral(".mp3"));
    }
}

TEST_F(AlbumTitlesTest, EmptyTitleEmptiesTheSlotOnlyInTheListForm)
{
    // The list form returns an optional and reports a row without a title as no slot. The first
    // page returns a plain value, so there the slot remains with an empty caption.
    EXPECT_FALSE(ListSlotContent(Row("Band", "Band", "")).has_value());
    EXPECT_FALSE(ListSlotContent(TitleListRow{}).has_value());
    LibrarySongRow song;
    song.Artist = song.BandName = QStringLiteral("Band");
    EXPECT_EQ(FirstPageSlotContent(song, false, true).caption, QString());
}

TEST_F(AlbumTitlesTest, CompilationShowsTheArtistOnTheFirstPageOnly)
{
    LibrarySongRow song;
    song.Artist = song.BandName = QStringLiteral("Band");
    song.Title = QStringLiteral("Song");
    // Artist and band are equal here, so only the compilation mark can bring the artist into the
    // caption.
    song.Compilation = QStringLiteral("Y");
    EXPECT_EQ(FirstPageSlotContent(song, false, true).caption, QStringLiteral("Band - Song"));
    EXPECT_EQ(ListSlotContent(AlbumTitleRow(song))->caption, QStringLiteral("Song"));
    // Stored values that differ in spaces show the artist on page 1 only.
    song.Compilation.clear();
    // The first page compares the stored values as they are, so "nova " and "NOVA" count as
    // different, while the shown name is still trimmed. The list form treats the same pair as
    // equal.
    song.Artist = QStringLiteral("nova ");
    song.BandName = QStringLiteral("NOVA");
    EXPECT_EQ(FirstPageSlotContent(song, false, true).caption, QStringLiteral("nova - Song"));
    // An artist listing never shows the artist.
    song.BandName = QStringLiteral("Other");
    EXPECT_EQ(FirstPageSlotContent(song, true, false).caption, QStringLiteral("Song"));
}

TEST_F(AlbumTitlesTest, InfoCommentAndTrackNumbers)
{
    LibrarySongRow song;
    song.Artist = song.BandName = QStringLiteral("Band");
    song.Title = QStringLiteral("Song");
    song.Album = QStringLiteral("Album");
    song.Track = QStringLiteral("5");
    song.Duration = QStringLiteral("3:00");
    song.CDYear = QStringLiteral("1999");
    // The two years differ on purpose: the first page reports SongYear, 1985, while the list form
    // reports CDYear, 1999.
    song.SongYear = QStringLiteral("1985");
    song.TimesPlayed = QStringLiteral("4");
    song.CommentTitle = QStringLiteral("Live");
    song.CommentText = QStringLiteral("Recorded live & loud");
    options.Set(gblnListByTrack, true);

    // LastDateTimePlayed is left empty, which gives "Never" in the last line of the info text.
    const TrackSlotContent first = FirstPageSlotContent(song, false, true);
    EXPECT_EQ(first.info, QStringLiteral("Artist: Band\nAlbum: Album\nYear: 1985\nTrack Number: 5\n"
                                         "Duration: 3:00\nTimes Played: 4\nLast Played: Never"));
    // The comment title and text are joined by a dash and a line break, and the ampersand stays
    // single, unlike in a caption.
    EXPECT_EQ(first.comment, QStringLiteral("Live - \nRecorded live & loud"));
    EXPECT_EQ(first.trackMode, TrackSlotContent::TrackNumber::Show);
    EXPECT_EQ(first.trackText, QStringLiteral("5."));

    const TrackSlotContent later = *ListSlotContent(AlbumTitleRow(song));
    EXPECT_TRUE(later.info.contains(QStringLiteral("Year: 1999")));
    EXPECT_EQ(later.comment, QStringLiteral("Live - \nRecorded live & loud"));

    // An artist listing without an album: no numbers on page 1, numbers after a turn.
    EXPECT_EQ(FirstPageSlotContent(song, true, false).trackMode, TrackSlotContent::TrackNumber::Hide);
    options.Set(gblnListByTrack, false);
    // Blank is a different mode from Hide: the list form gives Blank when listing by track is off,
    // so code that handles the modes must keep the two apart.
    EXPECT_EQ(ListSlotContent(AlbumTitleRow(song))->trackMode, TrackSlotContent::TrackNumber::Blank);
    // Without a comment title the dash and line break go too, leaving the bare text.
    song.CommentTitle.clear();
    EXPECT_EQ(FirstPageSlotContent(song, false, true).comment, QStringLiteral("Recorded live & loud"));
}

TEST_F(AlbumTitlesTest, MarksForLyricsVideoAndRatings)
{
    QTemporaryDir dir;
    const QString synched = dir.filePath(QStringLiteral("a&b.mp3"));
    // Synchronized lyrics are recognised by an .xml file beside the song with the same base name.
    // It is left empty because its presence alone decides.
    QFile xml(dir.filePath(QStringLiteral("a&b.xml")));
    ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
    xml.close();

    TitleListRow row = Row("Band", "Band", "Song");
    row.FileName = synched;
    row.HasLyrics = QStringLiteral("Y");
    auto slot = *ListSlotContent(row);
    EXPECT_TRUE(slot.lyricsSynch);
    EXPECT_FALSE(slot.lyrics);
    // With no .xml beside the song, the same HasLyrics value gives the plain lyrics mark; the two
    // marks exclude each other here.
    row.FileName = QStringLiteral("/none/song.mp3");
    EXPECT_TRUE(ListSlotContent(row)->lyrics);
    // Only a capital Y counts, unlike the Display column, where a small n is enough to hide a
    // song.
    row.HasLyrics = QStringLiteral("y");
    EXPECT_FALSE(ListSlotContent(row)->lyrics);

    // The ending decides, whatever its case, and needs no dot before it: "clipAVI" is a video. A
    // trailing blank is ignored, but "song.mpga" must not match through the "mpg" inside it.
    for (const char* video : {"clip.MpEg", "clip.wmv", "clipAVI", "x.mpg "})
        EXPECT_TRUE(IsVideoFileName(QString::fromLatin1(video))) << video;
    for (const char* audio : {"song.mp3", "song.mpga", ""})
        EXPECT_FALSE(IsVideoFileName(QString::fromLatin1(audio))) << audio;
    // A name too short to hold a dot and an extension has to give false as well.
    EXPECT_FALSE(TrackHasSynchronizedLyrics(QStringLiteral("ab")));

    options.Set(gblnShowRatingsOnTitleButtons, true);
    // Ratings are matched as exact text, not as numbers: "2" has a picture, while "+2" and " 2"
    // have none. Zero and an empty rating show nothing either.
    const std::pair<const char*, const char*> ratings[] = {
        {"3", "Images/3ThumbsUp.gif"}, {"2", "Images/2ThumbsUp.gif"},   {"1", "Images/1ThumbUp.gif"},
        {"-1", "Images/1ThumbDown.gif"}, {"-3", "Images/3ThumbsDown.gif"}, {"0", ""},
        {"+2", ""},                    {" 2", ""},                      {"", ""}};
    for (const auto& [rating, picture] : ratings) {
        row.Rating = QString::fromLatin1(rating);
        EXPECT_EQ(ListSlotContent(row)->ratingPicture, QString::fromLatin1(picture)) << rating;
    }
    // A rating that has a picture must still show none once the option is off.
    options.Set(gblnShowRatingsOnTitleButtons, false);
    row.Rating = QStringLiteral("2");
    EXPECT_EQ(ListSlotContent(row)->ratingPicture, QString());
}

TEST_F(AlbumTitlesTest, TitleRowsOfBothListings)
{
    LibrarySongRow song;
    // The album listing trims the title but leaves a doubled ampersand; the artist listing also
    // reduces it to one, and turns track "05" into "5".
    song.Title = QStringLiteral(" Rock && Roll ");
    song.Artist = QStringLiteral("Sun && Moon");
    song.Track = QStringLiteral("05");
    // A missing play count becomes "0" in the row, so the info text has a number to show.
    song.TimesPlayed = QString();
    song.LastDateTimePlayed = QStringLiteral("2026-03-07T15:04:00");
    const TitleListRow album = AlbumTitleRow(song);
    EXPECT_EQ(album.Title, QStringLiteral("Rock && Roll"));
    EXPECT_EQ(album.TimesPlayed, QStringLiteral("0"));
    EXPECT_EQ(album.LastDateTimePlayed, QStringLiteral("Mar 07, 2026 @ 03:04 pm"));
    const TitleListRow artist = ArtistTitleRow(song);
    EXPECT_EQ(artist.Title, QStringLiteral("Rock & Roll"));
    EXPECT_EQ(artist.Artist, QStringLiteral("Sun & Moon"));
    EXPECT_EQ(artist.Track, QStringLiteral("5"));
    // Half past midnight must read 12:30 am, not 00:30, on the twelve-hour clock.
    EXPECT_EQ(FormatLastPlayed(QStringLiteral("2026-12-01T00:30:00")), QStringLiteral("Dec 01, 2026 @ 12:30 am"));
}

TEST_F(AlbumTitlesTest, NamesReverseAtTheFirstCommaBlank)
{
    options.Set(gblnReverseNames, true);
    // Only the first comma followed by a blank splits the name: "North" moves to the end and
    // "South, East" stays whole. "Smith,John" has no such place and is left alone.
    EXPECT_EQ(PageNameCaption(QStringLiteral("North, South, East")), QStringLiteral("South, East North"));
    EXPECT_EQ(PageNameCaption(QStringLiteral("Smith,John")), QStringLiteral("Smith,John"));
    options.Set(gblnUseAllCaps, true);
    EXPECT_EQ(PageNameCaption(QStringLiteral("Rock & Roll, The")), QStringLiteral("THE ROCK && ROLL"));
    // With the second argument true the name is still reversed, but stays in its own case although
    // all caps is on.
    EXPECT_EQ(PageNameCaption(QStringLiteral("Smith, John"), true), QStringLiteral("John Smith"));
}

TEST_F(AlbumTitlesTest, PagingArithmetic)
{
    // A page holds eight titles and a started page counts in full: 20 titles need 3 pages. Page 3
    // begins after two full pages, at row 2 * 8 + 1 = 17.
    EXPECT_EQ(PageCount(0), 0);
    EXPECT_EQ(PageCount(8), 1);
    EXPECT_EQ(PageCount(9), 2);
    EXPECT_EQ(PageCount(20), 3);
    EXPECT_EQ(FirstRowOfPage(3), 17);
}

TEST_F(AlbumTitlesTest, LetterJumpTable)
{
    auto list = [](std::initializer_list<const char*> titles) {
        std::vector<TitleListRow> rows;
        for (const char* t : titles)
            rows.push_back(Row("Band", "Band", QString::fromLatin1(t)));
        return rows;
    };
    // Nine titles, one more than the eight up to which a jump gives no row. "echo" is in small
    // letters to show that case does not matter.
    const auto words = list({"Alpha", "Bravo", "Bingo", "Delta", "echo", "Golf", "Hotel", "India", "Juliet"});
    struct Case {
        int key;
        std::optional<int> row;
    };
    // A letter with no title moves on to the next one that has a title: 'C' finds Delta at row 4,
    // and '5' runs up to 'A' at row 1. 'X' passes the capitals and reaches 'a', again row 1, while
    // 'x' and 254 have nothing after them.
    const Case cases[] = {
        {'b', 2}, {'E', 5}, {'e', 5}, {'X', 1} /* via the lower-case codes */, {'x', std::nullopt},
        {'5', 1}, {'C', 4}, {254, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LetterJumpRow(words, c.key), c.row) << c.key;

    EXPECT_EQ(LetterJumpRow(list({"Alpha", "Bravo"}), 'b'), std::nullopt); // 8 rows or fewer

    // A row showing its artist counts with the artist's initial.
    auto mixed = words;
    mixed[0] = Row("Apex", "Various", "Zebra");
    EXPECT_EQ(CaptionInitial(mixed[0]), QChar('A'));
    // Once the ampersand is decoded and blanks and case are ignored, artist and band are equal.
    // The caption then starts with the title, so its initial is Z.
    mixed[0] = Row("Apex &amp; Co", "APEX & CO ", "Zebra");
    EXPECT_EQ(CaptionInitial(mixed[0]), QChar('Z'));

    struct Jump {
        int start, rows, page;
        bool up, down;
    };
    // The page is start / 8 + 1 in whole numbers: 7 gives 1, 8 gives 2, 16 and 17 give 3. Row 8
    // therefore counts as page 2 here, although in plain paging it is the last row of page 1.
    const Jump jumps[] = {{17, 20, 3, true, false}, {1, 9, 1, false, false}, {8, 30, 2, true, true},
                          {7, 30, 1, true, true},  {16, 30, 3, true, true}};
    for (const Jump& j : jumps) {
        EXPECT_EQ(LetterJumpPage(j.start), j.page) << j.start;
        EXPECT_EQ(LetterJumpShowsPageUp(j.start), j.up) << j.start;
        EXPECT_EQ(LetterJumpShowsPageDown(j.start, j.rows), j.down) << j.start;
    }
}

TEST_F(AlbumTitlesTest, AlbumListingSkipsHiddenMissingAndSmallFiles)
{
    // The folder comes before the library built on it, so it is also destroyed after it.
    testsupport::TempProgramFolder folder;
    testsupport::FixtureLibrary library{folder};
    // The two sizes mark the limit: 1000 bytes is left out and 1001 is listed.
    library.AddWithFile({.Title = "Small", .Track = 1}, "Small.mp3", 1000);
    library.AddWithFile({.Title = "Big", .Track = 2}, "Big.mp3", 1001);
    // A small n hides the song, while a null Display in the next row counts as shown.
    library.AddWithFile({.Title = "Hidden", .Track = 3, .Display = "n"}, "Hidden.mp3");
    library.AddWithFile({.Title = "NullDisplay", .Track = 4, .Display = QString()}, "NullDisplay.mp3");
    // This row has no file on disk, so it tests the file check and not the table query.
    library.Add({.Title = "Missing", .Track = 5, .FileName = library.MusicFile("Missing.mp3")});
    library.AddWithFile({.Title = "Other Album", .Album = "Else"}, "Other Album.mp3");

    options.Set(gblnListByTrack, true);
    const auto songs = ListAlbumSongs(QStringLiteral("Band"), QStringLiteral("Album"), std::nullopt);
    // The optional separates a listing that worked from one that failed; an empty list would be a
    // success.
    ASSERT_TRUE(songs.has_value());
    QStringList titles;
    for (const auto& s : *songs)
        titles << s.Title;
    EXPECT_EQ(titles, (QStringList{"Big", "NullDisplay"}));
    EXPECT_TRUE(QFile::exists(folder.FilePath("Music/Small.mp3"))); // nothing deleted
}

TEST_F(AlbumTitlesTest, AlbumListingByBandRetryOrderAndQuotes)
{
    testsupport::TempProgramFolder folder;
    testsupport::FixtureLibrary library{folder};
    // The apostrophe would end a quoted SQL text early, and the ampersand and the year in brackets
    // must reach the search unchanged.
    const QString album = QStringLiteral("It's & Live (1999)");
    // Tracks 2 and 10 tell the sort orders apart: as text "10" comes before "2", as numbers after
    // it. The titles run the other way, so each order gives its own result.
    library.AddWithFile({.Artist = "Singer", .Title = "B Song", .Album = album, .BandName = "Various", .Track = 2},
                        "B Song.mp3");
    library.AddWithFile({.Artist = "Another", .Title = "A Song", .Album = album, .BandName = "Various", .Track = 10},
                        "A Song.mp3");
    library.AddWithFile(
        {.Artist = "Rock N' Roll Band", .Title = "Quote", .Album = "X", .BandName = "Rock N' Roll Band"}, "Quote.mp3");

    // A failed listing turns into an empty list here, so checks made through this helper cannot
    // tell failure from no songs.
    auto titles = [](const std::optional<std::vector<LibrarySongRow>>& songs) {
        QStringList t;
        for (const auto& s : songs.value_or(std::vector<LibrarySongRow>{}))
            t << s.Title;
        return t;
    };
    // No rows under Artist "Various": the retry by band lists them, by title.
    EXPECT_EQ(titles(ListAlbumSongs("Various", album, std::nullopt)), (QStringList{"A Song", "B Song"}));
    // By band, ordered by artist then title; by track: numerically.
    EXPECT_EQ(titles(ListAlbumSongs("Singer", album, QStringLiteral("Various"))), (QStringList{"A Song", "B Song"}));
    options.Set(gblnListByTrack, true);
    // Track 2 now precedes track 10, the reverse of the order by artist.
    EXPECT_EQ(titles(ListAlbumSongs("Singer", album, QStringLiteral("Various"))), (QStringList{"B Song", "A Song"}));
    // A caption's doubled ampersand in the band is searched as one; the year stays in the album.
    EXPECT_EQ(titles(ListAlbumSongs("x", album, QStringLiteral(" Various "))).size(), 2);
    // The album must match in full: without " (1999)" nothing is found, neither by artist nor by
    // the retry by band.
    EXPECT_TRUE(titles(ListAlbumSongs("Various", QStringLiteral("It's & Live"), std::nullopt)).isEmpty());
    // Album names match without regard to case, "x" finding "X", and the apostrophes in the artist
    // do no harm to the query.
    EXPECT_EQ(titles(ListAlbumSongs("Rock N' Roll Band", QStringLiteral("x"), std::nullopt)), QStringList{"Quote"});
    EXPECT_EQ(titles(ListArtistSongs("Rock N' Roll Band", std::nullopt)), QStringList{"Quote"});
    // An artist listing goes by the singer, so the other song by the same band stays out.
    EXPECT_EQ(titles(ListArtistSongs("Singer", std::nullopt)), QStringList{"B Song"});

    options.Set(gstrCurrentMusicLibrary, QStringLiteral("NoSuchTable"));
    // A query on an unknown table must return no value at all, not an empty list.
    EXPECT_FALSE(ListAlbumSongs("Singer", album, std::nullopt).has_value());
}

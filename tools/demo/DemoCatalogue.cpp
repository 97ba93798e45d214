/*
 * Builds the fixed list of demo albums in memory and turns a song into its file name.
 * DemoCatalogue fills the single-artist albums through a local helper, which has SongsOf number
 * the titles and give them lengths; the compilation is filled by hand because its songs carry
 * their own artists and years. Nothing here touches the disk: the main program walks the list,
 * makes the folders and asks SongFileStem for each name. Songs are held by value inside their
 * albums, so pointers to them, as the song jobs keep, last only while the list is left unchanged.
 */
#include "DemoCatalogue.h"

namespace demo {

namespace {

// Songs by the album's own artist, numbered from 1, lengths cycling over a
// few values so that the folder shows different durations. Every song is
// well longer than the default crossfade, so songs play one after another
// and the queue stays long enough to work with.
std::vector<DemoSong> SongsOf(const QString& artist, std::initializer_list<const char*> titles)
{
    // Indexed by track - 1, so track 1 lasts 24 seconds and track 5 lasts 32; a sixth track would
    // start over at 24.
    static constexpr double kLengths[] = {24.0, 28.0, 21.0, 26.0, 32.0};
    std::vector<DemoSong> songs;
    int track = 1;
    for (const char* title : titles) {
        // The 0 is originalYear: the song came out with its album, so no separate first-release
        // year is written.
        songs.push_back({artist, QString::fromUtf8(title), track,
                         0, kLengths[(track - 1) % std::size(kLengths)]});
        ++track;
    }
    return songs;
}

} // namespace

// The order matters to callers: the --albums option keeps the first N entries, so an album put in
// front changes what a small run writes.
std::vector<DemoAlbum> DemoCatalogue()
{
    std::vector<DemoAlbum> albums;
    // The media kind comes last with a default, so that only an album that is not MP3 has to name
    // it.
    auto add = [&](const char* band, const char* album, const char* genre, int year, CoverKind cover,
                   const char* top, const char* bottom, std::initializer_list<const char*> titles,
                   MediaKind media = MediaKind::Mp3) {
        DemoAlbum a;
        a.band = QString::fromUtf8(band);
        a.album = QString::fromUtf8(album);
        a.genre = QString::fromUtf8(genre);
        a.year = year;
        a.cover = cover;
        a.media = media;
        a.colourTop = QString::fromLatin1(top);
        a.colourBottom = QString::fromLatin1(bottom);
        // Needs a.band to be set already, because the album artist becomes the artist of every
        // song.
        a.songs = SongsOf(a.band, titles);
        albums.push_back(std::move(a));
    };

    add("The Marigold Engines", "Copper Skyline", "Rock", 1973, CoverKind::AlbumFile,
        "#f2994a", "#6b2d0c",
        {"Copper Skyline", "Gasoline Moon", "Steel Town Serenade", "Ride the Overpass"});
    add("The Marigold Engines", "Night Freight", "Rock", 1978, CoverKind::Embedded,
        "#2c3e50", "#bd3f32", {"Night Freight", "Signal Lamps", "Eastbound & Down the Line"});
    add("Nadia Quellmoor", "Blue Hour at Lindell's", "Jazz", 1961, CoverKind::AlbumFile,
        "#1f4068", "#0b0c2a", {"Blue Hour", "Lindell's Stair", "Smoke & Velvet", "A Quiet Reprise"});
    add("Delta Ruben Moss", "Muddy Crossing", "Blues", 1966, CoverKind::FolderFile,
        "#8e6e53", "#2b1d14", {"Muddy Crossing", "Ferryman's Due", "Low Water Blues"});
    // A WMA album gets side files instead of ID3 tags, and a side file takes no picture, so its
    // cover has to be a file in the folder.
    add("Fenwick Hollow", "Lantern Songs", "Folk", 1970, CoverKind::AlbumFile,
        "#a8c686", "#33452a", {"Lantern Song", "The Miller's Daughter", "Salt & Sorrow", "Candle Tide"},
        MediaKind::Wma);
    add("Juniper Vale", "Dust Road Hymns", "Country", 1985, CoverKind::Embedded,
        "#e9c46a", "#7a4f1d", {"Dust Road Hymn", "Porchlight", "Two Rivers West", "Gravel & Grace"});
    add("Kestrel & the Lanterns", "Paper Satellites", "Pop", 1989, CoverKind::AlbumFile,
        "#ff6fb5", "#5b2a86", {"Paper Satellites", "Neon Postcard", "Call Me Tomorrow"});
    add("Kestrel & the Lanterns", "Summer in Ostraheim", "Pop", 1992, CoverKind::None,
        "#48cae4", "#023e8a", {"Summer in Ostraheim", "Tidal Radio", "Lemonade Parade"});
    add("Solvent Harbour", "Signal Bloom", "Electronic", 1998, CoverKind::Embedded,
        "#00f5d4", "#1b1035", {"Signal Bloom", "Phase Garden", "Cold Start", "Harbour Lights (Dub)"});
    add("Orchestra Verelune", "Small Suites for Strings", "Classical", 2004, CoverKind::FolderFile,
        "#f4f1de", "#8d6e4f", {"Suite No. 1 - Prelude", "Suite No. 1 - Air", "Suite No. 2 - Gigue"});
    add("Velvet Almanac", "Sunday Static", "Soul", 2012, CoverKind::AlbumFile,
        "#ffb4a2", "#6d213c", {"Sunday Static", "Honey on the Dial", "Slow Burn Letter"});

    // A compilation: songs by several artists under one album artist, each
    // with the year of its first release.
    DemoAlbum various;
    various.band = QStringLiteral("Various Artists");
    various.album = QStringLiteral("Radio Velmora, Vol. 1");
    various.genre = QStringLiteral("Reggae");
    various.year = 2016;
    various.cover = CoverKind::AlbumFile;
    various.colourTop = QStringLiteral("#fcbf49");
    various.colourBottom = QStringLiteral("#d62828");
    // Each row is artist, title, track, first-release year and seconds. The years all differ from
    // the album's 2016, so every song here also gets an original-year frame.
    various.songs = {
        {QStringLiteral("Island Cartography"), QStringLiteral("Harbour Skank"), 1, 1979, 26.0},
        {QStringLiteral("Island Cartography"), QStringLiteral("Compass Rose"), 2, 1981, 24.0},
        {QStringLiteral("Mara Telvenne"), QStringLiteral("Sugar Cane Sky"), 3, 2008, 28.0},
        {QStringLiteral("The Dockside Seven"), QStringLiteral("Rocksteady Morning"), 4, 1968, 22.0},
        {QStringLiteral("Mara Telvenne"), QStringLiteral("Low Tide Lullaby"), 5, 2010, 21.0},
    };
    albums.push_back(std::move(various));
    return albums;
}

QString SongFileStem(const DemoSong& song)
{
    // Track 3 with "Low Water Blues" gives "03 - Low Water Blues". The title is put in last, so a
    // percent sign in it is not taken for a placeholder; it goes in unchanged and must suit a file
    // name.
    return QStringLiteral("%1 - %2").arg(song.track, 2, 10, QLatin1Char('0')).arg(song.title);
}

} // namespace demo

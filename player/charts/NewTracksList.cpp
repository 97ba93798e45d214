/*
 * Reads the recently added library rows and shapes them for the two NEW screens. QueryNewTracks
 * does the database work: one pass yields either songs or CD entries, depending on the view,
 * together with a count and a first letter. The other functions are stateless helpers for
 * captions, headings, offers and paging. Rows and pages count from 1 there, while a CD entry's
 * PageIndex counts from 0.
 */
#include "player/charts/NewTracksList.h"

#include "common/Database.h"
#include "common/LibraryNames.h"
#include "common/TextHelpers.h"

namespace {

QString Text(const QVariantList& row, int column)
{
    // value() gives an invalid QVariant for a column past the end of the row, where at() or []
    // would be out of range.
    return NullToString(row.value(column));
}

bool IsHidden(const QString& display)
{
    // Only "N" or "n" hides a row; an empty or null Display leaves it listed.
    return display.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0;
}

// Songs view: Artist, Title, Album, FileName, Duration, Seconds, HasLyrics,
// SongYear, BandName, Display.
NewSongRow SongRowOf(const QVariantList& row)
{
    NewSongRow song;
    // The column numbers follow the order of the songs SELECT in QueryNewTracks, so the two must
    // change together.
    song.Artist = Text(row, 0);
    song.Title = Text(row, 1);
    song.Album = Text(row, 2);
    song.FileName = Text(row, 3);
    song.Duration = Text(row, 4);
    song.Seconds = Text(row, 5);
    song.HasLyrics = Text(row, 6);
    song.SongYear = Text(row, 7);
    song.BandName = Text(row, 8);
    // Trimmed copies serve the two display texts only; the Artist and Title fields keep the stored
    // text.
    const QString artist = song.Artist.trimmed(), title = song.Title.trimmed();
    song.Text = artist + QStringLiteral(" - ") + title;
    song.Caption = title + QStringLiteral(" - (") + artist + QLatin1Char(')');
    return song;
}

} // namespace

QDate NewTracksCutOff(const QDate& today, int days)
{
    // Widened before the minus sign, so that negating even the smallest int cannot overflow. 30
    // days before 31 March is 1 March.
    return today.addDays(-qint64(days));
}

std::optional<NewTracksLists> QueryNewTracks(int view, const QString& table, const QDate& cutOff)
{
    // A table name cannot be bound as a parameter like the date, so it goes into the SQL text and
    // has to come through LibraryTableSql, whose empty result stops the query.
    const QString quoted = LibraryTableSql(table);
    if (quoted.isEmpty() || !cutOff.isValid())
        return std::nullopt;
    const bool cds = view != kNewSongsView;
    // DateAdded is ISO text: every time of the cut-off day sorts at or
    // after the bare date.
    const QString sql = cds ? QStringLiteral("SELECT Artist, Album, BandName, FileName, Display FROM ") + quoted +
                                  QStringLiteral(" WHERE DateAdded >= ? ORDER BY BandName, Album")
                            : QStringLiteral("SELECT Artist, Title, Album, FileName, Duration, Seconds, HasLyrics, "
                                             "SongYear, BandName, Display FROM ") +
                                  quoted + QStringLiteral(" WHERE DateAdded >= ? ORDER BY Artist, Album, Title");
    const auto rs = GetRecordset(sql, Db::Libraries, {cutOff.toString(Qt::ISODate)});
    if (!rs)
        return std::nullopt;

    NewTracksLists lists;
    QString lastAlbum, lastBand;
    // Needed for a first row whose album and band are both empty: it equals the initial lastAlbum
    // and lastBand and would otherwise get no entry.
    bool anyEntry = false;
    for (const QVariantList& row : rs->Rows()) {
        // Display is the last column of either SELECT: index 4 for CDs, 9 for songs.
        if (IsHidden(Text(row, cds ? 4 : 9)))
            continue;
        ++lists.listedSongs;
        // Taken after the hidden rows are skipped, so it belongs to the first row listed. In the
        // CDs view that is the first by band name, though the letter is the artist's.
        if (lists.listedSongs == 1)
            lists.firstLetter = Text(row, 0).left(1);
        if (!cds) {
            lists.songs.push_back(SongRowOf(row));
            continue;
        }
        NewCDRow cd{Text(row, 0), Text(row, 3), Text(row, 1), 0, Text(row, 2)};
        // Same-titled CDs of different bands ("Greatest Hits") stay apart.
        if (!anyEntry || cd.Album != lastAlbum || cd.BandName != lastBand) {
            // The size before the insertion is the new entry's index: entries 0 to 7 get page 0,
            // and the ninth, index 8, gets page 1.
            cd.PageIndex = int(lists.cds.size()) / kNewCDsPerPage;
            lists.cds.push_back(cd);
            anyEntry = true;
        }
        // Only the previous listed row is compared, which relies on ORDER BY BandName, Album to
        // bring a CD's songs together. Hidden rows leave these two unchanged and so do not split a
        // run.
        lastAlbum = cd.Album;
        lastBand = cd.BandName;
    }
    return lists;
}

qint64 NewTracksPageCount(qint64 rows, int perPage)
{
    // 21 rows at 10 a page give (21 + 9) / 10 = 3. perPage must be above 0.
    return rows <= 0 ? 0 : (rows + perPage - 1) / perPage;
}

QString NoSongsText(int days)
{
    return QStringLiteral("No Songs Added In The Last ") + QString::number(days) + QStringLiteral(" Days");
}

QString NoCDsText(int days)
{
    return QStringLiteral("No CDs Added In The Last ") + QString::number(days) + QStringLiteral(" Days");
}

NewSongRow NoSongsRow(int days)
{
    NewSongRow row;
    // Both texts carry the message, so it appears whichever one is drawn; FileName and the other
    // fields stay empty.
    row.Text = row.Caption = NoSongsText(days);
    return row;
}

QString NewCDsHeading(int days)
{
    return QStringLiteral("New CDs Added Within The Past ") + QString::number(days) + QStringLiteral(" Days");
}

QString NewSongsHeading(int days)
{
    return QStringLiteral("Individual Songs Added Within The Past ") + QString::number(days) +
           QStringLiteral(" Days");
}

QString NewSongCaption(const QString& artist, const QString& title, bool allCaps)
{
    const QString caption = FormatCaption(artist.trimmed()) + QLatin1Char('\n') + FormatCaption(title.trimmed());
    return allCaps ? caption.toUpper() : caption;
}

QString ShortenBandName(const QString& band)
{
    // A name of 28 characters comes out at 28 again (25 plus the dots), and one of 27 stays whole.
    return band.size() >= 28 ? band.left(25) + QStringLiteral("...") : band;
}

QString ReverseNameOrder(const QString& name)
{
    const qsizetype comma = name.indexOf(QStringLiteral(", "));
    if (comma < 0)
        return name;
    return name.mid(comma + 2) + QLatin1Char(' ') + name.left(comma);
}

NewCDCaptions NewCDSlotCaptions(const NewCDRow& row, bool reverseNames, bool allCaps)
{
    QString artist = ShortenBandName(row.BandName.isEmpty() ? row.Artist : row.BandName);
    if (reverseNames)
        artist = ReverseNameOrder(artist);
    NewCDCaptions captions{FormatCaption(artist), FormatCaption(row.Album)};
    if (allCaps) {
        captions.artist = captions.artist.toUpper();
        captions.album = captions.album.toUpper();
    }
    captions.artist = captions.artist.trimmed();
    captions.album = captions.album.trimmed();
    return captions;
}

std::optional<NewSongOffer> PlanNewSongTouch(bool creditMode, qint32 credits, qint64 queueLength, bool showPlayNow,
                                             bool showAddToTop)
{
    if (creditMode && credits <= 0)
        return std::nullopt;
    // With exactly one song queued PLAY NOW can be offered but PLAY NEXT cannot; with an empty
    // queue neither is.
    return NewSongOffer{queueLength > 1 && showAddToTop, queueLength >= 1 && showPlayNow};
}

qint64 NewTracksPageFromLabel(const QString& caption)
{
    const QString text = caption.trimmed();
    // Measures an optional sign and the digits after it, as toLongLong rejects trailing text: "12
    // of 30" is cut to "12". A lone sign, no digits or a number too big for 64 bits fails the
    // conversion and gives 0.
    qsizetype end = 0;
    if (end < text.size() && (text[end] == QLatin1Char('-') || text[end] == QLatin1Char('+')))
        ++end;
    while (end < text.size() && text[end].isDigit())
        ++end;
    bool ok = false;
    const qint64 value = text.left(end).toLongLong(&ok);
    return ok ? value : 0;
}

qint64 FirstRowOfPage(qint64 page, int perPage)
{
    // Page 3 at 8 a page starts at row 17. Page 0 gives a row below 1, so callers check the range.
    return (page - 1) * perPage + 1;
}

QString ThumbLetter(const QString& text)
{
    return text.left(1);
}

/*
 * Builds the song cache and the three album lists from the library's rows, and keeps the album
 * lists ordered by their sort columns. GetSongs takes lists already built by an open scope, or
 * else reads the visible songs, sorts them and groups them into albums. Grouping compares a song
 * only with the one before it, so songs must already stand in artist and album order. The
 * program-wide lists are replaced only once reading has succeeded, so a failed read leaves them as
 * they were.
 */
#include "player/library/SongLists.h"

#include "common/Database.h"
#include "common/ErrorReport.h"
#include "common/Globals.h"
#include "common/LibraryNames.h"
#include "common/ProgramContext.h"
#include "common/TextHelpers.h"
#include "player/library/LibraryPass.h"
#include "player/library/SongRowReader.h"

#include <QSet>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <stdexcept>
#include <string>

void ResetLibraryState()
{
    List1.clear();
    lstAutoDJ.clear();
    gblnSongsLoaded = false;
    // New lists rather than Clear, which would keep a sort column set later through SetSortKey.
    lstAlbums = AlbumList(AlbumList::Key::Artist, 0);
    lstAlbums2 = AlbumList(AlbumList::Key::Album, 0);
    lstAlbums3 = AlbumList(AlbumList::Key::Artist, 5);
    gstrFirstAlbumLetter.clear();
}

const AlbumListEntry& AlbumList::Row(int n) const
{
    if (n < 1 || n > Count())
        throw std::out_of_range("album list row");
    return m_rows[static_cast<size_t>(n - 1)];
}

QString AlbumList::Text(const AlbumListEntry& e, int column) const
{
    const bool byAlbum = m_key == Key::Album;
    switch (column) {
    case 0: return byAlbum ? e.Album : e.Artist;
    case 1: return e.FileName;
    case 2: return byAlbum ? e.Artist : e.Album;
    case 3: return e.Page;
    case 4: return e.BandName;
    case 5: return e.Year;
    case 6: return e.DateAdded;
    case 7: return e.LastUpdated;
    // An unknown column gives every row the same empty key, so sorting by it leaves the rows in
    // the order they had.
    default: return {};
    }
}

QString AlbumList::Text(int n, int column) const { return Text(Row(n), column); }

bool AlbumList::Less(const AlbumListEntry& a, const AlbumListEntry& b) const
{
    return SortFolded(Text(a, m_sortColumn)) < SortFolded(Text(b, m_sortColumn));
}

void AlbumList::SetSortKey(int column)
{
    // The rows are always in the order of the column in force.
    if (column == m_sortColumn)
        return;
    // Must be set before sorting, because the keys are taken from the column in force.
    m_sortColumn = column;
    SortRows();
}

AlbumList::Order AlbumList::OrderOf(const std::vector<AlbumListEntry>& rows) const
{
    // Each row's key folded once, not once per comparison.
    std::vector<std::pair<QString, std::uint32_t>> keys;
    keys.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        keys.emplace_back(SortFolded(Text(rows[i], m_sortColumn)), std::uint32_t(i));
    // The sort has to be stable: rows with equal keys keep their arrival order, which the list
    // promises.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Order order{m_key, m_sortColumn, {}};
    order.positions.reserve(keys.size());
    for (const auto& key : keys)
        order.positions.push_back(key.second);
    return order;
}

// The present order counts as the arrival order, so rows equal in the new column stay as the
// previous column had them. Assign takes its rows by value, so m_rows is emptied into the
// parameter before it is refilled.
void AlbumList::SortRows() { Assign(std::move(m_rows)); }

void AlbumList::Add(AlbumListEntry entry)
{
    // The upper bound puts the new row after those with an equal key, as arrival order requires.
    // The search relies on the rows being sorted already.
    const auto at = std::upper_bound(m_rows.begin(), m_rows.end(), entry,
                                     [this](const AlbumListEntry& a, const AlbumListEntry& b) { return Less(a, b); });
    m_rows.insert(at, std::move(entry));
}

void AlbumList::Assign(std::vector<AlbumListEntry> rows)
{
    const Order order = OrderOf(rows);
    Assign(std::move(rows), order);
}

void AlbumList::Assign(std::vector<AlbumListEntry> rows, const Order& order)
{
    // An order for another key, column or row count is dropped and worked out afresh. A default
    // Order has column -1 and so ends here too. The call cannot loop, because OrderOf yields this
    // list's own key, column and row count.
    if (order.key != m_key || order.column != m_sortColumn || order.positions.size() != rows.size()) {
        Assign(std::move(rows));
        return;
    }
    std::vector<AlbumListEntry> sorted;
    sorted.reserve(rows.size());
    // Each row is moved out when its position comes up, so the positions must name every row
    // exactly once; only their number is checked above.
    for (const std::uint32_t at : order.positions)
        sorted.push_back(std::move(rows[at]));
    m_rows = std::move(sorted);
}

namespace {

using namespace songrows;

bool SameText(const SongCache& cache, SongCache::TextId a, SongCache::TextId b)
{
    // Equal ids settle it cheaply; differing ids still need the texts compared, since AddText
    // gives a repeated text a new id. The comparison is exact, so "Abba" and "ABBA" differ here
    // although they sort as equal.
    return a == b || cache.TextOf(a) == cache.TextOf(b);
}

// The album lists and page numbers from visible songs already in list order.
void GroupSongs(const SongCache& songs, SongLists& lists)
{
    using F = SongCache::Field;
    // Id 0 is the empty text, so the first song is compared with an empty album and artist.
    SongCache::TextId album = 0, artist = 0, band = 0;
    int page = 1;
    int counter = 0;
    for (size_t n = 0; n < songs.size(); ++n) {
        const SongCache::Row& song = songs.RowIds(n);
        if (!SameText(songs, song.at[F::Album], album) || !SameText(songs, song.at[F::Artist], artist)) {
            // Every group counts towards the page, also one that lists nothing.
            if (++counter == 16) {
                // The 16th group becomes the first of the next page: groups 1 to 15 get page "1",
                // 16 to 30 page "2".
                counter = 1;
                ++page;
            }
            // Only rows whose artist is the band itself list an album. A guest's song is listed
            // through its band copy, where the query has put BandName into Artist.
            if (SameText(songs, song.at[F::BandName], song.at[F::Artist])) {
                const auto text = [&](F f) { return songs.TextOf(song.at[f]); };
                AlbumListEntry entry{text(F::Artist),  text(F::FileName),  text(F::Album),
                                     QString::number(page), text(F::BandName), text(F::CDYear),
                                     text(F::DateAdded), text(F::LastUpdated)};
                // A group that differs from the previous song in artist alone, with the same album
                // and band, is left out of the list by album.
                if (!SameText(songs, song.at[F::Album], album) || !SameText(songs, song.at[F::BandName], band))
                    lists.byAlbum.push_back(entry);
                lists.byArtist.push_back(entry);
                // Changed only after the other two lists have their copies, so they keep the empty
                // year. "XXX" folds to "xxx", which sorts after digits.
                if (entry.Year.isEmpty())
                    entry.Year = QStringLiteral("XXX");
                lists.byYear.push_back(std::move(entry));
            }
        }
        // Updated for every song, also one that listed nothing, because the next song is compared
        // with its direct predecessor.
        album = song.at[F::Album];
        artist = song.at[F::Artist];
        band = song.at[F::BandName];
    }
}

// The order of SortFolded(a) against SortFolded(b), without building them
// where the texts differ within their ASCII start (most titles do).
int FoldedCompare(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const QChar* pa = a.constData();
    const QChar* pb = b.constData();
    for (qsizetype i = 0; i < n; ++i) {
        char16_t ca = pa[i].unicode();
        char16_t cb = pb[i].unicode();
        // Everything before i is ASCII and equal once folded, so the remainders decide. The cut
        // cannot split a surrogate pair, as no unit before it belongs to one.
        if (ca >= 0x80 || cb >= 0x80)
            return QString::compare(SortFolded(a.mid(i)), SortFolded(b.mid(i)));
        if (ca >= u'A' && ca <= u'Z')
            ca += 32;
        if (cb >= u'A' && cb <= u'Z')
            cb += 32;
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // One text is the start of the other, and the shorter goes first: "Help" before "help!".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Orders the cache by Artist, Album, Title without regard to case (or by
// Artist alone); ties keep their arrival order. Each distinct artist and
// album text is folded and ranked once, so most comparisons are of numbers.
void SortSongCache(SongCache& songs, bool artistOnly)
{
    using F = SongCache::Field;
    const size_t n = songs.size();
    // Rank of every text used as an artist or album: equal folded texts share a rank.
    std::vector<std::uint32_t> rank(songs.TextCount(), 0);
    // Marks the texts that serve as artist or album, so titles, file names and the rest are not
    // folded for ranking.
    std::vector<bool> used(songs.TextCount(), false);
    for (size_t i = 0; i < n; ++i) {
        used[songs.Id(i, F::Artist)] = true;
        if (!artistOnly)
            used[songs.Id(i, F::Album)] = true;
    }
    struct Folded {
        QString key;
        SongCache::TextId id;
    };
    std::vector<Folded> folded;
    for (SongCache::TextId id = 0; id < songs.TextCount(); ++id)
        if (used[id])
            folded.push_back({SortFolded(songs.TextOf(id)), id});
    std::sort(folded.begin(), folded.end(), [](const Folded& a, const Folded& b) { return a.key < b.key; });
    std::uint32_t next = 0;
    for (size_t i = 0; i < folded.size(); ++i) {
        // The rank rises only when the folded key changes: "ABBA", "Abba" and "Beck" get 0, 0 and
        // 1. After the loop `next` is the highest rank, which sizes the counting passes.
        if (i > 0 && folded[i].key != folded[i - 1].key)
            ++next;
        rank[folded[i].id] = next;
    }
    folded.clear();
    folded.shrink_to_fit();

    // Rows by artist and album rank first, arrival breaking ties: two
    // counting passes (album, then artist), each keeping the order before.
    std::vector<std::uint32_t> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = std::uint32_t(i);
    const auto countingPass = [&](F field) {
        // Counts go one slot above their rank, so after the running sum start[r] is the number of
        // rows with a lower rank, the first free place for r. With ranks 1, 0, 1 it becomes {0, 1,
        // 3}, and the rows go to places 1, 0 and 2.
        std::vector<std::uint32_t> start(size_t(next) + 2, 0);
        for (const std::uint32_t at : order)
            ++start[rank[songs.Id(at, field)] + 1];
        for (size_t r = 1; r < start.size(); ++r)
            start[r] += start[r - 1];
        std::vector<std::uint32_t> sorted(n);
        for (const std::uint32_t at : order)
            sorted[start[rank[songs.Id(at, field)]]++] = at;
        order = std::move(sorted);
    };
    // The lesser key goes first: the artist pass keeps the order it finds among equal artists,
    // which is then the album order. The other way round, album would outrank artist.
    if (!artistOnly)
        countingPass(F::Album);
    countingPass(F::Artist);
    const auto sameGroup = [&](std::uint32_t a, std::uint32_t b) {
        return rank[songs.Id(a, F::Artist)] == rank[songs.Id(b, F::Artist)] &&
               rank[songs.Id(a, F::Album)] == rank[songs.Id(b, F::Album)];
    };
    // ... then the songs of one artist and album by folded title, arrival
    // still breaking ties.
    if (!artistOnly) {
        // After the passes, songs of one artist and album stand side by side, so each run can be
        // sorted by itself.
        for (size_t first = 0; first < n;) {
            size_t last = first + 1;
            while (last < n && sameGroup(order[last], order[first]))
                ++last;
            if (last - first > 1)
                std::sort(order.begin() + qsizetype(first), order.begin() + qsizetype(last),
                          [&](std::uint32_t a, std::uint32_t b) {
                              if (const int c = FoldedCompare(songs.Text(a, F::Title), songs.Text(b, F::Title)))
                                  return c < 0;
                              // std::sort may swap equal elements, so the row position has to
                              // settle ties.
                              return a < b;
                          });
            first = last;
        }
    }
    songs.Reorder(order);
}

// Steps the song query on the library connection, keeping only visible
// rows; nothing when the statement fails (the caller lets the data layer
// run it again and report).
std::optional<SongCache> ReadVisibleSongs(const QString& quotedTable, size_t expected, DbError& error)
{
    sqlite3* db = DatabaseConnection(Db::Libraries);
    if (!db) {
        error = DbError::CannotOpen(Db::Libraries);
        return std::nullopt;
    }
    // No result from the scan is not yet an error: the full statement below then does the reading,
    // and sets `error` if it fails as well.
    if (auto songs = ScanVisibleSongs(db, quotedTable))
        return songs;
    const Statement stmt = Prepare(db, SongListQuery(quotedTable));
    if (!stmt) {
        error = DbError::Of(Db::Libraries, db, sqlite3_errcode(db));
        return std::nullopt;
    }
    SongCache songs;
    // Only a reservation; a count that is too low or too high does not change the result.
    songs.Reserve(expected);
    SongRowReader reader(songs);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
        reader.Read(stmt.get());
    // Any end other than SQLITE_DONE discards the rows read so far, so part of a library is not
    // passed off as the whole.
    if (rc != SQLITE_DONE) {
        error = DbError::Of(Db::Libraries, db, rc);
        return std::nullopt;
    }
    return songs;
}

} // namespace

QString SongListQuery(const QString& quotedTable)
{
    const QString columns = SongColumns().join(QStringLiteral(", "));
    QStringList bandColumns = SongColumns();
    // Only the artist column is replaced, so both halves of the union have the same columns. A
    // song by "Ann" with the band "The Lot" comes out twice, once under each name. If either name
    // is null, the comparison is not true and there is no band copy.
    bandColumns[cArtist] = QStringLiteral("BandName As Artist");
    return QStringLiteral("SELECT DISTINCT %1 FROM %2 UNION ALL SELECT DISTINCT %3 FROM %2 WHERE Artist <> BandName")
        .arg(columns, quotedTable, bandColumns.join(QStringLiteral(", ")));
}

QString ListDateText(const QVariant& value) { return NullToString(value).trimmed(); }

QString SortFolded(const QString& text)
{
    QString folded = text;
    // data() detaches the copy, so the caller's text is not changed by folding in place.
    QChar* p = folded.data();
    const qsizetype n = folded.size();
    for (qsizetype i = 0; i < n; ++i) {
        // Most library text is ASCII, whose folding is plain lower case.
        if (const char16_t c = p[i].unicode(); c < 0x80) {
            if (c >= u'A' && c <= u'Z')
                p[i] = QChar(char16_t(c + 32));
            continue;
        }
        // A surrogate pair is one code point and has to be folded as a whole. A lone surrogate
        // falls through to the single-unit branch.
        if (p[i].isHighSurrogate() && i + 1 < n && p[i + 1].isLowSurrogate()) {
            const char32_t f = QChar::toCaseFolded(QChar::surrogateToUcs4(p[i], p[i + 1]));
            p[i] = QChar(QChar::highSurrogate(f));
            p[i + 1] = QChar(QChar::lowSurrogate(f));
            ++i;
        } else {
            p[i] = p[i].toCaseFolded();
        }
    }
    return folded;
}

SongLists BuildSongLists(const QStringList& fieldNames, const std::vector<QVariantList>& rows)
{
    // Column positions by name, so the builder does not depend on the order
    // a caller's query used.
    int at[cCount];
    for (int c = 0; c < cCount; ++c) {
        // A column the caller did not supply stays at -1 and reads as empty text in every row.
        at[c] = -1;
        for (int i = 0; i < fieldNames.size(); ++i)
            if (fieldNames.at(i).compare(SongColumns().at(c), Qt::CaseInsensitive) == 0) {
                at[c] = i;
                break;
            }
    }
    SongLists lists;
    lists.songs.Reserve(rows.size());
    for (const QVariantList& row : rows) {
        const auto text = [&](Col c) { return at[c] < 0 ? QString() : NullToString(row.value(at[c])); };
        // Tested before any text is added, so hidden rows leave nothing in the text table.
        if (IsHidden(text(cDisplay)))
            continue;
        SongCache::Row ids;
        for (int c = 0; c < cCount; ++c)
            if (kFieldOf[c] != kNotKept)
                ids.at[kFieldOf[c]] = lists.songs.AddText(c == cDateAdded || c == cLastUpdated
                                                              ? text(Col(c)).trimmed()
                                                              : text(Col(c)));
        lists.songs.AppendRow(ids);
    }
    // Grouping has to come before the sort: it works on the caller's row order, while the sort by
    // artist alone breaks only artist ties by that order.
    GroupSongs(lists.songs, lists);
    // The song cache keeps artist order; equal artists stay in row order.
    SortSongCache(lists.songs, true);
    return lists;
}

std::array<AlbumList, 3> AlbumListShapes()
{
    // Copies the key and the sort column but no rows.
    const auto shape = [](const AlbumList& list) { return AlbumList(list.ListKey(), list.SortKey()); };
    return {shape(lstAlbums), shape(lstAlbums2), shape(lstAlbums3)};
}

SongLists ListsFromSongs(SongCache songs, const std::array<AlbumList, 3>& shapes)
{
    // Puts equal artists and albums side by side, as GroupSongs needs.
    SortSongCache(songs, false);
    SongLists lists;
    GroupSongs(songs, lists);
    // Moved only after grouping, which reads the songs.
    lists.songs = std::move(songs);
    // The shapes go by position: artist list, album list, year list. GetSongs passes the orders on
    // in the same sequence.
    lists.orders = {shapes[0].OrderOf(lists.byArtist), shapes[1].OrderOf(lists.byAlbum),
                    shapes[2].OrderOf(lists.byYear)};
    return lists;
}

void GetSongs(bool)
{
    ShowStatus(QStringLiteral("Please Wait...Retrieving Songs From Music Library Database..."));
    const QString table = LibraryTableSql(gstrCurrentMusicLibrary);
    if (table.isEmpty()) {
        // Not a library table: nothing is queried and the lists stay.
        ShowErrorMessage({.message = QStringLiteral("An unexpected problem occurred while trying to access the Music Library."),
                          .module = QStringLiteral("frmVelmora"),
                          .procedure = QStringLiteral("GetSongs"),
                          .number = kErrCommandText,
                          .description = QStringLiteral("There is no music library named \"%1\".").arg(gstrCurrentMusicLibrary),
                          .fatal = false});
        return;
    }
    // Shows that the table can be read before anything is replaced, and supplies the number of
    // rows to reserve for.
    const auto count = GetRecordset(QStringLiteral("SELECT Count(*) FROM ") + table, Db::Libraries);
    if (!count)
        return;
    // At start-up the lists have been built beside the window's building.
    std::optional<SongLists> lists = TakeSharedSongLists(table);
    if (!lists) {
        DbError error(Db::Libraries);
        // The count is kept from going below zero, since a negative number would turn into a huge
        // size.
        auto songs =
            ReadVisibleSongs(table, static_cast<size_t>(std::max(0LL, count->Field(0).toLongLong())), error);
        if (!songs) {
            // Reported once, from the failed run itself; the lists stay.
            ReportQueryError(error, SongListQuery(table));
            return;
        }
        lists = ListsFromSongs(std::move(*songs), AlbumListShapes());
    }
    List1 = std::move(lists->songs);
    // If this list's sort column has changed since its order was worked out, Assign notices the
    // mismatch and sorts again.
    lstAlbums.Assign(std::move(lists->byArtist), lists->orders[0]);
    lstAlbums2.Assign(std::move(lists->byAlbum), lists->orders[1]);
    lstAlbums3.Assign(std::move(lists->byYear), lists->orders[2]);
    // Set last, once the cache and all three album lists hold the new library.
    gblnSongsLoaded = true;
}

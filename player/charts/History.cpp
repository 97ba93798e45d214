/*
 * Stores each started song in the History table and reads the table back in the order the user
 * picked. A play goes through SongStarted, which adds the row and then has the History screen
 * reload. Rows that cannot be written wait in memory and go out with the next play in one
 * transaction. Reading turns a sort state into an ORDER BY text, and a failed read comes back as
 * nullopt so that callers can tell it from an empty list. Small helpers make the texts and page
 * numbers for display.
 */
#include "player/charts/History.h"

#include "common/Database.h"
#include "common/TextHelpers.h"
#include "common/WriteFailures.h"
#include "player/playback/PlaybackScreens.h"
#include "player/shell/HistoryScreen.h"
#include "player/base/ScreenInterface.h"
#include "player/base/PlayerClock.h"

#include <QDateTime>

#include <vector>

namespace {

// Rows that could not be stored (a full disk) wait for the next play; the
// oldest go first past the bound so that memory stays flat.
constexpr size_t kMaxUnsavedRows = 2000;

// One list for the whole run; AddToHistory fills and empties it, and ForgetUnsavedHistory drops
// it.
std::vector<SqlParams>& UnsavedRows()
{
    static std::vector<SqlParams> rows;
    return rows;
}

// EntryOf reads these columns by position, so a change of order here needs the same change there.
constexpr const char* kColumns = "PlayOrder, Artist, Title, Album, FileName, TimesPlayed, DateTimePlayed, Seconds, "
                                 "SongYear";

// A position past the end of the row gives an empty QVariant, not a crash, so a short row ends in
// empty fields.
HistoryEntry EntryOf(const QVariantList& row)
{
    HistoryEntry e;
    e.PlayOrder = row.value(0).toLongLong();
    e.Artist = NullToString(row.value(1));
    e.Title = NullToString(row.value(2));
    e.Album = NullToString(row.value(3));
    e.FileName = NullToString(row.value(4));
    e.TimesPlayed = NullToString(row.value(5));
    e.DateTimePlayed = NullToString(row.value(6));
    e.Seconds = NullToString(row.value(7));
    e.SongYear = NullToString(row.value(8));
    return e;
}

// No rows gives an empty vector; nullopt means that the query itself failed.
std::optional<std::vector<HistoryEntry>> Query(const QString& sql, const SqlParams& params = {})
{
    const auto rs = GetRecordset(sql, Db::Libraries, params);
    if (!rs)
        return std::nullopt;
    std::vector<HistoryEntry> entries;
    entries.reserve(rs->Rows().size());
    for (const QVariantList& row : rs->Rows())
        entries.push_back(EntryOf(row));
    return entries;
}

// One write of the history; a failure is reported as every write's is (a
// full disk once, on the status line).
bool WriteHistory(const QString& sql, const SqlParams& params = {})
{
    const DbResult<int> result = CommandDatabase(sql, Db::Libraries, params);
    if (!result.Ok())
        ReportCommandError(result.error, sql);
    return result.Ok();
}

// When the statement fails, its error has already been reported by WriteHistory, and the rollback
// leaves the table as it was.
bool RunInTransaction(const QString& sql, const SqlParams& params = {})
{
    DbTransaction transaction(Db::Libraries);
    if (!WriteHistory(sql, params)) {
        transaction.Rollback();
        return false;
    }
    transaction.Commit();
    return true;
}

} // namespace

void AddToHistory(const QString& artist, const QString& title, const QString& album, const QString& fileName,
                  int seconds, qint32 timesPlayed, const QString& songYear)
{
    // ISO text so that text order is time order.
    const QString playedAt = PlayerNow().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    auto& rows = UnsavedRows();
    // Read before the new row is added, since afterwards the list is never empty and every play
    // would count as a retry.
    const bool retrying = !rows.empty();
    // The values must follow the order of the INSERT's columns below. The play time is stored in
    // the row, so a row written later still carries the time it was played.
    rows.push_back({artist, title, album, fileName, seconds, songYear, playedAt, timesPlayed});
    // One row is added per call, so dropping one is enough: the 2001st pushes out the oldest.
    if (rows.size() > kMaxUnsavedRows)
        rows.erase(rows.begin());
    DbTransaction transaction(Db::Libraries);
    bool added = transaction.IsActive();
    // After the first failure the remaining rows are not tried, because the whole batch is rolled
    // back anyway.
    for (const SqlParams& row : rows)
        added = added && WriteHistory(
            QStringLiteral("INSERT INTO History (Artist, Title, Album, FileName, Seconds, SongYear, DateTimePlayed, "
                           "TimesPlayed) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            row);
    // The list is emptied only once the commit has succeeded. Until then the rows stay, and since
    // nothing of a rolled-back batch was stored, the next try adds no duplicates.
    if (added && transaction.Commit()) {
        rows.clear();
        if (retrying)
            NoteRecoveredWrite();
    } else {
        transaction.Rollback();
    }
}

void ForgetUnsavedHistory() { UnsavedRows().clear(); }

void LoadHistory()
{
    if (auto* screen = ScreenOf<HistoryScreen>())
        screen->LoadHistory();
}

namespace {

// Playback tells the history of every song it starts.
class HistoryOfPlays final : public PlayHistory {
public:
    void SongStarted(const PlayedSong& song) override
    {
        // Stored before the reload, so that the list shown already holds this song.
        AddToHistory(song.artist, song.title, song.album, song.fileName, song.seconds, song.timesPlayed,
                     song.songYear);
        LoadHistory();
    }
};

} // namespace

PlayHistory& HistoryOfPlayedSongs()
{
    static HistoryOfPlays history;
    return history;
}

// The position in this list is the sort key that HistoryOrderBy takes, for example 3 for "# Of
// Times Chosen", so the two must change together.
const std::vector<QString>& HistoryColumnHeaders()
{
    static const std::vector<QString> headers = {
        QStringLiteral("#"),       QStringLiteral("Artist"),   QStringLiteral("Title"),
        QStringLiteral("# Of Times Chosen"), QStringLiteral("Date/Time Played"), QStringLiteral("Seconds"),
        QStringLiteral("FileName"), QStringLiteral("PlayOrder"), QStringLiteral("Album"), QStringLiteral("Year")};
    return headers;
}

HistorySort SortAfterHeaderClick(const HistorySort& current, int lastKey, int key)
{
    HistorySort next;
    next.sorted = true;
    next.key = key;
    // A click on the same header turns the direction round, and another header starts ascending.
    // With key 1 clicked again after an ascending sort the result is descending, and one more
    // click gives ascending.
    next.descending = key == lastKey && !current.descending;
    return next;
}

QString HistoryOrderBy(const HistorySort& sort)
{
    // PlayOrder decides between plays within the same second, as the time text has no finer part.
    static const QString kLoadOrder = QStringLiteral("DateTimePlayed DESC, PlayOrder DESC");
    static const QString kReverseLoadOrder = QStringLiteral("DateTimePlayed ASC, PlayOrder ASC");
    if (!sort.sorted)
        return kLoadOrder;
    const QString direction = sort.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    switch (sort.key) {
    case 0: // the running number counts the load order down
        return sort.descending ? kLoadOrder : kReverseLoadOrder;
    case 4: return sort.descending ? kLoadOrder : kReverseLoadOrder;
    case 7: return QStringLiteral("PlayOrder") + direction;
    default: break;
    }
    // The empty names stand at keys 0, 4 and 7, which the switch has already answered. Key 3
    // descending gives "TimesPlayed DESC, DateTimePlayed DESC, PlayOrder DESC".
    static const char* const kColumnOf[] = {"", "Artist", "Title", "TimesPlayed", "", "Seconds", "FileName", "",
                                            "Album", "SongYear"};
    // Keeps an unknown key from reading past the table.
    if (sort.key < 1 || sort.key > 9)
        return kLoadOrder;
    // Numbers order as numbers (the stored type); a null comes first, as
    // the empty text would. Ties keep the load order.
    return QLatin1String(kColumnOf[sort.key]) + direction + QStringLiteral(", ") + kLoadOrder;
}

std::optional<qint64> HistoryCount()
{
    const auto rs = GetRecordset(QStringLiteral("SELECT COUNT(*) FROM History"), Db::Libraries);
    if (!rs || rs->Rows().empty())
        return std::nullopt;
    return rs->Rows().front().value(0).toLongLong();
}

std::optional<std::vector<HistoryEntry>> HistoryRows(const HistorySort& sort, qint64 first, qint64 limit)
{
    // Rows count from 1. First 11 with limit 10 becomes OFFSET 10 and returns rows 11 to 20; a
    // value below 1 gives an empty list without a query.
    if (first < 1 || limit < 1)
        return std::vector<HistoryEntry>{};
    return Query(QStringLiteral("SELECT ") + QLatin1String(kColumns) + QStringLiteral(" FROM History ORDER BY ") +
                     HistoryOrderBy(sort) + QStringLiteral(" LIMIT ? OFFSET ?"),
                 {limit, first - 1});
}

std::optional<std::vector<HistoryEntry>> AllHistoryRows(const HistorySort& sort)
{
    return Query(QStringLiteral("SELECT ") + QLatin1String(kColumns) + QStringLiteral(" FROM History ORDER BY ") +
                 HistoryOrderBy(sort));
}

bool RemoveHistoryRow(qint64 playOrder)
{
    return RunInTransaction(QStringLiteral("DELETE FROM History WHERE PlayOrder = ?"), {playOrder});
}

bool ClearHistoryRows()
{
    return RunInTransaction(QStringLiteral("DELETE FROM History"));
}

QString HistoryNumberText(qint64 number)
{
    // Padded with spaces to five places before the point, so 7 becomes "    7." and longer numbers
    // are not cut.
    return QStringLiteral("%1.").arg(number, 5, 10, QLatin1Char(' '));
}

QString HistoryCountText(qint64 count)
{
    return QString::number(count) +
           (count == 1 ? QStringLiteral(" Song In History List") : QStringLiteral(" Songs In History List"));
}

qint64 HistoryPageCount(qint64 count)
{
    // Rounds up to pages of ten: 20 gives 29 / 10 = 2, and 21 gives 30 / 10 = 3.
    return count <= 0 ? 0 : (count + 9) / 10;
}

QString HistoryTimeText(const QString& stored)
{
    const QDateTime time = QDateTime::fromString(stored, Qt::ISODate);
    // Text that is not an ISO time is shown as stored; a valid 14:07:09 becomes 2:07:09 PM.
    if (!time.isValid())
        return stored;
    return time.toString(QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

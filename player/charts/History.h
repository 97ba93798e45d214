#pragma once
// The play history: one row of the History table per song started, read
// back a page at a time in the History screen's order.
#include <QString>

#include <optional>
#include <vector>

// Appends one row, stamped with the player clock's date and time. A row
// that cannot be stored (a full disk) is kept and written with the next one.
void AddToHistory(const QString& artist, const QString& title, const QString& album, const QString& fileName,
                  int seconds, qint32 timesPlayed, const QString& songYear);
void ForgetUnsavedHistory();   // tests

// Reloads the History screen when it is built: its count and page 1, with
// no entry chosen. Playback calls it after every AddToHistory.
void LoadHistory();

// One History row; every field as text, a null as the empty text.
struct HistoryEntry {
    qint64 PlayOrder = 0;
    QString Artist;
    QString Title;
    QString Album;
    QString FileName;
    QString TimesPlayed;
    QString DateTimePlayed; // ISO text as stored
    QString Seconds;
    QString SongYear;

    bool operator==(const HistoryEntry&) const = default;
};

// The list's order. Without a header click (sorted false) it is the load
// order: the latest play first (time, then PlayOrder within one second).
// A header click orders by that column: 0 "#" (the running number, which
// counts the load order down), 1 Artist, 2 Title, 3 TimesPlayed,
// 4 DateTimePlayed, 5 Seconds, 6 FileName, 7 PlayOrder, 8 Album, 9 Year.
struct HistorySort {
    bool sorted = false;
    int key = 0;
    bool descending = false;

    bool operator==(const HistorySort&) const = default;
};

// The header texts of the list's ten columns.
const std::vector<QString>& HistoryColumnHeaders();

// The sort after a click on header `key` (0-based) given the order before
// and the key clicked before it: the same key while ascending turns
// descending, anything else ascends.
HistorySort SortAfterHeaderClick(const HistorySort& current, int lastKey, int key);

// The ORDER BY clause of a sort (from a fixed list of columns).
QString HistoryOrderBy(const HistorySort& sort);

// Number of History rows; nothing when the query failed (it was reported).
std::optional<qint64> HistoryCount();
// `limit` rows from position `first` (1-based) in the sort's order.
std::optional<std::vector<HistoryEntry>> HistoryRows(const HistorySort& sort, qint64 first, qint64 limit);
// Every row in the sort's order (the playlist export).
std::optional<std::vector<HistoryEntry>> AllHistoryRows(const HistorySort& sort);
// Deletes one row by its key / every row, in a transaction; false when the
// delete failed (it was reported and nothing changed).
bool RemoveHistoryRow(qint64 playOrder);
bool ClearHistoryRows();

// The "#" text of a running number: padded on the left with blanks to five
// characters, then "." ("    1.", "99999.", "100000.").
QString HistoryNumberText(qint64 number);
// "1 Song In History List", "0 Songs In History List".
QString HistoryCountText(qint64 count);
// Ten entries a page, rounded up (0 for none).
qint64 HistoryPageCount(qint64 count);
// Stored ISO text shown as the date and time played ("5/3/2024 9:07:02 PM");
// a text that is not ISO is shown as it is.
QString HistoryTimeText(const QString& stored);

class PlayHistory;
// Playback tells it of every song it starts.
PlayHistory& HistoryOfPlayedSongs();

#include "player/charts/History.h"

#include "common/Database.h"
#include "common/WriteFailures.h"

#include <QDateTime>

#include <vector>

namespace {

// Rows that could not be stored (a full disk) wait for the next play; the
// oldest go first past the bound so that memory stays flat.
constexpr size_t kMaxUnsavedRows = 2000;

std::vector<SqlParams>& UnsavedRows()
{
    static std::vector<SqlParams> rows;
    return rows;
}

} // namespace

void AddToHistory(const QString& artist, const QString& title, const QString& album, const QString& fileName,
                  int seconds, qint32 timesPlayed, const QString& songYear)
{
    // ISO text so that the newest-first order of the list is time order.
    const QString playedAt = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    auto& rows = UnsavedRows();
    const bool retrying = !rows.empty();
    rows.push_back({artist, title, album, fileName, seconds, songYear, playedAt, timesPlayed});
    if (rows.size() > kMaxUnsavedRows)
        rows.erase(rows.begin());
    DbTransaction transaction(kLibrariesDB);
    bool added = transaction.IsActive();
    for (const SqlParams& row : rows)
        added = added && ExecuteSQLCommand(
            QStringLiteral("INSERT INTO History (Artist, Title, Album, FileName, Seconds, SongYear, DateTimePlayed, "
                           "TimesPlayed) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            kLibrariesDB, row);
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
    // The History screen is not built yet: there is no list to fill.
}

#include "player/charts/History.h"

#include "common/Database.h"

#include <QDateTime>

void AddToHistory(const QString& artist, const QString& title, const QString& album, const QString& fileName,
                  int seconds, qint32 timesPlayed, const QString& songYear)
{
    // ISO text so that the newest-first order of the list is time order.
    const QString playedAt = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    DbTransaction transaction(kLibrariesDB);
    const bool added = ExecuteSQLCommand(
        QStringLiteral("INSERT INTO History (Artist, Title, Album, FileName, Seconds, SongYear, DateTimePlayed, "
                       "TimesPlayed) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        kLibrariesDB, {artist, title, album, fileName, seconds, songYear, playedAt, timesPlayed});
    if (added)
        transaction.Commit();
    else
        transaction.Rollback();
}

void LoadHistory()
{
    // The History screen is not built yet: there is no list to fill.
}

/*
 * Reads the most-played songs of a library table, resets its play counts, and works out the
 * caption and the buttons for one song. The two database functions share a guard: LibraryTableSql
 * turns the table name into quoted SQL, and an empty result ends the call before a statement is
 * run. PlanTop20Touch decides from its arguments alone.
 */
#include "player/charts/Top20List.h"

#include "common/Database.h"
#include "common/LibraryNames.h"
#include "common/TextHelpers.h"

std::optional<std::vector<Top20Song>> QueryTop20(const QString& table)
{
    const QString quoted = LibraryTableSql(table);
    if (quoted.isEmpty())
        return std::nullopt;
    // A table name cannot be bound as a parameter, so the quoted name is joined into the text,
    // while the limit is bound. The row.value indexes below depend on this column order.
    const auto rs = GetRecordset(QStringLiteral("SELECT FileName, Artist, Title, Album, HasLyrics, Rating, TimesPlayed "
                                                "FROM ") +
                                     quoted +
                                     QStringLiteral(" WHERE TimesPlayed <> 0 AND TimesPlayed IS NOT NULL "
                                                    "ORDER BY TimesPlayed DESC LIMIT ?"),
                                 Db::Libraries, {kTop20Slots});
    if (!rs)
        return std::nullopt;
    std::vector<Top20Song> songs;
    for (const QVariantList& row : rs->Rows()) {
        Top20Song song;
        song.FileName = NullToString(row.value(0));
        song.Artist = NullToString(row.value(1));
        song.Title = NullToString(row.value(2));
        song.Album = NullToString(row.value(3));
        song.HasLyrics = NullToString(row.value(4));
        song.Rating = NullToString(row.value(5));
        song.TimesPlayed = row.value(6).toLongLong();
        songs.push_back(song);
    }
    return songs;
}

bool ClearPlayCounts(const QString& table)
{
    const QString quoted = LibraryTableSql(table);
    if (quoted.isEmpty())
        return false;
    DbTransaction transaction(Db::Libraries);
    if (!ExecuteSQLCommand(QStringLiteral("UPDATE ") + quoted +
                               QStringLiteral(" SET TimesPlayed = 0, LastDateTimePlayed = NULL"),
                           Db::Libraries)) {
        transaction.Rollback();
        return false;
    }
    return transaction.Commit();
}

QString Top20Caption(const Top20Song& song, bool allCaps, bool showTimes)
{
    QString name = FormatCaption(song.Artist) + QStringLiteral(" - ") + FormatCaption(song.Title);
    if (allCaps)
        name = name.toUpper();
    if (!showTimes)
        return name;
    return name + QLatin1Char('\n') + QStringLiteral("(Played ") + QString::number(song.TimesPlayed) +
           (song.TimesPlayed == 1 ? QStringLiteral(" Time)") : QStringLiteral(" Times)"));
}

// A queue of 0 sets neither flag, 1 sets playNowShown, and 2 or more sets both. An offer with both
// flags empty differs from nullopt, which means credit mode with no credits left.
std::optional<Top20Offer> PlanTop20Touch(bool creditMode, qint32 credits, qint64 queueLength, bool showPlayNow,
                                         bool showAddToTop)
{
    if (creditMode && credits <= 0)
        return std::nullopt;
    Top20Offer offer;
    if (queueLength >= 1)
        offer.playNowShown = showPlayNow;
    if (queueLength >= 2)
        offer.addToTopShown = showAddToTop;
    return offer;
}

/*
 * Reads the top ten songs or artists of the current library and writes them into the home page's
 * buttons. Control runs in two steps: a Query function builds plain entries from a recordset, and
 * FillList copies them to the ten buttons of one list. An absent result and an empty one differ:
 * the first leaves the buttons untouched, the second hides them. The library name and the all-caps
 * choice are globals read at call time, so a change of either shows only after the fills run
 * again.
 */
#include "player/browse/HomeLists.h"

#include "common/Database.h"
#include "common/Globals.h"
#include "common/LibraryNames.h"
#include "common/PlayerSettings.h"
#include "common/TextHelpers.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "player/browse/BrowseState.h"
#include "player/browse/frmHome.h"

#include <QDateTime>
#include <QLocale>

namespace {

QString Caps(const QString& text)
{
    return gblnUseAllCaps ? text.toUpper() : text;
}

// The first ten rows of a statement over the current library table ("%1"
// stands for the table). Nothing when the table is unknown or the query
// failed.
std::optional<Recordset> QueryTopRows(const QString& sqlWithTable)
{
    const QString table = LibraryTableSql(gstrCurrentMusicLibrary);
    if (table.isEmpty())
        return std::nullopt;
    // The first arg() fills %1 with the table, which leaves %2 as the lowest marker for the row
    // limit, so the SQL passed in must hold both in these roles.
    return GetRecordset(sqlWithTable.arg(table).arg(kHomeListSize), Db::Libraries);
}

bool IsOne(const QVariant& value)
{
    return NullToNumber(value) == 1.0;
}

// The statement must select Artist, Title, Album and Filename as well as whatever column
// secondLine reads, because both work on the same current row. secondLine does its own casing;
// only the first line and the tool tip pass through Caps here.
std::optional<std::vector<HomeListEntry>> SongEntries(const QString& sql,
                                                      const std::function<QString(const Recordset&)>& secondLine)
{
    auto rs = QueryTopRows(sql);
    if (!rs)
        return std::nullopt;
    std::vector<HomeListEntry> entries;
    for (rs->MoveFirst(); !rs->Eof() && entries.size() < size_t(kHomeListSize); rs->MoveNext()) {
        const QString artist = FormatCaption(NullToString(rs->Field(QStringLiteral("Artist"))));
        const QString title = FormatCaption(NullToString(rs->Field(QStringLiteral("Title"))));
        entries.push_back({Caps(artist + QStringLiteral(" - ") + title) + QLatin1Char('\n') + secondLine(*rs),
                           Caps(FormatCaption(NullToString(rs->Field(QStringLiteral("Album"))))),
                           NullToString(rs->Field(QStringLiteral("Filename")))});
    }
    return entries;
}

// Slot 0 of the array is unused, so button i shows entry i - 1. With three entries, buttons 1 to 3
// are filled and 4 to 10 are hidden; a null button is skipped without shifting the others.
void FillList(const std::array<SkinnedButton*, 11>& buttons, const std::optional<std::vector<HomeListEntry>>& entries)
{
    if (!entries)
        return;
    for (int i = 1; i <= kHomeListSize; ++i) {
        SkinnedButton* button = buttons.at(size_t(i));
        if (!button)
            continue;
        if (size_t(i) > entries->size()) {
            button->setVisible(false);
            continue;
        }
        const HomeListEntry& entry = entries->at(size_t(i - 1));
        abmSetCaption(button, entry.caption);
        button->setText(entry.caption);
        button->setToolTip(PlainToolTip(entry.toolTip));
        button->setProperty("Tag", entry.tag);
        button->setVisible(true);
        abmSetValue(button, 0);
    }
}

} // namespace

QString HomeDateText(const QString& stored)
{
    const QDateTime when = QDateTime::fromString(stored, Qt::ISODate);
    if (!when.isValid()) {
        // Text that is no full date and time gets a second try as a bare date, and failing that
        // comes back unchanged.
        const QDate day = QDate::fromString(stored, Qt::ISODate);
        return day.isValid() ? QLocale().toString(day, QLocale::ShortFormat) : stored;
    }
    const QLocale locale;
    QString text = locale.toString(when.date(), QLocale::ShortFormat);
    if (when.time() != QTime(0, 0)) {
        // The locale's long time without a time-zone name.
        QString format = locale.timeFormat(QLocale::LongFormat);
        // Dropping the zone letter can leave a space at the end, as "HH:mm:ss t" becomes "HH:mm:ss
        // ", hence the trimming below.
        format.remove(QLatin1Char('t'));
        text += QLatin1Char(' ') + locale.toString(when.time(), format.trimmed());
    }
    return text;
}

std::optional<std::vector<HomeListEntry>> QueryMostPlayedSongs()
{
    return SongEntries(QStringLiteral("SELECT Artist, Title, Album, Filename, TimesPlayed FROM %1 "
                                      "WHERE TimesPlayed <> 0 AND TimesPlayed IS NOT NULL "
                                      "ORDER BY TimesPlayed DESC LIMIT %2"),
                       [](const Recordset& rs) {
                           const QVariant n = rs.Field(QStringLiteral("TimesPlayed"));
                           if (IsOne(n))
                               return Caps(QStringLiteral(" (Played 1 Time)"));
                           return Caps(QStringLiteral(" (Played %1 Times)").arg(NullToString(n)));
                       });
}

std::optional<std::vector<HomeListEntry>> QueryMostPlayedArtists()
{
    auto rs = QueryTopRows(QStringLiteral("SELECT Artist, Sum(TimesPlayed) AS TotalPlays FROM %1 "
                                          "WHERE TimesPlayed IS NOT NULL AND TimesPlayed <> 0 "
                                          "GROUP BY Artist ORDER BY Sum(TimesPlayed) DESC LIMIT %2"));
    if (!rs)
        return std::nullopt;
    std::vector<HomeListEntry> entries;
    for (rs->MoveFirst(); !rs->Eof() && entries.size() < size_t(kHomeListSize); rs->MoveNext()) {
        // The stored name becomes the tag, while the caption and tool tip use the formatted one,
        // so the tag still matches the table's own spelling.
        const QString stored = NullToString(rs->Field(QStringLiteral("Artist")));
        const QString artist = Caps(FormatCaption(stored));
        const QVariant n = rs->Field(QStringLiteral("TotalPlays"));
        // The marker is filled after the wording is chosen: a sum of 1 gives " (1 Play)" and 57
        // gives " (57 Total Plays)".
        const QString second = IsOne(n) ? QStringLiteral(" (%1 Play)") : QStringLiteral(" (%1 Total Plays)");
        entries.push_back({artist + QLatin1Char('\n') + Caps(second.arg(NullToString(n))), artist, stored});
    }
    return entries;
}

std::optional<std::vector<HomeListEntry>> QueryNewestSongs()
{
    return SongEntries(QStringLiteral("SELECT Artist, Title, Album, Filename, DateAdded FROM %1 "
                                      "ORDER BY DateAdded DESC, Artist ASC LIMIT %2"),
                       [](const Recordset& rs) {
                           const QString date = HomeDateText(NullToString(rs.Field(QStringLiteral("DateAdded"))));
                           // Only the words follow the all-caps setting; passing the whole text
                           // through Caps would also change letters within the date text.
                           return (gblnUseAllCaps ? QStringLiteral(" (ADDED ON ") : QStringLiteral(" (Added On ")) +
                                  date + QStringLiteral(")");
                       });
}

void GetMostPlayedSongs()
{
    // Without a home page the query isn't run at all.
    if (gfrmHome)
        FillList(gfrmHome->cmdPopularSong, QueryMostPlayedSongs());
}

void GetMostPlayedArtists()
{
    if (gfrmHome)
        FillList(gfrmHome->cmdPopularArtist, QueryMostPlayedArtists());
}

void GetNewestSongs()
{
    if (gfrmHome)
        FillList(gfrmHome->cmdNewSong, QueryNewestSongs());
}

#include "player/browse/HomeStatistics.h"

#include "common/Database.h"
#include "common/Globals.h"
#include "common/LibraryNames.h"
#include "common/TextHelpers.h"
#include "player/browse/BrowseState.h"
#include "player/browse/frmHome.h"

#include <QLabel>

namespace {

// The first column of the first row of a statement over the current table
// ("%1"); "Unknown" when there is no row or (for distinct counts) the count
// is 0; "" when the query could not run.
QString CountOf(const QString& sqlWithTable, bool distinct)
{
    const QString table = LibraryTableSql(gstrCurrentMusicLibrary);
    if (table.isEmpty())
        return {};
    const auto rs = GetRecordset(sqlWithTable.arg(table), Db::Libraries);
    if (!rs)
        return {};
    if (rs->Bof() || rs->Eof())
        return QStringLiteral("Unknown");
    const qint64 count = rs->Field(0).toLongLong();
    if (distinct && count == 0)
        return QStringLiteral("Unknown");
    return QString::number(count);
}

// A distinct count as the number of distinct values, the empty text and
// NULL each counting once.
QString DistinctCount(const QString& column, const QString& where = {})
{
    return CountOf(QStringLiteral("SELECT Count(*) FROM (SELECT DISTINCT %1 FROM %2%3)")
                       .arg(column, QStringLiteral("%1"), where),
                   true);
}

void SetPair(QLabel* label, QLabel* twin, const QString& text)
{
    if (label)
        label->setText(text);
    if (twin && label)
        twin->setText(label->text());
}

} // namespace

QString GetTotalNumberOfSongs()
{
    return CountOf(QStringLiteral("SELECT Count(*) FROM %1"), false);
}

QString GetTotalNumberOfArtists()
{
    return DistinctCount(QStringLiteral("Artist"));
}

QString GetTotalNumberOfCDs()
{
    return DistinctCount(QStringLiteral("Album"));
}

QString GetTotalNumberOfGenres()
{
    return DistinctCount(QStringLiteral("Genre"), QStringLiteral(" WHERE Genre IS NOT NULL AND Genre <> ''"));
}

QString GetThumbsUpSongs()
{
    return CountOf(QStringLiteral("SELECT Count(*) FROM %1 WHERE Rating = '1' OR Rating = '2' OR Rating = '3'"), false);
}

QString GetThumbsDownSongs()
{
    return CountOf(QStringLiteral("SELECT Count(*) FROM %1 WHERE Rating = '-1' OR Rating = '-2' OR Rating = '-3'"),
                   false);
}

QString GetNoRatingsSongs()
{
    return CountOf(QStringLiteral("SELECT Count(*) FROM %1 WHERE Rating = '0' OR Rating = '' OR Rating IS NULL"),
                   false);
}

void GetHomePageStatistics()
{
    frmHome* home = gfrmHome;
    if (!home)
        return;
    SetPair(home->lblCurrentLibrary, home->lblCurrentLibrary2, gstrCurrentMusicLibrary);
    SetPair(home->lblTotalCount, home->lblTotalCount2, GetTotalNumberOfSongs());
    SetPair(home->lblTotalArtists, home->lblTotalArtists2, GetTotalNumberOfArtists());
    SetPair(home->lblTotalCDs, home->lblTotalCDs2, GetTotalNumberOfCDs());
    SetPair(home->lblTotalGenres, home->lblTotalGenres2, GetTotalNumberOfGenres());
    SetPair(home->lblThumbsUp, home->lblThumbsUp2, GetThumbsUpSongs());
    SetPair(home->lblThumbsDown, home->lblThumbsDown2, GetThumbsDownSongs());
    SetPair(home->lblNoRatings, home->lblNoRatings2, GetNoRatingsSongs());
    SetPair(home->lblLaunch, home->lblLaunch2, gstrStartTime);
}

/*
 * Works out seven counts for the current library and puts them on the home page's label pairs.
 * ReadLibraryStatistics prefers the figures already gathered in the shared summary for the same
 * table and runs its own SQL statement only when there are none. Both ways deliver finished label
 * texts in the same field order, and a missing result turns into empty labels. The single-figure
 * getters each go through that whole read, so a caller that needs several figures should read
 * once, as GetHomePageStatistics does.
 */
#include "player/browse/HomeStatistics.h"

#include "common/Database.h"
#include "common/Globals.h"
#include "common/LibraryNames.h"
#include "common/TextHelpers.h"
#include "player/browse/BrowseState.h"
#include "player/browse/frmHome.h"
#include "player/library/LibraryPass.h"

#include <QLabel>

namespace {

// Every figure of the panel from one pass over the table: the distinct
// counts use the columns' own comparison, and a null name counts once as
// the distinct statements count it.
const QString kStatistics = QStringLiteral(
    "SELECT Count(*), "
    "Count(DISTINCT Artist) + (Count(Artist) < Count(*)), "
    "Count(DISTINCT Album) + (Count(Album) < Count(*)), "
    "Count(DISTINCT Genre) FILTER (WHERE Genre <> ''), "
    "Count(*) FILTER (WHERE Rating = '1' OR Rating = '2' OR Rating = '3'), "
    "Count(*) FILTER (WHERE Rating = '-1' OR Rating = '-2' OR Rating = '-3'), "
    "Count(*) FILTER (WHERE Rating = '0' OR Rating = '' OR Rating IS NULL) "
    "FROM %1");

// The twin takes the text back from the first label, so the two match whatever that label made of
// it; without a first label the twin keeps its old text.
void SetPair(QLabel* label, QLabel* twin, const QString& text)
{
    if (label)
        label->setText(text);
    if (twin && label)
        twin->setText(label->text());
}

} // namespace

std::optional<LibraryStatistics> ReadLibraryStatistics()
{
    const QString table = LibraryTableSql(gstrCurrentMusicLibrary);
    if (table.isEmpty())
        return std::nullopt;
    // A distinct count of no rows is unknown.
    const auto distinctText = [](qint64 n) { return n == 0 ? QStringLiteral("Unknown") : QString::number(n); };
    // At start-up the figures come from the scan of the library's names that
    // ran beside the window's building.
    if (const LibrarySummary* summary = SharedLibrarySummary(table); summary && summary->figures) {
        const LibraryFigures& f = *summary->figures;
        return LibraryStatistics{QString::number(f.songs),      distinctText(f.artists),
                                 distinctText(f.albums),        distinctText(f.genres),
                                 QString::number(f.thumbsUp),   QString::number(f.thumbsDown),
                                 QString::number(f.noRatings)};
    }
    // For artists and albums the bracketed comparison adds 1 when some names are null: 10 rows
    // with 8 artists set and 5 of them different give 5 + (8 < 10) = 6. Genres get no such
    // addition, and null or empty ones are not counted.
    const auto rs = GetRecordset(kStatistics.arg(table), Db::Libraries);
    // Counts without grouping give one row even for an empty table, so no row here means there is
    // no result to show.
    if (!rs || rs->Bof() || rs->Eof())
        return std::nullopt;
    const auto count = [&rs](int column) { return QString::number(rs->Field(column).toLongLong()); };
    const auto distinct = [&](int column) { return distinctText(rs->Field(column).toLongLong()); };
    // Column numbers follow the order of the SELECT list and the values follow the order of the
    // struct's fields; a change to one needs the others changed with it.
    return LibraryStatistics{count(0), distinct(1), distinct(2), distinct(3), count(4), count(5), count(6)};
}

QString GetTotalNumberOfSongs()
{
    const auto figures = ReadLibraryStatistics();
    return figures ? figures->songs : QString();
}

QString GetTotalNumberOfArtists()
{
    const auto figures = ReadLibraryStatistics();
    return figures ? figures->artists : QString();
}

QString GetTotalNumberOfCDs()
{
    const auto figures = ReadLibraryStatistics();
    return figures ? figures->cds : QString();
}

QString GetTotalNumberOfGenres()
{
    const auto figures = ReadLibraryStatistics();
    return figures ? figures->genres : QString();
}

QString GetThumbsUpSongs()
{
    const auto figures = ReadLibraryStatistics();
    return figures ? figures->thumbsUp : QString();
}

QString GetThumbsDownSongs()
{
    const auto figures = ReadLibraryStatistics();
    return figures ? figures->thumbsDown : QString();
}

QString GetNoRatingsSongs()
{
    const auto figures = ReadLibraryStatistics();
    return figures ? figures->noRatings : QString();
}

void GetHomePageStatistics()
{
    frmHome* home = gfrmHome;
    if (!home)
        return;
    // The library name doesn't depend on the counts, so it shows even when they can't be read.
    SetPair(home->lblCurrentLibrary, home->lblCurrentLibrary2, gstrCurrentMusicLibrary);
    // One statement for the seven figures; a failed one (reported by the
    // data layer) leaves every figure empty.
    const LibraryStatistics figures = ReadLibraryStatistics().value_or(LibraryStatistics{});
    SetPair(home->lblTotalCount, home->lblTotalCount2, figures.songs);
    SetPair(home->lblTotalArtists, home->lblTotalArtists2, figures.artists);
    SetPair(home->lblTotalCDs, home->lblTotalCDs2, figures.cds);
    SetPair(home->lblTotalGenres, home->lblTotalGenres2, figures.genres);
    SetPair(home->lblThumbsUp, home->lblThumbsUp2, figures.thumbsUp);
    SetPair(home->lblThumbsDown, home->lblThumbsDown2, figures.thumbsDown);
    SetPair(home->lblNoRatings, home->lblNoRatings2, figures.noRatings);
    SetPair(home->lblLaunch, home->lblLaunch2, gstrStartTime);
}

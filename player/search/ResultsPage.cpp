/*
 * Turns result counts and rows into page numbers, row indexes and display texts for the results
 * screen. FirstResultsPage builds the state of a new listing, HasResultsPage tests a page against
 * it before turning, and ResultRowIndex then maps each slot to its row. All functions work on
 * their arguments alone and change no shared state.
 */
#include "player/search/ResultsPage.h"

#include "common/TextHelpers.h"

#include <algorithm>

int ResultPageCount(int count)
{
    // Adding 5 before the integer division rounds up: 12 results give 17 / 6 = 2 pages, 13 give 18
    // / 6 = 3.
    return count <= 0 ? 0 : (count + kResultsOnPage - 1) / kResultsOnPage;
}

int ResultRowIndex(int page, int slot)
{
    // Page 2, slot 3 gives 6 + 3 - 1 = 8. The result is not checked against the number of rows, so
    // on a part-filled last page the caller must do that.
    return (page - 1) * kResultsOnPage + slot - 1;
}

QString ResultRangeText(int page, int total)
{
    const int first = (page - 1) * kResultsOnPage + 1;
    // The last page may be short: page 2 of 8 results runs from 7 to 8, not to 12.
    const int last = (page - 1) * kResultsOnPage + kResultsOnPage < total ? (page - 1) * kResultsOnPage + kResultsOnPage
                                                                          : total;
    return QStringLiteral("Displaying %1 - %2").arg(first).arg(last);
}

ResultsPageState FirstResultsPage(int count)
{
    // With no results page is still 1 but pageCount is 0, so HasResultsPage refuses even page 1.
    return {.page = 1, .pageCount = ResultPageCount(count), .count = std::max(0, count)};
}

bool HasResultsPage(const ResultsPageState& state, int page)
{
    return page >= 1 && page <= state.pageCount;
}

QString SongSlotCaption(const SearchResultRow& row, const QString& mark, const QString& sortBy, bool decade,
                        bool allCaps)
{
    const QString artist = FormatCaption(TrimBlanks(row.Artist));
    const QString title = FormatCaption(TrimBlanks(row.Title));
    QString caption;
    // Any other sort text, the empty one included, puts the artist first. With a decade the two
    // forms are "Artist - \nTitle (1985)" and "Title\n(Artist - 1985)".
    if (sortBy != QLatin1String("Title") && sortBy != QLatin1String("SongYear")) {
        caption = artist + QStringLiteral(" - \n") + title;
        if (decade)
            caption += QStringLiteral(" (") + row.SongYear + QStringLiteral(")");
    } else {
        caption = title + QStringLiteral("\n(") + artist;
        if (decade)
            caption += QStringLiteral(" - ") + row.SongYear;
        caption += QStringLiteral(")");
    }
    // Appended before the capitals are applied, so the mark is upper-cased too.
    caption += mark;
    return allCaps ? caption.toUpper() : caption;
}

QString ArtistSlotCaption(const QString& artist, const QString& count, bool firstDraw, bool allCaps)
{
    const QString name = TrimBlanks(artist);
    const QString n = TrimBlanks(count);
    // Compared as a number, so "1" and "1.0" both take the singular; text that is no number
    // converts to 0 and takes the plural.
    const bool one = n.toDouble() == 1.0;
    if (firstDraw)
        return TrimBlanks(FormatCaption(name) + QStringLiteral("\n(") + n +
                          (one ? QStringLiteral(" Selection)") : QStringLiteral(" Selections)")));
    const QString caption = name + QStringLiteral("\n(") + n + (one ? QStringLiteral(" Song)") : QStringLiteral(" Songs)"));
    // Only the name goes through FormatCaption here. The tail is cut at the length of the
    // unformatted name, because caption was built from that one.
    if (allCaps)
        return (FormatCaption(name) + caption.mid(name.size())).toUpper();
    return FormatCaption(caption);
}

QString RatingPictureName(const QString& rating)
{
    // Exact text matches: "0", or a rating with blanks around it, yields no picture.
    if (rating == QLatin1String("3"))
        return QStringLiteral("3ThumbsUp.gif");
    if (rating == QLatin1String("2"))
        return QStringLiteral("2ThumbsUp.gif");
    if (rating == QLatin1String("1"))
        return QStringLiteral("1ThumbUp.gif");
    if (rating == QLatin1String("-1"))
        return QStringLiteral("1ThumbDown.gif");
    if (rating == QLatin1String("-2"))
        return QStringLiteral("2ThumbsDown.gif");
    if (rating == QLatin1String("-3"))
        return QStringLiteral("3ThumbsDown.gif");
    return {};
}

QString SongCountText(int count, const QString& sortBy)
{
    if (count <= 0)
        return QStringLiteral("No Matching Songs Found");
    if (count == 1)
        return QStringLiteral("1 Song Found");
    // Artist order is the fallback for unknown sort texts, matching the caption order in
    // SongSlotCaption.
    QString order = QStringLiteral("Artist Name");
    if (sortBy == QLatin1String("Title"))
        order = QStringLiteral("Song Title");
    else if (sortBy == QLatin1String("SongYear"))
        order = QStringLiteral("Year");
    return QStringLiteral("%1 Songs Found (Ordered By %2)").arg(count).arg(order);
}

QString ArtistCountText(int count)
{
    if (count <= 0)
        return QStringLiteral("No Matching Artists Found");
    if (count == 1)
        return QStringLiteral("1 Matching Artist Found");
    return QStringLiteral("%1 Matching Artists Found").arg(count);
}

QString SearchTitleText(const QString& typed, bool titles)
{
    if (typed.isEmpty())
        return QStringLiteral("Search Results");
    return (titles ? QStringLiteral("Search Results For Track Titles Matching '")
                   : QStringLiteral("Search Results For Artist Names Matching '")) +
           typed + QStringLiteral("'");
}

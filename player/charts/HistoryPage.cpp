/*
 * Works out what the History screen shows from the counts, flags and rows passed in, without
 * keeping state or touching a widget. A page label becomes a page number, PlanHistoryPage turns
 * that into positions and visible controls, and HistoryPanelFor turns one row into the captions of
 * a panel.
 */
#include "player/charts/HistoryPage.h"

#include "common/TextHelpers.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

qint64 HistoryPageFromLabel(const QString& text)
{
    // Leading blanks and a sign are accepted and whatever follows the number is ignored, so "12 of
    // 30" gives 12.
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*([+-]?\\d+(?:\\.\\d*)?)"));
    const auto match = leadingNumber.match(text);
    const double value = match.hasMatch() ? match.captured(1).toDouble() : 0.0;
    // In the default rounding mode halves go to the even number: "2.5" gives page 2 and "3.5" page
    // 4.
    const qint64 page = qint64(std::nearbyint(value));
    return page < 1 ? 1 : page;
}

HistoryPagePlan PlanHistoryPage(qint64 count, qint64 page, bool showPlaylistButtons)
{
    HistoryPagePlan plan;
    plan.page = page < 1 ? 1 : page;
    plan.pageCount = HistoryPageCount(count);
    plan.firstPosition = (plan.page - 1) * kHistoryRowsPerPage + 1;
    // Entries from the first position to the end. With 23 entries page 3 starts at 21 and leaves 3
    // panels; page 4 starts at 31, and its -7 is clamped to 0.
    const qint64 left = count - plan.firstPosition + 1;
    plan.panelsFilled = int(std::clamp<qint64>(left, 0, kHistoryRowsPerPage));
    plan.clearVisible = count >= 1;
    plan.playlistVisible = count >= 2 && showPlaylistButtons;
    plan.pagingVisible = count > kHistoryRowsPerPage;
    return plan;
}

HistoryItemButtons PlanHistoryItemButtons(bool creditMode, qint32 credits, qint64 queueLength, bool showPlayNow,
                                          bool showRemove)
{
    HistoryItemButtons buttons;
    // When this fails, or the queue is shorter than 2, the buttons concerned stay nullopt rather
    // than false, so the form leaves them untouched.
    if (!creditMode || credits > 0) {
        buttons.play = true;
        if (queueLength >= 2)
            buttons.playNext = showPlayNow;
    }
    buttons.remove = showRemove;
    return buttons;
}

namespace {

QString ShownArtist(const QString& artist, bool reverseNames)
{
    const int comma = artist.indexOf(QStringLiteral(", "));
    if (!reverseNames || comma < 0)
        return artist;
    return artist.mid(comma + 2) + QLatin1Char(' ') + artist.left(comma);
}

QString Caption(const QString& text, bool allCaps)
{
    return FormatCaption(allCaps ? text.toUpper() : text);
}

} // namespace

HistoryPanelText HistoryPanelFor(const HistoryEntry& entry, qint64 position, bool allCaps, bool reverseNames)
{
    HistoryPanelText panel;
    panel.number = QString::number(position) + QLatin1Char('.');
    if (allCaps)
        panel.numberPointSize = position < 1000 ? 11.0 : 8.0;
    panel.artist = Caption(ShownArtist(entry.Artist, reverseNames), allCaps);
    panel.title = Caption(entry.Title, allCaps);
    panel.album = Caption(entry.Album, allCaps);
    // Without UseAllCaps a year of blanks counts as none.
    panel.yearShown = allCaps ? !entry.SongYear.isEmpty() : !entry.SongYear.trimmed().isEmpty();
    if (panel.yearShown)
        panel.year = Caption(entry.SongYear, allCaps);
    panel.time = FormatCaption(HistoryTimeText(entry.DateTimePlayed));
    return panel;
}

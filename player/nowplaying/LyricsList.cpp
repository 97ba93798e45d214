/*
 * Shows the model's lyric lines in the list and marks the current one. The rows are rebuilt only
 * when their texts differ, but all are restyled on each call, which is how the previously lit row
 * goes plain again.
 */
#include "player/nowplaying/LyricsList.h"

#include "player/playback/NowPlayingModel.h"
#include "player/playback/PlainLyrics.h"

#include <QFont>
#include <QListWidget>

namespace {

bool ListHolds(const QListWidget* list, const QStringList& lines)
{
    if (list->count() != lines.size())
        return false;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() != lines[i])
            return false;
    return true;
}

void SetLit(QListWidgetItem* item, bool lit, const QColor& colour)
{
    // An unlit row has its own colour removed, not replaced, so it falls back to the list's
    // palette.
    QFont font = item->font();
    font.setBold(lit);
    item->setFont(font);
    if (lit)
        item->setForeground(colour);
    else
        item->setData(Qt::ForegroundRole, QVariant());
    // A selected row would be painted in the selection colours instead.
    item->setSelected(false);
}

} // namespace

void DrawLyricsList(QListWidget* list, const NowPlayingState& state)
{
    if (!ListHolds(list, state.lyricLines)) {
        list->clear();
        list->addItems(state.lyricLines);
    }
    const bool ownIsYellow = list->palette().color(QPalette::Text) == QColor(255, 255, 0);
    const QColor lit = ownIsYellow ? QColor(255, 255, 255) : QColor(255, 255, 0);
    for (int i = 0; i < list->count(); ++i)
        SetLit(list->item(i), i == state.lyricLine - 1, lit);
    // Showing the line 29 below brings the current line to the top of a
    // 30-line page; past the end the list stays where it is.
    if (state.lyricLine > 0)
        if (QListWidgetItem* below = list->item(state.lyricLine + kLyricsLinesPerPage - 2))
            list->scrollToItem(below, QAbstractItemView::EnsureVisible);
}

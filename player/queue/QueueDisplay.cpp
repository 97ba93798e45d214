/*
 * Turns the queue into a model of one screen page and hands that to the current view, if there is
 * one. The model is built from the entries, the page number and the settings alone, so building it
 * needs no screen. The same redraw is reached from two sides: a listener object runs it after each
 * told change, and the refresh function runs it for changes outside the queue, then updates the
 * main window's count as well.
 */
#include "player/queue/QueueDisplay.h"

#include "common/PlayerSettings.h"
#include "common/TextHelpers.h"
#include "common/TimeHelpers.h"
#include "player/library/SongCaptions.h"
#include "player/queue/QueueScreenModel.h"
#include "player/queue/QueueSeams.h"
#include "player/queue/QueueScreenView.h"
#include "player/queue/QueueStore.h"

#include <cmath>

namespace {

QueueRowModel RowFor(const QueueEntry& entry, int index)
{
    QueueRowModel row;
    row.Visible = true;
    row.Entry = index;
    row.FileName = entry.FileName;
    row.Album = entry.Album;
    row.Number = QString::number(index + 1) + QLatin1Char('.');
    row.Artist = QueueCaption(QueueDisplayArtist(entry.Artist));
    row.Title = QueueCaption(entry.Title);
    row.AlbumCaption = QueueCaption(entry.Album);
    row.Year = gblnUseAllCaps ? entry.SongYear.toUpper() : entry.SongYear;
    row.YearVisible = !entry.SongYear.isEmpty();
    // A negative length leaves the time at its default; otherwise it is rounded to whole seconds
    // before it is formatted, so 215.6 counts as 216.
    const double seconds = TextToNumber(entry.Seconds);
    if (seconds >= 0)
        row.Time = SecondsToTime(qint32(std::nearbyint(seconds)));
    row.Video = IsVideoFileName(entry.FileName);
    return row;
}

} // namespace

int QueuePageCount(int n)
{
    const int waiting = n - 1;
    if (waiting <= 0)
        return 0;
    // Adding five before the division rounds up: 6 waiting entries give 11 / 6 = 1 page, 7 give 12
    // / 6 = 2.
    return (waiting + kQueueRowsPerPage - 1) / kQueueRowsPerPage;
}

bool IsVideoFileName(const QString& fileName)
{
    const QString name = TrimBlanks(fileName).toUpper();
    // MPEG needs its own test, as it does not end in MPG.
    return name.endsWith(QLatin1String("MPG")) || name.endsWith(QLatin1String("WMV")) ||
           name.endsWith(QLatin1String("AVI")) || name.endsWith(QLatin1String("MPEG"));
}

QString QueueDisplayArtist(const QString& artist) { return DisplayArtist(artist, gblnReverseNames); }

QString QueueCaption(const QString& text) { return PrepareCaption(text, gblnUseAllCaps); }

qint32 QueueSecondsRemaining(const std::vector<QueueEntry>& queue, qint32 secondsLeft)
{
    double total = 0;
    // Entry 0 is skipped because secondsLeft stands for it. The sum is rounded after each
    // addition, not once at the end, so two waiting songs of 10.4 seconds give 10, then 20, not
    // 21.
    for (std::size_t i = 1; i < queue.size(); ++i)
        total = std::nearbyint(total + TextToNumber(queue[i].Seconds));
    return qint32(total) + secondsLeft;
}

QueueScreenModel BuildQueueScreenModel(const std::vector<QueueEntry>& queue, int pageLabel)
{
    QueueScreenModel model;
    const int n = static_cast<int>(queue.size());
    const int page = pageLabel <= 0 ? 1 : pageLabel;
    model.Page = page;
    if (n >= 1) {
        model.NowPlaying = RowFor(queue[0], 0);
        model.NowPlayingVisible = true;
    }
    if (n >= 2) {
        model.FollowedByVisible = true;
        // The up-next mark is entry 1's whatever page is shown.
        model.FromRandom = queue[1].RandomUpNext ? QStringLiteral("Y") : QStringLiteral("N");
        for (int i = 1; i <= kQueueRowsPerPage; ++i) {
            // Page 2 covers entries 7 to 12: with 9 entries in the queue, the rows for 7 and 8 are
            // filled and the other four keep their defaults. A page past the end fills none.
            const int g = (page - 1) * kQueueRowsPerPage + i;
            if (g < n)
                model.Rows[std::size_t(i - 1)] = RowFor(queue[std::size_t(g)], g);
        }
    }
    model.SongCount = QString::number(n);
    const int pages = QueuePageCount(n);
    model.MaxPage = QString::number(pages);
    model.PageUpVisible = pageLabel > 1;
    model.PageDownVisible = pages > pageLabel;
    if (n >= 2) {
        model.CreatePlaylistVisible = gblnShowPlaylistButtons;
        model.ShuffleQueueVisible = gblnShowShuffleQueueButton;
        model.ClearQueueVisible = gblnShowClearQueueButton;
    }
    return model;
}

namespace {

void RedrawQueueScreen(const PlayQueue& queue)
{
    if (QueueScreenView* view = CurrentQueueScreenView())
        view->ShowQueue(BuildQueueScreenModel(queue.Entries(), QueuePageNumber()));
}

class ScreenRedraw final : public QueueListener {
public:
    void QueueChanged(const PlayQueue& queue, const QueueChanges&) override { RedrawQueueScreen(queue); }
};

} // namespace

QueueListener& QueueScreenRedraw()
{
    // One object for the whole run, so that adding and removing the listener mean the same
    // pointer.
    static ScreenRedraw redraw;
    return redraw;
}

void RefreshQueue()
{
    RedrawQueueScreen(ThePlayQueue());
    UpdateMainQueueCount();
}

qint32 GetQueueSecondsRemaining()
{
    return QueueSecondsRemaining(ThePlayQueue().Entries(), qint32(glngSecondsLeft));
}

void HideQueueRows()
{
    if (QueueScreenView* view = CurrentQueueScreenView())
        view->HideRows();
}

void ClearQueueSelection()
{
    if (QueueScreenView* view = CurrentQueueScreenView())
        view->ClearSelection();
}

QString NowPlayingWindowTitle(const QString& artistCaption, const QString& title)
{
    return QStringLiteral("Now Playing - ") + artistCaption + QStringLiteral(" - ") + FormatCaption(title);
}

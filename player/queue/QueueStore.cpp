/*
 * Answers the screens' questions about the play queue by reading it afresh on each call, and keeps
 * no copy. The page number lives in the screen's label or, without a screen, in gintQueuePage.
 * Count captions reach the displays through NotifyQueueCount, either on request or from the
 * CountLabel listener.
 */
#include "player/queue/QueueStore.h"

#include "player/queue/QueueScreenView.h"
#include "player/queue/QueueSeams.h"

int QueueCount() { return ThePlayQueue().Count(); }

bool QueueHasFile(const QString& fileName) { return ThePlayQueue().HasFile(fileName); }

// Index i here and in List3 is the same queue entry, as long as the queue does not change between
// the calls.
QStringList List4()
{
    QStringList names;
    for (const auto& entry : ThePlayQueue().Entries())
        names << entry.FileName;
    return names;
}

QStringList List3()
{
    QStringList texts;
    for (const auto& entry : ThePlayQueue().Entries())
        texts << entry.ArtistTitle;
    return texts;
}

bool QueueIsFull() { return ThePlayQueue().IsFull(); }

QString QueueCountCaption(int n)
{
    if (n <= 0)
        return QStringLiteral("No Songs");
    if (n == 1)
        return QStringLiteral("Last Song");
    return QString::number(n) + QStringLiteral(" Songs");
}

int QueuePageNumber()
{
    const QueueScreenView* view = CurrentQueueScreenView();
    return view ? view->PageLabel() : gintQueuePage;
}

void SetQueuePageNumber(int page)
{
    // Written even while a screen exists, so the number is still there once the screen is gone.
    gintQueuePage = page;
    if (QueueScreenView* view = CurrentQueueScreenView())
        view->SetPageLabel(page);
}

void UpdateMainQueueCount()
{
    // The main window and any other display listen (QueueSeams.h).
    NotifyQueueCount(QueueCountCaption(QueueCount()));
}

namespace {

class CountLabel final : public QueueListener {
public:
    void QueueChanged(const PlayQueue& queue, const QueueChanges& changes) override
    {
        // A change that leaves the count alone sends no caption.
        if (changes.CountChanged())
            NotifyQueueCount(QueueCountCaption(queue.Count()));
    }
};

} // namespace

QueueListener& QueueCountLabel()
{
    static CountLabel label;
    return label;
}

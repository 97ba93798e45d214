#include "player/queue/QueueStore.h"

#include "player/queue/QueuePlayback.h"
#include "player/queue/QueueScreenView.h"
#include "player/queue/QueueSeams.h"
#include "player/queue/QueueShuffle.h"

#include <QLabel>

#include <algorithm>

int QueueCount() { return static_cast<int>(gQueue.size()); }

bool QueueHasFile(const QString& fileName)
{
    return std::any_of(gQueue.begin(), gQueue.end(), [&](const QueueEntry& entry) {
        return entry.FileName.compare(fileName, Qt::CaseSensitive) == 0;
    });
}

QStringList List4()
{
    QStringList names;
    for (const auto& entry : gQueue)
        names << entry.FileName;
    return names;
}

QStringList List3()
{
    QStringList texts;
    for (const auto& entry : gQueue)
        texts << entry.ArtistTitle;
    return texts;
}

bool QueueIsFull() { return QueueCount() >= kQueueCapacity; }

namespace {

// Each entry taken in is an entry of its own, even one handed in twice.
QueueEntry Numbered(const QueueEntry& entry)
{
    QueueEntry numbered = entry;
    numbered.Serial = NextQueueEntrySerial();
    return numbered;
}

} // namespace

void AppendQueueEntry(const QueueEntry& entry)
{
    gQueue.push_back(Numbered(entry));
    NotifyQueueChanged();
}

void InsertQueueEntryNext(const QueueEntry& entry)
{
    // Into an empty queue the song becomes the one to play.
    if (gQueue.empty())
        gQueue.push_back(Numbered(entry));
    else
        gQueue.insert(gQueue.begin() + 1, Numbered(entry));
    NotifyQueueChanged();
}

bool RemoveQueueEntry(int index)
{
    if (index < 0 || index >= QueueCount())
        return false;
    gQueue.erase(gQueue.begin() + index);
    NotifyQueueChanged();
    return true;
}

bool MoveQueueEntry(int from, int to)
{
    const int n = QueueCount();
    if (from < 0 || from >= n || to < 0 || to >= n)
        return false;
    QueueEntry moving = std::move(gQueue[std::size_t(from)]);
    gQueue.erase(gQueue.begin() + from);
    gQueue.insert(gQueue.begin() + to, std::move(moving));
    NotifyQueueChanged();
    return true;
}

void RemoveWaitingQueueEntries()
{
    if (gQueue.size() < 2)
        return;
    gQueue.erase(gQueue.begin() + 1, gQueue.end());
    gQueue.shrink_to_fit();
    NotifyQueueChanged();
}

void ShuffleWaitingQueueEntries(std::mt19937& generator)
{
    ShuffleWaitingEntries(gQueue, generator);
    NotifyQueueChanged();
}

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
    gintQueuePage = page;
    if (QueueScreenView* view = CurrentQueueScreenView())
        view->SetPageLabel(page);
}

void UpdateMainQueueCount()
{
    // The main window and any other display listen (QueueSeams.h).
    NotifyQueueCount(QueueCountCaption(QueueCount()));
}

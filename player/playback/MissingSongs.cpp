#include "player/playback/MissingSongs.h"

#include "common/ProgramContext.h"
#include "common/SettingsStore.h"
#include "player/base/ScreenInterface.h"
#include "player/playback/PlaybackController.h"
#include "player/playback/PlaybackEngine.h"
#include "player/playback/PlaybackScreens.h"
#include "player/playback/PlaybackState.h"
#include "player/playback/QueuePlayer.h"
#include "player/queue/Credits.h"
#include "player/queue/PlayQueue.h"
#include "player/library/LibraryState.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kFolderCheckMs = 2000;

// The songs not found since the last one that started.
struct MissingRun {
    int count = 0;
    qint32 creditsBack = 0;
};
MissingRun gRun;
// The folder playback waits for; empty while it does not wait.
QString gWaitingFor;

QTimer& FolderCheck()
{
    static QTimer* timer = [] {
        auto* t = new QTimer(&ThePlaybackController());
        t->setInterval(kFolderCheckMs);
        QObject::connect(t, &QTimer::timeout, [] { MusicFolderWaitTick(); });
        return t;
    }();
    return *timer;
}

void ShowLasting(const QString& text)
{
    if (PlaybackScreens* screens = ScreenOf<PlaybackScreens>())
        screens->ShowLastingStatus(text);
    else
        ShowStatus(text);
}

void EndLasting()
{
    if (PlaybackScreens* screens = ScreenOf<PlaybackScreens>())
        screens->EndLastingStatus();
}

// A few other songs whose files tell a music folder that is there from a
// stand-in in its place: the queue's next ones and some spread over the
// library (a whole album queued may be the folder that went). A handful of
// stat calls, as the check runs at a start and every 2 s while it waits.
QStringList OtherLibraryFiles(const PlayQueue& queue)
{
    constexpr int kQueued = 3;
    constexpr size_t kSpread = 4;
    QStringList files;
    for (int i = 1; i < queue.Count() && i <= kQueued; ++i)
        files << queue.At(i).FileName;
    const size_t rows = List1.size();
    for (size_t k = 0; k < std::min(rows, kSpread); ++k)
        files << List1.Text(rows <= kSpread ? k : k * (rows - 1) / (kSpread - 1), SongCache::FileName);
    files.removeDuplicates();
    return files;
}

QString UnreachableFolderOf(const QString& fileName)
{
    const QString musicPath = ReadSetting(QStringLiteral("MusicPath"));
    return UnreachableMusicFolder(fileName, musicPath, OtherLibraryFiles(ThePlayQueue()));
}

QString CreditsBackText(qint32 credits)
{
    return credits == 1 ? QStringLiteral("1 Credit Given Back") : QStringLiteral("%1 Credits Given Back").arg(credits);
}

} // namespace

QString UnreachableMusicFolder(const QString& fileName, const QString& musicPath, const QStringList& libraryFiles)
{
    const QString root = QDir::cleanPath(musicPath.trimmed());
    if (musicPath.trimmed().isEmpty() || root == QLatin1String("/"))
        return {};
    const QString below = root + QLatin1Char('/');
    const QString file = QDir::cleanPath(fileName);
    if (!file.startsWith(below))
        return {};
    if (!QFileInfo(root).isDir())
        return root;
    // The music folder itself is no proof: a stand-in may hold its name.
    const QString folder = QFileInfo(file).path();
    if (QFileInfo::exists(file) || (folder != root && QFileInfo(folder).isDir()))
        return {};
    for (const QString& other : libraryFiles) {
        const QString path = QDir::cleanPath(other);
        if (path != file && path.startsWith(below) && QFileInfo::exists(path))
            return {};
    }
    return root;
}

QString SongsNotFoundText(int count, const QString& lastName, qint32 creditsBack)
{
    QString text = count <= 1 ? QStringLiteral("Song Not Found: ") + lastName
                              : QStringLiteral("%1 Songs Not Found, The Last: %2").arg(count).arg(lastName);
    if (creditsBack > 0)
        text += QStringLiteral(" - ") + CreditsBackText(creditsBack);
    return text;
}

QString MusicFolderGoneText(const QString& folder)
{
    return QStringLiteral("The music folder cannot be reached: %1. The queue waits, and plays on when the folder "
                          "is back.")
        .arg(QDir::toNativeSeparators(folder));
}

QString SongNotPlayedText(const QString& name, qint32 creditsBack)
{
    return QStringLiteral("Song Could Not Be Played: %1 - %2").arg(name, CreditsBackText(creditsBack));
}

void GiveBackUnplayedSong(const QueueEntry& head)
{
    if (head.Credits <= 0)
        return;
    GiveBackCredits(head.Credits);
    ShowStatus(SongNotPlayedText(QFileInfo(head.FileName).fileName(), head.Credits));
}

bool HoldForMissingSong(const QueueEntry& head)
{
    const QString folder = UnreachableFolderOf(head.FileName);
    if (!folder.isEmpty()) {
        if (gWaitingFor != folder) {
            qWarning() << "The music folder cannot be reached:" << folder;
            gWaitingFor = folder;
        }
        gblnPlaying = false;
        ShowLasting(MusicFolderGoneText(folder));
        FolderCheck().start();
        return true;
    }
    qWarning() << "Queued song file no longer exists:" << head.FileName;
    ++gRun.count;
    gRun.creditsBack += std::max<qint32>(0, head.Credits);
    GiveBackCredits(head.Credits);
    ShowStatus(SongsNotFoundText(gRun.count, QFileInfo(head.FileName).fileName(), gRun.creditsBack));
    return false;
}

void NoteSongStarted() { gRun = {}; }

bool WaitingForMusicFolder() { return !gWaitingFor.isEmpty(); }

void MusicFolderWaitTick()
{
    if (gWaitingFor.isEmpty()) {
        FolderCheck().stop();
        return;
    }
    const std::optional<QueueEntry> head = ThePlayQueue().Head();
    const QString folder = head ? UnreachableFolderOf(head->FileName) : QString();
    if (!folder.isEmpty())
        return;
    // Back (or nothing left that lies in it): the message goes, and the song
    // that waited starts from its beginning.
    gWaitingFor.clear();
    FolderCheck().stop();
    EndLasting();
    TheQueuePlayer().PlayIfIdle();
}

void ResetMissingSongs()
{
    gRun = {};
    gWaitingFor.clear();
    FolderCheck().stop();
    EndLasting();
}

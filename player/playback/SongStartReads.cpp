#include "player/playback/SongStartReads.h"

#include "player/playback/LyricData.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <memory>

namespace {

QThreadPool& Readers()
{
    // Two, so that one file that hangs (a dead network share) does not hold
    // every later song's lyrics behind it. Owned by the application, which
    // waits for them when it quits.
    static QThreadPool* pool = [] {
        auto* readers = new QThreadPool(QCoreApplication::instance());
        readers->setMaxThreadCount(2);
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, readers,
                         [readers] { readers->waitForDone(); });
        return readers;
    }();
    return *pool;
}

} // namespace

void StartSongStartRead(const QString& fileName, const QString& deferredCopy,
                        std::function<void(const SongStartRead&)> done)
{
    auto deliver = std::make_shared<std::function<void(const SongStartRead&)>>(std::move(done));
    Readers().start([fileName, deferredCopy, deliver] {
        SongStartRead read;
        // The side file's lines go in only where the tag has none of its own.
        if (!deferredCopy.isEmpty() && GetTagLyrics(deferredCopy).isEmpty())
            read.copied = WriteSynchronizedLyricsToTag(deferredCopy, fileName);
        if (!fileName.isEmpty())
            read.lyrics = GetTagLyrics(fileName);
        if (QObject* receiver = QCoreApplication::instance())
            QMetaObject::invokeMethod(receiver, [deliver, read] { (*deliver)(read); }, Qt::QueuedConnection);
    });
}

void FinishSongStartReads()
{
    Readers().waitForDone();
    QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
}

#include "player/playback/SongStartReads.h"

#include "player/playback/LyricData.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <memory>

namespace {

QThreadPool& Readers()
{
    // Two, so that one file that hangs (a dead network share) does not hold
    // every later song's lyrics behind it.
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool(QCoreApplication::instance());
        p->setMaxThreadCount(2);
        return p;
    }();
    return *pool;
}

} // namespace

void StartSongStartRead(const QString& fileName, const QString& deferredCopy,
                        std::function<void(const SongStartRead&)> done)
{
    QObject* receiver = QCoreApplication::instance();
    auto deliver = std::make_shared<std::function<void(const SongStartRead&)>>(std::move(done));
    Readers().start([fileName, deferredCopy, receiver, deliver] {
        SongStartRead read;
        // The side file's lines go in only where the tag has none of its own.
        if (!deferredCopy.isEmpty() && GetTagLyrics(deferredCopy).isEmpty())
            read.copied = WriteSynchronizedLyricsToTag(deferredCopy, fileName);
        if (!fileName.isEmpty())
            read.lyrics = GetTagLyrics(fileName);
        QMetaObject::invokeMethod(receiver, [deliver, read] { (*deliver)(read); }, Qt::QueuedConnection);
    });
}

void FinishSongStartReads()
{
    Readers().waitForDone();
    QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
}

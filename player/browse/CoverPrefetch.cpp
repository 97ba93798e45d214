/*
 * Loads a neighbouring page's covers in three steps: Start sorts out on the window thread what is
 * already in memory, one pool thread reads the rest, and a queued call back on the application's
 * thread swaps the result in. A generation number, shared by both directions, decides whether a
 * result still counts, while m_pending counts the prefetches not yet handed over.
 */
#include "player/browse/CoverPrefetch.h"

#include "skins/CoverCache.h"
#include "skins/CoverRendering.h"
#include "skins/SkinGlobals.h"

#include <QCoreApplication>
#include <QImage>
#include <QPointer>

#include <utility>

namespace {

struct Fetched {
    QString key;
    QImage image;
};

} // namespace

CoverPrefetch::CoverPrefetch(QObject* parent) : QObject(parent)
{
    // One page at a time, in the order asked for.
    m_pool.setMaxThreadCount(1);
}

CoverPrefetch::~CoverPrefetch()
{
    Cancel();
    m_pool.waitForDone();
}

void CoverPrefetch::Start(bool nextPage, const std::vector<PrefetchCover>& covers)
{
    const quint64 generation = ++m_generation;
    // The worker only reads the images folder; it gets its separator here,
    // on the window thread.
    if (!gstrImagesPath.endsWith(QLatin1Char('/')))
        gstrImagesPath += QLatin1Char('/');

    std::vector<Fetched> known;
    std::vector<PrefetchCover> toRead;
    for (const PrefetchCover& cover : covers) {
        const QString key = CoverKey(cover.songFile, cover.album);
        const QImage current = imglstCurrent().find(key);
        if (!current.isNull())
            known.push_back({key, current});
        else
            toRead.push_back(cover);
    }

    ++m_pending;
    QPointer<CoverPrefetch> self(this);
    m_pool.start([self, generation, nextPage, known = std::move(known), toRead = std::move(toRead)]() mutable {
        std::vector<Fetched> fetched = std::move(known);
        const QSize size(kCoverCacheSide, kCoverCacheSide);
        for (const PrefetchCover& cover : toRead) {
            const FoundCover found = FindCover(cover.songFile, cover.album, size);
            if (!found.image.isNull())
                fetched.push_back({CoverKey(cover.songFile, cover.album), found.image});
        }
        // The call is queued on the application object, so it can run after this prefetch is
        // destroyed; the QPointer check covers that case.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, generation, nextPage, fetched = std::move(fetched)] {
                if (!self)
                    return;
                // Counted down before the generation test, because a voided prefetch has finished
                // too; otherwise Busy would stay true and WaitForIdle would never return.
                --self->m_pending;
                if (generation != self->m_generation)
                    return;
                CoverImageList& list = nextPage ? imglstNext() : imglstPrev();
                // The list is replaced as a whole, so a cover without a picture is simply absent
                // from it.
                list.clear();
                for (const Fetched& f : fetched)
                    list.add(f.key, f.image);
            },
            Qt::QueuedConnection);
    });
}

void CoverPrefetch::Cancel()
{
    // Nothing is interrupted: a running read goes on to its end and its result fails the
    // generation test.
    ++m_generation;
}

void CoverPrefetch::WaitForIdle()
{
    // Once the pool is done every result is already queued, and the event loop below delivers
    // them. User input is held back meanwhile.
    m_pool.waitForDone();
    while (m_pending > 0)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

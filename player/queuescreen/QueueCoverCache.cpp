/*
 * Draws queue covers and keeps the finished pictures, so that a repeat draw skips the rendering.
 * On a miss RenderAlbumCover2 draws straight into the label, and the picture and tool tip are then
 * read back from the label into the shared map.
 */
#include "player/queuescreen/QueueCoverCache.h"

#include "skins/CoverRendering.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QPixmap>

namespace {

// The now-playing cover and two pages of rows, with room to spare.
constexpr int kMaxCovers = 32;

struct KeptCover {
    QPixmap picture;
    QString toolTip;
};

QHash<QString, KeptCover>& Covers()
{
    static QHash<QString, KeptCover> covers;
    return covers;
}

qint64 ModifiedMs(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() ? info.lastModified().toMSecsSinceEpoch() : -1;
}

// A missing file counts as -1, so a file that appears later also gives a new key.
QString CacheKey(const QLabel* target, const QString& fileName, const QString& album)
{
    return QStringLiteral("%1\n%2\n%3\n%4\n%5x%6")
        .arg(fileName, album)
        .arg(ModifiedMs(CoverKey(fileName, album)))
        .arg(ModifiedMs(fileName))
        .arg(target->width())
        .arg(target->height());
}

} // namespace

void DrawQueueCover(QLabel* target, const QString& fileName, const QString& album)
{
    if (!target)
        return;
    const QString key = CacheKey(target, fileName, album);
    if (const auto kept = Covers().constFind(key); kept != Covers().constEnd()) {
        target->setPixmap(kept->picture);
        target->setToolTip(kept->toolTip);
        return;
    }
    const CoverSource source = RenderAlbumCover2(target, fileName, album, std::nullopt, true);
    target->update();
    // A draw that found no cover is not kept, so the next one looks again.
    if (source == CoverSource::None)
        return;
    // The 33rd cover empties the whole map first, which also drops entries whose files have since
    // changed.
    if (Covers().size() >= kMaxCovers)
        Covers().clear();
    Covers().insert(key, {target->pixmap(), target->toolTip()});
}

void ClearQueueCoverCache() { Covers().clear(); }

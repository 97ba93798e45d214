#include "platform/ButtonImages.h"

#include <QCache>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>

namespace {

// Pictures are small; a few hundred entries cover every skin of a screen set.
QCache<QString, QImage>& ImageCache()
{
    static QCache<QString, QImage> cache(64 * 1024); // cost in KiB
    return cache;
}

int CostOf(const QImage& image)
{
    return std::max<int>(1, int(image.sizeInBytes() / 1024));
}

// The size to decode at: the file's own, scaled down (never up) to fit the
// bound, so a hostile 5,600-pixel picture costs no more than a drawn one.
QSize DecodeSize(const QSize& fileSize, const QSize& bound)
{
    if (!fileSize.isValid() || (fileSize.width() <= bound.width() && fileSize.height() <= bound.height()))
        return {};
    return fileSize.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

QImage ReadBounded(const QString& file, const QSize& bound)
{
    QImageReader reader(file);
    reader.setDecideFormatFromContent(true);
    const QSize scaled = DecodeSize(reader.size(), bound);
    if (scaled.isValid())
        reader.setScaledSize(scaled);
    QImage image = reader.read();
    // A reader that cannot scale while decoding still hands back no more
    // than the bound.
    if (!image.isNull() && (image.width() > bound.width() || image.height() > bound.height()))
        image = image.scaled(bound, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

QString CacheKey(const QString& file, const QString& variant)
{
    // The modification time is part of the key so that an edited skin file
    // is read again.
    return file + QLatin1Char('|') + QString::number(QFileInfo(file).lastModified().toMSecsSinceEpoch())
        + QLatin1Char('|') + variant;
}

const QSize kMaxBound(kMaxSkinPictureSide, kMaxSkinPictureSide);

} // namespace

QImage LoadSkinImage(const QString& path, QSize drawnSize)
{
    const QString file = NormalizeButtonPath(path);
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return {};
    const QSize bound = drawnSize.isValid() && !drawnSize.isEmpty() ? drawnSize.boundedTo(kMaxBound) : kMaxBound;
    const QString key = CacheKey(file, QStringLiteral("skin %1x%2").arg(bound.width()).arg(bound.height()));
    if (const QImage* cached = ImageCache().object(key))
        return *cached;
    const QImage image = ReadBounded(file, bound);
    if (!image.isNull())
        ImageCache().insert(key, new QImage(image), CostOf(image));
    return image;
}

QString NormalizeButtonPath(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

QImage LoadButtonImage(const QString& path, std::optional<QRgb> colourKey)
{
    const QString file = NormalizeButtonPath(path);
    if (file.isEmpty())
        return {};
    const QFileInfo info(file);
    if (!info.isFile())
        return {};
    const QString key = CacheKey(file, colourKey ? QString::number(*colourKey & 0xFFFFFF, 16) : QStringLiteral("-"));
    if (const QImage* cached = ImageCache().object(key))
        return *cached;

    QImage image = ReadBounded(file, kMaxBound);
    if (image.isNull())
        return {};
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (colourKey) {
        const QRgb keyRgb = *colourKey & 0xFFFFFF;
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(line[x]) == 255 && (line[x] & 0xFFFFFF) == keyRgb)
                    line[x] = 0;
            }
        }
    }
    ImageCache().insert(key, new QImage(image), CostOf(image));
    return image;
}

std::optional<QPoint> ReadCursorHotSpot(const QString& path)
{
    QFile file(NormalizeButtonPath(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // ICONDIR (reserved 0, type 2 = cursor, count) then 16-byte entries whose
    // bytes 4..7 hold the hot spot x and y.
    const QByteArray head = file.read(6 + 16);
    if (head.size() < 22)
        return std::nullopt;
    auto u16 = [&](int at) { return int(quint8(head[at])) | (int(quint8(head[at + 1])) << 8); };
    if (u16(0) != 0 || u16(2) != 2 || u16(4) < 1)
        return std::nullopt;
    return QPoint(u16(6 + 4), u16(6 + 6));
}

QCursor LoadButtonCursor(const QString& path)
{
    const QImage image = LoadButtonImage(path);
    if (image.isNull())
        return QCursor(Qt::PointingHandCursor);
    const std::optional<QPoint> hot = ReadCursorHotSpot(path);
    const QPoint spot = hot ? *hot : QPoint(image.width() / 2, image.height() / 2);
    return QCursor(QPixmap::fromImage(image), spot.x(), spot.y());
}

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

} // namespace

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
    // The modification time is part of the key so that an edited skin file
    // is read again.
    const QString key = file + QLatin1Char('|') + QString::number(info.lastModified().toMSecsSinceEpoch())
        + QLatin1Char('|') + (colourKey ? QString::number(*colourKey & 0xFFFFFF, 16) : QStringLiteral("-"));
    if (const QImage* cached = ImageCache().object(key))
        return *cached;

    QImageReader reader(file);
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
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

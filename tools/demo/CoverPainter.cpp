/*
 * Paints a square album cover from an album's names, year and two colours, and can pack it as JPEG
 * bytes. PaintCover works from back to front, from gradient, glows and rings to band, text and
 * frame, so the translucent layers blend over what is already there. Nothing is random: the year
 * alone places the glows.
 */
#include "CoverPainter.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace demo {

namespace {

// Draws `text` word-wrapped in `box`, shrinking the font until it fits.
void DrawFittedText(QPainter& painter, const QRect& box, const QString& text, QFont font, int flags)
{
    // Tries sizes in steps of two pixels. At 10 or below the text is drawn without another check,
    // so a very long name may still not fit. The font must have a pixel size; one set in points
    // reports -1 and skips the loop.
    for (; font.pixelSize() > 10; font.setPixelSize(font.pixelSize() - 2)) {
        const QRect needed = QFontMetrics(font).boundingRect(box, flags | Qt::TextWordWrap, text);
        if (needed.height() <= box.height() && needed.width() <= box.width())
            break;
    }
    painter.setFont(font);
    painter.drawText(box, flags | Qt::TextWordWrap, text);
}

} // namespace

QImage PaintCover(const DemoAlbum& album)
{
    QImage image(kCoverSize, kCoverSize, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const QColor top(album.colourTop), bottom(album.colourBottom);
    QLinearGradient background(0, 0, kCoverSize * 0.3, kCoverSize);
    background.setColorAt(0.0, top);
    background.setColorAt(1.0, bottom);
    // A new QImage has undefined pixels, so this opaque fill has to cover all of it before
    // anything is blended on top.
    painter.fillRect(image.rect(), background);

    // Soft light circles, placed from the album's year so each cover differs.
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        // The radius runs from a fifth of the cover to just under nine twentieths. With a size of
        // 600, year 1999 and i = 0, it is 120 + 5997 % 150 = 267, and the centre is (109, 55).
        const int r = kCoverSize / 5 + ((album.year * (i + 3)) % (kCoverSize / 4));
        const QPointF centre((album.year * (i + 7) * 13) % kCoverSize, (album.year * (i + 5) * 29) % kCoverSize);
        QRadialGradient glow(centre, r);
        glow.setColorAt(0.0, QColor(255, 255, 255, 70));
        glow.setColorAt(1.0, QColor(255, 255, 255, 0));
        painter.setBrush(glow);
        painter.drawEllipse(centre, r, r);
    }

    // A record-like motif of thin rings in the upper part.
    const QPointF disc(kCoverSize * 0.68, kCoverSize * 0.34);
    painter.setBrush(Qt::NoBrush);
    for (int ring = 0; ring < 9; ++ring) {
        painter.setPen(QPen(QColor(255, 255, 255, 40 + 12 * (ring % 3)), ring == 8 ? 3 : 1.5));
        // The radii grow from 0.05 to 0.274 of the cover. The largest ring reaches down to 0.34 +
        // 0.274 = 0.614, just above the band that starts at 0.62, so changing one figure means
        // checking the others.
        const double r = kCoverSize * (0.05 + 0.028 * ring);
        painter.drawEllipse(disc, r, r);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 150));
    painter.drawEllipse(disc, kCoverSize * 0.03, kCoverSize * 0.03);

    // A dark band at the foot for the names.
    const QRect band(0, kCoverSize * 62 / 100, kCoverSize, kCoverSize * 38 / 100);
    painter.fillRect(band, QColor(0, 0, 0, 110));

    const int margin = kCoverSize / 16;
    QFont title(QStringLiteral("DejaVu Serif"));
    title.setBold(true);
    title.setPixelSize(kCoverSize / 11);
    painter.setPen(Qt::white);
    DrawFittedText(painter, QRect(margin, band.top() + margin / 2, kCoverSize - 2 * margin, band.height() * 6 / 10),
                   album.album, title, Qt::AlignLeft | Qt::AlignVCenter);

    QFont artist(QStringLiteral("DejaVu Sans"));
    artist.setPixelSize(kCoverSize / 20);
    painter.setPen(QColor(255, 255, 255, 210));
    DrawFittedText(painter, QRect(margin, band.top() + band.height() * 6 / 10, kCoverSize - 2 * margin, band.height() * 3 / 10),
                   QStringLiteral("%1  \u00b7  %2").arg(album.band).arg(album.year), artist, Qt::AlignLeft | Qt::AlignVCenter);

    // A thin frame line, as on a printed sleeve.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 90), 2));
    painter.drawRect(QRectF(margin / 2.0, margin / 2.0, kCoverSize - margin, kCoverSize - margin));
    return image;
}

QByteArray CoverJpeg(const DemoAlbum& album)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed encode gives an empty array, which callers can test for.
    if (!PaintCover(album).save(&buffer, "JPG", 88))
        return {};
    return bytes;
}

} // namespace demo

/*
 * Draws the small picture for a song mark: a rounded coloured plate with black letters on it. The
 * letters and the plate colour come from one lookup, and each call paints a new pixmap.
 */
#include "player/base/SongMarks.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>

namespace {

struct MarkLook {
    QString letters;
    QColor colour;
};

MarkLook LookOf(SongMark mark)
{
    switch (mark) {
    case SongMark::Lyrics: return {QStringLiteral("L"), QColor(0x8E, 0xC8, 0xF0)};
    case SongMark::SynchronizedLyrics: return {QStringLiteral("SL"), QColor(0x3C, 0xC8, 0xE8)};
    case SongMark::Video: return {QStringLiteral("V"), QColor(0xE9, 0xB9, 0x49)};
    }
    return {};
}

} // namespace

QPixmap SongMarkPicture(SongMark mark)
{
    const MarkLook look = LookOf(mark);
    QPixmap pixmap(14, 12);
    // A new pixmap starts with undefined content; clearing it keeps the area outside the rounded
    // corners transparent.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(look.colour);
    // The plate is drawn without an outline; the pen must be set again afterwards because drawText
    // draws with it.
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(0, 0, 14, 12), 2, 2);
    p.setPen(Qt::black);
    QFont font(QStringLiteral("Liberation Sans"));
    // Two letters take a smaller face to fit the 14 pixels.
    font.setPixelSize(look.letters.size() > 1 ? 7 : 9);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(0, 0, 14, 12), Qt::AlignCenter, look.letters);
    return pixmap;
}

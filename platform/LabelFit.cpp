/*
 * Shrinks a label's font until its caption fits, and shortens the text when even the floor size is
 * too large. Two dynamic properties on the label carry state between calls: the size to start from
 * and the size the last fit chose. Measuring uses the label's present box, so a fit holds only
 * until the box changes.
 */
#include "platform/LabelFit.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QVariant>

#include <algorithm>

namespace {

QRectF Room(const QLabel& label)
{
    const int m = label.margin();
    return QRectF(label.contentsRect().adjusted(m, m, -m, -m));
}

int Flags(const QLabel& label)
{
    return int(label.alignment()) | (label.wordWrap() ? int(Qt::TextWordWrap) : 0);
}

bool Fits(const QFont& font, const QRectF& room, int flags, const QString& text)
{
    // The height is practically unlimited, so wrapped text shows its full need; the width is
    // checked too, as a word wider than the room cannot wrap.
    const QRectF need = QFontMetricsF(font).boundingRect(QRectF(0, 0, room.width(), 1e6), flags, text);
    return need.width() <= room.width() + 0.01 && need.height() <= room.height() + 0.01;
}

// The longest start of the text that fits the room with an ellipsis after
// it: a wrapped caption too long even at the floor ends in "…" on its last
// line instead of being cut off under it.
QString ElidedToRoom(const QFont& font, const QRectF& room, int flags, const QString& text)
{
    if (!(flags & Qt::TextWordWrap))
        return QFontMetricsF(font).elidedText(text, Qt::ElideRight, room.width());
    const QString ellipsis(QChar(0x2026));
    // `fits` is the longest start known to fit (0 is assumed) and `tooLong` one that does not. For
    // 40 characters the first try is 20, then 30 or 10.
    qsizetype fits = 0;
    qsizetype tooLong = text.size();
    while (tooLong - fits > 1) {
        const qsizetype middle = (fits + tooLong) / 2;
        if (Fits(font, room, flags, text.left(middle).trimmed() + ellipsis))
            fits = middle;
        else
            tooLong = middle;
    }
    return text.left(fits).trimmed() + ellipsis;
}

} // namespace

bool FitLabelTextFrom(QLabel* label, const QString& text, double points, QLabel* shadow, double floorPoints)
{
    if (!label)
        return false;
    QFont font = label->font();
    font.setPointSizeF(points);
    label->setFont(font);
    label->setProperty("designPoints", points);
    // Both sizes match the font, so an earlier text's shrinking has no effect on this fit.
    label->setProperty("fittedPoints", points);
    return FitLabelText(label, text, shadow, floorPoints);
}

bool LabelTextFits(const QLabel& label)
{
    return Fits(label.font(), Room(label), Flags(label), label.text());
}

bool FitLabelText(QLabel* label, const QString& text, QLabel* shadow, double floorPoints)
{
    if (!label)
        return false;
    const QRectF room = Room(*label);
    const int flags = Flags(*label);
    QFont font = label->font();
    // A font set since the last fit (a look's) is the size to start from.
    const QVariant fitted = label->property("fittedPoints");
    // With a design of 14 fitted at 11, a font still at 11 starts again from 14; a font now at 12
    // becomes the new design size.
    if (!fitted.isValid() || fitted.toDouble() != font.pointSizeF())
        label->setProperty("designPoints", font.pointSizeF());
    double size = label->property("designPoints").toDouble();
    font.setPointSizeF(size);
    while (size > floorPoints && !Fits(font, room, flags, text)) {
        // The last step lands on the floor itself, 8.3 going to 8.0. A design size already below
        // the floor is kept.
        size = std::max(floorPoints, size - 0.5);
        font.setPointSizeF(size);
    }
    const bool whole = Fits(font, room, flags, text);
    const QString shown = whole ? text : ElidedToRoom(font, room, flags, text);
    // The shadow takes the label's result without being measured, so both show the same text.
    for (QLabel* l : {label, shadow}) {
        if (!l)
            continue;
        l->setFont(font);
        l->setText(shown);
    }
    label->setProperty("fittedPoints", size);
    return whole;
}

/*
 * Makes the frames and text labels of the now-playing displays and changes their look. A frame
 * keeps its colours and styles as Qt properties, and each change passes through SetProperty, which
 * stores the value and has Restyle write the style sheet afresh. The ShapeFrame accessors forward
 * to the free functions, so both ways work on the same values. Label colours live in the palette
 * instead.
 */
#include "player/nowplaying/NowPlayingWidgets.h"

#include "platform/WinColor.h"

#include <QFrame>
#include <QLabel>

namespace {

void Restyle(QFrame* frame)
{
    // A property that was never set reads as 0 here, which counts as filled and without a border,
    // so MakeShape gives each one a value before the first call.
    const bool filled = frame->property("FillStyle").toInt() == 0;
    const bool bordered = frame->property("BorderStyle").toInt() != 0;
    const QString fill = filled ? FromWinColor(frame->property("FillColor").toLongLong()).name()
                                : QStringLiteral("transparent");
    const QString border = bordered ? QStringLiteral("%1px solid %2")
                                          .arg(frame->property("BorderWidth").toInt())
                                          .arg(FromWinColor(frame->property("BorderColor").toLongLong()).name())
                                    : QStringLiteral("none");
    // Naming the object in the selector keeps the style off child widgets, which a plain QFrame
    // rule would also reach, QLabel included. The frame therefore needs its object name first.
    // Styles 1 and 1 with width 2 give a transparent background and a "2px solid" border.
    frame->setStyleSheet(
        QStringLiteral("QFrame#%1 { background: %2; border: %3; }").arg(frame->objectName(), fill, border));
}

// A null frame is ignored, so callers can pass a frame that may not exist.
void SetProperty(QFrame* frame, const char* name, qint64 value)
{
    if (!frame)
        return;
    frame->setProperty(name, value);
    Restyle(frame);
}

} // namespace

// The starting properties are written directly and only the last goes through SetProperty, so the
// style sheet is built once, with all values in place. The shape starts transparent with a border,
// and its parent owns it.
QFrame* MakeShape(QWidget* parent, const QString& name, const QRect& pixels, int borderWidth, qint64 borderColour)
{
    auto* frame = new ShapeFrame(parent);
    frame->setObjectName(name);
    frame->setGeometry(pixels);
    // Lets clicks through to whatever lies beneath the shape.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->setProperty("BorderWidth", borderWidth);
    frame->setProperty("FillColor", qint64(0));
    frame->setProperty("FillStyle", 1);
    frame->setProperty("BorderStyle", 1);
    SetProperty(frame, "BorderColor", borderColour);
    return frame;
}

qint64 ShapeFrame::fillColor() const { return ShapeFillColor(this); }
qint64 ShapeFrame::borderColor() const { return ShapeBorderColor(this); }
int ShapeFrame::fillStyle() const { return ShapeFillStyle(this); }
int ShapeFrame::borderStyle() const { return ShapeBorderStyle(this); }
void ShapeFrame::setFillColor(qint64 colour) { SetShapeFillColor(this, colour); }
void ShapeFrame::setBorderColor(qint64 colour) { SetShapeBorderColor(this, colour); }
void ShapeFrame::setFillStyle(int style) { SetShapeFillStyle(this, style); }
void ShapeFrame::setBorderStyle(int style) { SetShapeBorderStyle(this, style); }

void SetShapeFillColor(QFrame* frame, qint64 colour) { SetProperty(frame, "FillColor", colour); }
void SetShapeFillStyle(QFrame* frame, int style) { SetProperty(frame, "FillStyle", style); }
void SetShapeBorderColor(QFrame* frame, qint64 colour) { SetProperty(frame, "BorderColor", colour); }
void SetShapeBorderStyle(QFrame* frame, int style) { SetProperty(frame, "BorderStyle", style); }
qint64 ShapeFillColor(const QFrame* frame) { return frame ? frame->property("FillColor").toLongLong() : 0; }
qint64 ShapeBorderColor(const QFrame* frame) { return frame ? frame->property("BorderColor").toLongLong() : 0; }

// A missing frame or property gives 1, not the 0 that a plain conversion would;
// ApplyNowPlayingFrame relies on this when the panel has no frame.
int ShapeFillStyle(const QFrame* frame)
{
    const QVariant style = frame ? frame->property("FillStyle") : QVariant();
    return style.isValid() ? style.toInt() : 1;
}

int ShapeBorderStyle(const QFrame* frame)
{
    const QVariant style = frame ? frame->property("BorderStyle") : QVariant();
    return style.isValid() ? style.toInt() : 1;
}

QLabel* MakeTextLabel(QWidget* parent, const QString& name, const QRect& pixels, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(pixels);
    // Shows the text as it is; otherwise QLabel could take a caption containing tags for rich
    // text.
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

CaptionLabels MakeCaptionLabels(QWidget* parent, const QString& name, const QRect& pixels, const QString& text,
                                int offset, double pointSize, Qt::Alignment alignment)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(pointSize);
    font.setBold(true);
    CaptionLabels pair;
    // The shadow is made first because later siblings are stacked on top, which puts the label
    // over it. With offset 2, a label at 10, 20 has its shadow at 12, 22.
    pair.shadow = MakeTextLabel(parent, name + QLatin1Char('2'), pixels.translated(offset, offset), text);
    pair.label = MakeTextLabel(parent, name, pixels, text);
    for (QLabel* label : {pair.shadow, pair.label}) {
        label->setFont(font);
        label->setAlignment(alignment);
        label->setWordWrap(true);
    }
    SetLabelColor(pair.shadow, 0);
    SetLabelColor(pair.label, 0xFFFFFF);
    return pair;
}

// Changes a copy of the label's palette, so its other colours are kept.
void SetLabelColor(QLabel* label, qint64 colour)
{
    if (!label)
        return;
    // The palette, where the look menus' colour items set it too (a style
    // sheet colour would hide theirs).
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, FromWinColor(colour));
    palette.setColor(QPalette::Text, FromWinColor(colour));
    label->setPalette(palette);
}

// Reads back one of the two roles SetLabelColor writes. A null label gives 0, the same as black.
qint64 LabelColor(const QLabel* label)
{
    return label ? ToWinColor(label->palette().color(QPalette::WindowText)) : 0;
}

#pragma once
// Widgets the Now Playing and equalizer screens share: frame shapes with a
// fill and a border, caption labels with their shadow twins, label colours.
#include <QFrame>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

// A rectangle shape that ignores the mouse. Its look lives in properties:
// BorderColor, BorderWidth, FillColor (colour numbers), FillStyle (1
// transparent, 0 solid) and BorderStyle (1 solid, 0 none). The declared
// properties are the ones the skin-editing primitives set, so that the
// look menus restyle the shape like any other element.
class ShapeFrame : public QFrame {
    Q_OBJECT
    Q_PROPERTY(qint64 fillColor READ fillColor WRITE setFillColor)
    Q_PROPERTY(qint64 borderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(int fillStyle READ fillStyle WRITE setFillStyle)
    Q_PROPERTY(int borderStyle READ borderStyle WRITE setBorderStyle)
public:
    using QFrame::QFrame;
    qint64 fillColor() const;
    qint64 borderColor() const;
    int fillStyle() const;
    int borderStyle() const;
    void setFillColor(qint64 colour);
    void setBorderColor(qint64 colour);
    void setFillStyle(int style);
    void setBorderStyle(int style);
};

// A shape at a pixel place.
QFrame* MakeShape(QWidget* parent, const QString& name, const QRect& pixels, int borderWidth, qint64 borderColour);
void SetShapeFillColor(QFrame* frame, qint64 colour);
void SetShapeFillStyle(QFrame* frame, int style);
void SetShapeBorderColor(QFrame* frame, qint64 colour);
void SetShapeBorderStyle(QFrame* frame, int style);
qint64 ShapeFillColor(const QFrame* frame);
int ShapeFillStyle(const QFrame* frame);
qint64 ShapeBorderColor(const QFrame* frame);
int ShapeBorderStyle(const QFrame* frame);

// A transparent plain-text label that lets clicks through to the screen.
QLabel* MakeTextLabel(QWidget* parent, const QString& name, const QRect& pixels, const QString& text = {});

struct CaptionLabels {
    QLabel* label = nullptr;
    QLabel* shadow = nullptr;
};
// A caption and its shadow (named with "2", offset right and down, drawn
// behind it in black).
CaptionLabels MakeCaptionLabels(QWidget* parent, const QString& name, const QRect& pixels, const QString& text,
                                int offset, double pointSize, Qt::Alignment alignment);

// A label's text colour (the palette, as the look menus set it).
void SetLabelColor(QLabel* label, qint64 colour);
qint64 LabelColor(const QLabel* label);

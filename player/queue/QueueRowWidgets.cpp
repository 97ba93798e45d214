/*
 * Builds and drives captions made of two stacked labels, white text over a black copy.
 * MakeLabelPair turns twips into pixels, creates both labels through MakeLabel and hands the text
 * to SetCaption. Later calls go through LabelPair, which holds plain pointers: the parent widget
 * owns the labels, so a pair must not be used after its parent is gone.
 */
#include "player/queue/QueueRowWidgets.h"

#include "platform/LabelFit.h"
#include "platform/Twips.h"
#include "platform/WinColor.h"

#include <QFont>

namespace {

QLabel* MakeLabel(QWidget* parent, const QString& name, const QRect& pixels, double pointSize, bool bold,
                  Qt::Alignment alignment, int index, const QColor& colour)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // A negative index leaves the property unset, so reading it gives an invalid value rather than
    // -1.
    if (index >= 0)
        label->setProperty("Index", index);
    label->setGeometry(pixels);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    label->setAttribute(Qt::WA_TranslucentBackground);
    // Clicks fall through to whatever lies beneath, so a caption never swallows a touch meant for
    // its row.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

} // namespace

void LabelPair::SetCaption(const QString& caption) const
{
    QString shown = caption;
    // "R&&B" is shown and stored as "R&B". Caption() returns that shown form, so passing it back
    // in would shorten a remaining "&&" again.
    shown.replace(QLatin1String("&&"), QLatin1String("&"));
    // A long name shrinks to fit its box rather than being cut.
    Text->setProperty("caption", shown);
    FitLabelText(Text, shown, Shadow);
}

QString LabelPair::Caption() const { return Text->property("caption").toString(); }

void LabelPair::SetVisible(bool visible) const
{
    Text->setVisible(visible);
    Shadow->setVisible(visible);
}

// Asks for the label's own hidden flag; isVisible() would also be false whenever a parent is not
// shown.
bool LabelPair::IsVisible() const { return !Text->isHidden(); }

LabelPair MakeLabelPair(QWidget* parent, const QString& name, const QRect& twips, const QString& caption,
                        double pointSize, bool bold, Qt::Alignment alignment, int index)
{
    const QRect pixels = TwipsRect(twips.x(), twips.y(), twips.width(), twips.height());
    LabelPair pair;
    // The shadow is created first because later siblings stack on top; swapping the two would put
    // black over white.
    pair.Shadow = MakeLabel(parent, name + QLatin1Char('2'), pixels.translated(1, 1), pointSize, bold, alignment,
                            index, Qt::black);
    pair.Text = MakeLabel(parent, name, pixels, pointSize, bold, alignment, index, Qt::white);
    pair.SetCaption(caption);
    return pair;
}

void LabelPair::SetTextColour(qint64 winColour) const
{
    QPalette palette = Text->palette();
    palette.setColor(QPalette::WindowText, FromWinColor(winColour));
    Text->setPalette(palette);
}

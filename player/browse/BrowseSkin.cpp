/*
 * Shared helpers with which the browse screens build and skin their controls: page buttons, slider
 * thumbs, frames, labels, captions and tags. Values such as a frame's border or a control's tag
 * are kept as dynamic properties on the widget, so plain Qt classes can carry them and later calls
 * can read them back. Most helpers accept a null control and then do nothing, which lets a screen
 * call them for controls it does not have.
 */
#include "player/browse/BrowseSkin.h"

#include "common/PlayerSettings.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "platform/Slider.h"
#include "platform/Twips.h"
#include "platform/WinColor.h"
#include "skins/SkinButton.h"
#include "skins/SkinPaths.h"

#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPixmap>

namespace {

// Rebuilds the style sheet from the two stored properties, so both must be set first. The selector
// carries the object name to keep the border off child frames: a frame named "box" with width 2
// and pure red gives "QFrame#box" with "2px solid #ff0000".
void ApplyFrameStyle(QFrame* frame)
{
    const QColor colour = FromWinColor(frame->property("BorderColor").toLongLong());
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { background: transparent; border: %2px solid %3; }")
                             .arg(frame->objectName())
                             .arg(frame->property("BorderWidth").toInt())
                             .arg(colour.name()));
}

} // namespace

void SkinPageButtons(QWidget* form, SkinnedButton* up, SkinnedButton* down, bool skinButtons)
{
    if (!up || !down)
        return;
    // Every skinning reads the buttons' stored looks back; only the first
    // registers them with the button library.
    SkinButton(form, up, skinButtons, std::nullopt, 3, 3, 11, 0, 0);
    abmSetPicture(up, SkinFile(QStringLiteral("PageUp.bmp")));
    abmSetPicturePressed(up, SkinFile(QStringLiteral("PageUp2.bmp")));
    SkinButton(form, down, skinButtons, std::nullopt, 3, 3, 11, 0, 0);
    abmSetPicture(down, SkinFile(QStringLiteral("PageDown.bmp")));
    abmSetPicturePressed(down, SkinFile(QStringLiteral("PageDown.bmp")));
    // With a touchscreen the hover picture is the normal one, so a button does not stay
    // highlighted where the finger last touched.
    abmSetPictureMouseOver(up, SkinFile(gblnTouchscreen ? QStringLiteral("PageUp.bmp") : QStringLiteral("PageUp2.bmp")));
    abmSetPictureMouseOver(down,
                           SkinFile(gblnTouchscreen ? QStringLiteral("PageDown.bmp") : QStringLiteral("PageDown2.bmp")));
}

void SetSliderThumb(Slider* slider, const QString& key, bool pressed)
{
    if (!slider)
        return;
    const QPixmap picture(SkinThumbPicture(key, pressed));
    // A picture that cannot be loaded leaves the previous thumb in place; the slider is redrawn
    // either way.
    if (!picture.isNull())
        slider->setThumbPicture(picture);
    slider->redraw();
}

void ApplySliderColor(Slider* slider, const QString& colourText)
{
    bool ok = false;
    // Empty or non-numeric text clears ok and the slider keeps its colour; " 255 " is trimmed and
    // read as 255.
    const qint64 colour = colourText.trimmed().toLongLong(&ok);
    if (slider && ok)
        slider->setBackColor(colour);
}

QFrame* MakeFrameShape(QWidget* parent, const QString& name, int leftTwips, int topTwips, int widthTwips,
                       int heightTwips, qint64 colour, int widthPixels)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setGeometry(TwipsRect(leftTwips, topTwips, widthTwips, heightTwips));
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The width is stored before the colour because SetFrameBorderColor applies the style at once
    // and reads both.
    frame->setProperty("BorderWidth", widthPixels);
    SetFrameBorderColor(frame, colour);
    return frame;
}

void SetFrameBorderColor(QFrame* frame, qint64 colour)
{
    if (!frame)
        return;
    frame->setProperty("BorderColor", colour);
    ApplyFrameStyle(frame);
}

qint64 FrameBorderColor(const QFrame* frame)
{
    // A frame without a stored colour also answers 0, the same as a null frame.
    return frame ? frame->property("BorderColor").toLongLong() : 0;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, int leftTwips, int topTwips, int widthTwips, int heightTwips,
                  const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(TwipsRect(leftTwips, topTwips, widthTwips, heightTwips));
    // Names containing markup characters such as "<" or "&" are shown literally instead of being
    // read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

void SetShadowPair(QLabel* label, QLabel* shadow, const QString& text)
{
    if (label)
        label->setText(text);
    if (shadow)
        shadow->setText(text);
}

QString TagOf(const QWidget* control)
{
    return control ? control->property("Tag").toString() : QString();
}

void SetTag(QWidget* control, const QString& tag)
{
    if (control)
        control->setProperty("Tag", tag);
}

void SetButtonCaption(SkinnedButton* button, const QString& caption)
{
    if (!button)
        return;
    // The caption goes to the button library and to the widget's own text, so the two stay equal.
    abmSetCaption(button, caption);
    button->setText(caption);
}

void ButtonLabelsMenu::Build(QWidget* owner, const looks::ButtonMenuTable& lookTable)
{
    form = owner;
    // Only the address is kept, so the table must outlive this menu.
    table = &lookTable;
    looks::ButtonLookMenuOf(form, lookTable);
}

void ButtonLabelsMenu::Run(QAbstractButton* button, bool textItems)
{
    // Without a table from Build nothing is shown. The flag is passed on inverted: textItems true
    // arrives as false.
    if (table)
        looks::ShowButtonLookMenu(*table, button, QString(), !textItems);
}

int KeyAsciiOf(const QKeyEvent* event)
{
    const QString text = event->text();
    // Only a single character from 32 to 254 counts. Keys without text, such as the arrows, and
    // control characters such as Enter (13) give -1.
    if (text.size() != 1 || text.at(0).unicode() < 32 || text.at(0).unicode() > 254)
        return -1;
    const QChar c = text.at(0);
    // Only ASCII letters are raised: "a" (97) gives 65, while "é" stays 233 and "5" stays 53.
    return c.isLetter() && c.unicode() < 128 ? c.toUpper().unicode() : c.unicode();
}

bool LoadPicture(QLabel* label, const QString& path)
{
    if (!label || path.isEmpty())
        return false;
    const QPixmap picture(path);
    // A file that cannot be read leaves the label's present picture untouched.
    if (picture.isNull())
        return false;
    label->setPixmap(picture);
    // The picture is stretched to the label's size, without keeping its proportions.
    label->setScaledContents(true);
    return true;
}

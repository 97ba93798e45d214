/*
 * Changes the look of a widget and records the change for the active skin. The choosing functions
 * open a dialog, convert the answer to a colour number or font, apply it and then store it as
 * text; the others take the new value from the caller. Skinned buttons keep their look in the
 * button library, so their state is read and written through the abm functions, while other
 * widgets are changed through properties, the palette or their font. Colours travel as Windows
 * colour numbers and become QColor only at the edge to Qt.
 */
#include "skins/SkinEditing.h"

#include "common/ProgramContext.h"
#include "common/SettingsStore.h"
#include "common/SqlText.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "platform/Slider.h"
#include "platform/WinColor.h"
#include "skins/SkinButton.h"
#include "skins/SkinDialogs.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinPaths.h"

#include <QAbstractButton>
#include <QDir>
#include <QMetaProperty>
#include <QWidget>

namespace {

// Empty until a hook is installed, so callers test it before calling; an empty std::function
// throws when called.
std::function<void()>& ActivityHook()
{
    static std::function<void()> hook;
    return hook;
}

void Store(const QString& key, const QString& value)
{
    // The active skin is read at the moment of storing, after a dialog has closed, not when the
    // edit began.
    WriteSkinSetting(gstrActiveSkin, key, value);
}

// Gives null for a null widget as well as for one of another class, so callers need only one test.
SkinnedButton* AsSkinnedButton(QWidget* w) { return qobject_cast<SkinnedButton*>(w); }

// For a widget without a parent window, window() is the widget itself.
QWidget* FormOf(QWidget* element) { return element ? element->window() : nullptr; }

const char* ColorPropertyName(int kind)
{
    switch (kind) {
    case kElementForeColor: return "foreColor";
    case kElementFillColor: return "fillColor";
    case kElementBorderColor: return "borderColor";
    case kElementTicColor: return "ticColor";
    default: return "backColor";
    }
}

// Writes a declared property; false when the widget has none of that name.
bool SetDeclaredProperty(QObject* object, const char* name, const QVariant& value)
{
    // indexOfProperty sees only properties declared with Q_PROPERTY. A dynamic property of the
    // same name gives -1, and the caller then takes its own fallback.
    const int at = object->metaObject()->indexOfProperty(name);
    if (at < 0)
        return false;
    const QMetaProperty prop = object->metaObject()->property(at);
    // A QColor property needs the number converted first; other types get the value as it is and
    // rely on Qt's conversion. A refused write also returns false, so the caller's fallback runs
    // then too.
    if (prop.metaType().id() == QMetaType::QColor)
        return prop.write(object, FromWinColor(value.toLongLong()));
    return prop.write(object, value);
}

std::optional<QColor> AskColor(QWidget* form, const QColor& initial)
{
    // The initial colour is the caller's choice, but the answer is remembered on the form in
    // either case. A cancel leaves the remembered colour as it was.
    const auto chosen = CurrentSkinDialogs().chooseColor(form, initial);
    if (chosen)
        SetFormDialogColor(form, *chosen);
    return chosen;
}

// Re-applies a skinned button's whole look from what the library holds,
// with the font given (used after a font change).
void ReapplyButtonLook(SkinnedButton* button, const QString& face, int size, bool bold, bool italic)
{
    // Text position 0 is the one the font and shadow functions here work on. Colours are passed on
    // as decimal text, the same form in which they are stored.
    const AbmTextSetting shadow = abmGetTextSettingOnPos(button, 0);
    SkinRectangleButton(button->parentWidget(), button,
                        {.caption = StripControlChars(abmGetCaption(button)),
                         .borderWidth = ButtonBorderWidth(button),
                         .font = face,
                         .fontSize = size,
                         .bold = bold,
                         .italic = italic,
                         .shadowMode = shadow.shadowDepth,
                         .shadowColor = QString::number(shadow.shadowColor),
                         .textColor = QString::number(abmGetForeColor(button)),
                         .mouseOverColor = QString::number(abmGetForeColorMouseOver(button)),
                         .pressedColor = QString::number(abmGetForeColorPressed(button)),
                         .shape = abmGetShape(button),
                         .style = abmGetSurface(button)},
                        {.texture = abmGetTexture(button)});
}

} // namespace

void SetSkinEditingActivityHook(std::function<void()> hook)
{
    ActivityHook() = std::move(hook);
}

void SetElementColor(QWidget* element, int kind, qint64 colour)
{
    if (!element)
        return;
    // A slider takes its tick and back colours through its own setters. Kinds outside 1 to 5 count
    // as the back colour, so kind 9 ends in setBackColor, while kinds 2 to 4 go on to the general
    // property handling below.
    if (auto* slider = qobject_cast<Slider*>(element)) {
        if (kind == kElementTicColor) {
            slider->setTickColor(colour);
            return;
        }
        if (kind == kElementBackColor || kind < 1 || kind > 5) {
            slider->setBackColor(colour);
            return;
        }
    }
    // An unknown kind maps to "backColor" here and to the default case below, so both steps treat
    // it as the background.
    if (SetDeclaredProperty(element, ColorPropertyName(kind), colour))
        return;
    QPalette palette = element->palette();
    switch (kind) {
    case kElementForeColor:
        // Widget classes draw their text with different palette roles: labels use WindowText, edit
        // fields Text and buttons ButtonText. Setting the three together makes the colour work for
        // each of them.
        palette.setColor(QPalette::WindowText, FromWinColor(colour));
        palette.setColor(QPalette::Text, FromWinColor(colour));
        palette.setColor(QPalette::ButtonText, FromWinColor(colour));
        element->setPalette(palette);
        break;
    case kElementFillColor:
    case kElementBorderColor:
    case kElementTicColor:
        // No palette role fits these kinds, so the number is kept as a dynamic property, where
        // ElementColor finds it again. Setting such a property does not repaint, hence the update.
        element->setProperty(ColorPropertyName(kind), colour);
        element->update();
        break;
    default:
        palette.setColor(QPalette::Window, FromWinColor(colour));
        palette.setColor(QPalette::Base, FromWinColor(colour));
        element->setPalette(palette);
        // Without this a child widget does not fill its area with the Window colour, and the new
        // background could stay invisible.
        element->setAutoFillBackground(true);
        break;
    }
}

qint64 ElementColor(const QWidget* element, int kind)
{
    if (!element)
        return 0;
    if (auto* slider = qobject_cast<const Slider*>(element)) {
        if (kind == kElementTicColor)
            return slider->tickColor();
        if (kind == kElementBackColor)
            return slider->backColor();
    }
    // property() finds declared and dynamic properties alike, so this reads back both ways in
    // which SetElementColor can have stored the colour. A QColor is turned back into a number; the
    // rest are numbers already.
    const QVariant v = element->property(ColorPropertyName(kind));
    if (v.isValid())
        return v.metaType().id() == QMetaType::QColor ? ToWinColor(v.value<QColor>()) : v.toLongLong();
    // Without a property, only text and back colour can be read from the palette; the other kinds
    // give 0, which is also the number for black.
    switch (kind) {
    case kElementForeColor: return ToWinColor(element->palette().color(QPalette::WindowText));
    case kElementBackColor: return ToWinColor(element->palette().color(QPalette::Window));
    default: return 0;
    }
}

void ApplyFont(QWidget* element, const QString& fontName, bool bold, bool italic, int size)
{
    if (!element)
        return;
    // Starts from the current font, so what is not set below, such as underline, is kept.
    QFont font = element->font();
    if (!fontName.isEmpty())
        font.setFamily(fontName);
    font.setBold(bold);
    font.setItalic(italic);
    if (size >= 1)
        font.setPointSize(size);
    element->setFont(font);
}

bool ChooseButtonFont(QWidget* element, const QString& fontKey, const QString& boldKey, const QString& italicKey,
                      const QString& sizeKey)
{
    if (!element)
        return false;
    SkinnedButton* button = AsSkinnedButton(element);
    if (button) {
        // The library's font record is copied to the widget first, because the dialog below opens
        // with the widget's font. A weight of 700 or more counts as bold.
        const AbmFont record = abmGetFontText(button, 0);
        ApplyFont(button, record.faceName.trimmed(), record.weight >= 700, record.italic, record.height);
    }
    const auto chosen = CurrentSkinDialogs().chooseFont(FormOf(element), element->font());
    if (!chosen)
        return false;
    // pointSize() is -1 for a font set in pixels; the element's present size is used then.
    const int size = chosen->pointSize() > 0 ? chosen->pointSize() : element->font().pointSize();
    ApplyFont(element, chosen->family(), chosen->bold(), chosen->italic(), size);
    // Read back from the widget, so the button look and the stored settings use the same values,
    // including a size that ApplyFont left unchanged.
    const QFont now = element->font();
    if (button)
        ReapplyButtonLook(button, now.family(), now.pointSize(), now.bold(), now.italic());
    Store(fontKey, now.family());
    Store(boldKey, SettingText(now.bold()));
    Store(italicKey, SettingText(now.italic()));
    Store(sizeKey, QString::number(now.pointSize()));
    return true;
}

qint64 ChooseElementColor(QWidget* element, const QString& key, int kind, bool apply)
{
    return PickElementColor(element, key, kind, apply).value_or(0);
}

std::optional<qint64> PickElementColor(QWidget* element, const QString& key, int kind, bool apply)
{
    if (!element)
        return std::nullopt;
    QWidget* form = FormOf(element);
    // The dialog starts at the colour last chosen on this form, not at the element's present
    // colour.
    const auto chosen = AskColor(form, FormDialogColor(form));
    if (!chosen)
        return std::nullopt;
    const qint64 colour = ToWinColor(*chosen);
    // With apply false the colour is only stored and returned, and the element keeps its look.
    if (apply)
        SetElementColor(element, kind, colour);
    Store(key, QString::number(colour));
    if (form)
        form->update();
    return colour;
}

void SetButtonTextShadow(QWidget* button, const QString& key, int kind, const QString& depth)
{
    if (!AsSkinnedButton(button))
        return;
    // The whole record is read, changed in a few fields and written back, so the other text
    // settings at this position survive. Kind 1 asks for the shadow's colour and kind 2 sets its
    // depth without a dialog; other kinds change and store nothing.
    AbmTextSetting record = abmGetTextSettingOnPos(button, 0);
    if (kind == 1) {
        // Starts at the shadow's present colour rather than the form's remembered one, though the
        // answer is remembered on the form.
        const auto chosen = AskColor(FormOf(button), FromWinColor(record.shadowColor));
        if (!chosen)
            return;
        record.shadowColor = ToWinColor(*chosen);
        record.use = true;
        abmSetTextSettingOnPos(button, 0, record, 0);
        Store(key, QString::number(record.shadowColor));
    } else if (kind == 2) {
        record.effect = AbmTextSetting::kEffectShadow;
        // Only the exact text "High" gives depth 2; other texts, including an empty one, give 1.
        record.shadowDepth = depth == QLatin1String("High") ? 2 : 1;
        record.use = true;
        abmSetTextSettingOnPos(button, 0, record, 0);
        Store(key, QString::number(record.shadowDepth));
    }
}

bool SetButtonShape(QWidget* button, const QString& key, int shape)
{
    // The library is asked first and the key is written only if it accepts, so a refused shape
    // never reaches the settings. SetButtonSurface works the same way.
    if (!abmSetShape(button, shape))
        return false;
    Store(key, QString::number(shape));
    return true;
}

bool SetButtonSurface(QWidget* button, const QString& key, int surface)
{
    if (!abmSetSurface(button, surface))
        return false;
    Store(key, QString::number(surface));
    return true;
}

void SetButtonBorderWidth(QWidget* button, const QString& key, int width)
{
    ApplyButtonBorderWidth(button, width);
    Store(key, QString::number(width));
}

void ChooseButtonTexture(QWidget* button, const QString& key)
{
    if (!AsSkinnedButton(button))
        return;
    const QString pattern = QStringLiteral("*.bmp;*.jpg;*.gif");
    const auto chosen = CurrentSkinDialogs().chooseFile(
        FormOf(button), ProgramFile(QStringLiteral("Textures")),
        QStringLiteral("Pictures (*.bmp *.jpg *.gif *.BMP *.JPG *.GIF)"));
    // Runs after a cancel too, since the time spent in the dialog counts as activity whatever the
    // answer.
    if (ActivityHook())
        ActivityHook()();
    // A result equal to the bare pattern text is not a picture path and is treated like a cancel.
    if (!chosen || chosen->isEmpty() || *chosen == pattern)
        return;
    abmSetTexture(button, *chosen);
    Store(key, *chosen);
}

qint64 ChooseButtonTextColor(QWidget* button, const QString& key, int kind)
{
    if (!AsSkinnedButton(button))
        return 0;
    QWidget* form = FormOf(button);
    // The dialog opens at the normal text colour whichever of the three states is being set.
    const auto chosen = AskColor(form, FromWinColor(abmGetForeColor(button)));
    if (!chosen)
        return 0;
    const qint64 colour = ToWinColor(*chosen);
    switch (kind) {
    case 1: abmSetForeColor(button, colour); break;
    case 2: abmSetForeColorMouseOver(button, colour); break;
    case 3: abmSetForeColorPressed(button, colour); break;
    default: break;
    }
    Store(key, QString::number(colour));
    button->update();
    if (form)
        form->update();
    // Black is also 0, so the result alone cannot tell black from a cancel.
    return colour;
}

void SetElementDisplayOption(QWidget* element, const QString& key, int kind, bool flag)
{
    if (!element)
        return;
    QString stored;
    switch (kind) {
    case 2: {
        const int fillStyle = flag ? 1 : 0;
        // Falls back to a dynamic property when the widget declares none, so the value can still
        // be read from the widget.
        if (!SetDeclaredProperty(element, "fillStyle", fillStyle))
            element->setProperty("fillStyle", fillStyle);
        element->update();
        stored = QString::number(fillStyle);
        break;
    }
    case 3: {
        // Reversed compared with the fill style: true gives 0 and false gives 1.
        const int borderStyle = flag ? 0 : 1;
        if (!SetDeclaredProperty(element, "borderStyle", borderStyle))
            element->setProperty("borderStyle", borderStyle);
        element->update();
        stored = QString::number(borderStyle);
        break;
    }
    default:
        element->setVisible(flag);
        // Kinds other than 1 to 3 also switch visibility but store an empty text under the key.
        stored = kind == 1 ? SettingText(flag) : QString();
        break;
    }
    Store(key, stored);
}

/*
 * Turns calls on plain widgets into reads and writes of a SkinnedButton. A call that takes a
 * button first casts its widget, and a failed cast ends in false or a default value instead of an
 * error. Simple look settings then go through SetField and GetField, which pick the ButtonLook
 * field by member pointer. Picture, texture and cursor files, the kind, the pressed value and the
 * enabled state go through the button's own methods. The one piece of state kept here is the set
 * of registered containers, which attaching a button does not consult.
 */
#include "platform/ButtonApi.h"

#include "platform/ButtonImages.h"
#include "platform/SkinnedButton.h"

#include <QFileInfo>
#include <QSet>

namespace {

// qobject_cast gives null both for a null widget and for a widget of another class, so the single
// null check in the callers covers both cases.
SkinnedButton* Button(QWidget* widget)
{
    return qobject_cast<SkinnedButton*>(widget);
}

// T is deduced from the field and from the value, and both must agree exactly. An int offered to a
// bool field does not compile, so callers convert first, as with onOff != 0. True means that the
// widget is a button; the value is not range-checked here.
template <typename T>
bool SetField(QWidget* widget, T ButtonLook::*field, const T& value)
{
    SkinnedButton* b = Button(widget);
    if (!b)
        return false;
    // The lambda holds field and value by reference, so changeLook has to run it before returning;
    // an edit kept for later would read dead references.
    b->changeLook([&](ButtonLook& look) { look.*field = value; });
    return true;
}

// For a widget that is not a button the answer comes from a fresh ButtonLook, so it follows that
// struct's initialisers. A caller cannot tell this from a button that still has the default value.
template <typename T>
T GetField(QWidget* widget, T ButtonLook::*field)
{
    const SkinnedButton* b = Button(widget);
    return b ? b->look().*field : ButtonLook{}.*field;
}

// Built on first use, so it does not depend on the order in which static objects are initialised.
// The pointers serve as keys; the set owns no widget and never looks inside one.
QSet<const QWidget*>& Containers()
{
    static QSet<const QWidget*> containers;
    return containers;
}

} // namespace

// Registering the same container again also returns true but skips the connect, so repeated calls
// do not pile up handlers.
bool abmContainerSubclass(QWidget* container)
{
    if (!container)
        return false;
    if (!Containers().contains(container)) {
        Containers().insert(container);
        // Without this removal, a later widget allocated at the same address would pass as
        // registered. The handler uses the pointer as a key and must not dereference it, since the
        // QWidget part is already gone when destroyed is emitted. Unregistering leaves the
        // connection in place, which does no harm because removing an absent key does nothing.
        QObject::connect(container, &QObject::destroyed, [container] { Containers().remove(container); });
    }
    return true;
}

// True when the container was registered until now, so a second call in a row returns false.
// Buttons already attached to it are not touched here.
bool abmContainerUnsubclass(QWidget* container)
{
    return container && Containers().remove(container);
}

bool abmIsContainer(const QWidget* container)
{
    return container && Containers().contains(container);
}

// The container is passed on as given and need not have been registered with abmContainerSubclass
// first.
bool abmButtonSubclassEx(QWidget* container, QWidget* button, int type)
{
    SkinnedButton* b = Button(button);
    if (!b)
        return false;
    b->setContainer(container);
    b->setKind(type);
    return true;
}

int abmGetButtonType(QWidget* button)
{
    const SkinnedButton* b = Button(button);
    return b ? b->kind() : kButtonPush;
}

// Hands over a complete look, where SetField edits one field of the current one. To change several
// settings together, edit the copy from abmGetLook and pass it back here.
bool abmSetLook(QWidget* button, const ButtonLook& look)
{
    SkinnedButton* b = Button(button);
    if (!b)
        return false;
    b->setLook(look);
    return true;
}

ButtonLook abmGetLook(QWidget* button)
{
    const SkinnedButton* b = Button(button);
    return b ? b->look() : ButtonLook{};
}

bool abmSetShape(QWidget* b, int v) { return SetField(b, &ButtonLook::shape, v); }
int abmGetShape(QWidget* b) { return GetField(b, &ButtonLook::shape); }
bool abmSetRoundness(QWidget* b, int v) { return SetField(b, &ButtonLook::roundness, v); }
int abmGetRoundness(QWidget* b) { return GetField(b, &ButtonLook::roundness); }
bool abmSetSurface(QWidget* b, int v) { return SetField(b, &ButtonLook::surface, v); }
int abmGetSurface(QWidget* b) { return GetField(b, &ButtonLook::surface); }
bool abmSetSpotlightOffsetY(QWidget* b, int v) { return SetField(b, &ButtonLook::spotlightOffsetY, v); }
int abmGetSpotlightOffsetY(QWidget* b) { return GetField(b, &ButtonLook::spotlightOffsetY); }

bool abmSetSpecialEffect(QWidget* b, int v) { return SetField(b, &ButtonLook::specialEffect, v); }
int abmGetSpecialEffect(QWidget* b) { return GetField(b, &ButtonLook::specialEffect); }
bool abmSetSpecialEffectFactor(QWidget* b, int v) { return SetField(b, &ButtonLook::specialEffectFactor, v); }
int abmGetSpecialEffectFactor(QWidget* b) { return GetField(b, &ButtonLook::specialEffectFactor); }
bool abmSetSmoothEdges(QWidget* b, int v) { return SetField(b, &ButtonLook::smoothEdges, v); }
int abmGetSmoothEdges(QWidget* b) { return GetField(b, &ButtonLook::smoothEdges); }
bool abmSetUseAntialiasing(QWidget* b, bool v) { return SetField(b, &ButtonLook::useAntialiasing, v); }
bool abmGetUseAntialiasing(QWidget* b) { return GetField(b, &ButtonLook::useAntialiasing); }

// One caption position is kept; other positions are refused.
bool abmSetFontText(QWidget* b, int position, const AbmFont& font)
{
    // The position is tested first, so a refused one returns false before the button is touched.
    return position == 0 && SetField(b, &ButtonLook::font, font);
}

AbmFont abmGetFontText(QWidget* b, int position)
{
    // A refused position answers a plain AbmFont, while position 0 on a widget that is not a
    // button answers the font of a default ButtonLook.
    return position == 0 ? GetField(b, &ButtonLook::font) : AbmFont{};
}

bool abmSetTextSettingOnPos(QWidget* b, int position, const AbmTextSetting& setting, int /*flags*/)
{
    return position == 0 && SetField(b, &ButtonLook::textSetting, setting);
}

AbmTextSetting abmGetTextSettingOnPos(QWidget* b, int position)
{
    return position == 0 ? GetField(b, &ButtonLook::textSetting) : AbmTextSetting{};
}

bool abmSetCaption(QWidget* button, const QString& caption)
{
    SkinnedButton* b = Button(button);
    if (!b)
        return false;
    // Text and flag change in one edit, which SetField cannot do as it writes a single field. The
    // flag is set for an empty string too, so an empty caption still counts as set.
    b->changeLook([&](ButtonLook& look) {
        look.caption = caption;
        look.captionSet = true;
    });
    return true;
}

QString abmGetCaption(QWidget* button)
{
    const SkinnedButton* b = Button(button);
    // Asks the button for the caption it shows rather than reading the stored look.caption.
    return b ? b->shownCaption() : QString();
}

bool abmSetCaptionWordWrapPerc(QWidget* b, int v) { return SetField(b, &ButtonLook::captionWordWrapPercent, v); }
int abmGetCaptionWordWrapPerc(QWidget* b) { return GetField(b, &ButtonLook::captionWordWrapPercent); }

bool abmSetBackColor(QWidget* b, qint64 c) { return SetField(b, &ButtonLook::backColor, c); }
qint64 abmGetBackColor(QWidget* b) { return GetField(b, &ButtonLook::backColor); }
bool abmSetBackColorInterior(QWidget* b, qint64 c) { return SetField(b, &ButtonLook::backColorInterior, c); }
qint64 abmGetBackColorInterior(QWidget* b) { return GetField(b, &ButtonLook::backColorInterior); }
bool abmSetBackColorFocus(QWidget* b, qint64 c) { return SetField(b, &ButtonLook::backColorFocus, c); }
qint64 abmGetBackColorFocus(QWidget* b) { return GetField(b, &ButtonLook::backColorFocus); }
bool abmSetBackColorMouseOver(QWidget* b, qint64 c) { return SetField(b, &ButtonLook::backColorMouseOver, c); }
qint64 abmGetBackColorMouseOver(QWidget* b) { return GetField(b, &ButtonLook::backColorMouseOver); }
bool abmSetBackColorPressed(QWidget* b, qint64 c) { return SetField(b, &ButtonLook::backColorPressed, c); }
qint64 abmGetBackColorPressed(QWidget* b) { return GetField(b, &ButtonLook::backColorPressed); }
bool abmSetBackColorContainer(QWidget* b, qint64 c) { return SetField(b, &ButtonLook::backColorContainer, c); }
qint64 abmGetBackColorContainer(QWidget* b) { return GetField(b, &ButtonLook::backColorContainer); }
bool abmSetBackColorDisabled(QWidget* b, qint64 c) { return SetField(b, &ButtonLook::backColorDisabled, c); }
qint64 abmGetBackColorDisabled(QWidget* b) { return GetField(b, &ButtonLook::backColorDisabled); }
bool abmSetHighlightColor(QWidget* b, qint64 c) { return SetField(b, &ButtonLook::highlightColor, c); }
qint64 abmGetHighlightColor(QWidget* b) { return GetField(b, &ButtonLook::highlightColor); }
bool abmSetForeColor(QWidget* b, qint64 c) { return SetField(b, &ButtonLook::foreColor, c); }
qint64 abmGetForeColor(QWidget* b) { return GetField(b, &ButtonLook::foreColor); }
bool abmSetForeColorMouseOver(QWidget* b, qint64 c) { return SetField(b, &ButtonLook::foreColorMouseOver, c); }
qint64 abmGetForeColorMouseOver(QWidget* b) { return GetField(b, &ButtonLook::foreColorMouseOver); }
bool abmSetForeColorPressed(QWidget* b, qint64 c) { return SetField(b, &ButtonLook::foreColorPressed, c); }
qint64 abmGetForeColorPressed(QWidget* b) { return GetField(b, &ButtonLook::foreColorPressed); }
bool abmSetForeColorDisabled(QWidget* b, qint64 c) { return SetField(b, &ButtonLook::foreColorDisabled, c); }
qint64 abmGetForeColorDisabled(QWidget* b) { return GetField(b, &ButtonLook::foreColorDisabled); }

bool abmSetTexture(QWidget* button, const QString& path)
{
    SkinnedButton* b = Button(button);
    return b && b->setTextureFile(path);
}

QString abmGetTexture(QWidget* b) { return GetField(b, &ButtonLook::texture); }
bool abmSetTextureMode(QWidget* b, int v) { return SetField(b, &ButtonLook::textureMode, v); }
int abmGetTextureMode(QWidget* b) { return GetField(b, &ButtonLook::textureMode); }
bool abmSetTextureBevelFactor(QWidget* b, int v) { return SetField(b, &ButtonLook::textureBevelFactor, v); }
int abmGetTextureBevelFactor(QWidget* b) { return GetField(b, &ButtonLook::textureBevelFactor); }
bool abmSetTextureLightIntensity(QWidget* b, int v) { return SetField(b, &ButtonLook::textureLightIntensity, v); }
int abmGetTextureLightIntensity(QWidget* b) { return GetField(b, &ButtonLook::textureLightIntensity); }

// The three picture setters differ in the ButtonState they pass; the getters read a separate look
// field for each state.
bool abmSetPicture(QWidget* button, const QString& path)
{
    SkinnedButton* b = Button(button);
    return b && b->setPictureFile(ButtonState::Normal, path);
}

QString abmGetPicture(QWidget* b) { return GetField(b, &ButtonLook::picture); }

bool abmSetPictureMouseOver(QWidget* button, const QString& path)
{
    SkinnedButton* b = Button(button);
    return b && b->setPictureFile(ButtonState::MouseOver, path);
}

QString abmGetPictureMouseOver(QWidget* b) { return GetField(b, &ButtonLook::pictureMouseOver); }

bool abmSetPicturePressed(QWidget* button, const QString& path)
{
    SkinnedButton* b = Button(button);
    return b && b->setPictureFile(ButtonState::Pressed, path);
}

QString abmGetPicturePressed(QWidget* b) { return GetField(b, &ButtonLook::picturePressed); }
bool abmSetPictureXOffset(QWidget* b, int v) { return SetField(b, &ButtonLook::pictureXOffset, v); }
int abmGetPictureXOffset(QWidget* b) { return GetField(b, &ButtonLook::pictureXOffset); }
bool abmSetPictureYOffset(QWidget* b, int v) { return SetField(b, &ButtonLook::pictureYOffset, v); }
int abmGetPictureYOffset(QWidget* b) { return GetField(b, &ButtonLook::pictureYOffset); }

// Any non-zero onOff enables, so -1 counts as on. An unknown event returns false and changes
// nothing.
bool abmEnableSound(QWidget* button, int event, int onOff)
{
    switch (event) {
    case kSoundDown: return SetField(button, &ButtonLook::soundDownEnabled, onOff != 0);
    case kSoundMouseOver: return SetField(button, &ButtonLook::soundMouseOverEnabled, onOff != 0);
    default: return false;
    }
}

// An unknown event gives 0, but a widget that is not a button gives the default look's flag.
int abmGetSoundEnabled(QWidget* button, int event)
{
    switch (event) {
    case kSoundDown: return GetField(button, &ButtonLook::soundDownEnabled) ? 1 : 0;
    case kSoundMouseOver: return GetField(button, &ButtonLook::soundMouseOverEnabled) ? 1 : 0;
    default: return 0;
    }
}

// The path is kept as given (a missing file simply plays nothing); the
// answer tells whether the file is there.
bool abmSetSoundMouseOver(QWidget* b, const QString& path)
{
    // The order matters: the path is stored first and the file tested second, so false can also
    // come back after a successful store. Only the test uses the normalised path: for skins\a.wav
    // it looks for skins/a.wav, while the look receives the backslash form. An empty path is
    // stored too and answers false.
    return SetField(b, &ButtonLook::soundMouseOver, path) && QFileInfo(NormalizeButtonPath(path)).isFile();
}

QString abmGetSoundMouseOver(QWidget* b) { return GetField(b, &ButtonLook::soundMouseOver); }

bool abmSetSoundDown(QWidget* b, const QString& path)
{
    return SetField(b, &ButtonLook::soundDown, path) && QFileInfo(NormalizeButtonPath(path)).isFile();
}

QString abmGetSoundDown(QWidget* b) { return GetField(b, &ButtonLook::soundDown); }

bool abmSetCursor(QWidget* button, const QString& path)
{
    SkinnedButton* b = Button(button);
    if (!b)
        return false;
    // No result is taken from the button, so true says nothing about whether the cursor file could
    // be read.
    b->setCursorFile(path);
    return true;
}

QString abmGetCursor(QWidget* b) { return GetField(b, &ButtonLook::cursor); }

bool abmSetValue(QWidget* button, int value)
{
    SkinnedButton* b = Button(button);
    if (!b)
        return false;
    b->setValue(value);
    return true;
}

int abmGetValue(QWidget* button)
{
    const SkinnedButton* b = Button(button);
    return b ? b->value() : 0;
}

bool abmSetEnabled(QWidget* button, int enabled)
{
    SkinnedButton* b = Button(button);
    if (!b)
        return false;
    b->setEnabled(enabled != 0);
    return true;
}

int abmGetEnabled(QWidget* button)
{
    const SkinnedButton* b = Button(button);
    // isEnabled also depends on the parents: inside a disabled parent this gives 0 even after
    // abmSetEnabled with 1.
    return b && b->isEnabled() ? 1 : 0;
}

void abmSetSoundPlayer(std::function<void(const QString&)> player)
{
    // The setter is static, so one player serves all buttons and a later call passes on a new one
    // for the whole program.
    SkinnedButton::setSoundPlayer(std::move(player));
}

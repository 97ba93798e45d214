#pragma once
// The 3-D button library's calls, one free function each, so that the skin
// code reads one-to-one with its design. The first argument names the button
// (or container) widget. Setters return false when the widget is not a
// SkinnedButton (or a file could not be loaded); getters then answer the
// default. Colours are Windows colour numbers.
#include "platform/ButtonLook.h"

#include <QString>
#include <QtGlobal>

#include <functional>

class QWidget;

// Containers: each registered container is its own group of option buttons.
bool abmContainerSubclass(QWidget* container);
bool abmContainerUnsubclass(QWidget* container);
bool abmIsContainer(const QWidget* container);
// Makes the button a 3-D button of the container: type 0 push, 2 check,
// 4 option (one pressed per container).
bool abmButtonSubclassEx(QWidget* container, QWidget* button, int type);
int abmGetButtonType(QWidget* button);

// The whole look at once.
bool abmSetLook(QWidget* button, const ButtonLook& look);
ButtonLook abmGetLook(QWidget* button);

// Shape and surface.
bool abmSetShape(QWidget* button, int shape);
int abmGetShape(QWidget* button);
bool abmSetRoundness(QWidget* button, int roundness);
int abmGetRoundness(QWidget* button);
bool abmSetSurface(QWidget* button, int surface);
int abmGetSurface(QWidget* button);
bool abmSetSpotlightOffsetY(QWidget* button, int offset);
int abmGetSpotlightOffsetY(QWidget* button);

// Border effect.
bool abmSetSpecialEffect(QWidget* button, int effect);
int abmGetSpecialEffect(QWidget* button);
bool abmSetSpecialEffectFactor(QWidget* button, int factor);
int abmGetSpecialEffectFactor(QWidget* button);
bool abmSetSmoothEdges(QWidget* button, int smooth);
int abmGetSmoothEdges(QWidget* button);
bool abmSetUseAntialiasing(QWidget* button, bool use);
bool abmGetUseAntialiasing(QWidget* button);

// Font and text effect; the position argument is the caption position (only 0).
bool abmSetFontText(QWidget* button, int position, const AbmFont& font);
AbmFont abmGetFontText(QWidget* button, int position = 0);
bool abmSetTextSettingOnPos(QWidget* button, int position, const AbmTextSetting& setting, int flags = 0);
AbmTextSetting abmGetTextSettingOnPos(QWidget* button, int position = 0);

// Caption shown by the library ("&&" shows as "&"); the control's own text
// stays apart.
bool abmSetCaption(QWidget* button, const QString& caption);
QString abmGetCaption(QWidget* button);
bool abmSetCaptionWordWrapPerc(QWidget* button, int percent);
int abmGetCaptionWordWrapPerc(QWidget* button);

// Colours.
bool abmSetBackColor(QWidget* button, qint64 colour);
qint64 abmGetBackColor(QWidget* button);
bool abmSetBackColorInterior(QWidget* button, qint64 colour);
qint64 abmGetBackColorInterior(QWidget* button);
bool abmSetBackColorFocus(QWidget* button, qint64 colour);
qint64 abmGetBackColorFocus(QWidget* button);
bool abmSetBackColorMouseOver(QWidget* button, qint64 colour);
qint64 abmGetBackColorMouseOver(QWidget* button);
bool abmSetBackColorPressed(QWidget* button, qint64 colour);
qint64 abmGetBackColorPressed(QWidget* button);
bool abmSetBackColorContainer(QWidget* button, qint64 colour);
qint64 abmGetBackColorContainer(QWidget* button);
bool abmSetBackColorDisabled(QWidget* button, qint64 colour);
qint64 abmGetBackColorDisabled(QWidget* button);
bool abmSetHighlightColor(QWidget* button, qint64 colour);
qint64 abmGetHighlightColor(QWidget* button);
bool abmSetForeColor(QWidget* button, qint64 colour);
qint64 abmGetForeColor(QWidget* button);
bool abmSetForeColorMouseOver(QWidget* button, qint64 colour);
qint64 abmGetForeColorMouseOver(QWidget* button);
bool abmSetForeColorPressed(QWidget* button, qint64 colour);
qint64 abmGetForeColorPressed(QWidget* button);
bool abmSetForeColorDisabled(QWidget* button, qint64 colour);
qint64 abmGetForeColorDisabled(QWidget* button);

// Texture: an unreadable file leaves abmGetTexture empty (false returned).
bool abmSetTexture(QWidget* button, const QString& path);
QString abmGetTexture(QWidget* button);
bool abmSetTextureMode(QWidget* button, int mode);
int abmGetTextureMode(QWidget* button);
bool abmSetTextureBevelFactor(QWidget* button, int factor);
int abmGetTextureBevelFactor(QWidget* button);
bool abmSetTextureLightIntensity(QWidget* button, int intensity);
int abmGetTextureLightIntensity(QWidget* button);

// Pictures: an empty path removes the picture; an unreadable file keeps the
// previous picture (false returned).
bool abmSetPicture(QWidget* button, const QString& path);
QString abmGetPicture(QWidget* button);
bool abmSetPictureMouseOver(QWidget* button, const QString& path);
QString abmGetPictureMouseOver(QWidget* button);
bool abmSetPicturePressed(QWidget* button, const QString& path);
QString abmGetPicturePressed(QWidget* button);
bool abmSetPictureXOffset(QWidget* button, int offset);
int abmGetPictureXOffset(QWidget* button);
bool abmSetPictureYOffset(QWidget* button, int offset);
int abmGetPictureYOffset(QWidget* button);

// Sounds: event 2 the pointer entering, 0 a press; onOff 1 or 0. The file
// setters keep the path as given and answer whether the file exists.
bool abmEnableSound(QWidget* button, int event, int onOff);
int abmGetSoundEnabled(QWidget* button, int event);
bool abmSetSoundMouseOver(QWidget* button, const QString& path);
QString abmGetSoundMouseOver(QWidget* button);
bool abmSetSoundDown(QWidget* button, const QString& path);
QString abmGetSoundDown(QWidget* button);

// Pointer from a .cur file.
bool abmSetCursor(QWidget* button, const QString& path);
QString abmGetCursor(QWidget* button);

// Pressed state (any non-zero value pressed) and enabling.
bool abmSetValue(QWidget* button, int value);
int abmGetValue(QWidget* button);
bool abmSetEnabled(QWidget* button, int enabled);
int abmGetEnabled(QWidget* button);

// Program-wide hook for the button sounds (see SkinnedButton::setSoundPlayer).
void abmSetSoundPlayer(std::function<void(const QString&)> player);

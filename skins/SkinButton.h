#pragma once
// Button skinning from the Skins table: SkinButton reads a button's rows of
// the active skin and applies them (or the caller's fallbacks) through
// SkinRectangleButton, which sets the whole look through the button API in
// a fixed order. Containers and buttons are
// passed as the widgets themselves.
#include "skins/SkinTable.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QAbstractButton;
class QWidget;

// The property words of a button key, in the order SkinButton compares them.
const QStringList& ButtonSkinProperties();

// The caller's fallbacks (design defaults: shape 0, border 1, size 10,
// style 5; a style of 0 stands for 5).
struct ButtonSkinDefaults {
    QString caption;   // the button's current caption
    int shape = 0;
    int borderWidth = 1;
    int fontSize = 10;
    int style = 5;
};

// The look SkinButton hands to SkinRectangleButton.
struct ButtonSkinValues {
    QString caption;
    int borderWidth = 1;
    QString font;
    int fontSize = 10;
    bool bold = true;
    bool italic = false;
    int shadowMode = 1;
    QString shadowColor;
    QString textColor;
    QString mouseOverColor;
    QString pressedColor;
    int shape = 0;
    int style = 5;

    friend bool operator==(const ButtonSkinValues&, const ButtonSkinValues&) = default;
};

// The look rules on a set of rows in table order: a row counts for a
// property only when its name is exactly (with case) key + property; a
// later row replaces an earlier one; a missing or empty value takes its
// fallback. Nothing when a stored number or Boolean does not convert (the
// button then keeps its look).
std::optional<ButtonSkinValues> ResolveButtonSkin(const SkinRows& rows, const QString& key,
                                                  const ButtonSkinDefaults& defaults);

// The key of a button: its objectName, then the index when one is given.
QString ButtonSkinKey(const QWidget* button, std::optional<int> index);

// Conversions of stored texts: a whole
// number (halves to even, 16-bit range) and a Boolean ("True"/"False" in
// any case, or a number: non-zero is true).
std::optional<int> SkinTextToInt16(const QString& text);
std::optional<bool> SkinTextToBool(const QString& text);
// The colour number in a colour text; 0 (black) when it is not a number.
qint64 SkinColorNumber(const QString& text);

// Reloads the shared button-look values (SkinGlobals.h) a screen's skin
// step starts from: the rectangle border width and the text font size (two
// under the stored size) from the stored texts' leading numbers, rounded
// (0 when there is none); the text's bold, italic and underline flags and
// the shadow mode only when their texts convert, otherwise they keep what
// was loaded before. The fonts' names are each screen's own choice.
void LoadSharedButtonLook();

void SkinButton(QWidget* container, QAbstractButton* button, bool subclass,
                std::optional<int> index = std::nullopt, int shape = 0, int borderWidth = 1,
                int fontSize = 10, int buttonType = 0, int style = 5);

// How SkinRectangleButton attaches a look: subclass first registers the
// button with the button library as buttonType; texture is a setting name,
// or a file path when it holds a path separator after its first character
// (empty: the skin's ButtonTextureRectangle picture).
struct RectangleButtonOptions {
    bool subclass = false;
    int buttonType = 0;
    QString texture;
};

// Applies one whole look. Colour texts are decimal colour numbers; an empty
// text selects the built-in colour.
void SkinRectangleButton(QWidget* container, QAbstractButton* button, const ButtonSkinValues& look,
                         const RectangleButtonOptions& options = {});

// The splash screen's progress label: while a skinning pass counts buttons,
// SkinButton also puts its "Setting Up Button #n" text there. The start-up
// code installs the sink while the splash is open and removes it (empty
// function) when the splash closes, so later writes are dropped.
using SkinSplashLabelSink = std::function<void(const QString&)>;
void SetSkinSplashLabelSink(SkinSplashLabelSink sink);

// The fixed look of the option screens' check buttons.
void SkinOptionCheckButton(QWidget* container, QAbstractButton* button, bool subclass);

// Pressed state of a toggle or group button.
void SetButtonValue(QWidget* button, bool value);

// The button's texture: the skin's ButtonTextureRectangle.bmp first, then
// the file (or the active skin's value of the setting name) when it exists.
// A stored path from another system (not an absolute path here) counts as
// missing.
void SetButtonTexture(QWidget* button, const QString& settingName, const QString& filePath = QString());

// The border effect of a border width (0 none, 1..3 thin..thick); other
// widths change nothing. Each call is made in turn.
void ApplyButtonBorderWidth(QWidget* button, int borderWidth);
// The border width the button shows (inverse of the above).
int ButtonBorderWidth(QWidget* button);

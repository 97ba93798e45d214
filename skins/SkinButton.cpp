/*
 * Turns the active skin's stored texts into a button's look and applies it through the button API.
 * SkinButton builds the button's key, fetches the rows for it, lets ResolveButtonSkin merge them
 * with the caller's fallbacks into one typed look, and passes that to SkinRectangleButton.
 * Resolving comes first and is all or nothing, so a bad number or flag leaves the button
 * untouched. Sounds, capitals and the touchscreen rule come from global flags read while a look is
 * applied, so a changed flag shows only after the button is skinned again.
 */
#include "skins/SkinButton.h"

#include "common/SettingsStore.h"

#include "common/ErrorReport.h"
#include "common/PathHelpers.h"
#include "common/ProgramContext.h"
#include "common/SqlText.h"
#include "common/TextHelpers.h"
#include "platform/ButtonApi.h"
#include "platform/WinColor.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinPaths.h"

#include <QAbstractButton>
#include <QDir>
#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// These values index the list from ButtonSkinProperties, so both must keep the same order:
// kFontSize is 3 and entry 3 there is "FontSize". A new property goes into both at the same place,
// before kPropertyCount, which sizes the array in ResolveButtonSkin.
enum Property { kCaption, kBorderWidth, kFont, kFontSize, kFontBold, kFontItalic, kTextShadowMode,
                kTextColorShadow, kTextColor, kTextColorMouseOver, kTextColorPressed, kShape, kStyle,
                kPropertyCount };

const QString kFatalText = QStringLiteral("Velmora cannot continue due to an unexpected fatal error.");

// Every caller returns straight after this call, so if the message comes back the remaining steps
// for that button are skipped.
void ReportFatal(const QString& procedure, const QString& what)
{
    ShowErrorMessage({.message = kFatalText,
                      .module = QStringLiteral("modGlobal"),
                      .procedure = procedure,
                      .number = 0,
                      .description = what,
                      .icon = MessageIcon::Error,
                      .fatal = true});
}

QString ButtonTextureFile(const QString& ext)
{
    return SkinFile(QStringLiteral("ButtonTextureRectangle") + ext);
}

// The local static is built on first use, so it exists whether a sink is installed or a button is
// skinned first. While it holds an empty function, SkinButton skips the call.
SkinSplashLabelSink& SplashLabelSink()
{
    static SkinSplashLabelSink sink;
    return sink;
}

QString FocusSound() { return ProgramFile(QStringLiteral("focus.wav")); }
QString HandCursor() { return ProgramFile(QStringLiteral("Images/Hand.cur")); }

// Each sound is switched off explicitly when its flag is false, so skinning a button again also
// removes a sound it was given earlier.
void ApplySounds(QWidget* button)
{
    if (gblnMouseOverSound) {
        abmEnableSound(button, kSoundMouseOver, 1);
        abmSetSoundMouseOver(button, FocusSound());
    } else {
        abmEnableSound(button, kSoundMouseOver, 0);
    }
    if (gblnMouseClickSound) {
        abmEnableSound(button, kSoundDown, 1);
        abmSetSoundDown(button, FocusSound());
    } else {
        abmEnableSound(button, kSoundDown, 0);
    }
}

// A texture argument names a file when it holds a path separator (a
// backslash counts only after the first character).
bool IsTexturePath(const QString& texture)
{
    return texture.contains(QLatin1Char('/')) || texture.indexOf(QLatin1Char('\\')) > 0;
}

// A stored path that can be used here: absolute on this system and
// readable. Windows paths from another machine are not absolute here.
bool UsableTextureFile(const QString& path)
{
    return !path.isEmpty() && QDir::isAbsolutePath(path) && FileExists(path);
}

} // namespace

const QStringList& ButtonSkinProperties()
{
    static const QStringList names = {
        QStringLiteral("Caption"), QStringLiteral("BorderWidth"), QStringLiteral("Font"),
        QStringLiteral("FontSize"), QStringLiteral("FontBold"), QStringLiteral("FontItalic"),
        QStringLiteral("TextShadowMode"), QStringLiteral("TextColorShadow"), QStringLiteral("TextColor"),
        QStringLiteral("TextColorMouseOver"), QStringLiteral("TextColorPressed"), QStringLiteral("Shape"),
        QStringLiteral("Style")};
    return names;
}

std::optional<int> SkinTextToInt16(const QString& text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    // Rounding comes before the range test: "2.5" gives 2, "3.5" gives 4 and "32767.4" still
    // passes as 32767, while "32768" gives nothing. An empty text fails the conversion above.
    const double rounded = std::nearbyint(value);
    if (rounded < -32768.0 || rounded > 32767.0)
        return std::nullopt;
    return int(rounded);
}

std::optional<bool> SkinTextToBool(const QString& text)
{
    return TextToBoolean(text);
}

qint64 SkinColorNumber(const QString& text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    // The bounds span signed and unsigned 32-bit numbers, so a colour stored as a negative number
    // is kept as it is. NaN needs the isfinite test because it would slip through both
    // comparisons.
    if (!ok || !std::isfinite(value) || value < -2147483648.0 || value > 4294967295.0)
        return 0;
    return qint64(std::nearbyint(value));
}

void LoadSharedButtonLook()
{
    const auto stored = [](const char* key) { return ReadActiveSkinSetting(QLatin1String(key)).trimmed(); };
    const auto rounded = [](const QString& text) {
        const double value = std::nearbyint(NullToNumberPlayer(text));
        // Clamping comes before the cast because converting a double outside the int range is
        // undefined; NaN and infinity become 0.
        return std::isfinite(value) ? static_cast<int>(std::clamp(value, -2147483648.0, 2147483647.0)) : 0;
    };
    gintRectBorderWidth = rounded(stored("RectBorderWidth"));
    // The two are taken off after rounding: a stored 12.5 rounds to 12 and gives 10.
    gintCmdArtistsTextFontSize = rounded(stored("CmdArtistsTextFontSize")) - 2;
    if (const auto bold = SkinTextToBool(stored("CmdArtistsTextFontBold")))
        gblnCmdArtistsTextFontBold = *bold;
    if (const auto italic = SkinTextToBool(stored("CmdArtistsTextFontItalic")))
        gblnCmdArtistsTextFontItalic = *italic;
    if (const auto underline = SkinTextToBool(stored("CmdArtistsTextFontUnderline")))
        gblnCmdArtistsTextFontUnderline = *underline;
    if (const auto shadow = SkinTextToInt16(stored("ShadowMode")))
        gintShadowMode = *shadow;
}

std::optional<ButtonSkinValues> ResolveButtonSkin(const SkinRows& rows, const QString& key,
                                                  const ButtonSkinDefaults& defaults)
{
    std::array<QString, kPropertyCount> text;
    const QStringList& props = ButtonSkinProperties();
    for (const SkinRow& row : rows) {
        for (int p = 0; p < kPropertyCount; ++p) {
            // The whole name must match, so key "cmdPlay1" does not pick up "cmdPlay12Shape". The
            // property words differ, so a row fits one property at most and the inner loop can
            // stop. A later row wins even when its value is empty, which brings the fallback back.
            if (row.name == key + props[p]) {
                text[size_t(p)] = row.value;
                break;
            }
        }
    }
    // Only the caller's 0 is turned into 5; a stored Style of "0" is not empty and stays 0.
    const int style = defaults.style == 0 ? 5 : defaults.style;
    auto orElse = [&](Property p, const QString& fallback) {
        return text[size_t(p)].isEmpty() ? fallback : text[size_t(p)];
    };
    const QString caption = orElse(kCaption, defaults.caption);
    const QString border = orElse(kBorderWidth, QString::number(defaults.borderWidth));
    const QString font = orElse(kFont, QStringLiteral("Arial"));
    const QString size = orElse(kFontSize, QString::number(defaults.fontSize));
    const QString bold = orElse(kFontBold, QStringLiteral("True"));
    const QString italic = orElse(kFontItalic, QStringLiteral("False"));
    // The shadow follows the caller's size, not a stored FontSize.
    const QString shadow = orElse(kTextShadowMode, QString::number(defaults.fontSize > 9 ? 2 : 1));
    const QString shape = orElse(kShape, QString::number(defaults.shape));
    const QString styleText = orElse(kStyle, QString::number(style));

    const auto borderN = SkinTextToInt16(border);
    const auto sizeN = SkinTextToInt16(size);
    const auto shadowN = SkinTextToInt16(shadow);
    const auto shapeN = SkinTextToInt16(shape);
    const auto styleN = SkinTextToInt16(styleText);
    const auto boldB = SkinTextToBool(bold);
    const auto italicB = SkinTextToBool(italic);
    // One bad text, such as a FontSize of "big", rejects the whole look rather than mixing stored
    // values with fallbacks. The colours are not checked here; they travel as text, and
    // SkinColorNumber later reads a bad one as 0.
    if (!borderN || !sizeN || !shadowN || !shapeN || !styleN || !boldB || !italicB)
        return std::nullopt;

    ButtonSkinValues v;
    v.caption = caption;
    v.borderWidth = *borderN;
    v.font = font;
    v.fontSize = *sizeN;
    v.bold = *boldB;
    v.italic = *italicB;
    v.shadowMode = *shadowN;
    v.shadowColor = orElse(kTextColorShadow, QStringLiteral("0"));
    // These fallbacks are not empty, so a look resolved here never reaches the built-in colours
    // that SkinRectangleButton keeps for empty colour texts; those serve looks built by other
    // means.
    v.textColor = orElse(kTextColor, QStringLiteral("16777215"));
    v.mouseOverColor = orElse(kTextColorMouseOver, QStringLiteral("65535"));
    v.pressedColor = orElse(kTextColorPressed, QStringLiteral("255"));
    v.shape = *shapeN;
    v.style = *styleN;
    return v;
}

// An index of 0 is still an index: "cmdArtist" with 0 gives "cmdArtist0", whereas without one it
// stays "cmdArtist". A null button contributes no name.
QString ButtonSkinKey(const QWidget* button, std::optional<int> index)
{
    QString key = button ? button->objectName() : QString();
    if (index)
        key += QString::number(*index);
    return key;
}

void SetSkinSplashLabelSink(SkinSplashLabelSink sink)
{
    SplashLabelSink() = std::move(sink);
}

void SkinButton(QWidget* container, QAbstractButton* button, bool subclass, std::optional<int> index,
                int shape, int borderWidth, int fontSize, int buttonType, int style)
{
    if (!button)
        return;
    // Counting is off until other code sets the counter above zero; this function never starts it.
    // The increment precedes the text, so a counter set to 1 shows the first button as #2. The
    // total of 267 is fixed text and does not follow the real number of buttons.
    if (gintSkinButtonCount <= 0) {
        ShowStatus(QStringLiteral("Please Wait... Loading Velmora..."));
    } else {
        ++gintSkinButtonCount;
        const QString progress = QStringLiteral("Please Wait... Setting Up Button #")
                                 + QString::number(gintSkinButtonCount) + QStringLiteral(" of 267...");
        ShowStatus(progress);
        if (SplashLabelSink())
            SplashLabelSink()(progress);
    }
    if (style == 0)
        style = 5;
    const QString key = ButtonSkinKey(button, index);
    const SkinRows rows = ActiveSkinRowsNamed(key, ButtonSkinProperties());
    // The button's present text is the fallback caption, which on a second pass is the text
    // SkinRectangleButton set on the first.
    const ButtonSkinDefaults defaults{button->text(), shape, borderWidth, fontSize, style};
    const auto v = ResolveButtonSkin(rows, key, defaults);
    if (!v)
        return; // a stored value that does not convert: the button keeps its look
    // The texture goes along as a setting name, for example "cmdPlayTextureFile", and is looked up
    // only in SetButtonTexture. It is not among the properties resolved above, so it cannot reject
    // the look.
    SkinRectangleButton(container, button, *v,
                        {.subclass = subclass, .buttonType = buttonType, .texture = key + QStringLiteral("TextureFile")});
}

void ApplyButtonBorderWidth(QWidget* button, int borderWidth)
{
    switch (borderWidth) {
    case 0:
        abmSetSpecialEffect(button, 0);
        abmSetUseAntialiasing(button, false);
        break;
    case 1:
    case 2:
    case 3:
        abmSetSpecialEffect(button, 1);
        // The factor runs against the width: 1 gives 4, 2 gives 3 and 3 gives 2. ButtonBorderWidth
        // undoes exactly this mapping, so the two must change together.
        abmSetSpecialEffectFactor(button, 5 - borderWidth);
        abmSetSmoothEdges(button, 0);
        abmSetUseAntialiasing(button, true);
        break;
    default:
        break;
    }
}

int ButtonBorderWidth(QWidget* button)
{
    if (abmGetSpecialEffect(button) != 1)
        return 0;
    switch (abmGetSpecialEffectFactor(button)) {
    case 2: return 3;
    case 3: return 2;
    case 4: return 1;
    default: return 0;
    }
}

void SkinRectangleButton(QWidget* container, QAbstractButton* button, const ButtonSkinValues& look,
                         const RectangleButtonOptions& options)
{
    // The names bind by position, not by name. Reordering members of ButtonSkinValues or
    // RectangleButtonOptions without changing these lists can still compile and swap values of the
    // same type, such as shape and style.
    const auto& [caption, borderWidth, font, fontSize, bold, italic, shadowMode, shadowColor, textColor,
                 mouseOverColor, pressedColor, shape, style] = look;
    const auto& [subclass, buttonType, texture] = options;
    // The first steps must hold: a button that cannot take them cannot be
    // shown at all.
    if (subclass && !abmButtonSubclassEx(container, button, buttonType)) {
        ReportFatal(QStringLiteral("SkinRectangleButton"), QStringLiteral("The button cannot be subclassed."));
        return;
    }
    if (!abmSetShape(button, shape) || !abmSetSurface(button, style)) {
        ReportFatal(QStringLiteral("SkinRectangleButton"), QStringLiteral("The button's shape cannot be set."));
        return;
    }
    // From here on each step stands alone.
    ApplyButtonBorderWidth(button, borderWidth);

    AbmFont record{};
    record.width = 0;
    // Sizes below 1 become 10. The weights 700 and 400 are the usual bold and normal, and the face
    // name is cut to 31 characters, the room a Windows font record has beside the closing null.
    record.height = fontSize < 1 ? 10 : fontSize;
    record.weight = bold ? 700 : 400;
    record.italic = italic;
    record.underline = false;
    record.faceName = font.left(31);
    abmSetFontText(button, 0, record);

    AbmTextSetting shadow;
    shadow.effect = AbmTextSetting::kEffectShadow;
    // A shadow mode of 0 does not turn the shadow off: the shadow stays in use with depth 1.
    shadow.shadowDepth = shadowMode == 0 ? 1 : shadowMode;
    shadow.use = true;
    shadow.shadowColor = SkinColorNumber(shadowColor);
    abmSetTextSettingOnPos(button, 0, shadow, 0);

    abmSetBackColorInterior(button, WinRgb(255, 0, 255));
    abmSetBackColor(button, WinRgb(255, 255, 255));
    abmSetBackColorFocus(button, WinRgb(0, 0, 0));
    abmSetBackColorMouseOver(button, WinRgb(128, 128, 128));
    abmSetBackColorPressed(button, WinRgb(0, 0, 255));

    abmSetForeColor(button, textColor.isEmpty() ? WinRgb(255, 255, 255) : SkinColorNumber(textColor));
    // On a touchscreen the mouse-over colour repeats the text colour, so the caption does not
    // change under a finger. An empty mouse-over text is tested first and gives the built-in
    // colour even there.
    if (mouseOverColor.isEmpty())
        abmSetForeColorMouseOver(button, WinRgb(255, 255, 0));
    else
        abmSetForeColorMouseOver(button, SkinColorNumber(gblnTouchscreen ? textColor : mouseOverColor));
    abmSetForeColorPressed(button, pressedColor.isEmpty() ? WinRgb(0, 0, 255) : SkinColorNumber(pressedColor));

    const QString prepared = FormatCaption(caption);
    abmSetCaption(button, gblnUseAllCaps ? prepared.toUpper() : prepared);
    // The widget keeps the caption without the forced capitals. SkinButton reads this text as its
    // fallback, so the original case can return once gblnUseAllCaps is off.
    button->setText(prepared);

    ApplySounds(button);

    if (IsTexturePath(texture))
        SetButtonTexture(button, QString(), texture);
    else
        SetButtonTexture(button, texture, QString());
    // Runs only while the button reports no texture. Each round checks before it sets, so the
    // first extension that takes effect ends the loop; if .jpg works, .gif is not tried.
    for (const char* ext : {".bmp", ".jpg", ".gif"}) {
        if (!abmGetTexture(button).isEmpty())
            break;
        abmSetTexture(button, ButtonTextureFile(QLatin1String(ext)));
    }

    abmSetTextureMode(button, 3);
    abmSetTextureBevelFactor(button, 3);
    abmSetTextureLightIntensity(button, 20);
    abmSetHighlightColor(button, WinRgb(128, 128, 128));
    abmSetCursor(button, HandCursor());
}

void SkinOptionCheckButton(QWidget* container, QAbstractButton* button, bool subclass)
{
    if (subclass && !abmButtonSubclassEx(container, button, kButtonCheck)) {
        ReportFatal(QStringLiteral("SkinOptionCheckButton"), QStringLiteral("The button cannot be subclassed."));
        return;
    }
    // The steps run from left to right and stop at the first failure, which here is fatal for the
    // border steps too. Effect 1 with factor 4 is the border that ApplyButtonBorderWidth sets for
    // width 1.
    if (!abmSetShape(button, 0) || !abmSetSurface(button, 3) || !abmSetSpecialEffect(button, 1)
        || !abmSetSpecialEffectFactor(button, 4) || !abmSetSmoothEdges(button, 0)
        || !abmSetUseAntialiasing(button, true)) {
        ReportFatal(QStringLiteral("SkinOptionCheckButton"), QStringLiteral("The button's look cannot be set."));
        return;
    }
    const qint64 white = WinRgb(255, 255, 255);
    // Interior, normal and pressed backgrounds are all white, so the check picture, not a colour
    // change, shows the pressed state.
    abmSetBackColorInterior(button, white);
    abmSetBackColor(button, white);
    abmSetBackColorFocus(button, WinRgb(0, 0, 0));
    abmSetBackColorPressed(button, white);
    abmSetBackColorContainer(button, WinRgb(192, 192, 192));
    abmSetBackColorDisabled(button, WinRgb(128, 128, 128));
    abmSetPictureXOffset(button, -1);
    abmSetPictureYOffset(button, -1);
    abmSetPicturePressed(button, ProgramFile(QStringLiteral("Images/OptionCheck.bmp")));
    ApplySounds(button);
    abmSetCursor(button, HandCursor());
}

void SetButtonValue(QWidget* button, bool value)
{
    abmSetValue(button, value ? 1 : 0);
}

void SetButtonTexture(QWidget* button, const QString& settingName, const QString& filePath)
{
    const QString fallback = ButtonTextureFile(QStringLiteral(".bmp"));
    abmSetTexture(button, fallback);
    // A given file path takes precedence and the setting name is then ignored. A relative path
    // fails the test below even if the file exists, and the button gets the fallback picture.
    const QString candidate =
        filePath.isEmpty() ? ReadActiveSkinSetting(settingName) : StripControlChars(filePath);
    if (UsableTextureFile(candidate))
        abmSetTexture(button, candidate);
    else
        abmSetTexture(button, fallback);
}

// Every library setter is read back unchanged, the look copies whole, and the
// pure helpers (border mapping, caption display, colour numbers, twips).
#include "platform/ButtonApi.h"
#include "platform/ButtonRenderer.h"
#include "platform/Contrast.h"
#include "platform/SkinnedButton.h"
#include "platform/Twips.h"
#include "platform/WinColor.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QTemporaryDir>

#include <functional>

namespace {

// One row of the round-trip table below. Both calls are widened to qint64 so that the colour
// functions, which go in directly, and the int functions, which need a lambda around them, fit the
// same type.
struct IntProperty {
    // Goes into the failure trace; without it a failing row in the loop could not be told from the
    // others.
    const char* name;
    std::function<bool(QWidget*, qint64)> set;
    std::function<qint64(QWidget*)> get;
    qint64 value; // unusual on purpose: nothing may clamp or map it
};

} // namespace

TEST(ButtonLook, EveryNumberGetterReturnsWhatWasSet)
{
    // All rows share this one button. The second loop depends on that: it can only find one setter
    // overwriting another's value if both wrote to the same widget.
    SkinnedButton button;
    // The lambdas narrow to int before the call, so the values in their rows must fit an int; the
    // colour rows pass their qint64 on unchanged.
    const IntProperty properties[] = {
        {"Shape", [](QWidget* w, qint64 v) { return abmSetShape(w, int(v)); }, [](QWidget* w) { return qint64(abmGetShape(w)); }, 3},
        {"Roundness", [](QWidget* w, qint64 v) { return abmSetRoundness(w, int(v)); }, [](QWidget* w) { return qint64(abmGetRoundness(w)); }, 4},
        {"Surface", [](QWidget* w, qint64 v) { return abmSetSurface(w, int(v)); }, [](QWidget* w) { return qint64(abmGetSurface(w)); }, 17},
        {"SpotlightOffsetY", [](QWidget* w, qint64 v) { return abmSetSpotlightOffsetY(w, int(v)); }, [](QWidget* w) { return qint64(abmGetSpotlightOffsetY(w)); }, 3},
        {"SpecialEffect", [](QWidget* w, qint64 v) { return abmSetSpecialEffect(w, int(v)); }, [](QWidget* w) { return qint64(abmGetSpecialEffect(w)); }, 1},
        {"SpecialEffectFactor", [](QWidget* w, qint64 v) { return abmSetSpecialEffectFactor(w, int(v)); }, [](QWidget* w) { return qint64(abmGetSpecialEffectFactor(w)); }, 7},
        {"SmoothEdges", [](QWidget* w, qint64 v) { return abmSetSmoothEdges(w, int(v)); }, [](QWidget* w) { return qint64(abmGetSmoothEdges(w)); }, 1},
        {"CaptionWordWrapPerc", [](QWidget* w, qint64 v) { return abmSetCaptionWordWrapPerc(w, int(v)); }, [](QWidget* w) { return qint64(abmGetCaptionWordWrapPerc(w)); }, 100},
        {"BackColor", abmSetBackColor, abmGetBackColor, WinRgb(255, 0, 0)},
        {"BackColorInterior", abmSetBackColorInterior, abmGetBackColorInterior, WinRgb(255, 0, 255)},
        {"BackColorFocus", abmSetBackColorFocus, abmGetBackColorFocus, WinRgb(1, 2, 3)},
        {"BackColorMouseOver", abmSetBackColorMouseOver, abmGetBackColorMouseOver, WinRgb(0, 0, 255)},
        {"BackColorPressed", abmSetBackColorPressed, abmGetBackColorPressed, WinRgb(0, 128, 0)},
        {"BackColorContainer", abmSetBackColorContainer, abmGetBackColorContainer, WinRgb(64, 0, 128)},
        {"BackColorDisabled", abmSetBackColorDisabled, abmGetBackColorDisabled, WinRgb(128, 128, 127)},
        {"HighlightColor", abmSetHighlightColor, abmGetHighlightColor, WinRgb(9, 8, 7)},
        {"ForeColor", abmSetForeColor, abmGetForeColor, 16777215},
        {"ForeColorMouseOver", abmSetForeColorMouseOver, abmGetForeColorMouseOver, 65535},
        {"ForeColorPressed", abmSetForeColorPressed, abmGetForeColorPressed, 255},
        {"ForeColorDisabled", abmSetForeColorDisabled, abmGetForeColorDisabled, 12345},
        {"TextureMode", [](QWidget* w, qint64 v) { return abmSetTextureMode(w, int(v)); }, [](QWidget* w) { return qint64(abmGetTextureMode(w)); }, 1},
        {"TextureBevelFactor", [](QWidget* w, qint64 v) { return abmSetTextureBevelFactor(w, int(v)); }, [](QWidget* w) { return qint64(abmGetTextureBevelFactor(w)); }, 5},
        {"TextureLightIntensity", [](QWidget* w, qint64 v) { return abmSetTextureLightIntensity(w, int(v)); }, [](QWidget* w) { return qint64(abmGetTextureLightIntensity(w)); }, 21},
        {"PictureXOffset", [](QWidget* w, qint64 v) { return abmSetPictureXOffset(w, int(v)); }, [](QWidget* w) { return qint64(abmGetPictureXOffset(w)); }, -1},
        {"PictureYOffset", [](QWidget* w, qint64 v) { return abmSetPictureYOffset(w, int(v)); }, [](QWidget* w) { return qint64(abmGetPictureYOffset(w)); }, -1},
        {"Value", [](QWidget* w, qint64 v) { return abmSetValue(w, int(v)); }, [](QWidget* w) { return qint64(abmGetValue(w)); }, -1},
    };
    // Each value is read straight after it is set, so a mix-up between two properties can still
    // pass here. If ForeColor and ForeColorPressed shared one field, ForeColor would read 16777215
    // now and 255 in the second loop, after the later row has written.
    for (const IntProperty& p : properties) {
        SCOPED_TRACE(p.name);
        EXPECT_TRUE(p.set(&button, p.value));
        EXPECT_EQ(p.get(&button), p.value);
    }
    // Setting one never disturbed another.
    for (const IntProperty& p : properties) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.get(&button), p.value);
    }
}

// The records are compared as a whole through their own equality, so a field lost between setter
// and getter fails the test only if that operator compares it. A field added to either record
// belongs in the operator and here.
TEST(ButtonLook, RecordsFlagsAndTextsReadBack)
{
    SkinnedButton button(QStringLiteral("Control Text"));
    AbmFont font;
    font.faceName = QStringLiteral("Tahoma");
    font.height = 13;
    font.weight = 1000;
    font.italic = true;
    font.underline = true;
    ASSERT_TRUE(abmSetFontText(&button, 0, font));
    EXPECT_EQ(abmGetFontText(&button, 0), font);

    AbmTextSetting setting;
    setting.colors = {WinRgb(255, 255, 255), WinRgb(255, 255, 0), WinRgb(255, 255, 0)};
    setting.effect = 3;
    setting.shadowDepth = 2;
    setting.use = true;
    setting.shadowColor = WinRgb(10, 20, 30);
    ASSERT_TRUE(abmSetTextSettingOnPos(&button, 0, setting, 0));
    EXPECT_EQ(abmGetTextSettingOnPos(&button, 0), setting);

    EXPECT_TRUE(abmSetUseAntialiasing(&button, false));
    EXPECT_FALSE(abmGetUseAntialiasing(&button));
    EXPECT_TRUE(abmEnableSound(&button, kSoundMouseOver, 1));
    // Sounds are switched per event: turning on the mouse-over one must leave the down one at 0,
    // which it has on a new button.
    EXPECT_EQ(abmGetSoundEnabled(&button, kSoundMouseOver), 1);
    EXPECT_EQ(abmGetSoundEnabled(&button, kSoundDown), 0);
    EXPECT_TRUE(abmSetEnabled(&button, 0));
    EXPECT_EQ(abmGetEnabled(&button), 0);

    // Until a library caption is set the control's text shows; then the two
    // stay apart.
    EXPECT_EQ(abmGetCaption(&button), QStringLiteral("Control Text"));
    // The doubled ampersand comes back as it was given. Reducing it to one is left to
    // DisplayCaption, so the getter must not do it too.
    ASSERT_TRUE(abmSetCaption(&button, QStringLiteral("ROCK && ROLL")));
    EXPECT_EQ(abmGetCaption(&button), QStringLiteral("ROCK && ROLL"));
    // Checked in both directions: setting the caption does not write to the widget's text, and the
    // setText below does not replace the caption. The fallback checked before has to be read
    // first, since it ends with the first abmSetCaption.
    EXPECT_EQ(button.text(), QStringLiteral("Control Text"));
    button.setText(QStringLiteral("Rock && Roll"));
    EXPECT_EQ(abmGetCaption(&button), QStringLiteral("ROCK && ROLL"));
}

// A plain QWidget and a null pointer take the same path: setters answer false and getters a
// default, so callers need not test the widget's type first.
TEST(ButtonLook, CallsOnOtherWidgetsFailAndAnswerDefaults)
{
    QWidget plain;
    EXPECT_FALSE(abmSetShape(&plain, 3));
    EXPECT_FALSE(abmSetCaption(nullptr, QStringLiteral("x")));
    EXPECT_FALSE(abmButtonSubclassEx(nullptr, &plain, 2));
    // Compared with a default-made look rather than a number, so the check holds when the default
    // shape is changed.
    EXPECT_EQ(abmGetShape(&plain), ButtonLook{}.shape);
    EXPECT_EQ(abmGetCaption(&plain), QString());
    EXPECT_FALSE(abmSetFontText(nullptr, 0, AbmFont{}));
}

TEST(ButtonLook, WholeLookCopiesBetweenButtons)
{
    SkinnedButton source;
    SkinnedButton target(QStringLiteral("Target"));
    abmSetShape(&source, 1);
    abmSetSurface(&source, 9);
    abmSetForeColorPressed(&source, 255);
    abmSetCaption(&source, QStringLiteral("Source"));
    AbmFont font;
    font.faceName = QStringLiteral("DejaVu Sans");
    abmSetFontText(&source, 0, font);

    ButtonLook copy = abmGetLook(&source);
    ASSERT_TRUE(abmSetLook(&target, copy));
    // Equality alone would also hold if none of the setters above had taken effect; the surface of
    // 9 read at the end ties the copy to a value that was really set.
    EXPECT_EQ(abmGetLook(&target), abmGetLook(&source));

    // A copy is a value: changing the source later leaves the target alone.
    abmSetSurface(&source, 2);
    EXPECT_EQ(abmGetSurface(&target), 9);
}

// A border width has no field of its own in the look. It is spread over the effect, its factor and
// the antialiasing flag, and must be recoverable from them.
TEST(ButtonLook, BorderWidthMapsBothWays)
{
    struct Case {
        int width;
        int effect;
        int factor;
        bool antialias;
    };
    // Width 0 is effect 0 without antialiasing. Widths 1 to 3 are effect 1 with a factor of 5
    // minus the width, so a wider border has the smaller factor: width 3 gives 2.
    for (const Case c : {Case{0, 0, 4, false}, Case{1, 1, 4, true}, Case{2, 1, 3, true}, Case{3, 1, 2, true}}) {
        SCOPED_TRACE(c.width);
        ButtonLook look;
        look.specialEffectFactor = 4;
        look.smoothEdges = 1;
        ApplyBorderWidth(look, c.width);
        EXPECT_EQ(look.specialEffect, c.effect);
        EXPECT_EQ(look.specialEffectFactor, c.factor);
        EXPECT_EQ(look.useAntialiasing, c.antialias);
        EXPECT_EQ(BorderWidthFromLook(look), c.width);
    }
    // Widths outside 0..3 leave the border as it was.
    ButtonLook look;
    ApplyBorderWidth(look, 2);
    for (int bad : {4, -1}) {
        // A fresh copy for each bad width, compared whole, so that a change to any compared field
        // shows and the first width cannot hide what the second does.
        ButtonLook changed = look;
        ApplyBorderWidth(changed, bad);
        EXPECT_EQ(changed, look);
    }
    // The effect is still 1 from width 2, but factor 5 belongs to none of the widths 1 to 3, so
    // the look reads as having no border width.
    look.specialEffectFactor = 5;
    EXPECT_EQ(BorderWidthFromLook(look), 0);
}

TEST(ButtonLook, CaptionShowsDoubledAmpersandOnce)
{
    EXPECT_EQ(DisplayCaption(QStringLiteral("Rock && Roll")), QStringLiteral("Rock & Roll"));
    // Pairs are taken from the left and each leaves one ampersand: four make two, not one.
    EXPECT_EQ(DisplayCaption(QStringLiteral("&&&&")), QStringLiteral("&&"));
    EXPECT_EQ(DisplayCaption(QStringLiteral("&File")), QStringLiteral("File"));
    // A single ampersand is dropped even with no character after it, so the scan has to cope with
    // a pair cut off by the end of the string.
    EXPECT_EQ(DisplayCaption(QStringLiteral("End&")), QStringLiteral("End"));
}

TEST(ButtonLook, ColourNumbersAndTwips)
{
    // Red sits in the lowest byte and blue in the highest: red + 256 * green + 65536 * blue. Pure
    // blue is therefore 255 * 65536 = 16711680, and 65535 is full red and green, which is yellow.
    EXPECT_EQ(WinRgb(255, 0, 0), 255);
    EXPECT_EQ(WinRgb(0, 0, 255), 16711680);
    EXPECT_EQ(FromWinColor(65535), QColor(255, 255, 0));
    EXPECT_EQ(ToWinColor(QColor(1, 2, 3)), 1 + 2 * 256 + 3 * 65536);
    EXPECT_EQ(ToWinColor(FromWinColor(8388608)), 8388608); // &H800000, dark blue
    EXPECT_EQ(TwipsToPixels(15), 1);
    // Fifteen twips make a pixel: 11820 / 15 = 788. The next two lines fix the rounding to the
    // nearest pixel, as 7 / 15 is below a half and 8 / 15 above it.
    EXPECT_EQ(TwipsToPixels(11820), 788);
    EXPECT_EQ(TwipsToPixels(7), 0);
    EXPECT_EQ(TwipsToPixels(8), 1);
    EXPECT_EQ(PixelsToTwips(1024), 15360);
}

// A long caption on a small round button is set smaller rather than cut; a
// caption that fits keeps the skin's size.
TEST(ButtonLook, CaptionFontShrinksOnlyUntilTheTextFits)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(12);
    // With word wrap the caption breaks into lines at its spaces, so a long one overflows in
    // height; that is why the height is measured below, with the same rectangle and flags.
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    const QRectF small(0, 0, 60, 50);
    const QString longCaption = QStringLiteral("ADD SONG TO TOP OF QUEUE");

    const QFont fitted = FitCaptionFont(font, small, flags, longCaption);
    EXPECT_LT(fitted.pointSizeF(), 12);
    // The lower limit is half the starting size: 6 of 12 points here, 8 of 16 pixels further down.
    EXPECT_GE(fitted.pointSizeF(), 6);
    EXPECT_LE(QFontMetricsF(fitted).boundingRect(small, flags, longCaption).height(), small.height());

    EXPECT_EQ(FitCaptionFont(font, small, flags, QStringLiteral("PLAY")).pointSizeF(), 12);
    // Nothing fits a sliver: the smallest size, no endless loop.
    EXPECT_EQ(FitCaptionFont(font, QRectF(0, 0, 4, 4), flags, longCaption).pointSizeF(), 6);

    // Button fonts come in pixels.
    QFont pixelFont(QStringLiteral("DejaVu Sans"));
    // A QFont sized in pixels answers -1 for its point size, so the fitting has to work in the
    // unit the font was given, and the result is read through pixelSize.
    pixelFont.setPixelSize(16);
    const QFont fittedPixels = FitCaptionFont(pixelFont, small, flags, longCaption);
    EXPECT_LT(fittedPixels.pixelSize(), 16);
    EXPECT_GE(fittedPixels.pixelSize(), 8);
}

// A caption whose colour hardly stands out from the face drawn under it
// (dark blue on a pressed button's blue) is drawn in a colour that reads; a
// caption that reads keeps its colour.
TEST(ButtonLook, CaptionReadsOnItsFace)
{
    ButtonLook look;
    // These numbers have blue in the high byte, so 0x800000 is blue 128 and not red.
    look.backColor = 0x800000;         // navy face
    look.foreColor = 0xFFFFFF;         // white: reads
    look.foreColorPressed = 0x400000;  // dark blue: does not
    look.font.faceName = QStringLiteral("Tahoma");
    look.font.height = 14;
    look.font.weight = 700;
    // Finds the caption's colour from the drawn picture: of the pixels in the middle, the one with
    // the most contrast to the face. Glyph edges are blended with the face, so an arbitrary
    // caption pixel would give a mixed colour.
    const auto captionColours = [&](ButtonState state) {
        const QImage image = RenderButtonImage(look, QSize(160, 48), state, QStringLiteral("WWWW"));
        // Taken near the left edge at half height, clear of the block searched for the caption. It
        // is read for each state, since a pressed face need not have the normal one's colour.
        const QColor face = image.pixelColor(6, 24);
        // Starting from the face itself, with a ratio of 1, means that a caption that was not
        // drawn gives the face back and fails both checks below.
        QColor furthest = face;
        for (int y = 8; y < 40; ++y)
            for (int x = 40; x < 120; ++x)
                if (ContrastRatio(image.pixelColor(x, y), face) > ContrastRatio(furthest, face))
                    furthest = image.pixelColor(x, y);
        return std::pair{furthest, face};
    };
    const auto [normal, normalFace] = captionColours(ButtonState::Normal);
    // Exactly white, not just readable: a caption that already reads must not be altered.
    EXPECT_EQ(normal, QColor(Qt::white));
    const auto [pressed, pressedFace] = captionColours(ButtonState::Pressed);
    EXPECT_GE(ContrastRatio(pressed, pressedFace), kMinimumContrast);
}

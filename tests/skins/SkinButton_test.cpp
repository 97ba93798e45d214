/*
 * Checks how stored skin rows turn into the look of a button. The plain tests hand rows built in
 * memory to ResolveButtonSkin and compare the resolved values, so no widget is involved. The
 * fixture tests go the whole way: Rows writes to the skin table, SkinButton looks up keys made
 * from the object name and the optional index, and the abmGet calls read back what reached the
 * button. Options and picture files have to be in place before SkinButton runs, because the
 * checked results depend on them at that call.
 */
#include "SkinTestSupport.h"

#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "skins/SkinButton.h"
#include "skins/SkinPaths.h"

#include <QFile>
#include <QWidget>

namespace {

// Order and duplicates survive, as the case where the later of two kTextColor rows wins depends on
// it.
SkinRows R(std::initializer_list<std::pair<const char*, const char*>> rows)
{
    SkinRows out;
    for (const auto& [n, v] : rows)
        out.push_back({QString::fromLatin1(n), QString::fromLatin1(v)});
    return out;
}

// The caller's side of the fallbacks. Size is the one field the cases vary, since it decides the
// shadow mode as well as the font size.
ButtonSkinDefaults Defaults(int size = 12)
{
    return ButtonSkinDefaults{QStringLiteral("Own"), 0, 2, size, 0};
}

} // namespace

TEST(ResolveButtonSkin, RowsForOtherButtonsAndOtherCaseAreIgnored)
{
    // cmdArtist10's rows contain the key cmdArtist1 and are fetched by the
    // LIKE; the exact compare drops them, and so the lower-case row.
    const auto v = ResolveButtonSkin(R({{"cmdArtist10TextColor", "255"},
                                        {"cmdArtist1textcolor", "65280"},
                                        {"cmdArtist1Caption", "Abba"}}),
                                     QStringLiteral("cmdArtist1"), Defaults());
    ASSERT_TRUE(v);
    // 16777215 is the fallback text colour; 255 would mean the cmdArtist10 row got through, and
    // 65280 the lower-case one.
    EXPECT_EQ(v->textColor, QStringLiteral("16777215"));
    EXPECT_EQ(v->caption, QStringLiteral("Abba"));
}

TEST(ResolveButtonSkin, FallbacksAndTheLaterRowWins)
{
    struct Case {
        const char* what;
        SkinRows rows;
        int size;
        std::function<void(const ButtonSkinValues&)> check;
    };
    const std::vector<Case> cases = {
        {"no rows: every fallback", {}, 12, [](const ButtonSkinValues& v) {
             EXPECT_EQ(v.caption, QStringLiteral("Own"));
             EXPECT_EQ(v.font, QStringLiteral("Arial"));
             EXPECT_TRUE(v.bold);
             EXPECT_FALSE(v.italic);
             EXPECT_EQ(v.borderWidth, 2);
             EXPECT_EQ(v.fontSize, 12);
             // Derived from the caller's size: 12 gives 2, while the sizes 9 and 8 further down
             // give 1.
             EXPECT_EQ(v.shadowMode, 2);
             EXPECT_EQ(v.style, 5); // the caller's 0 stands for 5
             EXPECT_EQ(v.shadowColor, QStringLiteral("0"));
             EXPECT_EQ(v.mouseOverColor, QStringLiteral("65535"));
             EXPECT_EQ(v.pressedColor, QStringLiteral("255"));
         }},
        {"small caller size gives shadow 1", {}, 9, [](const ButtonSkinValues& v) { EXPECT_EQ(v.shadowMode, 1); }},
        {"shadow follows the caller's size, not the row",
         R({{"kFontSize", "20"}}), 8, [](const ButtonSkinValues& v) {
             // The row's 20 replaces the caller's 8 as the font size, yet 8 still picks the
             // shadow.
             EXPECT_EQ(v.fontSize, 20);
             EXPECT_EQ(v.shadowMode, 1);
         }},
        {"later row wins", R({{"kTextColor", "1"}, {"kTextColor", "2"}}), 12,
         [](const ButtonSkinValues& v) { EXPECT_EQ(v.textColor, QStringLiteral("2")); }},
        {"empty value falls back", R({{"kFont", ""}, {"kCaption", ""}}), 12, [](const ButtonSkinValues& v) {
             EXPECT_EQ(v.font, QStringLiteral("Arial"));
             EXPECT_EQ(v.caption, QStringLiteral("Own"));
         }},
        {"stored style 0 stays 0", R({{"kStyle", "0"}}), 12, [](const ButtonSkinValues& v) { EXPECT_EQ(v.style, 0); }},
        {"Booleans in any case and numbers", R({{"kFontBold", "false"}, {"kFontItalic", "-1"}}), 12,
         [](const ButtonSkinValues& v) {
             // Both rows say the opposite of the fallbacks, bold true and italic false, so a row
             // that was skipped would show up here.
             EXPECT_FALSE(v.bold);
             EXPECT_TRUE(v.italic);
         }},
        {"decimal size rounds half to even", R({{"kFontSize", "10.5"}}), 12,
         [](const ButtonSkinValues& v) { EXPECT_EQ(v.fontSize, 10); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto v = ResolveButtonSkin(c.rows, QStringLiteral("k"), Defaults(c.size));
        ASSERT_TRUE(v);
        c.check(*v);
    }
}

// A value that doesn't convert yields no result at all instead of its fallback. 40000 is a
// well-formed number, so that entry fails on its range, not its spelling.
TEST(ResolveButtonSkin, AValueThatDoesNotConvertStopsEverything)
{
    for (const char* bad : {"kFontSize=big", "kBorderWidth=40000", "kFontBold=maybe", "kShape=x"}) {
        const QStringList parts = QString::fromLatin1(bad).split(QLatin1Char('='));
        EXPECT_FALSE(ResolveButtonSkin({{parts[0], parts[1]}}, QStringLiteral("k"), Defaults())) << bad;
    }
}

// Index 1 makes the key prefix cmdArtist1, so the cmdArtist10 row must not reach the button even
// though its name begins the same way.
TEST_F(SkinTest, SkinButtonAppliesRowsThroughTheLibrary)
{
    QWidget form;
    SkinnedButton button(QStringLiteral("Queue"), &form);
    button.setObjectName(QStringLiteral("cmdArtist"));
    Rows({{QStringLiteral("cmdArtist1TextColor"), QStringLiteral("255")},
          {QStringLiteral("cmdArtist10TextColor"), QStringLiteral("65280")},
          {QStringLiteral("cmdArtist1TextColorMouseOver"), QStringLiteral("16711680")},
          {QStringLiteral("cmdArtist1BorderWidth"), QStringLiteral("3")},
          {QStringLiteral("cmdArtist1FontSize"), QStringLiteral("0")},
          {QStringLiteral("cmdArtist1TextShadowMode"), QStringLiteral("0")},
          {QStringLiteral("cmdArtist1Caption"), QStringLiteral("Rock & Roll")},
          {QStringLiteral("OtherSkinKey"), QStringLiteral("x")}});
    WriteSkinSetting(QStringLiteral("Other"), QStringLiteral("cmdArtist1TextColor"), QStringLiteral("1"));

    SkinButton(&form, &button, true, 1, 0, 1, 12, kButtonOption, 0);

    EXPECT_EQ(abmGetButtonType(&button), kButtonOption);
    EXPECT_EQ(abmGetForeColor(&button), 255);
    EXPECT_EQ(abmGetForeColorMouseOver(&button), 16711680);
    EXPECT_EQ(abmGetForeColorPressed(&button), 255);
    EXPECT_EQ(abmGetSpecialEffectFactor(&button), 2);
    EXPECT_EQ(abmGetFontText(&button).height, 10);         // a size below 1 draws at 10
    EXPECT_EQ(abmGetTextSettingOnPos(&button).shadowDepth, 1); // 0 counts as 1
    EXPECT_EQ(abmGetSurface(&button), 5);
    // Qt takes a single ampersand in a button's text as a shortcut marker, so it's doubled to be
    // drawn as one.
    EXPECT_EQ(abmGetCaption(&button), QStringLiteral("Rock && Roll"));
    EXPECT_EQ(button.text(), QStringLiteral("Rock && Roll"));
    EXPECT_EQ(abmGetBackColorInterior(&button), 0xFF00FF);
    EXPECT_EQ(abmGetCursor(&button), ProgramFile(QStringLiteral("Images/Hand.cur")));
    // The pass counter is 0 here, so the general text appears without a button number.
    EXPECT_EQ(statusLines.value(0), QStringLiteral("Please Wait... Loading Velmora..."));
}

// Three options in one run: touch screen gives the mouse-over colour the normal text colour, 4
// instead of the stored 5; all caps changes the library's caption but not the widget's text; the
// click sound is switched on while the mouse-over sound stays off from SetUp.
TEST_F(SkinTest, TouchScreenAllCapsAndSoundsFollowTheSettings)
{
    QWidget form;
    SkinnedButton button(QStringLiteral("Play Now"), &form);
    button.setObjectName(QStringLiteral("cmdPlay"));
    Rows({{QStringLiteral("cmdPlayTextColor"), QStringLiteral("4")},
          {QStringLiteral("cmdPlayTextColorMouseOver"), QStringLiteral("5")}});
    {
        QFile wav(folder->FilePath(QStringLiteral("focus.wav")));
        ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
        wav.write("RIFF");
    }
    options.Set(gblnTouchscreen, true);
    options.Set(gblnUseAllCaps, true);
    options.Set(gblnMouseClickSound, true);
    SkinButton(&form, &button, true);
    EXPECT_EQ(abmGetForeColorMouseOver(&button), 4);
    EXPECT_EQ(abmGetCaption(&button), QStringLiteral("PLAY NOW"));
    EXPECT_EQ(button.text(), QStringLiteral("Play Now"));
    EXPECT_EQ(abmGetSoundEnabled(&button, kSoundDown), 1);
    EXPECT_EQ(abmGetSoundEnabled(&button, kSoundMouseOver), 0);
    EXPECT_EQ(abmGetSoundDown(&button), ProgramFile(QStringLiteral("focus.wav")));
}

// 77 is a marker set beforehand. The valid text colour row comes with a font size that doesn't
// convert, so nothing is applied, and 77 rather than 255 remains.
TEST_F(SkinTest, ABadStoredValueLeavesTheButtonAsItWas)
{
    QWidget form;
    SkinnedButton button(QStringLiteral("Keep"), &form);
    button.setObjectName(QStringLiteral("cmdKeep"));
    abmSetForeColor(&button, 77);
    Rows({{QStringLiteral("cmdKeepFontSize"), QStringLiteral("huge")},
          {QStringLiteral("cmdKeepTextColor"), QStringLiteral("255")}});
    SkinButton(&form, &button, true);
    EXPECT_EQ(abmGetForeColor(&button), 77);
    EXPECT_EQ(abmGetButtonType(&button), kButtonPush);
}

// Pictures are added from the weakest format to the strongest and none is removed, so each step
// shows the new file winning over those already there.
TEST_F(SkinTest, TextureFallsBackFromBmpToJpgToGif)
{
    QWidget form;
    SkinnedButton button(QStringLiteral("T"), &form);
    button.setObjectName(QStringLiteral("cmdT"));
    const QString gif = WritePicture(SkinDir() + QStringLiteral("/ButtonTextureRectangle.gif"));
    SkinButton(&form, &button, true);
    EXPECT_EQ(abmGetTexture(&button), gif);
    const QString jpg = WritePicture(SkinDir() + QStringLiteral("/ButtonTextureRectangle.jpg"));
    SkinButton(&form, &button, false);
    EXPECT_EQ(abmGetTexture(&button), jpg);
    const QString bmp = WritePicture(SkinDir() + QStringLiteral("/ButtonTextureRectangle.bmp"));
    SkinButton(&form, &button, false);
    EXPECT_EQ(abmGetTexture(&button), bmp);

    // A stored texture that exists wins; a Windows path or a missing file
    // falls back to the skin's picture.
    const QString own = WritePicture(folder->FilePath(QStringLiteral("Textures/Wood.bmp")));
    Rows({{QStringLiteral("cmdTTextureFile"), own}});
    SkinButton(&form, &button, false);
    EXPECT_EQ(abmGetTexture(&button), own);
    // Each turn overwrites the same row. The second path is the existing picture's with a suffix
    // added, so it names a file that isn't there.
    for (const QString& stored : {QStringLiteral("C:\\Velmora\\Textures\\Wood.bmp"), own + QStringLiteral(".gone")}) {
        Rows({{QStringLiteral("cmdTTextureFile"), stored}});
        SkinButton(&form, &button, false);
        EXPECT_EQ(abmGetTexture(&button), bmp) << stored.toStdString();
    }
}

// A count of 1 starts a pass. It's raised before the text is built, so the first button reports #2
// and the next #3; the status line and the splash label get the same text.
TEST_F(SkinTest, ProgressCountsFromTwoDuringAPass)
{
    QWidget form;
    SkinnedButton a(&form), b(&form);
    a.setObjectName(QStringLiteral("a"));
    b.setObjectName(QStringLiteral("b"));
    QStringList splash;
    // The sink holds a reference to the local list, so it's cleared below before splash goes out
    // of scope.
    SetSkinSplashLabelSink([&](const QString& text) { splash << text; });
    options.Set(gintSkinButtonCount, 1);
    SkinButton(&form, &a, true);
    SkinButton(&form, &b, true);
    options.Set(gintSkinButtonCount, 0);
    SkinButton(&form, &a, false); // outside a pass: the status line only
    SetSkinSplashLabelSink({});
    const QStringList counted = {QStringLiteral("Please Wait... Setting Up Button #2 of 267..."),
                                 QStringLiteral("Please Wait... Setting Up Button #3 of 267...")};
    EXPECT_EQ(statusLines, counted + QStringList{QStringLiteral("Please Wait... Loading Velmora...")});
    EXPECT_EQ(splash, counted);
}

TEST_F(SkinTest, RowsAreReadOnceAndKeptInStepWithWrites)
{
    QWidget form;
    SkinnedButton button(QStringLiteral("X"), &form);
    button.setObjectName(QStringLiteral("cmdX"));
    SkinButton(&form, &button, true);
    const int loads = SkinTableLoadCount();
    WriteSkinSetting(gstrActiveSkin, QStringLiteral("cmdXTextColor"), QStringLiteral("255"));
    // A write in another letter case updates the same row.
    WriteSkinSetting(gstrActiveSkin, QStringLiteral("CMDXTEXTCOLOR"), QStringLiteral("254"));
    for (int i = 0; i < 5; ++i)
        SkinButton(&form, &button, false);
    // Writes update the rows in memory as well, so five more runs pick up 254 without another
    // load.
    EXPECT_EQ(SkinTableLoadCount(), loads);
    EXPECT_EQ(abmGetForeColor(&button), 254);
    // Deleting must empty the kept rows too: the text colour returns to the fallback, and the
    // final count of loads + 1 leaves room for the load under the other name only.
    DeleteSkin(gstrActiveSkin);
    SkinButton(&form, &button, false);
    EXPECT_EQ(abmGetForeColor(&button), 16777215);
    // Another skin name reads the table again.
    options.Set(gstrActiveSkin, QStringLiteral("Else"));
    SkinButton(&form, &button, false);
    EXPECT_EQ(SkinTableLoadCount(), loads + 1);
}

TEST_F(SkinTest, OptionCheckButtonAndValue)
{
    QWidget form;
    SkinnedButton check(&form);
    SkinOptionCheckButton(&form, &check, true);
    EXPECT_EQ(abmGetButtonType(&check), kButtonCheck);
    EXPECT_EQ(abmGetSurface(&check), 3);
    EXPECT_EQ(abmGetBackColorContainer(&check), 0xC0C0C0);
    EXPECT_EQ(abmGetPictureXOffset(&check), -1);
    SetButtonValue(&check, true);
    EXPECT_EQ(abmGetValue(&check), 1);
    SetButtonValue(&check, false);
    EXPECT_EQ(abmGetValue(&check), 0);
}

// A component is refused when it's empty or a dot name, or when it holds either slash or a tab;
// inner spaces are fine. Thumb keys are narrower: one letter or digit, or a decade name such as
// 1990s, with 1990 alone refused.
TEST(SkinPaths, NamesFromDataStayInsideTheirFolder)
{
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "x\ty"})
        EXPECT_FALSE(IsSafePathComponent(QString::fromLatin1(bad))) << bad;
    EXPECT_TRUE(IsSafePathComponent(QStringLiteral("Classic Blue")));
    for (const char* key : {"A", "z", "7", "1990's", "1990s", "90's"})
        EXPECT_TRUE(IsThumbKey(QString::fromLatin1(key))) << key;
    for (const char* key : {"", "..", "AB", "/", "#", "1990"})
        EXPECT_FALSE(IsThumbKey(QString::fromLatin1(key))) << key;
}

TEST_F(SkinTest, ThumbPicturesFallBackToTheDefault)
{
    WritePicture(SkinDir() + QStringLiteral("/A.bmp"));
    EXPECT_TRUE(SkinThumbPicture(QStringLiteral("A"), false).endsWith(QStringLiteral("/A.bmp")));
    EXPECT_TRUE(SkinThumbPicture(QStringLiteral("B"), false).endsWith(QStringLiteral("/Button.bmp")));
    EXPECT_TRUE(SkinThumbPicture(QStringLiteral("../x"), true).endsWith(QStringLiteral("/Button_pr.bmp")));
    // A skin name that would climb out of its folder gives no folder at all.
    options.Set(gstrActiveSkin, QStringLiteral("../Evil"));
    EXPECT_TRUE(SkinFolder().isEmpty());
}

/*
 * Drives the skin editing functions without opening a dialog. The fixture swaps in stub dialogs
 * that return the nextColour, nextFont and nextFile fields and record what they were opened with;
 * a test fills a field, calls a function, then checks the widget and, through Stored, the row
 * written for the active skin. A field left empty stands for a cancelled dialog. The dialogs are
 * shared by the whole program, so the fixture puts the earlier ones back after each test.
 */
#include "SkinTestSupport.h"

#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "skins/CopyButtonSkin.h"
#include "skins/SkinButton.h"
#include "skins/SkinDialogs.h"
#include "skins/SkinEditing.h"

#include <QLabel>
#include <QWidget>

class EditingTest : public SkinTest {
protected:
    void SetUp() override
    {
        // The base comes first: it creates the program folder and picks the active skin, which
        // Stored reads from.
        SkinTest::SetUp();
        SkinDialogs stub;
        // Each stub captures this, so none may stay installed once the fixture is gone.
        stub.chooseColor = [this](QWidget*, const QColor& initial) -> std::optional<QColor> {
            colourPresets << initial;
            return nextColour;
        };
        stub.chooseFont = [this](QWidget*, const QFont& initial) -> std::optional<QFont> {
            fontPreset = initial;
            return nextFont;
        };
        stub.chooseFile = [this](QWidget*, const QString& folder, const QString&) -> std::optional<QString> {
            fileFolder = folder;
            return nextFile;
        };
        previous = SetSkinDialogs(stub);
    }
    void TearDown() override
    {
        SetSkinDialogs(previous);
        SkinTest::TearDown();
    }
    // The marker tells a missing row from one stored empty, a difference the copy test relies on
    // for TextureFile and Caption.
    QString Stored(const QString& key) { return FindSkinSetting(gstrActiveSkin, key).value_or(QStringLiteral("<none>")); }

    SkinDialogs previous;
    std::optional<QColor> nextColour;
    std::optional<QFont> nextFont;
    std::optional<QString> nextFile;
    // A list, since one test opens several dialogs and checks each preset by position; the font
    // and folder keep only the last.
    QList<QColor> colourPresets;
    QFont fontPreset;
    QString fileFolder;
};

// The next fields are empty at first, so the calls before the filter text are cancels: the colour
// functions return 0 and no row appears.
TEST_F(EditingTest, CancelledDialogsChangeAndStoreNothing)
{
    QWidget form;
    QLabel label(&form);
    SkinnedButton button(&form);
    abmSetForeColor(&button, 99);
    EXPECT_EQ(ChooseElementColor(&label, QStringLiteral("LabelColor"), kElementForeColor), 0);
    EXPECT_EQ(ChooseButtonTextColor(&button, QStringLiteral("cmdTextColor"), 1), 0);
    SetButtonTextShadow(&button, QStringLiteral("cmdTextColorShadow"), 1, QString());
    ChooseButtonFont(&label, QStringLiteral("F"), QStringLiteral("B"), QStringLiteral("I"), QStringLiteral("S"));
    ChooseButtonTexture(&button, QStringLiteral("cmdTextureFile"));
    // The dialog's filter text coming back as the file name counts as no choice, too.
    nextFile = QStringLiteral("*.bmp;*.jpg;*.gif");
    ChooseButtonTexture(&button, QStringLiteral("cmdTextureFile"));
    EXPECT_EQ(abmGetForeColor(&button), 99);
    EXPECT_TRUE(ActiveSkinRows().empty());
    EXPECT_EQ(fileFolder, folder->FilePath(QStringLiteral("Textures")));
}

// Colours are stored as decimal numbers with red in the lowest byte: QColor(0, 0, 255) becomes 255
// * 65536 = 16711680, and QColor(0, 255, 0) becomes 255 * 256 = 65280.
TEST_F(EditingTest, ColourDialogsStartWhereTheyShould)
{
    QWidget form;
    QLabel label(&form);
    SkinnedButton button(&form);
    abmSetForeColor(&button, 255);
    nextColour = QColor(0, 0, 255);
    // The element's own colour is not preset; the form's dialog starts black.
    EXPECT_EQ(ChooseElementColor(&label, QStringLiteral("LabelColor"), kElementForeColor, false), 16711680);
    EXPECT_EQ(colourPresets.value(0), QColor(Qt::black));
    EXPECT_EQ(Stored(QStringLiteral("LabelColor")), QStringLiteral("16711680"));
    EXPECT_NE(ElementColor(&label, kElementForeColor), 16711680); // not applied
    nextColour = QColor(0, 255, 0);
    ChooseElementColor(&label, QStringLiteral("LabelColor"), kElementForeColor);
    EXPECT_EQ(colourPresets.value(1), QColor(0, 0, 255)); // the last colour of this form
    EXPECT_EQ(ElementColor(&label, kElementForeColor), 65280);
    // The pressed colour's dialog opens on the normal text colour.
    ChooseButtonTextColor(&button, QStringLiteral("cmdTextColorPressed"), 3);
    EXPECT_EQ(colourPresets.value(2), QColor(255, 0, 0));
    EXPECT_EQ(abmGetForeColorPressed(&button), 65280);
    EXPECT_EQ(abmGetForeColor(&button), 255);
}

TEST_F(EditingTest, ShadowBorderShapeAndDisplayOptions)
{
    QWidget form;
    SkinnedButton button(&form);
    // Letter case matters: Low and the lower-case high both give depth 1, while High gives 2.
    for (const char* word : {"Low", "high"}) {
        SetButtonTextShadow(&button, QStringLiteral("kTextShadowMode"), 2, QString::fromLatin1(word));
        EXPECT_EQ(abmGetTextSettingOnPos(&button).shadowDepth, 1);
    }
    SetButtonTextShadow(&button, QStringLiteral("kTextShadowMode"), 2, QStringLiteral("High"));
    EXPECT_EQ(abmGetTextSettingOnPos(&button).shadowDepth, 2);
    EXPECT_EQ(Stored(QStringLiteral("kTextShadowMode")), QStringLiteral("2"));
    // Width 3 becomes factor 2, while 7 leaves the factor alone, so the stored row and the button
    // can differ.
    SetButtonBorderWidth(&button, QStringLiteral("kBorderWidth"), 3);
    EXPECT_EQ(abmGetSpecialEffectFactor(&button), 2);
    SetButtonBorderWidth(&button, QStringLiteral("kBorderWidth"), 7); // no change, still stored
    EXPECT_EQ(abmGetSpecialEffectFactor(&button), 2);
    EXPECT_EQ(Stored(QStringLiteral("kBorderWidth")), QStringLiteral("7"));
    EXPECT_TRUE(SetButtonShape(&button, QStringLiteral("kShape"), 3));
    QLabel label(&form);
    // The surface can't be set on a label, so the call reports false and must not leave a row
    // behind.
    EXPECT_FALSE(SetButtonSurface(&label, QStringLiteral("kStyle"), 8));
    EXPECT_EQ(Stored(QStringLiteral("kStyle")), QStringLiteral("<none>"));
    // The number selects how the flag is stored: option 3 writes true as 0, option 2 writes true
    // as 1, and option 1 writes False and hides the element.
    SetElementDisplayOption(&label, QStringLiteral("MainBorderVisible"), 3, true);
    EXPECT_EQ(Stored(QStringLiteral("MainBorderVisible")), QStringLiteral("0"));
    SetElementDisplayOption(&label, QStringLiteral("MainTransparency"), 2, true);
    EXPECT_EQ(Stored(QStringLiteral("MainTransparency")), QStringLiteral("1"));
    SetElementDisplayOption(&label, QStringLiteral("TimeVisible"), 1, false);
    EXPECT_EQ(Stored(QStringLiteral("TimeVisible")), QStringLiteral("False"));
    EXPECT_TRUE(label.isHidden());
}

TEST_F(EditingTest, FontOfAButtonReappliesItsLook)
{
    QWidget form;
    SkinnedButton button(QStringLiteral("Go"), &form);
    button.setObjectName(QStringLiteral("cmdGo"));
    SkinButton(&form, &button, true, std::nullopt, 1, 2, 12);
    // 1234 is in no row. It survives only if the font change reapplies the button's current look
    // instead of resolving the stored rows again.
    abmSetForeColor(&button, 1234);
    QFont chosen(QStringLiteral("DejaVu Sans"));
    chosen.setPointSize(18);
    chosen.setItalic(true);
    chosen.setBold(false);
    nextFont = chosen;
    ChooseButtonFont(&button, QStringLiteral("cmdGoFont"), QStringLiteral("cmdGoFontBold"),
                     QStringLiteral("cmdGoFontItalic"), QStringLiteral("cmdGoFontSize"));
    EXPECT_EQ(fontPreset.pointSize(), 12); // preset from the library's font
    EXPECT_EQ(abmGetFontText(&button).height, 18);
    EXPECT_TRUE(abmGetFontText(&button).italic);
    EXPECT_EQ(abmGetForeColor(&button), 1234);
    EXPECT_EQ(abmGetShape(&button), 1);
    EXPECT_EQ(Stored(QStringLiteral("cmdGoFontBold")), QStringLiteral("False"));
    EXPECT_EQ(Stored(QStringLiteral("cmdGoFontSize")), QStringLiteral("18"));
}

TEST_F(EditingTest, CopyButtonSkinStoresTheTargetsKeys)
{
    QWidget form;
    SkinnedButton source(QStringLiteral("Src"), &form), target(QStringLiteral("Target"), &form);
    source.setObjectName(QStringLiteral("cmdArtist"));
    // The Index property goes into the key, so the two buttons of one name own cmdArtist1 and
    // cmdArtist5 rows.
    source.setProperty("Index", 1);
    target.setObjectName(QStringLiteral("cmdArtist"));
    target.setProperty("Index", 5);
    Rows({{QStringLiteral("cmdArtist1TextColor"), QStringLiteral("255")},
          {QStringLiteral("cmdArtist1BorderWidth"), QStringLiteral("2")},
          {QStringLiteral("cmdArtist1Style"), QStringLiteral("9")}});
    SkinButton(&form, &source, true, 1);
    SkinButton(&form, &target, true, 5);
    // Drops the lines of the two SkinButton calls, so value(0) below is the first line of the
    // copy.
    statusLines.clear();
    CopyButtonSkin(&source, &target, &form);

    EXPECT_EQ(abmGetForeColor(&target), 255);
    EXPECT_EQ(abmGetSurface(&target), 9);
    EXPECT_EQ(abmGetCaption(&target), QStringLiteral("Target"));
    // Rows are written for fallbacks as well: Font has no row for the source, yet Arial is stored
    // for the target. The empty TextureFile is a row of its own, unlike the caption, which isn't
    // copied at all.
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"BorderWidth", "2"}, {"Font", "Arial"}, {"FontBold", "True"}, {"FontItalic", "False"},
        {"FontSize", "10"}, {"TextureFile", ""}, {"TextShadowMode", "2"}, {"TextColorShadow", "0"},
        {"TextColor", "255"}, {"TextColorMouseOver", "65535"}, {"TextColorPressed", "255"},
        {"Shape", "0"}, {"Style", "9"}};
    for (const auto& [prop, value] : expected)
        EXPECT_EQ(Stored(QStringLiteral("cmdArtist5") + QLatin1String(prop)), QString::fromLatin1(value)) << prop;
    EXPECT_EQ(Stored(QStringLiteral("cmdArtist5Caption")), QStringLiteral("<none>"));
    EXPECT_EQ(statusLines.value(0), QStringLiteral("Please Wait...  Updating Buttons..."));
    EXPECT_EQ(statusLines.back(), QString());

    // A single button's keys carry no index.
    SkinnedButton single(&form);
    single.setObjectName(QStringLiteral("cmdOK"));
    CopyButtonSkin(&source, &single, &form);
    EXPECT_EQ(Stored(QStringLiteral("cmdOKTextColor")), QStringLiteral("255"));
}

// The form is never shown, so isVisible would be false for both labels; isHidden tells which one
// was hidden explicitly.
TEST_F(EditingTest, ShowHideSkinDetailsByName)
{
    QWidget form;
    QLabel name(&form), other(&form);
    name.setObjectName(QStringLiteral("lblSkinName2"));
    other.setObjectName(QStringLiteral("lblOther"));
    ShowHideSkinDetails(&form, false);
    EXPECT_TRUE(name.isHidden());
    EXPECT_FALSE(other.isHidden());
    ShowHideSkinDetails(&form, true);
    EXPECT_FALSE(name.isHidden());
}

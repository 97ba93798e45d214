/*
 * Runs the button look menu against a hidden queue form and checks what it stores in the active
 * skin and shows on the button. A test sets the answers on the LookMenuScope first (menu item,
 * colour, font, file or caption), then opens the menu, and finally reads the stored keys with
 * StoredLook. An answer without a value stands for Cancel. The later tests copy one button's look
 * onto its group, count the commits this takes and pin the order of the group lists.
 */
#include "tests/skins/SkinTestSupport.h"
#include "tests/support/LookMenuScope.h"

#include "common/Database.h"
#include "common/SqlText.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "player/looks/ButtonLookMenu.h"
#include "player/looks/LookMenuInstall.h"
#include "player/looks/LooksState.h"
#include "player/queuescreen/QueueLooks.h"
#include "skins/CopyButtonSkin.h"
#include "skins/SkinButton.h"

#include <QWidget>
#include <sqlite3.h>

using namespace looks;

namespace {

using testsupport::StoredLook;

// The order counts: GroupListsKeepTheirOrder compares this list with the queue table's first
// group, element by element.
const QStringList kQueueButtons{"cmdClearQueue", "cmdCreatePlaylist", "cmdOpenPlaylist", "cmdQueueDown", "cmdQueueUp",
                                "cmdRemove", "cmdShuffleQueue", "cmdQueuePageUp", "cmdQueuePageDown"};

// These are the key endings that applying to all writes for each button: 13 endings on 9 buttons
// make the 117 keys of ApplyToAllCommitsOnce.
const QStringList kCopiedProperties{"BorderWidth", "Font", "FontBold", "FontItalic", "FontSize", "TextureFile",
                                    "TextShadowMode", "TextColorShadow", "TextColor", "TextColorMouseOver",
                                    "TextColorPressed", "Shape", "Style"};

// Holds a form named frmQueue with thirteen buttons sharing the name cmdArtist and the nine queue
// buttons, which gives the tests both array members and single buttons. The form owns the buttons;
// the vector and the map only point at them.
class ButtonLookMenuTest : public SkinTest {
protected:
    void SetUp() override
    {
        SkinTest::SetUp();
        ResetLooksState();
        form = std::make_unique<QWidget>();
        form->setObjectName(QStringLiteral("frmQueue"));
        // Index counts from 1 but the vector from 0, so artists[6] is the button whose keys begin
        // with cmdArtist7.
        for (int i = 1; i <= 13; ++i) {
            auto* b = Button(QStringLiteral("cmdArtist"), QStringLiteral("Artist %1").arg(i));
            b->setProperty("Index", i);
            artists.push_back(b);
        }
        // The caption is the name without its three-letter prefix, in capitals: cmdRemove becomes
        // REMOVE. The apply-to-all test works out the same text again to see that captions were
        // left alone.
        for (const QString& name : kQueueButtons)
            queue[name] = Button(name, name.mid(3).toUpper());
        scope = std::make_unique<testsupport::LookMenuScope>();
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp. Once the form is gone the pointers in artists
        // and queue dangle, so nothing may use them after this.
        scope.reset();
        form.reset();
        SkinTest::TearDown();
    }
    SkinnedButton* Button(const QString& name, const QString& caption)
    {
        auto* b = new SkinnedButton(caption, form.get());
        b->setObjectName(name);
        b->resize(120, 40);
        // The button is skinned as it is made, so the tests start from a button that already has a
        // surface and a border to change.
        SkinRectangleButton(form.get(), b, {.caption = caption}, {.subclass = true});
        return b;
    }
    // Chooses an item on the button's menu.
    void Choose(const QString& item, QAbstractButton* button, const ButtonMenuTable& table = QueueButtonLooks(),
                const QString& captionKey = {}, bool pictureOnly = false)
    {
        // The choice has to be in place before the call, because the menu is answered while
        // ShowButtonLookMenu runs. It also stays set afterwards, so a test that wants a menu
        // closed without a choice must clear it.
        scope->choose = item;
        ShowButtonLookMenu(table, button, captionKey, pictureOnly);
    }

    std::unique_ptr<QWidget> form;
    std::vector<SkinnedButton*> artists;
    std::map<QString, SkinnedButton*> queue;
    std::unique_ptr<testsupport::LookMenuScope> scope;
};

// The key each rule writes, and the value each item stores.
TEST_F(ButtonLookMenuTest, ItemsStoreTheirValueUnderTheButtonKey)
{
    // One menu item on one kind of button under one key rule, with the full key and the text
    // expected in the store.
    struct Case {
        const char* item;
        bool arrayMember;
        KeyRule rule;
        const char* key;
        const char* value;
    };
    // For an array member with Index 4, IndexThenName and ArrayTest both give cmdArtist4, while
    // NameOnly drops the index and gives cmdArtist. A single button uses its plain name. Style
    // items store a surface number and not their own number: mnuStyle1 stores 5, mnuStyle5 stores
    // 1 and mnuStyle8 stores 12.
    const Case cases[] = {
        {"mnuBorderThick", true, KeyRule::IndexThenName, "cmdArtist4BorderWidth", "3"},
        {"mnuBorderThick", false, KeyRule::IndexThenName, "cmdShuffleQueueBorderWidth", "3"},
        {"mnuBorderThin", true, KeyRule::ArrayTest, "cmdArtist4BorderWidth", "1"},
        {"mnuBorderNone", true, KeyRule::NameOnly, "cmdArtistBorderWidth", "0"},
        {"mnuShapeRound", false, KeyRule::IndexThenName, "cmdShuffleQueueShape", "3"},
        {"mnuShapeRoundRectangle", true, KeyRule::IndexThenName, "cmdArtist4Shape", "1"},
        {"mnuStyle1", false, KeyRule::IndexThenName, "cmdShuffleQueueStyle", "5"},
        {"mnuStyle3", false, KeyRule::IndexThenName, "cmdShuffleQueueStyle", "7"},
        {"mnuStyle5", true, KeyRule::IndexThenName, "cmdArtist4Style", "1"},
        {"mnuStyle8", true, KeyRule::IndexThenName, "cmdArtist4Style", "12"},
        {"mnuShadowDepthHigh", false, KeyRule::IndexThenName, "cmdShuffleQueueTextShadowMode", "2"},
        {"mnuShadowDepthLow", true, KeyRule::IndexThenName, "cmdArtist4TextShadowMode", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.key);
        ButtonMenuTable table{.form = QStringLiteral("frmTest"), .keyRule = c.rule};
        // A holder for each case keeps the buttons apart; it owns the button and deletes it at the
        // end of the pass.
        QWidget holder;
        auto* b = new SkinnedButton(QStringLiteral("X"), &holder);
        b->setObjectName(c.arrayMember ? QStringLiteral("cmdArtist") : QStringLiteral("cmdShuffleQueue"));
        if (c.arrayMember)
            b->setProperty("Index", 4);
        SkinRectangleButton(&holder, b, {.caption = QStringLiteral("X")}, {.subclass = true});
        // Some keys come up twice, such as cmdShuffleQueueStyle for mnuStyle1 and mnuStyle3. The
        // second time the row is already there, so the count may grow by one or stay the same, and
        // the check is "at most one more".
        const int rowsBefore = testsupport::ActiveSkinRowCount();
        Choose(QLatin1String(c.item), b, table);
        EXPECT_EQ(StoredLook(QLatin1String(c.key)), QLatin1String(c.value));
        EXPECT_LE(testsupport::ActiveSkinRowCount(), rowsBefore + 1) << "only the one key is written";
    }
}

TEST_F(ButtonLookMenuTest, BorderAndStyleItemsShowOnTheButton)
{
    SkinnedButton* b = queue["cmdShuffleQueue"];
    // The position in this array is the border width in the loop below, so the entries must run
    // from none (0) to thick (3).
    const char* borders[] = {"mnuBorderNone", "mnuBorderThin", "mnuBorderMedium", "mnuBorderThick"};
    for (int width = 0; width < 4; ++width) {
        Choose(QLatin1String(borders[width]), b);
        EXPECT_EQ(ButtonBorderWidth(b), width);
    }
    for (int style = 1; style <= 8; ++style) {
        Choose(QStringLiteral("mnuStyle%1").arg(style), b);
        // Both directions are checked for all eight styles: the surface on the button is the one
        // for the style, and that surface leads back to the same style number.
        EXPECT_EQ(abmGetSurface(b), StyleSurface(style));
        EXPECT_EQ(SurfaceStyle(StyleSurface(style)), style);
    }
    EXPECT_EQ(StyleSurface(0), 0);
    EXPECT_EQ(SurfaceStyle(2), 0) << "no style shows surface 2";
}

TEST_F(ButtonLookMenuTest, ColourOfASingleButtonAsksOnceAndCancelStoresNothing)
{
    SkinnedButton* b = queue["cmdShuffleQueue"];
    // Black has the colour value 0, so code that took 0 to mean "no colour chosen" would store
    // nothing here.
    scope->colour = QColor(0, 0, 0);
    Choose(QStringLiteral("mnuTextColor"), b);
    EXPECT_EQ(scope->colourDialogs, 1);
    EXPECT_EQ(StoredLook(QStringLiteral("cmdShuffleQueueTextColor")), QStringLiteral("0")) << "black is a colour";

    // Counted after the black text colour was stored, so any further row must come from one of the
    // cancelled choices below.
    const int rows = testsupport::ActiveSkinRowCount();
    // Without a value, each dialog answers as cancelled.
    scope->colour.reset();
    scope->font.reset();
    scope->file.reset();
    for (const char* item : {"mnuTextColorPressed", "mnuTextShadowColor", "mnuButtonFont", "mnuButtonColors"})
        Choose(QLatin1String(item), b);
    scope->choose.clear(); // the menu closed without a choice
    ShowButtonLookMenu(QueueButtonLooks(), b, QStringLiteral("cmdShuffleQueueCaption"), false);
    EXPECT_EQ(testsupport::ActiveSkinRowCount(), rows);
    EXPECT_EQ(scope->fontDialogs, 1);
    EXPECT_EQ(scope->fileDialogs, 1);
}

TEST_F(ButtonLookMenuTest, FontStoresFourKeys)
{
    QFont font(QStringLiteral("DejaVu Sans"), 20);
    font.setBold(false);
    font.setItalic(true);
    scope->font = font;
    // The seventh artist button, so the four keys carry the index 7 after the name.
    Choose(QStringLiteral("mnuButtonFont"), artists[6]);
    EXPECT_EQ(StoredLook(QStringLiteral("cmdArtist7FontSize")), QStringLiteral("20"));
    EXPECT_EQ(StoredLook(QStringLiteral("cmdArtist7FontBold")), QStringLiteral("False"));
    EXPECT_EQ(StoredLook(QStringLiteral("cmdArtist7FontItalic")), QStringLiteral("True"));
    EXPECT_FALSE(StoredLook(QStringLiteral("cmdArtist7Font")).isEmpty());
}

TEST_F(ButtonLookMenuTest, PictureOnlyMenuHidesTheTextItemsAndTheNextTextButtonShowsThemAgain)
{
    // The two menus are opened in this order on purpose: the first hides the text items and leaves
    // 8 entries, separators included, and the second must bring them back and show 19.
    ShowButtonLookMenu(QueueButtonLooks(), queue["cmdClearQueue"], QString(), true);
    EXPECT_EQ(scope->shown, (QStringList{"Change Border Width", "-", "Change Shape", "-",
                                         "Change Background Texture/Color", "Change Button Style", "-",
                                         "Apply This Button's Settings To All Similar Buttons"}));
    ShowButtonLookMenu(QueueButtonLooks(), queue["cmdShuffleQueue"], QStringLiteral("cmdShuffleQueueCaption"), false);
    // Guards first() on the next line, which must not be called on an empty list.
    ASSERT_GE(scope->shown.size(), 3);
    EXPECT_EQ(scope->shown.first(), QStringLiteral("Edit Button Text"));
    EXPECT_EQ(scope->shown.size(), 19);
}

TEST_F(ButtonLookMenuTest, EditedCaptionIsStoredWithTheSkinAndComesBackAfterAReskin)
{
    SkinnedButton* b = queue["cmdShuffleQueue"];
    // Text and skin caption are set alike, so the prompt is offered the same words whichever of
    // the two it reads. The single ampersand comes back doubled because a button text treats a
    // lone one as a shortcut mark.
    b->setText(QStringLiteral("ROCK & ROLL"));
    abmSetCaption(b, QStringLiteral("ROCK & ROLL"));
    scope->captionAnswer = QStringLiteral("MIX IT UP");
    Choose(QStringLiteral("mnuEditButtonText"), b, QueueButtonLooks(), QStringLiteral("cmdShuffleQueueCaption"));
    EXPECT_EQ(scope->promptText, QStringLiteral("Please enter the new text for this button:"));
    EXPECT_EQ(scope->promptInitial, QStringLiteral("ROCK && ROLL")) << "offered in caption form";
    EXPECT_EQ(b->text(), QStringLiteral("MIX IT UP"));
    EXPECT_EQ(StoredLook(QStringLiteral("cmdShuffleQueueCaption")), QStringLiteral("MIX IT UP"));
    EXPECT_TRUE(ReadSetting(QStringLiteral("cmdShuffleQueueCaption")).isEmpty()) << "not in Settings";

    // The plain caption is put back before the reskin, and the caption stored with the skin has to
    // win over it.
    b->setText(QStringLiteral("SHUFFLE QUEUE"));
    SkinButton(form.get(), b, false, std::nullopt);
    EXPECT_EQ(StripControlChars(abmGetCaption(b)), QStringLiteral("MIX IT UP"));

    // Another skin keeps its own caption; Cancel changes nothing.
    options.Set(gstrActiveSkin, QStringLiteral("Other"));
    // Cancel under the second skin must leave no key at all. FindSkinSetting tells a missing key
    // (nullopt) from one stored empty, which is why it is used here.
    scope->captionAnswer.reset();
    Choose(QStringLiteral("mnuEditButtonText"), b, QueueButtonLooks(), QStringLiteral("cmdShuffleQueueCaption"));
    EXPECT_EQ(FindSkinSetting(QStringLiteral("Other"), QStringLiteral("cmdShuffleQueueCaption")), std::nullopt);
}

TEST_F(ButtonLookMenuTest, ApplyToAllCopiesThirteenKeysOntoTheGroupInOneTransaction)
{
    SkinnedButton* source = queue["cmdShuffleQueue"];
    // The texture is placed directly in the skin's rows, while border and style go through the
    // menu, so the copy is tested with values from both ways.
    Rows({{"cmdShuffleQueueTextureFile", "/textures/wood.bmp"}});
    Choose(QStringLiteral("mnuBorderThick"), source);
    Choose(QStringLiteral("mnuStyle4"), source);
    Choose(QStringLiteral("mnuApplyButtonSettingsToAll"), source);
    for (const QString& name : kQueueButtons) {
        SCOPED_TRACE(name.toStdString());
        for (const QString& property : kCopiedProperties)
            EXPECT_NE(StoredLook(name + property), QStringLiteral("<none>")) << property.toStdString();
        EXPECT_EQ(StoredLook(name + QStringLiteral("BorderWidth")), QStringLiteral("3"));
        EXPECT_EQ(StoredLook(name + QStringLiteral("Style")), QStringLiteral("9"));
        EXPECT_EQ(StoredLook(name + QStringLiteral("TextureFile")), QStringLiteral("/textures/wood.bmp"));
        EXPECT_EQ(queue[name]->text(), name.mid(3).toUpper()) << "each keeps its caption";
    }
    // The artist buttons sit on the same form but belong to no group of the queue table, so the
    // copy must pass them by.
    for (SkinnedButton* artist : artists)
        EXPECT_EQ(StoredLook(ButtonKeyPrefix(artist) + QStringLiteral("Style")), QStringLiteral("<none>"));
}

TEST_F(ButtonLookMenuTest, ApplyToAllFromASourceWithoutTextureLeavesEveryTextureEmpty)
{
    // The target has a texture and the source has none. The copy must overwrite the old path with
    // an empty value; skipping the key would leave the target looking different from its source.
    Rows({{"cmdRemoveTextureFile", "/textures/old.bmp"}});
    Choose(QStringLiteral("mnuApplyButtonSettingsToAll"), queue["cmdQueueUp"], QueueButtonLooks(), QString(), true);
    EXPECT_EQ(StoredLook(QStringLiteral("cmdRemoveTextureFile")), QString());
}

TEST_F(ButtonLookMenuTest, ApplyToAllCommitsOnce)
{
    // The hook must sit on the very connection the skin writes go through, as SQLite keeps commit
    // hooks per connection.
    sqlite3* db = DatabaseConnection(Db::Skins);
    ASSERT_NE(db, nullptr);
    int commits = 0;
    // SQLite calls the hook at each commit. It must return 0, since any other value turns the
    // commit into a rollback.
    sqlite3_commit_hook(db, [](void* count) { ++*static_cast<int*>(count); return 0; }, &commits);
    // Called directly and not through the menu, so that only the commits of the copy itself are
    // counted.
    ApplyToGroup(form.get(), QueueButtonLooks(), queue["cmdShuffleQueue"], QueueButtonLooks().groups.front());
    // The hook holds the address of a local variable, so it has to come off before the test
    // returns.
    sqlite3_commit_hook(db, nullptr, nullptr);
    EXPECT_EQ(commits, 1) << "117 keys, one transaction";
    // No style was chosen for the source, yet the last button of the group receives one: 5, the
    // value mnuStyle1 stores.
    EXPECT_EQ(StoredLook(QStringLiteral("cmdQueuePageDownStyle")), QStringLiteral("5"));
}

TEST_F(ButtonLookMenuTest, GroupListsKeepTheirOrder)
{
    QStringList names;
    for (QAbstractButton* b : GroupButtons(form.get(), QueueButtonLooks().groups.front()))
        names << b->objectName();
    EXPECT_EQ(names, kQueueButtons);
    QStringList nav;
    // A negative index marks a button that is no array member, so togRandom stays as it is while
    // cmdNav with index 1 reads cmdNav1.
    for (const ButtonRef& ref : MainWindowNavTable().groups.front().buttons)
        nav << ref.name + (ref.index >= 0 ? QString::number(ref.index) : QString());
    EXPECT_EQ(nav, (QStringList{"cmdNav1", "cmdNav2", "cmdNav3", "cmdNav4", "cmdNav5", "cmdNav6", "cmdNav7",
                                "cmdNav8", "togRandom", "cmdSortBy1", "cmdSortBy2", "cmdSortBy3", "cmdMinimize",
                                "cmdClose", "cmdRestart", "cmdPause", "cmdNext", "cmdMute"}));
    QStringList bar;
    for (const ButtonRef& ref : MainWindowBarTable().groups.front().buttons)
        bar << ref.name;
    EXPECT_EQ(bar, (QStringList{"cmdBack", "cmdTop20", "cmdNowPlaying", "cmdLyrics", "cmdNew"}));
    // A button outside every group gives a null pointer, which callers have to check for.
    EXPECT_EQ(GroupOf(QueueButtonLooks(), artists[0]), nullptr);
}

} // namespace

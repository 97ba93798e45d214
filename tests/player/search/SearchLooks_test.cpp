// The look menus of the keyboard and the results screen, driven by right
// presses on the real screens.
#include "common/Database.h"
#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "common/SqlText.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "player/base/ScreenRegistry.h"
#include "player/looks/ButtonLookMenu.h"
#include "player/looks/LooksState.h"
#include "player/search/SearchState.h"
#include "player/search/frmSearch.h"
#include "player/search/frmSearchResults.h"
#include "player/shell/Navigation.h"
#include "player/shell/ShellState.h"
#include "skins/CopyButtonSkin.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinTable.h"
#include "tests/player/PlayerTestScopes.h"
#include "tests/support/LookMenuScope.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TempProgramFolder.h"

#include <QMenu>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using testsupport::Press;
using testsupport::RightPress;
using testsupport::StoredLook;

// The suffixes that apply-to-all copies; a stored key is the button's prefix plus one of them, as
// in cmdKey12Shape. ApplyToAllRestylesTheSourcesGroup uses only the size, expecting members times
// 13 rows, so a property added to the copying must be added here too. Caption is not among them,
// so a row for a copied caption would break that count.
const QStringList kCopiedProperties{"BorderWidth", "Font", "FontBold", "FontItalic", "FontSize", "TextureFile",
                                    "TextShadowMode", "TextColorShadow", "TextColor", "TextColorMouseOver",
                                    "TextColorPressed", "Shape", "Style"};

// Builds the real keyboard and results screens over a temporary program folder with "Test" as the
// active skin. Tests pick look items through the menus member and then read back the stored rows
// with StoredLook, or the buttons with the abm functions.
class SearchLooksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps gtest from running the test body, so no test goes on
        // without its folder or screens.
        ASSERT_TRUE(folder.IsValid()) << folder.Error().toStdString();
        ResetSearchState();
        // The order matters: the skin is named first, then the skin table is invalidated, and only
        // then are the screens built, so that they are skinned from the rows of "Test" and not
        // from a table loaded for another skin.
        options.Set(gstrActiveSkin, QStringLiteral("Test"));
        InvalidateSkinTable();
        // Right presses open no look menu while this is off, which the end of
        // EachButtonsMenuShowsItsItems checks.
        options.Set(gblnShowMenus, true);
        options.Set(gblnUseAllCaps, false);
        lstScreens.clear();
        BuildScreens();
    }
    // gtest runs this before the members are destroyed, so the table is dropped while the options
    // still name the test skin and the folder still exists.
    void TearDown() override { InvalidateSkinTable(); }
    // Also called in the middle of a test to imitate a restart. It replaces both pointers, so
    // widgets fetched before the call belong to the old screens. An ASSERT here leaves only this
    // function, so a caller with more to do has to check for the failure itself.
    void BuildScreens()
    {
        keyboard = screens.Build<frmSearch>(QStringLiteral("frmSearch"));
        results = screens.Build<frmSearchResults>(QStringLiteral("frmSearchResults"));
        ASSERT_NE(keyboard, nullptr);
        ASSERT_NE(results, nullptr);
    }
    // Finds a button by its stored key prefix, which for an array member includes the index:
    // "cmdKey12" gives cmdKey[12]. The keyboard is searched before the results screen, and an
    // unknown prefix gives null.
    SkinnedButton* Button(const QString& key) const
    {
        for (QWidget* form : {static_cast<QWidget*>(keyboard), static_cast<QWidget*>(results)}) {
            for (auto* b : form->findChildren<SkinnedButton*>()) {
                if (ButtonKeyPrefix(b) == key)
                    return b;
            }
        }
        return nullptr;
    }
    // Keeps the order in which GroupButtons lists the members, so comparing the result with a list
    // checks the order as well as the membership.
    static QStringList Keys(QWidget* form, const looks::LookGroup& group)
    {
        QStringList keys;
        for (QAbstractButton* b : looks::GroupButtons(form, group))
            keys << ButtonKeyPrefix(b);
        return keys;
    }

    // Members are destroyed in reverse order: the screens go first, while the menu scope, the
    // folder and the options they were built with are still there.
    testsupport::ScopedOptions options;
    testsupport::TempProgramFolder folder;
    testsupport::ReportCapture reports;
    // Supplies the answers of the dialogs through colour, captionAnswer and file, and counts what
    // was opened. The counters run on through the whole test, so tests compare them before and
    // after a step.
    testsupport::LookMenuScope menus;
    playertest::ScopedScreenHost screens;
    frmSearch* keyboard = nullptr;
    frmSearchResults* results = nullptr;
};

// Array members are keyed by name and index, single buttons by name alone;
// nothing else is written, and a single button's dialog opens once.
TEST_F(SearchLooksTest, ItemsStoreUnderTheButtonKey)
{
    struct Case {
        const char* button; // its key prefix
        const char* item;
        const char* key;
        const char* value;
    };
    // The stored value is not the number in the item's name: mnuStyle5 stores 1 and mnuStyle8
    // stores 12. The cases mix array members with single buttons from both screens.
    const Case cases[] = {
        {"cmdKey12", "mnuShapeRound", "cmdKey12Shape", "3"}, // "Q"
        {"cmdKey0", "mnuBorderThick", "cmdKey0BorderWidth", "3"},
        {"cmdCancel", "mnuShapeRound", "cmdCancelShape", "3"},
        {"cmdType2", "mnuStyle5", "cmdType2Style", "1"},
        {"cmdRatings5", "mnuShadowDepthHigh", "cmdRatings5TextShadowMode", "2"},
        {"cmdNewSongs", "mnuBorderNone", "cmdNewSongsBorderWidth", "0"},
        {"cmdSearchSortBy2", "mnuShapeRound", "cmdSearchSortBy2Shape", "3"},
        {"cmdPlaySearch", "mnuTextColor", "cmdPlaySearchTextColor", "255"},
        {"cmdSearchResultsPageUp", "mnuStyle8", "cmdSearchResultsPageUpStyle", "12"},
    };
    // Colours are stored with red in the lowest byte, so pure red is 255; with red in the highest
    // byte it would be 16711680.
    menus.colour = QColor(Qt::red);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        SkinnedButton* button = Button(QLatin1String(c.button));
        ASSERT_NE(button, nullptr);
        // Rows of earlier cases stay in the table, so each case is measured against the count just
        // before it and has to add exactly one.
        const int rows = testsupport::ActiveSkinRowCount();
        const int dialogs = menus.colourDialogs;
        menus.Choose(QLatin1String(c.item), button);
        EXPECT_EQ(StoredLook(QLatin1String(c.key)), QLatin1String(c.value));
        EXPECT_EQ(testsupport::ActiveSkinRowCount(), rows + 1) << "only the one key";
        // At most one, because the items for shape, border, style and shadow depth open no colour
        // dialog at all.
        EXPECT_LE(menus.colourDialogs - dialogs, 1);
    }
    // The bare array name must have no row: a key written without its index would be shared by all
    // the keys of the keyboard.
    EXPECT_EQ(StoredLook(QStringLiteral("cmdKeyShape")), QStringLiteral("<none>"));
}

// Keys and option buttons offer no caption edit; the editing, action and
// filter keys and the results' text buttons offer every item, also right
// after a menu without them; the results' page buttons no text items.
TEST_F(SearchLooksTest, EachButtonsMenuShowsItsItems)
{
    const QStringList all{"Edit Button Text", "-", "Change Text Color", "Change Mouse Over Text Color",
                          "Change Pressed Text Color", "-", "Change Text Shadow Color", "Change Shadow Depth", "-",
                          "Change Font", "-", "Change Border Width", "-", "Change Shape", "-",
                          "Change Background Texture/Color", "Change Button Style", "-",
                          "Apply This Button's Settings To All Similar Buttons"};
    // Drops the caption item together with the separator behind it, so that the shorter menu does
    // not start with a line.
    const QStringList noCaption = all.mid(2);
    const QStringList pictureOnly{"Change Border Width", "-", "Change Shape", "-", "Change Background Texture/Color",
                                  "Change Button Style", "-", "Apply This Button's Settings To All Similar Buttons"};
    // The order is part of the test. Up to cmdChangeSearch a full menu follows each reduced one,
    // so an item hidden for one button and not shown again for the next is noticed. Sorting the
    // cases by their list would lose that.
    const std::pair<const char*, const QStringList*> cases[] = {
        {"cmdKey12", &noCaption},          {"cmdEnter", &all},        {"cmdType1", &noCaption},
        {"cmdCancel", &all},               {"cmdRatings3", &noCaption}, {"cmdWholeWord", &all},
        {"cmdAnyRating", &noCaption},      {"cmdClear", &all},        {"cmdNewSongs", &noCaption},
        {"cmdWithLyrics", &all},           {"cmdSearchResultsPageDown", &pictureOnly},
        {"cmdAddToTopSearch", &all},       {"cmdSearchResultsPageUp", &pictureOnly},
        {"cmdChangeSearch", &all},         {"cmdSearchSortBy1", &all},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        const int opened = menus.menusOpened;
        RightPress(Button(QLatin1String(name)));
        // Fatal on purpose: if no menu opened, shown would still hold the items of the previous
        // case and the comparison would mean nothing.
        ASSERT_EQ(menus.menusOpened, opened + 1);
        EXPECT_EQ(menus.shown, *expected);
    }
    // The last case was a results button. On the results screen the look menu is mnuButtons,
    // because mnuButtonLabels is already the song menu there; on the keyboard the look menu itself
    // is called mnuButtonLabels.
    EXPECT_EQ(menus.lastMenu, results->mnuButtons);
    EXPECT_EQ(results->mnuButtons->objectName(), QStringLiteral("mnuButtons"));
    EXPECT_EQ(results->mnuButtonLabels->actions().first()->text(), QStringLiteral("Edit Song Info"))
        << "the results' song menu keeps its name";
    RightPress(keyboard->cmdEnter);
    EXPECT_EQ(menus.lastMenu, keyboard->mnuButtonLabels);
    EXPECT_EQ(keyboard->mnuButtonLabels->objectName(), QStringLiteral("mnuButtonLabels"));

    // No menu with ShowMenus off, for another button, on a search target or
    // on a result.
    const int opened = menus.menusOpened;
    // One count taken before covers all six presses up to the final check: two with other buttons,
    // two on widgets without a look menu and two with the option off.
    Press(keyboard->cmdKey[12], Qt::LeftButton);
    Press(keyboard->cmdKey[12], Qt::MiddleButton);
    RightPress(keyboard->cmdSearchFor[1]);
    RightPress(results->cmdSearchResults[1]);
    options.Set(gblnShowMenus, false);
    RightPress(keyboard->cmdKey[12]);
    RightPress(results->cmdPlaySearch);
    EXPECT_EQ(menus.menusOpened, opened);
}

// Checks both menu tables: which buttons each group lists, in what order, and which group a source
// button copies onto.
TEST_F(SearchLooksTest, GroupsListTheirButtonsInOrder)
{
    const looks::ButtonMenuTable& keys = SearchLooks();
    ASSERT_EQ(keys.groups.size(), 2u);
    QStringList expected;
    // Indexes 0 to 43 make 44 places, but seven of them have an empty caption and are left out of
    // the group, which leaves 37 keys.
    for (int i = 0; i <= 43; ++i) {
        if (!KeyboardKeyCaption(i).isEmpty())
            expected << QStringLiteral("cmdKey%1").arg(i);
    }
    ASSERT_EQ(expected.size(), 37);
    expected << "cmdClear" << "cmdBackspace" << "cmdEnter" << "cmdSpace";
    EXPECT_EQ(Keys(keyboard, keys.groups[0]), expected);
    EXPECT_EQ(Keys(keyboard, keys.groups[1]),
              (QStringList{"cmdType1", "cmdType2", "cmdType3", "cmdAnyRating", "cmdRatings1", "cmdRatings2",
                           "cmdRatings3", "cmdRatings4", "cmdRatings5", "cmdWithLyrics", "cmdNewSongs",
                           "cmdWholeWord"}));
    // The group a button copies onto need not list it: Cancel's source group is the keys, yet
    // Cancel is not a member and so is not restyled with them.
    EXPECT_EQ(looks::GroupOf(keys, keyboard->cmdCancel), &keys.groups[0]) << "Cancel copies onto the keys";
    EXPECT_FALSE(Keys(keyboard, keys.groups[0]).contains(QStringLiteral("cmdCancel")));
    EXPECT_EQ(looks::GroupOf(keys, keyboard->cmdSearchFor[1]), nullptr);

    const looks::ButtonMenuTable& screen = SearchResultsLooks();
    ASSERT_EQ(screen.groups.size(), 2u);
    EXPECT_EQ(Keys(results, screen.groups[0]),
              (QStringList{"cmdSearchResultsPageUp", "cmdSearchResultsPageDown", "cmdCreatePlaylistSearch",
                           "cmdPlaySearch", "cmdAddToTopSearch", "cmdPlayNowSearch"}));
    // The second group holds all six buttons of the first plus Change Search and the three sort
    // buttons, ten in all.
    EXPECT_EQ(Keys(results, screen.groups[1]),
              (QStringList{"cmdChangeSearch", "cmdSearchSortBy1", "cmdSearchSortBy2", "cmdSearchSortBy3",
                           "cmdCreatePlaylistSearch", "cmdPlaySearch", "cmdAddToTopSearch", "cmdPlayNowSearch",
                           "cmdSearchResultsPageUp", "cmdSearchResultsPageDown"}));
    // Play Now is in both groups and gets the first, so the order of the groups decides: a play or
    // page button restyles six buttons, a sort button all ten.
    EXPECT_EQ(looks::GroupOf(screen, results->cmdPlayNowSearch), &screen.groups[0]);
    EXPECT_EQ(looks::GroupOf(screen, results->cmdSearchSortBy[3]), &screen.groups[1]);
}

// Apply-to-all writes the thirteen keys of every member of the source's
// group in one transaction, and nothing of any other button.
TEST_F(SearchLooksTest, ApplyToAllRestylesTheSourcesGroup)
{
    struct Case {
        QWidget* source;
        QStringList restyled; // by key prefix; every other looked button keeps none
    };
    const looks::ButtonMenuTable& keys = SearchLooks();
    const looks::ButtonMenuTable& screen = SearchResultsLooks();
    // Cancel and key 25 expect the same list, since a source outside the group must have the same
    // effect as a member. That list has 37 + 4 = 41 buttons, so 41 * 13 = 533 rows are expected.
    const Case cases[] = {
        {keyboard->cmdCancel, Keys(keyboard, keys.groups[0])},
        {keyboard->cmdKey[25], Keys(keyboard, keys.groups[0])},
        {keyboard->cmdWholeWord, Keys(keyboard, keys.groups[1])},
        {results->cmdSearchResultsPageDown, Keys(results, screen.groups[0])},
        {results->cmdPlaySearch, Keys(results, screen.groups[0])},
        {results->cmdSearchSortBy[2], Keys(results, screen.groups[1])},
    };
    // The first results group is left out because the second contains it. Cancel is added by hand,
    // as no group lists it.
    QStringList everyButton = Keys(keyboard, keys.groups[0]) + Keys(keyboard, keys.groups[1]) +
                              Keys(results, screen.groups[1]);
    everyButton << QStringLiteral("cmdCancel");
    sqlite3* db = DatabaseConnection(Db::Skins);
    ASSERT_NE(db, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(ButtonKeyPrefix(c.source).toStdString());
        // Each case starts from an empty table, so that the row count below is its own. The rows
        // are deleted behind the skin table's back, hence the invalidation that follows.
        ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("DELETE FROM Skins"), Db::Skins, {}));
        InvalidateSkinTable();
        int commits = 0;
        // SQLite calls the hook once for each commit; returning 0 lets the commit go ahead, while
        // any other value would turn it into a rollback.
        sqlite3_commit_hook(db, [](void* count) { ++*static_cast<int*>(count); return 0; }, &commits);
        menus.Choose(QStringLiteral("mnuApplyButtonSettingsToAll"), c.source);
        // The hook holds the address of commits, so it is removed before that variable goes out of
        // scope.
        sqlite3_commit_hook(db, nullptr, nullptr);
        EXPECT_EQ(commits, 1);
        EXPECT_EQ(testsupport::ActiveSkinRowCount(), c.restyled.size() * kCopiedProperties.size());
        for (const QString& key : everyButton) {
            const bool target = c.restyled.contains(key);
            // Two properties stand for the thirteen here; the row count above already excludes
            // extra or missing rows.
            for (const QString& property : {QStringLiteral("Style"), QStringLiteral("TextureFile")})
                EXPECT_EQ(StoredLook(key + property) != QStringLiteral("<none>"), target) << key.toStdString();
        }
    }
}

// An edited caption shows at once, is kept with the skin (not in Settings)
// and comes back when the screen is skinned again or built anew; Cancel and
// an emptied box store nothing. Stored looks come back the same way.
TEST_F(SearchLooksTest, EditedCaptionsAndLooksAreKeptWithTheSkin)
{
    const char* buttons[] = {"cmdEnter",      "cmdCancel",         "cmdWithLyrics",   "cmdAddToTopSearch",
                             "cmdSearchSortBy3", "cmdChangeSearch", "cmdCreatePlaylistSearch"};
    for (const char* name : buttons) {
        SCOPED_TRACE(name);
        const QString key = QLatin1String(name) + QStringLiteral("Caption");
        const QString text = QStringLiteral("New ") + QLatin1String(name);
        SkinnedButton* button = Button(QLatin1String(name));
        menus.captionAnswer = text;
        menus.Choose(QStringLiteral("mnuEditButtonText"), button);
        EXPECT_EQ(abmGetCaption(button), text);
        EXPECT_EQ(button->text(), text);
        EXPECT_EQ(StoredLook(key), text);
        EXPECT_TRUE(ReadSetting(key).isEmpty()) << "not in Settings";
        // Overwrites the caption on the button only, leaving the stored row. Without this the
        // check after reskinning would pass on the text still standing there from the edit.
        abmSetCaption(button, QStringLiteral("Designed"));
        button->setText(QStringLiteral("Designed"));
    }
    // Style items 4 and 7 come back below as surfaces 9 and 11.
    menus.Choose(QStringLiteral("mnuStyle4"), keyboard->cmdKey[12]);
    menus.Choose(QStringLiteral("mnuStyle7"), results->cmdSearchSortBy[2]);
    keyboard->ApplySearchSkin(false);
    results->ApplySearchResultsSkin(false);
    for (const char* name : buttons)
        EXPECT_EQ(abmGetCaption(Button(QLatin1String(name))), QStringLiteral("New ") + QLatin1String(name)) << name;

    // A restart builds the screens anew from the stored rows.
    ForgetBuiltScreens();
    // Without this the new screens could be skinned from the table in memory, and the test would
    // not show that the rows were really stored.
    InvalidateSkinTable();
    ASSERT_NO_FATAL_FAILURE(BuildScreens());
    EXPECT_EQ(abmGetCaption(keyboard->cmdCancel), QStringLiteral("New cmdCancel"));
    EXPECT_EQ(abmGetCaption(results->cmdSearchSortBy[3]), QStringLiteral("New cmdSearchSortBy3"));
    EXPECT_EQ(abmGetSurface(keyboard->cmdKey[12]), 9) << "a look comes back too";
    EXPECT_EQ(abmGetSurface(results->cmdSearchSortBy[2]), 11);
    // The look was chosen for key 12 alone, so its neighbour must not have picked it up.
    EXPECT_NE(abmGetSurface(keyboard->cmdKey[13]), 9);
    // Opening a search normally labels Enter "Search"; the edited caption has to win over that.
    ShowSearchScreen();
    EXPECT_EQ(abmGetCaption(keyboard->cmdEnter), QStringLiteral("New cmdEnter")) << "the Search key's own text";

    const int rows = testsupport::ActiveSkinRowCount();
    // The two answers differ: an empty optional is a cancelled box, an optional holding an empty
    // string is a box emptied and confirmed. Both must leave "Space" standing.
    for (const std::optional<QString>& answer : {std::optional<QString>(), std::optional<QString>(QString())}) {
        menus.captionAnswer = answer;
        menus.Choose(QStringLiteral("mnuEditButtonText"), keyboard->cmdSpace);
        EXPECT_EQ(abmGetCaption(keyboard->cmdSpace), QStringLiteral("Space"));
    }
    EXPECT_EQ(testsupport::ActiveSkinRowCount(), rows);
}

// A cancelled colour, font or texture dialog changes and stores nothing;
// black is a colour.
TEST_F(SearchLooksTest, CancelledDialogsStoreNothing)
{
    const int rows = testsupport::ActiveSkinRowCount();
    // No colour or file has been set in menus yet, so the dialogs opened here end as cancelled.
    for (QWidget* button : {static_cast<QWidget*>(keyboard->cmdKey[12]), static_cast<QWidget*>(results->cmdPlaySearch)}) {
        const qint64 colour = abmGetForeColor(button);
        for (const char* item : {"mnuTextColor", "mnuTextShadowColor", "mnuButtonFont", "mnuButtonColors"})
            menus.Choose(QLatin1String(item), button);
        EXPECT_EQ(abmGetForeColor(button), colour);
    }
    EXPECT_EQ(testsupport::ActiveSkinRowCount(), rows);
    // The texture item ran once for each of the two buttons; the count shows that its dialog
    // really opened and was not just skipped.
    EXPECT_EQ(menus.fileDialogs, 2);

    // Black is stored as 0, which must not be taken for "no colour chosen".
    menus.colour = QColor(Qt::black);
    menus.Choose(QStringLiteral("mnuTextColorPressed"), results->cmdSearchSortBy[1]);
    EXPECT_EQ(StoredLook(QStringLiteral("cmdSearchSortBy1TextColorPressed")), QStringLiteral("0"));
    menus.file = QStringLiteral("/textures/oak.bmp");
    menus.Choose(QStringLiteral("mnuButtonColors"), keyboard->cmdKey[0]);
    EXPECT_EQ(StoredLook(QStringLiteral("cmdKey0TextureFile")), QStringLiteral("/textures/oak.bmp"));
}

} // namespace

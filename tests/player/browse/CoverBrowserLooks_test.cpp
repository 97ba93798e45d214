// The look menus of both cover browsers on the real main window: the
// twelve-cover browser's page buttons, and the artist and album caption
// menus that restyle every slot at once under keys both browsers share.
#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "platform/ButtonApi.h"
#include "platform/LabelFit.h"
#include "platform/SkinnedButton.h"
#include "platform/WinColor.h"
#include "player/browse/BrowseState.h"
#include "player/browse/CoverCaptionLooks.h"
#include "player/browse/frmAlbums.h"
#include "player/browse/frmAlbums3.h"
#include "player/browse/frmArtists.h"
#include "player/base/ScreenRegistry.h"
#include "player/shell/frmMain.h"
#include "player/library/SongLists.h"
#include "skins/CoverCache.h"
#include "skins/SkinButton.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinPaths.h"
#include "skins/SkinScreens.h"
#include "tests/player/browse/BrowseTestSupport.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/LookMenuScope.h"

#include <QLabel>
#include <QMenu>

using namespace testsupport;

namespace {

const QStringList kLookOnlyItems{"Change Border Width", "-", "Change Shape", "-", "Change Background Texture/Color",
                                 "Change Button Style", "-", "Apply This Button's Settings To All Similar Buttons"};

using testsupport::Press;
using testsupport::RightPress;
using testsupport::StoredLook;

class CoverBrowserLooksTest : public browsetest::CoverBrowserFixture {
protected:
    CoverBrowserLooksTest() : CoverBrowserFixture(true) {}
    void SetUp() override
    {
        CoverBrowserFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the set-up would carry on with a half-built fixture.
        if (HasFatalFailure())
            return;
        // Right presses open no menu while this option is off, so it is on before any test body
        // runs.
        options.Set(gblnShowMenus, true);
        std::vector<FixtureSong> songs;
        // Fourteen is two more than the twelve slots, so one page can be full and a second one
        // begun.
        for (int i = 1; i <= 14; ++i)
            songs.push_back(browsetest::AlbumSong(i));
        ASSERT_TRUE(library.Add(songs));
        // The songs are in the library before the window loads. The four-cover browser is then
        // looked up by name among the screens of that same window.
        albums = LoadWindowWith<frmAlbums>(QStringLiteral("frmAlbums"));
        tiles = ScreenAs<frmAlbums3>(QStringLiteral("frmAlbums3"));
        ASSERT_NE(albums, nullptr);
        ASSERT_NE(tiles, nullptr);
    }

    // QLabel paints its text in the palette's WindowText role, so this is the colour a caption is
    // drawn in.
    static QColor TextColour(const QLabel* label) { return label->palette().color(QPalette::WindowText); }

    // Records the menus and dialogs opened and holds the scripted answers. An unset colour or font
    // means the dialog is cancelled.
    LookMenuScope menus;
    frmAlbums* albums = nullptr;
    frmAlbums3* tiles = nullptr;
};

TEST_F(CoverBrowserLooksTest, PageButtonMenuOffersTheLookOnlyAndStoresUnderTheButtonName)
{
    // Two presses that each miss one condition: a right press with the option off, then a left
    // press with it on. The count must still be 0 after both.
    options.Set(gblnShowMenus, false);
    RightPress(albums->cmdPageDown);
    options.Set(gblnShowMenus, true);
    Press(albums->cmdPageDown, Qt::LeftButton);
    EXPECT_EQ(menus.menusOpened, 0) << "only a right press with ShowMenus on";

    RightPress(albums->cmdPageUp);
    EXPECT_EQ(menus.lastMenu->objectName(), QStringLiteral("mnuButtonLabels"));
    EXPECT_EQ(menus.shown, kLookOnlyItems);

    struct Case {
        const char* item;
        bool up;
        const char* key;
        const char* value;
    };
    // The digit in a style item's name is not the value stored: mnuStyle1 stores 5 and mnuStyle5
    // stores 1. The key is the pressed button's name followed by the property, so both buttons are
    // tried.
    const Case cases[] = {{"mnuBorderThin", false, "cmdPageDownBorderWidth", "1"},
                          {"mnuShapeRound", true, "cmdPageUpShape", "3"},
                          {"mnuStyle1", true, "cmdPageUpStyle", "5"},
                          {"mnuStyle5", false, "cmdPageDownStyle", "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        menus.Choose(QLatin1String(c.item), c.up ? albums->cmdPageUp : albums->cmdPageDown);
        EXPECT_EQ(StoredLook(QLatin1String(c.key)), QLatin1String(c.value));
    }

    // The keys carry no screen name: the artist screen's page-down button
    // takes the border at its next skinning.
    auto* artists = ScreenAs<frmArtists>(QStringLiteral("frmArtists"));
    ASSERT_NE(artists, nullptr);
    // The thin border was chosen on the album screen's button. The skinning makes the artist
    // screen read the shared key, which now holds 1.
    ApplySkinToAllScreens(true);
    EXPECT_EQ(ButtonBorderWidth(artists->cmdPageDown), 1);
    EXPECT_EQ(ButtonBorderWidth(albums->cmdPageDown), 1) << "read back at the re-skin";
}

TEST_F(CoverBrowserLooksTest, ApplyToAllGivesBothPageButtonsTheLookAndAllThirteenKeys)
{
    // Both choices are made on the page-up button alone, so whatever page-down shows or stores
    // afterwards comes from the third call.
    menus.Choose(QStringLiteral("mnuBorderNone"), albums->cmdPageUp);
    menus.Choose(QStringLiteral("mnuStyle4"), albums->cmdPageUp);
    menus.Choose(QStringLiteral("mnuApplyButtonSettingsToAll"), albums->cmdPageUp);
    for (const char* name : {"cmdPageUp", "cmdPageDown"}) {
        SCOPED_TRACE(name);
        // Properties never picked in the menu, such as the font and the text colours, must be
        // stored too. That makes thirteen keys for each button.
        for (const char* property : {"BorderWidth", "Font", "FontBold", "FontItalic", "FontSize", "TextureFile",
                                     "TextShadowMode", "TextColorShadow", "TextColor", "TextColorMouseOver",
                                     "TextColorPressed", "Shape", "Style"})
            EXPECT_NE(StoredLook(QLatin1String(name) + QLatin1String(property)), QStringLiteral("<none>")) << property;
        EXPECT_EQ(StoredLook(QLatin1String(name) + QStringLiteral("BorderWidth")), QStringLiteral("0"));
        // The item mnuStyle4 is stored as style 9.
        EXPECT_EQ(StoredLook(QLatin1String(name) + QStringLiteral("Style")), QStringLiteral("9"));
    }
    // No skinning runs in between, so applying to all has to restyle the other button at once as
    // well as store its keys.
    EXPECT_EQ(ButtonBorderWidth(albums->cmdPageDown), 0);
}

// The cover browser's arrows both show their "2" picture while pressed; the
// artist screen keeps the down arrow's normal picture.
TEST_F(CoverBrowserLooksTest, PressedArrowsShowTheirPressedPictures)
{
    EXPECT_EQ(abmGetPicturePressed(albums->cmdPageUp), SkinFile(QStringLiteral("PageUp2.bmp")));
    EXPECT_EQ(abmGetPicturePressed(albums->cmdPageDown), SkinFile(QStringLiteral("PageDown2.bmp")));
}

TEST_F(CoverBrowserLooksTest, CaptionColourReachesEverySlotAndBlackIsAColour)
{
    RightPress(albums->lblArtist[3]);
    EXPECT_EQ(menus.lastMenu->objectName(), QStringLiteral("mnuArtistLabel"));
    EXPECT_EQ(menus.lastMenu->title(), QStringLiteral("Artist Label"));
    EXPECT_EQ(menus.shown, (QStringList{"Text Color", "Shadow Color", "Font"}));
    // The Hid labels open the same menu as the plain ones: the label's family picks the menu, not
    // the variant pressed.
    RightPress(albums->lblAlbumHid[7]);
    EXPECT_EQ(menus.lastMenu->objectName(), QStringLiteral("mnuAlbumLabel"));

    // Remembered before the colour is chosen, because the labels ending in 2 carry the shadow and
    // a text colour must pass them by.
    const QColor shadowBefore = TextColour(albums->lblArtist2[5]);
    menus.colour = QColor(Qt::red);
    // Slot 3's Hid label is pressed, yet the plain and Hid captions of all twelve slots must turn
    // red.
    menus.Choose(QStringLiteral("mnuArtistLabelTextColor"), albums->lblArtistHid[3]);
    EXPECT_EQ(menus.colourDialogs, 1);
    EXPECT_EQ(StoredLook(QStringLiteral("frmAlbumsArtistsLabelsTextColor")), QString::number(ToWinColor(Qt::red)));
    // Slots count from 1, so element 0 of the label arrays is left out.
    for (int i = 1; i <= kCoverSlots; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(TextColour(albums->lblArtist[size_t(i)]), QColor(Qt::red));
        EXPECT_EQ(TextColour(albums->lblArtistHid[size_t(i)]), QColor(Qt::red));
    }
    EXPECT_EQ(TextColour(albums->lblArtist2[5]), shadowBefore) << "shadow labels keep theirs";
    EXPECT_NE(TextColour(albums->lblAlbum[5]), QColor(Qt::red)) << "the album captions are another menu's";

    // The next dialog opens on the colour it last gave, not the captions'.
    menus.colour = QColor(Qt::black);
    menus.Choose(QStringLiteral("mnuAlbumLabelShadowColor"), albums->lblAlbum[1]);
    EXPECT_EQ(menus.colourOffered, QColor(Qt::red));
    EXPECT_EQ(StoredLook(QStringLiteral("frmAlbumsLabelsShadowColor")), QStringLiteral("0"));
    EXPECT_EQ(TextColour(albums->lblAlbumHid2[12]), QColor(Qt::black));

    // Cancel stores and changes nothing.
    menus.colour.reset();
    menus.Choose(QStringLiteral("mnuAlbumLabelTextColor"), albums->lblAlbum[1]);
    EXPECT_EQ(StoredLook(QStringLiteral("frmAlbumsLabelsTextColor")), QStringLiteral("<none>"));

    // With ShowMenus off a right press opens nothing.
    options.Set(gblnShowMenus, false);
    // Menus were already opened earlier in this test, so the count is compared with a snapshot and
    // not with 0.
    const int opened = menus.menusOpened;
    RightPress(albums->lblArtist[2]);
    EXPECT_EQ(menus.menusOpened, opened);
}

TEST_F(CoverBrowserLooksTest, CaptionFontOpensOnSlotOneAndCancelLeavesEverySlot)
{
    // Slot 4 gets 14 points and slot 1 gets 11, so the size the dialog is offered tells which slot
    // it was read from.
    QFont odd(QStringLiteral("DejaVu Serif"), 14);
    albums->lblAlbum[4]->setFont(odd);
    QFont first = albums->lblAlbum[1]->font();
    first.setPointSize(11);
    albums->lblAlbum[1]->setFont(first);

    // No font has been set in the scope yet, so this first dialog is cancelled.
    menus.Choose(QStringLiteral("mnuAlbumLabelFont"), albums->lblAlbum[4]);
    EXPECT_EQ(menus.fontOffered.pointSize(), 11) << "slot 1's font, whichever slot was pressed";
    EXPECT_EQ(albums->lblAlbum[4]->font().family(), odd.family()) << "cancel changes no slot";
    EXPECT_EQ(StoredLook(QStringLiteral("frmAlbumsLabelsFontSize")), QStringLiteral("<none>"));

    QFont chosen(QStringLiteral("DejaVu Sans"), 13);
    // Set explicitly so that a plain weight must be stored as the text "False" and not left out.
    chosen.setBold(false);
    chosen.setItalic(true);
    menus.font = chosen;
    menus.Choose(QStringLiteral("mnuAlbumLabelFont"), albums->lblAlbum[4]);
    for (int i = 1; i <= kCoverSlots; ++i) {
        SCOPED_TRACE(i);
        // A font goes to all four labels of a slot, shadows included, unlike a text colour. Over
        // twelve slots that is 48 labels.
        for (QLabel* label : {albums->lblAlbum[size_t(i)], albums->lblAlbum2[size_t(i)], albums->lblAlbumHid[size_t(i)],
                              albums->lblAlbumHid2[size_t(i)]}) {
            EXPECT_EQ(label->font().pointSize(), 13) << label->objectName().toStdString();
            EXPECT_TRUE(label->font().italic());
        }
    }
    EXPECT_EQ(StoredLook(QStringLiteral("frmAlbumsLabelsFontSize")), QStringLiteral("13"));
    EXPECT_EQ(StoredLook(QStringLiteral("frmAlbumsLabelsFontBold")), QStringLiteral("False"));
    EXPECT_EQ(StoredLook(QStringLiteral("frmAlbumsLabelsFontItalic")), QStringLiteral("True"));
    EXPECT_EQ(StoredLook(QStringLiteral("frmAlbumsLabelsFont")), albums->lblAlbum[1]->font().family());
    EXPECT_NE(albums->lblArtist[4]->font(), albums->lblAlbum[4]->font()) << "the artist captions keep theirs";
}

TEST_F(CoverBrowserLooksTest, CaptionLooksComeBackAfterAReskinOnBothBrowsers)
{
    menus.colour = QColor(Qt::green);
    menus.Choose(QStringLiteral("mnuArtistLabelTextColor"), albums->lblArtist[1]);
    menus.font = QFont(QStringLiteral("DejaVu Sans"), 15);
    menus.Choose(QStringLiteral("mnuArtistLabelFont"), albums->lblArtist[1]);

    // Another look on screen; the skinning brings the stored one back.
    for (int i = 1; i <= kCoverSlots; ++i) {
        // QPalette takes its single colour as the button colour and derives the others, so the
        // text turns black here, not white. What counts is that it is no longer green.
        albums->lblArtist[size_t(i)]->setPalette(QPalette(Qt::white));
        albums->lblArtistHid2[size_t(i)]->setFont(QFont(QStringLiteral("DejaVu Serif"), 6));
    }
    ApplySkinToAllScreens(true);
    // The stored face at 15 points, or smaller where a caption is too wide
    // for its line at 15.
    const auto stored = [](const QLabel* caption) {
        // An exact 15 would fail for a caption that had to shrink. The size may lie anywhere from
        // the floor up to 15, fractions included, as long as the text fits.
        return caption->font().family() == QStringLiteral("DejaVu Sans") && caption->font().pointSizeF() <= 15
               && caption->font().pointSizeF() >= kCaptionFloorPoints && LabelTextFits(*caption);
    };
    // The first, a middle and the last slot stand for the twelve.
    for (int i : {1, 6, 12}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(TextColour(albums->lblArtist[size_t(i)]), QColor(Qt::green));
        EXPECT_TRUE(stored(albums->lblArtistHid2[size_t(i)])) << albums->lblArtistHid2[size_t(i)]->font().toString().toStdString();
    }
    // The four-cover browser shares the keys.
    for (int i = 1; i <= kFourCoverTiles; ++i) {
        SCOPED_TRACE(i);
        // No menu was opened on this screen, so green here must have come through the stored key.
        EXPECT_EQ(TextColour(tiles->lblArtistHid[size_t(i)]), QColor(Qt::green));
        EXPECT_TRUE(stored(tiles->lblArtist2[size_t(i)])) << tiles->lblArtist2[size_t(i)]->font().toString().toStdString();
    }
}

TEST_F(CoverBrowserLooksTest, FourCoverCaptionMenuColoursTheFourTilesAndCancelIsNotBlack)
{
    // The handler is called directly with the slot, true for the artist caption or false for the
    // album caption, and the button. Nothing is scripted yet, so this press just opens the menu.
    tiles->lblCaption_MouseDown(3, true, Qt::RightButton);
    EXPECT_EQ(menus.lastMenu->objectName(), QStringLiteral("mnuArtistLabel"));
    EXPECT_EQ(menus.lastMenu->parentWidget(), tiles);

    menus.colour = QColor(Qt::black);
    // With no widget passed to Choose, the item is set by hand and is taken by the next menu that
    // opens.
    menus.choose = QStringLiteral("mnuArtistLabelTextColor");
    tiles->lblCaption_MouseDown(3, true, Qt::RightButton);
    EXPECT_EQ(StoredLook(QStringLiteral("frmAlbumsArtistsLabelsTextColor")), QStringLiteral("0"));
    for (int i = 1; i <= kFourCoverTiles; ++i) {
        EXPECT_EQ(TextColour(tiles->lblArtist[size_t(i)]), QColor(Qt::black)) << i;
        EXPECT_EQ(TextColour(tiles->lblArtistHid[size_t(i)]), QColor(Qt::black)) << i;
    }
    // Its own menu, not the twelve-cover browser's: that screen is untouched.
    EXPECT_NE(TextColour(albums->lblArtist[1]), QColor(Qt::black));

    menus.colour.reset();
    menus.choose = QStringLiteral("mnuAlbumLabelShadowColor");
    tiles->lblCaption_MouseDown(1, false, Qt::RightButton);
    EXPECT_EQ(StoredLook(QStringLiteral("frmAlbumsLabelsShadowColor")), QStringLiteral("<none>"));
}

TEST_F(CoverBrowserLooksTest, MenuTablesListEverySlotInOrder)
{
    const looks::LabelMenuTable& album = CoverCaptionMenu(false, kCoverSlots);
    ASSERT_EQ(album.items.size(), 3u);
    // Items stand in menu order: text colour, shadow colour, font. The font's key is a prefix to
    // which FontSize, FontBold and the like are added, while a colour's key is complete.
    const looks::LabelItem& font = album.items[2];
    EXPECT_EQ(font.key, QStringLiteral("frmAlbumsLabels"));
    EXPECT_EQ(font.element, QStringLiteral("lblAlbum"));
    EXPECT_EQ(font.elementIndex, 1);
    // The item's own element, lblAlbum in slot 1, is not among its followers: 4 labels times 12
    // slots less 1 gives 47.
    ASSERT_EQ(font.followers.size(), 4 * kCoverSlots - 1);
    QStringList firstSlots;
    // Name and index are run together: "lblAlbum21" is lblAlbum2 in slot 1, while "lblAlbum2" is
    // lblAlbum in slot 2. Seven entries cover the rest of slot 1 and all of slot 2.
    for (int n = 0; n < 7; ++n)
        firstSlots << font.followers[n].name + QString::number(font.followers[n].index);
    EXPECT_EQ(firstSlots, (QStringList{"lblAlbum21", "lblAlbumHid1", "lblAlbumHid21", "lblAlbum2", "lblAlbum22",
                                       "lblAlbumHid2", "lblAlbumHid22"}));
    // A shadow colour touches two labels per slot, so four tiles give 2 * 4 - 1 = 7 followers. The
    // reference stays usable because the table outlives the call, as the address check below
    // confirms.
    const looks::LabelItem& shadow = CoverCaptionMenu(true, kFourCoverTiles).items[1];
    EXPECT_EQ(shadow.key, QStringLiteral("frmAlbumsArtistsLabelsShadowColor"));
    EXPECT_EQ(shadow.followers.size(), 2 * kFourCoverTiles - 1);
    EXPECT_EQ(&CoverCaptionMenu(true, kFourCoverTiles), &CoverCaptionMenu(true, kFourCoverTiles)) << "made once";
}

} // namespace

/*
 * Checks how the album page's buttons and labels are restyled through their right-press menus and
 * where the choices are kept. A test sets the menu entry and the dialog answers on a
 * LookMenuScope, sends a press to a control, then reads the result from the active skin's rows,
 * from the live widgets, or from both. The fixture supplies the page and switches the menus on.
 * Where stored looks must come back, the skin table is invalidated first and
 * ApplyAlbumSelectedSkin then puts the rows on the page. One test leaves the menus aside and
 * follows a colour from the artist screen's slider to the track icons.
 */
#include "AlbumPageSettings.h"

#include "common/SettingsStore.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "platform/Twips.h"
#include "platform/WinColor.h"
#include "player/albumpage/AlbumPage.h"
#include "player/albumpage/AlbumPageLooks.h"
#include "player/albumpage/AlbumPageState.h"
#include "player/albumpage/frmAlbumSelected.h"
#include "player/base/ScreenInterface.h"
#include "player/shell/ArtistsScreen.h"
#include "player/looks/LooksState.h"
#include "skins/ClassicSkinArt.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinTable.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/LookMenuScope.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPainter>

#include <algorithm>


namespace {

// At 15 twips to the pixel this is (136, 108), so the page, 888 pixels wide, ends exactly at the
// right edge of the 1024 pixel canvas it is rendered onto.
const QPoint kPageOffset(TwipsToPixels(2040), TwipsToPixels(1620));

using testsupport::RightPress;
using testsupport::StoredLook;

// Runs each test under a skin named "Test" in its own program folder. The page comes from
// AlbumSelectedForm() and is not deleted here.
class AlbumLooksTest : public albumtest::LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        // A failed ASSERT in the base only leaves the base's SetUp(), so without this check the
        // page would be set up over a library that is not valid.
        if (HasFatalFailure())
            return;
        // These come after the base set-up because PlainSettings() switches both menus and cover
        // frames off; set earlier, they would be overwritten and no right press would open a menu.
        options.Set(gblnShowMenus, true);
        options.Set(gblnShowAlbumCoverFrames, true);
        options.Set(gstrOrderAlbumsBy, QStringLiteral("Album"));
        options.Set(gstrActiveSkin, QStringLiteral("Test"));
        InvalidateSkinTable();
        page = AlbumSelectedForm();
        page->resize(TwipsToPixels(13320), TwipsToPixels(8940));
    }
    void TearDown() override
    {
        LibraryTest::TearDown();
        InvalidateSkinTable();
    }
    // Skin rows of the active skin whose names start with the prefix.
    QStringList StoredNames(const QString& prefix) const
    {
        QStringList names;
        for (const SkinRow& row : ActiveSkinRowsContaining(prefix))
            if (row.name.startsWith(prefix))
                names << row.name;
        return names;
    }
    QLabel* Label(const QString& name) const { return page->findChild<QLabel*>(name); }
    static QColor TextColour(const QWidget* w) { return w->palette().color(QPalette::WindowText); }

    testsupport::ReportCapture reports{kAnswerNo};
    frmAlbumSelected* page = nullptr;
};

// Order and separators matter, since the lists are compared whole. Entry 10 is a separator and
// entry 11 is "Change Border Width", so mid(11) yields the last eight entries, the part an arrow
// button offers.
const QStringList kFullMenu{"Edit Button Text",
                            "-",
                            "Change Text Color",
                            "Change Mouse Over Text Color",
                            "Change Pressed Text Color",
                            "-",
                            "Change Text Shadow Color",
                            "Change Shadow Depth",
                            "-",
                            "Change Font",
                            "-",
                            "Change Border Width",
                            "-",
                            "Change Shape",
                            "-",
                            "Change Background Texture/Color",
                            "Change Button Style",
                            "-",
                            "Apply This Button's Settings To All Similar Buttons"};

} // namespace

TEST_F(AlbumLooksTest, ButtonLookMenuOpensOverThePage)
{
    GenerateClassicSkinArt(folder.Path());
    SeedClassicSkinRows();
    options.Set(gstrActiveSkin, QString::fromLatin1(kClassicSkinName));
    InvalidateSkinTable();
    for (int t = 1; t <= 6; ++t)
        library.AddWithFile({.Title = QStringLiteral("Track Number %1").arg(t), .Album = "Evening Songs", .Track = t}, QStringLiteral("Evening%1.mp3").arg(t));
    for (const char* other : {"Morning", "Noon", "Night", "Dawn"})
        library.AddWithFile({.Title = "Other", .Album = QString::fromLatin1(other)}, QString::fromLatin1(other) + QStringLiteral(".mp3"));
    options.Set(gblnListByTrack, true);
    page->FillForAlbum({.artist = QStringLiteral("Band"),
                        .album = QStringLiteral("Evening Songs"),
                        .fileName = folder.FilePath(QStringLiteral("Music/Evening1.mp3"))});
    page->ApplyAlbumSelectedSkin(false);
    page->cmdTitle_Click(1);
    ASSERT_TRUE(page->cmdPlay->isVisibleTo(page));
    EXPECT_EQ(page->lblAlbumTitle->text(), QStringLiteral("Evening Songs"));

    QPixmap canvas(1024, 768);
    canvas.fill(Qt::black);
    page->show();
    QCoreApplication::processEvents();
    page->render(&canvas, kPageOffset);

    testsupport::LookMenuScope menus;
    // The menu as it opens, drawn over the page beside the button.
    PromptAnswers drawn;
    // Wraps the scope's own handler: Run() records the menu first, then the lambda draws it.
    // Unlike exec(), popup() returns at once, which lets the menu be grabbed and hidden from here.
    drawn.menu = [&](QMenu* menu) {
        menus.Run(menu);
        menu->popup(QPoint(0, 0));
        QCoreApplication::processEvents();
        const QPixmap shot = menu->grab();
        menu->hide();
        // Opened at a pointer near the button's left end, leaving its
        // caption in sight.
        const QPoint button = page->cmdPlay->mapTo(page, QPoint(0, 0)) + kPageOffset;
        // The menu's right edge lands 24 pixels inside the button's left end and its middle 16
        // pixels below the button's top, both kept on the canvas. With the button at (300, 100)
        // and a menu of 200 by 400, x is 300 + 24 - 200 = 124, and y is 100 + 16 - 200 = -84,
        // raised to 0. The clamp needs a menu no taller than 768 pixels.
        const QPoint at(std::max(0, button.x() + 24 - shot.width()),
                        std::clamp(button.y() + 16 - shot.height() / 2, 0, 768 - shot.height()));
        QPainter painter(&canvas);
        painter.drawPixmap(at, shot);
    };
    {
        // The drawing handler is in force for this one press; when the block ends, the later
        // presses go to the menu scope again.
        const ScopedPrompts drawing(drawn);
        RightPress(page->cmdPlay);
    }
    ASSERT_EQ(menus.menusOpened, 1);
    EXPECT_EQ(menus.lastMenu->objectName(), QStringLiteral("mnuButtonLabels"));
    EXPECT_EQ(menus.shown, kFullMenu);
    EXPECT_TRUE(canvas.save(testsupport::OutputFolder(QStringLiteral("player")) + QStringLiteral("/LookMenu.png")));

    // An arrow offers the look entries only, without a leading separator;
    // the next text button has the full menu again.
    RightPress(page->cmdMoreAlbums);
    ASSERT_FALSE(menus.shown.isEmpty());
    EXPECT_EQ(menus.shown, kFullMenu.mid(11));
    RightPress(page->cmdPlay);
    EXPECT_EQ(menus.shown, kFullMenu);
    // With the menus off a right press opens nothing.
    options.Set(gblnShowMenus, false);
    RightPress(page->cmdPlay);
    // The drawn press, the arrow and cmdPlay again make three; the press with the menus off adds
    // none.
    EXPECT_EQ(menus.menusOpened, 3);
    page->hide();
}

TEST_F(AlbumLooksTest, ButtonEntriesStoreUnderTheButtonsKey)
{
    struct Case {
        const char* entry;
        int title; // 0: cmdPlay, else the track button
        const char* key;
        const char* value;
    };
    // Each key is the button's name followed by the setting, so the same entry on different
    // buttons stays apart. The number in a style entry is not the stored value: mnuStyle5 stores 1
    // and mnuStyle1 stores 5.
    const Case cases[] = {
        {"mnuBorderThick", 0, "cmdPlayBorderWidth", "3"},
        {"mnuBorderThick", 3, "cmdTitle3BorderWidth", "3"},
        {"mnuStyle5", 0, "cmdPlayStyle", "1"},
        {"mnuStyle1", 3, "cmdTitle3Style", "5"},
        {"mnuShapeRound", 0, "cmdPlayShape", "3"},
        {"mnuShadowDepthHigh", 8, "cmdTitle8TextShadowMode", "2"},
    };
    testsupport::LookMenuScope menus;
    for (const Case& c : cases) {
        menus.choose = QLatin1String(c.entry);
        if (c.title)
            page->cmdTitle_MouseDown(c.title, 2);
        else
            page->CommandButton_MouseDown(page->cmdPlay, 2);
        EXPECT_EQ(StoredLook(QLatin1String(c.key)), QLatin1String(c.value)) << c.entry;
    }
    // A track button offers its song entries and no caption editing.
    page->cmdTitle_MouseDown(2, 2);
    EXPECT_EQ(menus.shown.mid(0, 5), (QStringList{"Edit Song Info", "-", "Delete Song From Music Library", "-",
                                                   "Change Text Color"}));

    // A cancelled colour dialog stores nothing.
    menus.choose = QStringLiteral("mnuTextColorMouseOver");
    page->CommandButton_MouseDown(page->cmdPlay, 2);
    // The dialog must have been opened: without this count, a menu entry that did nothing would
    // also leave no row and pass.
    EXPECT_EQ(menus.colourDialogs, 1);
    EXPECT_EQ(StoredLook(QStringLiteral("cmdPlayTextColorMouseOver")), QStringLiteral("<none>"));
    menus.colour = QColor(0x10, 0x20, 0x30);
    page->CommandButton_MouseDown(page->cmdPlay, 2);
    EXPECT_EQ(StoredLook(QStringLiteral("cmdPlayTextColorMouseOver")), QString::number(ToWinColor(*menus.colour)));

    // Apply-to-all copies a command button's look to the thirteen and a
    // track button's to the eight.
    menus.choose = QStringLiteral("mnuApplyButtonSettingsToAll");
    // Relies on the rows the cases left: cmdPlay has style 1 and track button 3 has style 5. The
    // first copy must give 1 to the command buttons, the second 5 to the track buttons.
    page->CommandButton_MouseDown(page->cmdPlay, 2);
    for (const QString& name : albumpage::CommandButtonNames())
        EXPECT_EQ(StoredLook(name + QStringLiteral("Style")), QStringLiteral("1")) << name.toStdString();
    // Has to be read before the second copy, which writes this very key.
    EXPECT_EQ(StoredLook(QStringLiteral("cmdTitle5Style")), QStringLiteral("<none>"));
    page->cmdTitle_MouseDown(3, 2);
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(StoredLook(QStringLiteral("cmdTitle%1Style").arg(i)), QStringLiteral("5")) << i;
    EXPECT_EQ(StoredLook(QStringLiteral("cmdPlayStyle")), QStringLiteral("1"));
}

TEST_F(AlbumLooksTest, CaptionIsStoredInTheSkinsAndComesBackWithTheSkin)
{
    struct Case {
        const char* button;
        bool listByTrack;
        const char* orderAlbumsBy;
        const char* key;
    };
    // Buttons whose caption depends on a setting have one key for each state: cmdOrderBy uses 1
    // when listing by track and 2 otherwise, cmdOrderAlbumsBy uses 1 for "Album" and 2 for
    // "CDYear". An empty key goes with a button that has a picture and no caption to edit.
    const Case cases[] = {
        {"cmdPlay", false, "Album", "cmdPlayCaption"},
        {"cmdOrderBy", true, "Album", "cmdOrderByCaption1"},
        {"cmdOrderBy", false, "Album", "cmdOrderByCaption2"},
        {"cmdOrderAlbumsBy", false, "CDYear", "cmdOrderAlbumsByCaption2"},
        {"cmdOrderAlbumsBy", false, "Album", "cmdOrderAlbumsByCaption1"},
        {"cmdPageUp", false, "Album", ""},
    };
    for (const Case& c : cases) {
        const auto keys = albumpage::CommandMenuKeysOf(QLatin1String(c.button), c.listByTrack, QLatin1String(c.orderAlbumsBy));
        EXPECT_EQ(keys.captionKey, QLatin1String(c.key)) << c.button;
        EXPECT_EQ(keys.pictureOnly, !*c.key) << c.button;
    }

    testsupport::LookMenuScope menus;
    menus.choose = QStringLiteral("mnuEditButtonText");
    page->CommandButton_MouseDown(page->cmdPlay, 2); // cancelled prompt
    EXPECT_EQ(StoredLook(QStringLiteral("cmdPlayCaption")), QStringLiteral("<none>"));
    menus.captionAnswer = QStringLiteral("QUEUE IT");
    page->CommandButton_MouseDown(page->cmdPlay, 2);
    EXPECT_EQ(abmGetCaption(page->cmdPlay), QStringLiteral("QUEUE IT"));
    EXPECT_EQ(StoredLook(QStringLiteral("cmdPlayCaption")), QStringLiteral("QUEUE IT"));
    // The caption belongs to the skin, so nothing may appear under the same name in the player's
    // settings.
    EXPECT_TRUE(ReadSetting(QStringLiteral("cmdPlayCaption")).isEmpty());

    // Makes cmdOrderBy resolve to its first caption key; the option stays on, so the skin applied
    // further down looks up the same key.
    options.Set(gblnListByTrack, true);
    menus.captionAnswer = QStringLiteral("BY TITLE");
    page->CommandButton_MouseDown(page->cmdOrderBy, 2);
    EXPECT_EQ(StoredLook(QStringLiteral("cmdOrderByCaption1")), QStringLiteral("BY TITLE"));

    // As after a restart: the skin is read again from the table.
    abmSetCaption(page->cmdPlay, QStringLiteral("ADD SONG TO QUEUE"));
    // Both captions are overwritten with other text first; otherwise they would still show what
    // the menu set, and the check would pass without the stored rows being applied.
    abmSetCaption(page->cmdOrderBy, QStringLiteral("?"));
    InvalidateSkinTable();
    page->ApplyAlbumSelectedSkin(false);
    EXPECT_EQ(abmGetCaption(page->cmdPlay), QStringLiteral("QUEUE IT"));
    EXPECT_EQ(abmGetCaption(page->cmdOrderBy), QStringLiteral("BY TITLE"));
}

// Each round goes through cancel, colours and font on one label group and presses only its first
// caption, so a look found on the other labels must have been spread by the menu's handling. Rows
// of earlier rounds stay in the skin until the end, where the page is skinned from them.
TEST_F(AlbumLooksTest, LabelMenusStoreTheirGroupsLookUnderPrefixAndWord)
{
    struct Case {
        const char* menu;
        const char* prefix;
        int labels; // mains and shadows
    };
    const Case cases[] = {
        {"mnuArtistLabel", "frmAlbumSelectedArtistLabel", 2},
        {"mnuArtist2Label", "frmAlbumSelectedArtist2Label", 2},
        {"mnuAlbumLabel", "frmAlbumSelectedAlbumLabel", 2},
        {"mnuSmallAlbums", "frmAlbumSelectedSmallAlbum", 48},
        {"mnuTrackNumbers", "frmAlbumSelectedTrack", 16},
    };
    testsupport::LookMenuScope menus;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        const albumpage::LabelGroup* group = albumpage::LabelGroupOf(QLatin1String(c.menu));
        ASSERT_TRUE(group);
        EXPECT_EQ(group->prefix, QLatin1String(c.prefix));
        EXPECT_EQ(group->mains.size() + group->shadows.size(), c.labels);
        QWidget* first = Label(group->mains.front());
        ASSERT_TRUE(first);

        // Cancelled dialogs store nothing and leave the labels alone.
        menus.colour.reset();
        // Colour and font still hold the answers of the round before; unless both are cleared, the
        // dialogs would be accepted and not cancelled.
        menus.font.reset();
        const QFont before = first->font();
        QWidget* lastShadow = Label(group->shadows.back());
        // A font unlike the caption's makes it visible whether the shadow was touched.
        lastShadow->setFont(QFont(QStringLiteral("Liberation Mono"), 7));
        for (const char* word : {"TextColor", "ShadowColor", "Font"}) {
            menus.choose = QLatin1String(c.menu) + QLatin1String(word);
            page->Label_MouseDown(first, 2);
        }
        EXPECT_EQ(menus.lastMenu->objectName(), QLatin1String(c.menu));
        EXPECT_EQ(menus.shown, (QStringList{"Text Color", "Shadow Color", "Font"}));
        // Rows of earlier groups are still there, so this holds only because no group's prefix
        // begins with another's.
        EXPECT_TRUE(StoredNames(QLatin1String(c.prefix)).isEmpty());
        EXPECT_EQ(first->font(), before);
        // A caption's shadow follows it even after a cancel; a group stays.
        EXPECT_EQ(lastShadow->font().family(),
                  group->mains.size() == 1 ? before.family() : QStringLiteral("Liberation Mono"));

        // Text colour: the captions; shadow colour: their shadows.
        menus.colour = QColor(0x20, 0xA0, 0x40);
        menus.choose = QLatin1String(c.menu) + QStringLiteral("TextColor");
        page->Label_MouseDown(first, 2);
        // A second colour unlike the first tells apart which of the two label lists each entry
        // reached.
        menus.colour = QColor(0x60, 0x10, 0x10);
        menus.choose = QLatin1String(c.menu) + QStringLiteral("ShadowColor");
        page->Label_MouseDown(first, 2);
        EXPECT_EQ(StoredLook(QLatin1String(c.prefix) + QStringLiteral("TextColor")),
                  QString::number(ToWinColor(QColor(0x20, 0xA0, 0x40))));
        for (const QString& name : group->mains)
            EXPECT_EQ(TextColour(Label(name)), QColor(0x20, 0xA0, 0x40)) << name.toStdString();
        for (const QString& name : group->shadows)
            EXPECT_EQ(TextColour(Label(name)), QColor(0x60, 0x10, 0x10)) << name.toStdString();

        // The font reaches every label of the group; four keys in all.
        menus.font = QFont(QStringLiteral("Liberation Serif"), 17);
        menus.font->setItalic(true);
        menus.choose = QLatin1String(c.menu) + QStringLiteral("Font");
        page->Label_MouseDown(first, 2);
        int reached = 0;
        for (const QString& name : group->mains + group->shadows)
            reached += Label(name)->font().family() == QLatin1String("Liberation Serif") &&
                       Label(name)->font().pointSize() == 17 && Label(name)->font().italic();
        EXPECT_EQ(reached, c.labels);
        EXPECT_EQ(StoredLook(QLatin1String(c.prefix) + QStringLiteral("Font")), QStringLiteral("Liberation Serif"));
        EXPECT_EQ(StoredLook(QLatin1String(c.prefix) + QStringLiteral("FontItalic")), QStringLiteral("True"));
        EXPECT_EQ(StoredLook(QLatin1String(c.prefix) + QStringLiteral("FontSize")), QStringLiteral("17"));
        // Two colour keys and four font keys make six; a seventh row would mean that something
        // extra was stored under the prefix.
        EXPECT_EQ(StoredNames(QLatin1String(c.prefix)).size(), 6);
    }

    // The stored looks come back when the page is skinned again.
    for (const char* name : {"lblArtist", "lblArtist2", "lblAllAlbumHid2_9", "lblTrack_5"}) {
        // Captions and shadows alike get a font and a white text that no menu stored, so the looks
        // found after the page is skinned can only come from the rows.
        Label(QLatin1String(name))->setFont(QFont(QStringLiteral("Liberation Mono"), 8));
        QPalette palette = Label(QLatin1String(name))->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        Label(QLatin1String(name))->setPalette(palette);
    }
    InvalidateSkinTable();
    page->ApplyAlbumSelectedSkin(false);
    for (const char* name : {"lblArtist", "lblArtist2", "lblAllAlbumHid2_9", "lblTrack_5"}) {
        const QLabel* label = Label(QLatin1String(name));
        EXPECT_EQ(label->font().family(), QStringLiteral("Liberation Serif")) << name;
        EXPECT_EQ(label->font().pointSize(), 17) << name;
        // White is merely ruled out here because captions and shadows have different stored
        // colours; the two checks after the loop compare one of each exactly.
        EXPECT_NE(TextColour(label), QColor(Qt::white)) << name;
    }
    EXPECT_EQ(TextColour(Label(QStringLiteral("lblArtist"))), QColor(0x20, 0xA0, 0x40));
    EXPECT_EQ(TextColour(Label(QStringLiteral("lblAllAlbumHid2_9"))), QColor(0x60, 0x10, 0x10));
}

TEST_F(AlbumLooksTest, RightPressOnACaptionOpensItsGroupsMenu)
{
    testsupport::LookMenuScope menus;
    const std::pair<const char*, const char*> cases[] = {
        {"lblArtist", "mnuArtistLabel"},        {"lblArtistSmall", "mnuArtist2Label"},
        {"lblAlbumTitle", "mnuAlbumLabel"},     {"lblTrack_5", "mnuTrackNumbers"},
        {"lblAllAlbum_4", "mnuSmallAlbums"},    {"lblAlbumHid_2", "mnuSmallAlbums"},
    };
    for (const auto& [label, menu] : cases) {
        RightPress(Label(QLatin1String(label)));
        ASSERT_TRUE(menus.lastMenu) << label;
        EXPECT_EQ(menus.lastMenu->objectName(), QLatin1String(menu)) << label;
    }
    // The count is taken after the six presses that open menus; the three below must leave it as
    // it is.
    const int opened = menus.menusOpened;
    RightPress(Label(QStringLiteral("lblYear")));    // no look menu
    RightPress(Label(QStringLiteral("lblArtist2"))); // a shadow
    options.Set(gblnShowMenus, false);
    RightPress(Label(QStringLiteral("lblArtist")));
    EXPECT_EQ(menus.menusOpened, opened);
}

// The small lyrics, video and rating boxes of every track slot take the
// skin's scroll-bar colour, carried by the artist screen's letter slider.
TEST_F(AlbumLooksTest, TrackIconBoxesTakeTheScrollBarColour)
{
    // Stands in for the artist screen and answers with a fixed slider colour. The low byte is red:
    // 0x0080FF gives 0xFF red, 0x80 green and 0 blue. Read in the wrong order it would be a blue,
    // so swapped bytes cannot pass unnoticed.
    struct Artists : ArtistsScreen {
        void HideFlyingCover() override {}
        void ResetLetterSlider(const QString&) override {}
        qint64 LetterSliderBackColor() const override { return 0x0080FF; } // BGR: orange
        QColor LetterSliderWindowColor() const override { return Qt::black; }
        qint64 NowPlayingFrameBorderColor() const override { return 0; }
    } artists;
    // Puts the stub in place for this test. It is declared after the stub and so ends before it,
    // and it must exist before the skin is applied, when the slider's colour is asked for.
    ScopedScreenInterface<ArtistsScreen> scope(&artists);
    page->ApplyAlbumSelectedSkin(false);
    for (int slot : {1, 8})
        for (QWidget* box : {static_cast<QWidget*>(page->picLyricsSynch(slot)), static_cast<QWidget*>(page->picVideo(slot)),
                             page->picRatings(slot)}) {
            // A plain child widget does not paint its Window colour by itself; without the fill
            // flag the palette entry would be set but not seen.
            EXPECT_TRUE(box->autoFillBackground()) << box->objectName().toStdString();
            EXPECT_EQ(box->palette().color(QPalette::Window), QColor(0xFF, 0x80, 0x00)) << box->objectName().toStdString();
        }
}

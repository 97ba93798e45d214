// The look menus of the now-playing displays and the equalizer, driven by
// right presses on the real screens: the thumbs' and preset buttons' menus,
// the Now Playing screen's and the artist panel's "Main Colors" menus, what
// each item stores, what reaches the sister screens and what the next skin
// application reads back.
#include "common/Database.h"
#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "common/SqlText.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "platform/WinColor.h"
#include "player/base/ScreenRegistry.h"
#include "player/browse/frmArtists.h"
#include "player/browse/frmGenres.h"
#include "player/nowplaying/LyricsLook.h"
#include "player/nowplaying/NowPlayingAreaState.h"
#include "player/nowplaying/NowPlayingWidgets.h"
#include "player/nowplaying/frmEQ.h"
#include "player/nowplaying/frmLyrics.h"
#include "player/nowplaying/frmNowPlaying.h"
#include "skins/SkinButton.h"
#include "skins/SkinEditing.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinTable.h"
#include "tests/player/PlayerTestScopes.h"
#include "tests/support/FakeAudioControl.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/LookMenuScope.h"
#include "tests/support/ScopedOptions.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Each test presses the right button on real screens that share one temporary library, one active
// skin named Test and one set of saved options. The answers a user would give in the dialogs are
// set beforehand in menus.file, menus.font, menus.colour and menus.captionAnswer; an empty one
// stands for Cancel.
class NowPlayingLooksTest : public ::testing::Test {
protected:
    // A failed ASSERT here leaves SetUp at once and GoogleTest then skips the test body, so the
    // tests use the five screen pointers without checking them again.
    void SetUp() override
    {
        ASSERT_TRUE(folder.IsValid());
        ASSERT_TRUE(library.Add({Song(QStringLiteral("Abba"), QStringLiteral("Waterloo"))}));
        options.Set(gstrCurrentMusicLibrary, library.Table());
        options.Set(gblnUseAllCaps, false);
        options.Set(gstrActiveSkin, QStringLiteral("Test"));
        // The library, the options and the skin are in place before the first screen is built, so
        // no screen starts from what an earlier test left behind.
        InvalidateSkinTable();
        ResetNowPlayingAreaState();
        artists = screens.Build<frmArtists>(QStringLiteral("frmArtists"));
        np = screens.Build<frmNowPlaying>(QStringLiteral("frmNowPlaying"));
        lyrics = screens.Build<frmLyrics>(QStringLiteral("frmLyrics"));
        genres = screens.Build<frmGenres>(QStringLiteral("frmGenres"));
        eq = screens.Build<frmEQ>(QStringLiteral("frmEQ"));
        ASSERT_TRUE(artists && np && lyrics && genres && eq);
        options.Set(gblnShowMenus, true);
    }
    // This runs before the fixture's members are destroyed, so the built screens and look peers
    // are forgotten while the widgets they refer to still exist.
    void TearDown() override
    {
        ForgetBuiltScreens();
        ResetLookPeers();
        ResetNowPlayingAreaState();
        InvalidateSkinTable();
    }

    static QColor Colour(const QLabel* label) { return label->palette().color(QPalette::WindowText); }
    // The label as drawn shows the colour (a style sheet would hide a palette's).
    static bool Draws(QLabel* label, const QColor& colour)
    {
        const QString text = label->text();
        // Wide letters give strokes thick enough to hold pixels of the pure text colour. The
        // comparison below is exact, so the blended pixels at the edges of a glyph would not
        // count. It also makes the check work for a label whose own text is empty.
        label->setText(QStringLiteral("MMMM"));
        const QImage drawn = label->grab().toImage();
        // The label's own text goes back before the search, so the caller finds the label as it
        // was whatever the result.
        label->setText(text);
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.pixelColor(x, y) == colour)
                    return true;
        return false;
    }
    // What a frame draws: the shapes keep it in their own properties.
    static int BorderStyle(QWidget* frame)
    {
        // Two kinds of frame are accepted: a QFrame is asked through the shape functions, any
        // other widget through its dynamic property. Qt gives an invalid value for a property that
        // was never set, and that reads as 0 here.
        auto* shape = qobject_cast<QFrame*>(frame);
        return shape ? ShapeBorderStyle(shape) : frame->property("borderStyle").toInt();
    }
    static int FillStyle(QWidget* frame)
    {
        auto* shape = qobject_cast<QFrame*>(frame);
        return shape ? ShapeFillStyle(shape) : frame->property("fillStyle").toInt();
    }
    static qint64 FillColour(QWidget* frame)
    {
        auto* shape = qobject_cast<QFrame*>(frame);
        return shape ? ShapeFillColor(shape) : frame->property("fillColor").toLongLong();
    }
    template <class T = QWidget>
    static T* On(QWidget* screen, const char* name)
    {
        // The search goes through all descendants and gives null when there is no child of that
        // type and name. The colour test relies on this to pass over screens that lack a label.
        return screen->findChild<T*>(QLatin1String(name));
    }
    QAction* Item(QWidget* screen, const char* name) const { return On<QAction>(screen, name); }

    testsupport::ScopedOptions options;
    // The order of declaration matters from here on: library is built from folder and audioScope
    // from the address of audio, and members are destroyed in reverse, so each user goes before
    // what it uses.
    TempProgramFolder folder;
    FixtureLibrary library{folder};
    FakeAudioControl audio;
    playertest::ScopedAudioControl audioScope{&audio};
    LookMenuScope menus;
    playertest::ScopedScreenHost screens;
    frmArtists* artists = nullptr;
    frmNowPlaying* np = nullptr;
    frmLyrics* lyrics = nullptr;
    frmGenres* genres = nullptr;
    frmEQ* eq = nullptr;
};

// --- Button menus -------------------------------------------------------------------------

TEST_F(NowPlayingLooksTest, ButtonItemsStoreUnderTheButtonNameWithOneDialog)
{
    menus.file = folder.FilePath(QStringLiteral("Textures/Wood.bmp"));
    QFont font(QStringLiteral("DejaVu Sans"), 15);
    font.setItalic(true);
    menus.font = font;
    menus.colour = QColor(0, 0, 0);
    // One row is one menu choice: the button pressed, the item picked, the skin key it must write,
    // the text stored there and how many dialogs may open on the way.
    struct Case {
        QWidget* button;
        const char* item;
        const char* key;
        QString value;
        int dialogs;
    };
    // The number in a style item's name is not the number stored: mnuStyle3 writes 7 and mnuStyle5
    // writes 1. Black is stored as 0, which must count as a chosen colour and not as a missing
    // one.
    const Case cases[] = {
        {np->cmdThumbsUp, "mnuStyle3", "cmdThumbsUpStyle", QStringLiteral("7"), 0},
        {np->cmdThumbsDown, "mnuBorderThick", "cmdThumbsDownBorderWidth", QStringLiteral("3"), 0},
        {np->cmdThumbsUp, "mnuShapeRound", "cmdThumbsUpShape", QStringLiteral("3"), 0},
        {np->cmdThumbsDown, "mnuButtonColors", "cmdThumbsDownTextureFile", *menus.file, 1},
        {eq->cmdSavePreset, "mnuBorderThin", "cmdSavePresetBorderWidth", QStringLiteral("1"), 0},
        {eq->cmdResetEQ, "mnuStyle5", "cmdResetEQStyle", QStringLiteral("1"), 0},
        {eq->cmdLoadPreset, "mnuShadowDepthHigh", "cmdLoadPresetTextShadowMode", QStringLiteral("2"), 0},
        {eq->cmdDeletePreset, "mnuTextColorPressed", "cmdDeletePresetTextColorPressed", QStringLiteral("0"), 1},
        {eq->cmdSavePreset, "mnuButtonFont", "cmdSavePresetFontSize", QStringLiteral("15"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // The counters run on through the whole test, so each case compares with the sum just
        // before its own press. An item that opened a second dialog of whatever kind would raise
        // the sum by 2 and fail.
        const int dialogs = menus.colourDialogs + menus.fontDialogs + menus.fileDialogs;
        menus.Choose(QLatin1String(c.item), c.button);
        EXPECT_EQ(StoredLook(QLatin1String(c.key)), c.value);
        EXPECT_EQ(menus.colourDialogs + menus.fontDialogs + menus.fileDialogs, dialogs + c.dialogs);
    }
    // The font item writes several rows from a single dialog. The table checked the size, and
    // these lines check the slant and that a face name was stored at all.
    EXPECT_EQ(StoredLook(QStringLiteral("cmdSavePresetFontItalic")), QStringLiteral("True"));
    EXPECT_NE(StoredLook(QStringLiteral("cmdSavePresetFont")), QStringLiteral("<none>"));
    // The width of 3 must also have reached the button on the screen, not just the skin's row.
    EXPECT_EQ(ButtonBorderWidth(np->cmdThumbsDown), 3);
}

// The thumbs carry pictures' settings only: their menu has no caption, text colour, font or
// apply-to-all entry, unlike the preset buttons' menu. The second half goes through the ways of
// backing out of a choice and expects no row from any of them.
TEST_F(NowPlayingLooksTest, ThumbsGetTheShortMenuAndCancelStoresNothing)
{
    RightPress(np->cmdThumbsUp);
    EXPECT_EQ(menus.lastMenu->objectName(), QStringLiteral("mnuButtonLabels"));
    EXPECT_EQ(menus.shown, (QStringList{"Change Border Width", "-", "Change Shape", "-",
                                        "Change Background Texture/Color", "Change Button Style"}));

    // The count is taken after a menu has already been opened, so the comparison below covers just
    // the cancelled choices.
    const int rows = ActiveSkinRowCount();
    menus.Choose(QStringLiteral("mnuButtonColors"), np->cmdThumbsUp); // the file dialog cancelled
    menus.Choose(QString(), np->cmdThumbsDown);                       // the menu closed with no choice
    // An emptied colour makes the colour dialog answer as cancelled; the font is emptied in the
    // same way two lines on.
    menus.colour.reset();
    menus.Choose(QStringLiteral("mnuTextColor"), eq->cmdResetEQ);
    menus.font.reset();
    menus.Choose(QStringLiteral("mnuButtonFont"), eq->cmdResetEQ);
    EXPECT_EQ(ActiveSkinRowCount(), rows);
    // The file dialog did open once and was then cancelled, which shows that the unchanged row
    // count is not due to the item doing nothing.
    EXPECT_EQ(menus.fileDialogs, 1);

    // With the menus option off a right press must open nothing, on a thumb and on a preset button
    // alike, so the running count of opened menus stays where it was.
    options.Set(gblnShowMenus, false);
    const int opened = menus.menusOpened;
    RightPress(np->cmdThumbsUp);
    RightPress(eq->cmdResetEQ);
    EXPECT_EQ(menus.menusOpened, opened);
}

TEST_F(NowPlayingLooksTest, PresetCaptionIsKeptWithTheSkinAndApplyToAllCopiesTheFour)
{
    RightPress(eq->cmdResetEQ);
    EXPECT_EQ(menus.shown.value(0), QStringLiteral("Edit Button Text"));
    EXPECT_EQ(menus.shown.last(), QStringLiteral("Apply This Button's Settings To All Similar Buttons"));

    menus.captionAnswer = QStringLiteral("Flat");
    menus.Choose(QStringLiteral("mnuEditButtonText"), eq->cmdResetEQ);
    // The prompt must start with the caption the button shows now, so the user edits the text
    // instead of typing it anew.
    EXPECT_EQ(menus.promptInitial, QStringLiteral("Reset"));
    EXPECT_EQ(eq->cmdResetEQ->text(), QStringLiteral("Flat"));
    EXPECT_EQ(StoredLook(QStringLiteral("cmdResetEQCaption")), QStringLiteral("Flat"));
    // The caption belongs to the active skin's rows. A copy among the general settings would make
    // it show under every skin, so that store must stay empty.
    EXPECT_TRUE(ReadSetting(QStringLiteral("cmdResetEQCaption")).isEmpty());

    // The next skinning reads it back; another skin shows its own.
    abmSetCaption(eq->cmdResetEQ, QStringLiteral("Reset"));
    // The caption was just put back to Reset by hand, so Flat can come only from the stored row
    // when the skin is applied.
    ApplyEQSkin(false);
    EXPECT_EQ(StripControlChars(abmGetCaption(eq->cmdResetEQ)), QStringLiteral("Flat"));
    WriteSkinSetting(QStringLiteral("Other"), QStringLiteral("cmdResetEQCaption"), QStringLiteral("Zero"));
    options.Set(gstrActiveSkin, QStringLiteral("Other"));
    ApplyEQSkin(false);
    EXPECT_EQ(StripControlChars(abmGetCaption(eq->cmdResetEQ)), QStringLiteral("Zero"));
    // The rest of the test goes on under the Test skin, whose rows the earlier steps wrote.
    options.Set(gstrActiveSkin, QStringLiteral("Test"));

    menus.captionAnswer.reset(); // Cancel
    menus.Choose(QStringLiteral("mnuEditButtonText"), eq->cmdSavePreset);
    EXPECT_EQ(StoredLook(QStringLiteral("cmdSavePresetCaption")), QStringLiteral("<none>"));

    menus.Choose(QStringLiteral("mnuBorderThick"), eq->cmdSavePreset);
    // Applying to all copies the look from the pressed button to the four preset buttons. Each is
    // checked twice, in its own stored row and on the live button, since either could be updated
    // without the other.
    menus.Choose(QStringLiteral("mnuApplyButtonSettingsToAll"), eq->cmdSavePreset);
    for (SkinnedButton* b : {eq->cmdResetEQ, eq->cmdLoadPreset, eq->cmdSavePreset, eq->cmdDeletePreset}) {
        const QString name = b->objectName();
        EXPECT_EQ(StoredLook(name + QStringLiteral("BorderWidth")), QStringLiteral("3")) << name.toStdString();
        EXPECT_EQ(ButtonBorderWidth(b), 3) << name.toStdString();
    }
    // The caption is the one thing that must not be copied, or the four buttons would all read the
    // same.
    EXPECT_EQ(StripControlChars(abmGetCaption(eq->cmdLoadPreset)), QStringLiteral("Load Preset"));
}

// --- Label and frame menus -----------------------------------------------------------------

TEST_F(NowPlayingLooksTest, MainColorsOpensFromItsOpenersOnly)
{
    const QStringList npMenu{"Artist Label", "Title Label", "Album Label", "Genre Label", "Year Label",
                             "Comment Title", "Comment Text", "Frame"};
    for (QWidget* opener : {static_cast<QWidget*>(np->lblArtist), static_cast<QWidget*>(np->lblTitle),
                            static_cast<QWidget*>(np->lblAlbum), static_cast<QWidget*>(np->lblMain)}) {
        // The list is emptied before each press, so an opener that brings up no menu cannot pass
        // on the entries left by the one before.
        menus.shown.clear();
        RightPress(opener);
        EXPECT_EQ(menus.shown, npMenu) << opener->objectName().toStdString();
    }
    EXPECT_EQ(menus.lastMenu->objectName(), QStringLiteral("mnuMainColors"));
    // The items of the submenus are found by object name from the screen itself, which is how the
    // later tests reach them too.
    QAction* right = Item(np, "mnuCommentTextAlignRight");
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->text(), QStringLiteral("Align Right"));
    ASSERT_NE(Item(np, "mnuYearLabelShadowColor"), nullptr);

    for (QWidget* opener : std::initializer_list<QWidget*>{artists->lblArtist, artists->lblArtist2, artists->lblTitle,
                                                          artists->lblAlbum, artists->lblAlbum2, artists->lblMain,
                                                          artists->frmAlbum}) {
        menus.shown.clear();
        RightPress(opener);
        EXPECT_EQ(menus.shown, (QStringList{"Artist Label", "Title Label", "Album Label", "Frame"}))
            << opener->objectName().toStdString();
    }
    const int opened = menus.menusOpened;
    // These two labels are pressed while the menus are still switched on, so they are refused
    // because they are no openers. The two after them are real openers and are refused because of
    // the option.
    RightPress(np->lblGenre);
    RightPress(artists->lblTitle2);
    options.Set(gblnShowMenus, false);
    RightPress(np->lblArtist);
    RightPress(artists->lblArtist);
    EXPECT_EQ(menus.menusOpened, opened);
}

TEST_F(NowPlayingLooksTest, ColourItemsStoreTheirKeyAndReachTheSisterLabels)
{
    struct Case {
        QWidget* screen;
        const char* item;
        const char* key;
        const char* changed; // on the screen and the sisters that have it
    };
    // Most keys are shared by the screens and carry no screen name, while the comment text's key
    // starts with NowPlaying because that line exists for one display. The last row starts from
    // the artist panel, to show that changes travel in both directions.
    const Case cases[] = {
        {np, "mnuTitleLabelTextColor", "TitleLabelTextColor", "lblTitle"},
        {np, "mnuArtistLabelShadowColor", "ArtistLabelShadowColor", "lblArtist2"},
        {np, "mnuYearLabelShadowColor", "YearLabelShadowColor", "lblYear2"},
        {np, "mnuCommentTextLabelTextColor", "NowPlayingCommentTextLabelTextColor", "lblCommentText"},
        {artists, "mnuAlbumLabelTextColor", "AlbumLabelTextColor", "lblAlbum"},
    };
    // Black follows red because its stored value is 0, which code could easily take for no colour.
    // Running it second also means the labels must really change from red.
    for (const QColor& colour : {QColor(255, 0, 0), QColor(0, 0, 0)}) {
        menus.colour = colour;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.item) + " " + colour.name().toStdString());
            const int dialogs = menus.colourDialogs;
            // The press is made on lblMain in every case, so the label that changes is decided by
            // the item and not by the label under the mouse.
            menus.Choose(QLatin1String(c.item), On(c.screen, "lblMain"));
            EXPECT_EQ(menus.colourDialogs, dialogs + 1);
            EXPECT_EQ(StoredLook(QLatin1String(c.key)), QString::number(ToWinColor(colour)));
            for (QWidget* screen : {static_cast<QWidget*>(np), static_cast<QWidget*>(artists),
                                    static_cast<QWidget*>(lyrics)}) {
                QLabel* label = On<QLabel>(screen, c.changed);
                if (!label)
                    continue;
                // Only the shared lines have labels of that name elsewhere.
                EXPECT_EQ(Colour(label), colour) << screen->objectName().toStdString() << " (black is a colour)";
                // The drawn check is left out for black, since a dark background or shadow pixel
                // could match it and prove nothing.
                if (colour != Qt::black)
                    EXPECT_TRUE(Draws(label, colour)) << screen->objectName().toStdString();
            }
        }
    }

    // A cancelled dialog stores and changes nothing anywhere.
    menus.colour.reset();
    const int rows = ActiveSkinRowCount();
    const QColor npTitle = Colour(np->lblTitle);
    menus.Choose(QStringLiteral("mnuTitleLabelTextColor"), artists->lblMain);
    menus.Choose(QStringLiteral("mnuMainBorderColor"), np->lblMain);
    EXPECT_EQ(ActiveSkinRowCount(), rows);
    EXPECT_EQ(Colour(np->lblTitle), npTitle);
}

TEST_F(NowPlayingLooksTest, FontsFollowWithTheirSizeStepsAndTheSkinReadsThemBack)
{
    QFont twenty(QStringLiteral("DejaVu Sans"), 20);
    twenty.setBold(true);
    menus.font = twenty;
    menus.Choose(QStringLiteral("mnuArtistLabelFont"), np->lblArtist);
    EXPECT_EQ(menus.fontDialogs, 1);
    // The label and its second copy take the chosen size on both the Now Playing screen and the
    // artist panel, while the Lyrics screen adds 6 points: 20 becomes 26.
    for (QLabel* label : {np->lblArtist, np->lblArtist2, artists->lblArtist, artists->lblArtist2})
        EXPECT_EQ(label->font().pointSize(), 20) << label->parentWidget()->objectName().toStdString();
    EXPECT_EQ(lyrics->lblArtist->font().pointSize(), 26);
    EXPECT_EQ(lyrics->lblArtist2->font().pointSize(), 26);
    EXPECT_EQ(StoredLook(QStringLiteral("ArtistLabelFontSize")), QStringLiteral("20"));

    // From the panel: the Now Playing screen is the one 6 points larger.
    menus.font = QFont(QStringLiteral("DejaVu Sans"), 24);
    menus.Choose(QStringLiteral("mnuTitleLabelFont"), artists->lblTitle);
    for (QLabel* label : {artists->lblTitle, artists->lblTitle2, lyrics->lblTitle, lyrics->lblTitle2})
        EXPECT_EQ(label->font().pointSize(), 24);
    EXPECT_EQ(np->lblTitle->font().pointSize(), 30);

    // The year line is this screen's alone.
    const int lyricsAlbum = lyrics->lblAlbum->font().pointSize();
    menus.font = QFont(QStringLiteral("DejaVu Sans"), 17);
    menus.Choose(QStringLiteral("mnuYearLabelFont"), np->lblMain);
    EXPECT_EQ(np->lblYear->font().pointSize(), 17);
    EXPECT_EQ(np->lblYear2->font().pointSize(), 17);
    // A font is kept as four rows. If one were missing, the next skin application could not
    // rebuild the whole font.
    for (const char* key : {"YearLabelFont", "YearLabelFontBold", "YearLabelFontItalic", "YearLabelFontSize"})
        EXPECT_NE(StoredLook(QLatin1String(key)), QStringLiteral("<none>")) << key;
    EXPECT_EQ(lyrics->lblAlbum->font().pointSize(), lyricsAlbum);

    // Cancel: nothing stored, but the others come into line with the label.
    menus.font.reset();
    const int rows = ActiveSkinRowCount();
    // The size of 13 is set straight on the label and never stored, so what the other labels show
    // after the cancelled dialog comes from the label itself. The Lyrics screen keeps its step: 13
    // and 6 make 19.
    np->lblAlbum->setFont(QFont(QStringLiteral("DejaVu Sans"), 13));
    menus.Choose(QStringLiteral("mnuAlbumLabelFont"), np->lblAlbum);
    EXPECT_EQ(ActiveSkinRowCount(), rows);
    EXPECT_EQ(np->lblAlbum2->font().pointSize(), 13);
    EXPECT_EQ(artists->lblAlbum->font().pointSize(), 13);
    EXPECT_EQ(lyrics->lblAlbum->font().pointSize(), 19);

    // The next skin application: the panel's size, and 2 points more here.
    ApplyArtistsSkin(false);
    EXPECT_EQ(artists->lblArtist->font().pointSize(), 20);
    EXPECT_EQ(np->lblArtist->font().pointSize(), 22);
    EXPECT_EQ(np->lblTitle->font().pointSize(), 26);
    EXPECT_EQ(np->lblYear->font().pointSize(), 17);
}

TEST_F(NowPlayingLooksTest, AlignmentStaysOnItsDisplayAndComesBackWithTheSkin)
{
    const int rows = ActiveSkinRowCount();
    menus.Choose(QStringLiteral("mnuGenreAlignRight"), np->lblMain);
    // The flag is tested with a mask because the alignment value can hold a vertical part as well.
    EXPECT_TRUE(np->lblGenre->alignment() & Qt::AlignRight);
    EXPECT_TRUE(np->lblGenre2->alignment() & Qt::AlignRight);
    EXPECT_EQ(ReadSetting(QStringLiteral("NowPlayingGenreAlignment")), QStringLiteral("Right"));

    // Unlike colours and fonts, an alignment is kept per display: the panel writes its own
    // ArtistsArtistAlignment, and the Now Playing label and setting must stay untouched.
    const Qt::Alignment npArtist = np->lblArtist->alignment();
    menus.Choose(QStringLiteral("mnuArtistAlignCenter"), artists->lblArtist);
    EXPECT_TRUE(artists->lblArtist2->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(ReadSetting(QStringLiteral("ArtistsArtistAlignment")), QStringLiteral("Center"));
    EXPECT_EQ(np->lblArtist->alignment(), npArtist);
    EXPECT_TRUE(ReadSetting(QStringLiteral("NowPlayingArtistAlignment")).isEmpty());
    EXPECT_EQ(ActiveSkinRowCount(), rows) << "alignments are no skin's";

    // Moving the label to the left by hand first means that only the saved setting can bring it
    // back to the right.
    np->lblGenre->setAlignment(Qt::AlignLeft);
    ApplyArtistsSkin(false);
    EXPECT_TRUE(np->lblGenre->alignment() & Qt::AlignRight);
    EXPECT_TRUE(artists->lblArtist->alignment() & Qt::AlignHCenter);
}

TEST_F(NowPlayingLooksTest, FrameTogglesFlipTheSharedFlagsFramesAndEveryCheckMark)
{
    // The marks are read in the order Now Playing, artist panel, Lyrics, genres. The item is used
    // without a null check, so all four screens must have it under the same name.
    const auto checks = [this](const char* item) {
        std::vector<bool> out;
        for (QWidget* screen : {static_cast<QWidget*>(np), static_cast<QWidget*>(artists),
                                static_cast<QWidget*>(lyrics), static_cast<QWidget*>(genres)})
            out.push_back(Item(screen, item)->isChecked());
        return out;
    };
    const std::vector<QWidget*> frames{np->frmMain, artists->frmMain, lyrics->frmMain};
    // The flag works opposite to its name: true means that the border is hidden. Hiding gives
    // border style 0, a stored 0 and a checked item; showing gives 1, a stored 1 and no check
    // mark.
    ASSERT_FALSE(gblnMainBorderVisible) << "no stored row: the border is drawn";

    menus.Choose(QStringLiteral("mnuFrameBorderVisible"), np->lblMain);
    EXPECT_TRUE(gblnMainBorderVisible);
    for (QWidget* frame : frames)
        EXPECT_EQ(BorderStyle(frame), 0) << frame->parentWidget()->objectName().toStdString();
    EXPECT_EQ(StoredLook(QStringLiteral("MainBorderVisible")), QStringLiteral("0"));
    EXPECT_EQ(checks("mnuFrameBorderVisible"), std::vector<bool>(4, true));

    // The panel's item (or the Lyrics screen's) flips the same flag back.
    menus.Choose(QStringLiteral("mnuFrameBorderVisible"), artists->lblMain);
    EXPECT_FALSE(gblnMainBorderVisible);
    for (QWidget* frame : frames)
        EXPECT_EQ(BorderStyle(frame), 1);
    EXPECT_EQ(StoredLook(QStringLiteral("MainBorderVisible")), QStringLiteral("1"));
    EXPECT_EQ(checks("mnuFrameBorderVisible"), std::vector<bool>(4, false));

    ASSERT_TRUE(gblnMainTransparency);
    // This toggle goes in through the Lyrics screen's parts without a menu, and the menu choice on
    // the Now Playing screen then flips the same flag back. Here flag and row agree: true is
    // stored as 1 and gives fill style 1.
    ToggleFrameTransparent(lyrics->LookParts());
    EXPECT_FALSE(gblnMainTransparency);
    menus.Choose(QStringLiteral("mnuMainBackgroundTranparent"), np->lblMain);
    EXPECT_TRUE(gblnMainTransparency);
    for (QWidget* frame : frames)
        EXPECT_EQ(FillStyle(frame), 1);
    EXPECT_EQ(StoredLook(QStringLiteral("MainTransparency")), QStringLiteral("1"));
    EXPECT_EQ(checks("mnuMainBackgroundTranparent"), std::vector<bool>(4, true));

    menus.colour = QColor(0, 128, 0);
    menus.Choose(QStringLiteral("mnuMainBackgroundColor"), np->lblMain);
    for (QWidget* frame : frames)
        EXPECT_EQ(FillColour(frame), ToWinColor(QColor(0, 128, 0)));
    EXPECT_EQ(StoredLook(QStringLiteral("MainBackColor")), QString::number(ToWinColor(QColor(0, 128, 0))));

    // A skin application takes the flags from the stored rows.
    menus.Choose(QStringLiteral("mnuFrameBorderVisible"), np->lblMain);
    // The row now says hidden, and the flag in memory is set against it on purpose. After the skin
    // is applied the flag must be true again, which it can only get from the row.
    gblnMainBorderVisible = false;
    ApplyArtistsSkin(false);
    EXPECT_TRUE(gblnMainBorderVisible);
    EXPECT_EQ(ShapeBorderStyle(np->frmMain), 0);
    EXPECT_EQ(ShapeFillColor(np->frmMain), ToWinColor(QColor(0, 128, 0)));
}

} // namespace

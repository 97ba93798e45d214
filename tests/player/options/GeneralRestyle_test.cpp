// The General page's restyle after a save that switched the caption case:
// each screen's own step re-cases its buttons and cover captions, on the
// real main window with the screens it reaches.
#include "common/PlayerSettings.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "platform/WinColor.h"
#include "player/base/CaptionRestyle.h"
#include "player/base/ScreenInterface.h"
#include "player/base/ScreenRegistry.h"
#include "player/browse/frmAlbums.h"
#include "player/browse/frmAlbums3.h"
#include "player/charts/frmTop20.h"
#include "player/options/frmOptionsGeneral.h"
#include "player/options/frmOptionsNew.h"
#include "player/shell/ArtistsScreen.h"
#include "player/shell/frmMain.h"
#include "skins/SkinGlobals.h"
#include "common/SettingsStore.h"
#include "tests/player/shell/ShellTestSupport.h"
#include "tests/support/OptionPageFixture.h"

#include <QLabel>

#include <optional>

#include <gtest/gtest.h>

namespace {

using shelltest::MainWindowFixture;

// Runs on a loaded main window and builds further screens by name through the screen registry, so
// that a save on the General page has real screens to restyle.
class GeneralRestyle : public MainWindowFixture {
protected:
    // Goes through the options menu, as a user would, and gives null if the menu cannot be built.
    // The cast is unchecked, so button 1 must go on opening the General page.
    frmOptionsGeneral* OpenGeneralPage()
    {
        auto* menu = static_cast<frmOptionsNew*>(BuildScreen(QStringLiteral("frmOptionsNew"), ScreenHost()));
        return menu ? static_cast<frmOptionsGeneral*>(menu->cmdOptions_Click(1)) : nullptr;
    }
    // The cast is unchecked, so the type and the name must belong together. A null from
    // BuildScreen stays null through the cast, and the callers assert on it.
    template <class Browser>
    Browser* Built(const char* name)
    {
        return static_cast<Browser*>(BuildScreen(QLatin1String(name), ScreenHost()));
    }
};

// A caption and its three copies, all showing `text`.
template <class Labels>
void SetCaptionSet(const Labels& front, const Labels& shadow, const Labels& hid, const Labels& hid2, int i,
                   const QString& text)
{
    for (QLabel* label : {front[size_t(i)], shadow[size_t(i)], hid[size_t(i)], hid2[size_t(i)]})
        label->setText(text);
}

// Reads the four labels in the order SetCaptionSet writes them. Comparing the result with a list
// of four equal strings fails if even one copy is left behind.
template <class Labels>
QStringList CaptionSet(const Labels& front, const Labels& shadow, const Labels& hid, const Labels& hid2, int i)
{
    QStringList texts;
    for (QLabel* label : {front[size_t(i)], shadow[size_t(i)], hid[size_t(i)], hid2[size_t(i)]})
        texts << label->text();
    return texts;
}

} // namespace

// The captions are set by hand, the General page's save runs the restyle, and the captions are
// read back, once with capitals switched on and once with them switched off.
TEST_F(GeneralRestyle, CoverCaptionsAndTheirCopiesFollowUseAllCapsAndTheTop20SongsKeepTheirCaptions)
{
    // Pins the starting state, so the first click on the toggle turns capitals on and the second
    // turns them off.
    options.Set(gblnUseAllCaps, false);
    frmMain& window = LoadMainWindow();
    auto* albums = Built<frmAlbums>("frmAlbums");
    auto* albums3 = Built<frmAlbums3>("frmAlbums3");
    auto* top20 = Built<frmTop20>("frmTop20");
    ASSERT_TRUE(albums && albums3 && top20);
    const QString played = QStringLiteral("Waterloo - Abba (Played 3 Times)");
    abmSetCaption(top20->cmdTop20[0], played);
    // "cd" must come back as "CD" in "Browse By CD Cover", so the casing does more than raise
    // first letters.
    abmSetCaption(window.cmdNav[1], QStringLiteral("browse by cd cover"));
    abmSetCaption(window.cmdTop20, QStringLiteral("top 20"));
    // All three cover captions start in lower case, which is neither of the two cased forms, so
    // text that nobody restyled cannot pass. The differing indexes 1, 2 and 4 spread the check
    // over several covers.
    SetCaptionSet(albums->lblAlbum, albums->lblAlbum2, albums->lblAlbumHid, albums->lblAlbumHid2, 1,
                  QStringLiteral("night moves"));
    SetCaptionSet(albums->lblArtist, albums->lblArtist2, albums->lblArtistHid, albums->lblArtistHid2, 2,
                  QStringLiteral("bob seger"));
    SetCaptionSet(albums3->lblAlbum, albums3->lblAlbum2, albums3->lblAlbumHid, albums3->lblAlbumHid2, 4,
                  QStringLiteral("rumours"));

    frmOptionsGeneral* page = OpenGeneralPage();
    ASSERT_NE(page, nullptr);
    page->cmdGeneral[4]->click(); // Use ALL CAPS on
    // The captions are checked after the save and not after the click, since the save is what
    // carries the new case to the screens.
    ASSERT_TRUE(page->cmdSave_Click());

    ASSERT_TRUE(gblnUseAllCaps);
    const QStringList upper(4, QStringLiteral("NIGHT MOVES"));
    EXPECT_EQ(CaptionSet(albums->lblAlbum, albums->lblAlbum2, albums->lblAlbumHid, albums->lblAlbumHid2, 1), upper);
    EXPECT_EQ(CaptionSet(albums->lblArtist, albums->lblArtist2, albums->lblArtistHid, albums->lblArtistHid2, 2),
              QStringList(4, QStringLiteral("BOB SEGER")));
    EXPECT_EQ(CaptionSet(albums3->lblAlbum, albums3->lblAlbum2, albums3->lblAlbumHid, albums3->lblAlbumHid2, 4),
              QStringList(4, QStringLiteral("RUMOURS")));
    // Buttons do not follow UseAllCaps: the bar's three read in capitals,
    // the rest in proper case; the Top 20 screen's songs are no bar button.
    EXPECT_EQ(abmGetCaption(window.cmdNav[1]), QStringLiteral("Browse By CD Cover"));
    EXPECT_EQ(abmGetCaption(window.cmdTop20), QStringLiteral("TOP 20"));
    EXPECT_EQ(abmGetCaption(top20->cmdTop20[0]), played);

    page->cmdGeneral[4]->click(); // off again
    // Off means proper case, not a return to the first text: "night moves" went in and "Night
    // Moves" comes out. The same page instance serves both saves.
    ASSERT_TRUE(page->cmdSave_Click());
    EXPECT_EQ(CaptionSet(albums->lblAlbum, albums->lblAlbum2, albums->lblAlbumHid, albums->lblAlbumHid2, 1),
              QStringList(4, QStringLiteral("Night Moves")));
    EXPECT_EQ(abmGetCaption(top20->cmdTop20[0]), played);
}

TEST_F(GeneralRestyle, ASaveWithoutACaseOrSoundClickRecasesNothing)
{
    LoadMainWindow();
    auto* albums = Built<frmAlbums>("frmAlbums");
    ASSERT_NE(albums, nullptr);
    // Either kind of restyling would change this lower-case text, to "Night Moves" or "NIGHT
    // MOVES", so finding it untouched shows that no step ran.
    SetCaptionSet(albums->lblAlbum, albums->lblAlbum2, albums->lblAlbumHid, albums->lblAlbumHid2, 1,
                  QStringLiteral("night moves"));
    frmOptionsGeneral* page = OpenGeneralPage();
    ASSERT_NE(page, nullptr);
    page->cmdGeneral[5]->click(); // not one of the restyling toggles
    ASSERT_TRUE(page->cmdSave_Click());
    EXPECT_EQ(albums->lblAlbum[1]->text(), QStringLiteral("night moves"));
}

// The two option frames take the skin's ScrollbarColor, else the artist
// screen's letter slider colour; a colour that is no number leaves them as
// built (the pane's colour).
using GeneralOptionFrames = testsupport::OptionPageTest;
TEST_F(GeneralOptionFrames, BackColourFromTheSkinElseTheArtistSlider)
{
    // Stands in for the artist screen. The two slider colours agree with each other, and the
    // remaining members are there because the interface requires them.
    struct Artists final : ArtistsScreen {
        void HideFlyingCover() override {}
        void ResetLetterSlider(const QString&) override {}
        // The three bytes differ, so swapping red and blue on the way to the frame would show. Red
        // is the low byte: red 0x56, green 0x34, blue 0x12.
        qint64 LetterSliderBackColor() const override { return 0x123456; }
        QColor LetterSliderWindowColor() const override { return FromWinColor(0x123456); }
        qint64 NowPlayingFrameBorderColor() const override { return 0; }
    } artists;
    // Declared after artists, so it is destroyed first and the registered pointer never outlives
    // the object.
    ScopedScreenInterface<ArtistsScreen> artistsScope(&artists);
    struct Case {
        const char* scrollbarColor;
        std::optional<qint64> expected; // nothing: as built
    };
    // An empty value falls back to the slider's 0x123456, and "255" is read as 0x0000FF. "red" is
    // present but no number, and it does not fall back: the frame keeps its parent's colour.
    const Case cases[] = {{"", 0x123456}, {"255", 0x0000FF}, {"red", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scrollbarColor);
        // Written before the page opens, because the colour is checked straight after Open with no
        // further step.
        WriteSkinSetting(QStringLiteral("Classic"), QStringLiteral("ScrollbarColor"), QLatin1String(c.scrollbarColor));
        auto* page = Open<frmOptionsGeneral>(1);
        ASSERT_NE(page, nullptr);
        // Both frames must agree in each case. With no expected colour, the parent's palette is
        // the measure, since an unstyled child takes its window colour from there.
        for (QWidget* frame : {page->fraAlbumCovers, page->fraOrderBy}) {
            const QColor shown = frame->palette().color(QPalette::Window);
            EXPECT_EQ(shown, c.expected ? FromWinColor(*c.expected)
                                        : frame->parentWidget()->palette().color(QPalette::Window));
        }
        // Leaves the page so that the next case opens it again with its own ScrollbarColor.
        page->cmdBack_Click();
    }
}

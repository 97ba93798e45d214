#include "AlbumTestLibrary.h"

#include "common/SettingsStore.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "platform/Twips.h"
#include "common/SystemInfo.h"
#include "player/albumpage/AlbumPage.h"
#include "player/albumpage/AlbumPageState.h"
#include "player/albumpage/frmAlbumSelected.h"
#include "player/looks/LooksState.h"
#include "player/startup/StartupState.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinTable.h"
#include "tests/support/FakeAudioControl.h"
#include "tests/support/LookMenuScope.h"
#include "tests/support/TestPaths.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace {

const QStringList kFullMenu{"Edit Button Text", "-", "Change Text Color", "Change Mouse Over Text Color",
                            "Change Pressed Text Color", "-", "Change Text Shadow Color", "Change Shadow Depth", "-",
                            "Change Font", "-", "Change Border Width", "-", "Change Shape", "-",
                            "Change Background Texture/Color", "Change Button Style", "-",
                            "Apply This Button's Settings To All Similar Buttons"};

class AlbumPageLooksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        albumtest::PlainSettings();
        gstrActiveSkin = QStringLiteral("Test");
        InvalidateSkinTable();
        gRor3ez1 = &audio;
        gintResolutionClass = 1024;
        for (int t = 1; t <= 10; ++t)
            lib.Add({.Title = QStringLiteral("Song Number %1").arg(t), .Album = "Demo Album", .Track = t,
                     .Duration = "3:00", .File = QStringLiteral("Demo%1.mp3").arg(t)});
        gblnListByTrack = true;
        gblnShowPlayAllButton = true;
        gblnShowOrderByButton = true;
        gstrSelectedArtist = QStringLiteral("Band");
        gstrSelectedAlbum = QStringLiteral("Demo Album");
        gstrSelectedFileName = lib.folder->FilePath(QStringLiteral("Music/Demo1.mp3"));
        gstrSelectedYear = QStringLiteral("2001");
        page = AlbumSelectedForm();
        page->resize(TwipsToPixels(13320), TwipsToPixels(8940));
        OpenAlbumPage();
        gblnShowMenus = true;
    }
    void TearDown() override
    {
        gblnShowMenus = false;
        gRor3ez1 = nullptr;
        InvalidateSkinTable();
        albumtest::PlainSettings();
    }
    void RightPress(QWidget* target)
    {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(4, 4), QPointF(4, 4), Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    QString Stored(const QString& key) { return FindSkinSetting(gstrActiveSkin, key).value_or(QStringLiteral("<none>")); }

    albumtest::Library lib;
    testsupport::ReportCapture reports;
    testsupport::FakeAudioControl audio;
    testsupport::LookMenuScope menus;
    frmAlbumSelected* page = nullptr;
};

TEST_F(AlbumPageLooksTest, EachButtonKindGetsItsMenuAndGroup)
{
    gblnShowMenus = false;
    RightPress(page->cmdPlay);
    EXPECT_EQ(menus.menusOpened, 0);
    gblnShowMenus = true;

    RightPress(page->cmdPlay);
    EXPECT_EQ(menus.shown, kFullMenu);
    RightPress(page->cmdPageDown);
    EXPECT_EQ(menus.shown.value(0), QStringLiteral("Change Border Width"));
    RightPress(page->cmdTitle(3));
    EXPECT_EQ(menus.shown.value(0), QStringLiteral("Change Text Color")) << "a song's caption is not edited";

    menus.choose = QStringLiteral("mnuBorderThin");
    RightPress(page->cmdTitle(3));
    EXPECT_EQ(Stored(QStringLiteral("cmdTitle3BorderWidth")), QStringLiteral("1"));
    menus.choose = QStringLiteral("mnuApplyButtonSettingsToAll");
    RightPress(page->cmdTitle(3));
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(Stored(QStringLiteral("cmdTitle%1BorderWidth").arg(i)), QStringLiteral("1")) << i;
    EXPECT_EQ(Stored(QStringLiteral("cmdPlayBorderWidth")), QStringLiteral("<none>"));

    menus.choose = QStringLiteral("mnuEditButtonText");
    menus.captionAnswer = QStringLiteral("QUEUE IT");
    RightPress(page->cmdPlay);
    EXPECT_EQ(Stored(QStringLiteral("cmdPlayCaption")), QStringLiteral("QUEUE IT"));
    EXPECT_EQ(page->cmdPlay->text(), QStringLiteral("QUEUE IT"));
    // The page lives on for the other tests of this process.
    abmSetCaption(page->cmdPlay, QStringLiteral("ADD SONG TO QUEUE"));
    page->cmdPlay->setText(QStringLiteral("ADD SONG TO QUEUE"));
}

// The review picture: a command button's look menu open over the page.
TEST_F(AlbumPageLooksTest, LookMenuPicture)
{
    page->SetSlotPressed(1, true);
    page->cmdTitle_Click(1); // a song chosen: its action buttons show
    ASSERT_TRUE(page->cmdPlay->isVisibleTo(page));
    QPixmap canvas(1024, 768);
    canvas.fill(Qt::black);
    page->show();
    const QPoint origin(TwipsToPixels(2040), TwipsToPixels(1620));
    gLookMenuRunner = [&](QMenu* menu) {
        menus.shown = testsupport::LookMenuScope::VisibleCaptions(menu);
        page->render(&canvas, origin);
        menu->ensurePolished();
        menu->adjustSize();
        const QPixmap picture = menu->grab();
        QPainter painter(&canvas);
        // Beside the button, so that both show.
        const QRect button(origin + page->cmdPlay->mapTo(page, QPoint(0, 0)), page->cmdPlay->size());
        const QPoint place(std::max(0, button.left() - picture.width() + 12),
                           std::clamp(button.center().y() - picture.height() / 2, 0, canvas.height() - picture.height()));
        painter.drawPixmap(place, picture);
    };
    RightPress(page->cmdPlay);
    EXPECT_EQ(menus.shown, kFullMenu);
    const QString path = testsupport::OutputFolder(QStringLiteral("player")) + QStringLiteral("/LookMenu.png");
    EXPECT_TRUE(canvas.save(path));
}

} // namespace

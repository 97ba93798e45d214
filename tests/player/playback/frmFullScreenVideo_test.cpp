/*
 * Checks the window that shows video over a whole screen: its creation, its two placements, the
 * ways to dismiss it and the choice of its screen. One shared window is handed out on request,
 * placed for the second monitor or for the Full Screen button, and then shown. The placement
 * decides both the size of the picture and whether Close does anything, so tests place the window
 * before they show it. Dismissing only hides it; TearDown is what unloads it.
 */
#include "player/playback/frmFullScreenVideo.h"

#include "platform/SkinnedButton.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FullScreenVideoTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.IsValid()); }
    // Without this the next test would get the same window back, with the placement and visibility
    // this one left.
    void TearDown() override { UnloadFullScreenVideo(); }

    testsupport::TempProgramFolder folder;
};

TEST_F(FullScreenVideoTest, CreatedHiddenOnceAtItsDesignSize)
{
    EXPECT_FALSE(FullScreenVideoVisible());
    frmFullScreenVideo* window = FullScreenVideo();
    EXPECT_EQ(FullScreenVideo(), window);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(1024, 768));
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    // The layout adds up to 1024 x 768: a margin of 24 on each side of the 976 x 720 picture, with
    // Close starting at 744, where the picture ends (24 + 720).
    EXPECT_EQ(window->picVideo->geometry(), QRect(24, 24, 976, 720));
    EXPECT_EQ(window->cmdClose->geometry(), QRect(954, 744, 69, 23));
    EXPECT_EQ(window->cmdClose->shownCaption(), QStringLiteral("Close"));
}

TEST_F(FullScreenVideoTest, CloseActsOnlyInTheFullScreenPlacement)
{
    frmFullScreenVideo* window = FullScreenVideo();
    window->PlaceOnSecondMonitor();
    window->show();
    EXPECT_EQ(window->pos(), QGuiApplication::primaryScreen()->geometry().topLeft()) << "one screen: the primary";
    EXPECT_FALSE(window->InFullScreenPlacement());
    EXPECT_EQ(window->picVideo->geometry(), QRect(0, 0, 1024, 768));
    // Calls the handler itself, since the picture fills the whole window in this placement. The
    // click must have no effect here, while the real click below closes the window in the other
    // placement.
    window->cmdClose_Click();
    EXPECT_TRUE(window->isVisible()) << "the second monitor keeps showing";

    window->PlaceForFullScreenButton();
    EXPECT_TRUE(window->InFullScreenPlacement());
    QTest::mouseClick(window->cmdClose, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(FullScreenVideoTest, TouchingThePictureHidesItInBothPlacements)
{
    frmFullScreenVideo* window = FullScreenVideo();
    // The second pass reuses the window the first one hid, so it also shows that a hidden window
    // can be placed and shown again.
    for (bool secondMonitor : {true, false}) {
        if (secondMonitor)
            window->PlaceOnSecondMonitor();
        else
            window->PlaceForFullScreenButton();
        window->show();
        // Showing the window does not hide it by itself.
        QCoreApplication::processEvents();
        EXPECT_TRUE(window->isVisible());
        // The point is counted from the picture's own corner and lies inside it in both sizes.
        QTest::mouseClick(window->picVideo, Qt::LeftButton, {}, QPoint(200, 200));
        EXPECT_FALSE(window->isVisible()) << secondMonitor;
    }
}

TEST_F(FullScreenVideoTest, SavesItsPicture)
{
    frmFullScreenVideo* window = FullScreenVideo();
    window->PlaceForFullScreenButton();
    // A still in the picture box, as a video frame would be drawn there.
    auto* still = new QWidget(window->picVideo);
    still->setGeometry(window->picVideo->rect());
    // A plain widget does not paint its palette's background unless told to; without this the
    // gradient would be missing from the saved picture. The still belongs to picVideo and is
    // deleted with it.
    still->setAutoFillBackground(true);
    QPalette palette = still->palette();
    QLinearGradient gradient(0, 0, 976, 720);
    gradient.setColorAt(0, QColor(10, 30, 80));
    gradient.setColorAt(1, QColor(200, 90, 30));
    palette.setBrush(QPalette::Window, gradient);
    still->setPalette(palette);
    window->show();
    // The Full Screen buttons' placement: the picture at 24,24, 976 x 720,
    // Close shown below it.
    EXPECT_TRUE(window->InFullScreenPlacement());
    EXPECT_EQ(window->picVideo->geometry(), QRect(24, 24, 976, 720));
    EXPECT_TRUE(window->cmdClose->isVisibleTo(window));
    EXPECT_EQ(window->size(), QSize(1024, 768));
    const QString path = QDir(testsupport::OutputFolder(QStringLiteral("player"))).filePath(QStringLiteral("frmFullScreenVideo.png"));
    EXPECT_TRUE(window->grab().save(path));
    window->hide();
}

} // namespace

// Takes the screens and the index of the primary one, and gives the top left corner of another
// screen. The index matters, not the position in the list: with the primary at 1, entry 0 is
// chosen. Negative corners are passed on unchanged, and an empty list gives 0,0 although index 0
// names no screen then.
TEST(VideoScreenOrigin, TheSecondScreenWhenThereIsOneElseThePrimary)
{
    const QRect left(0, 0, 1024, 768), right(1024, 0, 1280, 1024), above(0, -900, 1600, 900);
    EXPECT_EQ(VideoScreenOrigin({left}, 0), QPoint(0, 0));
    EXPECT_EQ(VideoScreenOrigin({left, right}, 0), QPoint(1024, 0));
    EXPECT_EQ(VideoScreenOrigin({right, left}, 1), QPoint(1024, 0));
    EXPECT_EQ(VideoScreenOrigin({left, above}, 0), QPoint(0, -900));
    EXPECT_EQ(VideoScreenOrigin({}, 0), QPoint(0, 0));
}

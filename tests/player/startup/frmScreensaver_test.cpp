#include "player/startup/frmScreensaver.h"

#include "common/PlayerSettings.h"
#include "player/startup/ScreenSaver.h"
#include "player/startup/StartupState.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

TEST(frmScreensaver, DriftsClosesOnClicksAndKeepsKeys)
{
    testsupport::ScopedOptions options;
    testsupport::TempProgramFolder program;
    QDir().mkpath(program.FilePath(QStringLiteral("Images")));
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../Velmora/Images/Screensaver1.gif"),
                program.FilePath(QStringLiteral("Images/Screensaver1.gif")));
    ShowScreenSaver();
    frmScreensaver* saver = ScreenSaverWindow();
    ASSERT_NE(saver, nullptr);
    EXPECT_TRUE(ScreenSaverVisible());
    saver->SetScreenTwips(15360, 11520);
    const QPoint start = saver->picMain->pos();
    saver->Timer1_Timer();
    EXPECT_EQ(saver->picMain->pos(), start + QPoint(8, 6)); // 120 and 90 twips
    saver->grab().save(testsupport::OutputFolder(QStringLiteral("player")) + QStringLiteral("/frmScreensaver.png"));

    // A credit key counts and the window stays.
    options.Set(gblnCreditMode, true);
    options.Set(gintCreditKey1, 67);
    options.Set(gblnCreditKey1Enabled, true);
    options.Set(gstrCreditKey1Credits, QStringLiteral("3"));
    gintScreenSaverSeconds = 50;
    QKeyEvent key(QEvent::KeyRelease, Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
    QApplication::sendEvent(saver, &key);
    EXPECT_EQ(gintPendingCredits, 3);
    EXPECT_EQ(gintScreenSaverSeconds, 0);
    EXPECT_TRUE(ScreenSaverVisible());
    gintPendingCredits = 0;

    // A click on the picture is kept; a click on a band closes.
    QTest::mouseClick(saver->WebBrowser1, Qt::LeftButton);
    EXPECT_TRUE(ScreenSaverVisible());
    gintScreenSaverSeconds = 12;
    QTest::mouseClick(saver->picTop, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(ScreenSaverVisible());
    EXPECT_EQ(gintScreenSaverSeconds, 0);

    // A new showing starts from the first position.
    ShowScreenSaver();
    EXPECT_EQ(ScreenSaverWindow()->Frame().top, 2400);
    QTest::mouseClick(ScreenSaverWindow(), Qt::LeftButton, {}, QPoint(2, 2));
    QApplication::processEvents();
    EXPECT_FALSE(ScreenSaverVisible());
}

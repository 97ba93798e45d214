/*
 * Takes the screen saver through several showings: it drifts on a timer tick, counts a credit key
 * without closing, and closes on a click on each of five parts. The window is reached through
 * ScreenSaverWindow and fetched again after every ShowScreenSaver in the loop, because a click
 * ends the previous showing. gintScreenSaverSeconds is set to a non-zero value before each input,
 * so that the 0 read afterwards proves a reset.
 */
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

#include <functional>
#include <utility>
#include <vector>

TEST(frmScreensaver, DriftsClosesOnClicksAndKeepsKeys)
{
    testsupport::ScopedOptions options;
    testsupport::TempProgramFolder program;
    // QFile::copy creates no folders, so Images has to exist before the picture is copied into it.
    QDir().mkpath(program.FilePath(QStringLiteral("Images")));
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../Velmora/Images/Screensaver1.gif"),
                program.FilePath(QStringLiteral("Images/Screensaver1.gif")));
    ShowScreenSaver();
    frmScreensaver* saver = ScreenSaverWindow();
    ASSERT_NE(saver, nullptr);
    EXPECT_TRUE(ScreenSaverVisible());
    // The size is in twips, 15 to a pixel: 15360 by 11520 is 1024 by 768 pixels, and a tick of 120
    // by 90 twips moves the picture 8 by 6 pixels.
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
    // Qt::Key_C has the value 67, the number stored as credit key 1 above, so its release adds the
    // configured 3 credits.
    QKeyEvent key(QEvent::KeyRelease, Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
    QApplication::sendEvent(saver, &key);
    EXPECT_EQ(gintPendingCredits, 3);
    EXPECT_EQ(gintScreenSaverSeconds, 0);
    EXPECT_TRUE(ScreenSaverVisible());
    gintPendingCredits = 0;

    // A touch anywhere closes it, the picture and the frame included (a
    // patron cannot tell them from the saver): every touch wakes the player.
    const std::vector<std::pair<const char*, std::function<QWidget*(frmScreensaver*)>>> parts{
        {"the picture", [](frmScreensaver* w) { return static_cast<QWidget*>(w->WebBrowser1); }},
        {"the frame", [](frmScreensaver* w) { return w->picMain; }},
        {"the top band", [](frmScreensaver* w) { return w->picTop; }},
        {"the right band", [](frmScreensaver* w) { return w->picRight; }},
        {"the black", [](frmScreensaver* w) { return static_cast<QWidget*>(w); }},
    };
    for (const auto& [where, part] : parts) {
        ShowScreenSaver();
        ASSERT_TRUE(ScreenSaverVisible()) << where;
        gintScreenSaverSeconds = 12;
        QTest::mouseClick(part(ScreenSaverWindow()), Qt::LeftButton, {}, QPoint(2, 2));
        QApplication::processEvents();
        EXPECT_FALSE(ScreenSaverVisible()) << where;
        EXPECT_EQ(gintScreenSaverSeconds, 0) << where;
        // processEvents leaves deleteLater requests pending when no event loop runs, so they are
        // delivered here before the next showing.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A new showing starts from the first position.
    ShowScreenSaver();
    EXPECT_EQ(ScreenSaverWindow()->Frame().top, 2400);
    CloseScreenSaver();
}

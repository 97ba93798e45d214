#pragma once
// Shared set-up of the charts tests: a private program folder with a
// library, the settings the screens read, the queue put back after each
// test, and the screen saved as a review picture on the 1024x768 canvas.
#include "tests/player/PlayerTestScopes.h"
#include "common/PlayerSettings.h"
#include "platform/Twips.h"
#include "player/charts/ChartsState.h"
#include "player/playback/PlaybackState.h"
#include "player/queue/QueueState.h"
#include "player/base/ScreenRegistry.h"
#include "player/startup/StartupState.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QMenu>
#include <QWidget>

#include "player/base/Prompts.h"
#include "player/looks/LooksState.h"

#include <optional>

#include <gtest/gtest.h>

namespace chartstest {

class ChartsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.IsValid()) << folder.Error().toStdString();
        ASSERT_TRUE(library.IsValid());
        ResetChartsState();
        ResetLooksState();
        options.Reset();
        PromptAnswers answers;
        answers.menu = [this](QMenu* menu) { menusOpened << menu->objectName(); };
        prompts.emplace(answers);
        ClearQueue();
        gblnPlaying = true; // a song plays: picks are queued, nothing starts
        options.Set(gblnAllowRepeats, false);
        options.Set(gblnCreditMode, false);
        options.Set(gblnOneClickPlay, false);
        options.Set(gblnReturnAfterPlay, false);
        options.Set(gblnAutoShuffle, false);
        options.Set(gblnUseAllCaps, false);
        options.Set(gblnReverseNames, false);
        gintCredits = 0;
        options.Set(gblnShowPlayNOWButton, true);
        options.Set(gblnShowAddToTopButton, true);
        options.Set(gblnShowAddAllTop20Button, true);
        options.Set(gblnShowClearTop20Button, true);
        options.Set(gblnShowRemoveButton, true);
        options.Set(gblnShowPlaylistButtons, true);
        options.Set(gblnShowTop20TimesPlayed, true);
        options.Set(gblnShowRatingsOnTitleButtons, true);
        options.Set(gblnShowMenus, true);
    }
    void TearDown() override
    {
        ClearQueue();
        gblnPlaying = false;
        ResetChartsState();
        ResetLooksState();
        prompts.reset();
    }
    // The form on the canvas where the main window hosts its screens.
    static void SavePicture(QWidget* form, const QString& name)
    {
        QWidget canvas;
        canvas.resize(1024, 768);
        QPalette palette = canvas.palette();
        palette.setColor(QPalette::Window, Qt::black);
        canvas.setPalette(palette);
        canvas.setAutoFillBackground(true);
        QWidget* parent = form->parentWidget();
        form->setParent(&canvas);
        form->move(TwipsToPixels(kScreenHostLeftTwips), TwipsToPixels(1620));
        form->show();
        EXPECT_TRUE(canvas.grab().save(
            QDir(testsupport::OutputFolder(QStringLiteral("player"))).filePath(name + QStringLiteral(".png"))));
        form->setParent(parent);
    }

    testsupport::ScopedOptions options;
    testsupport::TempProgramFolder folder;
    testsupport::FixtureLibrary library{folder};
    testsupport::ReportCapture reports{kAnswerYes};
    QStringList menusOpened;
    std::optional<ScopedPrompts> prompts; // every menu is recorded, none opens
};

} // namespace chartstest

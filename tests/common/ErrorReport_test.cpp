// The report road: fatal by default in the player, not in the Configurator,
// and a fatal report ends through the replaceable exit hook.
#include "common/ErrorReport.h"
#include "common/ProgramContext.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

using testsupport::ReportCapture;

TEST(ErrorReport, FatalDefaultFollowsTheProgram)
{
    {
        // No program is chosen here, so this block relies on the player being the current one.
        ReportCapture capture;
        ReportUnexpectedError(QStringLiteral("frmQueue"), QStringLiteral("cmdClearQueue_Click"), 5, QStringLiteral("bad"));
        ASSERT_EQ(capture.reports.size(), 1u);
        EXPECT_TRUE(capture.reports[0].fatal);
        EXPECT_TRUE(capture.reports[0].modal);
        EXPECT_EQ(capture.reports[0].message, QStringLiteral("Velmora cannot continue due to an unexpected fatal error."));
        EXPECT_EQ(capture.exits, 1);

        // The eighth argument sets fatal to false and overrides the player's default, so the exit
        // count stays at the 1 left by the report above.
        ShowErrorMessage(QStringLiteral("Just so you know"), {}, {}, {}, {}, 2, QStringLiteral("Velmora"), false);
        EXPECT_EQ(capture.exits, 1) << "fatal false returns to the caller";
    }
    SetCurrentProgram(VelmoraProgram::Configurator);
    {
        ReportCapture capture;
        // Fatal is left out of this call, so the current program decides: the Configurator's
        // report is neither fatal nor modal, and no exit is counted.
        ShowErrorMessage(QStringLiteral("x"), QStringLiteral("frmStartUp"), QStringLiteral("GetMusicLibraries"));
        ASSERT_EQ(capture.reports.size(), 1u);
        EXPECT_FALSE(capture.reports[0].fatal);
        EXPECT_FALSE(capture.reports[0].modal);
        EXPECT_EQ(capture.exits, 0);
        EXPECT_EQ(UnexpectedFatalErrorMessage(),
                  QStringLiteral("Velmora Configurator cannot continue due to an unexpected fatal error."));
    }
    // The current program is global and outlives this test; left on the Configurator, it would
    // change the defaults that later tests in the same run meet.
    SetCurrentProgram(VelmoraProgram::Player);
}

TEST(ErrorReport, AskQuestionAnswersSixOrSeven)
{
    {
        ReportCapture yes(kAnswerYes);
        EXPECT_EQ(AskQuestion(QStringLiteral("Delete?"), QStringLiteral("Velmora")), 6);
        EXPECT_EQ(gintQuestionAnswer, 6);
        ASSERT_EQ(yes.questions.size(), 1u);
    }
    {
        // The dialog's raw answer is not passed through: 42 comes back as 7, so callers need to
        // handle just 6 and 7.
        ReportCapture other(42); // anything but Yes counts as No
        EXPECT_EQ(AskQuestion(QStringLiteral("Delete?")), 7);
    }
}

#include "common/Database.h"
#include "common/OperatorPassword.h"
#include "common/SettingsStore.h"
#include "common/PlayerSettings.h"
#include "player/playback/PlaybackState.h"
#include "player/search/KeyboardModes.h"
#include "player/search/SearchState.h"
#include "player/search/frmSearch.h"
#include "player/base/ScreenRegistry.h"
#include "player/startup/Inactivity.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestPaths.h"

#include <QLabel>
#include <QLineEdit>

#include "platform/SkinnedButton.h"
#include "tests/support/ScopedOptions.h"

#include <gtest/gtest.h>

namespace {

class PasswordPromptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.IsValid());
        host.resize(888, 596);
        SetScreenHost(&host);
        keyboard = qobject_cast<frmSearch*>(BuildScreen(QStringLiteral("frmSearch"), &host));
        ASSERT_NE(keyboard, nullptr);
        options.Set(gstrPassword, HashOperatorPassword(QStringLiteral("Jukebox")));
        gblnPaused = gblnMuted = false;
    }
    void TearDown() override
    {
        ForgetBuiltScreens();
        SetScreenHost(nullptr);
    }
    void Type(const QString& text)
    {
        for (const QChar c : text)
            for (int i = 0; i < int(keyboard->cmdKey.size()); ++i)
                if (KeyboardKeyCaption(i) == QString(c.toUpper()))
                    keyboard->cmdKey_Click(i);
    }
    testsupport::ScopedOptions options;
    testsupport::TempProgramFolder program;
    QWidget host;
    frmSearch* keyboard = nullptr;
};

} // namespace

TEST_F(PasswordPromptTest, PromptFollowsThePauseState)
{
    PromptForPassword(8);
    EXPECT_EQ(keyboard->lblHeader->text(), QStringLiteral("Please Enter The Password To Pause The Current Song:"));
    gblnPaused = true;
    PromptForPassword(8);
    EXPECT_EQ(keyboard->lblHeader->text(),
              QStringLiteral("Please Enter The Password To Continue Playing The Current Song:"));
    EXPECT_EQ(keyboard->lblHeader2->text(), keyboard->lblHeader->text());
}

TEST_F(PasswordPromptTest, PromptMasksTheEntryAndKeepsTheHeaderForUnknownOperations)
{
    PromptForPassword(9);
    EXPECT_EQ(gintKeyboardMode, 4);
    EXPECT_EQ(gintPasswordOperation, 9);
    EXPECT_EQ(keyboard->txtSearch->echoMode(), QLineEdit::Password);
    EXPECT_EQ(keyboard->lblHeader->text(), QStringLiteral("Please Enter The Password To Move To The Next Song:"));
    EXPECT_FALSE(keyboard->cmdCancel->isVisible());
    PromptForPassword(12);
    EXPECT_EQ(keyboard->lblHeader->text(), QStringLiteral("Please Enter The Password To Move To The Next Song:"));
}

TEST_F(PasswordPromptTest, WrongThenClearThenRightPassword)
{
    PromptForPassword(4);
    PromptForPassword(12); // no action of its own: keeps the header
    Type(QStringLiteral("JUKE"));
    keyboard->cmdEnter_Click();
    EXPECT_EQ(keyboard->txtSearch->text(), QStringLiteral("INCORRECT PASSWORD"));
    EXPECT_EQ(keyboard->txtSearch->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(gintKeyboardMode, 4);
    keyboard->cmdClear_Click();
    EXPECT_EQ(keyboard->txtSearch->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(keyboard->txtSearch->text().isEmpty());
    keyboard->cmdSpace_Click();
    Type(QStringLiteral("jukebox"));
    keyboard->cmdSpace_Click();
    EXPECT_TRUE(CompletePasswordCheck(keyboard->txtSearch->text()));
}

TEST_F(PasswordPromptTest, NewPasswordIsStoredHashedAndABlankOneIsRefused)
{
    EXPECT_EQ(StoreNewOperatorPassword(QStringLiteral("  Secret ")), PasswordChange::Set);
    EXPECT_TRUE(IsOperatorPasswordHash(gstrPassword));
    EXPECT_TRUE(CheckOperatorPassword(QStringLiteral("SECRET"), gstrPassword));
    const QString stored = gstrPassword;
    EXPECT_EQ(StoreNewOperatorPassword(QString()), PasswordChange::Blank);
    EXPECT_EQ(StoreNewOperatorPassword(QStringLiteral("   ")), PasswordChange::Blank);
    EXPECT_EQ(gstrPassword, stored);

    // A write the settings database drops is not a password set: the old
    // one stays in force and the page says the password was not saved.
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("CREATE TRIGGER DropPasswordWrites BEFORE UPDATE ON Settings "
                                                 "BEGIN SELECT RAISE(IGNORE); END"),
                                  Db::Settings));
    EXPECT_EQ(StoreNewOperatorPassword(QStringLiteral("Other")), PasswordChange::Failed);
    EXPECT_EQ(gstrPassword, stored);
    EXPECT_EQ(ReadSetting(QStringLiteral("Password")), stored);
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("DROP TRIGGER DropPasswordWrites"), Db::Settings));
}

#include "common/Database.h"
#include "common/OperatorPassword.h"
#include "common/SettingsStore.h"
#include "common/PlayerSettings.h"
#include "player/playback/PlaybackState.h"
#include "player/search/KeyboardModes.h"
#include "player/search/SearchState.h"
#include "player/search/frmSearch.h"
#include "player/base/ScreenRegistry.h"
#include "player/shell/MainWindowRules.h"
#include "player/startup/Inactivity.h"
#include "tests/support/HeldDatabase.h"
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
        // Stored as the password page stores it: the check reads the setting.
        ASSERT_EQ(SetOperatorPassword(QStringLiteral("Jukebox"), QStringLiteral("Jukebox")), PasswordChange::Set);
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

// The Configurator sets and clears the password while the player runs: the
// player takes the new one and refuses the old one at the next touch, with
// no restart, and guards (or stops guarding) at once.
TEST_F(PasswordPromptTest, APasswordTheConfiguratorChangesCountsAtOnce)
{
    options.Set(gblnPassword4, true);
    testsupport::OtherProgram configurator(gstrSettingsDBPath);
    struct Case {
        const char* name;
        QString stored; // what the Configurator writes
        bool guarded;
        const char* accepted;
        const char* refused;
    };
    const Case cases[] = {
        {"changed", HashOperatorPassword(QStringLiteral("Harbour")), true, " harbour", "Jukebox"},
        {"cleared", QString(), false, "", nullptr},
        {"set again", HashOperatorPassword(QStringLiteral("Tide")), true, "TIDE", "Harbour"},
        // A clear one from an older settings file is taken as the password
        // and stored hashed from then on.
        {"in the clear", QStringLiteral("Beacon"), true, "beacon", "Tide"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(configurator.Store("Password", c.stored));
        EXPECT_EQ(NeedsPassword(4), c.guarded);
        if (c.refused) {
            gintPasswordOperation = 12; // runs nothing
            EXPECT_FALSE(CompletePasswordCheck(QLatin1String(c.refused)));
        }
        EXPECT_TRUE(CompletePasswordCheck(QLatin1String(c.accepted)));
    }
    EXPECT_TRUE(IsOperatorPasswordHash(configurator.Value("Password")));
    EXPECT_TRUE(CheckOperatorPassword(QStringLiteral("BEACON"), configurator.Value("Password")));
}

// The new password is typed masked and was asked for once: a typo locked
// the operator out. It is asked for twice now; only a matching second entry
// is stored, as its hash.
TEST_F(PasswordPromptTest, NewPasswordIsAskedTwiceStoredHashedAndABlankOneIsRefused)
{
    const QString before = gstrPassword;
    NewPasswordEntry entry;
    struct Case {
        const char* typed;
        bool done;
        QString prompt;
    };
    const Case steps[] = {
        {"   ", false, kBlankPasswordPrompt},     // blanks only: asked again, nothing kept
        {"  Secret ", false, kConfirmPasswordPrompt},
        {"SECRT", false, kPasswordMismatchPrompt}, // the typo: nothing stored, both asked again
        {"Secret", false, kConfirmPasswordPrompt},
    };
    for (const Case& step : steps) {
        const NewPasswordEntry::Step result = entry.Enter(QLatin1String(step.typed));
        EXPECT_EQ(result.done, step.done) << step.typed;
        EXPECT_EQ(result.prompt, step.prompt) << step.typed;
        EXPECT_EQ(gstrPassword, before) << step.typed;
    }
    const NewPasswordEntry::Step stored = entry.Enter(QStringLiteral("secret "));
    EXPECT_TRUE(stored.done);
    EXPECT_EQ(stored.change, PasswordChange::Set);
    EXPECT_TRUE(IsOperatorPasswordHash(gstrPassword));
    EXPECT_TRUE(CheckOperatorPassword(QStringLiteral("SECRET"), gstrPassword));
    EXPECT_EQ(ReadSetting(QStringLiteral("Password")), gstrPassword);
    const QString hashed = gstrPassword;

    // A Cancel between the entries forgets the first one.
    entry.Enter(QStringLiteral("Other"));
    entry.Reset();
    EXPECT_EQ(entry.Enter(QStringLiteral("Third")).prompt, kConfirmPasswordPrompt);
    entry.Reset();

    // A write the settings database drops is not a password set: the old
    // one stays in force and the page says the password was not saved.
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("CREATE TRIGGER DropPasswordWrites BEFORE UPDATE ON Settings "
                                                 "BEGIN SELECT RAISE(IGNORE); END"),
                                  Db::Settings));
    entry.Enter(QStringLiteral("Other"));
    const NewPasswordEntry::Step failed = entry.Enter(QStringLiteral("Other"));
    EXPECT_TRUE(failed.done);
    EXPECT_EQ(failed.change, PasswordChange::Failed);
    EXPECT_EQ(gstrPassword, hashed);
    EXPECT_EQ(ReadSetting(QStringLiteral("Password")), hashed);
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("DROP TRIGGER DropPasswordWrites"), Db::Settings));
}

/*
 * Checks how the operator password is hashed, compared, migrated from clear text, changed and
 * cleared. The hash lives in two places, the Password row and gstrPassword, and the tests expect
 * both to hold the same text after each successful change. Tests that write either one use a
 * temporary program folder and a ScopedOptions.
 */
#include "common/OperatorPassword.h"
#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

TEST(OperatorPassword, CheckIgnoresCaseAndSurroundingBlanksButNothingElse)
{
    const QString stored = HashOperatorPassword(QStringLiteral("Open Sesame"));
    EXPECT_TRUE(IsOperatorPasswordHash(stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("SESAME"), Qt::CaseInsensitive));
    EXPECT_TRUE(CheckOperatorPassword(QStringLiteral("  open sesame "), stored));
    EXPECT_TRUE(CheckOperatorPassword(QStringLiteral("OPEN SESAME"), stored));
    // Blanks are dropped only at the ends; the one between the words is part of the password.
    EXPECT_FALSE(CheckOperatorPassword(QStringLiteral("opensesame"), stored));
    EXPECT_FALSE(CheckOperatorPassword(QString(), stored));
    // Two hashes of one password differ by their salt.
    EXPECT_NE(stored, HashOperatorPassword(QStringLiteral("Open Sesame")));
}

TEST(OperatorPassword, MalformedStoredValuesNeverMatch)
{
    // The second value equals the typed password and still must fail: stored clear text is not
    // compared, only a well-formed hash is.
    for (const char* stored : {"", "secret", "pbkdf2-sha256$x$00$00", "pbkdf2-sha256$1000$abcd$abcd",
                               "md5$1$00112233445566778899aabbccddeeff$00"})
        EXPECT_FALSE(CheckOperatorPassword(QStringLiteral("secret"), QString::fromLatin1(stored))) << stored;
}

TEST(OperatorPassword, ClearStoredPasswordIsReplacedByItsHashOnce)
{
    testsupport::ScopedOptions options;
    testsupport::TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    // Row and variable both start with the clear text, as migration must replace both.
    WriteSetting(QStringLiteral("Password"), QStringLiteral("bar"));
    options.Set(gstrPassword, QStringLiteral("bar"));
    EXPECT_TRUE(MigrateOperatorPassword());
    EXPECT_TRUE(IsOperatorPasswordHash(gstrPassword));
    EXPECT_EQ(ReadSetting(QStringLiteral("Password")), gstrPassword);
    EXPECT_TRUE(CheckOperatorPassword(QStringLiteral("BAR"), gstrPassword));
    // A value that is already a hash is left alone; hashing it again would lock out the real
    // password.
    EXPECT_FALSE(MigrateOperatorPassword());

    options.Set(gstrPassword, QString());
    EXPECT_FALSE(MigrateOperatorPassword());
}

TEST(OperatorPassword, SetAndClearStoreOnlyTheHashAndRefuseBlanksAndMismatches)
{
    testsupport::ScopedOptions options;
    testsupport::TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    options.Set(gstrPassword, QString());

    // The two entries agree here, so the refusal comes from their being blank and not from a
    // mismatch.
    EXPECT_EQ(SetOperatorPassword(QStringLiteral("   "), QStringLiteral("   ")), PasswordChange::Blank);
    EXPECT_EQ(SetOperatorPassword(QStringLiteral("open"), QStringLiteral("opem")), PasswordChange::Mismatch);
    // Neither refusal may have written anything.
    EXPECT_TRUE(ReadSetting(QStringLiteral("Password")).isEmpty());

    // Case and surrounding blanks do not matter, as for the check.
    EXPECT_EQ(SetOperatorPassword(QStringLiteral(" Open "), QStringLiteral("OPEN")), PasswordChange::Set);
    const QString stored = ReadSetting(QStringLiteral("Password"));
    EXPECT_TRUE(IsOperatorPasswordHash(stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("OPEN"), Qt::CaseInsensitive));
    EXPECT_EQ(gstrPassword, stored);
    EXPECT_TRUE(CheckOperatorPassword(QStringLiteral("open"), gstrPassword));

    EXPECT_EQ(ClearOperatorPassword(), PasswordChange::Cleared);
    EXPECT_EQ(PasswordChangeMessage(PasswordChange::Cleared), QStringLiteral("Password Cleared"));
    EXPECT_TRUE(ReadSetting(QStringLiteral("Password")).isEmpty());
    EXPECT_TRUE(gstrPassword.isEmpty());
}

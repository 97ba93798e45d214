/*
 * Checks three conversions: from key names to numeric key codes, from codes back to names, and
 * from Qt keys to codes. The first two tests work on the name table, and the third passes Qt keys
 * with or without a keypad flag. The cases share no state, so their order does not matter.
 */
#include "player/base/KeyNames.h"

#include <gtest/gtest.h>

TEST(KeyNames, NamesToCodes)
{
    // A name outside the table gives the code of its first character: F1 gives 70, the letter F,
    // and Zebra gives 90, the letter Z. The empty name gives 0.
    const std::pair<const char*, int> cases[] = {
        {"ALT", 18},    {"alt", 18},  {"", 0},        {"F1", 70},     {"INSERT", 45},
        {"Spacebar", 32}, {"F12", 123}, {"F4", 115},  {"a", 97},      {"A", 65},
        {"*", 106},     {"PageDown", 34}, {"Zebra", 90},
    };
    for (const auto& [name, code] : cases)
        EXPECT_EQ(KeyNameToCode(QString::fromLatin1(name)), code) << name;
}

TEST(KeyNames, CodesToNamesAndBack)
{
    EXPECT_EQ(KeyCodeToName(0), QString());
    EXPECT_EQ(KeyCodeToName(45), QStringLiteral("INSERT"));
    EXPECT_EQ(KeyCodeToName(65), QStringLiteral("A"));
    // Code 113 reads back as the letter q, although the Qt mapping below gives 113 for F2.
    EXPECT_EQ(KeyCodeToName(113), QStringLiteral("q"));
    EXPECT_EQ(KeyCodeToName(300), QString());
    // Every code of the table, and letters and digits, survive a round trip.
    for (int code : {8, 13, 16, 17, 18, 32, 33, 34, 35, 36, 45, 46, 106, 107, 109, 114, 120, 123, 65, 90, 48, 57})
        EXPECT_EQ(KeyNameToCode(KeyCodeToName(code)), code) << code;
}

TEST(KeyNames, QtKeysMapToVirtualKeys)
{
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_A), 65);
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_7), 55);
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_7, true), 103);
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_F2), 113);
    // Function keys count up from F2 at 113, so F24 is 113 + 22 = 135.
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_F24), 135);
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_Insert), 45);
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_Return), 13);
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_Enter, true), 13);
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_Space), 32);
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_Plus, true), 107);
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_Eacute), 0);
    // Shift with a digit is still the digit's key, so a credit key on a
    // digit counts with Shift held.
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_Percent), 53);
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_ParenRight), 48);
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_ParenLeft), 57);
}

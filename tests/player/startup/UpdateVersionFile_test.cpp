/*
 * Checks the functions that read the server's version file, decide whether it offers something
 * newer and word the question for the operator. They work on plain text and need no network or
 * window. ParseVersionFile() fills an info record, which OffersNewVersion() and
 * NewVersionQuestion() then take.
 */
#include "player/startup/UpdateVersionFile.h"

#include <gtest/gtest.h>

// Parts compare as numbers: 8.1.10 beats 8.1.9, though as text it would sort lower. Text that is
// not purely a version, such as "9.0 beta", is never newer.
TEST(UpdateVersionFile, VersionComparisonIsNumeric)
{
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"8.1.9", "8.1.9", false}, {"8.2.0", "8.1.9", true},  {"10.0.0", "8.1.9", true},
        {"8.1.10", "8.1.9", true}, {"8.0.9", "8.1.9", false}, {"", "8.1.9", false},
        {"latest", "8.1.9", false}, {"9.0 beta", "8.1.9", false},
    };
    for (const auto& [server, running, newer] : cases)
        EXPECT_EQ(IsNewerVersion(QString::fromLatin1(server), QString::fromLatin1(running)), newer) << server;
}

TEST(UpdateVersionFile, ErrorMsgOffersNothingWhateverTheVersion)
{
    const auto info = ParseVersionFile("<Update><ErrorMsg/><CurrentVersion>99.0.0</CurrentVersion></Update>");
    // The file parses, so the refusal comes from ErrorMsg alone; the element counts even when
    // empty.
    EXPECT_TRUE(info.readable);
    EXPECT_TRUE(info.hasErrorMsg);
    EXPECT_FALSE(OffersNewVersion(info, QStringLiteral("8.1.9")));
}

TEST(UpdateVersionFile, UnreadableAnswersOfferNothing)
{
    // The last answer is well-formed XML, yet a version supplied through a declared entity must
    // still be refused.
    for (const char* answer : {"", "   ", "not xml", "<a><b></a>",
                               "<!DOCTYPE x [<!ENTITY e \"boom\">]><x><CurrentVersion>&e;</CurrentVersion></x>"}) {
        const auto info = ParseVersionFile(answer);
        EXPECT_FALSE(info.readable) << answer;
        EXPECT_FALSE(OffersNewVersion(info, QStringLiteral("8.1.0"))) << answer;
    }
}

TEST(UpdateVersionFile, QuestionTextKeepsLineFeedsAndDropsCarriageReturns)
{
    // The carriage return is written as &#13; because an XML parser turns a raw one into a line
    // feed.
    auto info = ParseVersionFile(
        "<V><CurrentVersion>8.2.0</CurrentVersion><ReleaseDate>March 3, 2027</ReleaseDate>"
        "<NewFeatures>Faster&#13;\nSafer</NewFeatures></V>");
    ASSERT_TRUE(OffersNewVersion(info, QStringLiteral("8.1.0")));
    EXPECT_EQ(NewVersionQuestion(info),
              QStringLiteral("A new version, 8.2.0, is available for download.\nThis version was released on "
                             "March 3, 2027.\n\nSome of the new features in this version include: \nFaster\nSafer\n"
                             "\n\nWould you like to download this latest version?\n\n\n(Once the new version is "
                             "downloaded, you will need to quit Velmora before you can install it successfully.)"));
    // Only white space counts as no features, and the whole paragraph is left out.
    info.newFeatures = QStringLiteral("  \r\n ");
    EXPECT_FALSE(NewVersionQuestion(info).contains(QStringLiteral("features")));
}

TEST(UpdateVersionFile, FileNameAndProgressStep)
{
    EXPECT_EQ(GetFileNameFromURL(QStringLiteral("http://h/x/VelmoraSetup.zip")), QStringLiteral("VelmoraSetup.zip"));
    EXPECT_EQ(GetFileNameFromURL(QStringLiteral("VelmoraSetup.zip")), QStringLiteral("VelmoraSetup.zip"));
    // 1024 / 3000 * 100 is 34.13333..., so the expected value is rounded to four decimals. A size
    // of zero gives 0 rather than a division by zero.
    EXPECT_DOUBLE_EQ(DownloadProgressStep(3000), 34.1333);
    EXPECT_DOUBLE_EQ(DownloadProgressStep(0), 0.0);
}

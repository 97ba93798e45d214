// The play history insert.
#include "player/charts/History.h"

#include "common/Database.h"
#include "tests/support/TempProgramFolder.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

TEST(History, AddToHistoryStoresEveryFieldIntactNewestLast)
{
    testsupport::TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    testsupport::ReportCapture reports;
    AddToHistory(QStringLiteral("O'Brien"), QStringLiteral("Don't"), QStringLiteral("Rock 'n' Roll"),
                 QStringLiteral("/m/it's.mp3"), 215, 3, QStringLiteral("'98"));
    AddToHistory(QStringLiteral("B"), QStringLiteral("T"), QString(), QStringLiteral("/m/b.mp3"), 0, 0, QString());
    const auto rs = GetRecordset(QStringLiteral("SELECT Artist, Title, Album, FileName, Seconds, SongYear, "
                                                "TimesPlayed, DateTimePlayed, PlayOrder FROM History "
                                                "ORDER BY DateTimePlayed, PlayOrder"),
                                 kLibrariesDB);
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), 2);
    const QVariantList& first = rs->Rows()[0];
    EXPECT_EQ(first[0].toString(), QStringLiteral("O'Brien"));
    EXPECT_EQ(first[1].toString(), QStringLiteral("Don't"));
    EXPECT_EQ(first[2].toString(), QStringLiteral("Rock 'n' Roll"));
    EXPECT_EQ(first[3].toString(), QStringLiteral("/m/it's.mp3"));
    EXPECT_EQ(first[4].toInt(), 215);
    EXPECT_EQ(first[5].toString(), QStringLiteral("'98"));
    EXPECT_EQ(first[6].toInt(), 3);
    const QDateTime played = QDateTime::fromString(first[7].toString(), Qt::ISODate);
    ASSERT_TRUE(played.isValid()) << first[7].toString().toStdString();
    EXPECT_LE(qAbs(played.secsTo(QDateTime::currentDateTime())), 60);
    EXPECT_LT(first[8].toInt(), rs->Rows()[1][8].toInt());
    EXPECT_TRUE(reports.reports.empty());
}

} // namespace

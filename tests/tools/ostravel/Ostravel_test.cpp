// The synchronized-lyrics editor driven offscreen: the lines come from the
// song's tag, marks take the playing second, and the save is what the
// player reads back.
#include "common/Database.h"
#include "common/SyncLyricsFile.h"
#include "tests/support/FakeAudioControl.h"
#include "tests/support/TaggedFixtures.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestPaths.h"
#include "tools/ostravel/frmOstravel.h"

#include <QDir>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(Ostravel, MarkThreeLinesSaveAndThePlayerReadsThem)
{
    testsupport::TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid()) << folder.Error().toStdString();
    const QString song = folder.FilePath(QStringLiteral("Harbour.mp3"));
    if (!testsupport::MakePlainMp3(song))
        GTEST_SKIP() << "no MP3 encoder";
    ASSERT_TRUE(testsupport::WriteRawId3v2(
        song, {{"TIT2", testsupport::TextPayload("Salt")},
               {"TPE1", testsupport::TextPayload("Harbour Lights")},
               {"USLT", testsupport::LyricsPayload("First line\n  Second line \n\nFourth line\n")}}));

    testsupport::FakeAudioControl audio;
    frmOstravel window(SessionForSong(song), &audio);
    window.show();
    ASSERT_EQ(window.Session().Lines(), (QStringList{"First line", "Second line", "", "Fourth line", ""}));

    window.cmdPlay_Click();
    EXPECT_EQ(audio.CallsOf(QStringLiteral("LoadSoundFast")).size(), 1);
    audio.SetPositionMs(0, 4000);
    window.cmdMark_Click();                         // line 1 at 0:04
    audio.SetPositionMs(0, 9000);
    QTest::keyClick(&window, Qt::Key_Space);        // line 2 at 0:09
    window.lstLines->setCurrentRow(3);
    audio.SetPositionMs(0, 75000);
    window.cmdMark_Click();                         // line 4 at 1:15
    EXPECT_TRUE(window.lstLines->item(3)->text().startsWith(QStringLiteral("1:15")));
    EXPECT_EQ(window.lstLines->currentRow(), 4);

    window.cmdSave_Click();
    EXPECT_TRUE(window.lblStatus->text().startsWith(QStringLiteral("Saved 3"))) << window.lblStatus->text().toStdString();
    const SyncLyricLines expected = {{1, 4, QStringLiteral("First line")},
                                     {2, 9, QStringLiteral("Second line")},
                                     {4, 75, QStringLiteral("Fourth line")}};
    const auto read = ReadSyncLyrics(song);
    ASSERT_TRUE(read);
    EXPECT_TRUE(*read == expected);
    QFile side(folder.FilePath(QStringLiteral("Harbour.xml")));
    ASSERT_TRUE(side.open(QIODevice::ReadOnly));
    const QByteArray xml = side.readAll();
    EXPECT_TRUE(xml.contains("Title=\"Salt\" Artist=\"Harbour Lights\""));
    const auto rows = GetRecordset(QStringLiteral("SELECT LineNumber, TimeMarker FROM Lyrics WHERE FileName = ?"),
                                   kMainDB, {song});
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->RecordCount(), 3);

    ASSERT_TRUE(window.grab().save(QDir(testsupport::OutputFolder(QStringLiteral("tools")))
                                       .filePath(QStringLiteral("frmOstravel.png"))));
    CloseAllConnections();
}

TEST(Ostravel, ASongWithoutLyricsCannotBeSaved)
{
    OstravelSession session(QStringLiteral("/m/none.mp3"), {}, {}, {});
    QString error;
    EXPECT_FALSE(session.Save(&error));
    EXPECT_FALSE(error.isEmpty());
    frmOstravel window(std::move(session), nullptr);
    EXPECT_FALSE(window.cmdSave->isEnabled());
    EXPECT_EQ(MarkText(75), QStringLiteral("1:15"));
}

} // namespace

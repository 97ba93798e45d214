// The synchronized-lyrics editor driven offscreen: the lines come from the
// song's tag, marks take the playing second, and the save is what the
// player reads back.
#include "common/Database.h"
#include "common/SyncLyricsFile.h"
#include "platform/AudioControl.h"
#include "tests/support/FakeAudioControl.h"
#include "tests/support/TaggedFixtures.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestPaths.h"
#include "tools/ostravel/frmOstravel.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QProcess>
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
    // The list holds the focus in the window, so the space bar reaches it first.
    QTest::keyClick(window.lstLines, Qt::Key_Space); // line 2 at 0:09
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

TEST(Ostravel, APlayFailureIsShownAndMarksTakeTheSongsSecondInEitherUnit)
{
    const QString song = QStringLiteral("/m/Harbour.mp3");
    OstravelSession session(song, {}, {}, {QStringLiteral("One"), QStringLiteral("Two")});
    {
        testsupport::FakeAudioControl audio;
        audio.FailLoad(song);
        frmOstravel window(session, &audio);
        window.cmdPlay_Click();
        EXPECT_EQ(window.lblStatus->text(), QStringLiteral("The song could not be played: /m/Harbour.mp3"));
    }
    // The audio control counts milliseconds unless told otherwise.
    testsupport::FakeAudioControl audio;
    audio.setScaleUnits(AudioControl::ScaleMilliseconds);
    frmOstravel window(session, &audio);
    window.cmdPlay_Click();
    EXPECT_TRUE(window.lblStatus->text().isEmpty());
    audio.SetPositionMs(0, 4900);
    window.cmdMark_Click();
    EXPECT_EQ(window.Session().Mark(0), std::optional<qint64>(4));
}

// The real audio control, as the program readies it: the song plays, and a
// song that is missing or no audio is refused by name.
TEST(Ostravel, TheProgramsAudioPlaysTheSongAndRefusesWhatItCannotPlay)
{
    testsupport::TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    const QString song = folder.FilePath(QStringLiteral("Harbour.mp3"));
    if (!testsupport::MakePlainMp3(song))
        GTEST_SKIP() << "no MP3 encoder";
    const QString text = folder.FilePath(QStringLiteral("notes.mp3"));
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("These are words, not sound.\n");
    notes.close();

    AudioControl audio;
    ASSERT_EQ(InitOstravelAudio(audio), AudioControl::Ok);
    EXPECT_EQ(SongProblem(audio, song), QString());
    const QString missing = folder.FilePath(QStringLiteral("gone.mp3"));
    EXPECT_EQ(SongProblem(audio, missing), QStringLiteral("The song \"%1\" does not exist.").arg(missing));
    EXPECT_EQ(SongProblem(audio, text),
              QStringLiteral("The song \"%1\" is not an audio file that can be played.").arg(text));

    frmOstravel window(OstravelSession(song, {}, {}, {QStringLiteral("One")}), &audio);
    window.cmdPlay_Click();
    EXPECT_EQ(audio.GetPlayerStatus(0), AudioControl::StatusPlaying);
    EXPECT_TRUE(window.lblStatus->text().isEmpty()) << window.lblStatus->text().toStdString();
    audio.StopSound(0);
}

// Without a display the program says why it cannot start on standard error
// and ends at once, instead of waiting on a window nobody sees.
TEST(Ostravel, TheProgramRefusesAMissingOrSilentSongByName)
{
    testsupport::TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    const QString text = folder.FilePath(QStringLiteral("notes.mp3"));
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("words\n");
    notes.close();
    CloseAllConnections();

    const QString exe = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../Velmora/velmora-ostravel"));
    ASSERT_TRUE(QFileInfo::exists(exe));
    for (const QString& song : {folder.FilePath(QStringLiteral("gone.mp3")), text}) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VELMORA_HOME"), folder.Path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.start(exe, {song});
        if (!process.waitForFinished(20000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "the tool kept running for " << song.toStdString();
            continue;
        }
        EXPECT_NE(process.exitCode(), 0) << song.toStdString();
        EXPECT_TRUE(QString::fromLocal8Bit(process.readAllStandardError()).contains(song)) << song.toStdString();
    }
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

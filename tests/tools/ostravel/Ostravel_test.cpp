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
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

namespace {

// Harbour.mp3 in the folder, its tag holding `frames`; empty when no MP3
// encoder is installed.
QString TaggedSong(const testsupport::TempProgramFolder& folder, const testsupport::RawFrames& frames)
{
    const QString song = folder.FilePath(QStringLiteral("Harbour.mp3"));
    if (!testsupport::MakePlainMp3(song))
        return {};
    EXPECT_TRUE(testsupport::WriteRawId3v2(song, frames));
    return song;
}

TEST(Ostravel, MarkThreeLinesSaveAndThePlayerReadsThem)
{
    testsupport::TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid()) << folder.Error().toStdString();
    const QString song = TaggedSong(folder, {{"TIT2", testsupport::TextPayload("Salt")},
                                             {"TPE1", testsupport::TextPayload("Harbour Lights")},
                                             {"USLT", testsupport::LyricsPayload("First line\n  Second line \n\nFourth line\n")}});
    if (song.isEmpty())
        GTEST_SKIP() << "no MP3 encoder";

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

// Reopening a song shows the marks its side file holds, and a save keeps
// the lines not marked again.
TEST(Ostravel, ReopeningShowsTheSavedMarksAndASaveKeepsThem)
{
    testsupport::TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid()) << folder.Error().toStdString();
    const QString song =
        TaggedSong(folder, {{"USLT", testsupport::LyricsPayload("First line\nSecond line\nThird line\nFourth line")}});
    if (song.isEmpty())
        GTEST_SKIP() << "no MP3 encoder";
    testsupport::FakeAudioControl audio;
    {
        frmOstravel first(SessionForSong(song), &audio);
        audio.SetPositionMs(0, 4000);
        first.cmdMark_Click();
        audio.SetPositionMs(0, 9000);
        first.cmdMark_Click();
        first.cmdSave_Click();
    }

    frmOstravel window(SessionForSong(song), &audio);
    window.show();
    const auto shown = [&window](int row) { return window.lstLines->item(row)->text(); };
    EXPECT_EQ(shown(0), QStringLiteral("0:04   First line"));
    EXPECT_EQ(shown(1), QStringLiteral("0:09   Second line"));
    EXPECT_EQ(shown(2), QStringLiteral("  -     Third line"));
    EXPECT_FALSE(window.Session().Unsaved());
    EXPECT_TRUE(window.lblStatus->text().isEmpty()) << window.lblStatus->text().toStdString();

    // Line 2 marked again, line 3 for the first time: line 1 stays.
    window.lstLines->setCurrentRow(1);
    audio.SetPositionMs(0, 10000);
    window.cmdMark_Click();
    audio.SetPositionMs(0, 15000);
    window.cmdMark_Click();
    window.cmdSave_Click();
    const SyncLyricLines expected = {{1, 4, QStringLiteral("First line")},
                                     {2, 10, QStringLiteral("Second line")},
                                     {3, 15, QStringLiteral("Third line")}};
    const auto read = ReadSyncLyrics(song);
    ASSERT_TRUE(read);
    EXPECT_TRUE(*read == expected);
    ASSERT_TRUE(window.grab().save(QDir(testsupport::OutputFolder(QStringLiteral("tools")))
                                       .filePath(QStringLiteral("frmOstravel-reopened.png"))));
    CloseAllConnections();
}

// A saved line belongs to the row of its number while that row holds its
// text; lyrics renumbered since (the player copied only the marked lines
// into the tag) find it by its text; a line gone from the lyrics is named
// on opening and left out.
TEST(Ostravel, SavedMarksFindTheirLinesByNumberThenByText)
{
    const QStringList lines{"Salt", "Wind", "Salt", "Morning"};
    struct Case {
        const char* name;
        SyncLyricLines saved;
        std::vector<std::optional<qint64>> marks;
        bool noted;
    };
    const Case cases[] = {
        {"by number", {{1, 3, "Salt"}, {3, 20, "Salt"}}, {3, std::nullopt, 20, std::nullopt}, false},
        {"renumbered", {{2, 5, "Salt"}, {7, 8, "Morning"}, {9, 30, "Salt"}}, {5, std::nullopt, 30, 8}, false},
        {"gone", {{2, 5, "Wind"}, {3, 9, "Harbour"}, {5, 12, "Dawn"}}, {std::nullopt, 5, std::nullopt, std::nullopt},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OstravelSession session(QStringLiteral("/m/Salt.mp3"), {}, {}, lines);
        const QString note = session.TakeSavedMarks(c.saved);
        for (int row = 0; row < lines.size(); ++row)
            EXPECT_EQ(session.Mark(row), c.marks[size_t(row)]) << row;
        EXPECT_EQ(note.isEmpty(), !c.noted);
        EXPECT_FALSE(session.Unsaved());
    }
    EXPECT_EQ(OstravelSession(QStringLiteral("/m/Salt.mp3"), {}, {}, lines)
                  .TakeSavedMarks({{3, 9, "Harbour"}, {5, 12, "Dawn"}}),
              QStringLiteral("2 saved lines are not in the song's lyrics now; a save leaves them out."));
}

// A side file that is none (broken XML) is named on opening: a save
// replaces it, and nothing is taken from it.
TEST(Ostravel, AnUnreadableSideFileIsNamedOnOpening)
{
    testsupport::TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    const QString song = TaggedSong(folder, {{"USLT", testsupport::LyricsPayload("One\nTwo")}});
    if (song.isEmpty())
        GTEST_SKIP() << "no MP3 encoder";
    QFile side(folder.FilePath(QStringLiteral("Harbour.xml")));
    ASSERT_TRUE(side.open(QIODevice::WriteOnly));
    side.write("<SynchronizedLyrics><LYRICS><LINE>");
    side.close();
    frmOstravel window(SessionForSong(song), nullptr);
    EXPECT_EQ(window.lblStatus->text(),
              QStringLiteral("The saved marks in Harbour.xml could not be read; a save replaces that file."));
    EXPECT_FALSE(window.Session().Mark(0));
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

// Kiosks have no window manager: the window closes by its button or by
// Escape, asking first when marks are unsaved. Yes saves and closes, No
// closes, and a save that fails keeps the window open with the reason.
TEST(Ostravel, CloseAndEscapeAskToSaveUnsavedMarks)
{
    testsupport::TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    const QString song = folder.FilePath(QStringLiteral("Harbour.mp3"));
    const QString side = folder.FilePath(QStringLiteral("Harbour.xml"));
    const QString nowhere = folder.FilePath(QStringLiteral("no folder/Harbour.mp3"));
    const struct {
        const char* name;
        QString song;
        bool mark;
        int answer;
        bool byEscape;
        bool asked, closed, saved;
    } cases[] = {
        {"nothing marked", song, false, kAnswerYes, false, false, true, false},
        {"marks kept", song, true, kAnswerYes, true, true, true, true},
        {"marks dropped", song, true, kAnswerNo, false, true, true, false},
        {"save fails", nowhere, true, kAnswerYes, true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(side);
        testsupport::ReportCapture reports(c.answer);
        testsupport::FakeAudioControl audio;
        frmOstravel window(OstravelSession(c.song, {}, {}, {QStringLiteral("One"), QStringLiteral("Two")}), &audio);
        window.show();
        if (c.mark)
            window.cmdMark_Click();
        if (c.byEscape)
            QTest::keyClick(window.lstLines, Qt::Key_Escape);
        else
            window.cmdClose->click();
        EXPECT_EQ(reports.questions.size(), c.asked ? 1u : 0u);
        EXPECT_EQ(window.isVisible(), !c.closed);
        EXPECT_EQ(QFile::exists(side), c.saved);
        if (!c.closed)
            EXPECT_FALSE(window.lblStatus->text().isEmpty());
    }
    CloseAllConnections();
}

// What cannot be synchronized is named as it is: a pipe is no missing
// song, and lyrics too large to read are no song without lyrics.
TEST(Ostravel, APipeAndOversizedLyricsAreNamedForWhatTheyAre)
{
    testsupport::TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    const QString pipe = folder.FilePath(QStringLiteral("pipe.mp3"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    testsupport::FakeAudioControl audio;
    EXPECT_EQ(SongProblem(audio, pipe),
              QStringLiteral("The song \"%1\" is not a plain file (a pipe or a device, say), so it cannot be played.")
                  .arg(pipe));
    EXPECT_TRUE(SongProblem(audio, folder.Path()).contains(QStringLiteral("is a folder")));

    const QString song = folder.FilePath(QStringLiteral("Long.mp3"));
    if (!testsupport::MakePlainMp3(song))
        GTEST_SKIP() << "no MP3 encoder";
    ASSERT_TRUE(testsupport::WriteRawId3v2(song, {{"TIT2", testsupport::TextPayload("Long")},
                                                  testsupport::OversizedLyricsFrame()}));
    frmOstravel window(SessionForSong(song), &audio);
    EXPECT_TRUE(window.Session().Lines().isEmpty());
    EXPECT_TRUE(window.lblStatus->text().contains(QStringLiteral("too large to synchronize")));
    EXPECT_TRUE(window.lblStatus->text().contains(QStringLiteral("USLT is larger than 4194304 bytes")))
        << window.lblStatus->text().toStdString();
}

// A folder, or a link, in the place of the side file: the save said "something
// other than a file stands where the file would be written", in lower case
// and naming no file. It names the file, in the tool's own sentences.
TEST(Ostravel, ASaveRefusedByWhatStandsInTheSideFilesPlaceNamesTheFile)
{
    testsupport::TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid()) << folder.Error().toStdString();
    const QString side = folder.FilePath(QStringLiteral("Harbour.xml"));
    const struct {
        const char* what;
        std::function<bool()> plant;
        QString expected;
    } cases[] = {
        {"a folder", [&] { return QDir().mkpath(side); },
         QStringLiteral("The marks could not be saved: Harbour.xml is a folder, not a lyrics file.")},
        {"a link", [&] { return QFile::link(folder.FilePath(QStringLiteral("elsewhere.xml")), side); },
         QStringLiteral("The marks could not be saved in Harbour.xml: a symbolic link stands where the file would "
                        "be written.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.plant());
        OstravelSession session(folder.FilePath(QStringLiteral("Harbour.mp3")), QStringLiteral("Salt"),
                                QStringLiteral("Harbour Lights"), {QStringLiteral("First line")});
        session.MarkLine(0, 4);
        frmOstravel window(std::move(session), nullptr);
        window.cmdSave_Click();
        EXPECT_EQ(window.lblStatus->text().toStdString(), c.expected.toStdString());
        EXPECT_TRUE(window.Session().Unsaved());
        QFile::remove(side);
        QDir().rmdir(side);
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

#include "common/Database.h"
#include "common/Globals.h"
#include "common/SideFile.h"
#include "platform/TagFile.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "skins/SkinPaths.h"
#include "platform/Twips.h"
#include "player/base/ScreenInterface.h"
#include "player/playback/LyricData.h"
#include "player/shell/SongEditorScreen.h"
#include "player/songinfo/LyricsTool.h"
#include "player/songinfo/frmMultiTag.h"
#include "player/songinfo/frmTag.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/TaggedFixtures.h"
#include "tests/support/PromptChoices.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TempProgramFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

QString Column(const QString& table, const QString& file, const char* column)
{
    const auto rs = GetRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE FileName = ?").arg(QLatin1String(column), table),
                                 Db::Libraries, {file});
    return rs && rs->RecordCount() ? rs->Rows().front().value(0).toString() : QStringLiteral("<none>");
}

// A program folder whose library is the current one.
class SongEditorLibrary : public ::testing::Test {
protected:
    void SetUp() override { options.Set(gstrCurrentMusicLibrary, library.Table()); }

    testsupport::ScopedOptions options;
    TempProgramFolder folder;
    FixtureLibrary library{folder};
};

} // namespace

TEST_F(SongEditorLibrary, OpensASongFromTheLibraryRatesItAndStartsTheLyricsTool)
{
    FixtureSong song = Song(QStringLiteral("Simon & Garfunkel"), QStringLiteral("The Boxer"),
                            QStringLiteral("Bridge Over Troubled Water"));
    song.FileName = QStringLiteral("/music/S&G/The Boxer.mp3");
    song.CDYear = QStringLiteral("1970");
    song.SongYear = QStringLiteral("1969");
    song.Genre = QStringLiteral("Not A Listed Genre");
    song.Rating = QStringLiteral("3");
    song.Compilation = QStringLiteral(" y ");
    ASSERT_TRUE(library.Add(song));

    QWidget canvas;
    canvas.resize(1024, 768);
    QPalette black = canvas.palette();
    black.setColor(QPalette::Window, Qt::black);
    canvas.setPalette(black);
    canvas.setAutoFillBackground(true);
    auto* form = new frmTag(&canvas);
    form->move(TwipsToPixels(2040), TwipsToPixels(1620));
    ASSERT_EQ(ScreenOf<SongEditorScreen>(), form);
    form->EditSong(song.FileName, ScreenId::Top20);

    EXPECT_EQ(form->txtArtist->text(), QStringLiteral("Simon & Garfunkel"));
    EXPECT_EQ(form->lblFilename->text(), QStringLiteral("/music/S&G/The Boxer.mp3")); // one "&" shown
    EXPECT_EQ(form->SongPath(), song.FileName);
    EXPECT_EQ(form->txtYear->text(), QStringLiteral("1970")); // the CD year box
    EXPECT_EQ(form->txtSongYear->text(), QStringLiteral("1969"));
    EXPECT_EQ(form->lstGenre->currentText(), QStringLiteral("Not A Listed Genre")); // kept, not blanked
    EXPECT_TRUE(form->chkComp->isChecked());
    EXPECT_EQ(form->Caller(), ScreenId::Top20);
    EXPECT_FALSE(form->cmdSynchro->isVisibleTo(form));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Individual Song Update"));

    form->cmdThumbsUp_Click(); // at 3 nothing changes
    EXPECT_EQ(form->lblRatingNumber->text(), QStringLiteral("3"));
    form->cmdThumbsDown_Click();
    EXPECT_EQ(form->lblRatingNumber->text(), QStringLiteral("2"));

    form->txtLyrics->setPlainText(QStringLiteral("Lie la lie"));
    EXPECT_TRUE(form->cmdSynchro->isVisibleTo(form));
    EXPECT_FALSE(form->cmdSynchro->isEnabled()); // not saved in the file yet

    QStringList launched;
    {
        ScopedLyricsToolLauncher launcher([&](const QString& program, const QStringList& arguments) {
            launched << program << arguments;
            return true;
        });
        form->cmdSynchro_Click();
    }
    ASSERT_EQ(launched.size(), 2);
    EXPECT_TRUE(launched[0].endsWith(QStringLiteral("velmora-ostravel")));
    EXPECT_EQ(launched[1], song.FileName); // one argument, a single "&"

    {
        ScopedPrompts answers(testsupport::TextAnswer(QStringLiteral(" Space Rock ")));
        form->cmdAddGenre_Click();
    }
    EXPECT_EQ(form->lstGenre->currentText(), QStringLiteral(" Space Rock "));
    EXPECT_EQ(form->lstGenre->currentData().toInt(), 255);

    form->show();
    canvas.show();
    canvas.grab().save(QDir(OutputFolder(QStringLiteral("player"))).filePath(QStringLiteral("frmTag.png")));
}

TEST_F(SongEditorLibrary, ALyricsToolThatCannotStartIsReported)
{
    FixtureSong song = Song(QStringLiteral("Harbour Lights"), QStringLiteral("Salt"));
    song.FileName = QStringLiteral("/music/Harbour Lights/Salt.mp3");
    ASSERT_TRUE(library.Add(song));
    QWidget canvas;
    auto* form = new frmTag(&canvas);
    form->EditSong(song.FileName, ScreenId::Top20);

    ReportCapture reports;
    ScopedLyricsToolLauncher launcher([](const QString&, const QStringList&) { return false; });
    form->cmdSynchro_Click();
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_TRUE(reports.reports[0].message.contains(QStringLiteral("velmora-ostravel")));
    EXPECT_FALSE(reports.reports[0].fatal);
    EXPECT_EQ(reports.exits, 0);
}

// Both editors give each thumbs button its one picture in every state.
TEST(SongEditors, ThumbsButtonsCarryTheirPictureInEveryState)
{
    testsupport::ScopedOptions options;
    TempProgramFolder folder;
    QDir().mkpath(ProgramFile(QStringLiteral("Images")));
    for (const char* picture : {"Images/ThumbsUp.bmp", "Images/ThumbsDown.bmp"}) {
        QImage thumb(20, 20, QImage::Format_RGB32);
        thumb.fill(Qt::green);
        ASSERT_TRUE(thumb.save(ProgramFile(QString::fromLatin1(picture)), "BMP"));
    }
    frmTag single;
    frmMultiTag multi;
    const std::vector<std::tuple<const char*, SkinnedButton*, const char*>> buttons = {
        {"frmTag up", single.cmdThumbsUp, "Images/ThumbsUp.bmp"},
        {"frmTag down", single.cmdThumbsDown, "Images/ThumbsDown.bmp"},
        {"frmMultiTag up", multi.cmdThumbsUp, "Images/ThumbsUp.bmp"},
        {"frmMultiTag down", multi.cmdThumbsDown, "Images/ThumbsDown.bmp"},
    };
    for (const auto& [name, button, picture] : buttons) {
        const QString path = ProgramFile(QString::fromLatin1(picture));
        EXPECT_EQ(abmGetPicture(button), path) << name;
        EXPECT_EQ(abmGetPictureMouseOver(button), path) << name;
        EXPECT_EQ(abmGetPicturePressed(button), path) << name;
    }
}

TEST(frmTagScreen, ReturnsToTheScreenThatOpenedIt)
{
    struct Case {
        ScreenId caller;
        bool saved;
        ScreenId shown;
    };
    const Case cases[] = {
        {ScreenId::Top20, false, ScreenId::Top20},       {ScreenId::Top20, true, ScreenId::Top20},
        {ScreenId::Search, true, ScreenId::Search},      {ScreenId::Genres, false, ScreenId::Genres},
        {ScreenId::MultiTag, true, ScreenId::MultiTag},  {ScreenId::AlbumSelected, true, ScreenId::AlbumSelected},
        // The save rebuilt the album page: the new-songs screen's editor
        // goes there; Cancel goes back to the list.
        {ScreenId::NewTracks, false, ScreenId::NewTracks}, {ScreenId::NewTracks, true, ScreenId::AlbumSelected},
        {ScreenId::None, false, ScreenId::AlbumSelected},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frmTag::ReturnScreen(c.caller, c.saved), c.shown) << ScreenName(c.caller).toStdString() << c.saved;
}

// Opening a song and saving it with only the title changed keeps what the
// operator did not touch, in the row and in the tag or side file, as it was
// read: the stored comment (the only source for a non-MP3), a genre spelled
// differently from the list ("hard rock", listed as "Hard Rock") or not
// listed at all, and a track such as "2/4".
TEST_F(SongEditorLibrary, ATitleOnlySaveWritesBackEveryOtherFieldAsItWasRead)
{
    struct Case {
        const char* file;
        const char* genre;  // in the row and in the file
    } cases[] = {
        {"Rain.wma", "hard rock"},
        {"Rain.mp3", "hard rock"},
        {"Storm.mp3", "Not A Listed Genre"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = folder.FilePath(QString::fromLatin1(c.file));
        const QString genre = QString::fromLatin1(c.genre);
        const bool wma = path.endsWith(QLatin1String(".wma"));
        ASSERT_TRUE(wma ? MakeWma(path) : MakePlainMp3(path));
        if (wma) {
            NonMp3Tag side;
            side.Title = QStringLiteral("Rain");
            side.Track = QStringLiteral("2/4");
            side.Genre = genre;
            side.CommentTitle = QStringLiteral("Session");
            side.CommentText = QStringLiteral("Recorded live");
            ASSERT_TRUE(WriteSideFile(path, side));
        } else {
            ASSERT_TRUE(WriteRawId3v2(path, {{"TIT2", TextPayload("Rain")},
                                             {"TRCK", TextPayload("2/4")},
                                             {"TCON", TextPayload(genre.toLatin1())}}));
        }
        FixtureSong song = Song(QStringLiteral("Harbour Lights"), QStringLiteral("Rain"));
        song.FileName = path;
        song.Genre = genre;
        song.Track = QStringLiteral("2/4");
        song.CommentTitle = QStringLiteral("Session");
        song.CommentText = QStringLiteral("Recorded live");
        ASSERT_TRUE(library.Add(song));

        QWidget canvas;
        auto* form = new frmTag(&canvas);
        form->EditSong(path, ScreenId::Top20);
        EXPECT_EQ(form->txtCommentTitle->text(), QStringLiteral("Session"));
        EXPECT_EQ(form->txtCommentText->toPlainText(), QStringLiteral("Recorded live"));
        form->txtTitle->setText(QStringLiteral("Rain Again"));
        form->cmdTagSave_Click();

        EXPECT_EQ(Column(library.Table(), path, "Title"), QStringLiteral("Rain Again"));
        EXPECT_EQ(Column(library.Table(), path, "CommentTitle"), QStringLiteral("Session"));
        EXPECT_EQ(Column(library.Table(), path, "CommentText"), QStringLiteral("Recorded live"));
        EXPECT_EQ(Column(library.Table(), path, "Genre"), genre);
        EXPECT_EQ(Column(library.Table(), path, "Track"), QStringLiteral("2/4"));
        if (wma) {
            const SideFileRead side = ReadSideFile(SideFilePath(path));
            ASSERT_EQ(side.status, SideFileStatus::Ok);
            EXPECT_EQ(side.tag.Title, QStringLiteral("Rain Again"));
            EXPECT_EQ(side.tag.CommentTitle, QStringLiteral("Session"));
            EXPECT_EQ(side.tag.CommentText, QStringLiteral("Recorded live"));
            EXPECT_EQ(side.tag.Genre, genre);
            EXPECT_EQ(side.tag.Track, QStringLiteral("2/4"));
        } else {
            const RawTag tag = ReadRawId3v2(path);
            EXPECT_EQ(tag.text("TIT2"), QStringLiteral("Rain Again"));
            EXPECT_EQ(tag.text("TCON"), genre);
            EXPECT_EQ(tag.text("TRCK"), QStringLiteral("2/4"));
            EXPECT_EQ(tag.text("TPE1"), QStringLiteral("Harbour Lights")); // the tag had none: the row's
            TagFile read;
            ASSERT_TRUE(read.OpenTagFile(path));
            ASSERT_GT(read.Comments().Count(), 0);
            EXPECT_EQ(read.Comments().Item(1).Text(), QStringLiteral("Recorded live"));
        }
    }
}

// A song whose lyrics frame is too large to read once opened with an empty
// lyrics box and no word, and its save failed. The box now says the lyrics
// stay as they are and takes no typing; the save writes the rest. A save
// the file refuses (a linked song file) says why in a plain message (it
// once came in the frame of an error report for technical support),
// changes nothing and keeps the editor open with what was typed.
TEST_F(SongEditorLibrary, OversizedLyricsAreNamedAndARefusedFileKeepsTheEditorOpen)
{
    const QString large = folder.FilePath(QStringLiteral("Large.mp3"));
    ASSERT_TRUE(MakePlainMp3(large));
    ASSERT_TRUE(WriteRawId3v2(large, {{"TIT2", TextPayload("Long")}, OversizedLyricsFrame()}));
    const QString real = folder.FilePath(QStringLiteral("elsewhere.mp3"));
    ASSERT_TRUE(MakePlainMp3(real));
    const QString linked = folder.FilePath(QStringLiteral("Linked.mp3"));
    ASSERT_TRUE(QFile::link(real, linked));
    for (const QString& path : {large, linked}) {
        FixtureSong song = Song(QStringLiteral("Harbour Lights"), QStringLiteral("Old"));
        song.FileName = path;
        ASSERT_TRUE(library.Add(song));
    }

    QWidget canvas;
    auto* form = new frmTag(&canvas);
    form->EditSong(large, ScreenId::Top20);
    EXPECT_TRUE(form->txtLyrics->toPlainText().isEmpty());
    EXPECT_TRUE(form->txtLyrics->isReadOnly());
    EXPECT_TRUE(form->txtLyrics->placeholderText().contains(QStringLiteral("USLT is larger than 4194304 bytes")))
        << form->txtLyrics->placeholderText().toStdString();
    form->txtTitle->setText(QStringLiteral("Long Again"));
    {
        ReportCapture reports;
        form->cmdTagSave_Click();
        EXPECT_TRUE(reports.reports.empty());
    }
    EXPECT_EQ(Column(library.Table(), large, "Title"), QStringLiteral("Long Again"));
    EXPECT_EQ(ReadRawId3v2(large).count("USLT"), 1);

    form->EditSong(linked, ScreenId::Top20);
    EXPECT_FALSE(form->txtLyrics->isReadOnly());
    form->txtTitle->setText(QStringLiteral("Through The Link"));
    ReportCapture reports;
    form->cmdTagSave_Click();
    ASSERT_EQ(reports.reports.size(), 1u);
    const ErrorMessageArgs& told = reports.reports.front();
    const QString message = told.message;
    EXPECT_TRUE(message.contains(QStringLiteral("symbolic link"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Nothing was changed."))) << message.toStdString();
    EXPECT_TRUE(told.module.isEmpty()) << "an error report: " << told.module.toStdString();
    EXPECT_FALSE(told.fatal);
    EXPECT_FALSE(told.title.isEmpty()); // not the report's "An Unexpected Error Has Occurred!!"
    EXPECT_EQ(Column(library.Table(), linked, "Title"), QStringLiteral("Old"));
    EXPECT_EQ(ReadRawId3v2(real).majorVersion, 0);
    EXPECT_TRUE(form->isVisibleTo(&canvas));
    EXPECT_EQ(form->txtTitle->text(), QStringLiteral("Through The Link"));
}

// Lyrics typed for a medium without ID3 tags go to its side file, where the
// player and the library build read them; the row is marked only for lyrics
// that were stored, and the editor shows them when it opens again.
TEST_F(SongEditorLibrary, LyricsOfAWmaAreStoredInItsSideFileAndShownAgain)
{
    const QString wma = folder.FilePath(QStringLiteral("Lantern Song.wma"));
    const QString blocked = folder.FilePath(QStringLiteral("Candle Tide.wma"));
    for (const QString& path : {wma, blocked}) {
        ASSERT_TRUE(MakeWma(path));
        FixtureSong song = Song(QStringLiteral("Fenwick Hollow"), QFileInfo(path).completeBaseName());
        song.FileName = path;
        song.HasLyrics = QString();
        ASSERT_TRUE(library.Add(song));
    }
    // Its side file cannot be written: a folder has its name.
    ASSERT_TRUE(QDir().mkpath(SideFilePath(blocked)));
    const QString lyrics = QStringLiteral("Lantern light on the water\nCarry me home");

    QWidget canvas;
    auto* form = new frmTag(&canvas);
    ReportCapture reports;
    for (const QString& path : {wma, blocked}) {
        SCOPED_TRACE(path.toStdString());
        form->EditSong(path, ScreenId::Top20);
        EXPECT_TRUE(form->txtLyrics->toPlainText().isEmpty());
        form->txtLyrics->setPlainText(lyrics);
        EXPECT_FALSE(form->cmdSynchro->isVisibleTo(form)); // the lyrics tool times MP3 files only
        form->txtTitle->setText(form->txtTitle->text() + QStringLiteral(" (Live)"));
        form->cmdTagSave_Click();
    }
    EXPECT_EQ(SideFileLyrics(wma), lyrics);
    EXPECT_EQ(GetTagLyrics(wma), lyrics); // where the player reads them
    EXPECT_EQ(Column(library.Table(), wma, "HasLyrics"), QStringLiteral("Y"));
    ASSERT_EQ(reports.reports.size(), 1u); // the blocked side file, said
    EXPECT_EQ(Column(library.Table(), blocked, "HasLyrics"), QString());
    EXPECT_EQ(Column(library.Table(), blocked, "Title"), QStringLiteral("Candle Tide")); // nothing was changed

    // Opened again, from the library or from the multi-song editor's list.
    SongEditorRow listed;
    listed.fileName = wma;
    form->EditListedSong(listed, ScreenId::MultiTag);
    EXPECT_EQ(form->txtLyrics->toPlainText(), lyrics);
    EXPECT_FALSE(form->cmdSynchro->isVisibleTo(form));
    EXPECT_FALSE(form->lblSynchDisabled->isVisibleTo(form));
    form->EditSong(wma, ScreenId::Top20);
    EXPECT_EQ(form->txtLyrics->toPlainText(), lyrics);
    EXPECT_FALSE(form->cmdSynchro->isVisibleTo(form));
    form->txtLyrics->clear();
    form->cmdTagSave_Click();
    EXPECT_TRUE(SideFileLyrics(wma).isEmpty());
    EXPECT_EQ(Column(library.Table(), wma, "HasLyrics"), QString());
}

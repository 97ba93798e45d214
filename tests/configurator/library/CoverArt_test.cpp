// Cover art per song during a build: the status matrix (cover file, embedded
// picture with extraction on and off, lookup found, failed, off), the cover
// file names, media side pictures, and the cover lines of the build log.
#include "configurator/library/BuildLog.h"
#include "configurator/library/BuildState.h"
#include "configurator/library/BuildView.h"
#include "configurator/library/MusicScan.h"
#include "configurator/library/CoverArt.h"
#include "configurator/library/CoverView.h"
#include "common/Globals.h"
#include "common/SettingsStore.h"
#include "platform/TagFile.h"
#include "tests/support/FakeCoverService.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TaggedFixtures.h"
#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sqlite3.h>

using testsupport::FakeCoverService;

// GoogleTest finds this overload by argument-dependent lookup, so it has to sit in QString's own
// namespace, the global one. Without it a failed comparison would not print as readable quoted
// text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// Takes the place of the window during a test and keeps what the cover code tells it. SetUp
// installs it through SetCoverView and TearDown takes it out again.
class RecordingView : public CoverView {
public:
    void SetDownloadStatus(const QString& caption) override
    {
        // The caption is stored before the callback runs, so a callback that looks at statuses
        // already finds it there.
        statuses.append(caption);
        if (onStatus)
            onStatus(caption);
    }
    // Runs inside SetDownloadStatus, on the caller's stack, so a test can act at the very moment
    // the cover code announces a step.
    std::function<void(const QString&)> onStatus;
    void RepaintDownloadStatus() override { ++repaints; }
    void ShowBuildAlbumCover(const QImage& picture) override
    {
        // Set for a null picture too, while preview keeps the last real picture. A test that cares
        // which picture was shown must look at preview, not at this flag.
        previewShown = true;
        if (!picture.isNull())
            preview = picture;
    }
    QStringList statuses;
    int repaints = 0;
    bool previewShown = false;
    QImage preview;
};

// A file that cannot be opened gives the same empty array as an empty file. Comparing the result
// with non-empty bytes therefore also proves that the file exists.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces an existing file, and counts a short write as a failure.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A picture whose colour tells where the preview came from.
QByteArray ColouredPicture(const QColor& colour) { return testsupport::MakePicture(16, 16, "PNG", colour); }

// Gives each test a running cover service, an empty music folder, a private temporary folder and a
// recording view. The cover code works with process-wide state (the view, the option flags, the
// status and the build's lookup options), so SetUp sets all of these and TearDown must undo what
// would outlive the fixture.
class CoverArtTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The shared base MP3 is made once, outside the private TMPDIR below.
        QTemporaryDir warmUp;
        testsupport::MakePlainMp3(warmUp.filePath("warm.mp3"));
    }

    void SetUp() override
    {
        ASSERT_TRUE(program.IsValid()) << program.Error().toStdString();
        // The service must run before Options() is called at the end of SetUp, because that call
        // asks it for its address.
        ASSERT_TRUE(service.Start());
        ASSERT_TRUE(music.isValid() && temp.isValid());
        previousTemp = qgetenv("TMPDIR");
        // Sends temporary folders to a place this test owns, so LeftoverWorkFolders sees work
        // folders of this test and not those of another process.
        qputenv("TMPDIR", temp.path().toLocal8Bit());
        previousView = SetCoverView(&view);
        gintCoverArtStatus = 0;
        gblnDownloadCoverArt = true;
        gblnExtractEmbeddedImages = false;
        // Passing the options directly keeps the settings out of play; tests about the settings
        // call BeginCoverArtBuild again after writing them.
        BeginCoverArtBuild(Options());
    }

    void TearDown() override
    {
        // The view is a member of the fixture, so the global pointer has to let go of it before
        // the fixture is destroyed.
        SetCoverView(previousView);
        qputenv("TMPDIR", previousTemp);
        gblnDownloadCoverArt = false;
        gblnExtractEmbeddedImages = false;
        // Replaces the options that name this test's service, which goes away with the fixture.
        BeginCoverArtBuild(CoverLookupOptions{});
    }

    CoverLookupOptions Options() const
    {
        CoverLookupOptions options;
        options.serviceAddress = service.BaseAddress();
        // No pause between repeated fetches, so a test that runs through all searches does not
        // wait.
        options.retryPauseMs = 0;
        options.timeoutMs = 3000;
        return options;
    }

    // An MP3 in the music folder with the album (and a picture when given).
    QString MakeSong(const QString& name, const QByteArray& album, const QByteArray& picture = {},
                     const QByteArray& artist = {})
    {
        // The name may contain subfolders, as in "Found/Found/01.mp3". The result is the full
        // path, or an empty string when a step failed, which callers check with isEmpty().
        const QString path = QDir(music.path()).filePath(name);
        if (!testsupport::MakePlainMp3(path))
            return {};
        // The album frame is written even when the album is empty; the artist and picture frames
        // are added only when given.
        testsupport::RawFrames frames{{"TALB", testsupport::TextPayload(album)}};
        if (!artist.isEmpty())
            frames.append({"TPE1", testsupport::TextPayload(artist)});
        if (!picture.isEmpty())
            frames.append({"APIC", testsupport::PicturePayload("image/png", picture)});
        return testsupport::WriteRawId3v2(path, frames) ? path : QString();
    }

    // The per-file cover steps of an MP3 with an ID3v2 tag.
    void CoverSteps(const QString& path, const QString& artist, const QString& album)
    {
        // The artist and album come from the caller, not from the tag, so a test can pass values
        // that differ from the file. A failed ASSERT here leaves this helper only; the calling
        // test goes on.
        Id3TagComponent tag;
        ASSERT_TRUE(tag.OpenTagFile(path));
        // The steps below report through this global, so a value left by the previous song would
        // be taken for this one's.
        gintCoverArtStatus = 0;
        const QString folder = QFileInfo(path).absolutePath() + QLatin1Char('/');
        // The order matters: showing and extracting come first, so a cover they find is known
        // before FindCoverArt decides whether to ask the service.
        ShowSongCover(folder, album, &tag);
        if (gblnExtractEmbeddedImages)
            ExtractEmbeddedCover(folder, album, &tag);
        FindCoverArt(folder, path, artist, album, QStringLiteral("Title"), artist, &tag);
    }

    // Holds for songs directly in the music folder. A song in a subfolder has its cover there, and
    // the tests for those build the path themselves.
    QString CoverFile(const QString& album) const { return AlbumCoverFilePath(music.path(), album); }
    QStringList LeftoverWorkFolders() const
    {
        // Looks for hidden folders too, so a work folder cannot escape the check by its
        // attributes.
        return QDir(temp.path()).entryList({"velmora-covers-*"}, QDir::Dirs | QDir::Hidden);
    }
    QStringList ProgramFolderPictures() const
    {
        return QDir(program.Path()).entryList({"*.jpg", "*.png"}, QDir::Files);
    }

    testsupport::ScopedOptions options;
    testsupport::TempProgramFolder program{VelmoraProgram::Configurator};
    FakeCoverService service;
    QTemporaryDir music;
    QTemporaryDir temp;
    QByteArray previousTemp;
    RecordingView view;
    CoverView* previousView = nullptr;
};

TEST(AlbumToFileNameTest, GivesOneSafePathComponent)
{
    struct Case {
        QString album, expected;
    };
    for (const Case& c : {Case{"AC/DC Live?", "AC_DC Live"}, Case{" Outer Spaces ", "Outer Spaces"},
                          Case{"Back\\Slash", "Back_Slash"}, Case{"Tab\tAnd\nLine", "TabAndLine"},
                          Case{"", ""}, Case{"???", ""}, Case{"..", ".."}, Case{"Rock & Roll", "Rock & Roll"}}) {
        SCOPED_TRACE(c.album.toStdString());
        EXPECT_EQ(AlbumToFileName(c.album), c.expected);
    }
    // The limit is in bytes, not characters: this character takes 3 bytes in UTF-8, so 300 of them
    // make 900. Staying within 240 leaves room for ".jpg" under the usual limit of 255 bytes for a
    // file name.
    EXPECT_LE(AlbumToFileName(QString(300, QChar(0x4E2D))).toUtf8().size(), 240);
    // The folder may end in a slash or not; the line below passes one without. There ".." plus the
    // extension becomes the plain file name "...jpg" inside the folder, not a step up.
    EXPECT_EQ(AlbumCoverFilePath("/music/a/", "AC/DC Live?"), QStringLiteral("/music/a/AC_DC Live.jpg"));
    EXPECT_EQ(AlbumCoverFilePath("/music/a", ".."), QStringLiteral("/music/a/...jpg"));
    // An empty name gives an empty path, not "/music/a/.jpg", so songs without an album do not
    // share one nameless cover.
    EXPECT_EQ(AlbumCoverFilePath("/music/a/", ""), QString());
}

TEST_F(CoverArtTest, CoverFileAndTagPictureShowTheTagPictureAndMakeNoRequest)
{
    const QByteArray red = ColouredPicture(Qt::red);
    const QString song = MakeSong("one.mp3", "Album", red);
    ASSERT_FALSE(song.isEmpty());
    const QByteArray blue = ColouredPicture(Qt::blue);
    // Red in the tag and blue in the file tell the two sources apart. Extraction is switched on as
    // well, so this is also the case where the red picture could replace the blue file.
    ASSERT_TRUE(WriteFile(CoverFile("Album"), blue));
    gblnExtractEmbeddedImages = true;

    CoverSteps(song, "Artist", "Album");
    EXPECT_EQ(gintCoverArtStatus, kCoverAlreadyThere);
    // PNG keeps colours exactly, so one pixel is enough to tell which picture was shown.
    EXPECT_EQ(view.preview.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(ReadFile(CoverFile("Album")), blue); // never overwritten
    EXPECT_TRUE(service.Requests().isEmpty());
}

TEST_F(CoverArtTest, EmbeddedPictureIsExtractedOnlyWhenAskedAndCountsAsACover)
{
    const QByteArray green = ColouredPicture(Qt::green);
    for (const bool extract : {false, true}) {
        SCOPED_TRACE(extract);
        const QString song = MakeSong("two.mp3", "Embedded", green);
        ASSERT_FALSE(song.isEmpty());
        // Clears the name before the round, so a cover found afterwards can only come from this
        // round's extraction.
        QFile::remove(CoverFile("Embedded"));
        gblnExtractEmbeddedImages = extract;
        CoverSteps(song, "Artist", "Embedded");
        // The status is the same in both rounds: a picture in the tag counts as a cover whether or
        // not it is also written to a file.
        EXPECT_EQ(gintCoverArtStatus, kCoverAlreadyThere);
        EXPECT_EQ(QFileInfo::exists(CoverFile("Embedded")), extract);
        if (extract) {
            // The bytes match the tag's picture exactly, so it is stored as it is, here PNG data
            // under a .jpg name, without being encoded again.
            EXPECT_EQ(ReadFile(CoverFile("Embedded")), green);
        }
        EXPECT_TRUE(service.Requests().isEmpty());
    }
}

TEST_F(CoverArtTest, ExtractionThatCannotWriteIsReportedAndLeavesTheSongAlone)
{
    const QString song = MakeSong("three.mp3", "Unwritable", ColouredPicture(Qt::yellow));
    ASSERT_FALSE(song.isEmpty());
    Id3TagComponent tag;
    ASSERT_TRUE(tag.OpenTagFile(song));
    // A "folder" that is a file cannot take the cover, even for root.
    const QString notAFolder = QDir(music.path()).filePath("plain-file");
    ASSERT_TRUE(WriteFile(notAFolder, "x"));

    QStringList reported;
    // The sink holds references to local variables, so the previous one is put back before they go
    // out of scope.
    const CoverProblemSink previous =
        SetCoverProblemSink([&](const QString& path, const QString& problem) { reported << path << problem; });
    QString problem;
    EXPECT_FALSE(ExtractEmbeddedCover(notAFolder, "Unwritable", &tag, &problem));
    SetCoverProblemSink(previous);
    EXPECT_FALSE(problem.isEmpty());
    // Each report adds two strings, the path and the problem, so a size of 2 means exactly one
    // report.
    ASSERT_EQ(reported.size(), 2);
    EXPECT_TRUE(reported[0].endsWith("Unwritable.jpg"));

    // A picture that does not decode is not written either.
    const QString broken = MakeSong("four.mp3", "Broken", QByteArray(600, 'z'));
    Id3TagComponent brokenTag;
    ASSERT_TRUE(brokenTag.OpenTagFile(broken));
    EXPECT_FALSE(ExtractEmbeddedCover(music.path(), "Broken", &brokenTag, &problem));
    EXPECT_FALSE(QFileInfo::exists(CoverFile("Broken")));
}

TEST_F(CoverArtTest, LookupFoundStoresTheCoverBesideTheSongAndLeavesNoFiles)
{
    const QString song = MakeSong("five.mp3", "AC/DC Live?");
    ASSERT_FALSE(song.isEmpty());
    const QString picture = service.AddPicture("/img/acdc.jpg", 4321);
    // One product that offers a large picture and leaves the medium and small addresses empty.
    service.SetAnswer("Artist", "AC/DC Live?", FakeCoverService::ProductsXml({{picture, {}, {}}}));

    CoverSteps(song, "Artist", "AC/DC Live?");
    EXPECT_EQ(gintCoverArtStatus, kCoverDownloaded);
    // The service is asked for the album as written, while the file takes the cleaned name. The
    // size 4321 marks the picture as the one the service sent.
    EXPECT_EQ(ReadFile(QDir(music.path()).filePath("AC_DC Live.jpg")), FakeCoverService::PictureOfSize(4321));
    EXPECT_EQ(view.statuses.last(), QString::fromLatin1(kCoverFoundCaption));
    EXPECT_TRUE(view.previewShown);
    EXPECT_TRUE(LeftoverWorkFolders().isEmpty());
    EXPECT_TRUE(ProgramFolderPictures().isEmpty());

    // The next song of the album finds the file: a cover it already has, no request.
    service.ClearRequests();
    const QString next = MakeSong("six.mp3", "AC/DC Live?");
    CoverSteps(next, "Artist", "AC/DC Live?");
    EXPECT_EQ(gintCoverArtStatus, kCoverAlreadyThere);
    EXPECT_TRUE(service.Requests().isEmpty());
}

TEST_F(CoverArtTest, LookupFoundNeverReplacesWhatHoldsTheCoverName)
{
    const QString song = MakeSong("blocked.mp3", "Blocked");
    ASSERT_FALSE(song.isEmpty());
    // A folder with the cover's name: the file does not exist, so the lookup runs, yet the picture
    // cannot be stored there.
    ASSERT_TRUE(QDir(music.path()).mkdir("Blocked.jpg"));
    const QString picture = service.AddPicture("/img/blocked.jpg", 3000);
    service.SetAnswer("Artist", "Blocked", FakeCoverService::ProductsXml({{picture, {}, {}}}));
    QStringList reported;
    const CoverProblemSink previous =
        SetCoverProblemSink([&](const QString& path, const QString&) { reported << path; });

    CoverSteps(song, "Artist", "Blocked");
    SetCoverProblemSink(previous);
    // The service did have a picture, but a cover that could not be stored counts as not found,
    // and the problem is reported once, with the path.
    EXPECT_EQ(gintCoverArtStatus, kCoverNotFound);
    EXPECT_EQ(view.statuses.last(), QString::fromLatin1(kCoverNotFoundCaption));
    EXPECT_TRUE(QFileInfo(CoverFile("Blocked")).isDir());
    EXPECT_EQ(reported, QStringList{CoverFile("Blocked")});
    EXPECT_TRUE(LeftoverWorkFolders().isEmpty());
}

TEST_F(CoverArtTest, LookupFailedIsStatusThreeAndNotRepeatedForTheAlbum)
{
    const QString song = MakeSong("seven.mp3", "Unknown");
    ASSERT_FALSE(song.isEmpty());
    CoverSteps(song, "Nobody", "Unknown");
    EXPECT_EQ(gintCoverArtStatus, kCoverNotFound);
    EXPECT_EQ(view.statuses.last(), QString::fromLatin1(kCoverNotFoundCaption));
    // 65 is the full list of searches for one album, so the lookup gave up only after trying them
    // all.
    EXPECT_EQ(service.Searches().size(), 65);
    EXPECT_EQ(QDir(music.path()).entryList({"*.jpg"}).size(), 0);
    EXPECT_TRUE(LeftoverWorkFolders().isEmpty());

    // Cleared so that the check below sees requests of the second song alone. The failure is
    // remembered for this artist and album, so there are none.
    service.ClearRequests();
    CoverSteps(MakeSong("eight.mp3", "Unknown"), "Nobody", "Unknown");
    EXPECT_EQ(gintCoverArtStatus, kCoverNotFound);
    EXPECT_TRUE(service.Requests().isEmpty());

    // A new build looks again.
    BeginCoverArtBuild(Options());
    CoverSteps(song, "Nobody", "Unknown");
    // The second song made no request, so all 65 searches belong to this run. BeginCoverArtBuild
    // has dropped the remembered failure.
    EXPECT_EQ(service.Searches().size(), 65);
}

TEST_F(CoverArtTest, NoLookupWhenOffOrArtistOrAlbumMissing)
{
    const QString song = MakeSong("nine.mp3", "Quiet");
    ASSERT_FALSE(song.isEmpty());
    struct Case {
        const char* name;
        bool download;
        QString artist, album;
    };
    for (const Case& c : {Case{"off", false, "Artist", "Quiet"}, Case{"no artist", true, "", "Quiet"},
                          Case{"no album", true, "Artist", ""}}) {
        SCOPED_TRACE(c.name);
        gblnDownloadCoverArt = c.download;
        view.statuses.clear();
        CoverSteps(song, c.artist, c.album);
        // The status stays 0, which differs from kCoverNotFound: a lookup that was not tried is
        // not a failed one. In the last case the tag does name an album, so the album passed in
        // decides, not the tag.
        EXPECT_EQ(gintCoverArtStatus, 0);
        EXPECT_TRUE(view.statuses.isEmpty());
        EXPECT_TRUE(service.Requests().isEmpty());
    }
}

TEST_F(CoverArtTest, EmptyServiceAddressSaysSoAndLooksNothingUp)
{
    // Must be written before BeginCoverArtBuild() without arguments, which takes its options from
    // the settings.
    WriteSetting(QString::fromLatin1(kCoverServiceAddressSetting), QString());
    BeginCoverArtBuild(); // from the settings
    const QString song = MakeSong("ten.mp3", "Offline");
    CoverSteps(song, "Artist", "Offline");
    EXPECT_EQ(gintCoverArtStatus, 0);
    // Comparing the whole list proves that this caption came once and no search caption followed
    // it.
    EXPECT_EQ(view.statuses, QStringList{QString::fromLatin1(kCoverLookupOff)});
    EXPECT_TRUE(service.Requests().isEmpty());

    // With the address set, the settings' token goes out (and the shipped one
    // when the token setting is empty).
    WriteSetting(QString::fromLatin1(kCoverServiceAddressSetting), service.BaseAddress());
    for (const QString& token : {QStringLiteral("ABCDEFGHIJ1234"), QString()}) {
        WriteSetting(QString::fromLatin1(kCoverServiceTokenSetting), token);
        // Read afresh in each round, so the token just written must show up. An empty setting
        // falls back to the default token.
        const CoverLookupOptions options = ReadCoverLookupOptions();
        EXPECT_EQ(options.serviceAddress, service.BaseAddress());
        EXPECT_EQ(options.token, token.isEmpty() ? QString::fromLatin1(kDefaultCoverServiceToken) : token);
    }
}

TEST_F(CoverArtTest, MediaSidePictures)
{
    const QByteArray picture = ColouredPicture(Qt::magenta);
    const QString wma = QDir(music.path()).filePath("song.wma");
    ASSERT_TRUE(WriteFile(QDir(music.path()).filePath("song.jpg"), picture));
    // No song.wma exists here; its path alone leads to song.jpg beside it.
    ShowMediaFileCover(wma);
    EXPECT_TRUE(view.previewShown);
    // A WMA path shows the picture but leaves the status at 0, so the lookup can still follow. The
    // MPEG path below sets kCoverAlreadyThere.
    EXPECT_EQ(gintCoverArtStatus, 0);

    // Both paths use the same flag, so it is reset, or the first picture would satisfy the second
    // check.
    view.previewShown = false;
    const QString mpeg = QDir(music.path()).filePath("clip.mpeg");
    ASSERT_TRUE(WriteFile(QDir(music.path()).filePath("clip.jpg"), picture));
    // The whole extension is replaced whatever its length: clip.mpeg leads to clip.jpg.
    ShowMediaFileCover(mpeg);
    EXPECT_TRUE(view.previewShown);
    EXPECT_EQ(gintCoverArtStatus, kCoverAlreadyThere);

    // The side picture is no album cover: the lookup still runs.
    gintCoverArtStatus = 0;
    // Called without a tag. The album's cover would be "Side Album.jpg", which does not exist, so
    // song.jpg does not stop the searches.
    FindCoverArt(music.path(), wma, "Artist", "Side Album", "Title", "Artist", nullptr);
    EXPECT_EQ(service.Searches().size(), 65);
    EXPECT_EQ(gintCoverArtStatus, kCoverNotFound);
}

TEST_F(CoverArtTest, BuildLogCoverLinesFollowTheStatus)
{
    const QString picture = service.AddPicture("/img/found.jpg", 3000);
    service.SetAnswer("Artist", "Found", FakeCoverService::ProductsXml({{picture, {}, {}}}));
    const QString logFolder = program.Path();
    BuildLog log;
    ASSERT_TRUE(log.Open(logFolder, "MusicLibrary1", false, QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)), "8.1.0"));

    // Writes one log entry with the status CoverSteps has just left. The status must be read
    // before the next song, since CoverSteps resets it.
    auto entry = [&](const QString& file, int status) {
        BuildLogEntry e;
        e.fileName = file;
        e.coverArtStatus = status;
        ASSERT_TRUE(log.WriteEntry(e, 1));
    };
    const QString found = MakeSong("found.mp3", "Found");
    CoverSteps(found, "Artist", "Found");
    entry(found, gintCoverArtStatus);
    const QString missing = MakeSong("missing.mp3", "Missing");
    CoverSteps(missing, "Artist", "Missing");
    entry(missing, gintCoverArtStatus);
    const QString embedded = MakeSong("embedded.mp3", "Embedded", ColouredPicture(Qt::cyan));
    CoverSteps(embedded, "Artist", "Embedded");
    entry(embedded, gintCoverArtStatus);
    ASSERT_TRUE(log.WriteTotals(3, 0, 0));

    const QString text = QString::fromUtf8(ReadFile(log.FileName()));
    // The log ends its lines with CR LF; splitting at LF alone would leave a CR on each line and
    // the comparison below would fail.
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    QStringList coverLines;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("    COVER ART: ")))
            coverLines << line;
    }
    // The list follows the order of the entries: found by the service, not found, and a picture
    // already in the tag.
    EXPECT_EQ(coverLines, (QStringList{"    COVER ART: Successfully Downloaded And Embedded",
                                       "    COVER ART: Attempted Download Unsuccessful",
                                       "    COVER ART: Already Embedded"}));
}

TEST_F(CoverArtTest, BuildOverAFixtureTreeGivesEverySongItsCover)
{
    struct Song {
        QString path;
        QByteArray artist, album;
        bool picture;
        QString coverLine; // expected, after "    COVER ART: "
    };
    // Albums with two songs show what the first leaves for the second: Bob's second song finds the
    // downloaded file, and Cy's second repeats the failure without new searches. A song with no
    // album gets "Manually Associated".
    const QList<Song> songs{
        {"Embedded/Album One/01.mp3", "Ann", "Album One", true, "Already Embedded"},
        {"Found/Found/01.mp3", "Bob", "Found", false, "Successfully Downloaded And Embedded"},
        {"Found/Found/02.mp3", "Bob", "Found", false, "Already Embedded"},
        {"Lost/Lost/01.mp3", "Cy", "Lost", false, "Attempted Download Unsuccessful"},
        {"Lost/Lost/02.mp3", "Cy", "Lost", false, "Attempted Download Unsuccessful"},
        {"NoAlbum/01.mp3", "Dee", "", false, "Manually Associated"},
        // A cover file already beside the song (in the folder's listing).
        {"Filed/Filed/01.mp3", "Fay", "Filed", false, "Already Embedded"},
    };
    for (const Song& song : songs)
        ASSERT_FALSE(MakeSong(song.path, song.album, song.picture ? ColouredPicture(Qt::gray) : QByteArray(), song.artist)
                         .isEmpty());
    QFile filedCover(QDir(music.path()).filePath("Filed/Filed/Filed.jpg"));
    ASSERT_TRUE(filedCover.open(QIODevice::WriteOnly));
    filedCover.write(ColouredPicture(Qt::red));
    filedCover.close();
    // A tag picture that does not decode still counts as a cover; the file
    // it cannot become is logged, and the song keeps its entry.
    const QString brokenSong = QStringLiteral("Broken/01.mp3");
    ASSERT_FALSE(MakeSong(brokenSong, "Broken", QByteArray(600, 'z'), "Eve").isEmpty());
    const QString picture = service.AddPicture("/img/found.jpg", 5000);
    service.SetAnswer("Bob", "Found", FakeCoverService::ProductsXml({{picture, {}, {}}}));

    const QString token = QStringLiteral("SECRET7TOKEN99");
    WriteSetting(QString::fromLatin1(kCoverServiceTokenSetting), token);
    // SetUp's options carry no token of this test, so the check on the searches below holds only
    // if the scan takes its address and token from the settings.
    WriteSetting(QString::fromLatin1(kCoverServiceAddressSetting), service.BaseAddress());
    gblnExtractEmbeddedImages = true;
    gblnCreateLog = true;
    gblnXMLLog = false;
    options.Set(gblnCancelBuild, false);
    // These counters are global and would otherwise still hold the numbers of an earlier build in
    // the same process.
    glngAddedFiles = glngUpdatedFiles = glngOrphanedRecords = 0;
    ASSERT_TRUE(OpenBuildLog(program.Path()));
    BuildView buildView;
    EXPECT_TRUE(ScanMusicPath(music.path(), buildView));
    // The log is closed before it is read back, so the checks see the complete text.
    ASSERT_TRUE(CloseBuildLog());
    gblnCreateLog = false;

    // The cover line of each file in the log.
    QMap<QString, QString> coverLines;
    QString file;
    // A cover line belongs to the FILENAME line before it. The prefixes are 14 and 15 characters
    // long, and mid() cuts them off. The record of an unsaved cover also has a FILENAME line, so
    // file may hold a picture's path until the song's own line replaces it.
    for (const QString& line : QString::fromUtf8(ReadFile(gstrLogFileName)).split(QStringLiteral("\r\n"))) {
        if (line.startsWith(QLatin1String("    FILENAME: ")))
            file = line.mid(14);
        else if (line.startsWith(QLatin1String("    COVER ART: ")))
            coverLines[file] = line.mid(15);
    }
    for (const Song& song : songs) {
        SCOPED_TRACE(song.path.toStdString());
        EXPECT_EQ(coverLines.value(QDir(music.path()).filePath(song.path)), song.coverLine);
    }
    EXPECT_EQ(coverLines.value(QDir(music.path()).filePath(brokenSong)), QStringLiteral("Already Embedded"));
    const QString logText = QString::fromUtf8(ReadFile(gstrLogFileName));
    // The record names the cover file that could not be made, not the song.
    EXPECT_TRUE(logText.contains(QStringLiteral("COVER ART NOT SAVED\r\n    FILENAME: ") +
                                 QDir(music.path()).filePath("Broken/Broken.jpg")));
    EXPECT_FALSE(QFileInfo::exists(QDir(music.path()).filePath("Broken/Broken.jpg")));

    // The token goes out with every search and nowhere else.
    ASSERT_FALSE(service.Searches().isEmpty());
    for (const auto& r : service.Searches())
        EXPECT_EQ(r.value("dev-t"), token);
    // The status captions and the log are places a user may see or pass on, so the token must
    // appear in neither.
    EXPECT_FALSE(logText.contains(token));
    for (const QString& status : view.statuses)
        EXPECT_FALSE(status.contains(token));
    EXPECT_EQ(ReadFile(QDir(music.path()).filePath("Embedded/Album One/Album One.jpg")), ColouredPicture(Qt::gray));
    EXPECT_EQ(ReadFile(QDir(music.path()).filePath("Found/Found/Found.jpg")), FakeCoverService::PictureOfSize(5000));
    EXPECT_FALSE(QFileInfo::exists(QDir(music.path()).filePath("Lost/Lost/Lost.jpg")));
    // One lookup for Bob's album, one full lookup for Cy's, none for the rest.
    int lostSearches = 0;
    // Counts every search except the exact pair Bob and Found, whose first query already succeeds.
    // The remaining 65 are one full run for Cy's album, so his second song and the other songs
    // added none.
    for (const auto& r : service.Searches())
        lostSearches += r.value("ArtistSearch") != QLatin1String("Bob") || r.value("keywords") != QLatin1String("Found");
    EXPECT_EQ(lostSearches, 65);
    EXPECT_TRUE(LeftoverWorkFolders().isEmpty());
    EXPECT_TRUE(ProgramFolderPictures().isEmpty());
}

} // namespace

// A cover name that is a link to nowhere is never written through: the
// file the link names stays absent, and the problem is told.
TEST_F(CoverArtTest, AnEmbeddedCoverIsNeverWrittenThroughALink)
{
    gblnExtractEmbeddedImages = true;
    const QString song = MakeSong(QStringLiteral("Linked/01.mp3"), "Linked", ColouredPicture(Qt::red), "Ann");
    ASSERT_FALSE(song.isEmpty());
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("startup-file"));
    const QString cover = AlbumCoverFilePath(QFileInfo(song).absolutePath(), QStringLiteral("Linked"));
    // The target is not created, so the link leads nowhere. QFileInfo::exists follows links and
    // reports false for it, so an existence test alone would take the name for free, and opening
    // it for writing would create the target.
    ASSERT_TRUE(QFile::link(target, cover));

    Id3TagComponent tag;
    ASSERT_TRUE(tag.OpenTagFile(song));
    QString problem;
    EXPECT_FALSE(ExtractEmbeddedCover(QFileInfo(song).absolutePath() + QLatin1Char('/'), QStringLiteral("Linked"), &tag,
                                      &problem));
    EXPECT_FALSE(QFileInfo::exists(target));
    // The link must remain as it was: extraction neither follows it nor puts a file in its place.
    EXPECT_TRUE(QFileInfo(cover).isSymLink());
    EXPECT_TRUE(problem.contains(QStringLiteral("link"))) << problem.toStdString();
}

// While the web lookup waits, no write transaction of the build is open:
// another connection (the player counting a play) can write at once.
TEST_F(CoverArtTest, TheLibraryIsNotLockedWhileTheLookupWaits)
{
    // The first song needs no lookup (its cover is there), so its row is
    // written just before the second song's lookup starts.
    const QString first = MakeSong(QStringLiteral("A/01.mp3"), "First Album", {}, "Ann");
    ASSERT_FALSE(first.isEmpty());
    ASSERT_TRUE(WriteFile(AlbumCoverFilePath(QFileInfo(first).absolutePath(), QStringLiteral("First Album")),
                          ColouredPicture(Qt::blue)));
    ASSERT_FALSE(MakeSong(QStringLiteral("B/01.mp3"), "Second Album", {}, "Bob").isEmpty());
    int writes = 0;
    int refused = 0;
    view.onStatus = [&](const QString& caption) {
        // Other captions do not mark a lookup that is about to wait, so writes are tried only at
        // this one.
        if (caption != QLatin1String(kLookingForCoverArt))
            return;
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(gstrLibrariesDBPath).constData(), &other), SQLITE_OK);
        // With no waiting time, a lock held by the build shows at once as a refused write. A
        // longer timeout could hide a short lock.
        sqlite3_busy_timeout(other, 0);
        // BEGIN IMMEDIATE asks for the write lock straight away. If it is refused, sqlite3_exec
        // stops there and the error counts as a refusal.
        const int rc = sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE MusicLibrary1 SET TimesPlayed = 1; COMMIT;",
                                    nullptr, nullptr, nullptr);
        (rc == SQLITE_OK ? writes : refused) += 1;
        sqlite3_close(other);
    };
    WriteSetting(QString::fromLatin1(kCoverServiceAddressSetting), service.BaseAddress());
    options.Set(gblnCancelBuild, false);
    BuildView buildView;
    EXPECT_TRUE(ScanMusicPath(music.path(), buildView));
    // The callback refers to local counters, while the view lives on until the fixture is
    // destroyed.
    view.onStatus = nullptr;
    // Proves that the callback ran; without it, zero refusals would also be the result when no
    // lookup took place.
    EXPECT_GT(writes, 0);
    EXPECT_EQ(refused, 0);
}

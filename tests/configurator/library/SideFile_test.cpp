/*
 * Follows the XML side file of a medium that is not an MP3 from raw bytes to a row in the library.
 * The parse tests feed bytes to ParseSideFileText, the write test sends a tag out and back, and
 * the read test ties each kind of bad file to a status. The fixture's tests join these steps:
 * WriteSideFile puts the tag beside a media path, EnterNonMp3Data or UpdateNonMp3Data turns it
 * into a row, and the row, the counters and the build log are read back. Clock, counters and log
 * are globals, set up before each of those tests.
 */
#include "common/SideFile.h"

#include "configurator/library/BuildLog.h"
#include "configurator/library/BuildState.h"
#include "configurator/library/CoverArt.h"
#include "configurator/library/NonMp3Songs.h"

#include "common/Database.h"
#include "common/Globals.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

using testsupport::ReportCapture;
using testsupport::TempProgramFolder;

namespace {

QByteArray Doc(const QByteArray& children) { return "<NonMP3Tag>\r\n" + children + "</NonMP3Tag>\r\n"; }

// A short write counts as a failure. The file is closed, and so flushed, when f goes out of scope,
// which means a caller can read it back at once.
bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

TEST(SideFileParse, ReadsTheFieldsOfTheFormat)
{
    // The three field texts are compared just for cases that parse; for the others they are
    // placeholders. Seconds stays text at this stage and becomes a number when the row is made.
    struct Case {
        const char* what;
        QByteArray bytes;
        bool parses;
        QString artist;
        QString title;
        QString seconds;
    };
    // The byte cases show how the encoding is chosen. C3 A9 is valid UTF-8 and reads as one é; a
    // lone E9, 80 or 93 is not, so that text is read as Windows-1252 and gives é, the euro sign
    // and an opening quote. The DTD case is well-formed XML and is still refused as a whole, so
    // its entity is not expanded.
    const Case cases[] = {
        {"complete", Doc("   <Artist>Blue Lake</Artist>\r\n   <Title>Early Train</Title>\r\n   <Seconds>245</Seconds>\r\n"),
         true, "Blue Lake", "Early Train", "245"},
        {"missing elements", Doc("   <Title>Only</Title>\r\n"), true, "", "Only", ""},
        {"empty root", "<NonMP3Tag/>", true, "", "", ""},
        {"last duplicate wins", Doc("<Artist>One</Artist><Artist>Two</Artist>"), true, "Two", "", ""},
        {"names are case-sensitive", Doc("<artist>lower</artist><Title>T</Title>"), true, "", "T", ""},
        {"deeper elements are not fields", Doc("<Extra><Artist>deep</Artist></Extra>"), true, "", "", ""},
        {"root name is not checked", "<Other><Artist>A</Artist></Other>", true, "A", "", ""},
        {"entities resolved", Doc("<Artist>Tom &amp; Jerry &lt;3&gt; &#233;</Artist>"), true,
         QString::fromUtf8("Tom & Jerry <3> \xC3\xA9"), "", ""},
        {"stray ampersand kept", Doc("<Artist>Tom & Jerry</Artist><Title>R&amp;B</Title>"), true, "Tom & Jerry", "R&B", ""},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + Doc("<Artist>Caf\xC3\xA9</Artist>"), true, QString::fromUtf8("Caf\xC3\xA9"), "", ""},
        {"Windows-1252 bytes", Doc("<Artist>Caf\xE9 \x80 \x93</Artist>"), true,
         QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9C"), "", ""},
        {"not XML", "Artist=Blue Lake\r\n", false, "", "", ""},
        {"broken XML", Doc("<Artist>Blue</Title>"), false, "", "", ""},
        {"empty", "", false, "", "", ""},
        {"blanks only", "  \r\n ", false, "", "", ""},
        {"DTD refused", "<!DOCTYPE x [<!ENTITY e \"boom\">]><NonMP3Tag><Artist>&e;</Artist></NonMP3Tag>", false, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto tag = ParseSideFileText(c.bytes);
        // This has to be an assertion: going on after a mismatch could read fields from an empty
        // result.
        ASSERT_EQ(tag.has_value(), c.parses);
        if (!tag)
            continue;
        EXPECT_EQ(tag->Artist, c.artist);
        EXPECT_EQ(tag->Title, c.title);
        EXPECT_EQ(tag->Seconds, c.seconds);
    }
}

TEST(SideFileParse, EscapesStrayAmpersandsAndKeepsReferences)
{
    // An ampersand is left alone when it starts a complete reference: a name such as lt or amp, or
    // digits after # or #x, closed by a semicolon. A capital X, missing digits or a missing
    // semicolon make it stray, so "&amp" becomes "&amp;amp" and reads back as the text "&amp".
    const std::pair<const char*, const char*> cases[] = {
        {"Rock & Roll", "Rock &amp; Roll"},
        {"Tom &amp; Jerry", "Tom &amp; Jerry"},
        {"&lt;&gt;&quot;&apos;", "&lt;&gt;&quot;&apos;"},
        {"&#38; &#x26; &#X26; &#; &#x; &#12", "&#38; &#x26; &amp;#X26; &amp;#; &amp;#x; &amp;#12"},
        {"&", "&amp;"},
        {"&amp", "&amp;amp"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(EscapeStrayAmpersands(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;

    // A side file of nothing but ampersands reads as that many of them.
    const QByteArray bomb = "<NonMP3Tag><Title>" + QByteArray(200000, '&') + "</Title></NonMP3Tag>";
    // Each ampersand grows to the five characters of "&amp;", so the parser is given a million
    // characters of title and has to return 200000.
    const auto tag = ParseSideFileText(bomb);
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->Title.size(), 200000);
}

TEST(SideFileWrite, WritesTheFormatAndReadsItBack)
{
    NonMp3Tag tag;
    tag.Artist = QStringLiteral("Tom & Jerry");
    tag.Title = QStringLiteral("<Intro>");
    tag.Rating = QStringLiteral("2");
    tag.Seconds = QStringLiteral("65");
    tag.Duration = QStringLiteral("1:05");
    // Empty fields still get an element, in a fixed order. Lyrics is the exception: it is empty in
    // this tag and no element is written for it.
    const QByteArray expected = "<NonMP3Tag>\r\n   <Artist>Tom &amp; Jerry</Artist>\r\n   <Title>&lt;Intro&gt;</Title>\r\n"
                                "   <Album></Album>\r\n   <Band></Band>\r\n   <Track></Track>\r\n   <Year></Year>\r\n"
                                "   <Genre></Genre>\r\n   <Rating>2</Rating>\r\n   <CommentTitle></CommentTitle>\r\n"
                                "   <CommentText></CommentText>\r\n   <Seconds>65</Seconds>\r\n   <Duration>1:05</Duration>\r\n"
                                "</NonMP3Tag>\r\n";
    EXPECT_EQ(SideFileText(tag), expected);

    // Several edit cycles keep the text as it is (no "&amp;amp;").
    QTemporaryDir dir;
    const QString media = dir.filePath(QStringLiteral("Party.wma"));
    // If writing escaped text that was already escaped, or reading left a reference unresolved,
    // the artist would grow by "amp;" in a later cycle and differ from the one before.
    for (int cycle = 0; cycle < 3; ++cycle) {
        ASSERT_TRUE(WriteSideFile(media, tag));
        const SideFileRead read = ReadSideFile(SideFilePath(media));
        ASSERT_EQ(read.status, SideFileStatus::Ok);
        EXPECT_EQ(read.tag.Artist, tag.Artist);
        EXPECT_EQ(read.tag.Title, tag.Title);
        EXPECT_EQ(read.tag.Rating, tag.Rating); // read back so that a rewrite keeps it
        // Feeds what was read into the next write; without it each cycle would start again from
        // the same clean text and prove nothing new.
        tag.Artist = read.tag.Artist;
    }
    // The suffix is added to the whole name and does not replace the extension, so Party.wma and a
    // Party.avi beside it would have separate side files.
    EXPECT_EQ(SideFilePath(media), media + QStringLiteral(".tag"));
}

TEST(SideFileRead, ReportsMissingOversizedAndBrokenFiles)
{
    QTemporaryDir dir;
    EXPECT_EQ(ReadSideFile(dir.filePath(QStringLiteral("none.wma.tag"))).status, SideFileStatus::Missing);
    // A folder with the side file's name counts as no side file at all, not as one that cannot be
    // read.
    QDir(dir.path()).mkdir(QStringLiteral("folder.wma.tag"));
    EXPECT_EQ(ReadSideFile(dir.filePath(QStringLiteral("folder.wma.tag"))).status, SideFileStatus::Missing);

    const QString big = dir.filePath(QStringLiteral("big.wma.tag"));
    // The artist text alone is as long as the limit, and the elements around it push the file
    // over. The XML is well-formed, so size is the sole reason to refuse it.
    ASSERT_TRUE(WriteBytes(big, Doc("<Artist>" + QByteArray(kMaxSideFileBytes, 'a') + "</Artist>")));
    EXPECT_EQ(ReadSideFile(big).status, SideFileStatus::TooLarge);

    // A pipe of that name is refused without being opened (opening it would block).
    const QString pipe = dir.filePath(QStringLiteral("pipe.wma.tag"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Unlike the folder above, a pipe is told apart from a missing file.
    EXPECT_EQ(ReadSideFile(pipe).status, SideFileStatus::Unreadable);

    const QString broken = dir.filePath(QStringLiteral("broken.wma.tag"));
    ASSERT_TRUE(WriteBytes(broken, "Artist: Blue Lake"));
    EXPECT_EQ(ReadSideFile(broken).status, SideFileStatus::NotXml);
}

namespace {

class NonMp3SongsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.IsValid());
        options.Set(gstrCurrentMusicLibrary, QStringLiteral("MusicLibrary1"));
        glngAddedFiles = glngUpdatedFiles = 0;
        gblnDownloadCoverArt = false;
        gBuildClock = [] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); };
        gblnCreateLog = true;
        // The tests look for entries as plain text lines, so the XML form is switched off before
        // the log is opened.
        gblnXMLLog = false;
        ASSERT_TRUE(OpenBuildLog(folder.Path()));
        music = QDir(folder.Path()).filePath(QStringLiteral("music"));
        QDir().mkpath(music);
    }
    void TearDown() override
    {
        // TearDown runs before the fixture's members are destroyed, so the log is closed while its
        // temporary folder still exists.
        gobjLogFile.Close();
        gblnCreateLog = false;
        gBuildClock = nullptr;
    }
    // Gives the columns by name, or an empty map unless exactly one row matches. A path entered
    // twice therefore fails a test in the same way as a path not entered.
    QVariantMap Row(const QString& path) const
    {
        const auto rs = GetRecordset(QStringLiteral("SELECT * FROM MusicLibrary1 WHERE Filename = ?"), kLibrariesDB, {path});
        QVariantMap map;
        if (rs && rs->RecordCount() == 1)
            for (int i = 0; i < rs->FieldCount(); ++i)
                map.insert(rs->FieldName(i), rs->Rows().front().value(i));
        return map;
    }
    // The log is still open for writing when this reads it, so an entry is seen here only if it
    // has already reached the file.
    QString LogText() const
    {
        QFile f(gstrLogFileName);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }
    testsupport::ScopedOptions options;
    TempProgramFolder folder{VelmoraProgram::Configurator};
    ReportCapture capture;
    QString music;
};

} // namespace

TEST_F(NonMp3SongsTest, EntersAndUpdatesRowsFromSideFiles)
{
    // The medium itself is not created: both calls below work from the side file alone.
    const QString media = music + QStringLiteral("/Party.wma");
    NonMp3Tag tag;
    // An artist made of blanks is treated like a missing one and gets the default name below.
    tag.Artist = QStringLiteral("   ");
    tag.Title = QStringLiteral("R&B Night");
    tag.Year = QStringLiteral("85");
    tag.Track = QStringLiteral("3/12");
    tag.Seconds = QStringLiteral("245.5");
    tag.Duration = QStringLiteral("4:05");
    tag.CommentText = QString(300, QLatin1Char('c'));
    ASSERT_TRUE(WriteSideFile(media, tag));
    // Measured after the write, because for these media the size of the side file serves as the
    // change marker: it goes into the low half and the high half stays 0.
    const qint64 sideSize = QFileInfo(SideFilePath(media)).size();

    ASSERT_TRUE(EnterNonMp3Data(media, music));
    QVariantMap row = Row(media);
    ASSERT_FALSE(row.isEmpty());
    EXPECT_EQ(row.value("Artist").toString(), QStringLiteral("Unknown Artist"));
    EXPECT_EQ(row.value("Title").toString(), QStringLiteral("R&B Night"));
    EXPECT_EQ(row.value("Album").toString(), QStringLiteral("Unknown Album"));
    EXPECT_EQ(row.value("BandName").toString(), QStringLiteral("Unknown Band"));
    EXPECT_EQ(row.value("SongYear").toString(), QStringLiteral("85"));
    EXPECT_EQ(row.value("CDYear").toString(), QStringLiteral("85"));
    EXPECT_EQ(row.value("SongDecade").toString(), QStringLiteral("850's"));
    EXPECT_EQ(row.value("Track").toInt(), 3);
    // 245.5 lies halfway between two whole numbers and goes to the even one, 246.
    EXPECT_EQ(row.value("Seconds").toInt(), 246);
    // The 300 characters written above are cut to the 254 that a stored comment may have.
    EXPECT_EQ(row.value("CommentText").toString().size(), 254);
    EXPECT_EQ(row.value("FileDateTimeLow").toLongLong(), sideSize);
    EXPECT_EQ(row.value("FileDateTimeHigh").toLongLong(), 0);
    // An empty QString equals both an empty text and the text of a NULL, so this check does not
    // tell the two apart.
    EXPECT_EQ(row.value("Rating").toString(), QString());
    EXPECT_EQ(row.value("HasLyrics").toString(), QString());
    EXPECT_EQ(glngAddedFiles, 1);

    // Lyrics the song editor stored in the side file mark the row.
    tag.Artist = QStringLiteral("Blue Lake");
    tag.Seconds = QStringLiteral("245");
    tag.Track.clear();
    tag.Lyrics = QStringLiteral("First line\nSecond line");
    ASSERT_TRUE(WriteSideFile(media, tag));
    ASSERT_TRUE(UpdateNonMp3Data(media, music));
    row = Row(media);
    EXPECT_EQ(row.value("Artist").toString(), QStringLiteral("Blue Lake"));
    EXPECT_EQ(row.value("HasLyrics").toString(), QStringLiteral("Y"));
    EXPECT_EQ(row.value("Seconds").toInt(), 245);
    EXPECT_EQ(row.value("Track").toInt(), 0);
    // A text "0" would pass the check above as well. The type shows that a cleared track is stored
    // as a number.
    EXPECT_EQ(row.value("Track").typeId(), QMetaType::LongLong);
    EXPECT_EQ(row.value("DateAdded").toString(), QStringLiteral("2024-03-05"));
    EXPECT_EQ(glngUpdatedFiles, 1);

    const QString log = LogText();
    // The artist line has to follow the file name directly and shows the default, not the blanks
    // of the side file, so the log agrees with the row.
    EXPECT_TRUE(log.contains(QStringLiteral("\r\nADDED FILE\r\n    FILENAME: ") + media + QStringLiteral("\r\n    ARTIST: Unknown Artist\r\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("\r\nUPDATED FILE\r\n    FILENAME: ") + media + QStringLiteral("\r\n    ARTIST: Blue Lake\r\n")));
    EXPECT_TRUE(capture.reports.empty());
}

TEST_F(NonMp3SongsTest, LeavesOutMediaWithoutAReadableSideFile)
{
    const QString missing = music + QStringLiteral("/NoTag.wma");
    const QString broken = music + QStringLiteral("/Broken.avi");
    ASSERT_TRUE(WriteBytes(SideFilePath(broken), "not xml at all"));
    // Leaving a medium out is not an error. The call still returns true, and the missing row and
    // unchanged counters are what show that nothing was entered.
    EXPECT_TRUE(EnterNonMp3Data(missing, music));
    EXPECT_TRUE(EnterNonMp3Data(broken, music));
    EXPECT_TRUE(UpdateNonMp3Data(broken, music));
    EXPECT_TRUE(Row(missing).isEmpty());
    EXPECT_TRUE(Row(broken).isEmpty());
    EXPECT_EQ(glngAddedFiles + glngUpdatedFiles, 0);
    // Both headings, ADDED FILE and UPDATED FILE, end in this text, so one search covers the two
    // kinds of entry.
    EXPECT_FALSE(LogText().contains(QStringLiteral("FILE\r\n"))) << "no entry for a medium left out";
}

/*
 * Checks how blank song tags are filled from the file's path. A pattern of tokens such as "%A -
 * %T" is matched against the path by ParsePathByPattern(), while FieldsToFill() decides from the
 * blank values which fields may be taken. FillBlankTags() and TagFromFilename() bring the two
 * together and work through a tag object that the caller has already opened. The option and the
 * pattern are globals, so the fill test sets them before the call and sets them again at its end.
 */
#include "configurator/library/BlankTags.h"

#include "configurator/library/BuildState.h"

#include "platform/GstSupport.h"
#include "platform/TagFile.h"
#include "tests/support/TaggedFixtures.h"
#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

using testsupport::ReportCapture;

namespace {

// True when GStreamer decodes the whole file without an error.
bool Decodes(const QString& path)
{
    gstsupport::EnsureInit();
    GError* error = nullptr;
    // With sync=false the sink does not wait for the playing time, so the file is decoded as fast
    // as possible.
    const QByteArray description = "filesrc location=\"" + QFile::encodeName(path)
                                   + "\" ! decodebin ! audioconvert ! fakesink sync=false";
    GstElement* pipeline = gst_parse_launch(description.constData(), &error);
    if (!pipeline) {
        g_clear_error(&error);
        return false;
    }
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    // Waits at most ten seconds for the end of the stream or an error. On a timeout the message is
    // null, which counts as a failure to decode.
    GstMessage* message = gst_bus_timed_pop_filtered(
        bus, 10 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const bool ok = message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
    if (message)
        gst_message_unref(message);
    gst_object_unref(bus);
    // GStreamer requires an element to be back in the NULL state before its last reference is
    // released.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return ok;
}

} // namespace

TEST(BlankTagParse, EveryTokenTheWindowNamesFillsItsField)
{
    // The hint pairs each token with its field: "%A - Artist", "%B - Album", ...
    const QString hint = QString::fromLatin1(kBlankTagFormatHint);
    const QRegularExpression pair(QStringLiteral("(%[A-Z]) - (\\w+)"));
    int tokens = 0;
    for (auto it = pair.globalMatch(hint); it.hasNext(); ++tokens) {
        const auto m = it.next();
        // The token is the whole pattern and the file name is just "07", so whichever field the
        // token fills must receive "07". A number is used because the track has to accept it too.
        const auto values = ParsePathByPattern(QStringLiteral("/Music/07.mp3"), m.captured(1), {});
        ASSERT_TRUE(values) << m.captured(0).toStdString();
        const QString field = m.captured(2);
        // A field name in the hint that is not known here gives "?", which fails the comparison
        // instead of being skipped.
        const QString got = field == QLatin1String("Artist") ? values->artist
                            : field == QLatin1String("Album") ? values->album
                            : field == QLatin1String("Title") ? values->title
                            : field == QLatin1String("Track") ? values->track
                                                              : QStringLiteral("?");
        EXPECT_EQ(got, QStringLiteral("07")) << m.captured(0).toStdString();
    }
    EXPECT_EQ(tokens, 4);
    EXPECT_TRUE(hint.contains(QLatin1Char('\\'))); // the folder boundary
}

TEST(BlankTagParse, FollowsTheWorkedExamples)
{
    // The values are listed as artist, title, album, track. The current ones are what a field
    // keeps when the pattern yields nothing for it.
    struct Case {
        const char* path;
        const char* pattern;
        BlankTagValues current;
        BlankTagValues expected;
    };
    // In the first case two folder boundaries in the pattern select the last three parts of the
    // path. "Blue Lake" and "Night Songs" become artist and album, and "04 - Early Train" is split
    // at " - ". Either slash works as the boundary, and the extension is dropped in upper or lower
    // case. A track of 255 becomes "0", while "04" keeps its leading zero.
    const Case cases[] = {
        {"/Music/Blue Lake/Night Songs/04 - Early Train.mp3", "%A\\%B\\%K - %T", {},
         {"Blue Lake", "Early Train", "Night Songs", "04"}},
        {"/Music/Blue Lake/Night Songs/04 - Early Train.MP3", "%A/%B/%K - %T", {},
         {"Blue Lake", "Early Train", "Night Songs", "04"}},
        {"/Music/Blue Lake - Early Train.mp3", "%A - %T", {}, {"Blue Lake", "Early Train", "", ""}},
        {"/Music/Some Song Name.mp3", "%T", {}, {"", "Some Song Name", "", ""}},
        {"/Music/Album/255 - Title.mp3", "%B\\%K - %T", {}, {"", "Title", "Album", "0"}},
        // The separator is missing: the field keeps its value and the position
        // moves past it, so the title finds nothing left.
        {"/Music/NoDash.mp3", "%A - %T", {"Kept", "", "", ""}, {"Kept", "", "", ""}},
        // Text before the first token and after the last one is ignored.
        {"/Music/Artist - Title.mp3", "Songs: %A - %T.", {}, {"Artist", "Title", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " / " + c.pattern);
        const auto v = ParsePathByPattern(QString::fromUtf8(c.path), QString::fromUtf8(c.pattern), c.current);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->artist, c.expected.artist);
        EXPECT_EQ(v->title, c.expected.title);
        EXPECT_EQ(v->album, c.expected.album);
        EXPECT_EQ(v->track, c.expected.track);
    }
    // A pattern without any token gives no result at all, which differs from a result with empty
    // fields.
    EXPECT_FALSE(ParsePathByPattern(QStringLiteral("/m/a.mp3"), QStringLiteral("no tokens"), {}));
}

TEST(BlankTagParse, ChoosesTheFieldsFromTheBlankOnes)
{
    // True stands for a blank field. The track has no argument of its own: it is chosen only when
    // artist, title and album are all blank.
    const auto fields = [](bool a, bool t, bool b) {
        return FieldsToFill(a ? QString() : QStringLiteral("x"), t ? QString() : QStringLiteral("x"),
                            b ? QString() : QStringLiteral("x"));
    };
    const auto all = fields(true, true, true);
    EXPECT_TRUE(all.artist && all.title && all.album && all.track);
    const auto artistTitle = fields(true, true, false);
    EXPECT_TRUE(artistTitle.artist && artistTitle.title && !artistTitle.album && !artistTitle.track);
    const auto albumOnly = fields(false, false, true);
    EXPECT_TRUE(!albumOnly.artist && !albumOnly.title && albumOnly.album && !albumOnly.track);
    EXPECT_FALSE(fields(false, false, false).Any());
}

TEST(BlankTagFill, WritesOnlyTheBlankFieldsThroughTheOpenTag)
{
    QTemporaryDir dir;
    // The folder names matter, since the pattern below takes the artist and the album from them.
    const QString folder = dir.filePath(QStringLiteral("Blue Lake/Night Songs"));
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/04 - Early Train.mp3");
    ASSERT_TRUE(testsupport::MakePlainMp3(path));

    gblnUpdateBlankTags = true;
    gstrBlankTagFormat = QStringLiteral("%A\\%B\\%K - %T");
    Id3TagComponent tag; // the build's own object for this file
    ASSERT_TRUE(tag.OpenTagFile(path));
    // The path offers "Night Songs" and "04" as well, so keeping these two values shows that they
    // were passed over, not that nothing was found.
    QString artist, title, album = QStringLiteral("Kept Album"), track = QStringLiteral("9");
    FillBlankTags(tag, path, artist, title, album, track);
    EXPECT_EQ(artist, QStringLiteral("Blue Lake"));
    EXPECT_EQ(title, QStringLiteral("Early Train"));
    EXPECT_EQ(album, QStringLiteral("Kept Album"));
    EXPECT_EQ(track, QStringLiteral("9")) << "track is filled only when all three were blank";
    // Closed before the file is opened again, so the checks below read what was stored on disk and
    // not the state of this object.
    tag.Close();

    Id3TagComponent reread;
    ASSERT_TRUE(reread.OpenTagFile(path));
    // The artist goes into two frames, TPE1 and TPE2, and into the older version 1 tag as well.
    EXPECT_EQ(reread.GetFrameText(QStringLiteral("TPE1")), QStringLiteral("Blue Lake"));
    EXPECT_EQ(reread.GetFrameText(QStringLiteral("TPE2")), QStringLiteral("Blue Lake"));
    EXPECT_EQ(reread.GetFrameText(QStringLiteral("TIT2")), QStringLiteral("Early Train"));
    EXPECT_TRUE(reread.GetFrameText(QStringLiteral("TALB")).isEmpty()) << "a field that was set is not written";
    EXPECT_EQ(reread.V1Artist(), QStringLiteral("Blue Lake"));
    EXPECT_EQ(reread.V1Title(), QStringLiteral("Early Train"));
    // Writing a tag must not damage the sound: the length is still plausible, and the next check
    // decodes the whole file.
    EXPECT_GT(reread.DurationSeconds(), 0.5);
    reread.Close();
    EXPECT_TRUE(Decodes(path));

    // With the option off, or nothing blank, the file is left alone.
    const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    Id3TagComponent again;
    ASSERT_TRUE(again.OpenTagFile(path));
    // All four are blank, so the option being off is the only thing that prevents filling here.
    QString a, t, b, k;
    gblnUpdateBlankTags = false;
    FillBlankTags(again, path, a, t, b, k);
    EXPECT_TRUE(a.isEmpty());
    gblnUpdateBlankTags = true;
    // The track alone is blank, which is not enough to select any field, so nothing is written
    // even with the option on.
    QString sa = QStringLiteral("A"), st = QStringLiteral("T"), sb = QStringLiteral("B"), sk;
    FillBlankTags(again, path, sa, st, sb, sk);
    again.Close();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Comparing the complete contents also catches a rewrite that leaves the tags equal but
    // changes other bytes.
    EXPECT_EQ(f.readAll(), before);
    gblnUpdateBlankTags = false;
    gstrBlankTagFormat = QStringLiteral("%A - %T");
}

TEST(BlankTagFill, APatternWithoutTokensIsReportedOnce)
{
    ReportCapture capture;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("song.mp3"));
    ASSERT_TRUE(testsupport::MakePlainMp3(path));
    Id3TagComponent tag;
    ASSERT_TRUE(tag.OpenTagFile(path));
    // Stands for a run over several files with the same unusable pattern. The fields are blank
    // each time, so every round gets as far as the pattern, yet only the first may report it.
    for (int file = 0; file < 3; ++file) {
        QString a, t, b, k;
        TagFromFilename(tag, path, a, t, b, k, FieldsToFill(a, t, b), QStringLiteral("nothing"));
        EXPECT_TRUE(a.isEmpty() && t.isEmpty());
    }
    ASSERT_EQ(capture.reports.size(), 1u);
    EXPECT_EQ(capture.reports.front().procedure, QStringLiteral("TagFromFilename"));
}

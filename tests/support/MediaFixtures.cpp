/*
 * Builds small audio and video files by running GStreamer pipelines described as text. Each
 * encoder function joins a test source, an encoder and a filesink named "out", and hands the
 * description to Encode, which sets the path, runs the pipeline and judges the result. The
 * truncated MP3 is a complete one cut afterwards, while the empty and text files are written
 * directly with QFile.
 */
#include "tests/support/MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gst/gst.h>

#include <cmath>
#include <memory>

namespace testsupport {
namespace {

constexpr int kRate = 44100;
constexpr int kSamplesPerBuffer = 441;   // 10 ms per buffer
constexpr int kFps = 25;

// One second gives 100 buffers. The minimum of 1 matters for tiny or negative lengths: 0.001 s
// rounds to 0, and num-buffers=-1 would mean an endless source.
int AudioBuffers(double seconds) { return std::max(1, int(std::lround(seconds * kRate / kSamplesPerBuffer))); }
// One second gives 25 frames; 0.5 s is 12.5 frames and rounds up to 13.
int VideoFrames(double seconds) { return std::max(1, int(std::lround(seconds * kFps))); }

QString AudioSource(double seconds)
{
    return QStringLiteral("audiotestsrc wave=sine freq=440 volume=0.3 num-buffers=%1 samplesperbuffer=%2 "
                          "! audio/x-raw,rate=%3,channels=2 ! audioconvert")
        .arg(AudioBuffers(seconds)).arg(kSamplesPerBuffer).arg(kRate);
}

QString VideoSource(double seconds)
{
    return QStringLiteral("videotestsrc pattern=smpte num-buffers=%1 "
                          "! video/x-raw,width=176,height=144,framerate=%2/1 ! videoconvert")
        .arg(VideoFrames(seconds)).arg(kFps);
}

// An element has to be in the NULL state before its last reference goes. As the deleter does both,
// every early return in Encode also shuts the pipeline down.
struct PipelineDeleter {
    void operator()(GstElement* e) const
    {
        gst_element_set_state(e, GST_STATE_NULL);
        gst_object_unref(e);
    }
};

// Runs `description` (whose file sink is named "out") to end of stream,
// writing to `path`. Outside text never enters the description: the path
// is set as a property.
bool Encode(const QString& description, const QString& path)
{
    gst_init(nullptr, nullptr);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A file left from an earlier run could otherwise satisfy the size check at the end.
    QFile::remove(path);

    GError* error = nullptr;
    // gst_parse_launch can return a pipeline and set an error as well, so ownership is taken
    // before the error is looked at.
    std::unique_ptr<GstElement, PipelineDeleter> pipeline(
        gst_parse_launch(description.toUtf8().constData(), &error));
    if (error) {
        g_warning("fixture pipeline: %s", error->message);
        g_error_free(error);
        return false;
    }
    if (!pipeline)
        return false;
    // This lookup returns a reference of its own, given back below once the location is set; the
    // pipeline keeps the sink alive.
    GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline.get()), "out");
    if (!sink)
        return false;
    g_object_set(sink, "location", QFile::encodeName(path).constData(), nullptr);
    gst_object_unref(sink);

    if (gst_element_set_state(pipeline.get(), GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        return false;
    GstBus* bus = gst_element_get_bus(pipeline.get());
    // Blocks until end of stream or an error, for at most 60 seconds; a timeout gives a null
    // message, which counts as failure.
    GstMessage* msg = gst_bus_timed_pop_filtered(bus, 60 * GST_SECOND,
        GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    gst_object_unref(bus);
    bool ok = msg && GST_MESSAGE_TYPE(msg) == GST_MESSAGE_EOS;
    if (msg && !ok) {
        GError* err = nullptr;
        gst_message_parse_error(msg, &err, nullptr);
        g_warning("fixture encoding failed: %s", err ? err->message : "?");
        if (err)
            g_error_free(err);
    }
    if (msg)
        gst_message_unref(msg);
    // Stopping also closes the sink's file, so the size read next is the final one.
    pipeline.reset();   // to NULL: muxers have finished writing at EOS
    return ok && QFileInfo(path).size() > 0;
}

} // namespace

bool MakeMp3(const QString& path, double seconds, bool vbr)
{
    // xingmux adds the Xing header to the VBR stream; the constant bitrate branch goes without
    // one.
    const QString enc = vbr ? QStringLiteral("lamemp3enc target=quality quality=2 encoding-engine-quality=fast ! xingmux")
                            : QStringLiteral("lamemp3enc target=bitrate bitrate=128 cbr=true encoding-engine-quality=fast");
    // VBR gets a signal whose complexity changes so frame sizes really vary.
    const QString src = vbr
        ? QStringLiteral("audiotestsrc wave=pink-noise volume=0.2 num-buffers=%1 samplesperbuffer=%2 "
                         "! audio/x-raw,rate=%3,channels=2 ! audioconvert")
              .arg(AudioBuffers(seconds)).arg(kSamplesPerBuffer).arg(kRate)
        : AudioSource(seconds);
    return Encode(src + " ! " + enc + " ! filesink name=out", path);
}

bool MakeWav(const QString& path, double seconds)
{
    return Encode(AudioSource(seconds) + " ! wavenc ! filesink name=out", path);
}

bool MakeWma(const QString& path, double seconds)
{
    return Encode(AudioSource(seconds) + " ! avenc_wmav2 ! asfmux ! filesink name=out", path);
}

bool MakeAvi(const QString& path, double seconds, bool withAudio)
{
    // The muxer is named so that a second chain can join it: the sound branch ends in "mux.",
    // which links to that element. Without sound the video chain stands complete by itself.
    QString d = VideoSource(seconds) + " ! jpegenc quality=50 ! avimux name=mux ! filesink name=out";
    if (withAudio)
        d += " " + AudioSource(seconds) + " ! mux.";
    return Encode(d, path);
}

bool MakeMpg(const QString& path, double seconds)
{
    // mpeg2enc format=0 writes MPEG-1 video (the libav MPEG-1 encoder rejects
    // every frame rate in this GStreamer release).
    return Encode(VideoSource(seconds) + " ! mpeg2enc format=0 ! mpegvideoparse ! avmux_mpeg name=mux "
                  "! filesink name=out " + AudioSource(seconds) + " ! twolamemp2enc ! mpegaudioparse ! mux.",
                  path);
}

bool MakeTruncatedMp3(const QString& path, double seconds, double keepFraction)
{
    if (!MakeMp3(path, seconds))
        return false;
    const qint64 size = QFileInfo(path).size();
    // An odd byte count lands inside a frame.
    return TruncateFile(path, std::max<qint64>(1, qint64(size * keepFraction) | 1));
}

bool TruncateFile(const QString& path, qint64 bytes)
{
    QFile f(path);
    // resize can lengthen a file too, so `bytes` has to stay within the present size for this to
    // be a cut.
    return f.exists() && f.resize(bytes);
}

bool MakeEmptyFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // Opening with Truncate already creates or empties the file; nothing needs writing.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

bool MakeTextFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A short write counts as failure, not just a failed open.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
}

} // namespace testsupport

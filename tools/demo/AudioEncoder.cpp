/*
 * Turns a block of samples into an MP3 or WMA file by running a short GStreamer pipeline to its
 * end. EncodeSamples picks a textual description for the format, finds the source and the file
 * sink by name, pushes the song and waits on the bus for the outcome. Smart pointers release the
 * elements on every return path.
 */
#include "AudioEncoder.h"

#include "ToneSynth.h"

#include <QFile>

#include <gst/app/gstappsrc.h>
#include <gst/gst.h>

#include <memory>

namespace demo {

namespace {

// An element has to be in the NULL state before its last reference goes, so the order of these two
// calls matters.
struct PipelineDeleter {
    void operator()(GstElement* e) const
    {
        gst_element_set_state(e, GST_STATE_NULL);
        gst_object_unref(e);
    }
};
using PipelinePtr = std::unique_ptr<GstElement, PipelineDeleter>;

// For the elements and the bus, whose getters return an extra reference: only that reference is
// dropped, and the pipeline's state is left alone.
struct ObjectUnref {
    void operator()(gpointer o) const { gst_object_unref(o); }
};

const char* PipelineDescription(AudioFormat format)
{
    // The file name never enters the description; it is set as a property.
    switch (format) {
    case AudioFormat::Mp3:
        // EncodeSamples looks up the names src and out, so a new format has to keep both.
        return "appsrc name=src format=time ! audioconvert ! "
               "lamemp3enc target=bitrate bitrate=128 cbr=true encoding-engine-quality=fast ! "
               "filesink name=out";
    case AudioFormat::Wma:
        return "appsrc name=src format=time ! audioconvert ! avenc_wmav2 ! asfmux ! filesink name=out";
    }
    return "";
}

QString ErrorText(GstMessage* message)
{
    GError* error = nullptr;
    gst_message_parse_error(message, &error, nullptr);
    const QString text = error ? QString::fromUtf8(error->message) : QStringLiteral("unknown error");
    if (error)
        g_error_free(error);
    return text;
}

} // namespace

void InitEncoder() { gst_init(nullptr, nullptr); }

QString EncodeSamples(const std::vector<std::int16_t>& samples, AudioFormat format, const QString& path)
{
    GError* parseError = nullptr;
    PipelinePtr pipeline(gst_parse_launch(PipelineDescription(format), &parseError));
    // gst_parse_launch can return a pipeline and still set an error, so the error is tested rather
    // than the pointer.
    if (parseError) {
        const QString text = QString::fromUtf8(parseError->message);
        g_error_free(parseError);
        return QStringLiteral("cannot build the encoder (%1)").arg(text);
    }
    std::unique_ptr<GstElement, ObjectUnref> src(gst_bin_get_by_name(GST_BIN(pipeline.get()), "src"));
    std::unique_ptr<GstElement, ObjectUnref> sink(gst_bin_get_by_name(GST_BIN(pipeline.get()), "out"));
    if (!src || !sink)
        return QStringLiteral("encoder pipeline incomplete");
    g_object_set(sink.get(), "location", QFile::encodeName(path).constData(), nullptr);

    GstCaps* caps = gst_caps_new_simple("audio/x-raw", "format", G_TYPE_STRING, "S16LE",
        "layout", G_TYPE_STRING, "interleaved", "rate", G_TYPE_INT, kSampleRate,
        "channels", G_TYPE_INT, kChannels, nullptr);
    gst_app_src_set_caps(GST_APP_SRC(src.get()), caps);
    gst_caps_unref(caps);

    if (gst_element_set_state(pipeline.get(), GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        return QStringLiteral("encoder does not start");

    // The whole song goes in as one buffer, then end of stream.
    const gsize bytes = samples.size() * sizeof(std::int16_t);
    GstBuffer* buffer = gst_buffer_new_allocate(nullptr, bytes, nullptr);
    gst_buffer_fill(buffer, 0, samples.data(), bytes);
    GST_BUFFER_PTS(buffer) = 0;
    // The vector holds both channels interleaved, so its size is divided by kChannels first: 88200
    // stereo values are 44100 frames, one second at 44.1 kHz.
    GST_BUFFER_DURATION(buffer) = gst_util_uint64_scale(samples.size() / kChannels, GST_SECOND, kSampleRate);
    gst_app_src_push_buffer(GST_APP_SRC(src.get()), buffer);   // takes the buffer
    // End of stream lets the muxer finish the file and brings the EOS message awaited below;
    // without it the wait would run its full minute.
    gst_app_src_end_of_stream(GST_APP_SRC(src.get()));

    std::unique_ptr<GstBus, ObjectUnref> bus(gst_element_get_bus(pipeline.get()));
    // Blocks the calling thread for up to 60 seconds; a null message means the time ran out.
    GstMessage* message = gst_bus_timed_pop_filtered(bus.get(), 60 * GST_SECOND,
        GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    QString result;
    if (!message)
        result = QStringLiteral("encoder timed out");
    else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR)
        result = ErrorText(message);
    if (message)
        gst_message_unref(message);
    return result;   // the pipeline goes to NULL here; muxers finished at EOS
}

} // namespace demo

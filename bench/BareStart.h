#pragma once
// The floor a song start is measured against: a bare GStreamer pipeline's
// load of the same file until its first buffer reaches the sink.
#include "platform/AudioSink.h"
#include "platform/GstSupport.h"

#include <QElapsedTimer>
#include <QtGlobal>
#include <QString>

#include <gst/gst.h>

#include <atomic>

namespace benchruns {

// Windows offscreen and a clock-paced silent sink unless the caller chose
// otherwise: a song start is timed as it would sound.
inline void UseClockPacedDefaults()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("VELMORA_AUDIO_SINK"))
        qputenv("VELMORA_AUDIO_SINK", "fakesink sync=true");
}

inline GstPadProbeReturn NoteFirstBuffer(GstPad*, GstPadProbeInfo*, gpointer flag)
{
    static_cast<std::atomic<bool>*>(flag)->store(true);
    return GST_PAD_PROBE_REMOVE;
}

// Milliseconds from a new pipeline's load of the file to its first buffer
// in the sink; negative when it does not come within five seconds.
inline double BareStartMs(const QString& path)
{
    gstsupport::EnsureInit();
    QElapsedTimer timer;
    timer.start();
    GstElement* playbin = gst_element_factory_make("playbin", nullptr);
    GstElement* output = audiosink::CreateAudioOutput();
    if (!playbin || !output)
        return -1.0;
    constexpr guint kAudioOnly = 1u << 1;
    g_object_set(playbin, "uri", gstsupport::FileUri(path).toUtf8().constData(), "audio-sink", output, "flags",
                 kAudioOnly, nullptr);
    std::atomic<bool> arrived{false};
    if (GstPad* pad = gst_element_get_static_pad(output, "sink")) {
        gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, NoteFirstBuffer, &arrived, nullptr);
        gst_object_unref(pad);
    }
    gst_element_set_state(playbin, GST_STATE_PLAYING);
    while (!arrived.load() && timer.elapsed() < 5000)
        g_usleep(100);
    const double ms = arrived.load() ? double(timer.nsecsElapsed()) / 1e6 : -1.0;
    gst_element_set_state(playbin, GST_STATE_NULL);
    gst_object_unref(playbin);
    return ms;
}

} // namespace benchruns

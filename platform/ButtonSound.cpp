#include "platform/ButtonSound.h"

#include "platform/AudioSink.h"
#include "platform/ButtonImages.h"
#include "platform/GstSupport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QUrl>

#include <gst/gst.h>

namespace {

// Pipelines stay alive for the program's life; a restart from READY is
// cheaper than building a new one on every hover.
class SoundPipelines {
public:
    ~SoundPipelines() { releaseAll(); }

    GstElement* pipelineFor(const QString& file)
    {
        if (GstElement* existing = pipelines_.value(file))
            return existing;
        GstElement* playbin = gst_element_factory_make("playbin", nullptr);
        if (!playbin)
            return nullptr;
        const QByteArray uri = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toEncoded();
        g_object_set(playbin, "uri", uri.constData(), nullptr);
        // The players' output when one is named; else playbin's own choice.
        if (!qEnvironmentVariableIsEmpty("VELMORA_AUDIO_SINK"))
            g_object_set(playbin, "audio-sink", audiosink::CreateAudioOutput(), nullptr);
        GstElement* fakeVideo = gst_element_factory_make("fakesink", nullptr);
        if (fakeVideo)
            g_object_set(playbin, "video-sink", fakeVideo, nullptr);
        // Nobody reads the bus: drop its messages instead of letting them pile up.
        gstsupport::DropBusMessages(playbin);
        pipelines_.insert(file, playbin);
        return playbin;
    }

    void releaseAll()
    {
        for (GstElement* p : std::as_const(pipelines_)) {
            gst_element_set_state(p, GST_STATE_NULL);
            gst_object_unref(p);
        }
        pipelines_.clear();
    }

private:
    QHash<QString, GstElement*> pipelines_;
};

SoundPipelines& Pipelines()
{
    static SoundPipelines pipelines;
    static const bool hooked = [] {
        if (QCoreApplication::instance())
            QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                             [] { Pipelines().releaseAll(); });
        return true;
    }();
    Q_UNUSED(hooked);
    return pipelines;
}

} // namespace

void PlayButtonSoundFile(const QString& path)
{
    const QString file = NormalizeButtonPath(path);
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    if (!gst_is_initialized() && !gst_init_check(nullptr, nullptr, nullptr))
        return;
    GstElement* playbin = Pipelines().pipelineFor(file);
    if (!playbin)
        return;
    gst_element_set_state(playbin, GST_STATE_READY); // back to the start
    gst_element_set_state(playbin, GST_STATE_PLAYING);
}

#include "platform/AudioSink.h"

#include "platform/GstSupport.h"

#include <QDebug>
#include <QtGlobal>

#include <atomic>
#include <mutex>

namespace audiosink {
namespace {

const char* const kSilentOutput = "fakesink sync=true";

// True when autoaudiosink found a real device: with none it settles on a
// fakesink child of its own.
bool DefaultDeviceOpens()
{
    GstElement* probe = gst_element_factory_make("autoaudiosink", nullptr);
    if (!probe)
        return false;
    gst_object_ref_sink(probe);
    bool real = false;
    if (gst_element_set_state(probe, GST_STATE_READY) != GST_STATE_CHANGE_FAILURE) {
        GstIterator* it = gst_bin_iterate_elements(GST_BIN(probe));
        GValue item = G_VALUE_INIT;
        while (gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
            auto* child = GST_ELEMENT(g_value_get_object(&item));
            GstElementFactory* factory = gst_element_get_factory(child);
            const gchar* name = factory ? gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(factory)) : "";
            real = real || g_strcmp0(name, "fakesink") != 0;
            g_value_reset(&item);
        }
        g_value_unset(&item);
        gst_iterator_free(it);
    }
    gst_element_set_state(probe, GST_STATE_NULL);
    gst_object_unref(probe);
    return real;
}

QString ProbeDefaultOutput()
{
    gstsupport::EnsureInit();
    if (DefaultDeviceOpens())
        return QStringLiteral("autoaudiosink");
    qWarning("No audio device could be opened; playing silently in real time.");
    return QString::fromLatin1(kSilentOutput);
}

// The environment is read on every call (cheap, and lets a test switch to a
// clock-paced sink); the device probe runs once.
QString ChosenOutput()
{
    const QString fromEnv = qEnvironmentVariable("VELMORA_AUDIO_SINK").trimmed();
    if (!fromEnv.isEmpty())
        return fromEnv;
    static std::once_flag once;
    static QString probed;
    std::call_once(once, [] { probed = ProbeDefaultOutput(); });
    return probed;
}

// "%n" becomes the number of this output among all made in the process.
QString Numbered(QString description)
{
    static std::atomic<int> outputs{0};
    if (description.contains(QLatin1String("%n")))
        description.replace(QLatin1String("%n"), QString::number(++outputs));
    return description;
}

GstElement* Parse(const QString& description)
{
    GError* error = nullptr;
    GstElement* bin = gst_parse_bin_from_description(description.toUtf8().constData(), TRUE, &error);
    if (error) {
        qWarning() << "Audio output" << description << "is not usable:" << error->message;
        g_error_free(error);
        if (bin)
            gst_object_unref(bin);
        return nullptr;
    }
    return bin;
}

} // namespace

GstElement* CreateAudioOutput()
{
    if (GstElement* sink = Parse(Numbered(ChosenOutput())))
        return sink;
    return Parse(QString::fromLatin1(kSilentOutput));
}

QString AudioOutputDescription()
{
    return ChosenOutput();
}

} // namespace audiosink

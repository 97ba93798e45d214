#include "platform/MediaLength.h"

#include "platform/GstSupport.h"

#include <QFileInfo>

#include <gst/pbutils/pbutils.h>

#include <memory>

namespace {

struct DiscovererUnref {
    void operator()(GstDiscoverer* discoverer) const { g_object_unref(discoverer); }
};

// One discoverer per thread, kept for the thread's life: a new discoverer
// for each file leaves descriptors behind (its bus is not always released
// while Qt runs the GLib loop), which a jukebox playing for days runs out of.
GstDiscoverer* ThreadDiscoverer(int timeoutMs)
{
    thread_local std::unique_ptr<GstDiscoverer, DiscovererUnref> discoverer;
    thread_local int discovererTimeoutMs = -1;
    if (!discoverer || discovererTimeoutMs != timeoutMs) {
        GError* error = nullptr;
        discoverer.reset(gst_discoverer_new(GstClockTime(timeoutMs) * GST_MSECOND, &error));
        if (error)
            g_error_free(error);
        discovererTimeoutMs = discoverer ? timeoutMs : -1;
    }
    return discoverer.get();
}

} // namespace

qint64 MediaLengthMs(const QString& path, int timeoutMs)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() == 0)
        return 0;
    gstsupport::EnsureInit();
    GstDiscoverer* discoverer = ThreadDiscoverer(timeoutMs);
    if (!discoverer)
        return 0;
    GError* error = nullptr;
    qint64 lengthMs = 0;
    GstDiscovererInfo* result = gst_discoverer_discover_uri(discoverer, gstsupport::FileUri(path).toUtf8().constData(), &error);
    if (result && gst_discoverer_info_get_result(result) == GST_DISCOVERER_OK) {
        const GstClockTime duration = gst_discoverer_info_get_duration(result);
        if (GST_CLOCK_TIME_IS_VALID(duration))
            lengthMs = qint64(duration / GST_MSECOND);
    }
    if (result)
        gst_discoverer_info_unref(result);
    if (error)
        g_error_free(error);
    return lengthMs;
}

#include "platform/MediaLength.h"

#include "platform/GstSupport.h"

#include <QFileInfo>

#include <gst/pbutils/pbutils.h>

qint64 MediaLengthMs(const QString& path, int timeoutMs)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() == 0)
        return 0;
    gstsupport::EnsureInit();
    GError* error = nullptr;
    GstDiscoverer* discoverer = gst_discoverer_new(GstClockTime(timeoutMs) * GST_MSECOND, &error);
    if (!discoverer) {
        if (error)
            g_error_free(error);
        return 0;
    }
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
    g_object_unref(discoverer);
    return lengthMs;
}

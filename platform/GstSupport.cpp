/*
 * Wraps the GStreamer calls that need care with references, threads and waiting. Plugins can be
 * loaded ahead on a pool thread, state changes are waited for within a timeout, and bins are built
 * from elements whose ownership they take. Bus messages are caught by a sync handler on the thread
 * that posts them and dropped from the bus; BusForwarder first queues the wanted kinds to the
 * receiver's event loop, tagged with a generation drawn from one shared counter.
 */
#include "platform/GstSupport.h"

#include <QFileInfo>
#include <QFile>
#include <QMetaObject>
#include <QThreadPool>

#include <mutex>

namespace gstsupport {

namespace {
// One counter for every forwarder, so that a generation never repeats even
// when an owner replaces its pipeline and forwarder.
std::atomic<quint64> gGenerations{0};
} // namespace

void EnsureInit()
{
    // gst_init ends the program when initialisation fails, so callers need no error path here.
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
}

namespace {

// Builds one element of the factory and drops it: loads its plugin and
// readies its type.
void MakeOnce(GstElementFactory* factory)
{
    // A new element carries a floating reference; ref_sink turns it into an owned one, so that the
    // unref really frees the element.
    if (GstElement* element = gst_element_factory_create(factory, nullptr))
        gst_object_unref(gst_object_ref_sink(element));
}

} // namespace

QString LoadPlaybackPlugins()
{
    EnsureInit();
    static const char* const kElements[] = {"playbin",       "uridecodebin", "urisourcebin", "decodebin",
                                             "filesrc",       "typefind",     "id3demux",     "apedemux",
                                             "mpegaudioparse", "audioconvert", "audioresample", "volume",
                                             "equalizer-nbands", "fakesink"};
    // Elements that are not installed are skipped, so a missing plugin does not stop the rest from
    // loading.
    for (const char* name : kElements)
        if (GstElementFactory* factory = gst_element_factory_find(name)) {
            MakeOnce(factory);
            gst_object_unref(factory);
        }
    // Type finding of the first file calls the finders in turn.
    GList* finders = gst_type_find_factory_get_list();
    // Loading a feature returns a reference of its own, released at once; the list keeps its own
    // references until it is freed.
    for (GList* f = finders; f; f = f->next)
        if (GstPluginFeature* loaded = gst_plugin_feature_load(GST_PLUGIN_FEATURE(f->data)))
            gst_object_unref(loaded);
    gst_plugin_feature_list_free(finders);

    QString decoderName;
    GstCaps* mp3 = gst_caps_from_string("audio/mpeg, mpegversion=(int)1, layer=(int)3");
    GList* decoders = gst_element_factory_list_get_elements(
        GST_ELEMENT_FACTORY_TYPE_DECODER | GST_ELEMENT_FACTORY_TYPE_MEDIA_AUDIO, GST_RANK_MARGINAL);
    GList* fitting = gst_element_factory_list_filter(decoders, mp3, GST_PAD_SINK, FALSE);
    // The compare function puts the highest rank first, so the head of the list is the preferred
    // decoder among those whose sink pad accepts MP3.
    fitting = g_list_sort(fitting, gst_plugin_feature_rank_compare_func);
    if (fitting) {
        auto* decoder = GST_ELEMENT_FACTORY(fitting->data);
        MakeOnce(decoder);
        // The name belongs to the factory, so it is copied before the lists that hold the factory
        // are freed.
        decoderName = QString::fromUtf8(gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(decoder)));
    }
    gst_plugin_feature_list_free(fitting);
    gst_plugin_feature_list_free(decoders);
    gst_caps_unref(mp3);
    return decoderName;
}

void StartLoadingPlaybackPlugins()
{
    static std::once_flag once;
    std::call_once(once, [] { QThreadPool::globalInstance()->start([] { LoadPlaybackPlugins(); }); });
}

void PipelineDeleter::operator()(GstElement* e) const
{
    if (!e)
        return;
    // An element must be in NULL before its last reference goes; the call also shuts down its
    // streaming threads.
    gst_element_set_state(e, GST_STATE_NULL);
    gst_object_unref(e);
}

// Takes over the floating references in chain on success and on failure alike, so callers must not
// unref the elements afterwards. The chain must hold at least one element, because its first one
// supplies the sink pad.
GstElement* MakeBin(const char* name, std::initializer_list<GstElement*> chain)
{
    GstElement* bin = gst_bin_new(name);
    bool complete = true;
    for (GstElement* e : chain)
        complete = complete && e;
    if (!complete) {
        // No bin owns the elements yet, so each one present is sunk and released here, and the
        // empty bin after them.
        for (GstElement* e : chain)
            if (e)
                gst_object_unref(gst_object_ref_sink(e));
        gst_object_unref(gst_object_ref_sink(bin));
        return nullptr;
    }
    GstElement* previous = nullptr;
    for (GstElement* e : chain) {
        // Both elements must sit in the same bin before they are linked, so adding comes first.
        gst_bin_add(GST_BIN(bin), e);
        if (previous)
            gst_element_link(previous, e);
        previous = e;
    }
    GstPad* pad = gst_element_get_static_pad(*chain.begin(), "sink");
    gst_element_add_pad(bin, gst_ghost_pad_new("sink", pad));
    // The ghost pad keeps its own hold on its target, so the reference from get_static_pad is
    // given back.
    gst_object_unref(pad);
    return bin;
}

bool WaitForState(GstElement* element, GstClockTime timeout)
{
    GstState current = GST_STATE_VOID_PENDING;
    GstState pending = GST_STATE_VOID_PENDING;
    const GstStateChangeReturn r = gst_element_get_state(element, &current, &pending, timeout);
    // NO_PREROLL is how live sources report success in PAUSED; ASYNC here means that the timeout
    // ran out first.
    return r == GST_STATE_CHANGE_SUCCESS || r == GST_STATE_CHANGE_NO_PREROLL;
}

bool SetStateAndWait(GstElement* element, GstState state, GstClockTime timeout)
{
    const GstStateChangeReturn r = gst_element_set_state(element, state);
    if (r == GST_STATE_CHANGE_FAILURE)
        return false;
    if (r == GST_STATE_CHANGE_ASYNC)
        return WaitForState(element, timeout);
    // SUCCESS and NO_PREROLL both land here, as neither leaves a change to wait for.
    return true;
}

QString FileUri(const QString& path)
{
    if (path.isEmpty())
        return {};
    // GStreamer wants an absolute name in the file system's encoding, and escapes special
    // characters itself when it builds the URI.
    const QByteArray local = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    gchar* uri = gst_filename_to_uri(local.constData(), nullptr);
    if (!uri)
        return {};
    QString result = QString::fromUtf8(uri);
    g_free(uri);
    return result;
}

QString MessageText(GstMessage* message)
{
    GError* error = nullptr;
    gchar* debug = nullptr;
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ERROR: gst_message_parse_error(message, &error, &debug); break;
    case GST_MESSAGE_WARNING: gst_message_parse_warning(message, &error, &debug); break;
    default: return {};
    }
    // The text is copied into the QString before the GError that owns it is freed.
    QString text = error ? QString::fromUtf8(error->message) : QStringLiteral("unknown error");
    if (error)
        g_error_free(error);
    g_free(debug);
    return text;
}

void DropBusMessages(GstElement* pipeline)
{
    GstBus* bus = gst_element_get_bus(pipeline);
    if (!bus)
        return;
    gst_bus_set_sync_handler(bus, [](GstBus*, GstMessage* message, gpointer) {
        gst_message_unref(message);   // DROP hands the reference over
        return GST_BUS_DROP;
    }, nullptr, nullptr);
    gst_object_unref(bus);
}

BusForwarder::BusForwarder(GstElement* pipeline, QObject* receiver, Handler handler, GstMessageType extraTypes)
    : m_bus(gst_element_get_bus(pipeline))
    , m_receiver(receiver)
    , m_handler(std::move(handler))
    , m_types(GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR | GST_MESSAGE_DURATION_CHANGED | extraTypes))
    , m_generation(++gGenerations)
{
    // Messages can arrive from streaming threads as soon as this is set, so it comes last, after
    // every member the handler reads is filled.
    gst_bus_set_sync_handler(m_bus, &BusForwarder::OnSyncMessage, this, nullptr);
}

BusForwarder::~BusForwarder()
{
    // The handler holds a bare pointer to this object, so it is taken off the bus before the
    // members go.
    gst_bus_set_sync_handler(m_bus, nullptr, nullptr, nullptr);
    gst_object_unref(m_bus);
}

quint64 BusForwarder::advance()
{
    // With two forwarders at generations 4 and 5, advancing the first gives it 6, a number the
    // other has never used.
    const quint64 next = ++gGenerations;
    m_generation.store(next);
    return next;
}

GstBusSyncReply BusForwarder::OnSyncMessage(GstBus*, GstMessage* message, gpointer data)
{
    auto* self = static_cast<BusForwarder*>(data);
    // Answering DROP hands GStreamer's reference to this handler; each
    // message holds its source element, so a kept one keeps a whole
    // song's decoder alive.
    MessagePtr held(message, gst_message_unref);
    if (GST_MESSAGE_TYPE(message) & self->m_types) {
        // Read when the message is posted, not when it is handled: one posted at generation 6
        // still carries 6 if advance() has moved on to 7 before the event loop runs, so the owner
        // can tell it is stale.
        const quint64 generation = self->m_generation.load();
        // Queued through the receiver (dropped with it when it is destroyed);
        // the handler is copied so that it outlives this forwarder.
        QMetaObject::invokeMethod(self->m_receiver, [handler = self->m_handler, held, generation] {
            handler(held.get(), generation);
        }, Qt::QueuedConnection);
    }
    return GST_BUS_DROP;
}

} // namespace gstsupport

#pragma once
// Small GStreamer helpers shared by the audio control, the video object and
// the media-length probe: RAII for pipelines, bounded state waits, URIs and
// a bus hook that hands messages to a QObject on its own thread.
#include <QObject>
#include <QString>

#include <gst/gst.h>

#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>

namespace gstsupport {

// gst_init once; safe to call from every constructor.
void EnsureInit();

// Loads what a song start needs (the playback and file elements, every
// type finder and the best decoder of MP3) so that the first start does
// not pay for it; meant for a worker thread at program start. Returns the
// MP3 decoder's element name (empty when none is installed).
QString LoadPlaybackPlugins();
// Runs LoadPlaybackPlugins once on a worker thread of the program's pool.
void StartLoadingPlaybackPlugins();

// Owns a top-level pipeline: takes it to NULL before dropping the reference,
// which stops every streaming thread.
struct PipelineDeleter {
    void operator()(GstElement* e) const;
};
using PipelinePtr = std::unique_ptr<GstElement, PipelineDeleter>;

// Waits for a pending state change to finish; true when the element reached
// its target state without error within the timeout.
bool WaitForState(GstElement* element, GstClockTime timeout);

// Sets the state and, when the change is asynchronous, waits for it.
bool SetStateAndWait(GstElement* element, GstState state, GstClockTime timeout);

// A bin of `chain` linked in order, with a "sink" ghost pad on the first
// element. Nothing (and every element released) when any element is missing.
GstElement* MakeBin(const char* name, std::initializer_list<GstElement*> chain);

// file:// URI for a local path (empty when the path cannot be made absolute).
QString FileUri(const QString& path);

// The text of an error or warning message.
QString MessageText(GstMessage* message);

using MessagePtr = std::shared_ptr<GstMessage>;

// For a pipeline whose bus nobody reads: every message is released as it is
// posted. (A flushing bus does not last: a pipeline clears the flag on its
// way from NULL to READY.)
void DropBusMessages(GstElement* pipeline);

// Forwards a pipeline's EOS, ERROR and DURATION_CHANGED messages to a
// handler run by the receiver's event loop (queued), tagged with the
// generation current when GStreamer posted them, so that the owner can drop
// messages that belong to an earlier load or run. Every other message is
// dropped at once so that the bus never fills. Messages of other kinds are
// passed when listed in `extraTypes`.
class BusForwarder {
public:
    using Handler = std::function<void(GstMessage* message, quint64 generation)>;

    BusForwarder(GstElement* pipeline, QObject* receiver, Handler handler,
                 GstMessageType extraTypes = GstMessageType(0));
    // The pipeline must be at NULL before the forwarder goes (PipelinePtr
    // declared after the forwarder guarantees it).
    ~BusForwarder();
    BusForwarder(const BusForwarder&) = delete;
    BusForwarder& operator=(const BusForwarder&) = delete;

    quint64 generation() const { return m_generation.load(); }
    // Starts a new generation: messages posted before this call are stale.
    quint64 advance();

private:
    static GstBusSyncReply OnSyncMessage(GstBus* bus, GstMessage* message, gpointer self);

    GstBus* m_bus = nullptr;
    QObject* m_receiver;
    Handler m_handler;
    GstMessageType m_types;
    std::atomic<quint64> m_generation;
};

} // namespace gstsupport

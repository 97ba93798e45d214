/*
 * Plays one media file through a GStreamer playbin and offers its position, length, volume,
 * balance, speed and current picture. setFilename tears down the old pipeline, builds a new one
 * and waits until it is paused with its first data, after which the other calls take effect.
 * Decoded pictures go from the streaming thread into a FrameStore, which tells the owner through a
 * queued frameChanged. Bus messages carry a generation number, so that an end reported before a
 * seek or a restart is ignored. When no pipeline could be built, Play reports the end at once.
 */
#include "platform/clsMusic.h"

#include "platform/AudioSink.h"
#include "platform/MediaLength.h"
#include "platform/VideoWidget.h"

#include <QDebug>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <gst/app/gstappsink.h>
#include <gst/video/video.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <cmath>

namespace {

constexpr GstClockTime kPrerollTimeout = 5 * GST_SECOND;
constexpr GstClockTime kSeekTimeout = 2 * GST_SECOND;
// These are playbin's own flag bits, written out because GStreamer does not declare them in a
// public header.
constexpr guint kPlayFlagVideo = 1u << 0;
constexpr guint kPlayFlagAudio = 1u << 1;
constexpr guint kPlayFlagSoftVolume = 1u << 4;

} // namespace

// The latest decoded picture, written by the streaming thread.
struct clsMusic::FrameStore : std::enable_shared_from_this<clsMusic::FrameStore> {
    QMutex mutex;
    QImage frame;
    std::atomic<bool> notifyPending{false};
    clsMusic* owner = nullptr;

    // Runs on a streaming thread. The mutex is held only while the finished copy is moved in, so a
    // painter does not wait for the conversion.
    void Store(GstSample* sample)
    {
        GstVideoInfo info;
        GstCaps* caps = gst_sample_get_caps(sample);
        GstBuffer* buffer = gst_sample_get_buffer(sample);
        if (!caps || !buffer || !gst_video_info_from_caps(&info, caps))
            return;
        GstVideoFrame video;
        if (!gst_video_frame_map(&video, &info, buffer, GST_MAP_READ))
            return;
        // This image only wraps the mapped buffer. The stride is passed along because rows may be
        // padded beyond width * 4 bytes.
        const QImage image(static_cast<const uchar*>(GST_VIDEO_FRAME_PLANE_DATA(&video, 0)),
                           GST_VIDEO_FRAME_WIDTH(&video), GST_VIDEO_FRAME_HEIGHT(&video),
                           GST_VIDEO_FRAME_PLANE_STRIDE(&video, 0), QImage::Format_RGB32);
        // The deep copy must be made before the unmap, after which the wrapped memory is no longer
        // valid.
        QImage copy = image.copy();
        gst_video_frame_unmap(&video);
        {
            QMutexLocker lock(&mutex);
            frame = std::move(copy);
        }
        // One notification in flight at a time: the painter takes the latest.
        if (!notifyPending.exchange(true)) {
            // Three pictures stored before the owner's event loop runs give one signal. The flag
            // is cleared before the signal goes out, so a picture arriving during the repaint is
            // announced again. The store is held weakly, because setFilename may have replaced it
            // by the time the call runs.
            clsMusic* target = owner;
            QMetaObject::invokeMethod(target, [weak = weak_from_this(), target] {
                if (auto store = weak.lock())
                    store->notifyPending = false;
                emit target->frameChanged();
            }, Qt::QueuedConnection);
        }
    }

    static GstFlowReturn OnSample(GstAppSink* sink, gpointer data)
    {
        // The pulled sample is a reference of our own and has to be released. GST_FLOW_OK is
        // returned even for an unusable sample, so one bad picture does not stop the stream.
        GstSample* sample = gst_app_sink_pull_sample(sink);
        if (sample) {
            static_cast<FrameStore*>(data)->Store(sample);
            gst_sample_unref(sample);
        }
        return GST_FLOW_OK;
    }

    // Preroll delivers the picture while the pipeline is paused, which is how a frame appears
    // after loading or seeking without playing.
    static GstFlowReturn OnPreroll(GstAppSink* sink, gpointer data)
    {
        GstSample* sample = gst_app_sink_pull_preroll(sink);
        if (sample) {
            static_cast<FrameStore*>(data)->Store(sample);
            gst_sample_unref(sample);
        }
        return GST_FLOW_OK;
    }
};

clsMusic::clsMusic(QObject* parent)
    : QObject(parent)
{
    gstsupport::EnsureInit();
}

clsMusic::~clsMusic()
{
    // The streaming threads must be stopped first, as they write to the frame store and post calls
    // to this object.
    Release();
    delete m_widget.data();
}

// Volume is in hundredths of a decibel: 0 gives 1.0, -2000 gives 10^-1 = 0.1. The lowest value,
// -10000, is made exactly silent instead of 0.00001.
double clsMusic::VolumeToGain(int volume)
{
    volume = std::clamp(volume, -10000, 0);
    return volume <= -10000 ? 0.0 : std::pow(10.0, volume / 2000.0);
}

// Negative values lower the right side, positive ones the left. For -2000 the right side keeps
// 10^-1 = 0.1, so the result is -(1 - 0.1) = -0.9; 0 gives 0 and 10000 gives 1.
double clsMusic::BalanceToPanorama(int balance)
{
    balance = std::clamp(balance, -10000, 10000);
    // The attenuated side keeps 10^(-|b|/2000) of its level.
    const double kept = std::abs(balance) >= 10000 ? 0.0 : std::pow(10.0, -std::abs(balance) / 2000.0);
    const double pan = 1.0 - kept;
    return balance < 0 ? -pan : pan;
}

// The panorama element belongs to the pipeline and goes with it, so its pointer has to be cleared.
// The frame store stays, so the last picture can still be painted.
void clsMusic::Release()
{
    m_pipeline.reset();   // NULL first: no streaming thread is left
    m_bus.reset();
    m_panorama = nullptr;
}

// On failure it returns false and may leave a half-built pipeline in the members; setFilename then
// calls Release.
bool clsMusic::Build()
{
    GstElement* playbin = gst_element_factory_make("playbin", nullptr);
    if (!playbin)
        return false;
    // A new element has a floating reference. It is turned into an owned one before m_pipeline
    // takes charge of it.
    gst_object_ref_sink(playbin);
    m_pipeline.reset(playbin);

    GstElement* panorama = gst_element_factory_make("audiopanorama", nullptr);
    GstElement* audio = gstsupport::MakeBin("audio-output", {gst_element_factory_make("audioconvert", nullptr), panorama,
                                                 gst_element_factory_make("audioconvert", nullptr),
                                                 gst_element_factory_make("audioresample", nullptr),
                                                 audiosink::CreateAudioOutput()});
    GstElement* appsink = gst_element_factory_make("appsink", nullptr);
    GstElement* video = gstsupport::MakeBin("video-output", {gst_element_factory_make("videoconvert", nullptr), appsink});
    if (!audio || !video) {
        // The bin that did get made has no parent yet. Sinking its floating reference and then
        // dropping it frees the bin.
        if (audio)
            gst_object_unref(gst_object_ref_sink(audio));
        if (video)
            gst_object_unref(gst_object_ref_sink(video));
        return false;
    }
    g_object_set(panorama, "method", 1, nullptr);   // simple: lower one side only
    m_panorama = panorama;

    GstCaps* caps = gst_caps_from_string("video/x-raw,format=BGRx");
    // BGRx matches the memory layout of Format_RGB32 on little-endian machines. At most two
    // pictures wait, and older ones are dropped, so a slow reader does not block the stream.
    g_object_set(appsink, "caps", caps, "max-buffers", 2u, "drop", TRUE, "sync", TRUE, nullptr);
    gst_caps_unref(caps);
    GstAppSinkCallbacks callbacks{};
    callbacks.new_sample = &FrameStore::OnSample;
    callbacks.new_preroll = &FrameStore::OnPreroll;
    // The callbacks get a bare pointer, so the store must outlive the pipeline. That is why
    // setFilename calls Release before it replaces m_frames.
    gst_app_sink_set_callbacks(GST_APP_SINK(appsink), &callbacks, m_frames.get(), nullptr);

    g_object_set(playbin, "flags", kPlayFlagVideo | kPlayFlagAudio | kPlayFlagSoftVolume,
                 "audio-sink", audio, "video-sink", video,
                 "uri", gstsupport::FileUri(m_filename).toUtf8().constData(), nullptr);
    m_bus = std::make_unique<gstsupport::BusForwarder>(playbin, this,
        [this](GstMessage* m, quint64 generation) { OnMessage(m, generation); });

    // Stream counts and the picture size are known only once the pipeline has prerolled, so the
    // queries below depend on this wait.
    if (!gstsupport::SetStateAndWait(playbin, GST_STATE_PAUSED, kPrerollTimeout))
        return false;

    gint audioStreams = 0;
    gint videoStreams = 0;
    g_object_get(playbin, "n-audio", &audioStreams, "n-video", &videoStreams, nullptr);
    m_hasAudio = audioStreams > 0;
    if (videoStreams > 0) {
        GstPad* pad = gst_element_get_static_pad(appsink, "sink");
        if (GstCaps* current = gst_pad_get_current_caps(pad)) {
            GstVideoInfo info;
            if (gst_video_info_from_caps(&info, current)) {
                m_width = GST_VIDEO_INFO_WIDTH(&info);
                m_height = GST_VIDEO_INFO_HEIGHT(&info);
            }
            gst_caps_unref(current);
        }
        gst_object_unref(pad);
        // A video stream whose size could not be read counts as no video.
        m_hasVideo = m_width > 0 && m_height > 0;
    }
    // Some streams (a CBR MP3 without a header) have no length until frames
    // have been parsed; the probe reads ahead for it.
    if (KnownDuration() <= 0)
        m_duration = double(MediaLengthMs(m_filename)) / 1000.0;
    return true;
}

// Volume, balance and speed go back to their defaults with each file, so callers set them again
// after loading. If the file is missing or cannot be built, the object stays usable without a
// pipeline.
void clsMusic::setFilename(const QString& path)
{
    m_filename = path;
    Release();
    m_hasAudio = m_hasVideo = false;
    m_width = m_height = 0;
    m_state = Stopped;
    m_volume = 0;
    m_balance = 0;
    m_rate = 1.0;
    m_ended = false;
    m_endPosition = m_lastPosition = m_duration = 0.0;
    // A fresh store: a late picture of the old file cannot reach the new one.
    m_frames = std::make_shared<FrameStore>();
    m_frames->owner = this;

    if (!QFileInfo(path).isFile() || !Build()) {
        qWarning() << "Media file cannot be played:" << path;
        Release();
    }
    PlaceVideoWidget();
    // The new store may still be empty, so views have to repaint to drop the old file's picture.
    emit frameChanged();
}

// A widget made for another window is replaced, not moved. Without video or a window there is no
// widget at all.
void clsMusic::PlaceVideoWidget()
{
    if (!m_hasVideo || !m_window) {
        delete m_widget.data();
        return;
    }
    if (!m_widget || m_widget->parentWidget() != m_window) {
        delete m_widget.data();
        m_widget = new VideoWidget(this, m_window);
    }
    // Fitted once, to the host's size at this moment.
    m_widget->setGeometry(m_window->rect());
    m_widget->show();
    m_widget->raise();
}

// Returning the image under the lock is cheap, since QImage shares its pixels. Store puts in a new
// image and does not overwrite the old one, so the caller's picture stays unchanged.
QImage clsMusic::CurrentFrame() const
{
    if (!m_frames)
        return {};
    QMutexLocker lock(&m_frames->mutex);
    return m_frames->frame;
}

int clsMusic::width() const
{
    return m_hasVideo ? m_width : 0;
}

int clsMusic::height() const
{
    return m_hasVideo ? m_height : 0;
}

// Acts once per ending. From here Position and Duration both return m_endPosition, so a caller's
// test of Position >= Duration holds. Ended is queued, so it arrives after the current call has
// returned.
void clsMusic::MarkEnded()
{
    if (m_ended)
        return;
    const double known = KnownDuration();
    m_endPosition = known > 0 ? known : m_lastPosition;
    m_ended = true;
    QMetaObject::invokeMethod(this, &clsMusic::Ended, Qt::QueuedConnection);
}

void clsMusic::Play()
{
    if (m_filename.isEmpty())
        return;
    if (!m_pipeline) {
        // Nothing can play: report the end at once instead of stalling.
        m_state = Running;
        m_ended = false;
        MarkEnded();
        return;
    }
    // Play at the end starts over from the beginning.
    if (m_ended || (KnownDuration() > 0 && Position() >= KnownDuration()))
        setPosition(0);
    // An end message from before this start now has an old generation and is ignored.
    m_bus->advance();
    gst_element_set_state(m_pipeline.get(), GST_STATE_PLAYING);
    m_state = Running;
}

void clsMusic::Pause()
{
    if (!m_pipeline)
        return;
    gst_element_set_state(m_pipeline.get(), GST_STATE_PAUSED);
    m_state = Paused;
}

// Pauses the pipeline and keeps the position; it does not rewind. Only m_state tells it apart from
// Pause.
void clsMusic::StopPlaying()
{
    if (m_pipeline)
        gst_element_set_state(m_pipeline.get(), GST_STATE_PAUSED);
    if (!m_filename.isEmpty())
        m_state = Stopped;
}

// Asks the pipeline only until a length is found and then keeps it; 0 means still unknown.
double clsMusic::KnownDuration() const
{
    if (m_pipeline && m_duration <= 0) {
        gint64 duration = 0;
        if (gst_element_query_duration(m_pipeline.get(), GST_FORMAT_TIME, &duration) && duration > 0)
            m_duration = double(duration) / GST_SECOND;
    }
    return m_duration;
}

double clsMusic::Duration() const
{
    if (m_ended)
        return m_endPosition;
    if (!m_pipeline)
        return 0.0;
    const double known = KnownDuration();
    if (known > 0)
        return known;
    // Unknown length: while running it stays ahead of the position so that
    // the caller's end test (Position >= Duration) never fires on it.
    return m_state == Running ? Position() + 1.0 : 0.0;
}

// When the query fails, the last known position is returned instead of jumping back to 0.
double clsMusic::Position() const
{
    if (m_ended)
        return m_endPosition;
    if (!m_pipeline)
        return 0.0;
    gint64 position = 0;
    if (gst_element_query_position(m_pipeline.get(), GST_FORMAT_TIME, &position) && position >= 0)
        m_lastPosition = double(position) / GST_SECOND;
    return m_lastPosition;
}

// Callers must make sure that a pipeline exists. The seek carries m_rate, as a seek sets the speed
// along with the position.
bool clsMusic::SeekTo(double seconds)
{
    m_bus->advance();   // an end seen before the seek no longer counts
    m_ended = false;
    const bool ok = gst_element_seek(m_pipeline.get(), m_rate, GST_FORMAT_TIME,
        GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
        GST_SEEK_TYPE_SET, gint64(seconds * GST_SECOND), GST_SEEK_TYPE_NONE, GST_CLOCK_TIME_NONE);
    if (ok)
        m_lastPosition = seconds;
    return ok;
}

void clsMusic::setPosition(double seconds)
{
    if (!m_pipeline)
        return;
    if (!(seconds > 0))   // negative or not a number
        seconds = 0;
    // After the end Duration() returns the end position, which may only be where playback broke
    // off, so the real length is asked for.
    const double length = m_ended ? KnownDuration() : Duration();
    if (length > 0 && seconds > length)
        seconds = length;
    // Sound alone keeps its state, so a running file goes on playing from the new position.
    if (!m_hasVideo) {
        SeekTo(seconds);
        return;
    }
    // With a picture: show the frame at the target and stay stopped there.
    gst_element_set_state(m_pipeline.get(), GST_STATE_PAUSED);
    SeekTo(seconds);
    gstsupport::WaitForState(m_pipeline.get(), kSeekTimeout);
    m_state = Stopped;
}

double clsMusic::Speed() const
{
    return m_pipeline ? m_rate : 0.0;
}

// GStreamer changes the speed through a seek, so this seeks to the current position with the new
// rate.
void clsMusic::setSpeed(double rate)
{
    if (!(rate >= 0.1))   // below 0.1 or not a number
        rate = 0.1;
    if (!m_pipeline)
        return;
    m_rate = rate;
    const double at = Position();
    gst_element_seek(m_pipeline.get(), m_rate, GST_FORMAT_TIME,
        GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
        GST_SEEK_TYPE_SET, gint64(at * GST_SECOND), GST_SEEK_TYPE_NONE, GST_CLOCK_TIME_NONE);
}

int clsMusic::Volume() const
{
    return m_pipeline ? m_volume : 0;
}

void clsMusic::setVolume(int volume)
{
    if (!m_pipeline)
        return;
    // Has an effect only once a file is loaded; 500 is stored as 0 and -20000 as -10000.
    m_volume = std::clamp(volume, -10000, 0);
    g_object_set(m_pipeline.get(), "volume", VolumeToGain(m_volume), nullptr);
}

int clsMusic::Balance() const
{
    return m_pipeline ? m_balance : 0;
}

void clsMusic::setBalance(int balance)
{
    if (!m_pipeline)
        return;
    m_balance = std::clamp(balance, -10000, 10000);
    if (m_panorama)
        g_object_set(m_panorama, "panorama", gfloat(BalanceToPanorama(m_balance)), nullptr);
}

void clsMusic::OnMessage(GstMessage* message, quint64 generation)
{
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_DURATION_CHANGED:
        if (m_pipeline) {
            // KnownDuration does not ask again once it has a length, so a corrected one has to be
            // stored here.
            gint64 duration = 0;
            if (gst_element_query_duration(m_pipeline.get(), GST_FORMAT_TIME, &duration) && duration > 0)
                m_duration = double(duration) / GST_SECOND;
        }
        break;
    case GST_MESSAGE_EOS:
        if (m_bus && generation == m_bus->generation())
            MarkEnded();
        break;
    case GST_MESSAGE_ERROR:
        if (m_bus && generation == m_bus->generation() && m_pipeline) {
            qWarning() << "Playback of" << m_filename << "failed:" << gstsupport::MessageText(message);
            // The order matters: once MarkEnded has run, Position returns the fixed end position,
            // and after Release there is no pipeline left to ask.
            Position();   // keep the last position it reached
            MarkEnded();
            Release();    // the pipeline is unusable now
        }
        break;
    default:
        break;
    }
}

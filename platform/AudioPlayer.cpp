#include "platform/AudioPlayer.h"

#include "platform/AudioSink.h"
#include "platform/MediaLength.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <gst/audio/streamvolume.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr GstClockTime kPrerollTimeout = 5 * GST_SECOND;
// playbin flags: audio only, with its own software volume.
constexpr guint kPlayFlagAudio = 1u << 1;
constexpr guint kPlayFlagSoftVolume = 1u << 4;
// A gain of ±12 dB over the slider's -128..127.
constexpr double kDbPerStep = 12.0 / 128.0;

// Each peaking band reaches half way to its neighbours; the outer bands are
// shelves so that the 600 Hz slider acts on the bass and 8 kHz on the treble.
double BandWidthHz(int band)
{
    const auto& f = AudioPlayer::kBandCentresHz;
    if (band == 0)
        return f[1] - f[0];
    if (band == AudioPlayer::kBands - 1)
        return f[band] - f[band - 1];
    return (f[band + 1] - f[band - 1]) / 2.0;
}

GstElement* MakeOutputBin(GstElement** equalizer)
{
    GstElement* eq = gst_element_factory_make("equalizer-nbands", "equalizer");
    GstElement* bin = gstsupport::MakeBin("audio-output", {gst_element_factory_make("audioconvert", nullptr), eq,
                                                           gst_element_factory_make("audioconvert", nullptr),
                                                           gst_element_factory_make("audioresample", nullptr),
                                                           audiosink::CreateAudioOutput()});
    if (!bin)
        return nullptr;
    g_object_set(eq, "num-bands", guint(AudioPlayer::kBands), nullptr);
    for (int i = 0; i < AudioPlayer::kBands; ++i) {
        GObject* band = gst_child_proxy_get_child_by_index(GST_CHILD_PROXY(eq), guint(i));
        const int type = i == 0 ? 1 : (i == AudioPlayer::kBands - 1 ? 2 : 0);   // low shelf, peak, high shelf
        g_object_set(band, "freq", AudioPlayer::kBandCentresHz[size_t(i)], "bandwidth", BandWidthHz(i),
                     "type", type, "gain", 0.0, nullptr);
        g_object_unref(band);
    }
    *equalizer = eq;
    return bin;
}

// Lengths are read on one thread that lives as long as the program: its
// one discoverer is kept for good, where a discoverer on each passing pool
// thread would leave descriptors behind whenever such a thread ends.
QThreadPool& LengthReader()
{
    static QThreadPool* reader = [] {
        auto* pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(1);
        pool->setExpiryTimeout(-1);
        return pool;
    }();
    return *reader;
}

QFuture<qint64> ReadLength(const QString& path)
{
    return QtConcurrent::run(&LengthReader(), [path] { return MediaLengthMs(path); });
}

} // namespace

AudioPlayer::AudioPlayer(QObject* parent)
    : QObject(parent)
{
    gstsupport::EnsureInit();
    GstElement* playbin = gst_element_factory_make("playbin", nullptr);
    GstElement* output = playbin ? MakeOutputBin(&m_equalizer) : nullptr;
    if (!playbin || !output) {
        qWarning("Audio player could not be built (playbin or equalizer missing).");
        if (playbin)
            gst_object_unref(gst_object_ref_sink(playbin));
        return;
    }
    gst_object_ref_sink(playbin);
    g_object_set(playbin, "flags", kPlayFlagAudio | kPlayFlagSoftVolume, "audio-sink", output, nullptr);
    m_pipeline.reset(playbin);
    m_bus = std::make_unique<gstsupport::BusForwarder>(playbin, this,
        [this](GstMessage* m, quint64 generation) { OnMessage(m, generation); });
    SetVolume(m_volume);
}

AudioPlayer::~AudioPlayer()
{
    // Stop the streaming threads before the bus hook goes.
    if (m_pipeline)
        gst_element_set_state(m_pipeline.get(), GST_STATE_NULL);
    m_bus.reset();
}

void AudioPlayer::DropTo(GstState state)
{
    m_bus->advance();
    gst_element_set_state(m_pipeline.get(), state);
    m_atStart = false;
    m_lastPositionMs = 0;
}

bool AudioPlayer::Prerolled(bool started)
{
    if (started && gstsupport::WaitForState(m_pipeline.get(), kPrerollTimeout)) {
        m_atStart = true;
        return true;
    }
    // Down to NULL, not READY: a pipeline that failed to preroll (a file
    // that is no audio) keeps its broken decoder in READY, and every later
    // load on this player would fail too.
    DropTo(GST_STATE_NULL);   // also drops the failed attempt's messages
    return false;
}

bool AudioPlayer::PrerollAtStart()
{
    return Prerolled(gst_element_set_state(m_pipeline.get(), GST_STATE_PAUSED) != GST_STATE_CHANGE_FAILURE);
}

bool AudioPlayer::BeginLoad(const QString& path)
{
    m_status = Stopped;
    m_loaded = false;
    m_loading = false;
    m_durationMs = 0;
    m_lengthAhead = {};
    m_path = path;
    if (!m_pipeline)
        return false;
    DropTo(GST_STATE_READY);
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return false;
    g_object_set(m_pipeline.get(), "uri", gstsupport::FileUri(path).toUtf8().constData(), nullptr);
    m_loading = gst_element_set_state(m_pipeline.get(), GST_STATE_PAUSED) != GST_STATE_CHANGE_FAILURE;
    if (!m_loading)
        DropTo(GST_STATE_NULL);
    return m_loading;
}

bool AudioPlayer::Prepare(const QString& path)
{
    if (!BeginLoad(path))
        return false;
    m_lengthAhead = ReadLength(path);
    return true;
}

bool AudioPlayer::FinishLoad()
{
    if (!m_loading)
        return m_loaded;
    m_loading = false;
    return Prerolled(true) && Loaded();
}

bool AudioPlayer::Loaded()
{
    m_loaded = true;
    RefreshDuration();
    // A CBR file without a header has no length until some frames have
    // been parsed: a probe reads it on a worker (Prepare started one
    // ahead), so that the start does not wait for it.
    if (m_durationMs <= 0 && !m_lengthAhead.isValid())
        m_lengthAhead = ReadLength(m_path);
    return true;
}

qint64 AudioPlayer::DurationMs() const
{
    // Never 0 while the probe may still tell: the fade and the time label
    // would take a song of no length for one at its end.
    if (m_durationMs <= 0 && m_lengthAhead.isValid()) {
        m_durationMs = m_lengthAhead.result();
        m_lengthAhead = {};
    }
    return m_durationMs;
}

bool AudioPlayer::Load(const QString& path)
{
    return BeginLoad(path) && FinishLoad();
}

void AudioPlayer::TakeSettingsOf(const AudioPlayer& other)
{
    SetVolume(other.Volume());
    if (!m_equalizer || !other.m_equalizer)
        return;
    const std::array<double, kBands> gains = other.EqualizerGainsDb();
    for (int i = 0; i < kBands; ++i) {
        GObject* band = gst_child_proxy_get_child_by_index(GST_CHILD_PROXY(m_equalizer), guint(i));
        g_object_set(band, "gain", gains[size_t(i)], nullptr);
        g_object_unref(band);
    }
}

bool AudioPlayer::Play()
{
    if (!m_loaded)
        return false;
    if (!m_atStart) {
        DropTo(GST_STATE_READY);
        if (!PrerollAtStart()) {
            m_status = Stopped;
            return false;
        }
    }
    m_bus->advance();   // a new run: only its own end counts
    m_atStart = false;
    m_lastPositionMs = 0;
    if (gst_element_set_state(m_pipeline.get(), GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        DropTo(GST_STATE_READY);
        m_status = Stopped;
        return false;
    }
    m_status = Playing;
    return true;
}

void AudioPlayer::Stop()
{
    if (m_pipeline && m_status != Stopped)
        DropTo(GST_STATE_READY);
    m_status = Stopped;
}

bool AudioPlayer::Pause()
{
    if (m_status != Playing)
        return false;
    gst_element_set_state(m_pipeline.get(), GST_STATE_PAUSED);
    m_status = Paused;
    return true;
}

bool AudioPlayer::Resume()
{
    if (m_status != Paused)
        return false;
    gst_element_set_state(m_pipeline.get(), GST_STATE_PLAYING);
    m_status = Playing;
    return true;
}

bool AudioPlayer::Seek(qint64 positionMs)
{
    if (m_status == Stopped || !m_loaded)
        return false;
    qint64 target = std::max<qint64>(0, positionMs);
    if (const qint64 length = DurationMs(); length > 0)
        target = std::min(target, length);
    const bool ok = gst_element_seek_simple(m_pipeline.get(), GST_FORMAT_TIME,
        GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE), target * GST_MSECOND);
    if (ok)
        m_lastPositionMs = target;
    return ok;
}

void AudioPlayer::SetVolume(int volume)
{
    m_volume = std::clamp(volume, 0, 100);
    if (!m_pipeline)
        return;
    const double linear = gst_stream_volume_convert_volume(GST_STREAM_VOLUME_FORMAT_CUBIC,
        GST_STREAM_VOLUME_FORMAT_LINEAR, m_volume / 100.0);
    g_object_set(m_pipeline.get(), "volume", linear, nullptr);
}

double AudioPlayer::BandGainDb(int value)
{
    return std::clamp(value, -128, 127) * kDbPerStep;
}

void AudioPlayer::SetEqualizer(bool enable, const std::array<int, kBands>& values)
{
    if (!m_equalizer)
        return;
    for (int i = 0; i < kBands; ++i) {
        GObject* band = gst_child_proxy_get_child_by_index(GST_CHILD_PROXY(m_equalizer), guint(i));
        g_object_set(band, "gain", enable ? BandGainDb(values[size_t(i)]) : 0.0, nullptr);
        g_object_unref(band);
    }
}

std::array<double, AudioPlayer::kBands> AudioPlayer::EqualizerGainsDb() const
{
    std::array<double, kBands> gains{};
    if (!m_equalizer)
        return gains;
    for (int i = 0; i < kBands; ++i) {
        GObject* band = gst_child_proxy_get_child_by_index(GST_CHILD_PROXY(m_equalizer), guint(i));
        g_object_get(band, "gain", &gains[size_t(i)], nullptr);
        g_object_unref(band);
    }
    return gains;
}

qint64 AudioPlayer::PositionMs() const
{
    if (m_status == Stopped || !m_pipeline)
        return 0;
    gint64 position = 0;
    if (gst_element_query_position(m_pipeline.get(), GST_FORMAT_TIME, &position) && position >= 0)
        m_lastPositionMs = position / GST_MSECOND;
    return m_lastPositionMs;
}

void AudioPlayer::RefreshDuration()
{
    gint64 duration = 0;
    if (gst_element_query_duration(m_pipeline.get(), GST_FORMAT_TIME, &duration) && duration > 0)
        m_durationMs = duration / GST_MSECOND;
}

void AudioPlayer::OnMessage(GstMessage* message, quint64 generation)
{
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_DURATION_CHANGED) {
        if (m_loaded && m_status != Stopped)
            RefreshDuration();
        return;
    }
    if (generation != m_bus->generation() || m_status == Stopped)
        return;   // from an earlier load or run, or after a stop
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_EOS:
        DropTo(GST_STATE_READY);
        m_status = Stopped;
        emit Finished();
        break;
    case GST_MESSAGE_ERROR: {
        const QString text = gstsupport::MessageText(message);
        qWarning() << "Playback of" << m_path << "failed:" << text;
        DropTo(GST_STATE_READY);
        m_status = Stopped;
        emit Failed(text);
        break;
    }
    default:
        break;
    }
}

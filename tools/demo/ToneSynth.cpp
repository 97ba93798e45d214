#include "ToneSynth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace demo {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr std::array<int, 7> kMajorScale = {0, 2, 4, 5, 7, 9, 11};
// Scale degrees (0 = I) of four-chord progressions that loop well.
constexpr std::array<std::array<int, 4>, 5> kProgressions = {{
    {0, 4, 5, 3},   // I V vi IV
    {5, 3, 0, 4},   // vi IV I V
    {0, 3, 4, 0},   // I IV V I
    {1, 4, 0, 5},   // ii V I vi
    {0, 5, 3, 4},   // I vi IV V
}};
constexpr std::array<int, 5> kPentatonic = {0, 1, 2, 4, 5};   // degrees of the major scale

// FNV-1a: a fixed hash, so that styles do not change between runs.
std::uint32_t Hash(std::string_view text)
{
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// xorshift32: small, fast and the same on every platform.
class Random {
public:
    explicit Random(std::uint32_t seed) : m_state(seed ? seed : 0x9e3779b9u) {}
    std::uint32_t Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    double Unit() { return (Next() & 0xffffff) / double(0x1000000); }
    int Below(int n) { return int(Next() % std::uint32_t(n)); }

private:
    std::uint32_t m_state;
};

double NoteFrequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// MIDI note of a scale degree (may run past the octave) above the root.
int DegreeNote(int root, int degree)
{
    const int octave = degree / 7;
    return root + 12 * octave + kMajorScale[std::size_t(degree % 7)];
}

// A tone with decaying harmonics; `brightness` weights the overtones.
double Voice(double freq, double t, double brightness)
{
    double v = 0.0, weight = 1.0;
    for (int k = 1; k <= 4 && weight > 0.01; ++k) {
        v += weight * std::sin(kTwoPi * freq * k * t);
        weight *= brightness;
    }
    return v;
}

// Attack-release envelope of a held note of `length` seconds at local time t.
double PadEnvelope(double t, double length)
{
    const double attack = 0.06, release = 0.12;
    if (t < 0.0 || t > length)
        return 0.0;
    double e = std::min(1.0, t / attack);
    if (t > length - release)
        e *= std::max(0.0, (length - t) / release);
    return e * (0.85 + 0.15 * std::exp(-t * 2.0));
}

// A plucked note: a short attack, then exponential decay.
double PluckEnvelope(double t, double decay)
{
    if (t < 0.0)
        return 0.0;
    const double attack = 0.005;
    return t < attack ? t / attack : std::exp(-(t - attack) * decay);
}

struct MelodyNote {
    double start;
    double freq;
};

std::vector<MelodyNote> ComposeMelody(const SongStyle& style, double seconds, double beat)
{
    Random random(style.seed);
    std::vector<MelodyNote> notes;
    const double eighth = beat / 2.0;
    int index = random.Below(int(kPentatonic.size()));
    for (int step = 0; step * eighth < seconds - 0.5; ++step) {
        const bool downbeat = step % 2 == 0;
        if (!downbeat && random.Unit() > style.melodyDensity)
            continue;
        if (downbeat && random.Unit() > 0.5 + style.melodyDensity / 2)
            continue;
        // A gentle random walk over two octaves of the pentatonic scale.
        index = std::clamp(index + random.Below(5) - 2, 0, int(kPentatonic.size()) * 2 - 1);
        const int degree = kPentatonic[std::size_t(index) % kPentatonic.size()]
                         + 7 * (index / int(kPentatonic.size()));
        notes.push_back({step * eighth, NoteFrequency(DegreeNote(style.rootNote + 12, degree))});
    }
    return notes;
}

} // namespace

SongStyle StyleFor(std::string_view genre, std::string_view key)
{
    const std::uint32_t h = Hash(key);
    SongStyle s;
    s.seed = h;
    s.rootNote = 55 + int(h % 10);   // G3 .. E4
    s.progression = int((h >> 8) % kProgressions.size());
    const std::uint32_t tempoJitter = (h >> 16) % 16;
    if (genre == "Rock") {
        s.bpm = 118 + tempoJitter; s.brightness = 0.6; s.kick = true; s.melodyDensity = 0.7;
    } else if (genre == "Jazz") {
        s.bpm = 92 + tempoJitter; s.brightness = 0.3; s.sevenths = true; s.melodyDensity = 0.8;
    } else if (genre == "Blues") {
        s.bpm = 80 + tempoJitter; s.brightness = 0.5; s.sevenths = true; s.melodyDensity = 0.5;
    } else if (genre == "Electronic") {
        s.bpm = 124 + tempoJitter; s.brightness = 0.7; s.kick = true; s.melodyDensity = 0.9;
    } else if (genre == "Classical") {
        s.bpm = 72 + tempoJitter; s.brightness = 0.2; s.melodyDensity = 0.7;
    } else if (genre == "Pop" || genre == "Reggae") {
        s.bpm = 104 + tempoJitter; s.brightness = 0.45; s.kick = true; s.melodyDensity = 0.6;
    } else {
        s.bpm = 96 + tempoJitter; s.brightness = 0.35; s.melodyDensity = 0.5;
    }
    return s;
}

std::vector<std::int16_t> Synthesize(const SongStyle& style, double seconds)
{
    const auto frames = std::size_t(seconds * kSampleRate);
    const double beat = 60.0 / style.bpm;
    const double chordLength = 2.0 * beat;
    const auto& progression = kProgressions[std::size_t(style.progression) % kProgressions.size()];
    const std::vector<MelodyNote> melody = ComposeMelody(style, seconds, beat);

    std::vector<double> left(frames), right(frames);
    std::size_t melodyIndex = 0;
    for (std::size_t n = 0; n < frames; ++n) {
        const double t = double(n) / kSampleRate;
        const auto chordNumber = std::size_t(t / chordLength);
        const int degree = progression[chordNumber % progression.size()];
        const double chordTime = t - chordNumber * chordLength;

        // Pad: the chord's three (or four) notes.
        double pad = 0.0;
        const double padEnv = PadEnvelope(chordTime, chordLength);
        const int chordTones = style.sevenths ? 4 : 3;
        for (int i = 0; i < chordTones; ++i)
            pad += Voice(NoteFrequency(DegreeNote(style.rootNote, degree + 2 * i)), t, style.brightness);
        pad *= padEnv * 0.16;

        // Bass: the chord's root two octaves down, plucked on every beat.
        const double beatTime = std::fmod(t, beat);
        const double bass = 0.45 * PluckEnvelope(beatTime, 3.5)
            * Voice(NoteFrequency(DegreeNote(style.rootNote - 24, degree)), t, 0.3);

        // Kick: a falling sine burst on the beat.
        double kick = 0.0;
        if (style.kick && beatTime < 0.15) {
            const double f = 55.0 + 90.0 * std::exp(-beatTime * 40.0);
            kick = 0.5 * std::exp(-beatTime * 25.0) * (1.0 - beatTime / 0.15) * std::sin(kTwoPi * f * beatTime);
        }

        // Melody: the latest note that has started rings on.
        while (melodyIndex + 1 < melody.size() && melody[melodyIndex + 1].start <= t)
            ++melodyIndex;
        double lead = 0.0;
        if (!melody.empty() && melody[melodyIndex].start <= t) {
            const double lt = t - melody[melodyIndex].start;
            lead = 0.3 * PluckEnvelope(lt, 4.0) * Voice(melody[melodyIndex].freq, lt, 0.25);
        }

        left[n] = pad + bass + kick + 0.7 * lead;
        right[n] = pad + bass + kick + 1.0 * lead;
    }

    // Fade in and out, then scale to a comfortable level.
    const double fadeIn = 0.01 * kSampleRate, fadeOut = 0.4 * kSampleRate;
    double peak = 1e-9;
    for (std::size_t n = 0; n < frames; ++n) {
        double g = std::min(1.0, n / fadeIn);
        g = std::min(g, double(frames - n) / fadeOut);
        left[n] *= g;
        right[n] *= g;
        peak = std::max({peak, std::abs(left[n]), std::abs(right[n])});
    }
    const double scale = 0.6 * 32767.0 / peak;
    std::vector<std::int16_t> samples(frames * kChannels);
    for (std::size_t n = 0; n < frames; ++n) {
        samples[2 * n] = std::int16_t(std::lround(left[n] * scale));
        samples[2 * n + 1] = std::int16_t(std::lround(right[n] * scale));
    }
    return samples;
}

} // namespace demo

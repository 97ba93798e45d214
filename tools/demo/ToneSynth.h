#pragma once
// A tiny deterministic song synthesiser: a chord progression played by a
// soft pad, a plucked bass and a pentatonic melody, with an optional kick.
// It writes 44.1 kHz interleaved stereo 16-bit samples.
#include <cstdint>
#include <string_view>
#include <vector>

namespace demo {

constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;

struct SongStyle {
    int rootNote = 60;          // MIDI note of the key's tonic
    double bpm = 100.0;
    int progression = 0;        // index into the built-in progressions
    double brightness = 0.4;    // 0 pure sine .. ~0.7 reedy pad
    bool sevenths = false;      // add the seventh to every chord
    bool kick = false;          // a soft kick drum on every beat
    double melodyDensity = 0.6; // chance of a melody note per eighth
    std::uint32_t seed = 1;     // varies the melody
};

// A style for a song of the given genre; `key` varies it per song (the same
// key always gives the same style).
SongStyle StyleFor(std::string_view genre, std::string_view key);

// The song's samples: seconds * kSampleRate frames of kChannels channels.
std::vector<std::int16_t> Synthesize(const SongStyle& style, double seconds);

} // namespace demo

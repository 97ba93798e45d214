#pragma once
// Encodes synthesised samples (44.1 kHz interleaved stereo S16) to a file
// through a GStreamer pipeline fed by appsrc. Safe to call from several
// threads at once: each call builds its own pipeline.
#include <QString>

#include <cstdint>
#include <vector>

namespace demo {

enum class AudioFormat {
    Mp3,   // lamemp3enc, CBR 128 kbit/s
    Wma    // avenc_wmav2 in asfmux
};

// gst_init; call once before the first EncodeSamples.
void InitEncoder();

// Writes `samples` to `path` in `format`. Returns an empty text on success,
// otherwise what went wrong.
QString EncodeSamples(const std::vector<std::int16_t>& samples, AudioFormat format, const QString& path);

} // namespace demo

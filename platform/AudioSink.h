#pragma once
// The audio output used by every player and video object.
#include <QString>

#include <gst/gst.h>

namespace audiosink {

// A new output element (floating reference) for one pipeline:
// - VELMORA_AUDIO_SINK when set (a gst-launch description, e.g.
//   "fakesink sync=false" for tests); each "%n" in it becomes the output's
//   running number in the process (1, 2, ...), so that every pipeline can
//   write a file of its own ("filesink location=/tmp/out-%n.raw");
// - else the default audio device;
// - else, when no device opens, a silent sink paced by the clock so that
//   positions and song ends still run in real time (logged once).
// The device probe runs once per process.
GstElement* CreateAudioOutput();

// The description of the chosen output, for logs and benchmarks.
QString AudioOutputDescription();

} // namespace audiosink

#pragma once
// Plays a short button sound (hover, press) without blocking: one GStreamer
// playbin per sound file, restarted on every play. The sink follows
// VELMORA_AUDIO_SINK when set.
#include <QString>

void PlayButtonSoundFile(const QString& path);

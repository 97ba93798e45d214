#pragma once
// The start-up's check of the music folder against its stored snapshot.
#include <QString>

// Walks the music folder, stores the new snapshot and, with ask, may offer
// to start the Configurator; true when it started it (the player then ends).
bool WatchForMP3sVLMR(const QString& musicPath, bool ask = true);

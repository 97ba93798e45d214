#pragma once
// The music-folder watch: at start-up the player compares the MP3 files
// under the music path (count and summed file times) with the snapshot
// stored at the last check, stores the new snapshot and, when something
// changed, offers to start the Configurator to update the library.
#include <QString>

inline const char* kMusicPathChangedTitle = "Music Path Contents Modified";
QString MusicPathChangedQuestion();

// True only when the operator accepted the offer and the Configurator
// ("Y": build at once) started; the caller then ends the player. With
// `ask` false (after the player's own tag edit) it only stores the new
// snapshot. A walk that could not read the whole tree stores nothing.
bool WatchForMP3sVLMR(const QString& musicPath, bool ask = true);

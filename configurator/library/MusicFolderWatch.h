#pragma once
// The music-folder watch at the Configurator's start: recounts the MP3
// files under the music path, stores the new snapshot and, when it differs
// from the stored one, offers to update the library at once.
#include <QString>
#include <functional>

// The Configurator's music path (setting MusicPath; the build takes it from
// the window's text box).
inline QString gstrMusicPath;
// True exactly while the watch's question is on screen.
inline bool gblnWatchPromptOpen = false;

// The stored snapshot as the watch reads it; a value that is missing or
// does not convert is absent.
struct StoredSnapshot {
    qint64 count = 0;
    bool hasLow = false;
    bool hasHigh = false;
    double low = 0;
    double high = 0;
};
StoredSnapshot ReadStoredSnapshot();

// Runs the watch for `musicPath`; `runBuild` is called on a Yes. Returns
// whether a complete walk was made (and its snapshot stored); a walk that
// could not read the whole tree stores nothing and asks nothing.
bool WatchForMP3s(const QString& musicPath, const std::function<void()>& runBuild);

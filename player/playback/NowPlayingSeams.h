#pragma once
// Calls into screens that are not built yet (Now Playing, Lyrics and their
// lyric side files). Each hook is empty until its screen sets it; an empty
// hook does nothing (or answers the neutral value noted).
#include <QString>

#include <functional>

struct NowPlayingSeams {
    // Clears the lyric highlight and banner (restart).
    std::function<void()> ResetLyricsDisplay;
    // The song has a synchronized-lyrics side file (false when empty).
    std::function<bool(const QString& fileName)> HasSynchronizedLyrics;
    // Writes the side file's lines into the tag.
    std::function<void(const QString& fileName)> CopySynchronizedLyricsToTag;
    // Fills the Lyrics table from the side file.
    std::function<void(const QString& fileName)> LoadSynchronizedLyrics;
};

inline NowPlayingSeams gNowPlayingSeams;

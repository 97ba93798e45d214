#pragma once
// The engine's calls into services that are not built yet. Each is empty
// until its owner installs it; an empty seam does nothing (or answers the
// neutral value noted).
#include <QString>

#include <functional>

struct PlaybackSeams {
    // The plain lyrics held in a song's tag ("" when empty).
    std::function<QString(const QString& fileName)> GetTagLyrics;
};

inline PlaybackSeams gPlaybackSeams;

inline QString TagLyricsOf(const QString& fileName)
{
    return gPlaybackSeams.GetTagLyrics ? gPlaybackSeams.GetTagLyrics(fileName) : QString();
}

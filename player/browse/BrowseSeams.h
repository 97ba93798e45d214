#pragma once
// Calls from the browse screens into playback operations that are built
// apart from them. Each is empty until its owner is wired; an empty one
// does nothing, so the screens work (and are tested) on their own.
#include <functional>

struct BrowseSeams {
    // Starts playing queue entry 0.
    std::function<void()> PlaySong;
    // Drops entry 0 and plays the new entry 0.
    std::function<void()> NextSong;
};

BrowseSeams& BrowseCalls();

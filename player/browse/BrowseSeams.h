#pragma once
// The playback operations the home page's actions call, replaceable so
// that tests record them; they start as the playback engine's own.
#include <functional>

struct BrowseSeams {
    // Starts playing queue entry 0.
    std::function<void()> PlaySong;
    // Drops entry 0 and plays the new entry 0.
    std::function<void()> NextSong;
};

BrowseSeams& BrowseCalls();

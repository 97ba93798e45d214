#pragma once
// The home page's three lists (most played songs, most played artists,
// newest songs): the queries and the text of each button, and the fills
// that put them on the home page.
#include <QString>

#include <optional>
#include <vector>

struct HomeListEntry {
    QString caption; // first line, line feed, second line
    QString toolTip; // album (songs) or artist, in caption form
    QString tag;     // FileName (songs) or Artist, as stored
};

inline constexpr int kHomeListSize = 10;

// Up to ten entries each; nothing when the query fails (reported by the
// data layer).
std::optional<std::vector<HomeListEntry>> QueryMostPlayedSongs();
std::optional<std::vector<HomeListEntry>> QueryMostPlayedArtists();
std::optional<std::vector<HomeListEntry>> QueryNewestSongs();

// The date shown for DateAdded: short date, then the long time unless the
// time is exactly midnight; the stored text when it is no date.
QString HomeDateText(const QString& stored);

// Fill the buttons of the home page (when it exists) from the queries.
void GetMostPlayedSongs();
void GetMostPlayedArtists();
void GetNewestSongs();

#include "player/browse/HomeLists.h"

std::optional<std::vector<HomeListEntry>> QueryMostPlayedSongs() { return std::nullopt; }
std::optional<std::vector<HomeListEntry>> QueryMostPlayedArtists() { return std::nullopt; }
std::optional<std::vector<HomeListEntry>> QueryNewestSongs() { return std::nullopt; }
QString HomeDateText(const QString& stored) { return stored; }
void GetMostPlayedSongs() {}
void GetMostPlayedArtists() {}
void GetNewestSongs() {}

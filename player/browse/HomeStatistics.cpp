#include "player/browse/HomeStatistics.h"

QString GetTotalNumberOfSongs() { return {}; }
QString GetTotalNumberOfArtists() { return {}; }
QString GetTotalNumberOfCDs() { return {}; }
QString GetTotalNumberOfGenres() { return {}; }
QString GetThumbsUpSongs() { return {}; }
QString GetThumbsDownSongs() { return {}; }
QString GetNoRatingsSongs() { return {}; }
void GetHomePageStatistics() {}

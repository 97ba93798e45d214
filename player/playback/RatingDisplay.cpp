#include "player/playback/RatingDisplay.h"

void GetRatings(const QString&) {}

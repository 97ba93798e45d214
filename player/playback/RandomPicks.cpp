#include "player/playback/RandomPicks.h"

#include "player/startup/StartupState.h"

void ToggleRandom() {}
void QueueRandomSong() {}
void QueueAutoDJSong() {}
double RowRating(const QString&) { return 0; }
std::optional<size_t> DrawQualifyingRow(const std::vector<SongListRow>&, int, const std::function<double()>&)
{
    return std::nullopt;
}

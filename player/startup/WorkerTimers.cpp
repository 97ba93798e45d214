#include "player/startup/WorkerTimers.h"

PlayerActivity CurrentPlayerActivity() { return {}; }

bool AutoDJTickStep(const PlayerActivity& activity) { (void)activity; return false; }

bool CreditTickStep() { return false; }

std::optional<int> ScreenSaverTickStep(bool fullScreenVideoVisible) { (void)fullScreenVideoVisible; return std::nullopt; }

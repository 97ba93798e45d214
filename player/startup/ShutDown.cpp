#include "player/startup/ShutDown.h"

void ShutDown() {}

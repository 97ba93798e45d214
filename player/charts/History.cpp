#include "player/charts/History.h"

void AddToHistory(const QString&, const QString&, const QString&, const QString&, int, qint32, const QString&) {}
void LoadHistory() {}

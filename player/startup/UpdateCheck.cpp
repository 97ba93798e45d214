#include "player/startup/UpdateCheck.h"

#include "player/startup/frmSplash.h"

#include <QTimer>

void CheckForNewVersionAtStartup(frmSplash& splash) { splash.Timer1->start(); }

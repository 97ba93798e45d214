#include "player/playback/VideoObjects.h"

#include <QCoreApplication>

void ReleaseVideoObjects() {}
void StopVideoObjects() {}
clsMusic* NewVideoObject() { return new clsMusic(QCoreApplication::instance()); }

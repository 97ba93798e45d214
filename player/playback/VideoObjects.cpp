/*
 * Stops, deletes and creates the video objects of a song, reaching the four shared pointers
 * through one table so that stopping and releasing cover the same set in the same order.
 */
#include "player/playback/VideoObjects.h"

#include <QCoreApplication>

namespace {
QPointer<clsMusic>* const kVideoObjects[] = {&gobjVideoFullScreen, &gobjVideoNowPlaying, &gobjVideoArtists,
                                             &gobjVideoQueue};
}

void StopVideoObjects()
{
    for (QPointer<clsMusic>* object : kVideoObjects)
        if (*object)
            (*object)->StopPlaying();
}

void ReleaseVideoObjects()
{
    for (QPointer<clsMusic>* object : kVideoObjects) {
        // Deleting the object tears its pipeline down, which stops it.
        delete object->data();
        *object = nullptr;
    }
}

clsMusic* NewVideoObject()
{
    // The application as parent deletes the object at the latest when it is itself destroyed.
    return new clsMusic(QCoreApplication::instance());
}

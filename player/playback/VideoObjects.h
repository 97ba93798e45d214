#pragma once
// The four video objects of a song that is not MP3: the one with sound in
// the full-screen window and the silent copies on the Now Playing, Artists
// List and queue screens. Empty while no video plays; test for null first.
#include "platform/clsMusic.h"

#include <QPointer>

inline QPointer<clsMusic> gobjVideoFullScreen;
inline QPointer<clsMusic> gobjVideoNowPlaying;
inline QPointer<clsMusic> gobjVideoArtists;
inline QPointer<clsMusic> gobjVideoQueue;

// Stops and deletes all four; they become empty.
void ReleaseVideoObjects();
// StopPlaying on each that exists, full screen first.
void StopVideoObjects();
// A new video object owned by the application.
clsMusic* NewVideoObject();

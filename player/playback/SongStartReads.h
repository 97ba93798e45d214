#pragma once
// The tag reads of a song start, off the UI thread. A song's tag may sit in
// a huge or slow file, and the screen answers touches meanwhile: each read
// runs on a worker, and its result comes back through the event loop,
// where the caller shows it if the song it was read for is still shown.
#include <QString>

#include <functional>

struct SongStartRead {
    QString lyrics;       // the tag's plain lyrics, trimmed ("" for none)
    bool copied = false;  // the deferred side-file lyrics went into their tag
};

// Reads `fileName`'s tag lyrics; first writes the side-file lyrics of
// `deferredCopy` (another song, when not empty) into its tag when that tag
// has no lyrics. `done` runs on the UI thread.
void StartSongStartRead(const QString& fileName, const QString& deferredCopy,
                        std::function<void(const SongStartRead&)> done);

// Waits until every read started is finished and its result delivered
// (tests, benchmarks).
void FinishSongStartReads();

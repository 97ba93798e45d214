#pragma once
// Queued songs whose files are not there when their turn comes. A song
// whose file alone has gone is skipped, said long enough to be read, and
// what the patron paid for it comes back. When the music folder itself
// cannot be reached (a disk or a network share gone), nothing is dropped:
// playback waits with a message that stays, and plays on from the same
// song once the folder is back.
#include "player/queue/QueueEntry.h"

#include <QString>
#include <QStringList>

// The music folder the missing `fileName` lies in when that folder cannot
// be reached; empty when only the file is gone or it lies outside the music
// folder (`musicPath`, the MusicPath setting). A folder that merely exists
// proves nothing: an empty mount point, or one holding a placeholder and
// lost+found, stands where the disk was. So the file alone is gone only
// where its own folder below the music folder is there, or where one of
// `libraryFiles` (other songs of the library or the queue) is.
QString UnreachableMusicFolder(const QString& fileName, const QString& musicPath,
                               const QStringList& libraryFiles = {});

// The status line after `count` songs in a row were not found, the last of
// them `lastName` (a file name), with `creditsBack` given back for them.
QString SongsNotFoundText(int count, const QString& lastName, qint32 creditsBack);
// The status line while playback waits for the music folder.
QString MusicFolderGoneText(const QString& folder);
// The status line after a paid song's file would not start, the file named
// `name`, with `creditsBack` given back for it.
QString SongNotPlayedText(const QString& name, qint32 creditsBack);

// A paid song whose file would not start (it is there but cannot be
// played) was never heard: what the patron paid for it comes back, and the
// status line says so.
void GiveBackUnplayedSong(const QueueEntry& head);

// The start of `head` found no file. True when playback now waits for its
// music folder (the queue untouched); false when the song is to be skipped:
// its credits have come back and the status line says so.
bool HoldForMissingSong(const QueueEntry& head);
// A song started: the run of songs not found ends.
void NoteSongStarted();

// Playback waits for the music folder to come back.
bool WaitingForMusicFolder();
// The wait's check (every 2 s while it waits): once the folder is back the
// message goes and the queue's head starts.
void MusicFolderWaitTick();
// Tests: the wait and the run forgotten.
void ResetMissingSongs();

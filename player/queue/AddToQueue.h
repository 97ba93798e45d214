#pragma once
// Adding a patron's song to the queue, and dropping a random pre-pick.
#include "player/queue/QueueState.h"

#include <QString>

class Recordset;

// The entry for a song from its library row (an empty row gives empty
// fields); `fileName` is kept exactly as the caller gave it. Every path that
// turns a library row into a queue entry (a patron's pick, a random or Auto
// DJ pick) goes through here, so their entries cannot drift apart.
QueueEntry QueueEntryFromLibraryRow(const Recordset* row, const QString& fileName);

enum class AddOutcome { Added, Duplicate, QueueFull };

// "The queue is full" with its capacity, then what became of the pick or
// the playlist; shown as a notice.
QString QueueFullMessage(const QString& outcome);
void ShowQueueFull(const QString& outcome);

// What becomes of random mode's pre-pick waiting as entry 1: a patron's pick
// replaces it; the Top 20's ADD ALL queues behind it.
enum class UpNextPick { GivesWay, Stays };

// Appends the song, or with PlayNext makes it entry 1 (into an empty queue it
// becomes entry 0). Refuses a song already queued unless AllowRepeats is on.
// Drops random mode's pre-pick of entry 1 first unless it stays, also when
// a crossfade already fades it in (playback then stops it), so the queue's
// size says nothing about the outcome: the result does. The drop and the
// add are one change of the queue. Plays nothing: the callers do. The entry
// keeps `credits`, what the pick is charged.
[[nodiscard]] AddOutcome AddSongToQueue(const QString& FileName, bool PlayNext,
                                        UpNextPick upNext = UpNextPick::GivesWay, qint32 credits = 0);

// Removes entry 1 (when there is one); the queue's listeners bring the
// counts and the queue screen's buttons up to date.
void RemoveUpNextSong();

#pragma once
// Drawing the queue: the queue screen and the main window's queue count.
#include "player/queue/QueueState.h"

#include <QString>

#include <vector>

// Six waiting entries a page.
inline constexpr int kQueueRowsPerPage = 6;

// Pages the waiting entries fill: ceil((n-1)/6), 0 for n of 0 or 1.
int QueuePageCount(int n);
// True when the trimmed name ends in MPG, MPEG, WMV or AVI (any case).
bool IsVideoFileName(const QString& fileName);
// With ReverseNames, "Last, First" shown as "First Last" (first ", ").
QString QueueDisplayArtist(const QString& artist);
// Caption form: FormatCaption, upper case with UseAllCaps.
QString QueueCaption(const QString& text);
// Seconds of the waiting entries (1..n-1) plus `secondsLeft`.
qint32 QueueSecondsRemaining(const std::vector<QueueEntry>& queue, qint32 secondsLeft);

// Redraws every queue display from the queue, for a change that is not
// the queue's own (a page turn, the screen shown, a setting): the queue's
// listeners follow its changes themselves.
void RefreshQueue();
// The listener that redraws the queue screen after each change.
QueueListener& QueueScreenRedraw();
// Seconds until the queue runs dry (the waiting entries and what is left of
// the song playing).
qint32 GetQueueSecondsRemaining();
// Hides the six rows of the queue screen.
void HideQueueRows();
// Takes the highlight off the queue screen's rows.
void ClearQueueSelection();

// "Now Playing - " artist caption, " - ", the title in caption form.
QString NowPlayingWindowTitle(const QString& artistCaption, const QString& title);
#pragma once
// Covers of the queue screen. A song change redraws the queue several
// times; a cover already drawn for the same song, album and size is reused
// until its cover file or the song file changes on disk.
#include <QString>

class QLabel;

// Draws the cover into the target (as RenderAlbumCover2 from disk).
void DrawQueueCover(QLabel* target, const QString& fileName, const QString& album);
// Forgets every kept cover.
void ClearQueueCoverCache();

#pragma once
// Rows of media without ID3 tags (WMA, WMV, WAV, MPG, MPEG, AVI), read from
// their tag side files during a build.
#include "common/SideFile.h"
#include "configurator/library/SongRows.h"

#include <QString>

// The row a side file gives, before the defaults: Year fills SongYear and
// CDYear, SongDecade follows SongYear, Seconds as a whole number, Rating and
// Compilation empty, HasLyrics "Y" when the side file holds lyrics (the
// song editor stores a medium's plain lyrics there).
SongRow SideFileSongRow(const QString& mediaPath, const NonMp3Tag& tag, ChangeMarker marker);

// Adds the row of a new medium from its side file: progress shown, the
// cover step run, the row inserted, counted and logged. Returns false only
// when the database write failed; true also when there was nothing to
// write (no side file, or one that is not a side file).
bool EnterNonMp3Data(const QString& mediaPath, const QString& scanFolder);

// Rewrites the row of a medium whose side file changed. The progress and
// the cover step see the fields as read; the row gets the defaults.
bool UpdateNonMp3Data(const QString& mediaPath, const QString& scanFolder);

#pragma once
// Album-name services of the cover screens: the trailing-year strip and the
// NEW badge beside a cover.
#include <QDate>
#include <QDateTime>
#include <QString>

// The album without a trailing "(yyyy)" (four characters that read as a
// number) and the blanks before it; the very text passed in otherwise.
QString StripYearFromAlbum(const QString& album);

// True when a song added at `dateAdded` (ISO text as the library stores it)
// counts as new on `today`: today's midnight minus the date is less than
// `days` (in days with fractions). An empty or unreadable date is not new.
bool IsNewByDateAdded(const QString& dateAdded, const QDate& today, int days);

// The NEW badge of a cover: true when any song of the album counts as new
// on `today` (IsNewByDateAdded). The album's rows are those of the artist in
// the current library table, else (none by that artist) those of the band
// name; they are read in the table's order, songs without a date are
// passed over and an unreadable date ends the test with false.
bool AlbumHasNewSong(const QString& artist, const QString& album, const QDate& today, int days);

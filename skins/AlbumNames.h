#pragma once
// Album-name services of the cover screens: the trailing-year strip and the
// NEW badge beside a cover.
#include <QDate>
#include <QDateTime>
#include <QString>

class QWidget;

// The album without a trailing "(yyyy)" (four characters that read as a
// number) and the blanks before it; the very text passed in otherwise.
QString StripYearFromAlbum(const QString& album);

// True when a song added at `dateAdded` (ISO text as the library stores it)
// counts as new on `today`: today's midnight minus the date is less than
// `days` (in days with fractions). An empty or unreadable date is not new.
bool IsNewByDateAdded(const QString& dateAdded, const QDate& today, int days);

// The NEW badge beside a cover: hides `badge`, then shows it when DisplayNew
// is on and a song of the album counts as new on `today`
// (IsNewByDateAdded with DisplayNewDays). The album's songs are the
// artist's in the current library table, else (none by that artist) the
// band name's; a song without a readable date is passed over, so the
// answer does not hang on the order the rows come in.
void ShowAlbumNewIndicator(const QString& artist, const QString& album, QWidget* badge,
                           const QDate& today = QDate::currentDate());

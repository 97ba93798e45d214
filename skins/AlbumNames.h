#pragma once
// Album-name services of the cover screens: the trailing-year strip and the
// NEW badge beside a cover.
#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>

class QWidget;

// The album without a trailing "(yyyy)" (four characters that read as a
// number) and the blanks before it; the very text passed in otherwise.
QString StripYearFromAlbum(const QString& album);

// True when a song added at `dateAdded` (ISO text as the library stores it)
// counts as new on `today`: today's midnight minus the date is less than
// `days` (in days with fractions). An empty or unreadable date is not new.
bool IsNewByDateAdded(const QString& dateAdded, const QDate& today, int days);

// Hides the badge, then shows it when a song of the album (rows by Artist,
// else by BandName, of the current library table) is new.
void ShowAlbumNewIndicator(const QString& artist, const QString& album, QWidget* badge);

// Today's date for the badge (replaceable by tests); returns the previous.
using TodayProvider = std::function<QDate()>;
TodayProvider SetTodayProvider(TodayProvider provider);

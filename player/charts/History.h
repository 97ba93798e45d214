#pragma once
// The play history: one row of the History table per song started.
#include <QString>

// Appends one row, stamped with the current date and time. A row that
// cannot be stored (a full disk) is kept and written with the next one.
void AddToHistory(const QString& artist, const QString& title, const QString& album, const QString& fileName,
                  int seconds, qint32 timesPlayed, const QString& songYear);
void ForgetUnsavedHistory();   // tests

// Reloads the History screen's list from the table (the screen is not
// built yet: nothing to fill).
void LoadHistory();

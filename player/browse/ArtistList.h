#pragma once
// The artist list behind the artist screen and the rules of its pages:
// what a button shows for a name, how many pages a list makes, which rows a
// page holds and where a letter key jumps. Plain functions, no window.
#include <QString>
#include <QStringList>

#include <optional>

// Refills List2 and gstrFirstArtistLetter from the current library table
// (every distinct Artist and BandName, trimmed). An unknown table or a
// failed query leaves the list empty.
void LoadArtistList();

// Sorted insert as the list box keeps it: ascending without regard to case,
// a new name after the equal ones already there.
void InsertSorted(QStringList& list, const QString& name);

struct ArtistButtonText {
    QString caption; // caption form of the display name
    QString tag;     // caption form of the stored name (never reversed)
};
// Caption and Tag of an artist button for a raw List2 entry: the caption
// shows the name reversed with ReverseNames ("Last, First" as "First
// Last"), the Tag keeps the stored form; both upper case with UseAllCaps.
// A name beginning with "," gives both empty.
ArtistButtonText ArtistButtonContent(const QString& name);

// ceil(count / perPage); 0 for an empty list.
qint32 PageCount(qint32 count, int perPage);

// The list index shown by button i (1-based) of a page, or from a start row.
int PageRow(int page, int button, int perPage);

// Letter jump (keyAscii is the key's character code, letters upper case):
// the first entry whose first character, upper-cased, matches
// the key's character upper-cased, trying each following code up to 254.
// Nothing when no code matches.
std::optional<int> FindLetterJump(const QStringList& list, int keyAscii);

// The page a start row lies on (1 + start / perPage).
int PageOfRow(int row, int perPage);

// Top of the drag letter indicator in twips for the first row under the
// thumb: 1770 + 5415 * row / count.
double LetterIndicatorTop(int row, int count);

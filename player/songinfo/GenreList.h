#pragma once
// The editors' genre list: a blank entry (ID3v1 genre 254), then the names
// of the Genres table in name order, blank names left out, each carrying
// 255 (a genre of our own). The genre commands change the table at once.
#include <QString>
#include <vector>

struct GenreEntry {
    QString text;
    int number = 0;
};

std::vector<GenreEntry> LoadGenreEntries();
// The index of the first entry whose text equals `text` exactly, or -1.
int FindGenreEntry(const std::vector<GenreEntry>& entries, const QString& text);
// The entry of a song's stored genre: the exact text first, else the first
// that equals it without regard to case and surrounding blanks; -1 if none.
int MatchGenreEntry(const std::vector<GenreEntry>& entries, const QString& genre);

bool AddGenre(const QString& name);
// Renames every row of the old name; an empty new name (a cancelled
// question) changes nothing.
bool EditGenre(const QString& oldName, const QString& newName);
bool DeleteGenre(const QString& name);

// Rating steps and pictures shared by both editors.
QString StepRating(const QString& caption, int step);  // clamps at -3..3
// "Images/1ThumbUp.gif" (under the program folder) and the like for -3..3; "" for 0; nothing for any
// other caption (the picture then stays as it is).
bool RatingPictureFile(const QString& caption, QString* file);

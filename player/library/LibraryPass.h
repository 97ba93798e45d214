#pragma once
// One pass over every row of a library table that gives what the start-up
// reads from the whole library: the song cache's rows, the home page's
// figures and the artist list. While a LibraryPassScope is open (the
// start-up's window build) the readers share one pass instead of each
// scanning the table again.
#include "player/library/SongCache.h"

#include <QString>
#include <QStringList>

#include <optional>

struct sqlite3;

// The home page's figures, counted as the library's statements count them:
// names compare without regard to case and a null name counts once.
struct LibraryFigures {
    qint64 songs = 0;
    qint64 artists = 0;
    qint64 albums = 0;
    qint64 genres = 0; // neither null nor empty
    qint64 thumbsUp = 0;
    qint64 thumbsDown = 0;
    qint64 noRatings = 0;
};

struct LibraryPass {
    // Every visible row with its band copy after all rows, in table order;
    // nothing when a file name is missing or repeats (the song query then
    // decides).
    std::optional<SongCache> songs;
    // Nothing when a name or rating column holds a value that is not text
    // (the statements then decide).
    std::optional<LibraryFigures> figures;
    // Every distinct artist and band name (without regard to case; nulls
    // left out), in the library's case-blind order. Of names that differ
    // only in case, the spelling of the last row (in table order) whose band
    // holds it, else of the last row whose artist does.
    std::optional<QStringList> artistNames;
};

// The pass over `quotedTable` on `db`; nothing when its statement fails.
std::optional<LibraryPass> RunLibraryPass(sqlite3* db, const QString& quotedTable);

// While one is open, SharedLibraryPass makes a pass on first ask and hands
// the same one out while the library file is unchanged.
class LibraryPassScope {
public:
    LibraryPassScope();
    ~LibraryPassScope();
    LibraryPassScope(const LibraryPassScope&) = delete;
    LibraryPassScope& operator=(const LibraryPassScope&) = delete;
};

// The shared pass over `quotedTable` on the libraries connection; nullptr
// outside a scope or when the pass cannot run (the caller then runs its
// own statement, which reports).
LibraryPass* SharedLibraryPass(const QString& quotedTable);

#pragma once
// Reads over every row of a library table that the start-up needs: the
// home page's figures and the artist list (one light scan), and the song
// cache's rows (the plain scan). While a LibraryPassScope is open (the
// start-up's window build) both run on threads of their own, beside the
// window's building, and the readers take their results from there.
#include "player/library/SongCache.h"
#include "player/library/SongLists.h"
#include "player/library/SongScan.h"

#include <QString>
#include <QStringList>

#include <memory>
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

struct LibrarySummary {
    // Nothing when a name or rating column holds a value that is not text
    // (the statements then decide).
    std::optional<LibraryFigures> figures;
    // Every distinct artist and band name (without regard to case; nulls
    // left out), in the library's case-blind order. Of names that differ
    // only in case, the spelling of the last row (in table order) whose band
    // holds it, else of the last row whose artist does. Nothing when one of
    // the two columns holds a value that is not text.
    std::optional<QStringList> artistNames;
};

// The figures and the artist names of `quotedTable` on `db` from one scan
// of its name columns; nothing when the statement fails.
std::optional<LibrarySummary> ReadLibrarySummary(sqlite3* db, const QString& quotedTable);
// The same of the database file at `path`, a large table read in up to
// `parts` spans of its rows at once, each on a connection of its own.
std::optional<LibrarySummary> ReadLibrarySummaryInParts(const QString& path, const QString& quotedTable, int parts);

// Starts both reads of `quotedTable` of the libraries database on threads
// of their own; the readers below take their results while it is open. The
// destructor waits for the reads to end. An empty table name starts
// nothing.
class LibraryPassScope {
public:
    explicit LibraryPassScope(const QString& quotedTable);
    ~LibraryPassScope();
    LibraryPassScope(const LibraryPassScope&) = delete;
    LibraryPassScope& operator=(const LibraryPassScope&) = delete;

    struct Reads;

private:
    std::unique_ptr<Reads> m_reads;
};

// The summary of `quotedTable` from the open scope (waiting for it when it
// is still running); nullptr outside a scope, for another table, when the
// library changed since the scope began or when the read failed (the
// caller then runs its own statement, which reports).
const LibrarySummary* SharedLibrarySummary(const QString& quotedTable);

// The song and album lists built from the scope's plain scan, handed out
// once under the same conditions.
std::optional<SongLists> TakeSharedSongLists(const QString& quotedTable);

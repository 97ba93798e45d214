#pragma once
// Compaction of the three databases: VACUUM in place on the open
// connections, main, settings and libraries in that order. A database that
// is busy (the player writing, a transaction open) is skipped quietly and
// compacted next time; nothing is reported and no copy is left behind.
#include <QString>

// What happened to one database.
enum class CompactResult { Compacted, Skipped, Missing };

// Compacts the database file at `path` (a temporary "<path>2" left by an
// older version is removed first).
CompactResult CompactDatabaseFile(const QString& path);

void CompactDatabase();

#pragma once
// Case rules on every connection: text compares without regard to case,
// through a Unicode-aware NOCASE collation and a case-insensitive LIKE.
#include <QString>

struct sqlite3;

void RegisterVelmoraSqlFunctions(sqlite3* db);

// The LIKE match itself (% any run, _ one character, optional escape),
// without regard to case. Exposed for tests.
bool LikeMatch(const QString& pattern, const QString& text, QChar escape = QChar());

#pragma once
// SQL text helpers. Values reach SQLite as bound parameters; these keep the
// design's text rules where the text itself is the point (stored values,
// statements shown in reports).
#include <QString>

// Doubles every single quote.
QString SQLClean(const QString& text);
// Removes the characters 0..31 and 127.
QString StripControlChars(const QString& text);
// Quotes an identifier for SQLite ("name" with inner quotes doubled).
QString QuoteIdentifier(const QString& name);

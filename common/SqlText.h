#pragma once
// SQL text helpers. Values reach SQLite as bound parameters; these keep the
// text rules where the text itself is the point (stored values, statements
// shown in reports).
#include <QString>

// Doubles every single quote. The Configurator's version then trims
// leading and trailing blanks; the plain name chooses by the running
// program.
QString SQLCleanPlayer(const QString& text);
QString SQLCleanConfigurator(const QString& text);
QString SQLClean(const QString& text);
// Removes the characters 0..31 except `keptCode` (0, or any code outside
// 1..31, keeps none; character 0 always goes) and character 127.
QString StripControlChars(const QString& text, int keptCode = 0);
// Quotes an identifier for SQLite ("name" with inner quotes doubled).
QString QuoteIdentifier(const QString& name);

#pragma once
// The column set of a music library table, shared by the schema routine
// and the Configurator's library creation.
#include <QString>
#include <QStringList>

// The 25 library columns in their fixed order.
const QStringList& LibraryColumns();
// "CREATE TABLE <quotedName> (...)" with the 25 columns: text columns
// compare without regard to case, Filename exactly; numbers are INTEGER;
// dates are ISO-8601 text. `quotedName` is already quoted
// (QuoteIdentifier).
QString LibraryTableDDL(const QString& quotedName);
// The statements (joined by ";") that index a library table's hot columns:
// Filename, DateAdded, TimesPlayed, Artist, Album, BandName. `name` is the
// plain table name; index names derive from it.
QString LibraryIndexesDDL(const QString& name);

/*
 * Keeps the layout of a library table in one column array and builds SQL text from it. The name
 * list and the table definition both walk that array, so their order agrees. Nothing is run here,
 * and the table must exist before the index statements are.
 */
#include "common/LibraryTable.h"

#include "common/SqlText.h"

namespace {

// Both texts go into the SQL unquoted, so they must be valid there as written.
struct LibraryColumn {
    const char* name;
    const char* type;
};

// The 25 columns, in order. Text compares without regard to case; file
// paths compare exactly.
constexpr LibraryColumn kColumns[] = {
    {"Artist", "TEXT COLLATE NOCASE"},
    {"Title", "TEXT COLLATE NOCASE"},
    {"Album", "TEXT COLLATE NOCASE"},
    {"BandName", "TEXT COLLATE NOCASE"},
    {"Duration", "TEXT COLLATE NOCASE"},
    {"Seconds", "INTEGER"},
    {"Track", "INTEGER"},
    {"SongYear", "TEXT COLLATE NOCASE"},
    {"SongDecade", "TEXT COLLATE NOCASE"},
    {"CDYear", "TEXT COLLATE NOCASE"},
    {"Genre", "TEXT COLLATE NOCASE"},
    {"CommentTitle", "TEXT COLLATE NOCASE"},
    {"CommentText", "TEXT COLLATE NOCASE"},
    {"Filename", "TEXT"},
    {"FileDateTimeLow", "INTEGER"},
    {"FileDateTimeHigh", "INTEGER"},
    {"FileLength", "INTEGER"},
    {"TimesPlayed", "INTEGER"},
    {"LastDateTimePlayed", "TEXT"},
    {"HasLyrics", "TEXT COLLATE NOCASE"},
    {"Rating", "TEXT COLLATE NOCASE"},
    {"Display", "TEXT COLLATE NOCASE"},
    {"Compilation", "TEXT COLLATE NOCASE"},
    {"DateAdded", "TEXT"},
    {"LastUpdated", "TEXT"},
};

// Each name must also stand in kColumns, or creating its index fails.
constexpr const char* kIndexedColumns[] = {"Filename", "DateAdded", "TimesPlayed", "Artist", "Album", "BandName"};

} // namespace

const QStringList& LibraryColumns()
{
    static const QStringList names = [] {
        QStringList list;
        for (const LibraryColumn& c : kColumns)
            list.append(QString::fromLatin1(c.name));
        return list;
    }();
    return names;
}

// Takes a name already quoted, unlike LibraryIndexesDDL, which needs the bare name to build index
// names from it.
QString LibraryTableDDL(const QString& quotedName)
{
    QStringList columns;
    for (const LibraryColumn& c : kColumns)
        columns.append(QStringLiteral("%1 %2").arg(QLatin1String(c.name), QLatin1String(c.type)));
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quotedName, columns.join(QStringLiteral(", ")));
}

QString LibraryIndexesDDL(const QString& name)
{
    QStringList statements;
    // Index names are shared across a SQLite database, so the table name goes in front:
    // MusicLibrary1 gets MusicLibrary1_Filename. IF NOT EXISTS lets the statements run again on an
    // indexed table.
    for (const char* column : kIndexedColumns)
        statements.append(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                              .arg(QuoteIdentifier(name + QLatin1Char('_') + QLatin1String(column)),
                                   QuoteIdentifier(name), QLatin1String(column)));
    // Several statements in one string, so the caller must run them all, not just the first.
    return statements.join(QStringLiteral("; "));
}

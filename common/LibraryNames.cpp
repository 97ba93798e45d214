/*
 * Decides which tables count as music libraries and guards the names that go into SQL text. A
 * table name cannot be bound as a parameter, so LibraryTableSql quotes it only after
 * LibraryTableExists has checked its characters, length and reserved status and found it in the
 * schema. Reserved names are matched without regard to case throughout.
 */
#include "common/LibraryNames.h"

#include "common/Database.h"
#include "common/Globals.h"
#include "common/SqlText.h"

#include <QRegularExpression>

const QStringList& ReservedTableNames()
{
    static const QStringList names = {
        QStringLiteral("MSysObjects"), QStringLiteral("MSysACEs"),      QStringLiteral("MSysQueries"),
        QStringLiteral("MSysRelationships"), QStringLiteral("MSysAccessObjects"), QStringLiteral("MSysAccessXML"),
        QStringLiteral("Settings"),    QStringLiteral("Genres"),        QStringLiteral("Skins"),
        QStringLiteral("EQ"),          QStringLiteral("Lyrics"),        QStringLiteral("LyricsTemp"),
        QStringLiteral("Karaoke"),     QStringLiteral("Queue"),         QStringLiteral("History")};
    return names;
}

bool IsReservedTableName(const QString& name)
{
    // SQLite keeps the "sqlite_" prefix for its own tables, so the whole prefix is reserved, not
    // single names.
    return ReservedTableNames().contains(name, Qt::CaseInsensitive)
           || name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

bool IsValidLibraryName(const QString& name)
{
    // Anchored to the whole text: "$" alone would also match before a
    // final line feed.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_]+")));
    return !name.isEmpty() && name.size() <= kMaxLibraryNameLength && pattern.match(name).hasMatch()
           && !IsReservedTableName(name);
}

QStringList ListLibraryTables()
{
    QStringList result;
    // "_" is a wildcard in LIKE; the escape makes it literal, so a table named "sqliteX" is still
    // listed.
    const auto rs = GetRecordset(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"),
                                 kLibrariesDB);
    // A failed query gives the same empty list as a database without libraries.
    if (!rs)
        return result;
    for (const QVariantList& row : rs->Rows()) {
        const QString name = row.value(0).toString();
        if (!IsReservedTableName(name))
            result.append(name);
    }
    result.sort(Qt::CaseInsensitive);
    return result;
}

bool LibraryTableExists(const QString& name)
{
    if (!IsValidLibraryName(name))
        return false;
    // Every row writer asks this; the answer holds until the schema changes.
    struct Known {
        QString path;
        QString name;
        quint64 generation = 0;
    };
    // One entry per thread, so no lock is needed. Only a found table is remembered; a missing one
    // is looked up every time. The blank starting entry cannot match, as a valid name is never
    // empty.
    thread_local Known known;
    if (known.generation == SchemaGeneration() && known.path == gstrLibrariesDBPath && known.name == name)
        return true;
    // SQLite ignores case in table names, so "musiclibrary1" must find MusicLibrary1.
    const auto rs = GetRecordset(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                                 kLibrariesDB, {name});
    const bool exists = rs && rs->RecordCount() > 0;
    if (exists)
        known = {gstrLibrariesDBPath, name, SchemaGeneration()};
    return exists;
}

QString LibraryTableSql(const QString& name)
{
    return LibraryTableExists(name) ? QuoteIdentifier(name) : QString();
}

/*
 * Finds one song's library row by its file name and reports the outcome as a status. The lookup
 * starts out as Error, so an early return for an unknown table or a failed query leaves that
 * status standing.
 */
#include "player/library/LibraryRows.h"

#include "common/Globals.h"
#include "common/LibraryNames.h"

LibraryRowLookup LibraryRowByFile(const QString& fileName, const QString& library)
{
    LibraryRowLookup lookup;
    const QString table = LibraryTableSql(library.isEmpty() ? gstrCurrentMusicLibrary : library);
    if (table.isEmpty())
        return lookup;
    const QString sql = QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE FileName = ?");
    // The file name is bound, not spliced in, so an apostrophe in a path cannot break the
    // statement.
    DbResult<Recordset> rows = QueryDatabase(sql, Db::Libraries, {fileName});
    if (!rows.Ok()) {
        ReportQueryError(rows.error, sql);
        return lookup;
    }
    if (rows.value->Bof() || rows.value->Eof()) {
        lookup.status = LibraryRowLookup::Status::NoRow;
        return lookup;
    }
    lookup.status = LibraryRowLookup::Status::Found;
    lookup.row = std::move(rows.value);
    return lookup;
}

#include "player/library/LibraryRows.h"

#include "common/Globals.h"
#include "common/LibraryNames.h"

LibraryRowLookup LibraryRowByFile(const QString& fileName, const QString& library)
{
    LibraryRowLookup lookup;
    const QString table = LibraryTableSql(library.isEmpty() ? gstrCurrentMusicLibrary : library);
    if (table.isEmpty())
        return lookup;
    auto rows = GetRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE FileName = ?"),
                             kLibrariesDB, {fileName});
    if (!rows)
        return lookup;
    if (rows->Bof() || rows->Eof()) {
        lookup.status = LibraryRowLookup::Status::NoRow;
        return lookup;
    }
    lookup.status = LibraryRowLookup::Status::Found;
    lookup.row = std::move(rows);
    return lookup;
}

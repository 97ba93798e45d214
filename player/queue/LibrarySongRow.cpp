#include "player/queue/LibrarySongRow.h"

#include "common/Globals.h"
#include "common/LibraryNames.h"

std::optional<Recordset> CurrentLibrarySongRow(const QString& fileName)
{
    const QString table = LibraryTableSql(gstrCurrentMusicLibrary);
    if (table.isEmpty())
        return std::nullopt;
    auto rows = GetRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE FileName = ?"),
                             kLibrariesDB, {fileName});
    if (!rows || rows->Bof() || rows->Eof())
        return std::nullopt;
    return rows;
}

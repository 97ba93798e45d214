/*
 * Passes on only the row from the library lookup, empty when there is none.
 */
#include "player/queue/LibrarySongRow.h"

#include "player/library/LibraryRows.h"

std::optional<Recordset> CurrentLibrarySongRow(const QString& fileName)
{
    return LibraryRowByFile(fileName).row;
}

#pragma once
// The current library's row of one song, looked up by its exact file name.
#include "common/Database.h"

#include <QString>

#include <optional>

// Nothing when the library is not a valid table or holds no such file
// (LibraryRowByFile in player/library/LibraryRows.h tells the two apart).
std::optional<Recordset> CurrentLibrarySongRow(const QString& fileName);

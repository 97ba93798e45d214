#pragma once
// One song's row of a library table, looked up by its exact file name (file
// paths compare exactly). The one place that reads a song's library row:
// it tells a song the table does not hold from a lookup that failed.
#include "common/Database.h"

#include <QString>

#include <optional>

struct LibraryRowLookup {
    enum class Status { Found, NoRow, Error };
    Status status = Status::Error;
    // The row, positioned on it, when Found.
    std::optional<Recordset> row;

    bool Found() const { return status == Status::Found; }
};

// The row of `fileName` in library table `library` (the current library
// when empty). Error when `library` is not a library table or the query
// failed (the failure has been reported as every query's is); NoRow when
// the table holds no such file.
LibraryRowLookup LibraryRowByFile(const QString& fileName, const QString& library = QString());

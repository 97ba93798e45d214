#pragma once
// The transfer of the libraries of an older libraries file
// ("VLMRLibraries8.mdb", else "VLMRLibraries.mdb" in the program folder)
// into the current libraries database, offered once at the Configurator's
// start. Each table is copied in one transaction: a table that cannot be
// copied completely keeps the rows it had.
#include <QString>
#include <QStringList>
#include <optional>

// The older libraries file to offer, empty when there is none.
QString PreviousLibrariesFile(const QString& programFolder);

// The library tables of the older file (the listing of the current one,
// run on it); nothing after a reported error.
std::optional<QStringList> GetPreviousMusicLibraries();

// What became of one table.
enum class TransferOutcome { Copied, Cancelled, Failed };

// Empties the current table `name` and copies every row of the older
// table into it, in one transaction. Cancelled keeps the rows copied so far.
TransferOutcome TransferMusicLibrary(const QString& name);

// Asks whether to transfer and, on Yes, copies every older library whose
// row count differs from its current counterpart (creating the ones that
// are missing). Progress, the busy state and cancel go through the build
// view.
void TransferPreviousMusicLibraries();

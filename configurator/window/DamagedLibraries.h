#pragma once
// The Configurator's start meets a library database it cannot use (damaged,
// a folder in its place, another program's database under its name): it
// offers to set it aside, kept under a name that says so, and to make a new
// one in which the operator builds the Music Library again; a build asks
// again of a file still unusable.
#include "common/DamagedDatabase.h"

#include <QString>

// Asks when the library database cannot be used (looked at as `check`
// says); on Yes sets it aside and makes a new one holding the first, empty
// library, which becomes the current one. True when the file was replaced.
// Headless, the question is answered No and nothing changes.
bool OfferToReplaceDamagedLibraries(DamageCheck check = DamageCheck::Thorough);
QString ReplaceDamagedLibrariesQuestion(const QString& path, const QString& keptAs,
                                        DatabaseFileState state = DatabaseFileState::Damaged);

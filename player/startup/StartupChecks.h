#pragma once
// The splash's start-up checks and the texts it shows.
#include "common/DamagedDatabase.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

// "8.1" when the revision is 0, "8.1.9" otherwise.
QString SplashVersionText(int major, int minor, int revision);
// "December 17, 2026 @ 3:04:05 pm".
QString StartTimeText(const QDateTime& when);

// Reads MusicPath, ImagesPath and CurrentMusicLibrary into their globals
// with their defaults (an empty library name means "MusicLibrary1").
void ReadStartupPaths();
// The question of a start without songs; names the library when it does
// not exist at all.
QString NoSongsQuestion(const QString& missingLibrary = {});
// True when the current library holds a song; otherwise, after asking
// whether to start the Configurator (and starting it on Yes), false. A
// current library that does not exist, and a library database that cannot
// be used (damaged on any page, a folder, another program's database), are
// asked about the same way.
bool CheckLibrary();

// True when the main database opens. A damaged one, a folder in its place
// or another program's database under its name is first offered to be set
// aside, kept under a name that says so, and made anew with the delivered
// skin (with what can still be read of a damaged file's saved queue);
// without a Yes, or when that fails, false.
bool CheckMainDatabase();
// The questions about a main database that cannot be used (to be kept as
// `keptAs`) and a library database that cannot be used.
QString DamagedMainDatabaseQuestion(const QString& path, const QString& keptAs,
                                    DatabaseFileState state = DatabaseFileState::Damaged);
QString DamagedLibrariesQuestion(const QString& path, DatabaseFileState state = DatabaseFileState::Damaged);

// Starts another program (its executable's path), detached; true when it
// started. Tests replace it.
using ProgramLauncher = std::function<bool(const QString& program, const QStringList& args)>;
ProgramLauncher SetProgramLauncher(ProgramLauncher launcher);
// Starts velmora-configurator (CompanionProgram) with the arguments; a
// start that fails is told, naming the program.
bool StartConfigurator(const QStringList& args = {});

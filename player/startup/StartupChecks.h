#pragma once
// The splash's start-up checks and the texts it shows.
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
// current library that does not exist, and a damaged library database,
// are asked about the same way.
bool CheckLibrary();

// True when the main database opens. A damaged one is first offered to be
// set aside, kept under a name that says so, and made anew with the
// delivered skin; without a Yes, or when that fails, false.
bool CheckMainDatabase();
// The questions about a damaged main database (to be kept as `keptAs`)
// and a damaged library database.
QString DamagedMainDatabaseQuestion(const QString& path, const QString& keptAs);
QString DamagedLibrariesQuestion(const QString& path);

// Starts another program (its executable's path), detached; true when it
// started. Tests replace it.
using ProgramLauncher = std::function<bool(const QString& program, const QStringList& args)>;
ProgramLauncher SetProgramLauncher(ProgramLauncher launcher);
// Starts velmora-configurator (CompanionProgram) with the arguments; a
// start that fails is told, naming the program.
bool StartConfigurator(const QStringList& args = {});

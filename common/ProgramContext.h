#pragma once
// Which program is running and where its folder is. Shared helpers whose
// behaviour differs between the player and the Configurator ask here, so
// that common/ never has to link either program.
#include <QString>
#include <functional>

enum class VelmoraProgram { Player, Configurator, Tool };

void SetCurrentProgram(VelmoraProgram program);
VelmoraProgram CurrentProgram();
inline bool IsConfigurator() { return CurrentProgram() == VelmoraProgram::Configurator; }

// The program folder: VELMORA_HOME when set, else the executable's folder.
QString ProgramFolder();
// Override for tests and tools; an empty text returns to the default.
void SetProgramFolder(const QString& folder);

// The executable of another of the programs ("velmora",
// "velmora-configurator", "velmora-ostravel"): the one beside this
// program's own executable, else the one in the program folder. A program
// folder named by VELMORA_HOME need not hold the programs.
QString CompanionProgram(const QString& executable);

// Fills gstrMainDBPath, gstrSettingsDBPath, gstrLibrariesDBPath (and the
// older libraries path) from the program folder.
void InitDatabasePaths(const QString& folder = ProgramFolder());

// Has this program's file writes note their part files in the program
// folder's ".velmora-writes", and removes the parts that writes of an
// earlier run, killed half-way, left behind. Each program calls it as it
// starts.
void TidyKilledWrites(const QString& folder = ProgramFolder());

// Has the writes of the music folder's files (covers, side files, tags,
// lyrics files) go below the music folder of the setting MusicPath, read
// at each write, with no link on the way. Each program calls it as it
// starts.
void GuardMusicFolderWrites();

// The name the program uses for itself in messages ("Velmora",
// "Velmora Configurator").
QString ProgramDisplayName();

// A status line sink (the splash's status label while starting up).
using StatusSink = std::function<void(const QString&)>;
void SetStatusSink(StatusSink sink);
void ShowStatus(const QString& text);

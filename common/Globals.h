#pragma once
// Program-wide values shared by every program. The start-up (player splash,
// Configurator splash) fills the database paths before the first data call.
#include <QString>

inline QString gstrMainDBPath;
inline QString gstrSettingsDBPath;
inline QString gstrLibrariesDBPath;
// The Configurator's older libraries file (selector 4 of its queries).
inline QString gstrPreviousLibrariesDBPath;

inline QString gstrCurrentMusicLibrary = QStringLiteral("MusicLibrary1");

// Name of the module and procedure that last reported an error.
inline QString gstrErrorModule;
inline QString gstrErrorProcedure;

inline bool gblnBuildInProgress = false;
inline bool gblnCancelBuild = false;
inline bool gblnUseSkins = false;
inline bool gblnStartingUp = false;
inline bool gblnSettingsApplied = false;

inline float gsngAutoDJIdle = 0.0f;

// Design file names of the three databases and the older libraries files.
inline constexpr const char* kMainDBFile = "Velmora81.mdb";
inline constexpr const char* kSettingsDBFile = "VLMRSettings.mdb";
inline constexpr const char* kLibrariesDBFile = "VLMRLibraries81.mdb";
inline constexpr const char* kPreviousLibrariesDBFile = "VLMRLibraries8.mdb";
inline constexpr const char* kOldestLibrariesDBFile = "VLMRLibraries.mdb";

#pragma once
// Program-wide values shared by every program, as two values: where the
// databases are, and the program's other shared values. Each keeps its
// program-wide name (gstrMainDBPath, ...), a reference to its member, so
// either can be reset, saved and put back as one value.
#include <QString>

// The start-up (player splash, Configurator splash) fills the database
// paths before the first data call.
struct DatabasePaths {
    QString gstrMainDBPath;
    QString gstrSettingsDBPath;
    QString gstrLibrariesDBPath;
    // The Configurator's older libraries file (selector 4 of its queries).
    QString gstrPreviousLibrariesDBPath;
};

struct ProgramValues {
    QString gstrCurrentMusicLibrary = QStringLiteral("MusicLibrary1");

    // Name of the module and procedure that last reported an error.
    QString gstrErrorModule;
    QString gstrErrorProcedure;

    bool gblnBuildInProgress = false;
    bool gblnCancelBuild = false;
    bool gblnUseSkins = false;
    bool gblnStartingUp = false;
    bool gblnSettingsApplied = false;

    float gsngAutoDJIdle = 0.0f;
};

inline constinit DatabasePaths gDatabasePaths;
inline ProgramValues gProgramValues;

// The shared values back to their values at program start. The database
// paths stay: they say where the program's files are, not how it behaves.
inline void ResetProgramValues()
{
    gProgramValues = ProgramValues{};
}

// The values under their program-wide names.
inline QString& gstrMainDBPath = gDatabasePaths.gstrMainDBPath;
inline QString& gstrSettingsDBPath = gDatabasePaths.gstrSettingsDBPath;
inline QString& gstrLibrariesDBPath = gDatabasePaths.gstrLibrariesDBPath;
inline QString& gstrPreviousLibrariesDBPath = gDatabasePaths.gstrPreviousLibrariesDBPath;

inline QString& gstrCurrentMusicLibrary = gProgramValues.gstrCurrentMusicLibrary;
inline QString& gstrErrorModule = gProgramValues.gstrErrorModule;
inline QString& gstrErrorProcedure = gProgramValues.gstrErrorProcedure;
inline bool& gblnBuildInProgress = gProgramValues.gblnBuildInProgress;
inline bool& gblnCancelBuild = gProgramValues.gblnCancelBuild;
inline bool& gblnUseSkins = gProgramValues.gblnUseSkins;
inline bool& gblnStartingUp = gProgramValues.gblnStartingUp;
inline bool& gblnSettingsApplied = gProgramValues.gblnSettingsApplied;
inline float& gsngAutoDJIdle = gProgramValues.gsngAutoDJIdle;

// Design file names of the three databases and the older libraries files.
inline constexpr const char* kMainDBFile = "Velmora81.mdb";
inline constexpr const char* kSettingsDBFile = "VLMRSettings.mdb";
inline constexpr const char* kLibrariesDBFile = "VLMRLibraries81.mdb";
inline constexpr const char* kPreviousLibrariesDBFile = "VLMRLibraries8.mdb";
inline constexpr const char* kOldestLibrariesDBFile = "VLMRLibraries.mdb";

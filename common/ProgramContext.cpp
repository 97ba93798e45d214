/*
 * Holds the program-wide choices made at start-up and answers questions about folders and names
 * from them. The program kind, folder override and status sink are file-level variables with no
 * lock, set through plain setters. ProgramFolder is worked out afresh at each call, and
 * CompanionProgram falls back on it.
 */
#include "common/ProgramContext.h"

#include "common/ContactSettings.h"
#include "common/Globals.h"
#include "platform/SafeFileWrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
VelmoraProgram gProgram = VelmoraProgram::Player;
QString gFolderOverride;
StatusSink gStatusSink;
} // namespace

void SetCurrentProgram(VelmoraProgram program) { gProgram = program; }
VelmoraProgram CurrentProgram() { return gProgram; }

QString ProgramFolder()
{
    // An empty override counts as unset, so the lookups below decide.
    if (!gFolderOverride.isEmpty())
        return gFolderOverride;
    const QByteArray env = qgetenv("VELMORA_HOME");
    if (!env.isEmpty())
        return QDir::cleanPath(QString::fromLocal8Bit(env));
    // applicationDirPath needs the application object; before one exists the current directory is
    // used, so early and late calls can differ.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void SetProgramFolder(const QString& folder) { gFolderOverride = folder; }

QString CompanionProgram(const QString& executable)
{
    if (QCoreApplication::instance()) {
        const QFileInfo beside(QDir(QCoreApplication::applicationDirPath()).filePath(executable));
        if (beside.isFile() && beside.isExecutable())
            return beside.filePath();
    }
    // Returned without a check that the file exists.
    return QDir(ProgramFolder()).filePath(executable);
}

void InitDatabasePaths(const QString& folder)
{
    const QDir dir(folder);
    gstrMainDBPath = dir.filePath(kMainDBFile);
    gstrSettingsDBPath = dir.filePath(kSettingsDBFile);
    gstrLibrariesDBPath = dir.filePath(kLibrariesDBFile);
    // The oldest name is taken whenever this file is missing, even if neither exists.
    const QString previous = dir.filePath(kPreviousLibrariesDBFile);
    gstrPreviousLibrariesDBPath = QFileInfo::exists(previous) ? previous : dir.filePath(kOldestLibrariesDBFile);
}

void TidyKilledWrites(const QString& folder)
{
    SetPartNotesFolder(QDir(folder).filePath(QStringLiteral(".velmora-writes")));
    RemoveNotedStaleParts();
}

void GuardMusicFolderWrites()
{
    // Quietly: a write never starts a report of its own about the settings.
    SetMusicFolderSource([] { return ReadSettingQuietly(QStringLiteral("MusicPath")).trimmed(); });
}

QString ProgramDisplayName()
{
    switch (gProgram) {
    case VelmoraProgram::Configurator: return QStringLiteral("Velmora Configurator");
    default: return QStringLiteral("Velmora");
    }
}

void SetStatusSink(StatusSink sink) { gStatusSink = std::move(sink); }

void ShowStatus(const QString& text)
{
    // Calling an empty std::function throws, so without a sink the text is dropped.
    if (gStatusSink)
        gStatusSink(text);
}

#include "player/startup/StartupChecks.h"

#include "common/Database.h"
#include "common/ErrorReport.h"
#include "common/Globals.h"
#include "common/LibraryNames.h"
#include "common/ProgramContext.h"
#include "common/SettingsStore.h"
#include "skins/SkinGlobals.h"
#include "player/startup/StartupState.h"

#include <QDir>
#include <QLocale>
#include <QProcess>

namespace {

ProgramLauncher& Launcher()
{
    static ProgramLauncher launcher;
    return launcher;
}

const QString kConfiguratorProgram = QStringLiteral("velmora-configurator");

} // namespace

QString SplashVersionText(int major, int minor, int revision)
{
    if (revision == 0)
        return QStringLiteral("%1.%2").arg(major).arg(minor);
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(revision);
}

QString StartTimeText(const QDateTime& when)
{
    return QLocale::c().toString(when, QStringLiteral("MMMM d, yyyy @ h:mm:ss ap"));
}

void ReadStartupPaths()
{
    InitDatabasePaths(ProgramFolder());
    gstrMusicPath = ReadSetting(QStringLiteral("MusicPath"));
    gstrImagesPath = ReadSetting(QStringLiteral("ImagesPath"));
    if (gstrImagesPath.isEmpty())
        gstrImagesPath = QDir(ProgramFolder()).filePath(QStringLiteral("Images"));
    // An empty setting names the first library, which always exists.
    gstrCurrentMusicLibrary = ReadSetting(QStringLiteral("CurrentMusicLibrary"));
    if (gstrCurrentMusicLibrary.isEmpty())
        gstrCurrentMusicLibrary = QStringLiteral("MusicLibrary1");
}

QString NoSongsQuestion(const QString& missingLibrary)
{
    // A library that is gone (deleted, or never built under that name) is
    // met as an empty one: the operator is sent to the Configurator.
    const QString opening =
        missingLibrary.isEmpty()
            ? QStringLiteral("There are no songs in your Music Library.  You must build your Music Library before "
                             "attempting to start Velmora.")
            : QStringLiteral("The Music Library '") + missingLibrary
                  + QStringLiteral("' does not exist.  You must choose or build a Music Library before attempting "
                                   "to start Velmora.");
    return opening
           + QStringLiteral("\n\nTo build your Music Library, you must start 'Velmora Configurator' and click the "
                            "'Build Music Library' button.\n\nWould you like to start Velmora Configurator now?");
}

bool CheckLibrary()
{
    ReadStartupPaths();
    if (!CheckDatabaseExists(gstrMainDBPath))
        return false;
    const QString table = LibraryTableSql(gstrCurrentMusicLibrary);
    if (!table.isEmpty()) {
        const auto count = GetRecordset(QStringLiteral("SELECT Count(*) FROM ") + table, Db::Libraries);
        if (!count)
            return false;
        if (!count->Eof() && count->Field(0).toLongLong() != 0)
            return true;
    }
    const QString question = NoSongsQuestion(table.isEmpty() ? gstrCurrentMusicLibrary : QString());
    if (AskQuestion(question, QStringLiteral("Velmora")) == kAnswerYes)
        gblnConfiguratorStartedInstead = StartConfigurator();
    return false;
}

ProgramLauncher SetProgramLauncher(ProgramLauncher launcher)
{
    ProgramLauncher previous = std::move(Launcher());
    Launcher() = std::move(launcher);
    return previous;
}

bool StartConfigurator(const QStringList& args)
{
    if (Launcher())
        return Launcher()(kConfiguratorProgram, args);
    return QProcess::startDetached(QDir(ProgramFolder()).filePath(kConfiguratorProgram), args, ProgramFolder());
}

#include "player/startup/StartupChecks.h"

#include "common/DamagedDatabase.h"
#include "common/Database.h"
#include "common/ErrorReport.h"
#include "common/Globals.h"
#include "common/LibraryNames.h"
#include "common/ProgramContext.h"
#include "common/Schema.h"
#include "common/SettingsStore.h"
#include "skins/ClassicSkinArt.h"
#include "skins/SkinGlobals.h"
#include "player/startup/StartupState.h"

#include <QDateTime>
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
const QString kDamagedTitle = QStringLiteral("Database Damaged");


// The library database cannot be mended here: the Configurator sets it
// aside and builds the library again. The player ends either way.
bool OfferConfiguratorForDamagedLibraries()
{
    if (AskQuestion(DamagedLibrariesQuestion(gstrLibrariesDBPath), kDamagedTitle) == kAnswerYes)
        gblnConfiguratorStartedInstead = StartConfigurator();
    return false;
}

// The damaged file is kept; the new one has every table, the default rows
// and the delivered skin, which becomes the active one (the skins in the
// damaged file cannot be read).
bool ReplaceDamagedMainDatabase()
{
    const QString keptAs = DamagedFileName(gstrMainDBPath, QDateTime::currentDateTime());
    if (AskQuestion(DamagedMainDatabaseQuestion(gstrMainDBPath, keptAs), kDamagedTitle) != kAnswerYes)
        return false;
    QString error;
    if (!SetDamagedFileAside(gstrMainDBPath, keptAs, &error) || !EnsureDatabaseFile(gstrMainDBPath, &error)
        || !SeedClassicSkinRows()) {
        ShowErrorMessage({.message = QStringLiteral("The damaged main database could not be replaced:") + PathParagraph(gstrMainDBPath)
                                     + error + QStringLiteral("\n\nVelmora cannot start without it."),
                          .icon = MessageIcon::Error,
                          .title = kDamagedTitle,
                          .fatal = false});
        return false;
    }
    const QString classic = QLatin1String(kClassicSkinName);
    if (ReadSetting(QStringLiteral("ActiveSkin")) != classic)
        WriteSetting(QStringLiteral("ActiveSkin"), classic);
    gstrActiveSkin = classic;
    return true;
}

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
    if (IsDamagedDatabase(Db::Libraries, DamageCheck::Quick))
        return OfferConfiguratorForDamagedLibraries();
    const QString table = LibraryTableSql(gstrCurrentMusicLibrary);
    if (!table.isEmpty()) {
        const QString sql = QStringLiteral("SELECT Count(*) FROM ") + table;
        const DbResult<Recordset> count = QueryDatabase(sql, Db::Libraries);
        if (!count.Ok()) {
            if (count.error.Damaged())
                return OfferConfiguratorForDamagedLibraries();
            ReportQueryError(count.error, sql);
            return false;
        }
        if (!count.value->Eof() && count.value->Field(0).toLongLong() != 0)
            return true;
    }
    const QString question = NoSongsQuestion(table.isEmpty() ? gstrCurrentMusicLibrary : QString());
    if (AskQuestion(question, QStringLiteral("Velmora")) == kAnswerYes)
        gblnConfiguratorStartedInstead = StartConfigurator();
    return false;
}

bool CheckMainDatabase()
{
    if (IsDamagedDatabase(Db::Main, DamageCheck::Thorough) && !ReplaceDamagedMainDatabase())
        return false;
    return CheckDatabaseExists(gstrMainDBPath);
}

QString DamagedMainDatabaseQuestion(const QString& path, const QString& keptAs)
{
    return QStringLiteral("The main database is damaged and cannot be read:") + PathParagraph(path)
           + QStringLiteral("It holds the skins, the equalizer presets and the saved queue; Velmora cannot start "
                            "without it.\n\nVelmora can set the damaged file aside, keeping it as:")
           + PathParagraph(keptAs)
           + QStringLiteral("and make a new main database with the delivered skin, Classic, which becomes the active "
                            "skin. Your Music Libraries, the play history and your other settings stay as they "
                            "are.\n\nSet the damaged file aside and make a new main database now?");
}

QString DamagedLibrariesQuestion(const QString& path)
{
    return QStringLiteral("The library database is damaged and cannot be read:") + PathParagraph(path)
           + QStringLiteral("It holds your Music Libraries and the play history; Velmora cannot start without "
                            "it.\n\nVelmora Configurator can set the damaged file aside, keeping it under another "
                            "name, and make a new one; then click 'Build Music Library' to build your Music Library "
                            "again.\n\nWould you like to start Velmora Configurator now?");
}

ProgramLauncher SetProgramLauncher(ProgramLauncher launcher)
{
    ProgramLauncher previous = std::move(Launcher());
    Launcher() = std::move(launcher);
    return previous;
}

bool StartConfigurator(const QStringList& args)
{
    const QString program = CompanionProgram(kConfiguratorProgram);
    const bool started =
        Launcher() ? Launcher()(program, args) : QProcess::startDetached(program, args, ProgramFolder());
    if (!started)
        ShowErrorMessage({.message = QStringLiteral("Velmora could not start Velmora Configurator:\n\n") + program,
                          .icon = MessageIcon::Information,
                          .title = QStringLiteral("For Your Information..."),
                          .fatal = false});
    return started;
}

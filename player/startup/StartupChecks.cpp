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
#include "player/queue/QueueTable.h"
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

// The library database cannot be mended here: the Configurator sets it
// aside and builds the library again. The player ends either way.
bool OfferConfiguratorForUnusableLibraries(DatabaseFileState state)
{
    if (AskQuestion(DamagedLibrariesQuestion(gstrLibrariesDBPath, state), UnusableFileTitle(state)) == kAnswerYes)
        gblnConfiguratorStartedInstead = StartConfigurator();
    return false;
}

// What became of the file set aside, and of the saved queue it held.
QString MainDatabaseReplacedMessage(DatabaseFileState state, const QString& keptAs, int songsBack)
{
    QString text = (state == DatabaseFileState::Damaged ? QStringLiteral("The damaged main database is kept as:")
                                                        : QStringLiteral("What stood in the main database's place is "
                                                                         "kept as:"))
                   + PathParagraph(keptAs) + QStringLiteral("A new main database was made with the delivered skin, Classic.");
    if (state != DatabaseFileState::Damaged)
        return text;
    const QString queue =
        songsBack > 0 ? QStringLiteral("%1 of the saved queue could still be read and %2 back in the queue.")
                            .arg(songsBack == 1 ? QStringLiteral("1 song") : QStringLiteral("%1 songs").arg(songsBack),
                                 songsBack == 1 ? QStringLiteral("is") : QStringLiteral("are"))
        : songsBack == 0 ? QStringLiteral("No song of the saved queue could be read.")
                         : QStringLiteral("The songs of the saved queue could not be written into the new file.");
    return text + QStringLiteral("\n\n") + queue;
}

// The file is kept; the new one has every table, the default rows and the
// delivered skin, which becomes the active one (the skins in the file kept
// cannot be read), and what can still be read of a damaged file's saved
// queue, so that the songs patrons paid for are not lost.
bool ReplaceMainDatabase(DatabaseFileState state)
{
    const QString keptAs = DamagedFileName(gstrMainDBPath, QDateTime::currentDateTime(), SetAsideWord(state));
    if (AskQuestion(DamagedMainDatabaseQuestion(gstrMainDBPath, keptAs, state), UnusableFileTitle(state)) != kAnswerYes)
        return false;
    QString error;
    if (!SetDamagedFileAside(gstrMainDBPath, keptAs, &error) || !EnsureDatabaseFile(gstrMainDBPath, &error)
        || !SeedClassicSkinRows()) {
        ShowErrorMessage({.message = QStringLiteral("The main database could not be replaced:") + PathParagraph(gstrMainDBPath)
                                     + error + QStringLiteral("\n\nVelmora cannot start without it."),
                          .icon = MessageIcon::Error,
                          .title = UnusableFileTitle(state),
                          .fatal = false});
        return false;
    }
    const QString classic = QLatin1String(kClassicSkinName);
    if (ReadSetting(QStringLiteral("ActiveSkin")) != classic)
        WriteSetting(QStringLiteral("ActiveSkin"), classic);
    gstrActiveSkin = classic;
    const int songsBack = state == DatabaseFileState::Damaged ? CarryOverSavedQueue(keptAs) : 0;
    // Read before the start goes on, as the question was: a message beside
    // the window would give way to the next one the start shows.
    ShowErrorMessage({.message = MainDatabaseReplacedMessage(state, keptAs, songsBack),
                      .icon = MessageIcon::Information,
                      .title = QStringLiteral("Main Database Replaced"),
                      .fatal = false});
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
    // Every page is looked at: a page that does not read anywhere in the
    // file is met here, where the Configurator can be offered, and not by
    // the first read of the library.
    if (const DatabaseFileState state = ExamineDatabaseFile(Db::Libraries, DamageCheck::Thorough);
        state != DatabaseFileState::InOrder)
        return OfferConfiguratorForUnusableLibraries(state);
    const QString table = LibraryTableSql(gstrCurrentMusicLibrary);
    if (!table.isEmpty()) {
        const QString sql = QStringLiteral("SELECT Count(*) FROM ") + table;
        const DbResult<Recordset> count = QueryDatabase(sql, Db::Libraries);
        if (!count.Ok()) {
            if (count.error.Damaged())
                return OfferConfiguratorForUnusableLibraries(DatabaseFileState::Damaged);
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
    if (const DatabaseFileState state = ExamineDatabaseFile(Db::Main, DamageCheck::Thorough);
        state != DatabaseFileState::InOrder && !ReplaceMainDatabase(state))
        return false;
    return CheckDatabaseExists(gstrMainDBPath);
}

QString DamagedMainDatabaseQuestion(const QString& path, const QString& keptAs, DatabaseFileState state)
{
    const bool damaged = state == DatabaseFileState::Damaged;
    const QString thing = SetAsideThing(state);
    return UnusableFileParagraph(Db::Main, state, path) + UnusableFileSubject(Db::Main, state)
           + QStringLiteral(" holds the skins, the equalizer presets and the saved queue; Velmora cannot start without "
                            "it.\n\nVelmora can set %1 aside, keeping it as:")
                 .arg(thing)
           + PathParagraph(keptAs)
           + QStringLiteral("and make a new main database, with the delivered skin Classic as the active skin")
           + (damaged ? QStringLiteral("; the songs of the saved queue that can still be read come back") : QString())
           + QStringLiteral(". Your Music Libraries and settings stay as they are.\n\n"
                            "Set %1 aside and make a new main database now?")
                 .arg(thing);
}

QString DamagedLibrariesQuestion(const QString& path, DatabaseFileState state)
{
    return UnusableFileParagraph(Db::Libraries, state, path)
           + UnusableFileSubject(Db::Libraries, state)
           + QStringLiteral(" holds your Music Libraries and the play history; Velmora cannot start without it.\n\nVelmora Configurator can set %1 aside, keeping it under another "
                            "name, and make a new one; then click 'Build Music Library' to build your Music Library "
                            "again.\n\nWould you like to start Velmora Configurator now?")
                 .arg(SetAsideThing(state));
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

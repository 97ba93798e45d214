/*
 * Carries out library work on the library tables and on the CurrentMusicLibrary setting. Deleting
 * takes two steps: PlanLibraryDelete only decides, giving a refusal, a replacement or an empty
 * plan, and DeleteMusicLibrary acts on the replacement name it is handed. The other functions
 * create, count and clear tables, run the transfer from older libraries, rename old library files
 * and open the help and folder dialogs.
 */
#include "configurator/window/LibraryActions.h"

#include "common/BrowseForFolder.h"
#include "common/Database.h"
#include "common/LibraryNames.h"
#include "common/ProgramContext.h"
#include "common/SettingsStore.h"
#include "common/frmHelp.h"
#include "configurator/library/BuildView.h"
#include "configurator/library/LibraryTables.h"
#include "configurator/library/LibraryTransfer.h"
#include "configurator/window/BuildWindowView.h"
#include "configurator/window/frmStartUp.h"

#include <QDir>
#include <QFile>

qint64 LibrarySongCount(const QString& library)
{
    return CountLibraryRows(library, kLibrariesDB).value_or(0);
}

bool CreateNewLibrary(const QString& name) { return CreateMusicLibrary(name); }

QString PlayerMusicLibrary()
{
    const QString name = ReadSetting(QStringLiteral("CurrentMusicLibrary"));
    return name.isEmpty() ? QStringLiteral("MusicLibrary1") : name;
}

LibraryDeletePlan PlanLibraryDelete(const QString& name, const QStringList& libraries, bool playerRunning)
{
    LibraryDeletePlan plan;
    // An empty plan, with neither refusal nor switchTo, means the setting names another library
    // and can stay as it is.
    if (name != PlayerMusicLibrary())
        return plan;
    if (playerRunning) {
        plan.refusal = QStringLiteral("You cannot delete the Music Library '") + name
                       + QStringLiteral("' because Velmora is playing from it right now.  Close Velmora, or choose "
                                        "another Music Library for it, before deleting this one.");
        return plan;
    }
    // The player moves to a library that holds songs where there is one,
    // so that it still starts.
    for (const QString& other : libraries) {
        // The first other library is the fallback and the first one with songs wins: with A (0
        // rows), B (0) and C (12), switchTo is A, then C, and the loop ends. A library that cannot
        // be counted ranks as empty.
        if (other == name)
            continue;
        if (plan.switchTo.isEmpty())
            plan.switchTo = other;
        if (LibrarySongCount(other) > 0) {
            plan.switchTo = other;
            break;
        }
    }
    if (!plan.switchTo.isEmpty())
        return plan;
    plan.refusal = QStringLiteral("You cannot delete the Music Library '") + name
                   + QStringLiteral("' because it is the only existing Music Library.");
    return plan;
}

bool DeleteMusicLibrary(const QString& name, const QString& switchTo)
{
    if (!switchTo.isEmpty()) {
        WriteSetting(QStringLiteral("CurrentMusicLibrary"), switchTo);
        // The player must never be left naming the dropped table.
        if (ReadSetting(QStringLiteral("CurrentMusicLibrary")) != switchTo)
            return false;
    }
    // The setting has moved by now, so a failed drop must restore it. Writing back name is right
    // for a planned delete, as the plan fills switchTo only when name was the player's library.
    const bool dropped = DropLibraryTable(name);
    if (!dropped && !switchTo.isEmpty())
        WriteSetting(QStringLiteral("CurrentMusicLibrary"), name);
    return dropped;
}

bool ClearLibrary(const QString& name)
{
    const QString table = LibraryTableSql(name);
    if (table.isEmpty())
        return false;
    // True needs both the delete and the commit to succeed; a failed delete skips the commit.
    DbTransaction transaction(Db::Libraries);
    return ExecuteSQLCommand(QStringLiteral("DELETE FROM ") + table, Db::Libraries) && transaction.Commit();
}

void OfferLibraryTransfer(frmStartUp& window)
{
    // The view registers itself as the build view for as long as it lives, so it has to exist
    // before the transfer starts. Flush then shows the last captions still waiting.
    BuildWindowView view(window);
    TransferPreviousMusicLibraries();
    view.Flush();
}

void RetireOlderLibraryFiles()
{
    const QDir folder(ProgramFolder());
    for (const auto& [from, to] : {std::pair{"VLMRLibraries8.mdb", "VLMRLibraries8OLD.mdb"},
                                   std::pair{"VLMRLibraries.mdb", "VLMRLibrariesOLD.mdb"}}) {
        const QString source = folder.filePath(QString::fromLatin1(from));
        if (!QFile::exists(source))
            continue;
        const QString target = folder.filePath(QString::fromLatin1(to));
        // QFile::rename does not overwrite, so an OLD file from an earlier run has to go first.
        QFile::remove(target);
        QFile::rename(source, target);
    }
}

void ShowConfiguratorHelp(QWidget* owner)
{
    gblnMainHelpPage = true;
    frmHelp help(owner);
    help.exec();
    gblnMainHelpPage = false;
}

QString BrowseMusicFolder(QWidget* owner, const QString& start)
{
    return BrowseForFolder(owner, QStringLiteral("Choose the folder that holds your music"), start);
}

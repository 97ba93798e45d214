#include "configurator/window/LibraryActions.h"

#include "common/BrowseForFolder.h"
#include "common/Database.h"
#include "common/LibraryNames.h"
#include "common/ProgramContext.h"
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

bool DropLibrary(const QString& name) { return DropLibraryTable(name); }

bool ClearLibrary(const QString& name)
{
    const QString table = LibraryTableSql(name);
    if (table.isEmpty())
        return false;
    DbTransaction transaction(Db::Libraries);
    return ExecuteSQLCommand(QStringLiteral("DELETE FROM ") + table, Db::Libraries) && transaction.Commit();
}

void OfferLibraryTransfer(frmStartUp& window)
{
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

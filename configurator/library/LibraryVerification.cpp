/*
 * Removes the rows of the current library whose files no longer exist. One pass over the table
 * gathers the orphaned paths without changing anything, a single transaction then deletes them,
 * and the counting and logging follow the commit. Paths the scan has met or could not reach are
 * settled from the caller's lists before the disk is asked.
 */
#include "configurator/library/LibraryVerification.h"

#include "configurator/library/BuildLog.h"
#include "configurator/library/BuildState.h"
#include "configurator/library/BuildView.h"

#include "common/Database.h"
#include "common/ErrorReport.h"
#include "common/Globals.h"
#include "common/LibraryNames.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <sys/stat.h>

bool PathIsGone(const QString& path)
{
    if (path.isEmpty())
        return true;
    struct stat st {};
    // lstat looks at the entry itself, so a link whose target is missing still counts as present.
    // Errors such as EACCES give false, which keeps the row.
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0)
        return false;
    return errno == ENOENT || errno == ENOTDIR;
}

bool CleanLibrary(const QSet<QString>* seenPresent, const QStringList* unlistedFolders)
{
    BuildView& view = CurrentBuildView();
    view.HideBuildPreview();
    // Reset before the first early return, so a failed run leaves 0 and not the previous build's
    // number.
    glngOrphanedRecords = 0;

    const QString table = LibraryTableSql(gstrCurrentMusicLibrary);
    if (table.isEmpty())
        return false;
    const auto rs = GetRecordset(QStringLiteral("SELECT Filename, FileDateTimeLow, FileDateTimeHigh FROM ") + table
                                     + QStringLiteral(" ORDER BY rowid"),
                                 kLibrariesDB);
    if (!rs)
        return false;

    QStringList orphans;
    for (const QVariantList& row : rs->Rows()) {
        if (row.value(0).isNull())
            continue; // no path to look for, and no key to delete by
        const QString path = row.value(0).toString();
        view.SetWindowCaption(QStringLiteral("Velmora Configurator - Verifying Music Library..."));
        view.SetCurrentFile(path);
        // A file the scan just met is there; only the others are looked up.
        if (seenPresent && seenPresent->contains(path))
            continue;
        // This is a plain text prefix test: an entry "/music/Rock/" keeps "/music/Rock/a.mp3" but
        // not "/music/Rock2/a.mp3".
        if (unlistedFolders && std::any_of(unlistedFolders->cbegin(), unlistedFolders->cend(),
                                           [&path](const QString& folder) { return path.startsWith(folder); }))
            continue;
        if (PathIsGone(path))
            orphans.append(path);
    }
    if (orphans.isEmpty())
        return true;

    // All orphans go together: an interrupted verification never leaves
    // half of them deleted.
    DbTransaction transaction(Db::Libraries);
    const bool deleted = transaction.IsActive();
    // The binary collation makes the match exact in case, so deleting "a.mp3" cannot take the row
    // of "A.mp3" with it.
    const QString sql = QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE Filename = ? COLLATE BINARY");
    for (qsizetype i = 0; deleted && i < orphans.size(); ++i) {
        if (!ExecuteSQLCommand(sql, Db::Libraries, {orphans[i]})) {
            transaction.Rollback();
            return false; // reported by the data layer; every row stays
        }
    }
    if (!deleted || !transaction.Commit()) {
        ReportUnexpectedError(QStringLiteral("frmStartUp"), QStringLiteral("CleanLibrary"), 0,
                              QStringLiteral("The library is busy; its orphaned rows stay until the next build."));
        return false;
    }

    bool logged = true;
    for (const QString& path : orphans) {
        ++glngOrphanedRecords;
        // The call stands left of && so that later orphans are still logged after one entry fails.
        // The rows are already deleted here, so a false result from this point concerns the log
        // alone.
        logged = WriteOrphanLogEntry(path) && logged;
    }
    if (!logged)
        ReportUnexpectedError(QStringLiteral("frmStartUp"), QStringLiteral("CleanLibrary"), 0,
                              QStringLiteral("The build log could not be written: ") + gstrLogFileName);
    return logged;
}

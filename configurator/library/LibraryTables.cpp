/*
 * Checks a library name, puts it quoted into an SQL statement and hands that to the shared data
 * layer. A table name cannot be bound as a parameter, so functions that build statements refuse an
 * invalid name before any SQL is made. Creating a library also makes its indexes inside the same
 * transaction. Refilling the list box joins the tables found with the stored setting and leaves
 * the choice in gstrCurrentMusicLibrary.
 */
#include "configurator/library/LibraryTables.h"

#include "common/Database.h"
#include "common/Globals.h"
#include "common/LibraryNames.h"
#include "common/LibraryTable.h"
#include "common/SettingsStore.h"
#include "common/SqlText.h"


namespace {

const QString kDefaultLibrary = QStringLiteral("MusicLibrary1");

} // namespace

QString LibraryNameFromInput(const QString& typed)
{
    // "Road Trip 2" becomes "Road_Trip_2"; other characters pass unchanged, so the result may
    // still fail IsValidLibraryName.
    QString name = typed;
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    return name;
}

std::optional<qint64> CountLibraryRows(const QString& name, int selector)
{
    if (!IsValidLibraryName(name))
        return std::nullopt;
    const auto rs = GetRecordset(QStringLiteral("SELECT Count(*) FROM ") + QuoteIdentifier(name), selector, {}, false);
    if (!rs || !rs->IsOpen() || rs->RecordCount() == 0)
        return std::nullopt;
    return rs->Rows().front().value(0).toLongLong();
}

bool CreateMusicLibrary(const QString& name)
{
    if (!IsValidLibraryName(name))
        return false;
    const bool exists = LibraryTableExists(name);
    // A table that exists but cannot be counted is taken to hold one row, so it is refused rather
    // than dropped.
    if (exists && CountLibraryRows(name, kLibrariesDB).value_or(1) > 0)
        return false;

    // An empty table is created again with the current column set; both
    // steps commit together so a failure keeps what was there.
    DbTransaction transaction(Db::Libraries);
    if (!transaction.IsActive())
        return false;
    const QString quoted = QuoteIdentifier(name);
    if (exists)
        ExecuteSQLCommand(QStringLiteral("DROP TABLE ") + quoted, Db::Libraries, {}, true);
    // Silent: the window reports a false result in its own words.
    ExecuteSQLCommand(LibraryTableDDL(quoted), Db::Libraries, {}, true);
    if (!LastDatabaseError().isEmpty() || !EnsureLibraryIndexes(name))
        return false;
    return transaction.Commit();
}

bool DropLibraryTable(const QString& name)
{
    if (!IsValidLibraryName(name))
        return false;
    return ExecuteSQLCommand(QStringLiteral("DROP TABLE ") + QuoteIdentifier(name), Db::Libraries);
}

bool EnsureLibraryIndexes(const QString& name)
{
    if (!IsValidLibraryName(name))
        return false;
    return ExecuteSQLCommand(LibraryIndexesDDL(name), Db::Libraries);
}

void GetMusicLibraries(LibraryListBox& box)
{
    const QStringList names = ListLibraryTables();
    if (!names.isEmpty()) {
        box.Clear();
        for (const QString& name : names)
            box.AddItem(name);
    }
    const QString current = ReadSetting(QStringLiteral("CurrentMusicLibrary"));
    gstrCurrentMusicLibrary = current.isEmpty() ? kDefaultLibrary : current;
    // Falling back to the first entry does not change gstrCurrentMusicLibrary here; it still holds
    // the unlisted name until the selection handler runs.
    if (!box.SelectText(gstrCurrentMusicLibrary))
        box.SelectIndex(0);
}

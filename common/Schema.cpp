/*
 * Creates the program's SQLite files and fills in tables they lack. EnsureDatabases goes through
 * the files, EnsureDatabaseFile picks the table list by file name, and EnsureFile opens the file
 * and adds what is missing in one transaction through a Builder. RestoreSettingsTable does the
 * same for the Settings table alone. Tables are matched by name only, so one that exists keeps its
 * columns and rows.
 */
#include "common/Schema.h"

#include "common/DefaultSettings.h"
#include "common/Globals.h"
#include "common/LibraryNames.h"
#include "common/LibraryTable.h"
#include "common/SqlText.h"
#include "common/SqliteFunctions.h"
#include "common/SqliteHandles.h"

#include <sqlite3.h>
#include <taglib/id3v1genres.h>

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr const char* kDefaultLibrary = "MusicLibrary1";


// One step of the routine; false sets the error text.
class Builder {
public:
    Builder(sqlite3* db, QString* error) : m_db(db), m_error(error) {}

    bool Exec(const QString& sql)
    {
        char* msg = nullptr;
        // sqlite3_exec runs every statement in the text, so a table and its indexes can go in one
        // call.
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &msg) == SQLITE_OK)
            return true;
        Fail(QString::fromUtf8(msg ? msg : sqlite3_errmsg(m_db)));
        // Freed only after Fail has copied the text; sqlite3_free accepts null.
        sqlite3_free(msg);
        return false;
    }

    bool TableExists(const QString& name)
    {
        // NOCASE because SQLite treats table names that differ only in case as the same table. A
        // failed prepare also answers false, with the error noted.
        SqliteStatement stmt(Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
        if (!stmt)
            return false;
        const QByteArray n = name.toUtf8();
        sqlite3_bind_text(stmt.get(), 1, n.constData(), -1, SQLITE_TRANSIENT);
        return sqlite3_step(stmt.get()) == SQLITE_ROW;
    }

    bool HasRows(const char* table)
    {
        // A table name cannot be bound as a parameter, so it is joined into the SQL unquoted; pass
        // only fixed, plain names.
        SqliteStatement stmt(Prepare(QByteArray("SELECT 1 FROM ").append(table).append(" LIMIT 1").constData()));
        return stmt && sqlite3_step(stmt.get()) == SQLITE_ROW;
    }

    QStringList Tables()
    {
        // The list includes SQLite's own tables, such as sqlite_sequence, which the AUTOINCREMENT
        // of History brings with it.
        QStringList names;
        SqliteStatement stmt(Prepare("SELECT name FROM sqlite_master WHERE type = 'table'"));
        while (stmt && sqlite3_step(stmt.get()) == SQLITE_ROW)
            names.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0))));
        return names;
    }

    // Inserts one row of texts per entry.
    bool InsertRows(const char* sql, const std::vector<QStringList>& rows)
    {
        SqliteStatement stmt(Prepare(sql));
        if (!stmt)
            return false;
        for (const QStringList& row : rows) {
            // A statement must be reset before it is bound again. Reset keeps the old bindings, so
            // a shorter row would repeat values of the row before it.
            sqlite3_reset(stmt.get());
            for (int i = 0; i < row.size(); ++i) {
                const QByteArray v = row[i].toUtf8();
                // Parameters count from 1, so row[0] fills the first question mark.
                // SQLITE_TRANSIENT makes SQLite copy the bytes, as v is gone before the step.
                sqlite3_bind_text(stmt.get(), i + 1, v.constData(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
            }
            if (sqlite3_step(stmt.get()) != SQLITE_DONE) {
                Fail(QString::fromUtf8(sqlite3_errmsg(m_db)));
                // Rows inserted before the failing one stay until the caller rolls back.
                return false;
            }
        }
        return true;
    }

private:
    sqlite3_stmt* Prepare(const char* sql)
    {
        // The caller owns the statement and puts it into a SqliteStatement, which finalizes it.
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            Fail(QString::fromUtf8(sqlite3_errmsg(m_db)));
            return nullptr;
        }
        return stmt;
    }

    void Fail(const QString& text)
    {
        // Only the first failure is kept, since later ones are often its consequence. A null
        // m_error means nobody wants the text.
        if (m_error && m_error->isEmpty())
            *m_error = text;
    }

    sqlite3* m_db;
    QString* m_error;
};

struct TableSpec {
    const char* name;
    const char* ddl; // the table and its indexes
    // Run only straight after the table is created; empty when the table starts without rows.
    std::function<bool(Builder&)> seed;
};

// The unique index on SettingName ignores case, so two defaults whose names differ only in case
// would fail the insert.
bool SeedSettings(Builder& b)
{
    std::vector<QStringList> rows;
    for (const DefaultSetting& s : DefaultSettings())
        rows.push_back({QString::fromUtf8(s.name), QString::fromUtf8(s.value)});
    return b.InsertRows("INSERT INTO Settings (SettingName, SettingValue) VALUES (?, ?)", rows);
}

// The standard ID3v1 genre names, so that the song editor's genre list
// offers the usual choices from the first start.
bool SeedGenres(Builder& b)
{
    std::vector<QStringList> rows;
    // to8Bit(true) gives UTF-8, which fromStdString expects.
    for (const TagLib::String& genre : TagLib::ID3v1::genreList())
        rows.push_back({QString::fromStdString(genre.to8Bit(true))});
    return b.InsertRows("INSERT INTO Genres (Genre) VALUES (?)", rows);
}

const std::vector<TableSpec>& SettingsSpecs()
{
    // Built once at the first call, so the returned reference stays valid.
    static const std::vector<TableSpec> specs = {
        {"Settings",
         "CREATE TABLE Settings (SettingName TEXT COLLATE NOCASE NOT NULL, SettingValue TEXT COLLATE NOCASE);"
         "CREATE UNIQUE INDEX SettingsName ON Settings (SettingName);",
         SeedSettings},
    };
    return specs;
}

const std::vector<TableSpec>& MainSpecs()
{
    static const std::vector<TableSpec> specs = {
        // The delivered skin's rows come from the skin generator, not from here.
        {"Skins",
         "CREATE TABLE Skins (SkinName TEXT COLLATE NOCASE NOT NULL, SettingName TEXT COLLATE NOCASE NOT NULL, "
         "SettingValue TEXT COLLATE NOCASE);"
         "CREATE UNIQUE INDEX SkinsKey ON Skins (SkinName, SettingName);",
         {}},
        {"Genres", "CREATE TABLE Genres (Genre TEXT COLLATE NOCASE);", SeedGenres},
        {"Queue",
         "CREATE TABLE Queue (QueueID INTEGER, ArtistTitle TEXT COLLATE NOCASE, FileName TEXT, ImageFile TEXT, "
         "Artist TEXT COLLATE NOCASE, Title TEXT COLLATE NOCASE, Album TEXT COLLATE NOCASE, "
         "Duration TEXT COLLATE NOCASE, Seconds INTEGER, CDYear TEXT COLLATE NOCASE, BandName TEXT COLLATE NOCASE, "
         "Genre TEXT COLLATE NOCASE, CommentTitle TEXT COLLATE NOCASE, CommentText TEXT COLLATE NOCASE, "
         "SongYear TEXT COLLATE NOCASE, AutoPicked INTEGER, RandomUpNext INTEGER, Credits INTEGER);",
         {}},
        {"EQ",
         "CREATE TABLE EQ (PresetName TEXT COLLATE NOCASE, SettingName TEXT COLLATE NOCASE, "
         "SettingValue TEXT COLLATE NOCASE);"
         "CREATE UNIQUE INDEX EQKey ON EQ (PresetName, SettingName);",
         {}},
        {"Lyrics",
         "CREATE TABLE Lyrics (LineNumber INTEGER, FileName TEXT, TimeMarker INTEGER, LyricLine TEXT COLLATE NOCASE);",
         {}},
    };
    return specs;
}

const std::vector<TableSpec>& LibrariesSpecs()
{
    // AUTOINCREMENT keeps PlayOrder from reusing the number of a deleted row, so the order of
    // plays holds.
    static const std::vector<TableSpec> specs = {
        {"History",
         "CREATE TABLE History (PlayOrder INTEGER PRIMARY KEY AUTOINCREMENT, Artist TEXT COLLATE NOCASE, "
         "Title TEXT COLLATE NOCASE, Album TEXT COLLATE NOCASE, FileName TEXT, Seconds INTEGER, "
         "SongYear TEXT COLLATE NOCASE, DateTimePlayed TEXT, TimesPlayed INTEGER);"
         "CREATE INDEX HistoryDateTimePlayed ON History (DateTimePlayed);",
         {}},
    };
    return specs;
}

QStringList Names(const std::vector<TableSpec>& specs)
{
    QStringList names;
    for (const TableSpec& s : specs)
        names.append(QString::fromLatin1(s.name));
    return names;
}

// Works through the list in order and stops at the first failure. A main file holding only Skins
// and Genres gains Queue, EQ and Lyrics, while Genres is not filled again even if it is empty.
bool AddMissingTables(Builder& b, const std::vector<TableSpec>& specs)
{
    for (const TableSpec& spec : specs) {
        if (b.TableExists(QString::fromLatin1(spec.name)))
            continue;
        if (!b.Exec(QString::fromUtf8(spec.ddl)))
            return false;
        if (spec.seed && !spec.seed(b))
            return false;
    }
    return true;
}

// Any table without a reserved name counts as a library, whatever it is called. A file whose last
// library was removed therefore gets the default one again at the next run.
bool AddDefaultLibrary(Builder& b)
{
    for (const QString& table : b.Tables())
        if (!IsReservedTableName(table))
            return true; // the file already holds a library
    const QString name = QString::fromLatin1(kDefaultLibrary);
    return b.Exec(LibraryTableDDL(QuoteIdentifier(name))) && b.Exec(LibraryIndexesDDL(name));
}

// Opens (creating when missing) one file for the routine.
SqliteConnection OpenForSchema(const QString& path, int busyMs, QString* error)
{
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Taken over before rc is looked at, because SQLite usually hands out a handle even when
    // opening fails, and that handle must be closed too. It is null only when memory ran out.
    SqliteConnection db(raw);
    if (rc != SQLITE_OK) {
        if (error)
            *error = path + QStringLiteral(": ") + QString::fromUtf8(raw ? sqlite3_errmsg(raw) : "out of memory");
        return nullptr;
    }
    // A locked file is retried for up to busyMs milliseconds before a statement fails as busy.
    sqlite3_busy_timeout(raw, busyMs);
    // Indexes on NOCASE columns must be built with the same collation the
    // programs use, or they would be ordered differently.
    RegisterVelmoraSqlFunctions(raw);
    return db;
}

// Adds what a file lacks in one transaction: a failure leaves the file as
// it was.
bool AddInOneTransaction(sqlite3* db, const QString& path, QString* error, const std::function<bool(Builder&)>& add)
{
    QString failure;
    Builder b(db, &failure);
    // IMMEDIATE takes the write lock before add looks for tables, so two programs starting
    // together cannot both find one missing: the second waits, then sees the first one's tables.
    // If BEGIN fails, add never runs.
    const bool ok = b.Exec(QStringLiteral("BEGIN IMMEDIATE")) && add(b) && b.Exec(QStringLiteral("COMMIT"));
    if (!ok) {
        // After a failed BEGIN there is nothing to roll back, so the result is ignored.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (error)
            *error = path + QStringLiteral(": ") + failure;
    }
    return ok;
}

bool EnsureFile(const QString& path, const std::vector<TableSpec>& specs, bool withLibrary, QString* error)
{
    // Waits up to 5 seconds for a lock. When opening fails, error is already set and the
    // transaction is skipped.
    const SqliteConnection db = OpenForSchema(path, 5000, error);
    const bool ok = db && AddInOneTransaction(db.get(), path, error, [&](Builder& b) {
                        return AddMissingTables(b, specs) && (!withLibrary || AddDefaultLibrary(b));
                    });
    // The programs open every database in write-ahead mode: a file made in
    // it spares their first start the switch (a journal written and synced
    // for each file). A switch refused (the file busy) is left to them.
    if (ok)
        sqlite3_exec(db.get(), "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    // Tells only whether the tables are in place; the journal switch, which SQLite does not allow
    // inside a transaction, does not count.
    return ok;
}

} // namespace

SettingsTableState RestoreSettingsTable(const QString& path, int busyMs, QString* error)
{
    const SqliteConnection db = OpenForSchema(path, busyMs, error);
    if (!db)
        return SettingsTableState::NotRestored;
    // A first look without the write lock and without error texts, so the usual case of a filled
    // table ends here.
    Builder look(db.get(), nullptr);
    if (look.TableExists(QStringLiteral("Settings")) && look.HasRows("Settings"))
        return SettingsTableState::Present;
    const bool restored = AddInOneTransaction(db.get(), path, error, [](Builder& b) {
        // Checked again under the lock, as another program may have filled the table since. A
        // table just created already has its seed rows, so HasRows keeps them from being inserted
        // twice, which the unique index would refuse.
        return AddMissingTables(b, SettingsSpecs()) && (b.HasRows("Settings") || SeedSettings(b));
    });
    return restored ? SettingsTableState::Restored : SettingsTableState::NotRestored;
}

QStringList SettingsDatabaseTables() { return Names(SettingsSpecs()); }
QStringList MainDatabaseTables() { return Names(MainSpecs()); }

QStringList LibrariesDatabaseTables()
{
    // Gives History, then MusicLibrary1: the tables of a new file, not the libraries an existing
    // one may hold.
    return Names(LibrariesSpecs()) << QString::fromLatin1(kDefaultLibrary);
}

bool EnsureDatabaseFile(const QString& path, QString* error)
{
    // The bare name decides, matched with case, so the file may lie in any folder.
    const QString name = QFileInfo(path).fileName();
    if (name == QLatin1String(kSettingsDBFile))
        return EnsureFile(path, SettingsSpecs(), false, error);
    if (name == QLatin1String(kMainDBFile))
        return EnsureFile(path, MainSpecs(), false, error);
    if (name == QLatin1String(kLibrariesDBFile))
        return EnsureFile(path, LibrariesSpecs(), true, error);
    if (error)
        *error = path + QStringLiteral(": no database of the program has this name");
    return false;
}

bool EnsureDatabases(const QString& folder, QString* error)
{
    const QDir dir(folder);
    if (!dir.exists() && !QDir().mkpath(folder)) {
        if (error)
            *error = folder + QStringLiteral(": the folder cannot be created");
        return false;
    }
    // Each file has its own transaction. If the second fails, the first stays complete and a later
    // call finds its tables present.
    for (const char* file : {kSettingsDBFile, kMainDBFile, kLibrariesDBFile})
        if (!EnsureDatabaseFile(dir.filePath(QLatin1String(file)), error))
            return false;
    return true;
}

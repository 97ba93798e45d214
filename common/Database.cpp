#include "common/Database.h"

#include "common/BackgroundCheckpoints.h"
#include "common/ErrorReport.h"
#include "common/Globals.h"
#include "common/ProgramContext.h"
#include "common/SqliteHandles.h"
#include "common/SqlText.h"
#include "common/SqliteFunctions.h"
#include "common/WriteFailures.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QUrl>
#include <QVersionNumber>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kBusyTimeoutMs = 5000;
constexpr int kBusyRetries = 6;
// The player's window thread waits one short while and tries once more, so
// that one statement never holds the window for long; a file found held is
// then tried without waiting for a few seconds.
constexpr int kWindowBusyTimeoutMs = 250;
constexpr int kWindowBusyRetries = 1;
constexpr auto kHeldFor = std::chrono::seconds(3);

thread_local int tBusyRetries = kBusyRetries;
thread_local int tWaitOverrideMs = -1;

bool OnWindowThread()
{
    if (IsConfigurator())
        return false; // its build waits for the player rather than lose rows
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// When each file was last found held by another program (window thread).
std::unordered_map<std::string, std::chrono::steady_clock::time_point>& HeldFiles()
{
    static std::unordered_map<std::string, std::chrono::steady_clock::time_point> held;
    return held;
}

// Sets how long the connection's next statement waits for a held file.
void SetBusyWait(sqlite3* db, const std::string& path)
{
    int timeout = kBusyTimeoutMs;
    int retries = kBusyRetries;
    if (tWaitOverrideMs >= 0) {
        timeout = tWaitOverrideMs;
        retries = 0;
    } else if (OnWindowThread()) {
        const auto it = HeldFiles().find(path);
        const bool held = it != HeldFiles().end() && std::chrono::steady_clock::now() - it->second < kHeldFor;
        timeout = held ? 0 : kWindowBusyTimeoutMs;
        retries = held ? 0 : kWindowBusyRetries;
    }
    sqlite3_busy_timeout(db, timeout);
    tBusyRetries = retries;
}

bool IsBusy(int code)
{
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

void NoteHeld(const QString& path, const DbError& error)
{
    if (error.InUse() && OnWindowThread())
        HeldFiles()[path.toStdString()] = std::chrono::steady_clock::now();
}

// Files found damaged while the program runs. Nothing more is written to
// them, so that a write never spreads the damage over pages that still
// read; they are read as far as they can be. Files that are not the
// program's own are not opened at all. Every thread shares the lists.
std::mutex gDamagedMutex;
std::set<std::string> gDamagedFiles;
std::set<std::string> gFilesLeftAlone;
// Whether either list holds a file: every statement asks, and nearly always
// neither does.
std::atomic<bool> gAnyFileKept{false};

void NoteDamaged(const QString& path, const DbError& error)
{
    if (!error.Damaged() || path.isEmpty())
        return;
    const std::lock_guard lock(gDamagedMutex);
    gDamagedFiles.insert(path.toStdString());
    gAnyFileKept = true;
}

bool KnownDamaged(const QString& path)
{
    if (!gAnyFileKept)
        return false;
    const std::lock_guard lock(gDamagedMutex);
    return gDamagedFiles.count(path.toStdString()) != 0;
}

bool LeftAlone(const QString& path)
{
    if (!gAnyFileKept)
        return false;
    const std::lock_guard lock(gDamagedMutex);
    return gFilesLeftAlone.count(path.toStdString()) != 0;
}

// Why a statement did not run on a file it was kept from; nothing when it
// may run.
std::optional<DbError> KeptFrom(const QString& path, Db db, bool write)
{
    if (LeftAlone(path))
        return DbError(db, SQLITE_CANTOPEN, QStringLiteral("The file is not Velmora's own: it is not opened."), false);
    if (write && KnownDamaged(path))
        return DbError(db, SQLITE_CORRUPT, QStringLiteral("The file was found damaged: nothing more is written to it."));
    return std::nullopt;
}

// The database a path is, by the program's paths.
Db DbOfPath(const QString& path)
{
    if (!path.isEmpty() && path == gstrSettingsDBPath)
        return Db::Settings;
    if (!path.isEmpty() && path == gstrLibrariesDBPath)
        return Db::Libraries;
    if (!path.isEmpty() && path == gstrPreviousLibrariesDBPath && path != gstrMainDBPath)
        return Db::PreviousLibraries;
    return Db::Main;
}


// One cached connection per database file per thread.
std::unordered_map<std::string, SqliteConnection>& Connections()
{
    thread_local std::unordered_map<std::string, SqliteConnection> connections;
    return connections;
}

// The window thread's connections leave copying their logs into the files
// to a thread of their own: a copy waits for the disk, which on a busy
// machine takes seconds, and whatever touch or song end committed the write
// that filled the log waited with it. Closed before the connections, so
// that each connection's close is still the file's last and folds its log in.
std::unordered_map<sqlite3*, std::unique_ptr<BackgroundCheckpoints>>& WindowCheckpoints()
{
    thread_local std::unordered_map<sqlite3*, std::unique_ptr<BackgroundCheckpoints>> checkpoints;
    return checkpoints;
}

void CopyLogInBackground(sqlite3* db, const std::string& path)
{
    if (OnWindowThread())
        WindowCheckpoints()[db] = std::make_unique<BackgroundCheckpoints>(db, QString::fromStdString(path),
                                                                          BackgroundCheckpoints::kNeverByWriter);
}

thread_local int tRecordsAffected = 0;
std::atomic<quint64> gSchemaGeneration{0};

bool ChangesSchema(const QString& sql)
{
    const QString head = sql.trimmed().left(6).toUpper();
    return head.startsWith(QLatin1String("CREATE")) || head.startsWith(QLatin1String("DROP"))
           || head.startsWith(QLatin1String("ALTER"));
}

// Prepared statements are kept per connection and statement text and used
// again: a build runs the same few statements thousands of times, and
// parsing them each time cost more than running them.
constexpr std::size_t kMaxCachedStatements = 64;

struct CachedStatement {
    sqlite3_stmt* stmt = nullptr;
    int tailOffset = -1; // -1: the whole text was one statement
};

struct StatementCache {
    std::unordered_map<std::string, std::vector<CachedStatement>> byText;
    std::size_t size = 0;
};

std::unordered_map<sqlite3*, StatementCache>& StatementCaches()
{
    thread_local std::unordered_map<sqlite3*, StatementCache> caches;
    return caches;
}

void FinalizeCachedStatements()
{
    for (auto& [db, cache] : StatementCaches())
        for (auto& [text, list] : cache.byText)
            for (const CachedStatement& c : list)
                sqlite3_finalize(c.stmt);
    StatementCaches().clear();
}

// Owning handle of a statement: on release the statement goes back to the
// cache (reset, bindings cleared) instead of being finalized.
struct StatementCloser {
    sqlite3* db = nullptr;
    std::string text;
    int tailOffset = -1;
    void operator()(sqlite3_stmt* s) const
    {
        if (!db || text.empty()) {
            sqlite3_finalize(s);
            return;
        }
        StatementCache& cache = StatementCaches()[db];
        if (cache.size >= kMaxCachedStatements || sqlite3_reset(s) == SQLITE_MISUSE) {
            sqlite3_finalize(s);
            return;
        }
        sqlite3_clear_bindings(s);
        cache.byText[text].push_back({s, tailOffset});
        ++cache.size;
    }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementCloser>;

qint64 ReportNumber(const DbError& e)
{
    if (!e.opened || e.code == SQLITE_CANTOPEN || e.code == SQLITE_NOTADB)
        return kErrUnspecified;
    if (e.code == SQLITE_ERROR) {
        if (e.text.contains(QLatin1String("no such column")))
            return kErrMissingParameter;
        if (e.text.contains(QLatin1String("syntax error")) || e.text.contains(QLatin1String("no such table"))
            || e.text.contains(QLatin1String("incomplete input")) || e.text.contains(QLatin1String("no such function")))
            return kErrCommandText;
    }
    if (e.code == SQLITE_RANGE)
        return kErrMissingParameter;
    if (e.code == SQLITE_CONSTRAINT || e.code == SQLITE_MISMATCH || e.code == SQLITE_TOOBIG)
        return kErrCommandText;
    return kErrUnspecified - e.code; // any other engine error: a distinct, fatal class
}

bool IsStatementError(qint64 number)
{
    return number == kErrMissingParameter || number == kErrCommandText;
}

// Errors that come from the statement or its values rather than from the
// database file: a bad statement, a value the table refuses, a database
// still busy after the wait. They are reported and the program goes on.
bool IsRecoverable(const DbError& e)
{
    if (!e.opened)
        return false;
    switch (e.code) {
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_TOOBIG:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_READONLY:
        return true;
    default:
        return IsStatementError(ReportNumber(e));
    }
}

thread_local QString tLastError;

// The library cannot change while the program runs: checked once.
bool VersionIsSufficient()
{
    static const bool ok = DatabaseVersionIsSufficient(GetMDACVersion());
    return ok;
}

void ShowVersionNotice()
{
    const QString text = QStringLiteral(
                             "You will need to upgrade the SQLite database library on your computer or %1 will "
                             "not be able to access your Music Library.\n\nYour currently installed version of "
                             "this library is:\n\n%2\n\n and you need to have version:\n\n%3\n\ninstalled, at a "
                             "minimum.\n\nPlease install a current SQLite package for your system.\n\nThanks!!")
                             .arg(ProgramDisplayName(), GetMDACVersion(), MinimumDatabaseVersion());
    ShowErrorMessage({.message = text, .icon = MessageIcon::Information, .title = QStringLiteral("For Your Information..."), .fatal = false});
}

// A file that cannot be written (a read-only folder: the write-ahead log
// cannot be made beside it) is read as it stands. It is read as usual where
// the engine can share it with other programs (its shared-memory file can
// be made beside it, or is there); only where it cannot is it read as a
// file nobody changes (`snapshot`), which ignores their locks and the
// changes in their log: what it reads may be out of date. A file another
// program holds, or a damaged one, is not read that way.
sqlite3* OpenReadOnly(const std::string& key, DbError& error, bool& snapshot)
{
    const QByteArray uri = QUrl::fromLocalFile(QString::fromStdString(key)).toEncoded();
    for (const char* options : {"?mode=ro", "?mode=ro&immutable=1"}) {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2((uri + options).constData(), &raw,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        SqliteConnection db(raw);
        if (rc == SQLITE_OK)
            SetBusyWait(raw, key);
        if (rc == SQLITE_OK
            && sqlite3_exec(raw, "PRAGMA schema_version; PRAGMA foreign_keys=OFF;", nullptr, nullptr, nullptr) == SQLITE_OK) {
            sqlite3_extended_result_codes(raw, 0);
            RegisterVelmoraSqlFunctions(raw);
            snapshot = QByteArray(options).contains("immutable");
            return db.release();
        }
        error.code = (raw ? sqlite3_errcode(raw) : rc) & 0xff;
        error.text = raw ? QString::fromUtf8(sqlite3_errmsg(raw)) : QStringLiteral("out of memory");
        if (IsBusy(error.code))
            return nullptr; // in use, not missing: the next statement opens it again
        if (error.Damaged())
            break;
    }
    error.opened = false;
    return nullptr;
}

sqlite3* OpenConnection(const QString& path, DbError& error)
{
    auto& cache = Connections();
    const std::string key = path.toStdString();
    if (auto it = cache.find(key); it != cache.end()) {
        SetBusyWait(it->second.get(), key);
        return it->second.get();
    }

    error = DbError(error.db);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        error.code = SQLITE_CANTOPEN;
        error.text = QStringLiteral("The database file cannot be found.");
        error.opened = false;
        return nullptr;
    }
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(key.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    SqliteConnection db(raw);
    if (rc != SQLITE_OK) {
        error.code = rc;
        error.text = raw ? QString::fromUtf8(sqlite3_errmsg(raw)) : QStringLiteral("out of memory");
        error.opened = false;
        return nullptr;
    }
    SetBusyWait(raw, key);
    sqlite3_extended_result_codes(raw, 0);
    char* msg = nullptr;
    if (sqlite3_exec(raw, "PRAGMA journal_mode=WAL; PRAGMA foreign_keys=OFF; PRAGMA synchronous=NORMAL;",
                     nullptr, nullptr, &msg) != SQLITE_OK) {
        error.code = sqlite3_errcode(raw);
        error.text = QString::fromUtf8(msg ? msg : "cannot open database");
        sqlite3_free(msg);
        // Another program holds the file even against readers: in use, not
        // missing; the next statement opens it again.
        if (IsBusy(error.code))
            return nullptr;
        // No room to turn on the write-ahead log: the file is read and
        // written as it stands (its writes meet the full disk themselves).
        if (error.code == SQLITE_FULL) {
            error = DbError(error.db);
            RegisterVelmoraSqlFunctions(raw);
            return cache.emplace(key, std::move(db)).first->second.get();
        }
        if (error.code != SQLITE_READONLY && error.code != SQLITE_CANTOPEN) {
            error.opened = false;
            return nullptr;
        }
        db.reset();
        error = DbError(error.db);
        bool snapshot = false;
        sqlite3* readOnly = OpenReadOnly(key, error, snapshot);
        if (!readOnly)
            return nullptr;
        ReportStoreProblem(snapshot ? StoreProblem::ReadOnlySnapshot : StoreProblem::ReadOnly, path, DbOfPath(path));
        return cache.emplace(key, SqliteConnection(readOnly)).first->second.get();
    }
    RegisterVelmoraSqlFunctions(raw);
    sqlite3* opened = cache.emplace(key, std::move(db)).first->second.get();
    CopyLogInBackground(opened, key);
    return opened;
}

// Binds the values in order from parameter `first` on. SQLITE_STATIC as
// `lifetime` reads the texts from `params` itself: the caller keeps it until
// the statement was reset.
bool BindFrom(sqlite3_stmt* stmt, int first, const PackedParams& params, sqlite3_destructor_type lifetime)
{
    const char* bytes = params.Bytes().constData();
    int n = first - 1;
    for (const PackedParams::Field& f : params.Fields()) {
        ++n;
        int rc = SQLITE_OK;
        switch (f.kind) {
        case PackedParams::Kind::Null: rc = sqlite3_bind_null(stmt, n); break;
        case PackedParams::Kind::Integer: rc = sqlite3_bind_int64(stmt, n, f.integer); break;
        case PackedParams::Kind::Real: rc = sqlite3_bind_double(stmt, n, f.real); break;
        case PackedParams::Kind::Text:
            rc = sqlite3_bind_text64(stmt, n, bytes + f.offset, static_cast<sqlite3_uint64>(f.length), lifetime,
                                     SQLITE_UTF8);
            break;
        case PackedParams::Kind::Blob:
            rc = sqlite3_bind_blob64(stmt, n, bytes + f.offset, static_cast<sqlite3_uint64>(f.length), lifetime);
            break;
        }
        if (rc != SQLITE_OK)
            return false;
    }
    return true;
}

bool Bind(sqlite3_stmt* stmt, const PackedParams& params, sqlite3_destructor_type lifetime)
{
    return sqlite3_bind_parameter_count(stmt) == params.size() && BindFrom(stmt, 1, params, lifetime);
}

bool Bind(sqlite3_stmt* stmt, const SqlParams& params)
{
    return Bind(stmt, PackedParams(params), SQLITE_TRANSIENT);
}

// Why `given` values could not be bound: too few or too many for the
// statement, or, where they were as many as it takes, one too long for
// the engine.
void SetBindError(DbError& error, sqlite3_stmt* stmt, qsizetype given)
{
    const bool counted = sqlite3_bind_parameter_count(stmt) == given;
    error.code = counted ? SQLITE_TOOBIG : SQLITE_RANGE;
    error.text = counted ? QStringLiteral("A value is too long for the database.")
                         : QStringLiteral("The statement's parameters do not match the values given.");
}

// Prepares one statement, waiting out a busy database.
StatementPtr Prepare(sqlite3* db, const QByteArray& sql, const char** tail, DbError& error)
{
    std::string key(sql.constData(), static_cast<std::size_t>(sql.size()));
    StatementCache& cache = StatementCaches()[db];
    if (auto it = cache.byText.find(key); it != cache.byText.end() && !it->second.empty()) {
        const CachedStatement cached = it->second.back();
        it->second.pop_back();
        --cache.size;
        if (tail)
            *tail = cached.tailOffset < 0 ? nullptr : sql.constData() + cached.tailOffset;
        return StatementPtr(cached.stmt, StatementCloser{db, std::move(key), cached.tailOffset});
    }
    for (int attempt = 0;; ++attempt) {
        sqlite3_stmt* raw = nullptr;
        const char* localTail = nullptr;
        const int rc = sqlite3_prepare_v2(db, sql.constData(), static_cast<int>(sql.size()), &raw, &localTail);
        if (tail)
            *tail = localTail;
        if (rc == SQLITE_OK) {
            const int offset = localTail && localTail < sql.constData() + sql.size()
                                   ? static_cast<int>(localTail - sql.constData())
                                   : -1;
            if (!raw)
                return StatementPtr(raw);
            return StatementPtr(raw, StatementCloser{db, std::move(key), offset});
        }
        if (IsBusy(rc) && attempt < tBusyRetries)
            continue;
        error.code = rc;
        error.text = QString::fromUtf8(sqlite3_errmsg(db));
        return nullptr;
    }
}

// Steps a statement to its end, collecting rows when asked.
bool Run(sqlite3* db, sqlite3_stmt* stmt, std::vector<QVariantList>* rows, DbError& error)
{
    int busy = 0;
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            if (rows) {
                // Counted after the step: a cached statement that the step
                // prepared again for a changed table has its new columns.
                const int columns = sqlite3_column_count(stmt);
                QVariantList row;
                row.reserve(columns);
                for (int c = 0; c < columns; ++c)
                    row.append(SqliteColumnValue(stmt, c));
                rows->push_back(std::move(row));
            }
            continue;
        }
        if (rc == SQLITE_DONE)
            return true;
        if (IsBusy(rc) && busy++ < tBusyRetries && sqlite3_get_autocommit(db)) {
            sqlite3_reset(stmt);
            if (rows)
                rows->clear();
            continue;
        }
        error.code = rc;
        error.text = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
}

void ReportStatementError(const DbError& e, const QString& sql, const QString& procedure, bool isQuery)
{
    // A full disk, a file another program holds and a folder that cannot be
    // written are no fault of the statement: each is reported once as what
    // it is, and the program goes on with what it holds in memory.
    const QString detail = e.text + QStringLiteral(" - SQL Statement: ") + sql;
    // A damaged file is no program error: it is named, with what to do.
    if (e.Damaged()) {
        ReportStoreProblem(StoreProblem::Damaged, detail, e.db);
        return;
    }
    if (e.DiskFull()) {
        ReportStoreProblem(StoreProblem::DiskFull, detail, e.db);
        return;
    }
    if (e.InUse()) {
        ReportStoreProblem(StoreProblem::InUse, detail, e.db);
        return;
    }
    if (e.ReadOnly()) {
        ReportStoreProblem(StoreProblem::ReadOnly, detail, e.db);
        return;
    }
    const qint64 number = ReportNumber(e);
    const QString module = IsConfigurator() ? QStringLiteral("modGlobalConfig") : QStringLiteral("modGlobal");
    gstrErrorModule = module;
    gstrErrorProcedure = procedure;
    const QString& description = detail;
    // A recoverable fault is reported and the caller carries on; a Configurator write
    // fault is reported without ending the program; anything else ends it.
    const bool recoverable = IsRecoverable(e);
    const bool configuratorWrite = !recoverable && IsConfigurator() && !isQuery;
    QString message;
    if (recoverable)
        message = isQuery ? QStringLiteral("An unexpected problem occurred while trying to access the Music Library.")
                          : QStringLiteral("An unexpected problem occurred while trying to update the Music Library.");
    else if (configuratorWrite)
        message = QStringLiteral("Velmora Configurator cannot continue due to an unexpected error.");
    else
        message = UnexpectedFatalErrorMessage();
    ShowErrorMessage({.message = message,
                      .module = module,
                      .procedure = procedure,
                      .number = number,
                      .description = description,
                      .icon = MessageIcon::Error,
                      .title = configuratorWrite ? QStringLiteral("Unexpected Error...") : QStringLiteral("Music Library Error..."),
                      .fatal = false});
    if (!recoverable && !configuratorWrite)
        FatalExit(1);
}

void ShowConfiguratorNotFound()
{
    const QString text = QStringLiteral("Velmora Configurator cannot find the Music Library file located at \n\n")
                         + gstrMainDBPath + QStringLiteral("\n\nPlease double check that the path is correct and the file exists.");
    ShowErrorMessage({.message = text, .icon = MessageIcon::Information, .title = QStringLiteral("For Your Information..."), .fatal = false});
}

} // namespace

Recordset::Recordset(QStringList fieldNames, std::vector<QVariantList> rows)
    : m_fields(std::move(fieldNames)), m_rows(std::move(rows)), m_open(true)
{
}

int Recordset::FieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Recordset::Field(int index) const
{
    if (m_pos < 0 || m_pos >= RecordCount() || index < 0 || index >= m_rows[m_pos].size())
        return {};
    return m_rows[m_pos][index];
}

QVariant Recordset::Field(const QString& name) const { return Field(FieldIndex(name)); }

QString MinimumDatabaseVersion() { return QStringLiteral("3.35"); }

QString GetMDACVersion() { return QString::fromLatin1(sqlite3_libversion()); }

bool DatabaseVersionIsSufficient(const QString& version)
{
    const QVersionNumber installed = QVersionNumber::fromString(version.trimmed());
    return !installed.isNull() && installed >= QVersionNumber::fromString(MinimumDatabaseVersion());
}

QString DatabasePath(Db db, bool forQuery)
{
    switch (db) {
    case Db::Settings: return gstrSettingsDBPath;
    case Db::Libraries: return gstrLibrariesDBPath;
    case Db::PreviousLibraries:
        if (forQuery && IsConfigurator())
            return gstrPreviousLibrariesDBPath;
        return gstrMainDBPath;
    default: return gstrMainDBPath;
    }
}

QString DatabasePath(int selector, bool forQuery) { return DatabasePath(ToDb(selector), forQuery); }

qint64 DbError::ReportNumber() const { return ::ReportNumber(*this); }

bool DbError::Recoverable() const { return IsRecoverable(*this); }

bool DbError::InUse() const { return opened && IsBusy(code & 0xff); }

bool DbError::ReadOnly() const { return opened && (code & 0xff) == SQLITE_READONLY; }

bool DbError::DiskFull() const { return opened && (code & 0xff) == SQLITE_FULL; }

bool DbError::Damaged() const { return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB; }

bool DbError::ValueRefused() const
{
    const int primary = code & 0xff;
    return opened && (primary == SQLITE_CONSTRAINT || primary == SQLITE_MISMATCH || primary == SQLITE_TOOBIG);
}

int WindowThreadBusyWaitMs() { return kWindowBusyTimeoutMs; }

ScopedDatabaseWait::ScopedDatabaseWait(int ms) : m_previous(tWaitOverrideMs) { tWaitOverrideMs = std::max(0, ms); }

ScopedDatabaseWait::~ScopedDatabaseWait() { tWaitOverrideMs = m_previous; }

void ForgetHeldDatabases() { HeldFiles().clear(); }

bool IsKnownDamagedDatabase(const QString& path) { return KnownDamaged(path); }

void ForgetDamagedDatabase(const QString& path)
{
    const std::lock_guard lock(gDamagedMutex);
    gDamagedFiles.erase(path.toStdString());
}

void ForgetDamagedDatabases()
{
    const std::lock_guard lock(gDamagedMutex);
    gDamagedFiles.clear();
    gFilesLeftAlone.clear();
    gAnyFileKept = false;
}

void LeaveDatabaseFileAlone(const QString& path)
{
    CloseAllConnections();
    const std::lock_guard lock(gDamagedMutex);
    gFilesLeftAlone.insert(path.toStdString());
    gAnyFileKept = true;
}

DbError DbError::Of(Db source, sqlite3* connection, int engineCode)
{
    return DbError(source, engineCode,
                   connection ? QString::fromUtf8(sqlite3_errmsg(connection)) : QStringLiteral("out of memory"));
}

DbError DbError::CannotOpen(Db source)
{
    return DbError(source, SQLITE_CANTOPEN, QStringLiteral("The database file cannot be opened."), false);
}

sqlite3* DatabaseConnection(const QString& path)
{
    if (LeftAlone(path))
        return nullptr;
    DbError error(DbOfPath(path));
    return OpenConnection(path, error);
}

sqlite3* DatabaseConnection(Db db) { return DatabaseConnection(DatabasePath(db)); }

sqlite3* DatabaseConnection(int selector) { return DatabaseConnection(ToDb(selector)); }

quint64 SchemaGeneration() { return gSchemaGeneration.load(); }

namespace {

std::function<void()>& WritesBeforeClose()
{
    static std::function<void()> writes;
    return writes;
}

} // namespace

void SetWritesBeforeClose(std::function<void()> writes) { WritesBeforeClose() = std::move(writes); }

void CloseAllConnections()
{
    // The waiting writes belong to the main thread; a worker closes only
    // its own connections.
    const QCoreApplication* app = QCoreApplication::instance();
    if (const auto& writes = WritesBeforeClose(); writes && app && QThread::currentThread() == app->thread())
        writes();
    ++gSchemaGeneration;
    FinalizeCachedStatements();
    WindowCheckpoints().clear();
    Connections().clear();
}

int LastRecordsAffected() { return tRecordsAffected; }

QString LastDatabaseError() { return tLastError; }

namespace {

DbResult<Recordset> Query(sqlite3* db, Db source, const QString& sql, const SqlParams& params)
{
    DbResult<Recordset> result(source);
    DbError& error = result.error;
    const QByteArray text = StripControlChars(sql).toUtf8();
    StatementPtr stmt = Prepare(db, text, nullptr, error);
    if (!stmt && error.code == SQLITE_OK) { // only blanks: a statement error, not an engine failure
        error.code = SQLITE_ERROR;
        error.text = QStringLiteral("syntax error: the statement is empty");
    }
    if (!stmt)
        return result;
    if (!Bind(stmt.get(), params)) {
        SetBindError(error, stmt.get(), params.size());
        return result;
    }
    std::vector<QVariantList> rows;
    if (!Run(db, stmt.get(), &rows, error))
        return result;
    QStringList names;
    const int columns = sqlite3_column_count(stmt.get());
    names.reserve(columns);
    for (int c = 0; c < columns; ++c)
        names.append(QString::fromUtf8(sqlite3_column_name(stmt.get(), c)));
    result.value = Recordset(std::move(names), std::move(rows));
    return result;
}

DbResult<int> Command(sqlite3* db, Db source, const QString& sql, const SqlParams& params)
{
    DbResult<int> result(source);
    DbError& error = result.error;
    int affected = 0;
    const QByteArray text = StripControlChars(sql).toUtf8();
    const char* tail = text.constData();
    const char* end = text.constData() + text.size();
    bool ok = true;
    bool first = true;
    // Several statements in one command belong together: they run inside
    // one savepoint, so a failure part-way leaves none of them applied.
    bool savepoint = false;
    while (ok && tail < end) {
        const QByteArray piece(tail, static_cast<int>(end - tail));
        const char* pieceTail = nullptr;
        StatementPtr stmt = Prepare(db, piece, &pieceTail, error);
        if (!stmt) {
            ok = error.code == SQLITE_OK; // an empty statement (only blanks) is fine
            if (!ok || !pieceTail)
                break;
        } else {
            if (first && pieceTail) {
                const QByteArray rest(pieceTail, static_cast<int>(piece.constData() + piece.size() - pieceTail));
                if (!rest.trimmed().isEmpty())
                    savepoint = sqlite3_exec(db, "SAVEPOINT velmora_command", nullptr, nullptr, nullptr) == SQLITE_OK;
            }
            // Bound values belong to the first statement only.
            if (!Bind(stmt.get(), first ? params : SqlParams{})) {
                SetBindError(error, stmt.get(), first ? params.size() : 0);
                ok = false;
                break;
            }
            const int before = sqlite3_total_changes(db);
            ok = Run(db, stmt.get(), nullptr, error);
            if (ok)
                affected += static_cast<int>(sqlite3_total_changes(db) - before);
        }
        first = false;
        const qsizetype consumed = pieceTail ? pieceTail - piece.constData() : piece.size();
        if (consumed <= 0)
            break;
        tail += consumed;
    }
    if (savepoint) {
        if (ok && sqlite3_exec(db, "RELEASE velmora_command", nullptr, nullptr, nullptr) != SQLITE_OK) {
            error.code = sqlite3_errcode(db);
            error.text = QString::fromUtf8(sqlite3_errmsg(db));
            ok = false;
        }
        if (!ok)
            sqlite3_exec(db, "ROLLBACK TO velmora_command; RELEASE velmora_command", nullptr, nullptr, nullptr);
    }
    if (ok)
        result.value = affected;
    return result;
}

} // namespace

namespace {

// Runs `step` on the file's connection; the result names the file and a
// file found held is noted, so the window's next statements do not wait. A
// write to a file found damaged is refused before it touches the file.
template <class T, class Step>
DbResult<T> OnConnection(Db db, bool readOnly, Step step)
{
    DbResult<T> result(db);
    const QString path = DatabasePath(db, readOnly);
    if (std::optional<DbError> kept = KeptFrom(path, db, !readOnly)) {
        result.error = *kept;
        return result;
    }
    if (sqlite3* connection = OpenConnection(path, result.error))
        result = step(connection);
    result.error.db = db;
    NoteHeld(path, result.error);
    NoteDamaged(path, result.error);
    return result;
}

} // namespace

DbResult<Recordset> QueryDatabase(const QString& sql, Db db, const SqlParams& params)
{
    return OnConnection<Recordset>(db, true,
                                   [&](sqlite3* connection) { return Query(connection, db, sql, params); });
}

DbResult<int> CommandDatabase(const QString& sql, Db db, const SqlParams& params)
{
    if (ChangesSchema(sql))
        ++gSchemaGeneration;
    return OnConnection<int>(db, false, [&](sqlite3* connection) { return Command(connection, db, sql, params); });
}

void ReportQueryError(const DbError& error, const QString& sql)
{
    ReportStatementError(error, sql, QStringLiteral("GetRecordset"), true);
}

void ReportCommandError(const DbError& error, const QString& sql)
{
    ReportStatementError(error, sql, QStringLiteral("ExecuteSQLCommand"), false);
}

std::optional<Recordset> GetRecordset(const QString& sql, int selector, const SqlParams& params, bool showMessages)
{
    return GetRecordset(sql, ToDb(selector), params, showMessages);
}

std::optional<Recordset> GetRecordset(const QString& sql, Db db, const SqlParams& params, bool showMessages)
{
    const bool configurator = IsConfigurator();
    if (!VersionIsSufficient()) {
        if (showMessages)
            ShowVersionNotice();
        return std::nullopt;
    }
    if (configurator) {
        const QDir folder(ProgramFolder());
        if (gstrMainDBPath.isEmpty())
            gstrMainDBPath = folder.filePath(kMainDBFile);
        // Only queries of the older libraries file use it: looked up for each
        // of those, as the file may appear while the program runs.
        if (db == Db::PreviousLibraries) {
            const QString previous = folder.filePath(kPreviousLibrariesDBFile);
            gstrPreviousLibrariesDBPath =
                QFileInfo::exists(previous) ? previous : folder.filePath(kOldestLibrariesDBFile);
        }
    }

    DbResult<Recordset> result = QueryDatabase(sql, db, params);
    tLastError = result.error.Failed() ? result.error.text : QString();
    if (result.Ok())
        return std::move(result.value);
    // A damaged file is no missing one: the Configurator says which it is.
    if (!result.error.opened && !(configurator && result.error.Damaged())) {
        if (configurator) {
            if (showMessages) {
                ShowConfiguratorNotFound();
                gblnBuildInProgress = false;
            }
            return std::nullopt;
        }
        ReportStatementError(result.error, sql, QStringLiteral("GetRecordset"), true);
        return std::nullopt;
    }
    if (configurator) {
        if (showMessages && result.error.Damaged())
            ReportStatementError(result.error, sql, QStringLiteral("GetRecordset"), true);
        return Recordset(); // not open, no rows: the caller's probe sees an absent table
    }
    if (showMessages)
        ReportStatementError(result.error, sql, QStringLiteral("GetRecordset"), true);
    return std::nullopt;
}

bool ExecuteSQLCommand(const QString& sql, int selector, const SqlParams& params, bool ignoreErrors)
{
    return ExecuteSQLCommand(sql, ToDb(selector), params, ignoreErrors);
}

bool ExecuteSQLCommand(const QString& sql, Db db, const SqlParams& params, bool ignoreErrors)
{
    if (!VersionIsSufficient()) {
        ShowVersionNotice();
        return false;
    }
    tRecordsAffected = 0;
    const DbResult<int> result = CommandDatabase(sql, db, params);
    tLastError = result.error.Failed() ? result.error.text : QString();
    if (result.Ok()) {
        tRecordsAffected = *result.value;
        return true;
    }
    if (IsConfigurator() && ignoreErrors && result.error.opened)
        return true;
    ReportStatementError(result.error, sql, QStringLiteral("ExecuteSQLCommand"), false);
    return false;
}

bool BindPacked(sqlite3_stmt* stmt, const PackedParams& params) { return Bind(stmt, params, SQLITE_STATIC); }

bool BindPackedRows(sqlite3_stmt* stmt, const std::vector<const PackedParams*>& rows)
{
    qsizetype total = 0;
    for (const PackedParams* row : rows)
        total += row->size();
    if (sqlite3_bind_parameter_count(stmt) != total)
        return false;
    int first = 1;
    for (const PackedParams* row : rows) {
        if (!BindFrom(stmt, first, *row, SQLITE_STATIC))
            return false;
        first += static_cast<int>(row->size());
    }
    return true;
}

RepeatedCommand::RepeatedCommand(const QString& sql, Db db)
    : m_sql(sql), m_text(StripControlChars(sql).toUtf8()), m_db(db)
{
}

bool RepeatedCommand::Execute(const SqlParams& params) const { return Execute(PackedParams(params)); }

bool RepeatedCommand::Execute(const PackedParams& params) const
{
    if (!VersionIsSufficient()) {
        ShowVersionNotice();
        return false;
    }
    const DbError error = Run(params);
    if (error.Failed())
        ReportStatementError(error, m_sql, QStringLiteral("ExecuteSQLCommand"), false);
    return !error.Failed();
}

DbError RepeatedCommand::Run(const SqlParams& params) const { return Run(PackedParams(params)); }

DbError RepeatedCommand::Run(const PackedParams& params) const
{
    tRecordsAffected = 0;
    const DbResult<int> result = OnConnection<int>(m_db, false, [&](sqlite3* connection) {
        DbResult<int> run(m_db);
        DbError& error = run.error;
        const char* tail = nullptr;
        if (StatementPtr stmt = Prepare(connection, m_text, &tail, error)) {
            if (!Bind(stmt.get(), params, SQLITE_STATIC)) { // `params` outlives the reset
                SetBindError(error, stmt.get(), params.size());
            } else {
                const int before = sqlite3_total_changes(connection);
                if (::Run(connection, stmt.get(), nullptr, error))
                    tRecordsAffected = sqlite3_total_changes(connection) - before;
            }
        } else if (error.code == SQLITE_OK) {
            error.code = SQLITE_MISUSE;
            error.text = QStringLiteral("The command is empty.");
        }
        return run;
    });
    tLastError = result.error.Failed() ? result.error.text : QString();
    return result.error;
}

bool CheckDatabaseExists(const QString& mainDbPath)
{
    DbError error(Db::Main);
    const QString path = gstrMainDBPath.isEmpty() ? mainDbPath : gstrMainDBPath;
    // A file another program holds is there; its readers say it is in use.
    if (OpenConnection(path, error) || error.InUse())
        return true;
    if (error.Damaged()) {
        ReportStatementError(error, QString(), QStringLiteral("CheckDatabaseExists"), true);
        return false;
    }
    const QString text = QStringLiteral("Velmora cannot find your Music Library file.\n\n") + path
                         + QStringLiteral("\n is not a valid path.\n\nPlease re-start Velmora Configurator and make sure "
                                          "the Music Library File path is valid and points to an existing database file.");
    ShowErrorMessage({.message = text,
                      .procedure = QStringLiteral("CheckDatabaseExists"),
                      .number = ReportNumber(error),
                      .description = error.text,
                      .icon = MessageIcon::Error,
                      .title = QStringLiteral("Music Library Cannot Be Found"),
                      .fatal = false});
    return false;
}

DbTransaction::DbTransaction(Db db) : m_error(db), m_path(DatabasePath(db, false))
{
    if (std::optional<DbError> kept = KeptFrom(m_path, db, true)) {
        m_error = *kept;
        return;
    }
    m_db = OpenConnection(m_path, m_error);
    if (!m_db) {
        NoteHeld(m_path, m_error);
        NoteDamaged(m_path, m_error);
        return;
    }
    m_nested = sqlite3_get_autocommit(m_db) == 0;
    if (m_nested) {
        static thread_local int counter = 0;
        m_savepoint = "vt" + QByteArray::number(++counter);
        m_active = sqlite3_exec(m_db, ("SAVEPOINT " + m_savepoint).constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    } else {
        m_active = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    if (!m_active) {
        m_error.code = sqlite3_errcode(m_db);
        m_error.text = QString::fromUtf8(sqlite3_errmsg(m_db));
        NoteHeld(m_path, m_error);
        NoteDamaged(m_path, m_error);
    }
}

DbTransaction::~DbTransaction()
{
    if (m_active)
        Rollback();
}

bool DbTransaction::Commit()
{
    if (!m_active)
        return false;
    if (TryCommit())
        return true;
    // The statements went through but the file could not take them: a full
    // disk fails here first.
    const StoreProblem problem = m_error.InUse()      ? StoreProblem::InUse
                                 : m_error.ReadOnly() ? StoreProblem::ReadOnly
                                                      : StoreProblem::DiskFull;
    ReportStoreProblem(problem, m_error.text + QStringLiteral(" - SQL Statement: COMMIT"), m_error.db);
    return false;
}

bool DbTransaction::TryCommit()
{
    if (!m_active)
        return false;
    const QByteArray sql = m_nested ? "RELEASE " + m_savepoint : QByteArray("COMMIT");
    if (sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK) {
        m_active = false;
        return true;
    }
    m_error.code = sqlite3_errcode(m_db);
    m_error.text = QString::fromUtf8(sqlite3_errmsg(m_db));
    NoteDamaged(m_path, m_error);
    Rollback();
    return false;
}

void DbTransaction::Rollback()
{
    if (!m_active)
        return;
    if (m_nested) {
        const QByteArray sql = "ROLLBACK TO " + m_savepoint + "; RELEASE " + m_savepoint;
        sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr);
    } else {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    m_active = false;
}

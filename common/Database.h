#pragma once
// Access to the three databases (main, settings, libraries) by selector.
// Statements carry '?' placeholders; every outside value is bound, never
// spliced into the text. Results come back as a read-complete Recordset.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

using SqlParams = QVariantList;

// The databases a statement can run on. PreviousLibraries is the
// Configurator's older libraries file (queries only).
enum class Db { Skins = 0, Main = 1, Settings = 2, Libraries = 3, PreviousLibraries = 4 };

// Number selectors, kept for existing callers: 2 settings, 3 libraries, 4
// the older libraries file, anything else the main database.
inline constexpr int kMainDB = 1;
inline constexpr int kSkinsDB = 0;
inline constexpr int kSettingsDB = 2;
inline constexpr int kLibrariesDB = 3;
inline constexpr int kPreviousLibrariesDB = 4;
constexpr Db ToDb(int selector)
{
    switch (selector) {
    case kSettingsDB: return Db::Settings;
    case kLibrariesDB: return Db::Libraries;
    case kPreviousLibrariesDB: return Db::PreviousLibraries;
    default: return Db::Main;
    }
}

// A query result held in memory. Fields are found by name without regard
// to case, as the callers name columns loosely.
class Recordset {
public:
    Recordset() = default;
    Recordset(QStringList fieldNames, std::vector<QVariantList> rows);

    // False for the Configurator's probe of a table that does not exist.
    bool IsOpen() const { return m_open; }
    int RecordCount() const { return static_cast<int>(m_rows.size()); }
    bool Bof() const { return m_rows.empty() || m_pos < 0; }
    bool Eof() const { return m_rows.empty() || m_pos >= RecordCount(); }
    void MoveFirst() { m_pos = 0; }
    void MoveNext() { if (m_pos < RecordCount()) ++m_pos; }
    void MovePrevious() { if (m_pos >= 0) --m_pos; }
    void MoveLast() { m_pos = m_rows.empty() ? 0 : RecordCount() - 1; }
    int AbsolutePosition() const { return m_pos; }
    void Move(int position) { m_pos = position; }

    int FieldCount() const { return static_cast<int>(m_fields.size()); }
    QString FieldName(int index) const { return m_fields.value(index); }
    int FieldIndex(const QString& name) const;
    // Value of the current row; a null QVariant for Null, a missing field
    // or a position outside the rows.
    QVariant Field(int index) const;
    QVariant Field(const QString& name) const;
    QVariant operator[](const QString& name) const { return Field(name); }
    QVariant operator[](int index) const { return Field(index); }

    const QStringList& FieldNames() const { return m_fields; }
    const std::vector<QVariantList>& Rows() const { return m_rows; }

private:
    QStringList m_fields;
    std::vector<QVariantList> m_rows;
    int m_pos = 0;
    bool m_open = false;
};

// A failure of one statement, as the engine gave it. It is always made for
// the database it came from, so that what is said of it names that file.
struct DbError {
    explicit DbError(Db source) : db(source) {}
    DbError(Db source, int engineCode, QString engineText, bool fileOpened = true)
        : code(engineCode), text(std::move(engineText)), opened(fileOpened), db(source)
    {
    }
    // The engine's last error on a connection to `source`.
    static DbError Of(Db source, sqlite3* connection, int engineCode);
    // `source` could not be opened at all.
    static DbError CannotOpen(Db source);

    int code = 0;          // the engine's result code; 0 for none
    QString text;          // the engine's error text
    bool opened = true;    // false when the database itself could not be opened
    Db db;                 // the database the statement ran on
    bool Failed() const { return code != 0 || !opened; }
    // The report number of the failure's class ("bad statement", "cannot open").
    qint64 ReportNumber() const;
    // A failure of the statement or its values (reported, the program goes
    // on), as against one of the database file (fatal in the player).
    bool Recoverable() const;
    // Another program holds the file, still after the wait.
    bool InUse() const;
    // The file (its folder) cannot be written.
    bool ReadOnly() const;
    // The disk holds no more.
    bool DiskFull() const;
    // The file is no database, or one whose pages do not hold together (cut
    // short, overwritten): no statement on it can be trusted.
    bool Damaged() const;
    // The table did not take the values (a constraint, a type, a size): a
    // fault of this one row, not of the file.
    bool ValueRefused() const;
};

// The outcome of one statement: its value, or the error that stopped it.
template <typename T>
struct DbResult {
    explicit DbResult(Db source) : error(source) {}
    std::optional<T> value;
    DbError error;
    bool Ok() const { return value.has_value(); }
};

// The data-access core: runs one query or command and says what happened.
// It shows nothing and changes no program-wide state; code that only
// tries (probes, tests, background work) calls it directly.
DbResult<Recordset> QueryDatabase(const QString& sql, Db db, const SqlParams& params = {});
// The rows the command changed.
DbResult<int> CommandDatabase(const QString& sql, Db db, const SqlParams& params = {});

// Report a failure of the core the way GetRecordset and ExecuteSQLCommand
// report theirs, for callers that decided what the failure means first: a
// full disk once on the status line, a fault of the statement as a "Music
// Library Error..." after which the program goes on, a fault of the
// database file as fatal in the player.
void ReportQueryError(const DbError& error, const QString& sql);
void ReportCommandError(const DbError& error, const QString& sql);

// Runs a query. Nothing when the version check fails or an error was
// reported. In the Configurator `showMessages` false silences every error,
// and a statement that fails after the file opened yields a closed,
// empty recordset (its probes for optional tables rely on that).
std::optional<Recordset> GetRecordset(const QString& sql, int selector = kMainDB,
                                      const SqlParams& params = {}, bool showMessages = true);
std::optional<Recordset> GetRecordset(const QString& sql, Db db, const SqlParams& params = {},
                                      bool showMessages = true);

// Runs a command; true when it ran. In the Configurator `ignoreErrors`
// makes a failing execution count as success.
bool ExecuteSQLCommand(const QString& sql, int selector = kMainDB, const SqlParams& params = {},
                       bool ignoreErrors = false);
bool ExecuteSQLCommand(const QString& sql, Db db, const SqlParams& params = {}, bool ignoreErrors = false);

// A statement's values made ready to bind, once, on the thread that has
// them: every text encoded into one buffer, numbers as they are. A thread
// that writes many rows made elsewhere binds them without converting,
// copying or freeing each value.
class PackedParams {
public:
    PackedParams() = default;
    explicit PackedParams(const SqlParams& params);
    qsizetype size() const { return static_cast<qsizetype>(m_fields.size()); }

    // Built value by value, in the statement's order, by a caller that has
    // the values at hand: the same fields as from variants of them.
    void Reserve(qsizetype values, qsizetype textUnits);
    void AddText(QStringView text); // a null text binds as an empty one, as its variant does
    void AddInteger(qint64 value);

    enum class Kind : quint8 { Null, Integer, Real, Text, Blob };
    struct Field {
        Kind kind = Kind::Null;
        qint64 integer = 0;
        double real = 0;
        qsizetype offset = 0; // a text's or blob's bytes in Bytes()
        qsizetype length = 0;
    };
    const std::vector<Field>& Fields() const { return m_fields; }
    const QByteArray& Bytes() const { return m_bytes; }

private:
    void AddBytes(Kind kind, const QByteArray& bytes);

    std::vector<Field> m_fields;
    QByteArray m_bytes;
};

// Binds `params` in order to a statement the caller prepared itself; the
// texts are read from `params` until the statement is reset. False when
// the counts differ or a value is refused.
bool BindPacked(sqlite3_stmt* stmt, const PackedParams& params);
// Binds the values of `rows` one row after the other, to a statement with
// a group of parameters for each (an insert of several rows at once).
bool BindPackedRows(sqlite3_stmt* stmt, const std::vector<const PackedParams*>& rows);

// One single-statement command run many times with new values (the rows of
// a library build): its text is checked and encoded once and its prepared
// statement used again, so each run only binds and steps. Errors are
// reported as ExecuteSQLCommand reports them; Run reports nothing, for a
// thread that hands its failures to the main thread.
class RepeatedCommand {
public:
    RepeatedCommand(const QString& sql, Db db);
    bool Execute(const SqlParams& params) const;
    bool Execute(const PackedParams& params) const;
    DbError Run(const SqlParams& params) const;
    DbError Run(const PackedParams& params) const;
    const QString& Sql() const { return m_sql; }
    // The statement as the engine is given it.
    const QByteArray& Text() const { return m_text; }

private:
    QString m_sql;
    QByteArray m_text;
    Db m_db;
};

// How long a statement waits for a database that another program holds.
// On the player's window thread the wait is short (a fraction of a second)
// and, once a file was found held, statements on it try once without
// waiting for a few seconds, so that the window never stalls; the callers
// keep what they could not write and try again later. Elsewhere (the
// Configurator, background threads) a held file is waited for up to 5 s.
int WindowThreadBusyWaitMs();
// Statements of this thread inside the scope wait at most `ms` for a held
// file (0: try once), whatever the rule above says (a retry timer, the
// last writes at shut-down).
class ScopedDatabaseWait {
public:
    explicit ScopedDatabaseWait(int ms);
    ~ScopedDatabaseWait();
    ScopedDatabaseWait(const ScopedDatabaseWait&) = delete;
    ScopedDatabaseWait& operator=(const ScopedDatabaseWait&) = delete;

private:
    int m_previous;
};
// Forgets which files were found held (tests).
void ForgetHeldDatabases();

// A file found damaged while the program runs is written no more: its
// commands and transactions fail as on a damaged file without touching it,
// until the program starts again or the file is set aside.
bool IsKnownDamagedDatabase(const QString& path);
void ForgetDamagedDatabase(const QString& path);
// A file under a database's name that is not the program's own (another
// program's database, or one read through another file's log) is not
// opened again while the program runs: nothing goes into it, and no log is
// checkpointed into it. Its statements fail as on a file that cannot be
// opened. This thread's connections close first.
void LeaveDatabaseFileAlone(const QString& path);
void ForgetDamagedDatabases(); // and the files left alone (tests)

// Rows changed by the last successful command on this thread.
int LastRecordsAffected();
// The engine's error text of the last query or command on this thread; ""
// after a success. Lets a caller that ignores errors (the Configurator's
// ignore flag) still tell a failed statement from one that ran.
QString LastDatabaseError();

// True when the main database opens; reports "Music Library Cannot Be
// Found" otherwise.
bool CheckDatabaseExists(const QString& mainDbPath);

// Version text of the database library ("3.40.1"), empty when unknown.
QString GetMDACVersion();
// The least database library version the programs accept.
QString MinimumDatabaseVersion();
// True when `version` ("3.40.1") is at least MinimumDatabaseVersion(),
// compared part by part as version numbers ("3.100" is above "3.35"); an
// empty or unreadable text fails.
bool DatabaseVersionIsSufficient(const QString& version);

// Path of a selector's database file, as the calls resolve it.
QString DatabasePath(Db db, bool forQuery = true);
QString DatabasePath(int selector, bool forQuery = true);

// Opens a database file that must exist (no creation). For the schema
// routine, tools and tests that need the raw connection of this thread.
// Nothing for a file left alone (LeaveDatabaseFileAlone).
sqlite3* DatabaseConnection(const QString& path);
sqlite3* DatabaseConnection(Db db);
sqlite3* DatabaseConnection(int selector);

// Grows whenever this program runs a statement that changes the schema
// (CREATE, DROP, ALTER), so that facts about tables can be cached.
quint64 SchemaGeneration();

// Closes this thread's cached connections (tests and shut-down). Writes
// that wait for the event loop are done first (SetWritesBeforeClose).
void CloseAllConnections();

// The program's writes that wait for the event loop (a play's record), done
// at once when the main thread's connections close, so that a stop right
// after them loses nothing. One hook; empty clears it.
void SetWritesBeforeClose(std::function<void()> writes);

// One transaction on a selector's database: writes that belong together
// commit together; leaving the scope without Commit() rolls back. Nests
// through savepoints.
class DbTransaction {
public:
    explicit DbTransaction(Db db);
    explicit DbTransaction(int selector) : DbTransaction(ToDb(selector)) {}
    ~DbTransaction();
    DbTransaction(const DbTransaction&) = delete;
    DbTransaction& operator=(const DbTransaction&) = delete;

    bool IsActive() const { return m_active; }
    bool Commit();
    // Commits without a report of its own; Error() tells why it failed.
    bool TryCommit();
    void Rollback();
    // Why the transaction could not begin or commit.
    const DbError& Error() const { return m_error; }

private:
    DbError m_error;
    QString m_path;
    sqlite3* m_db = nullptr;
    bool m_active = false;
    bool m_nested = false;
    QByteArray m_savepoint;
};

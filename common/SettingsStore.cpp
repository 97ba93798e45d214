#include "common/SettingsStore.h"

#include "common/DamagedDatabase.h"
#include "common/Database.h"
#include "common/DefaultSettings.h"
#include "common/ErrorReport.h"
#include "common/Globals.h"
#include "common/LibraryNames.h"
#include "common/ProgramContext.h"
#include "common/Schema.h"
#include "common/WriteFailures.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFont>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace {

struct UnsavedPlay {
    QString fileName;
    QString playedAt;
};

// Bounded, so that a week on a full disk does not grow the player's memory.
constexpr size_t kMaxUnsavedPlays = 2000;

std::vector<UnsavedPlay>& UnsavedPlays()
{
    static std::vector<UnsavedPlay> plays;
    return plays;
}

SkinSettingObserver& Observer()
{
    static SkinSettingObserver observer;
    return observer;
}

QString FirstText(const std::optional<Recordset>& rs)
{
    if (!rs || !rs->IsOpen() || rs->Eof())
        return {};
    const QVariant v = rs->Field(0);
    return v.isNull() ? QString() : v.toString();
}

const QString kUpsertSetting = QStringLiteral(
    "INSERT INTO Settings (SettingName, SettingValue) VALUES (?, ?) "
    "ON CONFLICT(SettingName) DO UPDATE SET SettingValue = excluded.SettingValue");
const QString kUpsertSkinSetting = QStringLiteral(
    "INSERT INTO Skins (SkinName, SettingName, SettingValue) VALUES (?, ?, ?) "
    "ON CONFLICT(SkinName, SettingName) DO UPDATE SET SettingValue = excluded.SettingValue");
const QString kReadSetting = QStringLiteral("SELECT SettingValue FROM Settings WHERE SettingName = ?");
const QString kReadAllSettings = QStringLiteral("SELECT SettingName, SettingValue FROM Settings");
constexpr int kRetryMs = 2000;
// At shut-down the window is gone: the last try may wait a little longer.
constexpr int kLastTryMs = 1500;

using SettingRows = std::vector<std::pair<QString, QString>>;

// Settings writes the file could not take yet, in order; a name appears
// once (names compare as the table compares them, without case).
SettingRows& Pending()
{
    static SettingRows rows;
    return rows;
}

void Keep(const QString& name, const QString& text)
{
    for (auto& [pendingName, pendingText] : Pending())
        if (pendingName.compare(name, Qt::CaseInsensitive) == 0) {
            pendingText = text;
            return;
        }
    Pending().emplace_back(name, text);
}

std::optional<QString> PendingValue(const QString& name)
{
    for (const auto& [pendingName, text] : Pending())
        if (pendingName.compare(name, Qt::CaseInsensitive) == 0)
            return text;
    return std::nullopt;
}

// What became of rows written together: the failure that stopped them, if
// any, and the row whose statement failed (none when the file failed them
// all: the transaction or its commit).
struct RowsWritten {
    DbError error;
    std::optional<size_t> failedRow;
    bool Failed() const { return error.Failed(); }
};

// The statement run once for each row's values, all in one transaction.
RowsWritten WriteInOneTransaction(Db db, const QString& sql, const std::vector<SqlParams>& rows)
{
    DbTransaction transaction(db);
    RowsWritten result{transaction.Error(), std::nullopt};
    const RowsWritten stored{DbError(db), std::nullopt};
    if (transaction.IsActive()) {
        for (size_t row = 0; row < rows.size(); ++row) {
            const DbResult<int> written = CommandDatabase(sql, db, rows[row]);
            if (!written.Ok())
                return {written.error, row}; // the transaction rolls back as it goes
        }
        if (transaction.TryCommit())
            return stored;
        result.error = transaction.Error();
    }
    if (!result.error.Failed())
        result.error.code = 1; // no transaction and no word why: still not written
    return result;
}

RowsWritten WriteRows(const SettingRows& rows)
{
    std::vector<SqlParams> values;
    for (const auto& [name, text] : rows)
        values.push_back({name, text});
    return WriteInOneTransaction(Db::Settings, kUpsertSetting, values);
}

// The problem of the store a failure is, when it is one (the rest are
// faults of the statement or the file, reported as the data layer does).
std::optional<StoreProblem> ProblemOf(const DbError& error)
{
    if (error.InUse())
        return StoreProblem::InUse;
    if (error.ReadOnly())
        return StoreProblem::ReadOnly;
    if (error.DiskFull())
        return StoreProblem::DiskFull;
    if (error.Damaged())
        return StoreProblem::Damaged;
    if (error.ValueRefused())
        return std::nullopt; // the store is in order; the row is not
    if (!error.opened || error.ReportNumber() == kErrCommandText || error.ReportNumber() == kErrMissingParameter)
        return StoreProblem::Unreadable; // no file, no table: the settings are not there
    return std::nullopt;
}

QString Detail(const DbError& error, const QString& sql)
{
    return error.text + QStringLiteral(" - SQL Statement: ") + sql;
}

void ScheduleRetry()
{
    static WriteRetry retry(kRetryMs, [] { RetryPendingSettings(); });
    retry.Schedule();
}

// A row whose values the table does not take: the store is in order, only
// this row cannot be written.
bool RowRefused(const RowsWritten& written) { return written.failedRow && written.error.ValueRefused(); }

// Says that a setting was not stored and why; its value is not shown (it
// may be secret). Written alone, its change is given up and the rest go
// on; in an operator's save, the save stores none of it.
void ReportRefusedSetting(const QString& name, const DbError& error, bool inASave = false)
{
    qWarning().noquote() << (inASave ? "Save refused:" : "Setting refused:") << name << "-" << Detail(error, kUpsertSetting);
    const QString refusal = QStringLiteral("\"%1\" could not be stored: %2").arg(name, error.text);
    ShowErrorMessage({.message = inASave ? QStringLiteral("The settings were not saved: the setting ") + refusal
                                               + QStringLiteral("\n\nNothing was changed.")
                                         : QStringLiteral("The setting ") + refusal
                                               + QStringLiteral("\n\nIts change is given up; the other settings are "
                                                                "stored as usual."),
                      .icon = MessageIcon::Information,
                      .title = inASave ? QStringLiteral("Settings Not Saved") : QStringLiteral("Setting Not Stored"),
                      .fatal = false,
                      .modal = false});
}

// Writes what waits; on a failure of the store the rows stay and the
// problem is told. A row the store refuses is told and given up, so that
// it does not hold back every write after it.
void StorePending(bool recovering)
{
    for (;;) {
        const RowsWritten written = WriteRows(Pending());
        if (!written.Failed()) {
            Pending().clear();
            if (recovering)
                NoteRecoveredWrite();
            return;
        }
        if (const auto problem = ProblemOf(written.error)) {
            ReportStoreProblem(*problem, Detail(written.error, kUpsertSetting), Db::Settings);
            ScheduleRetry();
            return;
        }
        if (!RowRefused(written)) {
            ReportCommandError(written.error, kUpsertSetting);
            return;
        }
        const auto refused = Pending().begin() + static_cast<std::ptrdiff_t>(*written.failedRow);
        ReportRefusedSetting(refused->first, written.error);
        Pending().erase(refused);
        if (Pending().empty())
            return;
    }
}

// The names last answered from what the program had rather than from the
// file, with the answer given.
SettingRows& FallbackAnswers()
{
    static SettingRows answers;
    return answers;
}

void ForgetFallbackAnswer(const QString& name)
{
    auto& answers = FallbackAnswers();
    answers.erase(std::remove_if(answers.begin(), answers.end(),
                                 [&](const auto& answer) { return answer.first.compare(name, Qt::CaseInsensitive) == 0; }),
                  answers.end());
}

// A screen that writes back what it was answered from the defaults (a
// search box filled on load) would replace the file's own value with the
// default once the file is free: such a write stores nothing new.
bool EchoesFallback(const QString& name, const QString& text)
{
    for (const auto& [answered, value] : FallbackAnswers())
        if (answered.compare(name, Qt::CaseInsensitive) == 0)
            return value == text && !PendingValue(name);
    return false;
}

// What the program goes on with when the settings cannot be read: the
// start-up cache (the last row of a name wins), else a new folder's default.
QString FallbackValue(const QString& name)
{
    for (auto it = garrSettings.rbegin(); it != garrSettings.rend(); ++it)
        if (it->first.compare(name, Qt::CaseInsensitive) == 0)
            return it->second;
    for (const DefaultSetting& setting : DefaultSettings())
        if (name.compare(QLatin1String(setting.name), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(setting.value);
    return {};
}

} // namespace

QString SettingText(const QVariant& value)
{
    if (value.typeId() == QMetaType::QFont)
        return value.value<QFont>().family();
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return QString::number(value.toDouble(), 'g', 15);
    return value.isNull() ? QString() : value.toString();
}

QString WriteSetting(const QString& name, const QVariant& value)
{
    const QString text = SettingText(value);
    if (EchoesFallback(name, text))
        return text;
    // The writes that wait go first, in one transaction with this one, so
    // an older value never lands after a newer.
    const bool recovering = !Pending().empty();
    Keep(name, text);
    StorePending(recovering);
    return text;
}

QString ReadSetting(const QString& name)
{
    if (const std::optional<QString> waiting = PendingValue(name))
        return *waiting;
    if (IsConfigurator())
        return FirstText(GetRecordset(kReadSetting, Db::Settings, {name}));
    const DbResult<Recordset> read = QueryDatabase(kReadSetting, Db::Settings, {name});
    if (read.Ok()) {
        ForgetFallbackAnswer(name);
        return FirstText(read.value);
    }
    if (const auto problem = ProblemOf(read.error)) {
        ReportStoreProblem(*problem, Detail(read.error, kReadSetting), Db::Settings);
        const QString fallback = FallbackValue(name);
        ForgetFallbackAnswer(name);
        FallbackAnswers().emplace_back(name, fallback);
        return fallback;
    }
    ReportQueryError(read.error, kReadSetting);
    return {};
}

SettingsSave SaveSettings(const std::vector<std::pair<QString, QString>>& settings)
{
    SettingRows before = Pending();
    for (const auto& [name, text] : settings)
        Keep(name, text);
    auto inThisSave = [&](const QString& name) {
        return std::any_of(settings.begin(), settings.end(),
                           [&](const auto& setting) { return setting.first.compare(name, Qt::CaseInsensitive) == 0; });
    };
    RowsWritten written = WriteRows(Pending());
    // A waiting row the store refuses is given up, as any write gives it up.
    while (RowRefused(written) && !inThisSave(Pending()[*written.failedRow].first)) {
        const QString name = Pending()[*written.failedRow].first;
        ReportRefusedSetting(name, written.error);
        Pending().erase(Pending().begin() + static_cast<std::ptrdiff_t>(*written.failedRow));
        std::erase_if(before, [&](const auto& row) { return row.first.compare(name, Qt::CaseInsensitive) == 0; });
        written = WriteRows(Pending());
    }
    const DbError& error = written.error;
    if (!error.Failed()) {
        Pending().clear();
        if (!before.empty())
            NoteRecoveredWrite();
        return SettingsSave::Stored;
    }
    const auto problem = ProblemOf(error);
    if (problem == StoreProblem::InUse) {
        ReportStoreProblem(*problem, Detail(error, kUpsertSetting), Db::Settings);
        ScheduleRetry();
        return SettingsSave::Queued;
    }
    // Nothing of this save is kept: the page applies none of it.
    const QString refused = RowRefused(written) ? Pending()[*written.failedRow].first : QString();
    Pending() = before;
    if (problem)
        ReportFailedSave(*problem, Detail(error, kUpsertSetting));
    else if (!refused.isEmpty())
        ReportRefusedSetting(refused, error, true);
    else
        ReportCommandError(error, kUpsertSetting);
    return SettingsSave::NotStored;
}

bool SettingsWritesPending() { return !Pending().empty(); }

bool RetryPendingSettings()
{
    if (Pending().empty())
        return true;
    const ScopedDatabaseWait noWait(0);
    StorePending(true);
    return Pending().empty();
}

void StorePendingSettingsBeforeClose()
{
    if (Pending().empty())
        return;
    const ScopedDatabaseWait lastTry(kLastTryMs);
    const DbError error = WriteRows(Pending()).error;
    if (!error.Failed()) {
        Pending().clear();
        return;
    }
    // The program ends: what could not be stored is named in the log (the
    // values may be secret) and given up.
    QStringList names;
    for (const auto& [name, text] : Pending())
        names << name;
    qWarning().noquote() << "Settings not stored at shut-down:" << names.join(QStringLiteral(", ")) << "-"
                         << error.text;
    Pending().clear();
}

void ForgetPendingSettings()
{
    Pending().clear();
    FallbackAnswers().clear();
}

namespace {

// What of a damaged settings file was kept in the new one.
struct KeptSettings {
    int rows = 0;          // settings kept
    bool password = false; // the operator password's row
    bool guards = false;   // every row of the buttons it guards
};

// The rows that say which buttons the operator password guards.
bool IsPasswordGuard(const QString& name)
{
    static const QRegularExpression guard(QStringLiteral("^Password[0-9]+$"), QRegularExpression::CaseInsensitiveOption);
    return guard.match(name).hasMatch();
}

// Writes over the defaults what can still be read of the damaged file's
// rows: the operator password (its hash) and the buttons it guards, the
// credit settings and the rest stay as the operator left them.
KeptSettings KeepReadableSettings(const QString& keptAs)
{
    const Recordset read = ReadWhatCanBeRead(keptAs, QStringLiteral("Settings"), 100000);
    const int name = read.FieldIndex(QStringLiteral("SettingName"));
    const int value = read.FieldIndex(QStringLiteral("SettingValue"));
    KeptSettings kept;
    if (name < 0 || value < 0)
        return kept;
    std::vector<SqlParams> rows;
    QStringList guards;
    for (const QVariantList& row : read.Rows()) {
        const QVariant settingName = row.value(name);
        if (settingName.typeId() != QMetaType::QString || settingName.toString().isEmpty())
            continue; // no name to keep it under
        const QVariant settingValue = row.value(value);
        rows.push_back({settingName, settingValue.isNull() ? QVariant() : QVariant(settingValue.toString())});
        if (settingName.toString().compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0)
            kept.password = true;
        else if (IsPasswordGuard(settingName.toString()))
            guards << settingName.toString().toLower();
    }
    if (rows.empty() || WriteInOneTransaction(Db::Settings, kUpsertSetting, rows).Failed())
        return {};
    kept.rows = int(rows.size());
    kept.guards = std::all_of(DefaultSettings().begin(), DefaultSettings().end(), [&](const DefaultSetting& s) {
        const QString setting = QString::fromLatin1(s.name);
        return !IsPasswordGuard(setting) || guards.contains(setting.toLower());
    });
    return kept;
}

QString DamagedSettingsRestoredMessage(const QString& keptAs, const KeptSettings& kept)
{
    QString text = QStringLiteral("The settings file was damaged. It is kept as:") + PathParagraph(keptAs);
    if (kept.rows > 0)
        text += QStringLiteral("%1 of its settings could still be read and are kept; the others are back to their "
                               "defaults, as a new program folder has them.")
                    .arg(kept.rows);
    else
        text += QStringLiteral("None of its settings could be read: they are back to their defaults, as a new "
                               "program folder has them.");
    if (kept.password && kept.guards)
        return text + QStringLiteral("\n\nThe operator password and the buttons it guards are kept.");
    if (kept.password)
        return text + QStringLiteral("\n\nThe operator password is kept, but not every button it guards could be "
                                     "read: those are not guarded now. Choose them again on the Password page of "
                                     "the options.");
    return text + QStringLiteral("\n\nThe operator password could not be read: no password is set now, so no "
                                 "button is guarded. Set the password and the buttons it guards again on the "
                                 "Password page of the options.");
}

// A damaged settings file is kept beside the new one under a name that says
// so; the new one starts from the defaults, as a new program folder has
// them, and keeps what can still be read of the damaged one. Where it
// cannot be set aside, the program goes on with the defaults and says that
// no change is stored.
void ReplaceDamagedSettings()
{
    const QString keptAs = DamagedFileName(gstrSettingsDBPath, QDateTime::currentDateTime());
    QString error;
    if (!SetDamagedFileAside(gstrSettingsDBPath, keptAs, &error)
        || RestoreSettingsTable(gstrSettingsDBPath, WindowThreadBusyWaitMs(), &error) != SettingsTableState::Restored) {
        ReportStoreProblem(StoreProblem::Damaged, error, Db::Settings);
        return;
    }
    ShowErrorMessage({.message = DamagedSettingsRestoredMessage(keptAs, KeepReadableSettings(keptAs)),
                      .icon = MessageIcon::Information,
                      .title = QStringLiteral("Settings Restored"),
                      .fatal = false,
                      .modal = false});
}

} // namespace

void RestoreMissingSettings()
{
    if (gstrSettingsDBPath.isEmpty())
        return;
    switch (ExamineDatabaseFile(Db::Settings, DamageCheck::Thorough)) {
    case DatabaseFileState::Damaged: ReplaceDamagedSettings(); return;
    case DatabaseFileState::Folder:
    case DatabaseFileState::Foreign:
        // Not the settings file: nothing is written into it (another
        // program's tables, or a log another file left beside it, would
        // take the defaults, and closing the file would write that log into
        // it); the operator is told what stands there.
        LeaveDatabaseFileAlone(gstrSettingsDBPath);
        ReportStoreProblem(StoreProblem::Unreadable, gstrSettingsDBPath, Db::Settings);
        return;
    case DatabaseFileState::InOrder: break;
    }
    QString error;
    if (RestoreSettingsTable(gstrSettingsDBPath, WindowThreadBusyWaitMs(), &error) != SettingsTableState::Restored)
        return; // in order, or the reads say what keeps them
    ShowErrorMessage({.message = QStringLiteral("The settings were missing and have been set back to their "
                                                "defaults, as a new program folder has them."),
                      .icon = MessageIcon::Information,
                      .title = QStringLiteral("Settings Restored"),
                      .fatal = false,
                      .modal = false});
}

std::optional<bool> TextToBoolean(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double number = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return number != 0.0;
}

bool SettingTextToBoolean(const QString& text)
{
    if (text.isEmpty())
        return true;
    return TextToBoolean(text).value_or(false);
}

bool ReadBooleanSetting(const QString& name) { return SettingTextToBoolean(ReadSetting(name)); }

void WriteSkinSetting(const QString& skin, const QString& name, const QVariant& value)
{
    const QString text = SettingText(value);
    const bool ok = ExecuteSQLCommand(kUpsertSkinSetting, kSkinsDB, {skin, name, text});
    if (ok && Observer())
        Observer()(skin, name, text);
}

bool SaveSkinSettings(const QString& skin, const std::vector<std::pair<QString, QString>>& settings)
{
    std::vector<SqlParams> values;
    for (const auto& [name, text] : settings)
        values.push_back({skin, name, text});
    const DbError error = WriteInOneTransaction(Db::Skins, kUpsertSkinSetting, values).error;
    if (error.Failed()) {
        if (const auto problem = ProblemOf(error))
            ReportFailedSave(*problem, Detail(error, kUpsertSkinSetting), Db::Skins);
        else
            ReportCommandError(error, kUpsertSkinSetting);
        return false;
    }
    if (Observer())
        for (const auto& [name, text] : settings)
            Observer()(skin, name, text);
    return true;
}

std::optional<QString> FindSkinSetting(const QString& skin, const QString& name)
{
    const auto rs = GetRecordset(QStringLiteral("SELECT SettingValue FROM Skins WHERE SkinName = ? AND SettingName = ?"),
                                 kSkinsDB, {skin, name});
    if (!rs || !rs->IsOpen() || rs->Eof())
        return std::nullopt;
    const QVariant v = rs->Field(0);
    return v.isNull() ? QString() : v.toString();
}

QString ReadSkinSetting(const QString& skin, const QString& name)
{
    const QString value = FindSkinSetting(skin, name).value_or(QString());
    return IsConfigurator() ? value : value.trimmed();
}

void DeleteSkin(const QString& skin)
{
    if (ExecuteSQLCommand(QStringLiteral("DELETE FROM Skins WHERE SkinName = ?"), Db::Skins, {skin}) && Observer())
        Observer()(skin, QString(), std::nullopt);
}

void SetSkinSettingObserver(SkinSettingObserver observer) { Observer() = std::move(observer); }

void ReadSavedSettings()
{
    const DbResult<Recordset> read = QueryDatabase(kReadAllSettings, Db::Settings);
    if (!read.Ok()) {
        const auto problem = ProblemOf(read.error);
        if (!problem) {
            ReportQueryError(read.error, kReadAllSettings);
            return;
        }
        ReportStoreProblem(*problem, Detail(read.error, kReadAllSettings), Db::Settings);
        // Nothing could be read at start-up: the program goes on with the
        // defaults of a new program folder.
        if (garrSettings.empty())
            for (const DefaultSetting& setting : DefaultSettings())
                garrSettings.emplace_back(QString::fromUtf8(setting.name), QString::fromUtf8(setting.value));
        return;
    }
    const std::optional<Recordset>& rs = read.value;
    if (!rs->IsOpen() || rs->RecordCount() == 0)
        return;
    garrSettings.clear();
    garrSettings.reserve(rs->Rows().size());
    for (const QVariantList& row : rs->Rows()) {
        ShowStatus(QStringLiteral("Reading Saved Settings..."));
        garrSettings.emplace_back(row.value(0).isNull() ? QString() : row.value(0).toString(),
                                  row.value(1).isNull() ? QString() : row.value(1).toString());
    }
}

qint64 UpdateTimesPlayed(const QString& fileName)
{
    const QString table = LibraryTableSql(gstrCurrentMusicLibrary);
    if (table.isEmpty()) {
        // A current library that is no library table is the "no such table"
        // statement error of the data layer: reported, not fatal; the play
        // counts as the first, as for a file without a row.
        gstrErrorModule = QStringLiteral("modGlobal");
        gstrErrorProcedure = QStringLiteral("UpdateTimesPlayed");
        ShowErrorMessage({.message = QStringLiteral("An unexpected problem occurred while trying to update the Music Library."),
                          .module = gstrErrorModule,
                          .procedure = gstrErrorProcedure,
                          .number = kErrCommandText,
                          .description = QStringLiteral("The current Music Library is not a valid library table."),
                          .icon = MessageIcon::Error,
                          .title = QStringLiteral("Music Library Error..."),
                          .fatal = false});
        return 1;
    }
    const QString countQuery = QStringLiteral("SELECT TimesPlayed FROM %1 WHERE Filename = ?").arg(table);
    auto countOf = [](const std::optional<Recordset>& rs) -> qint64 {
        if (!rs || !rs->IsOpen() || rs->Eof() || rs->Field(0).isNull())
            return 0;
        return rs->Field(0).toLongLong();
    };
    // Count and stamp in one statement so that two programs playing at once
    // cannot lose a play; the count is 32-bit and stops at its limit. Plays
    // that could not be stored (a full disk) wait and go with the next one.
    auto& unsaved = UnsavedPlays();
    const bool retrying = !unsaved.empty();
    unsaved.push_back({fileName, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))});
    if (unsaved.size() > kMaxUnsavedPlays)
        unsaved.erase(unsaved.begin());
    const QString update =
        QStringLiteral("UPDATE %1 SET TimesPlayed = MIN(COALESCE(CAST(TimesPlayed AS INTEGER), 0) + 1, 2147483647), "
                       "LastDateTimePlayed = ? WHERE Filename = ?")
            .arg(table);
    DbTransaction transaction(Db::Libraries);
    bool updated = transaction.IsActive();
    for (const UnsavedPlay& play : unsaved)
        updated = updated && ExecuteSQLCommand(update, kLibrariesDB, {play.playedAt, play.fileName});
    const auto rs = updated ? GetRecordset(countQuery, Db::Libraries, {fileName}) : std::nullopt;
    if (!updated || !transaction.Commit()) {
        // Already reported and nothing stored; the caller (the history) still
        // gets the count this play would have made.
        transaction.Rollback();
        const auto waiting = std::count_if(unsaved.begin(), unsaved.end(),
                                           [&](const UnsavedPlay& play) { return play.fileName == fileName; });
        return std::min<qint64>(countOf(GetRecordset(countQuery, Db::Libraries, {fileName}, false)) + waiting,
                                2147483647);
    }
    unsaved.clear();
    if (retrying)
        NoteRecoveredWrite();
    if (rs && rs->IsOpen() && !rs->Eof())
        return std::max<qint64>(countOf(rs), 1);
    return 1; // no row for the file: nothing stored, the play counts as the first
}

void ForgetUnsavedPlays() { UnsavedPlays().clear(); }

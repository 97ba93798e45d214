#include "common/SettingsStore.h"

#include "common/Database.h"
#include "common/ErrorReport.h"
#include "common/Globals.h"
#include "common/LibraryNames.h"
#include "common/ProgramContext.h"
#include "common/WriteFailures.h"

#include <QDateTime>
#include <QFont>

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
    ExecuteSQLCommand(QStringLiteral("INSERT INTO Settings (SettingName, SettingValue) VALUES (?, ?) "
                                     "ON CONFLICT(SettingName) DO UPDATE SET SettingValue = excluded.SettingValue"),
                      kSettingsDB, {name, text});
    return text;
}

QString ReadSetting(const QString& name)
{
    return FirstText(GetRecordset(QStringLiteral("SELECT SettingValue FROM Settings WHERE SettingName = ?"), Db::Settings,
                                  {name}));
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
    const bool ok = ExecuteSQLCommand(
        QStringLiteral("INSERT INTO Skins (SkinName, SettingName, SettingValue) VALUES (?, ?, ?) "
                       "ON CONFLICT(SkinName, SettingName) DO UPDATE SET SettingValue = excluded.SettingValue"),
        kSkinsDB, {skin, name, text});
    if (ok && Observer())
        Observer()(skin, name, text);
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
    const auto rs = GetRecordset(QStringLiteral("SELECT SettingName, SettingValue FROM Settings"), Db::Settings);
    if (!rs || !rs->IsOpen() || rs->RecordCount() == 0)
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

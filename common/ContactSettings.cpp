/*
 * Reads single rows of the Settings table directly through SQLite and turns every failure into an
 * empty string, which the two address functions replace with their defaults. The connection comes
 * from DatabaseConnection and is not closed here.
 */
#include "common/ContactSettings.h"

#include "common/Database.h"
#include "common/Globals.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <memory>

QString ReadSettingQuietly(const QString& name)
{
    if (gstrSettingsDBPath.isEmpty() || !QFileInfo::exists(gstrSettingsDBPath))
        return {};
    sqlite3* db = DatabaseConnection(gstrSettingsDBPath);
    if (!db)
        return {};
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT SettingValue FROM Settings WHERE SettingName = ?", -1, &raw, nullptr)
        != SQLITE_OK)
        return {};
    // From here on each return finalizes the statement, including the one taken when no row
    // matches.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> stmt(raw, sqlite3_finalize);
    const QByteArray key = name.toUtf8();
    sqlite3_bind_text(raw, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(raw) != SQLITE_ROW)
        return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    // The text belongs to the statement, so it is copied into the QString before stmt goes out of
    // scope; a NULL value gives an empty string.
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(raw, 0)) : QString();
}

QString SupportEmailAddress()
{
    const QString value = ReadSettingQuietly(QString::fromLatin1(kSupportEmailSetting)).trimmed();
    return value.isEmpty() ? QString::fromLatin1(kDefaultSupportEmail) : value;
}

QString WebSiteAddress()
{
    // Trimming comes before the test, so a setting of blanks alone also gives the default.
    const QString value = ReadSettingQuietly(QString::fromLatin1(kWebSiteAddressSetting)).trimmed();
    return value.isEmpty() ? QString::fromLatin1(kDefaultWebSiteAddress) : value;
}

#include "player/options/SettingsFiles.h"

#include "common/Database.h"
#include "common/FileHelpers.h"
#include "common/LibraryNames.h"
#include "common/PathHelpers.h"
#include "common/ProgramContext.h"
#include "common/SettingsCatalogue.h"
#include "common/SettingsStore.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinScreens.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

const QString kPassword = QStringLiteral("Password");

bool IsScreenElementFlag(const QString& name)
{
    const auto flags = ScreenElementFlags();
    return std::any_of(flags.begin(), flags.end(), [&](const ScreenElementFlag& f) { return name == QLatin1String(f.name); });
}

bool IsAnimationFlag(const QString& name)
{
    const auto flags = SkinAnimationFlags();
    return std::any_of(flags.begin(), flags.end(), [&](const ScreenElementFlag& f) { return name == QLatin1String(f.name); });
}

bool IsKnownSetting(const QString& name)
{
    return name != kPassword
           && (FindCatalogueEntry(name) || IsScreenElementFlag(name) || name == QLatin1String("CurrentMusicLibrary"));
}

bool SkinExists(const QString& name)
{
    if (!IsSafePathComponent(name))
        return false;
    const QFileInfo folder(QDir(QDir(ProgramFolder()).filePath(QStringLiteral("Skins"))).filePath(name));
    return folder.isDir() && !folder.isSymLink();
}

// Empty when the value may be stored under the name.
QString CheckSetting(const QString& name, const QString& value)
{
    if (!IsKnownSetting(name))
        return QStringLiteral("'%1' is not a setting that can be loaded.").arg(name);
    if (name == QLatin1String("ActiveSkin"))
        return SkinExists(value) ? QString() : QStringLiteral("The skin '%1' does not exist.").arg(value);
    if (name == QLatin1String("CurrentMusicLibrary"))
        return LibraryTableExists(value) ? QString() : QStringLiteral("The music library '%1' does not exist.").arg(value);
    bool valid = true;
    if (IsScreenElementFlag(name)) {
        valid = value.isEmpty() || ConvertBooleanSetting(value).has_value();
    } else if (const CatalogueEntry* entry = FindCatalogueEntry(name)) {
        switch (entry->form) {
        case SettingForm::Boolean: valid = ConvertBooleanSetting(value).has_value(); break;
        case SettingForm::Integer: valid = ConvertIntegerSetting(value).has_value(); break;
        case SettingForm::LeadingInteger: valid = ConvertLeadingIntegerSetting(value).has_value(); break;
        case SettingForm::Text: valid = true; break;
        }
    }
    return valid ? QString() : QStringLiteral("'%1' is not a valid value for %2.").arg(value, name);
}

QString Escaped(QString text)
{
    text.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    text.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    text.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    text.replace(QLatin1Char('\r'), QStringLiteral("&#13;")); // kept through the parser's line-end handling
    return text;
}

} // namespace

std::vector<SettingsFileEntry> ListSettingsFiles(const QString& folder)
{
    std::vector<SettingsFileEntry> entries;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files, QDir::Name)) {
        const QString file = info.fileName();
        if (info.isSymLink() || !file.endsWith(QLatin1String(".vlm"), Qt::CaseInsensitive))
            continue;
        entries.push_back({file.left(file.size() - 4), file});
    }
    return entries;
}

QString CheckConfigurationName(const QString& name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("Please enter a name for the settings configuration.");
    if (name.size() > 64)
        return QStringLiteral("The name can have at most 64 characters.");
    if (!IsSafePathComponent(name + QStringLiteral(".vlm")) || name != name.trimmed())
        return QStringLiteral("The name cannot contain slashes, control characters or leading or trailing blanks.");
    return {};
}

QByteArray SettingsFileText(const SettingRows& settings, const SettingRows& skinAnimation)
{
    QString text = QStringLiteral("<Settings>\r\n");
    const auto line = [&text](const QString& name, const QString& value, const char* flag) {
        text += QStringLiteral("   <%1 SkinSetting=\"%2\">%3</%1>\r\n").arg(name, QLatin1String(flag), Escaped(value));
    };
    for (const auto& [name, value] : settings)
        if (IsKnownSetting(name))
            line(name, value, "N");
    for (const auto& [name, value] : skinAnimation)
        if (IsAnimationFlag(name))
            line(name, value, "Y");
    text += QStringLiteral("</Settings>\r\n");
    return text.toUtf8();
}

QString SaveSettingsConfiguration(const QString& folder, const QString& name)
{
    if (const QString refusal = CheckConfigurationName(name); !refusal.isEmpty())
        return refusal;
    SettingRows settings, skin;
    if (const auto rs = GetRecordset(QStringLiteral("SELECT SettingName, SettingValue FROM Settings ORDER BY SettingName"),
                                     Db::Settings))
        for (const QVariantList& row : rs->Rows())
            settings.emplace_back(row.value(0).toString(), row.value(1).toString());
    if (const auto rs = GetRecordset(QStringLiteral("SELECT SettingName, SettingValue FROM Skins WHERE SkinName = ? "
                                                    "ORDER BY SettingName"),
                                     Db::Main, {gstrActiveSkin}))
        for (const QVariantList& row : rs->Rows())
            skin.emplace_back(row.value(0).toString(), row.value(1).toString());
    QSaveFile file(QDir(folder).filePath(name + QStringLiteral(".vlm")));
    if (!file.open(QIODevice::WriteOnly) || file.write(SettingsFileText(settings, skin)) < 0 || !file.commit())
        return QStringLiteral("The settings configuration could not be saved: %1").arg(file.errorString());
    return {};
}

std::optional<SettingsConfiguration> ParseSettingsFile(const QByteArray& text, QString* error)
{
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    if (text.size() > kMaxSettingsFileBytes)
        return fail(QStringLiteral("The file is too large to be a settings configuration."));
    QXmlStreamReader xml(text);
    SettingsConfiguration result;
    int depth = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference)
            return fail(QStringLiteral("The file declares a document type, which settings configurations never do."));
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (depth == 0) {
            if (xml.name() != QLatin1String("Settings"))
                return fail(QStringLiteral("The file is not a settings configuration."));
            depth = 1;
            continue;
        }
        const QString name = xml.name().toString();
        const QString flag = xml.attributes().value(QLatin1String("SkinSetting")).toString();
        const QString value = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (xml.hasError())
            break;
        if (flag == QLatin1String("N")) {
            if (const QString refusal = CheckSetting(name, value); !refusal.isEmpty())
                return fail(refusal);
            if (name == QLatin1String("ActiveSkin"))
                result.activeSkin = value;
            result.settings.emplace_back(name, value);
        } else if (flag == QLatin1String("Y")) {
            if (!IsAnimationFlag(name) || !ConvertBooleanSetting(value))
                return fail(QStringLiteral("'%1' is not a skin setting that can be loaded.").arg(name));
            result.skinAnimation.emplace_back(name, value);
        } else {
            return fail(QStringLiteral("The setting '%1' has no valid SkinSetting mark.").arg(name));
        }
    }
    if (xml.hasError())
        return fail(QStringLiteral("The file is not well-formed: %1").arg(xml.errorString()));
    if (depth == 0)
        return fail(QStringLiteral("The file is not a settings configuration."));
    return result;
}

QString LoadSettingsConfiguration(const QString& path)
{
    QFile file(path);
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile())
        return QStringLiteral("The settings configuration '%1' does not exist.").arg(info.fileName());
    if (info.size() > kMaxSettingsFileBytes)
        return QStringLiteral("The file is too large to be a settings configuration.");
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("The settings configuration could not be read: %1").arg(file.errorString());
    QString error;
    const auto configuration = ParseSettingsFile(file.read(kMaxSettingsFileBytes + 1), &error);
    if (!configuration)
        return error;
    ShowStatus(QStringLiteral("Please Wait... Retrieving Settings..."));
    gstrPreviousSkin = gstrActiveSkin;
    // The skin that receives the animation rows: the file's own, else the
    // one in use.
    gstrLoadedConfigSkin = configuration->activeSkin.value_or(gstrActiveSkin);
    {
        DbTransaction settings(Db::Settings);
        for (const auto& [name, value] : configuration->settings)
            WriteSetting(name, value);
        if (!settings.Commit())
            return QStringLiteral("The settings could not be stored.");
    }
    {
        DbTransaction skins(Db::Main);
        for (const auto& [name, value] : configuration->skinAnimation)
            WriteSkinSetting(gstrLoadedConfigSkin, name, value);
        if (!skins.Commit())
            return QStringLiteral("The skin settings could not be stored.");
    }
    ReadSavedSettings();
    ApplySavedSettings();
    ApplySkinToAllScreens(false);
    return {};
}

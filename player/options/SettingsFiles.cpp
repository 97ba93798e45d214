/*
 * Saves the settings and the active skin's animation rows as an XML file, and loads such a file
 * back into the two databases. Saving and parsing share the same value checks, so a row the parser
 * would refuse is left out when the file is written. A load parses and checks the whole file
 * first, then writes the rows under one transaction per database, and only after both commits
 * refreshes the running settings and the skin. The names of configurations are checked before they
 * become part of a path.
 */
#include "player/options/SettingsFiles.h"

#include "common/CoverService.h"
#include "common/Database.h"
#include "common/FileHelpers.h"
#include "common/LibraryNames.h"
#include "common/PathHelpers.h"
#include "common/ProgramContext.h"
#include "common/SettingRanges.h"
#include "common/SettingsCatalogue.h"
#include "common/SettingsStore.h"
#include "platform/SafeFileWrite.h"
#include "player/queue/QueueTable.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinScreens.h"
#include "skins/SkinTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

const QString kPassword = QStringLiteral("Password");

// Secrets stay in the program folder's own store: a settings file is carried to other machines.
bool IsSecret(const QString& name)
{
    // Asked both when a file is written and when one is parsed, so a secret neither leaves in a
    // file nor comes in from one.
    return name == kPassword || name == QLatin1String(kCoverServiceTokenSetting);
}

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

bool SkinExists(const QString& name)
{
    // The name is about to be joined to a path, so anything but a safe single component is refused
    // before the disk is looked at. A link to a folder does not count as a skin.
    if (!IsSafePathComponent(name))
        return false;
    const QFileInfo folder(QDir(QDir(ProgramFolder()).filePath(QStringLiteral("Skins"))).filePath(name));
    return folder.isDir() && !folder.isSymLink();
}

// Empty when the value may be stored under the name. A name the player does
// not know is stored as it stands (the file may come from a later version).
QString CheckSetting(const QString& name, const QString& value)
{
    // The message quotes just the first 32 characters, to keep an overlong name from filling it.
    if (name.size() > 255)
        return QStringLiteral("'%1...' is not a setting name.").arg(name.left(32));
    // For this setting and the next the value must name something that exists now, so their
    // answers are final and the range and form checks below are not reached.
    if (name == QLatin1String("ActiveSkin"))
        return SkinExists(value) ? QString() : QStringLiteral("The skin '%1' does not exist.").arg(value);
    if (name == QLatin1String("CurrentMusicLibrary"))
        return LibraryTableExists(value) ? QString() : QStringLiteral("The music library '%1' does not exist.").arg(value);
    // The range check has its own wording, so its refusal is returned as it is. A value that
    // passes still has to fit the setting's form below.
    if (const QString refusal = CheckSettingRange(name, value); !refusal.isEmpty())
        return refusal;
    bool valid = true;
    // Screen-element flags may be empty, which reads as shown; a Boolean from the catalogue has no
    // such exception here.
    if (IsScreenElementFlag(name)) {
        // A name in neither list leaves `valid` true, and so is accepted. The conversions are
        // asked whether they gave a value, not what it was: a proper False is as valid as True.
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

// Empty when the value may be stored under the skin's row: the switches
// the player knows take a Boolean; other rows are kept as they stand.
QString CheckSkinAnimation(const QString& name, const QString& value)
{
    // The negation tests whether the conversion gave a result at all, so a switch that is off
    // passes and only a word that is no Boolean is refused.
    if (IsAnimationFlag(name) && !ConvertBooleanSetting(value))
        return QStringLiteral("'%1' is not a valid value for %2.").arg(value, name);
    return {};
}

// A setting's name becomes an element's name: letters, digits and "_",
// "-", "." only, not beginning with a digit, "-", "." or "xml".
bool IsElementName(const QString& name)
{
    // XML reserves names beginning with "xml" in any letter case. The length limit matches the one
    // in CheckSetting.
    if (name.isEmpty() || name.size() > 255 || name.startsWith(QLatin1String("xml"), Qt::CaseInsensitive))
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        const bool other = (c >= u'0' && c <= u'9') || c == u'-' || c == u'.';
        // Digits, "-" and "." are accepted from the second character on: "Top20" passes, "20Top"
        // fails on its first character and "Top 20" on the blank.
        if (!letter && (i == 0 || !other))
            return false;
    }
    return true;
}

// XML carries no control character but tab and the line ends, and no
// character that is not one.
bool IsElementText(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A proper surrogate pair is one character beyond 16 bits, which XML allows; both halves
        // are stepped over together. A half without its partner falls through to the test below
        // and is refused.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || c.isSurrogate() || u == 0xFFFE || u == 0xFFFF)
            return false;
    }
    return true;
}

QString Escaped(QString text)
{
    // The ampersand goes first, because the later replacements bring in ampersands of their own:
    // the other way round, "<" would become "&lt;" and then "&amp;lt;". Quotes need no escape, as
    // the value is written as element content and not inside an attribute.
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
    // The filter does not ask for hidden files, so they are not listed.
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files, QDir::Name)) {
        const QString file = info.fileName();
        if (info.isSymLink() || !file.endsWith(QLatin1String(".vlm"), Qt::CaseInsensitive))
            continue;
        // Cuts the four characters of the extension whatever their case: "Party.VLM" is shown as
        // "Party", while the real file name is kept for opening it.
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
    // A file whose name begins with a dot is hidden: the list of saved
    // configurations would never show it.
    if (name.startsWith(QLatin1Char('.')))
        return QStringLiteral("The name cannot begin with a dot: the settings configuration would be saved as a "
                              "hidden file, which the list of saved configurations does not show.");
    if (const PathComponentFault fault = PathComponentFaultOf(name); fault != PathComponentFault::None)
        return PathComponentFaultText(fault, QStringLiteral("The name"));
    // The blank is refused and not trimmed away, so the file carries exactly the name that was
    // typed.
    if (name != name.trimmed())
        return QStringLiteral("The name cannot begin or end with a blank.");
    return {};
}

// Names are appended to `leftOut` without clearing it first; a caller that passes null gets the
// same text but does not learn what was dropped.
QByteArray SettingsFileText(const SettingRows& settings, const SettingRows& skinAnimation, QStringList* leftOut)
{
    QString text = QStringLiteral("<Settings>\r\n");
    // A row the load would refuse would make the whole file unloadable: it
    // is left out and named.
    const auto line = [&](const QString& name, const QString& value, const char* flag, const QString& refusal) {
        if (!IsElementName(name) || !IsElementText(value) || !refusal.isEmpty()) {
            if (leftOut)
                leftOut->append(name);
            return;
        }
        // All three values go into one arg call, which fills the markers in a single pass. With
        // chained calls, a "%3" inside a setting's value would itself be taken for a marker.
        text += QStringLiteral("   <%1 SkinSetting=\"%2\">%3</%1>\r\n").arg(name, QLatin1String(flag), Escaped(value));
    };
    // Secrets are skipped before the helper sees them, so they are not reported in `leftOut`.
    for (const auto& [name, value] : settings)
        if (!IsSecret(name))
            line(name, value, "N", CheckSetting(name, value));
    // Other skin rows are passed over without being reported: they are not part of a
    // configuration, so nothing has been lost.
    for (const auto& [name, value] : skinAnimation)
        if (name.startsWith(QLatin1String("Animate")))
            line(name, value, "Y", CheckSkinAnimation(name, value));
    text += QStringLiteral("</Settings>\r\n");
    return text.toUtf8();
}

// The name must pass its check first, since it becomes the file name below. `leftOut` is filled
// while the text is built, so it can hold names even when the write then fails.
QString SaveSettingsConfiguration(const QString& folder, const QString& name, QStringList* leftOut)
{
    if (const QString refusal = CheckConfigurationName(name); !refusal.isEmpty())
        return refusal;
    // The two sets of rows come from different databases: settings from Db::Settings, skin rows
    // from Db::Main under the skin now active. The ordering by name makes the same settings give
    // the same file.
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
    // Replaced whole; a link in the file's place is refused, never followed.
    QString error;
    if (!WriteFileSafely(QDir(folder).filePath(name + QStringLiteral(".vlm")), SettingsFileText(settings, skin, leftOut),
                         &error))
        return QStringLiteral("The settings configuration could not be saved: %1").arg(error);
    return {};
}

std::optional<SettingsConfiguration> ParseSettingsFile(const QByteArray& text, QString* error)
{
    // Lets each refusal be one return statement; `error` may be null when the caller does not want
    // the reason.
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    // Tested here as well as in the load, because this function takes any bytes and the limit must
    // hold before the parser starts.
    if (text.size() > kMaxSettingsFileBytes)
        return fail(QStringLiteral("The file is too large to be a settings configuration."));
    QXmlStreamReader xml(text);
    SettingsConfiguration result;
    // 0 until the root has been seen, then 1. It goes no higher, as each child is consumed whole
    // by readElementText below.
    int depth = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        // Refused as soon as the reader reports it, before any element is looked at, since a
        // document type stands ahead of the root.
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
        SettingsElement element;
        element.name = xml.name().toString();
        // The mark is the element's first attribute, whatever its name.
        const QXmlStreamAttributes attributes = xml.attributes();
        // The attributes have to be taken before the text is read, because reading the text moves
        // the reader on to the end tag. An element with no attribute gets an empty mark and is
        // passed over.
        const QString flag = attributes.isEmpty() ? QString() : attributes.front().value().toString();
        // An element nested in a setting is an error, not extra text, so it gets the whole file
        // refused.
        element.value = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        // Leaves the loop so that the half-read element is not added; the error is reported once,
        // after the loop.
        if (xml.hasError())
            break;
        if (flag == QLatin1String("N") && !IsSecret(element.name)) {
            // Renamed before the check, so the value is tested against the current setting's rules
            // and stored under its current name.
            element.name = CurrentSettingName(element.name); // a file of an earlier version
            if (const QString refusal = CheckSetting(element.name, element.value); !refusal.isEmpty())
                return fail(refusal);
            // If the name occurs twice the later value stands, which agrees with the load, where a
            // later write replaces an earlier one.
            if (element.name == QLatin1String("ActiveSkin"))
                result.activeSkin = element.value;
            element.kind = SettingsElement::Setting;
        } else if (flag == QLatin1String("Y") && element.name.startsWith(QLatin1String("Animate"))) {
            if (const QString refusal = CheckSkinAnimation(element.name, element.value); !refusal.isEmpty())
                return fail(refusal);
            element.kind = SettingsElement::SkinAnimation;
        }
        // Anything else (the password, another mark, a "Y" element that is
        // no animation switch) is passed over.
        result.elements.push_back(std::move(element));
    }
    // Has to be asked after the loop: the reader also stops at an error, so reaching the end does
    // not by itself mean the file was complete.
    if (xml.hasError())
        return fail(QStringLiteral("The file is not well-formed: %1").arg(xml.errorString()));
    if (depth == 0)
        return fail(QStringLiteral("The file is not a settings configuration."));
    return result;
}

namespace {

// The status line while a load stores the elements: count of total, as a
// whole percentage rounded down.
void ShowLoadProgress(qsizetype count, qsizetype total)
{
    // Called from within the loop over the elements, so the total is at least 1. Element 2 of 3
    // gives 66.67 and shows 66; the last gives exactly 100.
    const int percent = int(double(count) / double(total) * 100.0);
    ShowStatus(QStringLiteral("Please Wait... Retrieving Settings... (%1%)").arg(percent));
}

const QString kDatabaseBusy = QStringLiteral(
    "The settings are in use by another program (the database is busy). Nothing was changed; please try again.");

} // namespace

QString LoadSettingsConfiguration(const QString& path)
{
    QFile file(path);
    const QFileInfo info(path);
    // Existence is settled before the size test and the opening, so a folder or a link gets the
    // same plain answer as a missing file.
    if (info.isSymLink() || !info.isFile())
        return QStringLiteral("The settings configuration '%1' does not exist.").arg(info.fileName());
    if (info.size() > kMaxSettingsFileBytes)
        return QStringLiteral("The file is too large to be a settings configuration.");
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("The settings configuration could not be read: %1").arg(file.errorString());
    QString error;
    // Reads one byte more than the limit: if the file has grown since its size was taken, the text
    // comes out too long and the parser refuses it.
    const auto configuration = ParseSettingsFile(file.read(kMaxSettingsFileBytes + 1), &error);
    if (!configuration)
        return error;
    ShowStatus(QStringLiteral("Please Wait... Retrieving Settings..."));
    // The skin that receives the animation rows: the file's own, else the
    // one in use.
    const QString skin = configuration->activeSkin.value_or(gstrActiveSkin);

    // Both databases are taken before anything is written (a busy one is
    // waited for once, for the connection's time-out), so a load applies
    // whole or not at all.
    std::optional<DbTransaction> skins(std::in_place, Db::Main);
    // Held in optionals so that both can be ended by hand further down, before the settings are
    // read again, and not at the end of the function.
    std::optional<DbTransaction> settings(std::in_place, Db::Settings);
    if (!skins->IsActive() || !settings->IsActive())
        return kDatabaseBusy;
    std::vector<std::pair<QString, std::optional<QString>>> previousSkinRows;
    // Elements that are passed over count too, so the percentage follows the file and not the
    // number of rows written.
    const qsizetype total = qsizetype(configuration->elements.size());
    qsizetype count = 0;
    bool written = true;
    for (const SettingsElement& element : configuration->elements) {
        ShowLoadProgress(++count, total);
        if (element.kind == SettingsElement::Setting) {
            // Once a write has failed, the short circuit skips the remaining ones while the loop
            // runs on. Rows are replaced by name, so settings the file does not mention keep their
            // values.
            written = written && CommandDatabase(QStringLiteral("INSERT INTO Settings (SettingName, SettingValue) VALUES (?, ?) "
                                                                "ON CONFLICT(SettingName) DO UPDATE SET "
                                                                "SettingValue = excluded.SettingValue"),
                                                 Db::Settings, {element.name, element.value})
                                     .Ok();
        } else if (element.kind == SettingsElement::SkinAnimation) {
            previousSkinRows.emplace_back(element.name, FindSkinSetting(skin, element.name));
            written = written && CommandDatabase(QStringLiteral("INSERT INTO Skins (SkinName, SettingName, SettingValue) "
                                                                "VALUES (?, ?, ?) ON CONFLICT(SkinName, SettingName) DO "
                                                                "UPDATE SET SettingValue = excluded.SettingValue"),
                                                 Db::Main, {skin, element.name, element.value})
                                     .Ok();
        }
    }
    // Tested before either commit, so one failed write in one database also holds back the other.
    if (!written)
        return QStringLiteral("The settings could not be stored. Nothing was changed.");
    // The skin rows are committed first; if that fails, the settings have not been committed
    // either.
    if (!skins->Commit())
        return QStringLiteral("The skin settings could not be stored. Nothing was changed.");
    if (!settings->Commit()) {
        // The skin rows went in alone: they are put back as they were.
        DbTransaction undo(Db::Main);
        for (const auto& [name, value] : previousSkinRows) {
            if (value)
                CommandDatabase(QStringLiteral("UPDATE Skins SET SettingValue = ? WHERE SkinName = ? AND SettingName = ?"),
                                Db::Main, {*value, skin, name});
            else
                CommandDatabase(QStringLiteral("DELETE FROM Skins WHERE SkinName = ? AND SettingName = ?"), Db::Main,
                                {skin, name});
        }
        undo.Commit();
        return QStringLiteral("The settings could not be stored. Nothing was changed.");
    }
    // Both transactions end here, before the calls below go back to the stored settings and skins.
    skins.reset();
    settings.reset();
    // The skin rows were changed by direct SQL, so the skin table is marked stale before the skin
    // is applied again.
    InvalidateSkinTable();
    // Must be taken before ReadSavedSettings, which may bring in another active skin from the
    // file.
    gstrPreviousSkin = gstrActiveSkin;
    gstrLoadedConfigSkin = skin;
    ReadSavedSettings();
    ApplySavedSettings();
    FollowSaveQueueSetting();
    // Comes last, so that the screens are drawn from the settings and skin rows just loaded.
    ApplySkinToAllScreens(false);
    return {};
}

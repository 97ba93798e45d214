#pragma once
// Named settings configurations: XML copies of the settings and the active
// skin's animation switches in the program folder ("<name>.vlm"), their
// listing, and loading one back. Names are one path component; files are
// written whole or not at all; a file is read with no DTD, under a size
// cap, and only known settings with valid values are taken. The operator
// password is never written to nor read from a file.
#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

inline constexpr qint64 kMaxSettingsFileBytes = 1024 * 1024;

// One list entry: the name shown and the file's real name.
struct SettingsFileEntry {
    QString name;
    QString file;
};
// The ".vlm" files of the folder (extension in any case), ordered by name.
std::vector<SettingsFileEntry> ListSettingsFiles(const QString& folder);

// Empty when the name may name a configuration; otherwise the refusal.
QString CheckConfigurationName(const QString& name);

using SettingRows = std::vector<std::pair<QString, QString>>;

// The text of a configuration: the settings rows ("N") then the skin rows
// ("Y"), values escaped, CRLF line ends. Rows that are not saved (the
// password, unknown names) are left out.
QByteArray SettingsFileText(const SettingRows& settings, const SettingRows& skinAnimation);

// The current Settings table and the active skin's Animate rows, written
// to folder/<name>.vlm. Empty on success; otherwise the reason.
QString SaveSettingsConfiguration(const QString& folder, const QString& name);

struct SettingsConfiguration {
    SettingRows settings;      // "N" rows, in file order
    SettingRows skinAnimation; // "Y" rows
    std::optional<QString> activeSkin;
};
// Parses and checks a configuration; nothing (with the reason in `error`)
// when anything in it is refused.
std::optional<SettingsConfiguration> ParseSettingsFile(const QByteArray& text, QString* error);

// Reads, checks and applies the file: the rows are written in one
// transaction per database, then the settings and the skin are applied
// again. Empty on success; otherwise the reason, and nothing was changed.
QString LoadSettingsConfiguration(const QString& path);

#pragma once
// Named settings configurations: XML copies of the settings and the active
// skin's animation switches in the program folder ("<name>.vlm"), their
// listing, and loading one back. Names are one path component; files are
// written whole or not at all; a file is read with no DTD, under a size
// cap, and checked whole before anything applies. The operator password is
// never written to nor read from a file.
#include <QByteArray>
#include <QString>
#include <QStringList>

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

// The text of a configuration: every settings row but the password ("N"),
// then every skin row whose name begins with "Animate" ("Y"), values
// escaped, CRLF line ends. A row the load would refuse (a value out of its
// setting's range, a skin or library that is gone, a switch that is no
// Boolean, a name or a character XML cannot carry) is left out and named
// in `leftOut`, so that the file always loads back.
QByteArray SettingsFileText(const SettingRows& settings, const SettingRows& skinAnimation,
                            QStringList* leftOut = nullptr);

// The current Settings table and the active skin's Animate rows, written
// to folder/<name>.vlm. Empty on success; otherwise the reason. The rows
// left out are named in `leftOut`.
QString SaveSettingsConfiguration(const QString& folder, const QString& name, QStringList* leftOut = nullptr);

// One child element of the root, in file order.
struct SettingsElement {
    enum Kind {
        Setting,        // "N": a Settings row
        SkinAnimation,  // "Y" on an "Animate..." name: a Skins row of the file's skin
        PassedOver,     // the password, another mark, any other "Y" element
    } kind = PassedOver;
    QString name;
    QString value;
};

struct SettingsConfiguration {
    std::vector<SettingsElement> elements;
    std::optional<QString> activeSkin;
};
// Parses and checks a configuration; nothing (with the reason in `error`)
// when the file is refused whole: not well-formed, a document type, over
// the size cap, another root, or a value the option pages would refuse
// (an unknown skin or library, a number out of its setting's range, a word
// that is no Boolean). A setting the player does not know is kept, one
// stored under an earlier name takes its current name; the password and
// elements with another mark are passed over.
std::optional<SettingsConfiguration> ParseSettingsFile(const QByteArray& text, QString* error);

// Reads, checks and applies the file: every element is stored in document
// order (the status line counting "Please Wait... Retrieving Settings...
// (N%)" up to 100) in one transaction per database, both taken before the
// first write, so that the load applies whole or not at all; then the
// settings and the skin are applied again. Empty on success; otherwise the
// reason, and nothing was changed, neither the tables nor the running
// settings.
QString LoadSettingsConfiguration(const QString& path);

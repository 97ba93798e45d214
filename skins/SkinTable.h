#pragma once
// The active skin's Skins rows, read once into memory and kept in step with
// every WriteSkinSetting and DeleteSkin of this process, so that skinning a
// button costs no query. The rows keep the table's order.
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct SkinRow {
    QString name;   // SettingName as stored
    QString value;  // SettingValue; empty for a Null value
};
using SkinRows = std::vector<SkinRow>;

// The rows of the skin named by gstrActiveSkin (read again when that name
// changes or after InvalidateSkinTable()).
const SkinRows& ActiveSkinRows();

// Rows whose SettingName contains the key, without regard to case, in
// table order.
SkinRows ActiveSkinRowsContaining(const QString& key);

// Rows named key + one of the suffixes, without regard to case, in table
// order: the rows of ActiveSkinRowsContaining(key) that can match a
// property exactly, found without scanning the table.
SkinRows ActiveSkinRowsNamed(const QString& key, const QStringList& suffixes);

// The active skin's value for a setting name (names compare without regard
// to case, as in the table); nullopt when there is no row.
std::optional<QString> FindActiveSkinSetting(const QString& name);
// As ReadSkinSetting for the active skin: trimmed, empty when missing.
QString ReadActiveSkinSetting(const QString& name);

// Forgets the copy: the next use reads the table again (after another
// program may have changed it, or in tests).
void InvalidateSkinTable();

// Number of table reads so far (for tests and the benchmark).
int SkinTableLoadCount();

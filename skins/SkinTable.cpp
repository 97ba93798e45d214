/*
 * Answers skin setting lookups from one in-memory copy of the active skin's rows. The readers go
 * through Current(), which loads the copy again when it is marked stale or gstrActiveSkin has
 * changed, while setting writes reported by the observer patch it in place. The index holds
 * positions in the rows, so the two must change together. The state has no lock, so its users must
 * stay on one thread.
 */
#include "skins/SkinTable.h"

#include "common/Database.h"
#include "common/SettingsStore.h"
#include "skins/SkinGlobals.h"

#include <QHash>

#include <algorithm>

namespace {

struct SkinTableState {
    bool loaded = false;
    QString skin;                  // name the rows were read for
    SkinRows rows;
    QHash<QString, std::vector<int>> index; // case-folded name -> positions in rows
    int loads = 0;
};

SkinTableState& State()
{
    static SkinTableState state;
    return state;
}

QString Fold(const QString& name) { return name.toCaseFolded(); }

void Reindex(SkinTableState& s)
{
    s.index.clear();
    for (int i = 0; i < int(s.rows.size()); ++i)
        s.index[Fold(s.rows[size_t(i)].name)].push_back(i);
}

void OnSkinSettingWritten(const QString& skin, const QString& name, const std::optional<QString>& value)
{
    SkinTableState& s = State();
    // A write to another skin, or before anything is loaded, needs no work: the next load reads it
    // from the table.
    if (!s.loaded || Fold(skin) != Fold(s.skin))
        return;
    if (!value) { // the skin was deleted
        // The copy stays marked as loaded, so a deleted skin reads as one without rows and causes
        // no new query.
        s.rows.clear();
        s.index.clear();
        return;
    }
    // The table is unique by name without regard to case: a write to an
    // existing name updates that row and keeps its stored spelling.
    const auto it = s.index.constFind(Fold(name));
    if (it != s.index.constEnd() && !it->empty()) {
        s.rows[size_t(it->back())].value = *value;
    } else {
        s.rows.push_back({name, *value});
        s.index[Fold(name)].push_back(int(s.rows.size()) - 1);
    }
}

void Load(SkinTableState& s)
{
    // The static's initializer registers the observer once, ahead of the first query, so no later
    // write is missed.
    static const bool observing = [] {
        SetSkinSettingObserver(&OnSkinSettingWritten);
        return true;
    }();
    (void)observing;
    s.rows.clear();
    s.skin = gstrActiveSkin;
    ++s.loads;
    const auto rs = GetRecordset(
        QStringLiteral("SELECT SettingName, SettingValue FROM Skins WHERE SkinName = ? ORDER BY rowid"),
        kSkinsDB, {s.skin});
    // Without a recordset the copy is empty but still counts as loaded; the query is not repeated
    // until the skin changes or the copy is invalidated.
    if (rs) {
        for (const QVariantList& row : rs->Rows())
            s.rows.push_back({row.value(0).toString(), row.value(1).isNull() ? QString() : row.value(1).toString()});
    }
    Reindex(s);
    s.loaded = true;
}

SkinTableState& Current()
{
    SkinTableState& s = State();
    if (!s.loaded || s.skin != gstrActiveSkin)
        Load(s);
    return s;
}

} // namespace

const SkinRows& ActiveSkinRows()
{
    // The reference points into the shared copy, so a later write or reload changes what the
    // caller sees.
    return Current().rows;
}

SkinRows ActiveSkinRowsContaining(const QString& key)
{
    SkinRows out;
    for (const SkinRow& row : Current().rows) {
        if (row.name.contains(key, Qt::CaseInsensitive))
            out.push_back(row);
    }
    return out;
}

SkinRows ActiveSkinRowsNamed(const QString& key, const QStringList& suffixes)
{
    const SkinTableState& s = Current();
    std::vector<int> positions;
    for (const QString& suffix : suffixes) {
        const auto it = s.index.constFind(Fold(key + suffix));
        if (it != s.index.constEnd())
            positions.insert(positions.end(), it->begin(), it->end());
    }
    // Positions were gathered in suffix order; sorting restores table order, so hits at 7 and then
    // 2 come back as row 2, row 7.
    std::sort(positions.begin(), positions.end());
    SkinRows out;
    out.reserve(positions.size());
    for (const int p : positions)
        out.push_back(s.rows[size_t(p)]);
    return out;
}

std::optional<QString> FindActiveSkinSetting(const QString& name)
{
    const SkinTableState& s = Current();
    const auto it = s.index.constFind(Fold(name));
    if (it == s.index.constEnd() || it->empty())
        return std::nullopt;
    // When several rows fold to one name the last one counts, the same row that
    // OnSkinSettingWritten updates.
    return s.rows[size_t(it->back())].value;
}

QString ReadActiveSkinSetting(const QString& name)
{
    return FindActiveSkinSetting(name).value_or(QString()).trimmed();
}

void InvalidateSkinTable()
{
    State().loaded = false;
}

int SkinTableLoadCount()
{
    return State().loads;
}

/*
 * Gives the artist and album captions of a cover screen their look along two paths: a menu table
 * for the look editor, and the active skin's settings put on every slot. SetOf supplies both with
 * the same label names and key prefix, so the colour keys in the menu are the ones ApplySet reads.
 * Labels are found by name and slot number, so they have to be built first.
 */
#include "player/browse/CoverCaptionLooks.h"

#include "player/shell/MainWindowRules.h"
#include "skins/SkinButton.h"
#include "skins/SkinEditing.h"
#include "skins/SkinTable.h"

#include <QWidget>

#include <map>
#include <utility>

namespace {

// One kind of caption in a slot: the label, its copy outside the frame, and the shadow of each.
struct CaptionSet {
    QString menu;       // the menu's object name
    QString caption;    // its title
    QString keyPrefix;  // the Skins keys' prefix
    QString main, copy, shadow, copyShadow;
};

// The label names must match the object names CoverBrowser::BuildSlot gives, since the labels are
// looked up by them.
CaptionSet SetOf(bool artist)
{
    if (artist)
        return {QStringLiteral("mnuArtistLabel"), QStringLiteral("Artist Label"),
                QStringLiteral("frmAlbumsArtistsLabels"), QStringLiteral("lblArtist"), QStringLiteral("lblArtistHid"),
                QStringLiteral("lblArtist2"), QStringLiteral("lblArtistHid2")};
    return {QStringLiteral("mnuAlbumLabel"), QStringLiteral("Album Label"), QStringLiteral("frmAlbumsLabels"),
            QStringLiteral("lblAlbum"), QStringLiteral("lblAlbumHid"), QStringLiteral("lblAlbum2"),
            QStringLiteral("lblAlbumHid2")};
}

// The labels of `names` in every slot, slot by slot, less slot 1's first
// label (the one the dialog acts on).
QList<looks::LookTarget> Followers(const QStringList& names, int slotCount)
{
    // For two names and two slots this gives three targets: the second name in slot 1, then both
    // in slot 2.
    QList<looks::LookTarget> out;
    for (int i = 1; i <= slotCount; ++i) {
        for (const QString& name : names) {
            if (i == 1 && name == names.front())
                continue;
            out << looks::LookTarget{name, QString(), 0, i};
        }
    }
    return out;
}

looks::LabelMenuTable MakeTable(bool artist, int slotCount)
{
    const CaptionSet set = SetOf(artist);
    looks::LabelMenuTable table{set.menu, set.caption, {}};
    // One suffix serves the item's name and its settings key: "TextColor" gives
    // mnuArtistLabelTextColor and frmAlbumsArtistsLabelsTextColor.
    const auto colour = [&](const char* suffix, const char* text, const QString& label, const QString& copy) {
        looks::LabelItem item;
        item.name = set.menu + QLatin1String(suffix);
        item.caption = QLatin1String(text);
        item.action = looks::LabelAction::Color;
        item.element = label;
        item.elementIndex = 1;
        item.key = set.keyPrefix + QLatin1String(suffix);
        item.colorKind = kElementForeColor;
        // The label comes first because Followers leaves out the first name in slot 1, which is
        // the element itself.
        item.followers = Followers({label, copy}, slotCount);
        return item;
    };
    table.items.push_back(colour("TextColor", "Text Color", set.main, set.copy));
    table.items.push_back(colour("ShadowColor", "Shadow Color", set.shadow, set.copyShadow));
    looks::LabelItem font;
    font.name = set.menu + QStringLiteral("Font");
    font.caption = QStringLiteral("Font");
    font.action = looks::LabelAction::Font;
    font.element = set.main;
    font.elementIndex = 1;
    // The bare prefix, as a font is several settings: ApplySet reads Font, FontBold, FontItalic
    // and FontSize after it.
    font.key = set.keyPrefix;
    // The dialog opens on slot 1's font; a cancel leaves every slot as it is.
    font.followers = Followers({set.main, set.shadow, set.copy, set.copyShadow}, slotCount);
    font.followWhenCancelled = false;
    table.items.push_back(font);
    return table;
}

// A setting that cannot be read as its type changes nothing: bold and italic fall back to each
// label's own font, and a missing colour leaves that colour alone.
void ApplySet(QWidget* form, const CaptionSet& set, int slotCount)
{
    const auto read = [&set](const char* word) { return ReadActiveSkinSetting(set.keyPrefix + QLatin1String(word)); };
    const std::optional<qint64> text = StrictNumber(read("TextColor"));
    const std::optional<qint64> shade = StrictNumber(read("ShadowColor"));
    const QString face = read("Font");
    const std::optional<bool> bold = SkinTextToBool(read("FontBold"));
    const std::optional<bool> italic = SkinTextToBool(read("FontItalic"));
    const int size = LeadingNumber(read("FontSize")); // below 1 keeps the size
    for (int i = 1; i <= slotCount; ++i) {
        const auto label = [form, i](const QString& name) {
            return looks::FindTarget(form, looks::LookTarget{name, QString(), 0, i});
        };
        for (const QString& name : {set.main, set.shadow, set.copy, set.copyShadow}) {
            if (QWidget* w = label(name))
                ApplyFont(w, face, bold.value_or(w->font().bold()), italic.value_or(w->font().italic()), size);
        }
        if (text)
            for (const QString& name : {set.main, set.copy})
                SetElementColor(label(name), kElementForeColor, *text);
        if (shade)
            for (const QString& name : {set.shadow, set.copyShadow})
                SetElementColor(label(name), kElementForeColor, *shade);
    }
}

} // namespace

// Artist and album tables are separate entries for each slot count, so screens of 4 and 12 slots
// give four tables. Adding an entry to a std::map does not move the others, so references handed
// out earlier stay good.
const looks::LabelMenuTable& CoverCaptionMenu(bool artist, int slotCount)
{
    // The menus keep references into their table: each is made once.
    static std::map<std::pair<bool, int>, looks::LabelMenuTable> tables;
    const auto key = std::make_pair(artist, slotCount);
    auto it = tables.find(key);
    if (it == tables.end())
        it = tables.emplace(key, MakeTable(artist, slotCount)).first;
    return it->second;
}

void ApplyCoverCaptionLooks(QWidget* form, int slotCount)
{
    if (!form)
        return;
    ApplySet(form, SetOf(true), slotCount);
    ApplySet(form, SetOf(false), slotCount);
}

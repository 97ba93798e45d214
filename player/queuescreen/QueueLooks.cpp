/*
 * Builds the fixed tables that tell the look menus which queue screen elements they change and
 * which skin keys go with them. LabelTable turns a label name, a menu name and a key prefix into
 * three items, for text colour, shadow colour and font. Each table is built on its first request
 * and shared by later callers.
 */
#include "player/queuescreen/QueueLooks.h"

#include "skins/SkinEditing.h"

namespace {

// A label menu: the label and its shadow twin (the label's name followed by
// "2"); the keys carry the singular "SongRemaining".
looks::LabelMenuTable LabelTable(const QString& label, const QString& menu, const QString& caption,
                                 const QString& keyPrefix)
{
    // "Label1" gives "Label12" and "lblSongCount" gives "lblSongCount2".
    const QString twin = label + QLatin1Char('2');
    looks::LabelMenuTable table{menu, caption, {}};
    const auto item = [&](const QString& suffix, const QString& text, looks::LabelAction action,
                          const QString& element, const QString& key) {
        looks::LabelItem i;
        i.name = menu + suffix;
        i.caption = text;
        i.action = action;
        i.element = element;
        i.key = key;
        i.colorKind = kElementForeColor;
        return i;
    };
    // For Label1 this makes the item mnuSongsRemainingLabelTextColor with the key
    // SongRemainingLabelTextColor, the same key that QueueSkin.cpp reads. The spellings there and
    // here must stay in step, or a colour stored under this key would not be found when the skin
    // is applied.
    table.items.push_back(item(QStringLiteral("TextColor"), QStringLiteral("Text Color"), looks::LabelAction::Color,
                               label, keyPrefix + QStringLiteral("TextColor")));
    table.items.push_back(item(QStringLiteral("ShadowColor"), QStringLiteral("Shadow Color"),
                               looks::LabelAction::Color, twin, keyPrefix + QStringLiteral("ShadowColor")));
    // The font item carries the bare prefix as its key; the font keys that QueueSkin.cpp reads for
    // this label (Font, FontBold, FontItalic, FontSize) begin with it.
    looks::LabelItem font =
        item(QStringLiteral("Font"), QStringLiteral("Font"), looks::LabelAction::Font, label, keyPrefix);
    font.followers = {looks::LookTarget{twin, QString(), 0}};
    table.items.push_back(font);
    return table;
}

} // namespace

const looks::ButtonMenuTable& QueueButtonLooks()
{
    static const looks::ButtonMenuTable table = [] {
        looks::ButtonMenuTable t;
        t.form = QStringLiteral("frmQueue");
        looks::LookGroup group;
        // cmdPlayNow is skinned along with these buttons but does not belong to the group.
        for (const char* name : {"cmdClearQueue", "cmdCreatePlaylist", "cmdOpenPlaylist", "cmdQueueDown", "cmdQueueUp",
                                 "cmdRemove", "cmdShuffleQueue", "cmdQueuePageUp", "cmdQueuePageDown"})
            group.buttons << looks::ButtonRef{QLatin1String(name)};
        t.groups = {group};
        return t;
    }();
    return table;
}

const looks::LabelMenuTable& QueueSongsRemainingLabelLooks()
{
    static const looks::LabelMenuTable table =
        LabelTable(QStringLiteral("Label1"), QStringLiteral("mnuSongsRemainingLabel"),
                   QStringLiteral("SongsRemainingLabel"), QStringLiteral("SongRemainingLabel"));
    return table;
}

const looks::LabelMenuTable& QueueSongsRemainingCountLooks()
{
    static const looks::LabelMenuTable table =
        LabelTable(QStringLiteral("lblSongCount"), QStringLiteral("mnuSongsRemainingCount"),
                   QStringLiteral("SongsRemainingCount"), QStringLiteral("SongRemainingCount"));
    return table;
}

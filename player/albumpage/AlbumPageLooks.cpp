/*
 * Describes the album page's buttons and captions as tables for the skin editing menus, and puts
 * the label look stored in the active skin onto a form. The label groups are the common source:
 * the menu tables are derived from them, and ApplyGroupLook uses the same names and key prefixes,
 * so what a menu refers to and what is read back stay in step. The tables are built on first use
 * and shared from then on. Widgets are addressed by object name, so a renamed label has to be
 * renamed here too.
 */
#include "player/albumpage/AlbumPageLooks.h"

#include "common/TextHelpers.h"
#include "skins/SkinButton.h"
#include "skins/SkinEditing.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinTable.h"

#include <QWidget>

#include <cmath>
#include <optional>

namespace albumpage {
namespace {

const QString kForm = QStringLiteral("frmAlbumSelected");

// Numbers start at 1: "lblTrack" with 8 gives "lblTrack_1" to "lblTrack_8".
QStringList Numbered(const QString& stem, int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << stem + QLatin1Char('_') + QString::number(i);
    return names;
}

// Each index's labels of the strip, then of the grid: a caption and its copy
// outside the frame (or their shadows).
QStringList CaptionNames(bool shadow)
{
    // The "2" of a shadow goes before the index: "lblAlbum_1" and "lblAlbumHid_1" have the shadows
    // "lblAlbum2_1" and "lblAlbumHid2_1". Each call gives 24 names, two for each of 3 strip and 9
    // grid places.
    const QString two = shadow ? QStringLiteral("2") : QString();
    QStringList names;
    for (const auto& [stem, count] : {std::pair{QStringLiteral("Album"), 3}, std::pair{QStringLiteral("AllAlbum"), 9}}) {
        for (int i = 1; i <= count; ++i) {
            const QString n = QLatin1Char('_') + QString::number(i);
            names << QStringLiteral("lbl") + stem + two + n << QStringLiteral("lbl") + stem + QStringLiteral("Hid") + two + n;
        }
    }
    return names;
}

// Relies on the shadow being named after its caption with a "2" added, as "lblArtist2" for
// "lblArtist".
LabelGroup Single(const char* menu, const char* caption, const char* prefix, const char* label)
{
    const QString main = QLatin1String(label);
    return {QLatin1String(menu), QLatin1String(caption), QLatin1String(prefix), {main}, {main + QLatin1Char('2')}};
}

QList<looks::LookTarget> Targets(const QStringList& names)
{
    QList<looks::LookTarget> targets;
    for (const QString& name : names)
        targets << looks::LookTarget{name, QString(), 0};
    return targets;
}

// Builds three items, for text colour, shadow colour and font. The first label of a list is the
// element edited and the rest follow it, so neither list of the group may be empty.
looks::LabelMenuTable MakeLabelTable(const LabelGroup& group)
{
    looks::LabelMenuTable table{group.menu, group.caption, {}};
    const bool single = group.mains.size() == 1;
    const auto item = [&](const char* word, const char* caption, looks::LabelAction action) {
        looks::LabelItem i;
        // Item names join the menu and a word, as in "mnuArtistLabelTextColor", which keeps them
        // distinct between groups.
        i.name = group.menu + QLatin1String(word);
        i.caption = QLatin1String(caption);
        i.action = action;
        // Holds for the shadow item as well: a shadow is a label of its own, coloured through its
        // text colour.
        i.colorKind = kElementForeColor;
        return i;
    };
    looks::LabelItem text = item("TextColor", "Text Color", looks::LabelAction::Color);
    text.element = group.mains.front();
    text.key = group.prefix + QStringLiteral("TextColor");
    text.followers = Targets(group.mains.mid(1));
    looks::LabelItem shadow = item("ShadowColor", "Shadow Color", looks::LabelAction::Color);
    shadow.element = group.shadows.front();
    shadow.key = group.prefix + QStringLiteral("ShadowColor");
    shadow.followers = Targets(group.shadows.mid(1));
    // The font dialog opens on the group's first caption; every label of
    // the group takes the font chosen. A single caption's shadow follows
    // its caption even after a cancel; a cancelled group changes nothing.
    looks::LabelItem font = item("Font", "Font", looks::LabelAction::Font);
    font.element = group.mains.front();
    // Just the prefix, unlike the colour keys: a font is stored under several keys, and
    // LoadGroupFont adds "Font", "FontBold", "FontItalic" and "FontSize" to it.
    font.key = group.prefix;
    // All labels but the first caption. For the track numbers that is 7 captions and 8 shadows, 15
    // followers; for a single caption just its shadow.
    QStringList others = group.mains.mid(1) + group.shadows;
    font.followers = Targets(others);
    font.followWhenCancelled = single;
    table.items = {text, shadow, font};
    return table;
}

// The leading whole number of a text, halves to even; 0 when it has none
// or it does not fit 16 bits.
int LeadingWholeNumber(const QString& text)
{
    // In the default rounding mode 8.5 becomes 8 and 9.5 becomes 10. The range is tested before
    // the cast, because converting a double that does not fit an int is undefined.
    const double value = std::nearbyint(NullToNumberPlayer(text));
    return value < -32768 || value > 32767 ? 0 : static_cast<int>(value);
}

// The ok flag tells a stored 0, which is a valid colour, from text that is no number, for which
// toLongLong also returns 0. Missing, unreadable and negative values all give no colour.
std::optional<qint64> StoredColour(const QString& key)
{
    bool ok = false;
    const qint64 colour = ReadActiveSkinSetting(key).toLongLong(&ok);
    return ok && colour >= 0 ? std::optional<qint64>(colour) : std::nullopt;
}

} // namespace

const QStringList& CommandButtonNames()
{
    static const QStringList names{
        QStringLiteral("cmdAddToTop"),    QStringLiteral("cmdAllPageDown"), QStringLiteral("cmdAllPageUp"),
        QStringLiteral("cmdMoreAlbums"),  QStringLiteral("cmdMoreAlbums2"), QStringLiteral("cmdOrderAlbumsBy"),
        QStringLiteral("cmdOrderBy"),     QStringLiteral("cmdPageDown"),    QStringLiteral("cmdPageUp"),
        QStringLiteral("cmdPlay"),        QStringLiteral("cmdPlayAlbum"),   QStringLiteral("cmdPlayNow"),
        QStringLiteral("cmdViewAllTitles")};
    return names;
}

const looks::ButtonMenuTable& ButtonTable()
{
    static const looks::ButtonMenuTable table = [] {
        looks::ButtonMenuTable t;
        t.form = kForm;
        t.leading = {{QStringLiteral("mnuEditTags"), QStringLiteral("Edit Song Info")},
                     {QStringLiteral("mnuBreak1a"), QStringLiteral("-")},
                     {QStringLiteral("mnuDeleteSong"), QStringLiteral("Delete Song From Music Library")}};
        looks::LookGroup commands;
        // The leading entries edit or delete a song, so they are kept off the command buttons.
        commands.leading = false;
        for (const QString& name : CommandButtonNames())
            commands.buttons << looks::ButtonRef{.name = name};
        looks::LookGroup titles;
        // The title slots share one name and are told apart by index, 1 to 8.
        for (int i = 1; i <= 8; ++i)
            titles.buttons << looks::ButtonRef{.name = QStringLiteral("cmdTitle"), .index = i, .caption = false};
        t.groups = {commands, titles};
        return t;
    }();
    return table;
}

CommandMenuKeys CommandMenuKeysOf(const QString& name, bool listByTrack, const QString& orderAlbumsBy)
{
    // A toggle has two captions, and the key follows its present state, so an edit changes the
    // caption now in use.
    if (name == QLatin1String("cmdOrderBy"))
        return {listByTrack ? QStringLiteral("cmdOrderByCaption1") : QStringLiteral("cmdOrderByCaption2")};
    // Only the exact text "CDYear" picks the second caption; any other order, the empty one
    // included, picks the first.
    if (name == QLatin1String("cmdOrderAlbumsBy"))
        return {orderAlbumsBy == QLatin1String("CDYear") ? QStringLiteral("cmdOrderAlbumsByCaption2")
                                                         : QStringLiteral("cmdOrderAlbumsByCaption1")};
    // The arrows have no caption key and are marked by the second value instead. Any other button
    // gets its name plus "Caption", as "cmdPlayCaption".
    static const QStringList arrows{QStringLiteral("cmdPageUp"),     QStringLiteral("cmdPageDown"),
                                    QStringLiteral("cmdAllPageUp"),  QStringLiteral("cmdAllPageDown"),
                                    QStringLiteral("cmdMoreAlbums"), QStringLiteral("cmdMoreAlbums2")};
    if (arrows.contains(name))
        return {QString(), true};
    return {name + QStringLiteral("Caption")};
}

// The third text of each group begins its skin setting keys, as in
// "frmAlbumSelectedTrackTextColor". Changing one would cut the group off from the values existing
// skins hold.
const std::vector<LabelGroup>& LabelGroups()
{
    static const std::vector<LabelGroup> groups = [] {
        std::vector<LabelGroup> g;
        g.push_back(Single("mnuArtistLabel", "Artist Label", "frmAlbumSelectedArtistLabel", "lblArtist"));
        g.push_back(Single("mnuArtist2Label", "Artist2 Label", "frmAlbumSelectedArtist2Label", "lblArtistSmall"));
        g.push_back(Single("mnuAlbumLabel", "Album Label", "frmAlbumSelectedAlbumLabel", "lblAlbumTitle"));
        g.push_back({QStringLiteral("mnuSmallAlbums"), QStringLiteral("Small Albums"),
                     QStringLiteral("frmAlbumSelectedSmallAlbum"), CaptionNames(false), CaptionNames(true)});
        g.push_back({QStringLiteral("mnuTrackNumbers"), QStringLiteral("Track Numbers"),
                     QStringLiteral("frmAlbumSelectedTrack"), Numbered(QStringLiteral("lblTrack"), 8),
                     Numbered(QStringLiteral("lblTrack2"), 8)});
        return g;
    }();
    return groups;
}

// Gives null for an unknown menu, so callers have to test it. A pointer that is found stays valid
// for the whole run, since the groups are static and constant.
const LabelGroup* LabelGroupOf(const QString& menu)
{
    for (const LabelGroup& group : LabelGroups()) {
        if (group.menu == menu)
            return &group;
    }
    return nullptr;
}

const looks::LabelMenuTable& LabelTable(const QString& menu)
{
    static const std::vector<looks::LabelMenuTable> tables = [] {
        std::vector<looks::LabelMenuTable> t;
        for (const LabelGroup& group : LabelGroups())
            t.push_back(MakeLabelTable(group));
        return t;
    }();
    for (const looks::LabelMenuTable& table : tables) {
        if (table.menuName == menu)
            return table;
    }
    // An unknown menu gets the first table, the artist label's, because a reference cannot be
    // empty; LabelGroupOf reports the same case as null.
    return tables.front();
}

QString LabelMenuOf(const QString& labelName)
{
    // Only the captions open a menu: their shadows lie under them.
    for (const LabelGroup& group : LabelGroups()) {
        // Compares whole names: "lblTrack_3" leads to "mnuTrackNumbers", while its shadow
        // "lblTrack2_3" is in no caption list and gives an empty text.
        if (group.mains.contains(labelName))
            return group.menu;
    }
    return {};
}

// Bold and italic keep the caller's values when the skin has no readable setting, so the font must
// come in with sensible ones. Name and size are always overwritten: the name falls back to the
// default font, the size to 0.
void LoadGroupFont(const QString& prefix, WorkingFont& font)
{
    const QString name = ReadActiveSkinSetting(prefix + QStringLiteral("Font"));
    font.name = name.isEmpty() ? gstrDefaultFont : name;
    if (const auto bold = SkinTextToBool(ReadActiveSkinSetting(prefix + QStringLiteral("FontBold"))))
        font.bold = *bold;
    if (const auto italic = SkinTextToBool(ReadActiveSkinSetting(prefix + QStringLiteral("FontItalic"))))
        font.italic = *italic;
    font.size = LeadingWholeNumber(ReadActiveSkinSetting(prefix + QStringLiteral("FontSize")));
}

void ApplyGroupLook(QWidget* form, const LabelGroup& group, const WorkingFont& font)
{
    if (!form)
        return;
    // Both colours are read once, before the loops, and serve every label of the group.
    const std::optional<qint64> text = StoredColour(group.prefix + QStringLiteral("TextColor"));
    const std::optional<qint64> shadow = StoredColour(group.prefix + QStringLiteral("ShadowColor"));
    const auto apply = [&](const QStringList& names, const std::optional<qint64>& colour) {
        for (const QString& name : names) {
            QWidget* label = form->findChild<QWidget*>(name);
            // A form may lack some of the names; these are skipped and the rest still get their
            // look.
            if (!label)
                continue;
            // Without a stored colour the label keeps the one it has, while the font is applied
            // either way.
            if (colour)
                SetElementColor(label, kElementForeColor, *colour);
            ApplyFont(label, font.name, font.bold, font.italic, font.size);
        }
    };
    apply(group.mains, text);
    apply(group.shadows, shadow);
}

} // namespace albumpage

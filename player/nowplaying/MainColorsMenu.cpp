/*
 * Builds the Main Colors menus of two displays as tables of items. A Member describes one display;
 * Build turns each of its text lines into a submenu through AddLine and then adds the frame items
 * through AddFrame. Items are tied together by name: each carries the name of its parent, and
 * followers name the controls on other displays that change with it. Each finished table is kept
 * in a function's static variable and handed out by reference.
 */
#include "player/nowplaying/MainColorsMenu.h"

#include "player/nowplaying/NowPlayingAreaState.h"
#include "skins/SkinEditing.h"

#include <utility>
#include <vector>

namespace {

using looks::LabelAction;
using looks::LabelItem;
using looks::LabelMenuTable;
using looks::LookTarget;

// The word goes into item and setting names, while the label and key prefix are given separately
// because they need not match it: the word Genre goes with the prefix NowPlayingGenreLabel, but
// Year with plain YearLabel.
struct Line {
    const char* word;      // in the item names: mnu + word + LabelFont, ...
    const char* caption;   // the submenu's
    const char* label;     // the text label; its shadow is named with "2"
    const char* keyPrefix; // the Skins keys' prefix
    bool shared;           // the line looks alike on the sister displays
};

// One display's member of the family.
struct Member {
    const char* alignmentPrefix;                // "NowPlaying" + word + "Alignment"
    std::vector<Line> lines;
    QStringList colourScreens;                  // the other displays, in restyling order
    std::vector<std::pair<QString, int>> fontScreens; // and the size step each adds
    QStringList checkScreens;                   // whose frame items show the flags
};

// Sets only what all items have in common. The element, key, followers and flag keep their
// defaults until the caller fills them in, so a submenu item needs nothing more than this.
LabelItem Item(const QString& name, const QString& caption, const QString& parent, LabelAction action)
{
    LabelItem item;
    item.name = name;
    item.caption = caption;
    item.parent = parent;
    item.action = action;
    return item;
}

// Names the same control on each screen, in the order given and with size step 0; an empty screen
// list gives no targets.
QList<LookTarget> OnScreens(const QString& control, const QStringList& screens)
{
    QList<LookTarget> targets;
    for (const QString& screen : screens)
        targets << LookTarget{control, screen, 0};
    return targets;
}

// Each submenu goes into the table before the items that name it as parent. For the word Artist
// the names come out as mnuArtistLabel, mnuArtistLabelTextColor, mnuArtistLabelFont,
// mnuArtistAlignment and mnuArtistAlignLeft.
void AddLine(LabelMenuTable& table, const Member& member, const Line& line)
{
    const QString word = QLatin1String(line.word);
    const QString mnu = QStringLiteral("mnu") + word;
    const QString label = QLatin1String(line.label);
    const QString shadow = label + QLatin1Char('2');
    const QString prefix = QLatin1String(line.keyPrefix);
    const QString submenu = mnu + QStringLiteral("Label");
    // A line that is not shared gets an empty list here, so its two colour items have no followers
    // on other displays.
    const QStringList sisters = line.shared ? member.colourScreens : QStringList();
    table.items.push_back(Item(submenu, QLatin1String(line.caption), {}, LabelAction::Submenu));

    LabelItem text = Item(submenu + QStringLiteral("TextColor"), QStringLiteral("Text Color"), submenu, LabelAction::Color);
    text.element = label;
    // Must spell the key that ApplyNowPlayingLabels reads, or a colour chosen here would not be
    // found when the skin is applied: ArtistLabel gives ArtistLabelTextColor.
    text.key = prefix + QStringLiteral("TextColor");
    text.colorKind = kElementForeColor;
    text.followers = OnScreens(label, sisters);
    table.items.push_back(text);

    LabelItem shade = Item(submenu + QStringLiteral("ShadowColor"), QStringLiteral("Shadow Color"), submenu,
                           LabelAction::Color);
    shade.element = shadow;
    shade.key = prefix + QStringLiteral("ShadowColor");
    shade.colorKind = kElementForeColor;
    shade.followers = OnScreens(shadow, sisters);
    table.items.push_back(shade);

    LabelItem font = Item(submenu + QStringLiteral("Font"), QStringLiteral("Font"), submenu, LabelAction::Font);
    font.element = label;
    // The font item carries the bare prefix, because a font is spread over several keys:
    // ReadFontGroup adds Font, FontBold, FontItalic and FontSize to the same prefix.
    font.key = prefix;
    // The shadow on the same display is listed with an empty screen name. A shared line then adds
    // a label and a shadow for each font screen, so Artist on Now Playing ends up with 1 + 2 * 2 =
    // 5 followers.
    font.followers << LookTarget{shadow, QString(), 0};
    if (line.shared) {
        for (const auto& [screen, step] : member.fontScreens)
            font.followers << LookTarget{label, screen, step} << LookTarget{shadow, screen, step};
    }
    table.items.push_back(font);

    const QString alignment = mnu + QStringLiteral("Alignment");
    table.items.push_back(Item(alignment, QStringLiteral("Alignment"), submenu, LabelAction::Submenu));
    for (const char* side : {"Left", "Center", "Right"}) {
        LabelItem align = Item(mnu + QStringLiteral("Align") + QLatin1String(side),
                               QStringLiteral("Align ") + QLatin1String(side), alignment, LabelAction::Align);
        align.element = label;
        // The shadow is the only follower, which keeps an alignment on its own display even for a
        // shared line.
        align.followers << LookTarget{shadow, QString(), 0};
        align.alignment = QLatin1String(side);
        // The display's prefix keeps the two displays' settings apart: Artists, Title and
        // Alignment join to ArtistsTitleAlignment, the name ApplyNowPlayingLabels reads.
        align.settingName = QLatin1String(member.alignmentPrefix) + word + QStringLiteral("Alignment");
        table.items.push_back(align);
    }
}

void AddFrame(LabelMenuTable& table, const Member& member)
{
    const QString frame = QStringLiteral("frmMain");
    const QList<LookTarget> frames = OnScreens(frame, member.colourScreens);
    table.items.push_back(Item(QStringLiteral("mnuFrame"), QStringLiteral("Frame"), {}, LabelAction::Submenu));
    // The rows below fill this struct by position, so a field added or moved here has to be
    // matched in both of them.
    struct Part {
        const char* submenu;
        const char* caption;
        const char* colourItem;
        const char* colourKey;
        int colourKind;
        const char* toggleItem;
        const char* toggleCaption;
        const char* toggleKey;
        int displayKind;
        // Points at a program-wide variable from NowPlayingAreaState.h, so both displays' tables
        // share one flag and the pointer stays valid for as long as the static tables do.
        bool* flag;
    };
    const Part parts[] = {
        {"mnuFrameBorder", "Border", "mnuMainBorderColor", "MainBorderColor", kElementBorderColor,
         "mnuFrameBorderVisible", "Hidden", "MainBorderVisible", 3, &gblnMainBorderVisible},
        {"mnuFrameBackground", "Background", "mnuMainBackgroundColor", "MainBackColor", kElementFillColor,
         "mnuMainBackgroundTranparent", "Transparent", "MainTransparency", 2, &gblnMainTransparency},
    };
    for (const Part& part : parts) {
        const QString submenu = QLatin1String(part.submenu);
        table.items.push_back(Item(submenu, QLatin1String(part.caption), QStringLiteral("mnuFrame"), LabelAction::Submenu));
        LabelItem colour = Item(QLatin1String(part.colourItem), QStringLiteral("Color"), submenu, LabelAction::Color);
        colour.element = frame;
        colour.key = QLatin1String(part.colourKey);
        colour.colorKind = part.colourKind;
        colour.followers = frames;
        table.items.push_back(colour);
        LabelItem toggle =
            Item(QLatin1String(part.toggleItem), QLatin1String(part.toggleCaption), submenu, LabelAction::Toggle);
        toggle.element = frame;
        toggle.key = QLatin1String(part.toggleKey);
        toggle.displayKind = part.displayKind;
        toggle.flag = part.flag;
        toggle.followers = frames;
        // The check marks are looked up under this item's own name on the other displays, so the
        // toggle names must stay the same on all of them. The screen list is wider than the one
        // for colours: it also holds frmGenres.
        toggle.checkMarks = OnScreens(toggle.name, member.checkScreens);
        table.items.push_back(toggle);
    }
}

LabelMenuTable Build(const Member& member)
{
    LabelMenuTable table{QStringLiteral("mnuMainColors"), QStringLiteral("Main Colors"), {}};
    for (const Line& line : member.lines)
        AddLine(table, member, line);
    AddFrame(table, member);
    return table;
}

// These three lines serve both tables, so a change to a label name or key prefix here reaches both
// displays together.
const Line kArtist{"Artist", "Artist Label", "lblArtist", "ArtistLabel", true};
const Line kTitle{"Title", "Title Label", "lblTitle", "TitleLabel", true};
const Line kAlbum{"Album", "Album Label", "lblAlbum", "AlbumLabel", true};

} // namespace

// The table is built on the first call and stays unchanged for the rest of the run, so callers may
// keep the reference.
const looks::LabelMenuTable& NowPlayingMainColors()
{
    static const LabelMenuTable table = Build(
        {"NowPlaying",
         {kArtist, kTitle, kAlbum, {"Genre", "Genre Label", "lblGenre", "NowPlayingGenreLabel", false},
          {"Year", "Year Label", "lblYear", "YearLabel", false},
          {"CommentTitle", "Comment Title", "lblCommentTitle", "NowPlayingCommentTitleLabel", false},
          {"CommentText", "Comment Text", "lblCommentText", "NowPlayingCommentTextLabel", false}},
         {QStringLiteral("frmLyrics"), QStringLiteral("frmArtists")},
         {{QStringLiteral("frmArtists"), 0}, {QStringLiteral("frmLyrics"), 6}},
         {QStringLiteral("frmArtists"), QStringLiteral("frmGenres"), QStringLiteral("frmLyrics")}});
    return table;
}

// The same three shared lines seen from the other display: frmNowPlaying takes the place of
// frmArtists among the followers, and a font chosen here goes to it 6 points larger.
const looks::LabelMenuTable& ArtistsPanelMainColors()
{
    static const LabelMenuTable table = Build(
        {"Artists",
         {kArtist, kTitle, kAlbum},
         {QStringLiteral("frmNowPlaying"), QStringLiteral("frmLyrics")},
         {{QStringLiteral("frmLyrics"), 0}, {QStringLiteral("frmNowPlaying"), 6}},
         {QStringLiteral("frmNowPlaying"), QStringLiteral("frmGenres"), QStringLiteral("frmLyrics")}});
    return table;
}

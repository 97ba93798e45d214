#pragma once
// The album page's look menus as tables for the look editor: the one button
// menu (the track buttons' song entries first) with its two copy groups, the
// five label menus with their label groups and skin key prefixes, and the
// skin's reading back of what those label menus store.
#include "player/looks/ButtonLookMenu.h"
#include "player/looks/LabelLookMenu.h"

#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

namespace albumpage {

// The thirteen command buttons in the order their look is copied.
const QStringList& CommandButtonNames();

// The page's button menu: "Edit Song Info" and "Delete Song From Music
// Library" lead on the track buttons; the thirteen command buttons and the
// eight track buttons are the two groups of "Apply ... To All Similar
// Buttons".
const looks::ButtonMenuTable& ButtonTable();

// How a command button's menu opens: the key its edited caption is stored
// under (fixed at the right click: the order buttons store the caption of
// the order they show), or picture-only for the six arrows.
struct CommandMenuKeys {
    QString captionKey;
    bool pictureOnly = false;
};
CommandMenuKeys CommandMenuKeysOf(const QString& buttonName, bool listByTrack, const QString& orderAlbumsBy);

// A label menu's group: its main labels (text colour) and their shadows,
// by object name, and the key prefix its looks are stored under.
struct LabelGroup {
    QString menu;     // e.g. "mnuArtistLabel"
    QString caption;  // e.g. "Artist Label"
    QString prefix;   // e.g. "frmAlbumSelectedArtistLabel"
    QStringList mains;
    QStringList shadows;
};

// The five groups: Artist Label, Artist2 Label, Album Label, Small Albums
// (24 captions and 24 shadows), Track Numbers (8 and 8).
const std::vector<LabelGroup>& LabelGroups();
const LabelGroup* LabelGroupOf(const QString& menu);
// The menu of a group ("Text Color", "Shadow Color", "Font").
const looks::LabelMenuTable& LabelTable(const QString& menu);
// The label menu a right press on this label opens (empty: none).
QString LabelMenuOf(const QString& labelName);

// The working font of the page's skin: each label group loads its stored
// font into it and gives it to its labels; a value that is missing or does
// not convert keeps the one before (the name falls back to the default
// font).
struct WorkingFont {
    QString name;
    bool bold = true;
    bool italic = false;
    int size = 0;
};
// Loads a group's stored font (prefix + Font, FontBold, FontItalic,
// FontSize) into the working font.
void LoadGroupFont(const QString& prefix, WorkingFont& font);
// Gives a group's labels on the form its stored colours (prefix +
// TextColor to the mains, prefix + ShadowColor to the shadows; a colour
// that is not a number leaves the label as it was) and the working font.
void ApplyGroupLook(QWidget* form, const LabelGroup& group, const WorkingFont& font);

} // namespace albumpage

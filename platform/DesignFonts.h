#pragma once
// The screens are laid out for Tahoma and Arial. Liberation Sans stands in
// for Arial with the same widths; Tahoma comes from Wine's metric-compatible
// faces (Debian's fonts-wine, which keeps them outside fontconfig's folders),
// so a caption sized for Tahoma fits its box here. Called once after
// the application object is made and before any window is built.
#include <QFont>
#include <QString>
#include <QStringList>

// The folders searched for the Tahoma faces, first match wins.
QStringList DesignFontFolders();

// Registers the Tahoma faces found and maps the face names the screens ask
// for (Tahoma, Arial) to faces with the same character widths. Returns the family that draws "Tahoma" from now on.
QString LoadDesignFonts(const QStringList& folders = DesignFontFolders());

// The font the operator's windows (the Configurator's frames and dialogs)
// are laid out in: Tahoma at 8.25 points, the size their captions and
// boxes were measured for, so every caption fits its box.
QFont DesignWindowFont();

// The font a file path is shown in where `font` is asked for: the same
// face and size, in the regular weight when the bold face draws its path
// separators much narrower than the room it gives them (Wine's Tahoma Bold
// leaves a gap after every "/" and "\"), so a path reads as one word.
QFont PathFont(const QFont& font);

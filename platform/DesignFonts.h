#pragma once
// The screens are laid out for Tahoma and Arial. Liberation Sans stands in
// for Arial with the same widths; Tahoma comes from Wine's metric-compatible
// faces (Debian's fonts-wine, which keeps them outside fontconfig's folders),
// so a caption that fits its box in the design fits here. Called once after
// the application object is made and before any window is built.
#include <QString>
#include <QStringList>

// The folders searched for the Tahoma faces, first match wins.
QStringList DesignFontFolders();

// Registers the Tahoma faces and maps the design's face names to their
// stand-ins. Returns the family that draws "Tahoma" from now on.
QString LoadDesignFonts(const QStringList& folders = DesignFontFolders());

#pragma once
// Where the skin code finds its files: the program folder's Images, the
// active skin's folder, pictures tried as .bmp, .jpg and .gif, and the
// slider thumb pictures. Names taken from data (skin names, thumb keys)
// must be one path component and stay inside their folder.
#include "common/PathHelpers.h"

#include <QString>
#include <QStringList>

// `folder`/`name` when name is a safe component; empty otherwise.
QString FileInFolder(const QString& folder, const QString& name);

// A file of the program folder given by a relative path in design form
// ("Images\Hand.cur"); backslashes become "/".
QString ProgramFile(const QString& relativePath);

// The active skin's folder (program folder, "Skins", gstrActiveSkin);
// empty when the skin name is not a safe component.
QString SkinFolder();
QString SkinFolderOf(const QString& skinName);

// A file of the active skin's folder; empty when either name is unsafe.
QString SkinFile(const QString& fileName);

// The first of base.bmp, base.jpg, base.gif that exists in the active
// skin's folder; empty when none does.
QString FindSkinPicture(const QString& baseName);
// The three candidate paths in that order (for callers that try loading).
QStringList SkinPictureCandidates(const QString& baseName);

// True for a thumb key: one letter or digit, or a decade ("1990's",
// "1990s", "90's").
bool IsThumbKey(const QString& key);

// Slider thumb picture for a page key: key.bmp (key_pr.bmp while dragged)
// when the key is a thumb key and the file exists, else Button.bmp
// (Button_pr.bmp).
QString SkinThumbPicture(const QString& key, bool pressed);

#pragma once
// File and folder helpers: copying a file or a folder tree, and listing the
// skin folders. (The tag probes HasComment, GetCommentTitle, GetCommentText
// and HasLyrics live in common/TagProbes.h.)
#include <QString>
#include <QStringList>

// The directory entries of the skins folder as SearchForSkins found them,
// in the file system's order, "." and ".." included (the skin options
// leave those out), counted from 0.
inline QStringList garrSkinFolders;

// Player: copies a file, overwriting an existing target without asking and
// creating missing folders; `destination` may name the target file or an
// existing folder. A failure shows "Could Not Copy File" (not fatal).
void CopyFilePlayer(const QString& source, const QString& destination);
// Configurator: the same copy, but an existing target is kept (it is never
// overwritten unasked) and every failure passes silently.
void CopyFileConfigurator(const QString& source, const QString& destination);
// By the running program.
void CopyFile(const QString& source, const QString& destination);

// Copies the folder tree's contents into `destination` (created when
// missing), overwriting files there; symbolic links are skipped. True when
// no error occurred; never shows a message.
bool CopyFolder(const QString& source, const QString& destination);

// Fills garrSkinFolders with the directory entries of `folder` through
// SearchForFolders.
void SearchForSkins(const QString& folder);
// Lists the directory entries of one folder (no descent) into
// garrSkinFolders, letting waiting events run after each. A folder that
// cannot be read, or one without any directory entry, leaves the list as
// it was.
void SearchForFolders(const QString& folder);

#pragma once
// The skin folders behind the Skins page: the list of skins, new skins made
// from a folder of pictures, updates of a skin's pictures and deletion.
// Names become folder names, so they are checked as one path component and
// the folders are never followed through links.
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

// One list entry: the name shown (proper case) and the folder's real name.
struct SkinListEntry {
    QString shown;
    QString folder;
};
// The entries of the skin folders (empty, "." and ".." left out), ordered
// by the shown name without regard to case.
std::vector<SkinListEntry> SkinListEntries(const QStringList& folders);

// Empty when the name may become a new skin; otherwise the refusal.
QString CheckNewSkinName(const QString& name, const QStringList& existingSkins);

// Makes Skins/<name> from a copy of the whole source folder, then stores
// its DefaultFont and ScrollbarColor rows and the colours derived from
// them (NewSkinLook.h). Empty on success; otherwise the
// reason, and nothing is written (no folder, no rows).
QString CreateSkinFolder(const QString& source, const QString& skinsRoot, const QString& name,
                         const QString& defaultFont, qint64 scrollbarColor);

// The files an update copies from a graphical-items folder: (from, into).
const std::vector<std::pair<QString, QString>>& SkinUpdateFiles();
// Copies them into the skin folder; returns the source files that could not
// be copied. Each picture is written beside the old one and renamed over
// it, so a failed copy keeps the old picture and a link in its place is
// never followed. The skin's own folder as the source copies nothing.
QStringList UpdateSkinFiles(const QString& source, const QString& skinFolder);

// What an update tells the operator: that the skin was updated, or, when
// pictures could not be copied, that it was not, with the list of those
// pictures (one a line, each with its reason) for a box that scrolls.
struct SkinUpdateReport {
    bool complete = true;
    QString message;
    QString details;
};
// `failed` as UpdateSkinFiles gives it; `stored` when the update wrote the
// skin's font or colour or copied a picture, so Apply Changes has
// something to show.
SkinUpdateReport SkinUpdateOutcome(const QString& skin, const QString& source, const QStringList& failed, bool stored);

enum class SkinDeletion { Deleted, CoreSkin, ActiveSkin, Failed };
struct SkinDeletionResult {
    SkinDeletion outcome;
    QString message;
};
// The refusal of deleting "Classic" or a skin in use (the applied skin and
// the one being edited), compared without case; nothing when it may go.
std::optional<SkinDeletionResult> SkinDeletionRefusal(const QString& name, const QStringList& skinsInUse);
// Deletes the skin's regular files and its folder (links are never
// followed), and only then its Skins rows. Refused as SkinDeletionRefusal
// says.
SkinDeletionResult DeleteSkinFolder(const QString& name, const QString& skinsRoot, const QStringList& skinsInUse);

/*
 * Does the disk work behind skins, each kept as a folder under one root. Creating and deleting
 * check the name before touching the disk, because it becomes part of a path. CreateSkinFolder
 * builds in a staging folder, renames it into place and then writes the settings rows;
 * DeleteSkinFolder goes the other way, dropping the rows only once the folder is gone.
 * UpdateSkinFiles returns the source paths it could not copy, and SkinUpdateOutcome turns that
 * list into text for the operator. The only thing kept between calls here is the fixed table of
 * SkinUpdateFiles.
 */
#include "player/options/SkinFolders.h"

#include "common/FileHelpers.h"
#include "common/PathHelpers.h"
#include "common/SettingsStore.h"
#include "platform/SafeFileWrite.h"
#include "platform/WinColor.h"
#include "player/options/GeneralOptions.h"
#include "player/options/NewSkinLook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// Both paths get a closing slash before the prefix test, so whole folder names must match:
// "/s/Blue2/" does not start with "/s/Blue/". A folder counts as inside itself. Links are not
// resolved here, so the caller passes canonical paths.
bool IsInside(const QString& path, const QString& folder)
{
    const QString p = QDir::cleanPath(QFileInfo(path).absoluteFilePath()) + QLatin1Char('/');
    const QString f = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) + QLatin1Char('/');
    return p.startsWith(f);
}

// canonicalFilePath gives an empty string for a path that does not exist. The cleaned absolute
// path then stands in, so two missing paths do not compare equal as empty strings.
QString Canonical(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : canonical;
}

// Makes a fresh, empty staging folder at `path`. Whatever stood there is
// removed without following links: a link goes as a link, a folder with
// its content (links inside it as links), so nothing outside Skins is
// touched. Creating refuses anything that appeared meanwhile.
bool MakeFreshStaging(const QString& path)
{
    namespace fs = std::filesystem;
    // The error_code overloads report a failure instead of throwing. A missing path is no error
    // for remove_all, so a first attempt passes this step.
    std::error_code ec;
    fs::remove_all(fs::path(QFile::encodeName(path).toStdString()), ec);
    if (ec)
        return false;
    // create_directory returns false without setting ec when a folder already stands there, so
    // both results are tested.
    return fs::create_directory(fs::path(QFile::encodeName(path).toStdString()), ec) && !ec;
}

// The error is dropped because the caller already has a failure to report. Leftovers are cleared
// by MakeFreshStaging the next time the same name is tried.
void RemoveStaging(const QString& path)
{
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(QFile::encodeName(path).toStdString()), ec);
}

// Skin pictures are small; anything larger is no picture to copy.
constexpr qint64 kMaxSkinFileBytes = 64 * 1024 * 1024;

} // namespace

std::vector<SkinListEntry> SkinListEntries(const QStringList& folders)
{
    std::vector<SkinListEntry> entries;
    for (const QString& folder : folders) {
        const QString trimmed = folder.trimmed();
        if (trimmed.isEmpty() || trimmed == QLatin1String(".") || trimmed == QLatin1String(".."))
            continue;
        // The folder keeps its exact spelling, blanks included, because it must still match the
        // disk; only the shown name is trimmed and recased.
        entries.push_back({ProperCase(trimmed), folder});
    }
    // Stable, so names that differ only in case keep the order in which they came in.
    std::stable_sort(entries.begin(), entries.end(), [](const SkinListEntry& a, const SkinListEntry& b) {
        return a.shown.compare(b.shown, Qt::CaseInsensitive) < 0;
    });
    return entries;
}

QString CheckNewSkinName(const QString& name, const QStringList& existingSkins)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("Please enter a name for the new skin.");
    // size() counts UTF-16 units, so a character outside the basic plane counts as two. A name of
    // exactly 64 passes.
    if (name.size() > 64)
        return QStringLiteral("The skin name can have at most 64 characters.");
    if (const PathComponentFault fault = PathComponentFaultOf(name); fault != PathComponentFault::None)
        return PathComponentFaultText(fault, QStringLiteral("The skin name"));
    if (name != name.trimmed())
        return QStringLiteral("The skin name cannot begin or end with a blank.");
    // Compared without case because "blue" and "Blue" are one folder on a file system that ignores
    // case. The message shows the spelling already in use.
    for (const QString& existing : existingSkins)
        if (existing.compare(name, Qt::CaseInsensitive) == 0)
            return QStringLiteral("A skin named '%1' already exists.").arg(existing);
    return {};
}

QString CreateSkinFolder(const QString& source, const QString& skinsRoot, const QString& name,
                         const QString& defaultFont, qint64 scrollbarColor)
{
    QStringList existing;
    // Hidden folders are listed as well, so a name held by one is refused before any copying
    // starts.
    for (const QFileInfo& info : QDir(skinsRoot).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        existing << info.fileName();
    if (const QString refusal = CheckNewSkinName(name, existing); !refusal.isEmpty())
        return refusal;
    const QFileInfo from(source);
    if (source.trimmed().isEmpty() || !from.isDir())
        return QStringLiteral("The graphical items folder '%1' does not exist.").arg(source);
    const QString target = QDir(skinsRoot).filePath(name);
    // The target does not exist yet and cannot be resolved itself, so the root is resolved and the
    // name appended. With source /a and root /a/skins, "Blue" becomes /a/skins/Blue, which lies
    // inside /a, and the copy would land in the folder being copied. Using another skin as the
    // source is fine: /s/Blue is not inside /s/Red.
    if (IsInside(Canonical(skinsRoot) + QLatin1Char('/') + name, Canonical(source)))
        return QStringLiteral("The new skin cannot be made inside its own graphical items folder.");
    // Copy into a hidden staging folder first, so a failed copy leaves no skin.
    const QString staging = QDir(skinsRoot).filePath(QStringLiteral(".new-") + name);
    if (!MakeFreshStaging(staging))
        return QStringLiteral("The skin folder '%1' could not be made.").arg(target);
    if (!CopyFolder(source, staging)) {
        RemoveStaging(staging);
        return QStringLiteral("The graphical items folder '%1' could not be copied.").arg(source);
    }
    // Staging and target share the same parent, so this only changes a name and the skin appears
    // with its whole content at once.
    if (!QDir().rename(staging, target)) {
        RemoveStaging(staging);
        return QStringLiteral("The skin folder '%1' could not be made.").arg(target);
    }
    // Every colour row, derived from the chosen colour, so that no screen
    // falls back to colours meant for another background.
    const QColor chosen = FromWinColor(scrollbarColor);
    // Comes after the rename because SkinBackdrop is given the final folder.
    if (!WriteNewSkinRows(name, NewSkinRows(defaultFont, chosen, SkinBackdrop(target)))) {
        // Takes the finished folder away again, so that no skin stays behind without its rows.
        QDir(target).removeRecursively();
        return QStringLiteral("The settings of the skin '%1' could not be stored.").arg(name);
    }
    return {};
}

// Built once on first use and kept for the whole run, so the returned reference stays valid. It
// holds 91 pairs: 3 general pictures, 72 for the characters, 2 for the plain button, 9 for EQ and
// 5 for slider and album frames. SkinUpdateOutcome takes its total from this size.
const std::vector<std::pair<QString, QString>>& SkinUpdateFiles()
{
    static const std::vector<std::pair<QString, QString>> files = [] {
        std::vector<std::pair<QString, QString>> list;
        const auto same = [&list](const QString& name) { list.emplace_back(name, name); };
        same(QStringLiteral("Logo.gif"));
        same(QStringLiteral("Background.jpg"));
        // The one picture whose name changes on the way into the skin.
        list.emplace_back(QStringLiteral("ButtonTexture.bmp"), QStringLiteral("ButtonTextureRectangle.bmp"));
        QString characters;
        for (char c = '0'; c <= '9'; ++c)
            characters += QLatin1Char(c);
        for (char c = 'A'; c <= 'Z'; ++c)
            characters += QLatin1Char(c);
        for (const QChar c : characters) {
            same(QString(c) + QStringLiteral(".bmp"));
            same(QString(c) + QStringLiteral("_pr.bmp"));
        }
        same(QStringLiteral("Button.bmp"));
        same(QStringLiteral("Button_pr.bmp"));
        for (int i = 1; i <= 9; ++i)
            same(QStringLiteral("EQ%1.jpg").arg(i));
        same(QStringLiteral("SliderBackground.jpg"));
        same(QStringLiteral("AlbumFrameTextureNew.bmp"));
        same(QStringLiteral("AlbumFrameTextureNew2.bmp"));
        same(QStringLiteral("AlbumFrameTextureNew3.bmp"));
        same(QStringLiteral("AlbumFrameTextureNewSq.bmp"));
        return list;
    }();
    return files;
}

QStringList UpdateSkinFiles(const QString& source, const QString& skinFolder)
{
    QStringList failed;
    // The skin's own folder as the source: every picture is already there.
    if (QFileInfo(source).isDir() && Canonical(source) == Canonical(skinFolder))
        return failed;
    QDir().mkpath(skinFolder);
    // A failure does not end the loop, so the other pictures are still updated and the skin may
    // end up with a mix of old and new.
    for (const auto& [from, into] : SkinUpdateFiles()) {
        const QString sourceFile = QDir(source).filePath(from);
        const QFileInfo info(sourceFile);
        QFile file(sourceFile);
        // isFile is also true for a link to a file, hence the separate link test. Opening comes
        // last, so a missing, linked or oversized file is never opened.
        if (!info.isFile() || info.isSymLink() || info.size() > kMaxSkinFileBytes || !file.open(QIODevice::ReadOnly)) {
            failed << sourceFile;
            continue;
        }
        // Written beside the old picture and renamed over it: a failed copy
        // keeps the old one, and a link in its place is never followed.
        const QByteArray bytes = file.read(kMaxSkinFileBytes);
        // The size was taken before the read, so a short read or a file that changed in between
        // counts as failed and does not replace the old picture.
        if (bytes.size() != info.size() || !WriteFileSafely(QDir(skinFolder).filePath(into), bytes))
            failed << sourceFile;
    }
    return failed;
}

SkinUpdateReport SkinUpdateOutcome(const QString& skin, const QString& source, const QStringList& failed, bool stored)
{
    const QString apply = QStringLiteral("Don't forget to click the 'Apply Changes' button to see these new settings "
                                         "take affect!");
    if (failed.isEmpty())
        return {true, QStringLiteral("Skin - '%1' successfully updated.\r\n\r\n").arg(skin) + apply, {}};
    const qsizetype total = qsizetype(SkinUpdateFiles().size());
    const QString folder = QDir::toNativeSeparators(source);
    QString message = QStringLiteral("Skin - '%1' was NOT fully updated.\r\n\r\n").arg(skin);
    // With all 91 pictures failed the text says "None of the 91"; with 3 failed it says "3 of the
    // 91".
    message += failed.size() >= total
                   ? QStringLiteral("None of the %1 pictures could be copied from '%2' (listed below); the skin keeps "
                                    "its old ones.")
                         .arg(total)
                         .arg(folder)
                   : QStringLiteral("%1 of the %2 pictures could not be copied from '%3'; the skin keeps its old ones "
                                    "for those listed below.")
                         .arg(failed.size())
                         .arg(total)
                         .arg(folder);
    if (stored)
        message += QStringLiteral("\r\n") + apply;
    QStringList lines;
    for (const QString& file : failed) {
        const QFileInfo info(file);
        // The disk is asked again here, so the reason describes the file as it is when the report
        // is made. This needs the full paths that UpdateSkinFiles returns.
        lines << QStringLiteral("%1  (%2)").arg(info.fileName(), info.exists() ? QStringLiteral("could not be copied")
                                                                                : QStringLiteral("not in the folder"));
    }
    return {false, message, lines.join(QLatin1Char('\n'))};
}

std::optional<SkinDeletionResult> SkinDeletionRefusal(const QString& name, const QStringList& skinsInUse)
{
    // Tested before the skins in use, so an applied Classic gets the core skin message.
    if (name.compare(QLatin1String("Classic"), Qt::CaseInsensitive) == 0)
        return SkinDeletionResult{SkinDeletion::CoreSkin,
                                  QStringLiteral("The skin - '%1' is a core skin and cannot be deleted.").arg(name)};
    for (const QString& inUse : skinsInUse)
        if (name.compare(inUse, Qt::CaseInsensitive) == 0)
            return SkinDeletionResult{
                SkinDeletion::ActiveSkin,
                QStringLiteral("The skin - '%1' cannot be deleted because it is currently implemented.\n\n"
                               "To delete the selected skin, please apply another skin first, and then come back "
                               "and delete this one.")
                    .arg(name)};
    return std::nullopt;
}

SkinDeletionResult DeleteSkinFolder(const QString& name, const QString& skinsRoot, const QStringList& skinsInUse)
{
    if (auto refusal = SkinDeletionRefusal(name, skinsInUse))
        return *refusal;
    const QString folder = QDir(skinsRoot).filePath(name);
    const auto failure = [&](const QString& reason) {
        return SkinDeletionResult{
            SkinDeletion::Failed,
            QStringLiteral("The skin - '%1' could NOT be deleted.  %2.\n\nPlease make sure the folder: %3/ does not "
                           "contain any hidden files and try again.")
                .arg(name, reason, QDir::toNativeSeparators(folder))};
    };
    // Must come before the first access to the folder: a name such as ".." would lead out of
    // skinsRoot.
    if (!IsSafePathComponent(name))
        return failure(QStringLiteral("The name is not a folder name"));
    const QFileInfo info(folder);
    // Must precede isDir, which is also true for a link that points to a folder.
    if (info.isSymLink())
        return failure(QStringLiteral("The skin folder is a link"));
    if (!info.isDir())
        return failure(QStringLiteral("The skin folder does not exist"));
    QDir dir(folder);
    // Lists the top level only. Subfolders and hidden files are not listed, links and dot files
    // are skipped, and whatever remains makes the rmdir below fail.
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot | QDir::System)) {
        if (file.isSymLink() || !file.isFile() || file.fileName().startsWith(QLatin1Char('.')))
            continue;
        // Stopping here is enough: the file that stayed keeps the folder from being removed, which
        // is then reported. Files removed before it are not brought back.
        if (!QFile::remove(file.absoluteFilePath()))
            break;
    }
    // rmdir removes nothing but an empty folder, so on failure the skin's rows are still there.
    if (!QDir(skinsRoot).rmdir(name))
        return failure(QStringLiteral("The folder is not empty"));
    DeleteSkin(name);
    return {SkinDeletion::Deleted, QStringLiteral("The skin - '%1' has been successfully deleted.").arg(name)};
}

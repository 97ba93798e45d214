/*
 * Copies files and folder trees through std::filesystem and collects folder names for the skin
 * list. The single-file entry points share CopyPath and differ in whether they overwrite and
 * whether they report a failure. File system calls here use the error_code forms, so failures come
 * back as results and not as exceptions.
 */
#include "common/FileHelpers.h"

#include "common/ErrorReport.h"
#include "common/PathHelpers.h"
#include "common/ProgramContext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Uses Qt's own file name encoding, so both libraries address the same file.
fs::path ToPath(const QString& path) { return fs::path(QFile::encodeName(path).toStdString()); }

// The file a copy writes: inside `destination` when that is a folder.
fs::path CopyTarget(const fs::path& source, const fs::path& destination)
{
    // Copying "/a/x.jpg" to an existing folder "/b" writes "/b/x.jpg"; if "/b" is no folder, it is
    // itself the target.
    std::error_code ec;
    if (fs::is_directory(destination, ec))
        return destination / source.filename();
    return destination;
}

// Copies one file (or a folder tree); false on any failure.
bool CopyPath(const QString& source, const QString& destination, bool overwrite)
{
    if (source.isEmpty() || destination.isEmpty())
        return false;
    const fs::path from = ToPath(source);
    std::error_code ec;
    if (!fs::exists(from, ec))
        return false;
    // A folder source goes through the same rule: "/a/skin" copied to an existing "/b" lands in
    // "/b/skin", whereas CopyFolder puts the contents straight into "/b".
    const fs::path to = CopyTarget(from, ToPath(destination));
    if (to.has_parent_path())
        fs::create_directories(to.parent_path(), ec);
    if (fs::is_directory(from, ec)) {
        auto options = fs::copy_options::recursive | fs::copy_options::skip_symlinks;
        // Without overwriting, files already in the target tree stay and the missing ones are
        // still added.
        options |= overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::skip_existing;
        ec.clear();
        fs::copy(from, to, options, ec);
        return !ec;
    }
    if (!overwrite && fs::exists(to, ec))
        return true; // kept as it is
    // Drops any error left by the steps before, so the copy alone decides the result.
    ec.clear();
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    return !ec;
}

} // namespace

void CopyFilePlayer(const QString& source, const QString& destination)
{
    if (CopyPath(source, destination, true))
        return;
    // `fatal` must be given as false here: left out, it would default to true in the player and a
    // failed copy would end the program.
    ShowErrorMessage({.message = QStringLiteral("Could not copy '") + source + QStringLiteral("'.\n\nPlease make sure the file path is valid."), .icon = MessageIcon::BuiltIn, .title = QStringLiteral("Could Not Copy File"), .fatal = false});
}

void CopyFileConfigurator(const QString& source, const QString& destination)
{
    CopyPath(source, destination, false);
}

void CopyFile(const QString& source, const QString& destination)
{
    if (IsConfigurator())
        CopyFileConfigurator(source, destination);
    else
        CopyFilePlayer(source, destination);
}

bool CopyFolder(const QString& source, const QString& destination)
{
    if (source.isEmpty() || destination.isEmpty())
        return false;
    const fs::path from = ToPath(source);
    std::error_code ec;
    if (!fs::is_directory(from, ec))
        return false;
    fs::create_directories(ToPath(destination), ec);
    ec.clear();
    fs::copy(from, ToPath(destination),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing | fs::copy_options::skip_symlinks, ec);
    return !ec;
}

void SearchForSkins(const QString& folder) { SearchForFolders(folder); }

void SearchForFolders(const QString& folder)
{
    const QDir dir(QualifyPath(folder));
    if (!dir.exists() || !dir.isReadable())
        return;
    const QStringList entries = dir.entryList(QDir::Dirs | QDir::Hidden | QDir::System, QDir::Unsorted);
    // Collected in a local list, because events handled during the loop may read garrSkinFolders;
    // they see the old list until the new one is complete.
    QStringList found;
    for (const QString& entry : entries) {
        // Keeps windows repainting during a long listing while clicks and keys wait, so the user
        // cannot start another action halfway through.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        found.append(entry);
    }
    if (!found.isEmpty())
        garrSkinFolders = found;
}

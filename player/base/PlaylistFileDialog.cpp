/*
 * Narrows Qt's file dialog to a single folder. The constructor removes the controls that lead
 * elsewhere, KeepInFolder goes back when another folder is entered all the same, and accept checks
 * the chosen path with Refusal and IsInFolder before the base class may close the dialog. Choose
 * builds the dialog, runs it and hands back the result. m_folder is a cleaned absolute path, the
 * form the folder comparisons depend on.
 */
#include "player/base/PlaylistFileDialog.h"
#include "common/DialogParent.h"
#include "common/ErrorReport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

PlaylistFileDialog::PlaylistFileDialog(QWidget* parent, const QString& folder, bool save)
    : QFileDialog(DialogParent(parent), QString(), folder)
    , m_folder(QDir::cleanPath(QDir(folder).absolutePath()))
{
    // Qt's own dialog is needed, not the platform's: the controls hidden below are found by name
    // among its child widgets.
    setOption(QFileDialog::DontUseNativeDialog);
    // Read-only takes rename, delete and new folder off the dialog; saving
    // still writes the one chosen file.
    setOption(QFileDialog::ReadOnly);
    setSidebarUrls({QUrl::fromLocalFile(m_folder)});
    setHistory({});
    // Saving offers one filter for each format, so the filter in force tells which was picked;
    // opening shows both formats under one filter and takes only a file that exists.
    if (save) {
        setAcceptMode(QFileDialog::AcceptSave);
        setNameFilters({QStringLiteral("Playlists (*.b4s)"), QStringLiteral("Playlists(*.m3u)")});
    } else {
        setFileMode(QFileDialog::ExistingFile);
        setNameFilter(QStringLiteral("Playlists (*.b4s *.m3u)"));
    }
    // After the mode, which puts folders back in the list.
    setFilter(QDir::Files | QDir::NoDotAndDotDot);
    // No way up or across: the folder list, the path box's history and the
    // parent and history buttons go.
    for (const char* name : {"lookInCombo", "backButton", "forwardButton", "toParentButton", "newFolderButton"})
        if (QWidget* control = findChild<QWidget*>(QLatin1String(name)))
            control->hide();
    connect(this, &QFileDialog::directoryEntered, this, [this] { KeepInFolder(); });
}

void PlaylistFileDialog::KeepInFolder()
{
    // Both sides are cleaned the same way, so equal folders compare equal as text, and nothing is
    // set when the dialog is already there.
    if (QDir::cleanPath(directory().absolutePath()) != m_folder)
        setDirectory(m_folder);
}

bool PlaylistFileDialog::IsInFolder(const QString& path, const QString& folder)
{
    if (path.isEmpty())
        return false;
    // Cleaning resolves ".." before the comparison: with folder "/lists", the path
    // "/lists/../x.b4s" becomes "/x.b4s", whose folder is "/", and fails. A file in a subfolder
    // fails too, since only the direct parent counts.
    const QFileInfo info(QDir::cleanPath(path));
    // A link in the folder may lead anywhere: it is no file of the folder.
    return !info.fileName().isEmpty() && !info.isSymLink()
           && QDir::cleanPath(info.absolutePath()) == QDir::cleanPath(QDir(folder).absolutePath());
}

QString PlaylistFileDialog::Refusal(const QString& path, const QString& folder, bool save)
{
    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    const QString chosen = QDir::cleanPath(path);
    // An empty result here does not mean that the path is taken: IsInFolder turns both cases down,
    // so accept keeps the dialog open without a message.
    if (chosen.isEmpty() || chosen == root)
        return {};
    const QFileInfo info(chosen);
    // With root "/lists", "/lists/a.b4s" becomes "a.b4s" and "/lists/sub/a.b4s" becomes
    // "sub/a.b4s", which the slash test refuses. A path outside the root keeps its full text, so
    // its own slashes refuse it. The slash added to the root keeps "/lists2/a.b4s" from counting
    // as inside.
    const QString name = chosen.startsWith(root + QLatin1Char('/')) ? chosen.mid(root.size() + 1) : chosen;
    if (name.contains(QLatin1Char('/')))
        return QStringLiteral("A playlist name cannot contain \"/\" or name another folder: playlists are kept "
                              "in the playlist folder.  Please type a name only.");
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return QStringLiteral("A playlist name cannot contain a line break or another control character.");
    // Tested before the folder and existence checks, because those follow a link and would judge
    // its target.
    if (info.isSymLink())
        return QStringLiteral("\"") + name + QStringLiteral("\" is a link, not a playlist of this folder, and "
                                                            "cannot be opened or replaced.  Please choose another name.");
    if (info.isDir())
        return QStringLiteral("\"") + name + QStringLiteral("\" is a folder.  Please choose another name.");
    // Room for the ".m3u" a name without an extension gets.
    constexpr qsizetype kLongestName = 250;
    // Bytes are counted as well as characters, since accented letters take more than one: 130
    // times "é" is 260 bytes and is refused. The longest name with ".m3u" added has 254.
    if (save && (name.size() > kLongestName || name.toUtf8().size() > kLongestName))
        return QStringLiteral("The playlist name is too long: a name can have at most %1 letters.  Please type a "
                              "shorter name.")
            .arg(kLongestName);
    // Only opening needs an existing file; a name to save under may be new.
    if (!save && !info.exists())
        return QStringLiteral("There is no playlist \"") + name + QStringLiteral("\".");
    return {};
}

void PlaylistFileDialog::accept()
{
    const QStringList files = selectedFiles();
    if (files.size() != 1)
        return;
    const QString refusal = Refusal(files.front(), m_folder, acceptMode() == QFileDialog::AcceptSave);
    // Both tests are needed: Refusal supplies the words, and IsInFolder also stops the cases that
    // have none.
    if (!refusal.isEmpty() || !IsInFolder(files.front(), m_folder)) {
        // The dialog stays, and says why; nothing is written.
        if (!refusal.isEmpty())
            ShowErrorMessage({.message = refusal, .icon = MessageIcon::Information,
                              .title = acceptMode() == QFileDialog::AcceptSave ? QStringLiteral("Playlist Not Saved")
                                                                               : QStringLiteral("Playlist Not Opened"),
                              .fatal = false});
        KeepInFolder();
        return;
    }
    // The base class still does its own checks, such as asking before a file is overwritten unless
    // that option is off.
    QFileDialog::accept();
}

QString PlaylistFileDialog::Choose(QWidget* parent, const QString& folder, bool save, QString* selectedFilter,
                                  QFileDialog::Options extra)
{
    PlaylistFileDialog dialog(parent, folder, save);
    // Added to the constructor's options rather than replacing them, so the dialog stays read-only
    // and Qt's own.
    dialog.setOptions(dialog.options() | extra);
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    // Written after Cancel as well, so only the returned path tells whether a file was chosen.
    if (selectedFilter)
        *selectedFilter = dialog.selectedNameFilter();
    return chosen ? dialog.selectedFiles().front() : QString();
}

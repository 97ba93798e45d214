#include "player/base/PlaylistFileDialog.h"
#include "common/DialogParent.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

PlaylistFileDialog::PlaylistFileDialog(QWidget* parent, const QString& folder, bool save)
    : QFileDialog(DialogParent(parent), QString(), folder)
    , m_folder(QDir::cleanPath(QDir(folder).absolutePath()))
{
    setOption(QFileDialog::DontUseNativeDialog);
    // Read-only takes rename, delete and new folder off the dialog; saving
    // still writes the one chosen file.
    setOption(QFileDialog::ReadOnly);
    setSidebarUrls({QUrl::fromLocalFile(m_folder)});
    setHistory({});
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
    if (QDir::cleanPath(directory().absolutePath()) != m_folder)
        setDirectory(m_folder);
}

bool PlaylistFileDialog::IsInFolder(const QString& path, const QString& folder)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(QDir::cleanPath(path));
    // A link in the folder may lead anywhere: it is no file of the folder.
    return !info.fileName().isEmpty() && !info.isSymLink()
           && QDir::cleanPath(info.absolutePath()) == QDir::cleanPath(QDir(folder).absolutePath());
}

void PlaylistFileDialog::accept()
{
    const QStringList files = selectedFiles();
    if (files.size() != 1 || !IsInFolder(files.front(), m_folder) || QFileInfo(files.front()).isDir()) {
        KeepInFolder();
        return;
    }
    QFileDialog::accept();
}

QString PlaylistFileDialog::Choose(QWidget* parent, const QString& folder, bool save, QString* selectedFilter,
                                  QFileDialog::Options extra)
{
    PlaylistFileDialog dialog(parent, folder, save);
    dialog.setOptions(dialog.options() | extra);
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    if (selectedFilter)
        *selectedFilter = dialog.selectedNameFilter();
    return chosen ? dialog.selectedFiles().front() : QString();
}

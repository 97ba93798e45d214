/*
 * Runs a modal folder chooser in three steps: ConfigureFolderBrowser prepares the dialog, exec
 * waits for the user, and ChosenFolder reads the accepted selection. A cancelled dialog gives an
 * empty text.
 */
#include "common/BrowseForFolder.h"
#include "common/DialogParent.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

void ConfigureFolderBrowser(QFileDialog& dialog, const QString& title, const QString& startFolder)
{
    dialog.setWindowTitle(title);
    dialog.setFileMode(QFileDialog::Directory);
    // Qt's own browser, so that the start folder really opens selected and
    // the name line follows the selection on every desktop.
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::DontResolveSymlinks, true);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);

    // Cleaning comes first because QFileInfo finds no file name in a path ending in a separator.
    // "/music/rock/" becomes "/music/rock", so the browser opens "/music" with "rock" selected.
    const QFileInfo start(QDir::cleanPath(startFolder));
    if (!startFolder.isEmpty() && start.isDir()) {
        const QDir parent = start.dir();
        if (start.absoluteFilePath() != parent.absolutePath()) {
            dialog.setDirectory(parent.absolutePath());
            dialog.selectFile(start.fileName());
        } else {
            dialog.setDirectory(start.absoluteFilePath()); // the root has no parent
        }
    } else {
        dialog.setDirectory(QDir::homePath());
    }
}

QString ChosenFolder(const QFileDialog& dialog)
{
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return {};
    return QDir::cleanPath(chosen.first());
}

QString BrowseForFolder(QWidget* owner, const QString& title, const QString& startFolder)
{
    gstrBrowseStartFolder = startFolder;
    // exec runs an event loop in which the parent may be destroyed and take the dialog along. The
    // QPointer is then null, the result stays empty and the delete does nothing.
    QPointer<QFileDialog> dialog = new QFileDialog(DialogParent(owner));
    dialog->setObjectName(QStringLiteral("BrowseForFolder"));
    ConfigureFolderBrowser(*dialog, title, startFolder);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    QString result;
    if (dialog && accepted)
        result = ChosenFolder(*dialog);
    delete dialog.data();
    return result;
}

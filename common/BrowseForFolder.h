#pragma once
// The folder browser: opens at a start folder with that folder selected and
// returns the chosen folder's full path, or an empty text on Cancel.
#include <QString>

class QFileDialog;
class QWidget;

// The start folder of the folder browser open now (the last one afterwards).
inline QString gstrBrowseStartFolder;

// Sets up a folder-only browser titled `title`, showing the start folder's
// parent with the start folder selected.
void ConfigureFolderBrowser(QFileDialog& dialog, const QString& title, const QString& startFolder);
// The chosen folder of an accepted browser, without a trailing separator.
QString ChosenFolder(const QFileDialog& dialog);

QString BrowseForFolder(QWidget* owner, const QString& title, const QString& startFolder);

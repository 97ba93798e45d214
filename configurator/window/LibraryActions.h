#pragma once
// The library work the Configurator window starts from its buttons, kept
// apart from the window's layout.
#include <QString>

class QWidget;
class frmStartUp;

// Rows of a library table; 0 when it cannot be counted.
qint64 LibrarySongCount(const QString& library);
// Creates, drops or empties a library table (names are validated first).
bool CreateNewLibrary(const QString& name);
bool DropLibrary(const QString& name);
bool ClearLibrary(const QString& name);
// Offers to move the libraries of an older libraries file into the
// current one (the window shows the transfer's progress).
void OfferLibraryTransfer(frmStartUp& window);
// Renames the older libraries files once they have been offered.
void RetireOlderLibraryFiles();
// The Configurator's help window, shown modally.
void ShowConfiguratorHelp(QWidget* owner);
// The folder browser for the music path; empty when cancelled.
QString BrowseMusicFolder(QWidget* owner, const QString& start);

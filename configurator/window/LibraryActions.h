#pragma once
// The library work the Configurator window starts from its buttons, kept
// apart from the window's layout.
#include <QString>
#include <QStringList>

class QWidget;
class frmStartUp;

// Rows of a library table; 0 when it cannot be counted.
qint64 LibrarySongCount(const QString& library);
// Creates or empties a library table (names are validated first).
bool CreateNewLibrary(const QString& name);
bool ClearLibrary(const QString& name);

// The library the player plays from (setting CurrentMusicLibrary,
// "MusicLibrary1" when empty).
QString PlayerMusicLibrary();
// What Delete may do with a library. The player's own library is never
// dropped under a running player; otherwise the player is moved to another
// library first (the first that holds songs, else the first), so that it
// never names a table that is gone.
struct LibraryDeletePlan {
    QString refusal;  // not empty: the library stays, this says why
    QString switchTo; // not empty: the player's library after the delete
};
LibraryDeletePlan PlanLibraryDelete(const QString& name, const QStringList& libraries, bool playerRunning);
// Drops the library, first naming `switchTo` (when given) as the player's
// library; a failed drop puts the setting back.
bool DeleteMusicLibrary(const QString& name, const QString& switchTo);
// Offers to move the libraries of an older libraries file into the
// current one (the window shows the transfer's progress).
void OfferLibraryTransfer(frmStartUp& window);
// Renames the older libraries files once they have been offered.
void RetireOlderLibraryFiles();
// The Configurator's help window, shown modally.
void ShowConfiguratorHelp(QWidget* owner);
// The folder browser for the music path; empty when cancelled.
QString BrowseMusicFolder(QWidget* owner, const QString& start);

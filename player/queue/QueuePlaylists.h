#pragma once
// The queue screen's playlist commands without their dialogs: the queue
// written to a playlist file, and a playlist file appended to the queue.
#include <QString>
#include <QStringList>

#include <functional>

// Folder both playlist dialogs open in: the program folder's Playlists.
QString PlaylistFolder();

// Writes every entry, the song playing included. False when nothing was
// written (a path of neither kind, or a write failure, which is reported).
// Paths the M3U format cannot hold are left out and reported.
bool ExportQueuePlaylist(const QString& path);

// The message for a playlist song the library lacks.
QString NotInLibraryMessage(const QString& path, bool b4s);

// What a full queue left of an import: `added` songs went in, `left` did not.
QString QueueFullImportOutcome(int added, int left);
// The status line while a long playlist is read into the queue.
QString ImportProgressText(int done, int total);

// Told how far a long import has come: songs taken so far, songs in the file.
using ImportProgress = std::function<void(int done, int total)>;
// A playlist at least this long is told about as it is read.
inline constexpr int kImportProgressStep = 250;

// Appends the file's songs in order, each looked up in the current library
// and started when nothing plays. A song the library lacks ends the import
// with a message; the songs before it stay. A full queue ends it too, with
// a message that says how many went in. A file that cannot be read is
// reported. Either way the counts, the screen and the saved queue follow,
// once, when the import ends.
// `progress` hears of every kImportProgressStep songs of a long file.
// Returns the number of songs appended.
int ImportPlaylistIntoQueue(const QString& path, const ImportProgress& progress = {});

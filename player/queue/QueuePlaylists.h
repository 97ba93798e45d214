#pragma once
// The queue screen's playlist commands without their dialogs: the queue
// written to a playlist file, and a playlist file appended to the queue.
#include <QString>
#include <QStringList>

// Folder both playlist dialogs open in: the program folder's Playlists.
QString PlaylistFolder();

// Writes every entry, the song playing included. False when nothing was
// written (a path of neither kind, or a write failure, which is reported).
// Paths the M3U format cannot hold are left out and reported.
bool ExportQueuePlaylist(const QString& path);

// The message for a playlist song the library lacks.
QString NotInLibraryMessage(const QString& path, bool b4s);

// Appends the file's songs in order, each looked up in the current library
// and started when nothing plays. A song the library lacks ends the import
// with a message; the songs before it stay. A file that cannot be read is
// reported. Either way the counts, the screen and the saved queue follow.
// Returns the number of songs appended.
int ImportPlaylistIntoQueue(const QString& path);

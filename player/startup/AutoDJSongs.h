#pragma once
// The Auto DJ candidates (lstAutoDJ): filled from the source chosen on the
// Auto DJ options screen, a library query or an m3u/b4s playlist.
#include "player/startup/StartupState.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

// The statement and its bound values for a query mode (everything but 3);
// modes outside 1..8 behave as 1. Nothing when the table is not a library.
struct AutoDJQuery {
    QString sql;
    QVariantList params;
};
std::optional<AutoDJQuery> BuildAutoDJQuery(int mode, const QDate& today);

// Replaces the pool by the rows of the chosen source; a source without rows
// keeps the previous pool.
void LoadAutoDJSongs();

// Replaces the pool by the songs of an m3u or b4s playlist, looked up in the
// current library. Other file types change nothing.
void LoadPlaylistFile(const QString& path);

// Playlist reading, without the library: the listed paths in file order
// (the text decoded with DecodeTextBytes). An extended m3u ("#EXTM3U" first)
// has an information line before every path; a plain one is all paths.
QStringList ParseM3uPaths(const QString& text);
// Nothing when the document is not well-formed or has no playlist entries
// (the pool then keeps its previous rows).
std::optional<QStringList> ParseB4sPaths(const QString& text);

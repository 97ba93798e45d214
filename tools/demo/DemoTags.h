#pragma once
// The song information of a demo file: ID3v2.3 tags in MP3 files, and the
// NonMP3Tag side file ("<file>.tag") beside other media.
#include "DemoCatalogue.h"

#include <QByteArray>
#include <QString>

namespace demo {

// Writes title, artist, album, album artist (TPE2), track, year (TYER),
// the song's first-release year (TORY) when it differs, genre (TCON) and a
// comment into the MP3 at `path`, saved as ID3v2.3; embeds `jpeg` as the
// front cover when it is not empty. Returns an empty text on success.
QString WriteId3Tags(const QString& path, const DemoAlbum& album, const DemoSong& song,
                     const QByteArray& jpeg);

// The NonMP3Tag side file text for a song of `seconds` length (CRLF lines).
QByteArray SideFileText(const DemoAlbum& album, const DemoSong& song, int seconds);

// Writes SideFileText to "<mediaPath>.tag". Returns an empty text on success.
QString WriteSideFile(const QString& mediaPath, const DemoAlbum& album, const DemoSong& song, int seconds);

// The comment every demo song carries: its description and text.
QString CommentTitle();
QString CommentText(const DemoAlbum& album, const DemoSong& song);

} // namespace demo

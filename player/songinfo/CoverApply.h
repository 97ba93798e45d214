#pragma once
// Applying a chosen cover to every song of an album: the picture is copied
// beside each song as "<album with / as _>.jpg", and each MP3's tag loses
// its embedded pictures and gets the album's band and album (its own
// artist stays).
#include <QString>
#include <QStringList>
#include <functional>

// The cover file name of an album: every "/" becomes "_", then ".jpg";
// "" when the result is not a single path component.
QString AlbumCoverFileName(const QString& album);

struct CoverApplyRequest {
    QString artist;       // the album's artist (or its band, for a compilation)
    QString album;
    QString pictureFile;  // the chosen candidate or local file
};

struct CoverApplyReport {
    int songs = 0;           // songs of the album found
    QString lastSongFile;    // the last song handled (its folder's cover is cached anew)
    QStringList coverFiles;  // cover files written
    QStringList problems;    // what could not be done, one line each
};

// progress(i, total, artist, title) before each song.
CoverApplyReport ApplyCoverToAlbum(const CoverApplyRequest& request,
                                   const std::function<void(int, int, const QString&, const QString&)>& progress = {});

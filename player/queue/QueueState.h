#pragma once
// The play queue: entry 0 is the song playing, entry 1 the next. The
// design's fourteen parallel lists are the fields of one entry, so they
// cannot fall out of step.
#include <QString>

#include <vector>

struct QueueEntry {
    QString ArtistTitle; // display text
    QString FileName;    // the key
    QString ImageFile;   // cover path
    QString Artist;
    QString Title;
    QString Album;
    QString Duration;
    QString Seconds;
    QString CDYear;
    QString BandName;
    QString Genre;
    QString CommentTitle;
    QString CommentText;
    QString SongYear;
};

inline std::vector<QueueEntry> gQueue;

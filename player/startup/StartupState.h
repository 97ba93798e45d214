#pragma once
// Program-wide state of the start-up and background services: the worker
// form's in-memory lists, credits and the audio control it owns. Filled at
// start-up; read by every browse screen, the queue and playback.
#include <QString>

#include <vector>

class AudioControl;

// One row of the song cache (List1) or the Auto DJ candidates (lstAutoDJ).
// Rows are numbered from 1 where the screens count them; here index 0 is
// row 1.
struct SongListRow {
    QString Artist;
    QString Title;
    QString BandName;
    QString FileName;
    QString Duration;
    QString Album;
    QString Track;
    QString Seconds;
    QString CDYear;
    QString Rating;
    QString DateAdded;
    QString LastUpdated;
    QString SongYear;
};

// The song cache of the current library (List1): one row per visible song,
// plus a band copy where BandName differs from Artist.
inline std::vector<SongListRow> List1;
// The Auto DJ candidates (lstAutoDJ).
inline std::vector<SongListRow> lstAutoDJ;
inline bool gblnSongsLoaded = false;

// Credits are kept in memory only: 0 at start.
inline qint32 gintCredits = 0;
inline qint32 gintPendingCredits = 0;

// The worker form's audio control (Ror3ez1) with players 0 and 1; set by
// the start-up, replaced by a recording fake in tests.
inline AudioControl* gRor3ez1 = nullptr;

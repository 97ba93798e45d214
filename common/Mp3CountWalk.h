#pragma once
// The MP3 count walk behind the music-folder watch: how many MP3 files lie
// under the music path and the sums of the low and high halves of their
// last-write times (the snapshot settings SongsCount, FileDateLowTotal and
// FileDateHighTotal). Renaming or moving a file keeps the numbers; adding,
// removing or touching one changes them. Symbolic links to folders are not
// followed, folders whose names begin with "." are not entered, and the
// pattern matches without regard to case.
#include <QString>
#include <functional>
#include <optional>

// The walk's parameters, passed through the whole walk.
struct FileSearchParams {
    bool Recurse = true;
    QString Pattern = QStringLiteral("*.mp3");
    QString Folder;       // overwritten with each folder entered
    qint64 MatchCount = 0;
};

// The walk's running totals; callers set them to 0 first.
inline qint64 glngFileCount = 0;
inline qint64 gvarFileDateLowTotal = 0;
inline qint64 gvarFileDateHighTotal = 0;

// Lets pending window events run between entries; may be empty.
using WalkEvents = std::function<void()>;

// Walks params.Folder (and, with Recurse, every folder below it) and adds
// the matching files to the totals. False when gblnCancelBuild stopped it
// or an error ended the walk of a folder.
bool SearchForMP3Files(FileSearchParams& params, const WalkEvents& events = {});
// Counts the matching files of the one folder params.Folder.
bool GetMP3FileInformation(FileSearchParams& params, const WalkEvents& events = {});

struct Mp3Snapshot {
    qint64 count = 0;
    qint64 lowTotal = 0;
    qint64 highTotal = 0;
    friend bool operator==(const Mp3Snapshot&, const Mp3Snapshot&) = default;
};

// Resets the totals and walks the music path for "*.mp3"; nothing when the
// walk did not complete (cancelled or an error), so a partial count is
// never taken for a snapshot.
std::optional<Mp3Snapshot> TakeMp3Snapshot(const QString& musicPath, const WalkEvents& events = {});

// A sum as the settings store it: decimal text, and from 10^15 on the 15
// significant digits of the old double form ("1.23456789012346E+15").
QString SnapshotSumText(qint64 sum);

// Writes SongsCount, FileDateLowTotal and FileDateHighTotal.
void WriteMp3Snapshot(const Mp3Snapshot& snapshot);

// The build's last step: walks the music path and stores the snapshot when
// the walk completed. Returns whether it did.
bool RecordMp3Snapshot(const QString& musicPath, const WalkEvents& events = {});

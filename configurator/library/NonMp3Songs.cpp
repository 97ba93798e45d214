/*
 * Turns the tag side file of a medium into a song row and writes that row to the library, either
 * as an insert or as an update. Both public entry points go through WriteSong, which reads the
 * side file, runs the progress and cover steps, writes the row, then counts and logs it. The
 * counters, the cover status and the current view are state shared with the rest of the build.
 */
#include "configurator/library/NonMp3Songs.h"

#include "configurator/library/BuildLog.h"
#include "configurator/library/BuildState.h"
#include "configurator/library/BuildView.h"
#include "configurator/library/CoverArt.h"
#include "configurator/library/Id3TagReader.h"

#include "common/PathHelpers.h"
#include "common/TextHelpers.h"

namespace {

enum class RowWrite { Insert, Update };

// What the reading half of both procedures yields.
struct SideFileSong {
    bool present = false; // false: nothing to do
    SongRow row;
};

// Too large and unreadable side files leave a skipped entry in the log; the other failures return
// an empty result without one.
SideFileSong ReadSong(const QString& mediaPath)
{
    const QString sidePath = SideFilePath(mediaPath);
    const SideFileRead read = ReadSideFile(sidePath);
    switch (read.status) {
    case SideFileStatus::Ok: break;
    case SideFileStatus::TooLarge:
        WriteSkippedLogEntry(mediaPath, QStringLiteral("The tag side file is too large to be a tag side file."));
        return {};
    case SideFileStatus::Unreadable:
        WriteSkippedLogEntry(mediaPath, QStringLiteral("The tag side file cannot be read."));
        return {};
    default: return {}; // missing, or not a side file: left out quietly
    }
    // The change marker is taken from the side file, not from the medium itself.
    return {true, SideFileSongRow(mediaPath, read.tag, SideFileChangeMarker(sidePath))};
}

void RunCoverStep(const QString& mediaPath, const SongRow& row)
{
    ShowMediaFileCover(mediaPath);
    FindCoverArt(GetFolderFromPath(mediaPath), mediaPath, row.Artist, row.Album, row.Title, row.BandName, nullptr);
}

bool WriteSong(const QString& mediaPath, RowWrite write)
{
    SideFileSong song = ReadSong(mediaPath);
    // Nothing to write is not a failure, so the caller gets true, with no row, count or song log
    // entry.
    if (!song.present)
        return true;
    SongRow& row = song.row;
    if (write == RowWrite::Insert) {
        // Here the defaults come first, so progress and cover search see the filled-in fields; the
        // update branch applies them only after both.
        ApplySongDefaults(row.Artist, row.Title, row.Album, row.BandName, row.Track);
        ShowBuildProgress(row.Artist, row.Album, row.Title);
        RunCoverStep(mediaPath, row);
        // A failed write returns before the counter and the log, so both cover written rows only.
        if (!InsertSongRow(row))
            return false;
        ++glngAddedFiles;
    } else {
        ShowBuildProgress(row.Artist, row.Album, row.Title);
        RunCoverStep(mediaPath, row);
        ApplySongDefaults(row.Artist, row.Title, row.Album, row.BandName, row.Track);
        CurrentBuildView().SetStatus(QStringLiteral("Updating Music Library..."));
        if (!UpdateSongRow(row))
            return false;
        ++glngUpdatedFiles;
    }
    CurrentBuildView().ShowSongCount();
    WriteBuildLogEntry(write == RowWrite::Insert ? kLogAdded : kLogUpdated, mediaPath, row.Artist, row.Title, row.Album,
                       row.BandName, row.Track, row.SongYear, row.CDYear, row.Genre, gintCoverArtStatus,
                       row.Compilation);
    return true;
}

} // namespace

SongRow SideFileSongRow(const QString& mediaPath, const NonMp3Tag& tag, ChangeMarker marker)
{
    SongRow row;
    row.FileName = mediaPath;
    row.Artist = tag.Artist;
    row.Title = tag.Title;
    row.Album = tag.Album;
    row.BandName = tag.Band;
    row.Track = tag.Track;
    row.SongYear = tag.Year;
    row.CDYear = tag.Year;
    row.SongDecade = SongDecadeOf(tag.Year);
    row.Genre = tag.Genre;
    row.CommentTitle = tag.CommentTitle;
    row.CommentText = tag.CommentText;
    row.Seconds = SecondsFromText(tag.Seconds);
    row.Duration = tag.Duration;
    // Lyrics made up only of blanks count as none.
    row.HasLyrics = TrimBlanks(tag.Lyrics).isEmpty() ? QString() : QStringLiteral("Y");
    row.Marker = marker;
    return row;
}

bool EnterNonMp3Data(const QString& mediaPath, const QString& /*scanFolder*/)
{
    return WriteSong(mediaPath, RowWrite::Insert);
}

bool UpdateNonMp3Data(const QString& mediaPath, const QString& /*scanFolder*/)
{
    return WriteSong(mediaPath, RowWrite::Update);
}

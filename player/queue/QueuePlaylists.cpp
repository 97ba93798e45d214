/*
 * Moves songs between the queue and playlist files. Saving settles the file name first, then hands
 * each entry's path, artist, title and length to the codec and reports what went wrong. Loading
 * reads the file, looks each path up in the library and builds the queue entry from the library
 * row, taking only the path and the display text from the file. It stops at the first song the
 * library lacks, or when the queue is full. Problems with a playlist go through one reporting
 * helper, whose notices wait while a batch is open.
 */
#include "player/queue/QueuePlaylists.h"

#include "player/queue/QueueNotices.h"
#include "common/ErrorReport.h"
#include "common/ProgramContext.h"
#include "common/TextHelpers.h"
#include "player/queue/AddToQueue.h"
#include "player/queue/LibrarySongRow.h"
#include "common/PlaylistCodec.h"
#include "player/queue/QueueSeams.h"
#include "player/queue/QueueStore.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinPaths.h"

#include <QFileInfo>
#include <QLocale>

#include <cmath>

namespace {

// A playlist problem is the patron's, not a fault of the program: it is
// told as a notice under its own title, never as an unexpected error.
void ReportPlaylistProblem(const QString& message, bool saving)
{
    ShowQueueMessage({.message = message, .icon = MessageIcon::Information,
                      .title = saving ? QStringLiteral("Playlist Not Saved") : QStringLiteral("Playlist Not Loaded"),
                      .fatal = false});
}

QString WholeNumberText(double value)
{
    // The cast cuts the fraction off, so 215.9 becomes 215. A value that is not finite has no
    // integer form, and casting it would be undefined.
    return std::isfinite(value) ? QString::number(qint64(value)) : QStringLiteral("0");
}

QueueEntry EntryFromRow(const Recordset& row, const PlaylistItem& item, bool b4s)
{
    const auto field = [&](const char* name) { return NullToString(row.Field(QLatin1String(name))); };
    const auto once = [&](const char* name) { return UnformatCaption(field(name)); };
    const QString album = once("Album");
    const QString artist = once("Artist");
    const QString title = once("Title");
    const QString seconds = b4s ? WholeNumberText(NullToNumber(row.Field(QStringLiteral("Seconds"))))
                                : once("Seconds");
    // Every field from Artist on passes the caption undo once more on its
    // way into the queue; the display text and the path go in unchanged.
    QueueEntry entry;
    entry.ArtistTitle = item.Text ? *item.Text : artist + QStringLiteral(" - ") + title;
    entry.FileName = item.Path;
    // The album is undone a second time here so that the picture's name matches the Album the
    // entry ends up with.
    entry.ImageFile = gstrImagesPath + UnformatCaption(album) + QStringLiteral(".jpg");
    entry.Artist = UnformatCaption(artist);
    entry.Title = UnformatCaption(title);
    entry.Album = UnformatCaption(album);
    entry.Duration = UnformatCaption(once("Duration"));
    entry.Seconds = UnformatCaption(seconds);
    entry.CDYear = once("CDYear");
    entry.BandName = UnformatCaption(once("BandName"));
    entry.Genre = once("Genre");
    entry.CommentTitle = once("CommentTitle");
    entry.CommentText = once("CommentText");
    entry.SongYear = once("SongYear");
    // AutoPicked, RandomUpNext and Credits keep their defaults, so the entry counts as a patron's
    // free pick. The queue gives it a new serial when it takes it in.
    return entry;
}

} // namespace

QString PlaylistFolder() { return ProgramFile(QStringLiteral("Playlists")); }

bool ExportQueuePlaylist(const QString& chosenPath)
{
    // A name typed without an extension is saved in the default format; a
    // name with another extension is refused aloud, never dropped silently.
    QString path = chosenPath;
    if (PlaylistKindOf(path) == PlaylistKind::None) {
        // "Party" goes on to become "Party.m3u", while "Party.txt" is refused; so is "Mix vol.2",
        // whose suffix is "2".
        if (!QFileInfo(path).suffix().isEmpty()) {
            ReportPlaylistProblem(QStringLiteral("The playlist could not be saved:  ") + path +
                                  QStringLiteral("\n\nA playlist name must end in .m3u or .b4s."), true);
            return false;
        }
        path += QStringLiteral(".m3u");
    }
    std::vector<PlaylistSong> songs;
    for (const QueueEntry& entry : ThePlayQueue().Entries())
        songs.push_back({entry.FileName, entry.Artist + QStringLiteral(" - ") + entry.Title, entry.Seconds});
    QString error;
    QStringList skipped;
    const bool written = SavePlaylist(path, songs, &error, &skipped);
    // A failure takes precedence over the list of skipped songs, so at most one notice is raised
    // here. Neither changes the result, which is the codec's own answer.
    if (!error.isEmpty())
        ReportPlaylistProblem(QStringLiteral("The playlist could not be saved:  ") + path +
                              QStringLiteral("\n\n") + error, true);
    else if (!skipped.isEmpty())
        ReportPlaylistProblem(QStringLiteral("These songs could not be written to the playlist because their "
                                             "file names hold a line break:\n\n") +
                              skipped.join(QLatin1Char('\n')), true);
    return written;
}

QString NotInLibraryMessage(const QString& path, bool b4s)
{
    const QString lines = QStringLiteral("\n\n");
    QString message = QStringLiteral("There is no entry in the Music Library for:  ") + path + lines;
    if (!b4s)
        message += QStringLiteral("While this file may actually exist, it needs to be added to the Music Library "
                                  "before it can be played from a playlist.  ");
    message += QStringLiteral("Please make sure the Music Library has been updated to contain all music files in "
                              "this playlist.") +
               lines;
    if (!b4s)
        message += QStringLiteral("Also, please make sure all of the file paths in the playlist file are fully "
                                  "qualified, including the drive letter.") +
                   lines;
    return message + QStringLiteral("Cannot continue loading playlist.");
}

QString QueueFullImportOutcome(int added, int left)
{
    const QLocale numbers(QLocale::English);
    return QStringLiteral("%1 of this playlist's songs were added to the queue; the other %2 were not.")
        .arg(numbers.toString(added), numbers.toString(left));
}

QString ImportProgressText(int done, int total)
{
    const QLocale numbers(QLocale::English);
    return QStringLiteral("Please Wait...  Adding Playlist Songs To The Queue... %1 of %2")
        .arg(numbers.toString(done), numbers.toString(total));
}

int ImportPlaylistIntoQueue(const QString& path, const ImportProgress& progress)
{
    const bool b4s = PlaylistKindOf(path) == PlaylistKind::B4S;
    // A read error does not end the import: whatever items came back with it are still queued. Its
    // notice is raised before the batch below opens, so that batch does not hold it up.
    const PlaylistRead read = ReadPlaylistFile(path);
    int added = 0;
    if (!read.Error.isEmpty())
        ReportPlaylistProblem(QStringLiteral("The playlist could not be read:  ") + path + QStringLiteral("\n\n") +
                              read.Error, false);
    const int total = int(read.Items.size());
    // One change of the queue, told when the import ends; a song that ends
    // while the progress lets events run changes the queue within it.
    PlayQueue& queue = ThePlayQueue();
    // The batch ends when this function returns, whichever way the loop was left; only then are
    // the changes told and the playlist notices raised in the loop shown. It has to be a named
    // object, as a temporary would end at once.
    const PlayQueue::Batch oneChange(queue);
    for (int taken = 0; taken < total; ++taken) {
        if (QueueIsFull()) {
            // Each earlier turn added a song, so taken equals added: with room for 120 of 300
            // songs, 120 went in and 180 are left, this one included.
            ShowQueueFull(QueueFullImportOutcome(added, total - taken));
            break;
        }
        // A file of 600 songs reports at 0, 250 and 500, each time before that song is added; one
        // of 249 never reports. No closing call gives the full count.
        if (progress && total >= kImportProgressStep && taken % kImportProgressStep == 0)
            progress(taken, total);
        const PlaylistItem& item = read.Items[std::size_t(taken)];
        const auto row = CurrentLibrarySongRow(item.Path);
        if (!row) {
            ReportPlaylistProblem(NotInLibraryMessage(item.Path, b4s), false);
            break;
        }
        queue.Append(EntryFromRow(*row, item, b4s));
        ++added;
    }
    // Also after a refusal the songs queued so far are shown and saved, as
    // the batch ends.
    return added;
}

/*
 * Turns a pick into an entry of the play queue or refuses it with a notice. AddSongToQueue looks
 * up the library row, tests for a duplicate and then for a full queue, and changes the queue only
 * after both tests pass. The entry's texts come from QueueEntryFromLibraryRow. The credits are
 * only noted in the entry; no money is taken here.
 */
#include "player/queue/AddToQueue.h"

#include "player/queue/QueueNotices.h"
#include "common/ErrorReport.h"
#include "common/PlayerSettings.h"
#include "common/TextHelpers.h"
#include "player/queue/Credits.h"
#include "player/queue/LibrarySongRow.h"
#include "player/queue/QueueStore.h"
#include "player/base/PlayerInput.h"
#include "player/queue/QueueState.h"
#include "skins/SkinGlobals.h"

#include <QLocale>

#include <cmath>

namespace {

// 215.0 becomes "215" and 215.5 stays "215.5". The tests for finite and below 1e15 come before the
// cast, because converting infinity or a value too large for qint64 is undefined.
QString WholeNumberText(double value)
{
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}


} // namespace

QueueEntry QueueEntryFromLibraryRow(const Recordset* row, const QString& fileName)
{
    const auto field = [&](const char* name) {
        return row ? NullToString(row->Field(QLatin1String(name))) : QString();
    };
    QString artist = field("Artist");
    const QString title = field("Title");
    const QString album = field("Album");

    QueueEntry entry;
    // FormatCaption rewrites "&amp;" in `artist` itself, so the stored artist
    // carries the rewrite too.
    entry.ArtistTitle = UnformatCaption(FormatCaption(artist) + QStringLiteral(" -")) + QStringLiteral("  ") +
                        UnformatCaption(title);
    entry.FileName = fileName;
    entry.ImageFile = gstrImagesPath + UnformatCaption(album) + QStringLiteral(".jpg");
    // Reads `artist` after FormatCaption may have changed it, so this line has to stay below the
    // one that builds ArtistTitle.
    entry.Artist = UnformatCaption(ReplaceText(artist, QStringLiteral("&amp;"), QStringLiteral("&&")));
    entry.Title = UnformatCaption(title);
    entry.Album = UnformatCaption(album);
    entry.Duration = UnformatCaption(field("Duration"));
    // Goes past the `field` helper because the value is needed as a number, so it needs its own
    // test for a missing row.
    entry.Seconds = row ? UnformatCaption(WholeNumberText(NullToNumber(row->Field(QStringLiteral("Seconds")))))
                        : QString();
    entry.CDYear = UnformatCaption(field("CDYear"));
    entry.BandName = UnformatCaption(field("BandName"));
    entry.Genre = UnformatCaption(field("Genre"));
    entry.CommentTitle = UnformatCaption(field("CommentTitle"));
    entry.CommentText = UnformatCaption(field("CommentText"));
    entry.SongYear = UnformatCaption(field("SongYear"));
    return entry;
}

QString QueueFullMessage(const QString& outcome)
{
    // English digit grouping whatever the machine's locale: a capacity of 1500 would read 1,500.
    return QStringLiteral("The queue is full: it holds at most %1 songs.\n\n")
               .arg(QLocale(QLocale::English).toString(kQueueCapacity)) +
           outcome;
}

void ShowQueueFull(const QString& outcome)
{
    ShowQueueMessage({.message = QueueFullMessage(outcome),
                      .icon = MessageIcon::Information,
                      .title = QStringLiteral("Queue Full"),
                      .fatal = false});
}

AddOutcome AddSongToQueue(const QString& FileName, bool PlayNext, UpNextPick upNext, qint32 credits)
{
    // A missing row is no refusal: the song is still queued, with its file name and empty library
    // fields.
    const auto row = CurrentLibrarySongRow(FileName);
    const Recordset* songRow = row ? &*row : nullptr;
    if (!gblnAllowRepeats && QueueHasFile(FileName)) {
        ShowAlreadyInQueue(songRow ? NullToString(songRow->Field(QStringLiteral("Artist"))) : QString(),
                           songRow ? NullToString(songRow->Field(QStringLiteral("Title"))) : QString());
        return AddOutcome::Duplicate;
    }
    // Tested before the pre-pick is dropped, so a refused pick leaves the queue exactly as it was.
    if (QueueIsFull()) {
        ShowQueueFull(QStringLiteral("Please make your selection again once some of them have played."));
        return AddOutcome::QueueFull;
    }
    PlayQueue& queue = ThePlayQueue();
    // Holds the listeners back until the function is left. They then hear of the drop and the add
    // together, before the caller has the result, unless an outer batch is still open.
    const PlayQueue::Batch oneChange(queue);
    if (upNext == UpNextPick::GivesWay && queue.NextIsRandomPick())
        RemoveUpNextSong();
    QueueEntry entry = QueueEntryFromLibraryRow(songRow, FileName);
    entry.Credits = credits;
    if (PlayNext)
        queue.InsertNext(entry);
    else
        queue.Append(entry);
    return AddOutcome::Added;
}

// With fewer than two entries Remove refuses and changes nothing, but PlayerActivity is called all
// the same.
void RemoveUpNextSong()
{
    ThePlayQueue().Remove(1);
    PlayerActivity(false);
}

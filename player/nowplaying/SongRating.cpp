/*
 * Turns a thumb press into a new rating, stores it in two places and then updates the model that
 * the screens read. PressThumb takes the file from queue entry 0 and the present rating from the
 * model, and lets RatingAfterThumb decide whether a step is possible. SaveRating looks for the
 * library row first, then writes the MP3 tag, then the row, and stops at the first step that
 * fails. The model changes after a full save, so the shown rating does not run ahead of the stored
 * one.
 */
#include "player/nowplaying/SongRating.h"

#include "common/Database.h"
#include "common/Globals.h"
#include "common/LibraryNames.h"
#include "common/ProgramContext.h"
#include "common/TextHelpers.h"
#include "platform/TagFile.h"
#include "player/playback/NowPlayingModel.h"
#include "player/queue/QueueState.h"

namespace {

constexpr int kMaxRating = 3;

bool IsMp3(const QString& fileName)
{
    return fileName.right(3).toUpper() == QLatin1String("MP3");
}

// Whether the table holds the file's row; nothing when the lookup failed
// (reported), which is no answer either way.
std::optional<bool> HasLibraryRow(const QString& table, const QString& fileName)
{
    const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE FileName = ?").arg(table);
    const DbResult<Recordset> rows = QueryDatabase(sql, Db::Libraries, {fileName});
    if (!rows.Ok()) {
        ReportQueryError(rows.error, sql);
        return std::nullopt;
    }
    return !rows.value->Eof();
}

bool WriteRatingFrame(const QString& fileName, const QString& text)
{
    Id3TagComponent tag;
    return tag.OpenTagFile(fileName, true) && tag.SetFrameText(QString::fromLatin1(id3::kRating), text) &&
           tag.SaveTagV2(fileName);
}

} // namespace

std::optional<int> RatingAfterThumb(int rating, int step)
{
    // From 3 a thumb up gives nothing and from 2 it gives 3. A stray 5 still steps down to 4,
    // since the lower bound alone is tested on the way down.
    if (step > 0 && rating < kMaxRating)
        return rating + 1;
    if (step < 0 && rating > -kMaxRating)
        return rating - 1;
    return std::nullopt;
}

QString StoredRatingText(int rating)
{
    return rating == 0 ? QString() : QString::number(rating);
}

bool RatingPictureChanges(int rating)
{
    return rating >= -kMaxRating && rating <= kMaxRating;
}

QString RatingCaption(int rating)
{
    return RatingPicture(rating).isEmpty() ? QStringLiteral("Current Rating: None") : QStringLiteral("Current Rating:");
}

QString RatingPicture(int rating)
{
    switch (rating) {
    case -3: return QStringLiteral("Images/3ThumbsDown.gif");
    case -2: return QStringLiteral("Images/2ThumbsDown.gif");
    case -1: return QStringLiteral("Images/1ThumbDown.gif");
    case 1: return QStringLiteral("Images/1ThumbUp.gif");
    case 2: return QStringLiteral("Images/2ThumbsUp.gif");
    case 3: return QStringLiteral("Images/3ThumbsUp.gif");
    default: return {};
    }
}

RatingSave SaveRating(const QString& fileName, int rating)
{
    const QString table = LibraryTableSql(gstrCurrentMusicLibrary);
    if (table.isEmpty())
        return RatingSave::NoLibraryRow;
    // The row is looked up before anything is written, so a song outside the library keeps its tag
    // unchanged. The two tests below differ: an empty optional is a failed query, a false inside
    // it is a missing row.
    const std::optional<bool> hasRow = HasLibraryRow(table, fileName);
    if (!hasRow)
        return RatingSave::LibraryFailed;
    if (!*hasRow)
        return RatingSave::NoLibraryRow;
    const QString text = StoredRatingText(rating);
    // The tag first: a file that cannot take it keeps its row as it was.
    if (IsMp3(fileName) && !WriteRatingFrame(fileName, text))
        return RatingSave::TagFailed;
    // A null variant stores NULL for rating 0, where the empty text itself would be stored as a
    // string.
    const QVariant value = text.isEmpty() ? QVariant() : QVariant(text);
    const bool stored = ExecuteSQLCommand(QStringLiteral("UPDATE %1 SET Rating = ? WHERE FileName = ?").arg(table),
                                          Db::Libraries, {value, fileName});
    return stored ? RatingSave::Saved : RatingSave::LibraryFailed;
}

void PressThumb(int step)
{
    if (ThePlayQueue().Empty())
        return;
    const std::optional<int> next = RatingAfterThumb(NowPlaying().State().rating, step);
    if (!next)
        return;
    const QString fileName = UnformatCaption(ThePlayQueue().At(0).FileName);
    ShowStatus(QStringLiteral("Updating Music Library..."));
    const RatingSave saved = SaveRating(fileName, *next);
    // The progress text is cleared before the result is examined, otherwise it would wipe the
    // failure message shown below.
    ShowStatus(QString());
    if (saved == RatingSave::Saved)
        NowPlaying().Update([&](NowPlayingState& s) { s.rating = *next; });
    else if (saved == RatingSave::TagFailed)
        ShowStatus(QStringLiteral("The rating could not be written to the song file."));
}

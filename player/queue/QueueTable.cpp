#include "player/queue/QueueTable.h"

#include "common/Database.h"
#include "common/TextHelpers.h"
#include "common/WriteFailures.h"
#include "player/queue/QueuePlayback.h"
#include "player/queue/QueueSeams.h"
#include "player/queue/QueueStore.h"

#include <cmath>

namespace {

// Seconds are stored as a whole number; a text that is no number counts 0.
qint64 SecondsValue(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? qint64(std::nearbyint(value)) : 0;
}

const QString kInsert = QStringLiteral(
    "INSERT INTO Queue(QueueID, ArtistTitle, FileName, ImageFile, Artist, Title, Album, Duration, Seconds, "
    "CDYear, BandName, Genre, CommentTitle, CommentText, SongYear, AutoPicked) "
    "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

const QString kDeleteAll = QStringLiteral("DELETE FROM Queue");

// One write of the queue table; a failure is reported as every write's is
// (a full disk once, on the status line).
bool WriteQueue(const QString& sql, const SqlParams& params = {})
{
    const DbResult<int> result = CommandDatabase(sql, Db::Main, params);
    if (!result.Ok())
        ReportCommandError(result.error, sql);
    return result.Ok();
}

// The mark of a random or Auto DJ pick is kept in a column that databases
// from before it lack: it is added the first time the queue is saved.
bool EnsureAutoPickedColumn()
{
    const DbResult<Recordset> probe = QueryDatabase(
        QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('Queue') WHERE name = 'AutoPicked' COLLATE NOCASE"),
        Db::Main);
    if (probe.Ok() && probe.value->Field(0).toInt() > 0)
        return true;
    return WriteQueue(QStringLiteral("ALTER TABLE Queue ADD COLUMN AutoPicked INTEGER"));
}

} // namespace

void ClearQueueTable() { WriteQueue(kDeleteAll); }

namespace {

bool WriteQueueRows()
{
    // One transaction: a failure anywhere keeps the rows of the last save.
    DbTransaction transaction(Db::Main);
    if (!transaction.IsActive())
        return false;
    if (!EnsureAutoPickedColumn() || !WriteQueue(kDeleteAll))
        return false;
    const int n = QueueCount();
    for (int i = 0; i < n; ++i) {
        const QueueEntry& e = gQueue[std::size_t(i)];
        const SqlParams params{i + 1,       e.ArtistTitle, e.FileName, e.ImageFile,   e.Artist,
                               e.Title,     e.Album,       e.Duration, SecondsValue(e.Seconds),
                               e.CDYear,    e.BandName,    e.Genre,    e.CommentTitle, e.CommentText,
                               e.SongYear,  e.AutoPicked ? 1 : 0};
        if (!WriteQueue(kInsert, params))
            return false;
    }
    return transaction.Commit();
}

// A failed save (reported by the data layer) is made good by the next one,
// which writes the whole queue again.
bool gLastSaveFailed = false;

} // namespace

bool SaveQueueTable()
{
    const bool saved = WriteQueueRows();
    if (saved && gLastSaveFailed)
        NoteRecoveredWrite();
    gLastSaveFailed = !saved;
    return saved;
}

void LoadQueueTable()
{
    auto rows = GetRecordset(QStringLiteral("SELECT * FROM Queue ORDER BY QueueID"), Db::Main);
    if (!rows || rows->Bof() || rows->Eof())
        return;
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
        const auto text = [&](const char* name) { return NullToString(rows->Field(QLatin1String(name))); };
        QueueEntry entry;
        entry.ArtistTitle = text("ArtistTitle");
        entry.FileName = text("FileName");
        entry.ImageFile = text("ImageFile");
        entry.Artist = text("Artist");
        entry.Title = text("Title");
        entry.Album = text("Album");
        entry.Duration = text("Duration");
        entry.Seconds = QString::number(qint64(NullToNumber(rows->Field(QStringLiteral("Seconds")))));
        entry.CDYear = text("CDYear");
        entry.BandName = text("BandName");
        entry.Genre = text("Genre");
        entry.CommentTitle = text("CommentTitle");
        entry.CommentText = text("CommentText");
        entry.SongYear = text("SongYear");
        // A database from before the mark holds no such column: a patron's pick.
        entry.AutoPicked = NullToNumber(rows->Field(QStringLiteral("AutoPicked"))) != 0;
        AppendQueueEntry(entry);
    }
    if (QueueCount() > 0)
        StartQueueHead();
}

/*
 * Reads a song's plain or timed lyrics, fills the lyrics table, and copies timed lyrics into an
 * MP3 tag as plain text. The copy writes the tag first and marks the library row only if that
 * succeeded. A copy that must wait is remembered in one module-level slot, set by DeferLyricsCopy
 * and emptied when it is taken.
 */
#include "player/playback/LyricData.h"

#include "common/Database.h"
#include "common/Globals.h"
#include "common/LibraryNames.h"
#include "common/SideFile.h"
#include "common/TextHelpers.h"
#include "platform/TagFile.h"
#include "player/playback/NowPlayingModel.h"
#include "player/playback/PlaybackTick.h"

#include <QFileInfo>

namespace {
QString g_deferredCopy;

bool IsMp3(const QString& fileName)
{
    return QFileInfo(fileName).suffix().compare(QLatin1String("mp3"), Qt::CaseInsensitive) == 0;
}

void MarkLibraryRow(const QString& fileName)
{
    // With no table name there is no row to mark. The name goes into the SQL text because a
    // placeholder can bind only values, such as the file name.
    const QString table = LibraryTableSql(gstrCurrentMusicLibrary);
    if (table.isEmpty())
        return;
    ExecuteSQLCommand(QStringLiteral("UPDATE %1 SET HasLyrics = 'Y' WHERE FileName = ?").arg(table), Db::Libraries,
                      {fileName});
}

} // namespace

QString GetTagLyrics(const QString& fileName)
{
    // A medium without ID3 tags keeps its plain lyrics in its tag side file.
    if (!fileName.isEmpty() && !IsMp3(fileName))
        return SideFileLyrics(fileName);
    Id3TagComponent tag;
    if (fileName.isEmpty() || !tag.OpenTagFile(fileName, true))
        return {};
    return TrimBlanks(tag.GetFrameText(QString::fromLatin1(id3::kLyrics)));
}

bool HasSynchronizedLyrics(const QString& fileName)
{
    return SyncLyricsFileExists(fileName);
}

SyncLyricLines LoadSynchronizedLyrics(const QString& fileName)
{
    SyncLyricLines lines = ReadSyncLyrics(fileName).value_or(SyncLyricLines{});
    FillLyricsTable(fileName, lines);
    return lines;
}

bool WriteSynchronizedLyricsToTag(const QString& fileName, const QString& playingFile)
{
    // A tag is rewritten only in a file no player is about to open.
    if (!IsMp3(fileName) || fileName == playingFile)
        return false;
    // The lines are read before the tag is opened, so a song with none returns without its tag
    // being touched.
    const auto lines = ReadSyncLyrics(fileName);
    if (!lines || lines->empty())
        return false;
    Id3TagComponent tag;
    if (!tag.OpenTagFile(fileName, true))
        return false;
    if (!tag.SetFrameText(QString::fromLatin1(id3::kLyrics), SyncLyricsPlainText(*lines)))
        return false;
    return tag.SaveTagV2(fileName);
}

void MarkLyricsInLibrary(const QString& fileName)
{
    MarkLibraryRow(fileName);
}

bool CopySynchronizedLyricsToTag(const QString& fileName, const QString& playingFile)
{
    if (!WriteSynchronizedLyricsToTag(fileName, playingFile))
        return false;
    MarkLibraryRow(fileName);
    return true;
}

void DeferLyricsCopy(const QString& fileName)
{
    // There is a single slot, so a second song deferred before the first is taken replaces it.
    g_deferredCopy = fileName;
}

QString TakeDeferredLyricsCopy(const QString& startingFile)
{
    // When the deferred file is itself the one starting, it stays in the slot for a later call;
    // otherwise it is handed out once and the slot is emptied.
    if (g_deferredCopy.isEmpty() || g_deferredCopy == startingFile)
        return {};
    return std::exchange(g_deferredCopy, QString());
}

void ResetLyricsDisplay()
{
    ForgetLastLyric();
    NowPlaying().Update([](NowPlayingState& s) {
        s.lyricLine = 0;
        s.lyricsPage = 1;
        s.currentLyric.clear();
        s.currentLyricA.clear();
    });
}

void ResetLyricDataState()
{
    g_deferredCopy.clear();
}

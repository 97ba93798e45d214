/*
 * Reads the album's song files from the current library, writes the tag frame into its MP3s one by
 * one, then updates the library rows. A tag that fails does not stop the run: the file and its
 * reason go into the result, and the rows are still updated. The text functions work from that
 * result alone, and ReportCompilationMark shows their message and details together.
 */
#include "player/library/CompilationMark.h"

#include "common/Database.h"
#include "common/ErrorReport.h"
#include "common/Globals.h"
#include "common/LibraryNames.h"
#include "platform/TagFile.h"

namespace {

// Compares the last three characters in upper case: "song.mp3" gives "MP3" and passes, "song.flac"
// gives "LAC" and does not.
bool IsMp3(const QString& fileName)
{
    return fileName.right(3).toUpper() == QLatin1String("MP3");
}

// Through the tag component's safe save: a new file beside the song, then
// renamed over it. Empty when written; otherwise why not.
QString WriteCompilationFrame(const QString& fileName)
{
    TagFile tag;
    if (!tag.OpenTagFile(fileName, true))
        return OpenFailureText(tag);
    tag.SetFrameText(QString::fromLatin1(id3::kCompilation), QStringLiteral("Y"));
    return tag.SaveTagV2(fileName) ? QString() : SaveFailureText(tag);
}

} // namespace

// The first match wins, so a failed library update hides failed tags from the message, though the
// details still list them. An album without rows (songs is 0) yields no text.
QString CompilationMarkProblem(const CompilationMarkResult& result)
{
    if (result.refused)
        return QStringLiteral("This CD has no artist, album or band name in its songs, so it cannot be marked as a "
                              "compilation.");
    if (result.songs > 0 && !result.stored)
        return QStringLiteral("The Music Library could not be updated, so the CD is not marked as a compilation.");
    if (!result.failedFiles.isEmpty())
        return QStringLiteral("The compilation mark could not be written into %1 of the CD's files.")
            .arg(result.failedFiles.size());
    return {};
}

QString CompilationMarkDetails(const CompilationMarkResult& result)
{
    QStringList lines;
    // The two lists run in parallel; value() gives an empty reason instead of failing should the
    // second be shorter.
    for (qsizetype i = 0; i < result.failedFiles.size(); ++i)
        lines << result.failedFiles.at(i) + QStringLiteral(": ") + result.failures.value(i);
    return lines.join(QLatin1Char('\n'));
}

void ReportCompilationMark(const CompilationMarkResult& result)
{
    const QString problem = CompilationMarkProblem(result);
    if (problem.isEmpty())
        return;
    // A plain message: a refused or failed write is no program error.
    ShowErrorMessage({.message = problem,
                      .icon = MessageIcon::Information,
                      .title = QStringLiteral("Velmora"),
                      .fatal = false,
                      .details = CompilationMarkDetails(result)});
}

QString CompilationProgressText(int n, int total, const QString& fileName)
{
    return QStringLiteral("Please Wait...  Updating File #%1 of %2: %3").arg(n).arg(total).arg(fileName);
}

CompilationMarkResult MarkAlbumAsCompilation(const QString& artist, const QString& album, const QString& bandName,
                                             const CompilationProgress& progress)
{
    CompilationMarkResult result;
    // Trimming serves this test only, so names made of blanks are refused too; the query gets the
    // names untrimmed.
    if (artist.trimmed().isEmpty() || album.trimmed().isEmpty() || bandName.trimmed().isEmpty()) {
        result.refused = true;
        return result;
    }
    const QString table = LibraryTableSql(gstrCurrentMusicLibrary);
    if (table.isEmpty())
        return result;
    const auto rows = GetRecordset(QStringLiteral("SELECT FileName FROM ") + table +
                                       QStringLiteral(" WHERE Artist = ? AND Album = ? AND BandName = ?"),
                                   Db::Libraries, {artist, album, bandName});
    if (!rows)
        return result; // the data layer has reported the failed query
    QStringList files;
    for (const QVariantList& row : rows->Rows())
        files << row.value(0).toString();
    // Set before any write, so that songs above 0 with stored still false means the update failed.
    result.songs = int(files.size());
    if (files.isEmpty())
        return result;

    for (int n = 1; n <= files.size(); ++n) {
        const QString& file = files.at(n - 1);
        // Comes before the MP3 test, so other media are counted too: with 12 files the last call
        // passes 12, for index 11.
        if (progress)
            progress(n, int(files.size()), file);
        if (!IsMp3(file))
            continue;
        if (const QString why = WriteCompilationFrame(file); why.isEmpty()) {
            ++result.tagsWritten;
        } else {
            result.failedFiles << file;
            result.failures << why;
        }
    }
    // Begun after the tag writes, so the slow file work holds no transaction open. Tags already
    // written stay written if the update fails.
    DbTransaction transaction(Db::Libraries);
    bool ok = transaction.IsActive();
    for (const QString& file : files) {
        if (!ok)
            break;
        ok = ExecuteSQLCommand(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET Compilation = 'Y' WHERE FileName = ?"),
                               Db::Libraries, {file});
    }
    // After a failed update ok is false and Commit is not called.
    result.stored = ok && transaction.Commit();
    return result;
}

#include "common/Mp3CountWalk.h"

#include "common/ChangeMarker.h"
#include "common/Database.h"
#include "common/ErrorReport.h"
#include "common/Globals.h"
#include "common/PathHelpers.h"
#include "common/SettingsStore.h"

#include <QFile>

#include <cmath>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path NativePath(const QString& path) { return fs::path(QFile::encodeName(path).toStdString()); }

QString EntryName(const fs::directory_entry& entry)
{
    return QFile::decodeName(QByteArray::fromStdString(entry.path().filename().native()));
}

void ReportWalkError(const QString& procedure, const std::error_code& error, const QString& entryName)
{
    QString description = QString::fromLocal8Bit(error.message().c_str());
    if (!entryName.isEmpty())
        description += QStringLiteral(" - ") + entryName;
    ShowErrorMessage(UnexpectedFatalErrorMessage(), QStringLiteral("modGlobalConfig"), procedure, error.value(),
                     description);
}

void LetEventsRun(const WalkEvents& events)
{
    if (events)
        events();
}

} // namespace

bool GetMP3FileInformation(FileSearchParams& params, const WalkEvents& events)
{
    if (gblnCancelBuild)
        return false;
    const QString folder = QualifyPath(params.Folder);
    std::error_code ec;
    fs::directory_iterator it(NativePath(folder), fs::directory_options::skip_permission_denied, ec);
    if (ec)
        return true; // nothing found
    const QStringList patterns{params.Pattern};
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        LetEventsRun(events);
        if (gblnCancelBuild)
            return false;
        const QString name = EntryName(*it);
        std::error_code statError;
        if (it->is_directory(statError) || !FileMatchesPattern(name, patterns))
            continue;
        const auto time = FileWriteTime(folder + name);
        if (!time)
            continue; // a dangling link
        const ChangeMarker halves = SplitHalves(*time);
        ++params.MatchCount;
        gvarFileDateLowTotal += halves.low;
        gvarFileDateHighTotal += halves.high;
        ++glngFileCount;
    }
    if (ec) {
        ReportWalkError(QStringLiteral("GetMP3FileInformation"), ec, folder);
        return false;
    }
    return true;
}

bool SearchForMP3Files(FileSearchParams& params, const WalkEvents& events)
{
    if (gblnCancelBuild)
        return false;
    const QString folder = QualifyPath(params.Folder);
    std::error_code ec;
    fs::directory_iterator it(NativePath(folder), fs::directory_options::skip_permission_denied, ec);
    if (ec || it == fs::directory_iterator())
        return true; // nothing found
    if (!GetMP3FileInformation(params, events))
        return false;
    bool complete = true;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        LetEventsRun(events);
        if (gblnCancelBuild)
            return false;
        std::error_code statError;
        const bool realFolder = it->is_directory(statError) && !it->is_symlink(statError);
        const QString name = EntryName(*it);
        if (!realFolder || !params.Recurse || name.startsWith(QLatin1Char('.')))
            continue;
        params.Folder = folder + name;
        // A sub-folder that could not be walked completely leaves the snapshot
        // incomplete, while the rest of this folder is still counted.
        if (!SearchForMP3Files(params, events)) {
            if (gblnCancelBuild)
                return false;
            complete = false;
        }
    }
    if (ec) {
        ReportWalkError(QStringLiteral("SearchForMP3Files"), ec, folder);
        return false;
    }
    return complete;
}

std::optional<Mp3Snapshot> TakeMp3Snapshot(const QString& musicPath, const WalkEvents& events)
{
    glngFileCount = 0;
    gvarFileDateLowTotal = 0;
    gvarFileDateHighTotal = 0;
    if (musicPath.isEmpty())
        return std::nullopt; // never the whole file system
    FileSearchParams params;
    params.Recurse = true;
    params.Pattern = QStringLiteral("*.mp3");
    params.Folder = musicPath;
    if (!SearchForMP3Files(params, events))
        return std::nullopt;
    return Mp3Snapshot{glngFileCount, gvarFileDateLowTotal, gvarFileDateHighTotal};
}

QString SnapshotSumText(qint64 sum)
{
    if (std::llabs(sum) < 1000000000000000LL)
        return QString::number(sum);
    // The old store kept large sums as doubles, written with 15 significant
    // digits in exponent form.
    QString text = QString::number(static_cast<double>(sum), 'E', 14);
    const qsizetype e = text.indexOf(QLatin1Char('E'));
    QString mantissa = text.left(e);
    QString exponent = text.mid(e + 1);
    while (mantissa.contains(QLatin1Char('.')) && (mantissa.endsWith(QLatin1Char('0')) || mantissa.endsWith(QLatin1Char('.'))))
        mantissa.chop(1);
    const QChar sign = exponent.startsWith(QLatin1Char('-')) ? QLatin1Char('-') : QLatin1Char('+');
    exponent.remove(0, exponent.startsWith(QLatin1Char('-')) || exponent.startsWith(QLatin1Char('+')) ? 1 : 0);
    while (exponent.size() > 2 && exponent.startsWith(QLatin1Char('0')))
        exponent.remove(0, 1);
    return mantissa + QLatin1Char('E') + sign + exponent;
}

void WriteMp3Snapshot(const Mp3Snapshot& snapshot)
{
    // The three numbers are one snapshot: stored together or not at all.
    DbTransaction transaction(kSettingsDB);
    WriteSetting(QStringLiteral("SongsCount"), QString::number(snapshot.count));
    WriteSetting(QStringLiteral("FileDateLowTotal"), SnapshotSumText(snapshot.lowTotal));
    WriteSetting(QStringLiteral("FileDateHighTotal"), SnapshotSumText(snapshot.highTotal));
    transaction.Commit();
}

bool RecordMp3Snapshot(const QString& musicPath, const WalkEvents& events)
{
    const auto snapshot = TakeMp3Snapshot(musicPath, events);
    if (!snapshot)
        return false;
    WriteMp3Snapshot(*snapshot);
    return true;
}

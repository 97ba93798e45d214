/*
 * Counts the files that match a pattern below a folder and sums the two halves of their write
 * times in three program-wide totals. TakeMp3Snapshot zeroes the totals, runs SearchForMP3Files
 * and copies them out if the walk completed; RecordMp3Snapshot passes that copy on to
 * WriteMp3Snapshot. The cancel flag gblnCancelBuild is tested at the start and again between
 * entries, and a cancel makes the walk return false. Because the totals are globals, one walk must
 * end before the next begins.
 */
#include "common/Mp3CountWalk.h"

#include "common/ChangeMarker.h"
#include "common/Database.h"
#include "common/FolderLister.h"
#include "common/Globals.h"
#include "common/PathHelpers.h"
#include "common/SettingsStore.h"

#include <QFile>

#include <cmath>

namespace {

// Adds one match to the caller's own MatchCount and to the shared totals. TakeMp3Snapshot resets
// only the totals; MatchCount goes on from whatever the caller's params hold.
void CountFile(FileSearchParams& params, const FolderEntry& entry)
{
    const ChangeMarker halves = entry.writeTime;
    ++params.MatchCount;
    gvarFileDateLowTotal += halves.low;
    gvarFileDateHighTotal += halves.high;
    ++glngFileCount;
}

bool LetEventsRun(const WalkEvents& events)
{
    // The events run before the flag is read, so a cancel set by one of them stops the walk at
    // this very entry.
    if (events)
        events();
    return !gblnCancelBuild;
}

} // namespace

bool GetMP3FileInformation(FileSearchParams& params, const WalkEvents& events)
{
    if (gblnCancelBuild)
        return false;
    const QString folder = QualifyPath(params.Folder);
    const FolderListing listing = ListFolder(folder);
    const QStringList patterns{params.Pattern};
    for (const FolderEntry& entry : listing.entries) {
        if (!LetEventsRun(events))
            return false;
        // A folder can be named like "Live.mp3" and match the pattern, so the type is tested as
        // well.
        if (!entry.isDir && FileMatchesPattern(entry.name, patterns))
            CountFile(params, entry);
    }
    // A folder that could not be listed leaves the snapshot incomplete: the
    // caller stores none (the build tells the operator which folder).
    return listing.Complete();
}

bool SearchForMP3Files(FileSearchParams& params, const WalkEvents& events)
{
    if (gblnCancelBuild)
        return false;
    if (!params.Recurse)
        return GetMP3FileInformation(params, events);
    const QStringList patterns{params.Pattern};
    FolderWalkVisitor visitor;
    visitor.file = [&](const QString& folder, const QByteArray&, const FolderEntry& entry) {
        // QualifyPath has already made the walk's starting path as a separate string, so
        // overwriting Folder here does not move the root.
        params.Folder = folder;
        if (FileMatchesPattern(entry.name, patterns))
            CountFile(params, entry);
        return true;
    };
    visitor.between = [&events] { return LetEventsRun(events); };
    // A sub-folder that could not be listed leaves the snapshot incomplete,
    // while the rest of the tree is still counted.
    return WalkFolders(QualifyPath(params.Folder), visitor).Complete();
}

std::optional<Mp3Snapshot> TakeMp3Snapshot(const QString& musicPath, const WalkEvents& events)
{
    // Zeroed before the path is tested, so the totals read 0 when there is no music path. After a
    // stopped walk they keep the partial count.
    glngFileCount = 0;
    gvarFileDateLowTotal = 0;
    gvarFileDateHighTotal = 0;
    // QualifyPath would turn an empty path into "/".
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

// Example: 2500000000000000 is first written "2.50000000000000E+15" and leaves as "2.5E+15".
QString SnapshotSumText(qint64 sum)
{
    // 999999999999999 is the largest sum written out in full.
    if (std::llabs(sum) < 1000000000000000LL)
        return QString::number(sum);
    // The old store kept large sums as doubles, written with 15 significant
    // digits in exponent form.
    QString text = QString::number(static_cast<double>(sum), 'E', 14);
    const qsizetype e = text.indexOf(QLatin1Char('E'));
    QString mantissa = text.left(e);
    QString exponent = text.mid(e + 1);
    // The test for a point ends the loop once the point itself is cut: "1.00000000000000" becomes
    // "1" and no digit before the point is lost.
    while (mantissa.contains(QLatin1Char('.')) && (mantissa.endsWith(QLatin1Char('0')) || mantissa.endsWith(QLatin1Char('.'))))
        mantissa.chop(1);
    const QChar sign = exponent.startsWith(QLatin1Char('-')) ? QLatin1Char('-') : QLatin1Char('+');
    exponent.remove(0, exponent.startsWith(QLatin1Char('-')) || exponent.startsWith(QLatin1Char('+')) ? 1 : 0);
    // At least two exponent digits stay. A qint64 in this form has an exponent from 15 to 18.
    while (exponent.size() > 2 && exponent.startsWith(QLatin1Char('0')))
        exponent.remove(0, 1);
    return mantissa + QLatin1Char('E') + sign + exponent;
}

void WriteMp3Snapshot(const Mp3Snapshot& snapshot)
{
    // The three numbers are one snapshot: stored together or not at all.
    DbTransaction transaction(Db::Settings);
    WriteSetting(QStringLiteral("SongsCount"), QString::number(snapshot.count));
    WriteSetting(QStringLiteral("FileDateLowTotal"), SnapshotSumText(snapshot.lowTotal));
    WriteSetting(QStringLiteral("FileDateHighTotal"), SnapshotSumText(snapshot.highTotal));
    transaction.Commit();
}

// A walk that did not complete writes nothing, so the settings keep the snapshot of an earlier
// run.
bool RecordMp3Snapshot(const QString& musicPath, const WalkEvents& events)
{
    const auto snapshot = TakeMp3Snapshot(musicPath, events);
    if (!snapshot)
        return false;
    WriteMp3Snapshot(*snapshot);
    return true;
}

#include "configurator/library/MusicFolderWatch.h"

#include "common/ErrorReport.h"
#include "common/Globals.h"
#include "common/SettingsStore.h"
#include "common/Mp3CountWalk.h"

#include <QFileInfo>

#include <cmath>
#include <optional>

namespace {

std::optional<double> ToNumber(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// Sums compare as the decimal text of the numbers they stand for.
QString SumText(double value) { return QString::number(value, 'g', 17); }

} // namespace

StoredSnapshot ReadStoredSnapshot()
{
    StoredSnapshot s;
    // The count is read whole: a library of more than 32767 songs is
    // watched like any other.
    if (const auto count = ToNumber(ReadSetting(QStringLiteral("SongsCount"))); count && *count >= 0 && *count < 9e18)
        s.count = static_cast<qint64>(std::nearbyint(*count));
    if (const auto low = ToNumber(ReadSetting(QStringLiteral("FileDateLowTotal")))) {
        s.hasLow = true;
        s.low = *low;
    }
    if (const auto high = ToNumber(ReadSetting(QStringLiteral("FileDateHighTotal")))) {
        s.hasHigh = true;
        s.high = *high;
    }
    return s;
}

bool WatchForMP3s(const QString& musicPath, const std::function<void()>& runBuild)
{
    glngFileCount = 0;
    gvarFileDateLowTotal = 0;
    gvarFileDateHighTotal = 0;
    const StoredSnapshot stored = ReadStoredSnapshot();
    if (gblnCancelBuild)
        return false;
    if (stored.count <= 0 || !stored.hasLow || !stored.hasHigh || stored.low == 0 || stored.high == 0)
        return false;
    // A music path that cannot be read (a drive not mounted yet) tells
    // nothing about its songs: the stored snapshot stays, nothing is asked.
    const QFileInfo root(musicPath);
    if (musicPath.isEmpty() || !root.isDir() || !root.isReadable())
        return false;
    // Only a walk that went through the whole tree is a snapshot.
    const std::optional<Mp3Snapshot> now = TakeMp3Snapshot(musicPath);
    if (!now)
        return false;

    // The new snapshot is stored before comparing, so a No is not asked again.
    WriteMp3Snapshot(*now);

    const bool changed = SumText(stored.high) != SumText(double(now->highTotal)) || stored.count != now->count
                         || SumText(stored.low) != SumText(double(now->lowTotal));
    if (changed) {
        gblnWatchPromptOpen = true;
        const int answer = AskQuestion(QStringLiteral("It appears the file contents of your Music Path may have "
                                                      "changed.\n\nWould you like to update your Music Library now to "
                                                      "capture these changes?"),
                                       QStringLiteral("Music Path Contents Modified"));
        gblnWatchPromptOpen = false;
        if (answer == kAnswerYes && runBuild)
            runBuild();
    }
    return true;
}

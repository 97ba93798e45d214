#include "configurator/library/MusicFolderWatch.h"

#include "common/ErrorReport.h"
#include "common/Globals.h"
#include "common/SettingsStore.h"
#include "common/Mp3CountWalk.h"

#include <limits>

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
    if (const auto count = ToNumber(ReadSetting(QStringLiteral("SongsCount")));
        count && *count >= std::numeric_limits<qint16>::min() && *count <= std::numeric_limits<qint16>::max())
        s.count = static_cast<int>(std::nearbyint(*count));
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

    FileSearchParams params;
    params.Recurse = true;
    params.Pattern = QStringLiteral("*.mp3");
    params.Folder = musicPath;
    const bool walked = SearchForMP3Files(params);

    // The new snapshot is stored before comparing, so a No is not asked again.
    WriteMp3Snapshot({glngFileCount, gvarFileDateLowTotal, gvarFileDateHighTotal});

    const bool changed = SumText(stored.high) != SumText(double(gvarFileDateHighTotal))
                         || stored.count != glngFileCount
                         || SumText(stored.low) != SumText(double(gvarFileDateLowTotal));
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
    return walked;
}

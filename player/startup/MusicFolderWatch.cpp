/*
 * Detects changes in the music folder by comparing three stored numbers, the file count and two
 * sums of file times, with those of a fresh walk. The order matters: old numbers are read, the
 * folder is walked, the new numbers are stored, and the question comes last.
 */
#include "player/startup/MusicFolderWatch.h"

#include "common/ErrorReport.h"
#include "common/Mp3CountWalk.h"
#include "common/ProgramContext.h"
#include "common/SettingsStore.h"
#include "common/TextHelpers.h"
#include "player/startup/StartupChecks.h"

#include <QCoreApplication>

namespace {

double StoredNumber(const char* name)
{
    return NullToNumber(ReadSetting(QString::fromLatin1(name)));
}

// Compares as the stored texts read back, so sums kept in exponent form
// compare at the same precision on both sides.
bool SnapshotDiffers(const Mp3Snapshot& now, double count, double low, double high)
{
    // One differing number is enough. Replacing one file by another keeps the count but normally
    // shifts the sums. The parameters take low before high, and as both are doubles the compiler
    // would not notice a swap.
    return double(now.count) != count || NullToNumber(SnapshotSumText(now.highTotal)) != high ||
           NullToNumber(SnapshotSumText(now.lowTotal)) != low;
}

void LetPaintsRun()
{
    // Lets the windows repaint during a long walk, but holds back clicks and keys so that none
    // starts an action halfway through.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

QString MusicPathChangedQuestion()
{
    return QStringLiteral("It appears the file contents of your Music Path may have changed.\n\n"
                          "Would you like to start Velmora Configurator to update your Music Library now "
                          "to capture these changes?");
}

bool WatchForMP3sVLMR(const QString& musicPath, bool ask)
{
    // These must be read before WriteMp3Snapshot replaces them, or the comparison would set the
    // new snapshot against itself.
    const double storedCount = StoredNumber("SongsCount");
    const double storedHigh = StoredNumber("FileDateHighTotal");
    const double storedLow = StoredNumber("FileDateLowTotal");

    const std::optional<Mp3Snapshot> snapshot = TakeMp3Snapshot(musicPath, LetPaintsRun);
    if (!snapshot)
        return false;
    // Stored before the question is asked, so an operator who declines is not asked again about
    // the same change.
    WriteMp3Snapshot(*snapshot);

    if (snapshot->count == 0 || snapshot->lowTotal == 0 || snapshot->highTotal == 0)
        return false;
    if (!ask)
        return false;
    if (!SnapshotDiffers(*snapshot, storedCount, storedLow, storedHigh))
        return false;
    if (AskQuestion(MusicPathChangedQuestion(), QString::fromLatin1(kMusicPathChangedTitle)) != kAnswerYes)
        return false;
    return StartConfigurator({QStringLiteral("Y")});
}

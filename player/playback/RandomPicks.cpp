#include "player/playback/RandomPicks.h"

#include "player/library/LibraryRows.h"

#include "common/Database.h"
#include "common/Globals.h"
#include "common/LibraryNames.h"
#include "common/PlayerSettings.h"
#include "common/TextHelpers.h"
#include "platform/AudioControl.h"
#include "player/playback/NowPlayingDisplays.h"
#include "player/playback/PlaybackEngine.h"
#include "player/playback/PlaybackState.h"
#include "player/queue/AddToQueue.h"
#include "player/queue/PlayQueue.h"
#include "player/base/PlayerInput.h"
#include "player/library/LibraryState.h"
#include "player/queue/QueueState.h"
#include "skins/SkinGlobals.h"

#include <QApplication>
#include <QRandomGenerator>

#include <cmath>
#include <unordered_map>

namespace {

double Uniform()
{
    if (gRandomUniform)
        return gRandomUniform();
    return QRandomGenerator::global()->generateDouble();
}

// The queue entry of a drawn file, built from its row in a library table by
// the same rule as a patron's pick; a file the table no longer holds still
// gives an entry with its name.
QueueEntry EntryForFile(const QString& fileName, const QString& library)
{
    const LibraryRowLookup found = library.isEmpty() ? LibraryRowLookup{} : LibraryRowByFile(fileName, library);
    return QueueEntryFromLibraryRow(found.Found() ? &*found.row : nullptr, fileName);
}

// Appends the song of a row drawn among `count` rows whose rating (by
// `ratingOf`) reaches the minimum; nothing when none does.
void AppendDrawnSong(size_t count, const std::function<double(size_t)>& ratingOf,
                     const std::function<QString(size_t)>& fileOf, const QString& library, RandomPick pick)
{
    const std::optional<size_t> drawn = DrawQualifyingIndex(count, ratingOf, gintRatingsMin, Uniform);
    if (!drawn)
        return;
    // A file name is raw text: "&&" in a folder name is two ampersands.
    QueueEntry entry = EntryForFile(fileOf(*drawn), library);
    entry.AutoPicked = true;
    entry.RandomUpNext = pick == RandomPick::UpNext;
    ThePlayQueue().Append(entry);
}

} // namespace

double RowRating(const QString& ratingText)
{
    return NullToNumberPlayer(QVariant(ratingText));
}

std::optional<size_t> DrawQualifyingIndex(size_t count, const std::function<double(size_t)>& ratingOf,
                                          int ratingsMin, const std::function<double()>& uniform)
{
    std::vector<size_t> qualifying;
    qualifying.reserve(count);
    for (size_t i = 0; i < count; ++i)
        if (ratingOf(i) >= ratingsMin)
            qualifying.push_back(i);
    if (qualifying.empty())
        return std::nullopt;
    const double r = std::clamp(uniform(), 0.0, std::nextafter(1.0, 0.0));
    return qualifying[std::min(size_t(r * double(qualifying.size())), qualifying.size() - 1)];
}

std::optional<size_t> DrawQualifyingRow(const std::vector<SongListRow>& rows, int ratingsMin,
                                        const std::function<double()>& uniform)
{
    return DrawQualifyingIndex(
        rows.size(), [&rows](size_t i) { return RowRating(rows[i].Rating); }, ratingsMin, uniform);
}

void PrePickUpNext()
{
    if (gblnShowUpNext && gblnRandomMode && ThePlayQueue().Count() < 2)
        QueueRandomSong(RandomPick::UpNext);
}

void QueueRandomSong(RandomPick pick)
{
    gblnAutoPicked = true;
    if (gblnRandomUseAutoDJ) {
        QueueAutoDJSong(pick);
        return;
    }
    if (List1.empty())
        return;
    // The cache keeps each rating text once: each is read once per draw.
    std::unordered_map<SongCache::TextId, double> ratings;
    const auto ratingOf = [&ratings](size_t i) {
        const SongCache::TextId id = List1.Id(i, SongCache::Rating);
        const auto known = ratings.find(id);
        if (known != ratings.end())
            return known->second;
        return ratings[id] = RowRating(UnformatCaption(List1.TextOf(id)));
    };
    AppendDrawnSong(List1.size(), ratingOf, [](size_t i) { return List1.Text(i, SongCache::FileName); },
                    gstrCurrentMusicLibrary, pick);
}

void QueueAutoDJSong(RandomPick pick)
{
    gblnAutoPicked = true;
    if (lstAutoDJ.empty())
        return;
    AppendDrawnSong(
        lstAutoDJ.size(), [](size_t i) { return RowRating(lstAutoDJ[i].Rating); },
        [](size_t i) { return lstAutoDJ[i].FileName; },
        gintAutoDJMode == 2 ? gstrAutoDJLibrary : gstrCurrentMusicLibrary, pick);
}

void ToggleRandom()
{
    if (gblnRandomMode) {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const bool player0Stopped = !gRor3ez1 || gRor3ez1->GetPlayerStatus(0) == AudioControl::StatusStopped;
        if (player0Stopped && !gblnPlaying) {
            // Random play starts at once: a random song into an empty queue
            // (the queue's owner starts it as it comes in), or the songs that
            // wait, none of them given up for it. The song start fills the
            // model; the covers follow its file.
            if (ThePlayQueue().Empty())
                QueueRandomSong();
            else
                TheQueuePlayer().PlayIfIdle();
            WriteNowPlayingLabels();
            PrePickUpNext();
        }
        // Otherwise something plays: nothing changes now, and random songs
        // follow when the queue runs dry.
    }
    PlayerActivity(false);
}

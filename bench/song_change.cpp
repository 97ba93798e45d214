// Song-change latency: from the end of a song to the next song's audio
// running, with a 10,000-song library and 50 songs queued. Each change is
// the real path: SongDone (as the audio control's end event calls it) ->
// NextSong -> PlaySong, with the play recorded in the library and History.
//
//   bench_song_change [changes]      (default 20, at least 5)
//
// Each song plays for half a second before its end, with the event loop
// running, as a song would for minutes: the idle work a player does while
// a song plays (readying the next one, say) has had its time.
//
// Prints, per change, the time until the start path returned (displays
// filled, play recorded, player started) and until the player's position
// moved (audio running). The output is VELMORA_AUDIO_SINK, by default the
// clock-paced silent sink "fakesink sync=true".
//
// Each change is paired with a bare start of the file it started, on the
// same sink: a new playbin from its load to the first buffer reaching the
// sink, the floor any player pays without preparing the next song. The
// last line gives the medians and the median of the pairs' ratios:
// "song change A ms, bare start B ms, ratio R".
#include "common/PlayerSettings.h"
#include "platform/AudioControl.h"
#include "bench/BareStart.h"
#include "bench/RatioRuns.h"
#include "platform/AudioSink.h"
#include "platform/GstSupport.h"
#include "player/playback/PlaybackController.h"
#include "player/playback/PlaybackEngine.h"
#include "player/playback/PlaybackState.h"
#include "player/playback/SongEnd.h"
#include "player/queue/QueueState.h"
#include "player/startup/PlayerAssembly.h"
#include "player/startup/StartupState.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/TempProgramFolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

namespace {

constexpr int kLibrarySongs = 10000;
constexpr int kQueued = 50;
constexpr int kFiles = 4;
constexpr int kPlayedMs = 500;

using benchratio::Median;

} // namespace

int main(int argc, char** argv)
{
    benchruns::UseClockPacedDefaults();
    QApplication app(argc, argv);
    AssemblePlayer();
    const int changes = std::clamp(app.arguments().value(1, QStringLiteral("20")).toInt(), benchratio::kPairs, kQueued - 1);

    testsupport::TempProgramFolder folder;
    testsupport::ReportCapture reports;
    testsupport::FixtureLibrary library(folder);
    QTemporaryDir media;
    if (!folder.IsValid() || !library.IsValid() || !media.isValid()) {
        std::fprintf(stderr, "could not set up the program folder\n");
        return 1;
    }
    std::vector<testsupport::FixtureSong> songs = testsupport::GenerateSongs(kLibrarySongs - kFiles);
    std::vector<QueueEntry> files;
    for (int i = 0; i < kFiles; ++i) {
        const QString path = media.filePath(QStringLiteral("song%1.mp3").arg(i));
        if (!testsupport::MakeMp3(path, 30.0)) {
            std::fprintf(stderr, "could not generate a test song\n");
            return 1;
        }
        testsupport::FixtureSong song = testsupport::Song(QStringLiteral("Bench Artist %1").arg(i),
                                                          QStringLiteral("Bench Title %1").arg(i));
        song.FileName = path;
        songs.push_back(song);
        QueueEntry entry;
        entry.FileName = path;
        entry.Artist = song.Artist;
        entry.Title = song.Title;
        entry.Album = song.Album;
        entry.ArtistTitle = song.Artist + QStringLiteral(" - ") + song.Title;
        entry.Seconds = QStringLiteral("30");
        files.push_back(entry);
    }
    QElapsedTimer setup;
    setup.start();
    if (!library.Add(songs)) {
        std::fprintf(stderr, "could not fill the library\n");
        return 1;
    }
    std::printf("library: %d songs written in %lld ms\n", library.Count(), setup.elapsed());

    AudioControl control;
    control.InitDJSystem(2);
    control.setScaleUnits(AudioControl::ScaleMilliseconds);
    gRor3ez1 = &control;
    std::vector<QueueEntry> queued;
    for (int i = 0; i < kQueued; ++i)
        queued.push_back(files[size_t(i % kFiles)]);
    ThePlayQueue().Load(queued);

    PlayQueueHead();

    std::vector<double> started, running;
    std::vector<benchratio::Pair> pairs;
    for (int i = 0; i < changes; ++i) {
        QElapsedTimer played;
        played.start();
        while (played.elapsed() < kPlayedMs)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        QElapsedTimer timer;
        timer.start();
        SongDone(0); // what the end event of player 0 runs
        const double startedMs = double(timer.nsecsElapsed()) / 1e6;
        while (control.GetCurrentPos(0) <= 0 && timer.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 1);
        const double runningMs = double(timer.nsecsElapsed()) / 1e6;
        started.push_back(startedMs);
        running.push_back(runningMs);
        const double bareMs = benchruns::BareStartMs(files[size_t((i + 1) % kFiles)].FileName);
        if (bareMs < 0) {
            std::fprintf(stderr, "a bare start did not reach the sink\n");
            return 1;
        }
        pairs.push_back({runningMs, bareMs});
        std::printf("change %2d: start path %7.2f ms, audio running %7.2f ms, bare start %7.2f ms (queue %zu)\n",
                    i + 1, startedMs, runningMs, bareMs, ThePlayQueue().Count());
    }
    std::printf("median: start path %.2f ms, audio running %.2f ms; worst audio running %.2f ms\n", Median(started),
                Median(running), *std::max_element(running.begin(), running.end()));
    control.StopSound(0);
    control.StopSound(1);

    const benchratio::Summary summary = benchratio::Summarize(pairs);
    benchratio::PrintSpread(summary);
    std::printf("song change %.2f ms, bare start %.2f ms, ratio %.2f\n", summary.a, summary.b, summary.ratio);
    gRor3ez1 = nullptr;
    ThePlayQueue().Load({});
    return reports.reports.empty() ? 0 : 1;
}

// Playback cost: plays an MP3 in real time through the audio control and
// prints the process CPU time per minute of audio, so that it can be set
// beside other players on the same file.
//
//   bench_playback_cpu [file.mp3] [seconds]     (default: a generated song, 20 s)
//
// The output is the default audio device, or VELMORA_AUDIO_SINK when set
// (use a clock-paced sink such as "fakesink sync=true" on machines without
// sound; "sync=false" would not be real time).
#include "platform/AudioControl.h"
#include "platform/AudioSink.h"
#include "tests/support/MediaFixtures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

namespace {

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QString path = args.value(0);
    const int seconds = args.size() > 1 ? args.at(1).toInt() : 20;
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: %s [file.mp3] [seconds]\n", argv[0]);
        return 2;
    }

    QTemporaryDir scratch;
    if (path.isEmpty()) {
        path = scratch.filePath("bench.mp3");
        if (!testsupport::MakeMp3(path, 60.0)) {
            std::fprintf(stderr, "could not generate a test song\n");
            return 1;
        }
    }

    AudioControl control;
    control.InitDJSystem(2);
    control.setScaleUnits(AudioControl::ScaleSeconds);
    if (control.LoadSoundFast(0, path) != AudioControl::Ok) {
        std::fprintf(stderr, "cannot play %s\n", qPrintable(path));
        return 1;
    }
    control.SetPlayerVolume(0, 80);
    // A short song starts again until the time is up.
    QObject::connect(&control, &AudioControl::SoundDone, &control, [&](int player) { control.PlaySound(player); });
    QObject::connect(&control, &AudioControl::SoundError, &app, [&](int, const QString& message) {
        std::fprintf(stderr, "playback failed: %s\n", qPrintable(message));
        app.exit(1);
    });

    const double cpuBefore = CpuSeconds();
    QElapsedTimer wall;
    wall.start();
    control.PlaySound(0);
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    const int rc = app.exec();
    const double cpu = CpuSeconds() - cpuBefore;
    const double played = wall.elapsed() / 1000.0;
    control.StopSound(0);
    if (rc != 0)
        return rc;

    std::printf("file:              %s\n", qPrintable(path));
    std::printf("output:            %s\n", qPrintable(audiosink::AudioOutputDescription()));
    std::printf("song length:       %.1f s\n", control.GetSoundDuration(0) / 1000.0);
    std::printf("played:            %.1f s\n", played);
    std::printf("process CPU:       %.3f s\n", cpu);
    std::printf("CPU per minute:    %.3f s per minute of audio\n", cpu / played * 60.0);
    std::printf("share of one core: %.2f %%\n", cpu / played * 100.0);
    return 0;
}

// Auto DJ soak: the real player, headless, playing a library of short songs
// on Auto DJ for a long while; samples its open descriptors and resident
// memory from /proc every ten seconds and ends it with SIGTERM.
//
//   bench_autodj_soak [minutes] [songs]      (default 30 minutes, 40 songs of 2 s)
//   bench_autodj_soak --sigterm [last ms]     SIGTERM at ten moments of the start-up,
//                                             0.15 s to the last (default 2.4 s; a
//                                             sanitizer build starts slower) after
//                                             the player installed its handler
//
// Prints each sample, then: the first minute's descriptors and memory, the
// last sample's, and the change; the songs played (History rows) and the
// player's exit status. Not run under CTest (it takes its minutes).
#include "common/Database.h"
#include "common/SettingsStore.h"
#include "skins/ClassicSkinArt.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/TempProgramFolder.h"

#include <QGuiApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>

namespace {

int Descriptors(qint64 pid)
{
    return int(QDir(QStringLiteral("/proc/%1/fd").arg(pid)).entryList(QDir::Files | QDir::System).size());
}

double ResidentMb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Whether the process has installed its own SIGTERM handler (SigCgt in
// /proc): before that, in the loader, the signal's default action ends any
// program.
bool CatchesSigterm(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
    return false;
}

void WaitUntilCatchesSigterm(qint64 pid)
{
    QElapsedTimer waited;
    waited.start();
    while (!CatchesSigterm(pid) && waited.elapsed() < 10000)
        QThread::msleep(2);
}

QProcessEnvironment PlayerEnvironment(const QString& folder)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELMORA_HOME"), folder);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VELMORA_AUDIO_SINK"), QStringLiteral("fakesink sync=true"));
    return env;
}

// Starts the player ten times and ends each start with SIGTERM at a later
// moment (0.15 s to `lastMs` after it installed its handler); every run
// must end with status 0.
int TerminateDuringStartUp(const QString& player, const QString& folder, int lastMs)
{
    int failures = 0;
    for (int i = 0; i < 10; ++i) {
        const int afterMs = 150 + i * (lastMs - 150) / 9;
        QProcess child;
        child.setProcessEnvironment(PlayerEnvironment(folder));
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(player, {});
        if (!child.waitForStarted())
            return 1;
        WaitUntilCatchesSigterm(child.processId());
        QThread::msleep(afterMs);
        ::kill(pid_t(child.processId()), SIGTERM);
        const bool ended = child.waitForFinished(20000);
        const bool clean = ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
        failures += clean ? 0 : 1;
        std::printf("SIGTERM after %4d ms: %s, status %d\n", afterMs,
                    !ended ? "still running" : (child.exitStatus() == QProcess::NormalExit ? "exited" : "crashed"),
                    child.exitCode());
        if (!ended)
            child.kill();
        std::fflush(stdout);
    }
    const auto history = GetRecordset(QStringLiteral("PRAGMA integrity_check"), Db::Libraries);
    std::printf("sigterm: %d of 10 starts ended cleanly; library database %s\n", 10 - failures,
                history && history->Field(0).toString() == QLatin1String("ok") ? "intact" : "damaged");
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);   // the skin art is drawn with fonts
    const bool sigterm = app.arguments().value(1) == QLatin1String("--sigterm");
    const int minutes = sigterm ? 0 : std::max(1, app.arguments().value(1, QStringLiteral("30")).toInt());
    const int songCount = sigterm ? 10 : std::max(2, app.arguments().value(2, QStringLiteral("40")).toInt());
    const QString player = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../Velmora/velmora"));

    testsupport::TempProgramFolder folder;
    testsupport::FixtureLibrary library(folder);
    if (!folder.IsValid() || !library.IsValid() || !QFile::exists(player)) {
        std::fprintf(stderr, "cannot set up (player at %s)\n", qPrintable(player));
        return 1;
    }
    GenerateClassicSkinArt(folder.Path());
    std::vector<testsupport::FixtureSong> songs = testsupport::GenerateSongs(songCount);
    const QString music = folder.FilePath(QStringLiteral("Music"));
    QDir().mkpath(music);
    for (int i = 0; i < songCount; ++i) {
        songs[size_t(i)].FileName = music + QStringLiteral("/song%1.mp3").arg(i);
        if (!testsupport::MakeMp3(songs[size_t(i)].FileName, 2.0)) {
            std::fprintf(stderr, "cannot generate a song\n");
            return 1;
        }
    }
    if (!library.Add(songs))
        return 1;
    for (const auto& [name, value] : {std::pair{"AutoDJ", "True"}, {"AutoDJMinutes", "0"}, {"AutoDJMode", "1"},
                                      {"AutoDJContinuous", "True"}, {"ScreenSaverMode", "False"}})
        WriteSetting(QString::fromLatin1(name), QString::fromLatin1(value));
    CloseAllConnections();
    if (app.arguments().value(1) == QLatin1String("--sigterm"))
        return TerminateDuringStartUp(player, folder.Path(),
                                      std::max(600, app.arguments().value(2, QStringLiteral("2400")).toInt()));

    QProcess child;
    child.setProcessEnvironment(PlayerEnvironment(folder.Path()));
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(player, {});
    if (!child.waitForStarted())
        return 1;
    const qint64 pid = child.processId();

    QElapsedTimer clock;
    clock.start();
    int firstFds = -1, lastFds = 0;
    double firstMb = 0, lastMb = 0;
    while (clock.elapsed() < qint64(minutes) * 60000 && child.state() == QProcess::Running) {
        child.waitForFinished(10000);
        if (child.state() != QProcess::Running)
            break;
        lastFds = Descriptors(pid);
        lastMb = ResidentMb(pid);
        const double at = clock.elapsed() / 1000.0;
        if (firstFds < 0 && at >= 60) {
            firstFds = lastFds;
            firstMb = lastMb;
        }
        std::printf("%7.0f s: %d descriptors, %.1f MB\n", at, lastFds, lastMb);
        std::fflush(stdout);
    }
    const bool alive = child.state() == QProcess::Running;
    ::kill(pid_t(pid), SIGTERM);
    child.waitForFinished(30000);
    const auto played = GetRecordset(QStringLiteral("SELECT COUNT(*) FROM History"), Db::Libraries);
    std::printf("soak %d min: first minute %d descriptors, %.1f MB; end %d descriptors, %.1f MB (%+.1f %%); "
                "%d songs played; %s, exit status %d\n",
                minutes, firstFds, firstMb, lastFds, lastMb, firstMb > 0 ? (lastMb - firstMb) * 100.0 / firstMb : 0.0,
                played ? played->Field(0).toInt() : -1, alive ? "ran throughout" : "ended early", child.exitCode());
    return alive && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 ? 0 : 1;
}

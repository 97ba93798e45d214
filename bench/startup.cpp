// Start-up time: from the process start to the first screen shown, with a
// library of 500 and of 50,000 generated songs, headless. Each start runs
// in a fresh child process (this program again, with --child), which runs
// the splash's checks and the worker form's load at once (without the
// splash's one-second wait) and reports when the main window is up.
#include "common/Database.h"
#include "common/ProgramContext.h"
#include "player/startup/frmSplash.h"
#include "player/startup/frmVelmora.h"
#include "skins/ClassicSkinArt.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/TempProgramFolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kRuns = 3;

int RunChild(int argc, char** argv, const QString& folder)
{
    QApplication app(argc, argv);
    SetCurrentProgram(VelmoraProgram::Player);
    SetProgramFolder(folder);
    auto* splash = new frmSplash();
    splash->Form_Load();
    splash->Timer1->stop();
    splash->Timer1_Timer();
    if (!WorkerForm())
        return 1;
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    UnloadWorkerForm();
    CloseAllConnections();
    return 0;
}

// Seconds from starting the child to its "ready" line; negative on failure.
double TimeOneStart(const QString& program, const QString& folder)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    child.start(program, {QStringLiteral("--child"), folder});
    while (child.waitForReadyRead(60000)) {
        if (child.readAll().contains("ready")) {
            const double seconds = clock.nsecsElapsed() / 1e9;
            child.waitForFinished(60000);
            return seconds;
        }
    }
    child.waitForFinished(1000);
    return -1.0;
}

double MedianStart(const QString& program, int songs, QTextStream& out)
{
    testsupport::TempProgramFolder folder;
    if (!folder.IsValid()) {
        out << "cannot make a program folder: " << folder.Error() << "\n";
        return -1.0;
    }
    GenerateClassicSkinArt(folder.Path());
    testsupport::FixtureLibrary library(folder);
    if (!library.AddGenerated(songs)) {
        out << "cannot fill the library\n";
        return -1.0;
    }
    CloseAllConnections();
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        const double t = TimeOneStart(program, folder.Path());
        if (t < 0) {
            out << "the player did not start with " << songs << " songs\n";
            return -1.0;
        }
        times.push_back(t);
        out << songs << " songs, run " << run + 1 << ": " << QString::number(t, 'f', 3) << " s\n";
        out.flush();
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!std::getenv("VELMORA_AUDIO_SINK"))
        setenv("VELMORA_AUDIO_SINK", "fakesink sync=false", 1);
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0)
        return RunChild(argc, argv, QString::fromLocal8Bit(argv[2]));

    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QString program = QCoreApplication::applicationFilePath();
    const double small = MedianStart(program, 500, out);
    const double large = small < 0 ? -1.0 : MedianStart(program, 50000, out);
    if (small <= 0 || large < 0)
        return 1;
    out << "startup 500 songs: " << QString::number(small, 'f', 3) << " s, 50000 songs: "
        << QString::number(large, 'f', 3) << " s, ratio " << QString::number(large / small, 'f', 2) << "\n";
    return 0;
}

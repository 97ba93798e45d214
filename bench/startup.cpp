// Start-up time: from the process start to the first screen shown, with a
// library of 500 and of 50,000 generated songs, headless. Each start runs
// in a fresh child process (this program again, with --child), which runs
// the splash's checks and the worker form's load at once (without the
// splash's one-second wait) and reports when the main window is up.
#include "bench/PlayerStartRuns.h"

#include <QElapsedTimer>
#include <QProcess>

#include <cstdio>
#include <cstring>

namespace {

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

} // namespace

int main(int argc, char** argv)
{
    benchruns::UseHeadlessDefaults();
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0)
        return benchruns::RunPlayerStart(argc, argv, QString::fromLocal8Bit(argv[2]), [] {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
        });

    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QString program = QCoreApplication::applicationFilePath();
    const auto measure = [&program](const QString& folder) { return TimeOneStart(program, folder); };
    const int pairs = benchratio::PairsFromArgs(argc, argv);
    const auto runs = benchruns::AlternateStarts(50000, 500, pairs, out, QStringLiteral("s"), 3, measure,
                                                 benchruns::KeepFolderFromArgs(argc, argv));
    if (runs.empty())
        return 1;
    const benchratio::Summary s = benchratio::Summarize(runs);
    out << QString::fromStdString(benchratio::SpreadLine(s)) << "\n";
    out << "startup 500 songs: " << QString::number(s.b, 'f', 3) << " s, 50000 songs: "
        << QString::number(s.a, 'f', 3) << " s, ratio " << QString::number(s.ratio, 'f', 2) << "\n";
    return 0;
}

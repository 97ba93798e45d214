// Player memory: the resident memory of the player after its start-up to
// the first screen, with a library of 500 and of 50,000 generated songs,
// headless. Each start runs in a fresh child process (this program again,
// with --child), which reads its own resident memory once the main window
// is up. The sizes are started in turn, pair after pair; the median ratio
// is reported.
#include "bench/PlayerStartRuns.h"

#include <QFile>
#include <QProcess>

#include <cstdio>
#include <cstring>

namespace {

double ResidentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

double MeasureOnce(const QString& program, const QString& folder)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, {QStringLiteral("--child"), folder});
    QByteArray output;
    while (child.waitForReadyRead(60000)) {
        output += child.readAll();
        const qsizetype at = output.indexOf("ready ");
        if (at >= 0 && output.indexOf('\n', at) > at) {
            child.waitForFinished(60000);
            return output.mid(at + 6, output.indexOf('\n', at) - at - 6).toDouble();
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
            // What the first screen's paint and the queued start-up work settle to.
            QApplication::processEvents();
            std::printf("ready %.1f\n", ResidentMb());
            std::fflush(stdout);
        });

    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QString program = QCoreApplication::applicationFilePath();
    const auto measure = [&program](const QString& folder) { return MeasureOnce(program, folder); };
    const int pairs = benchratio::PairsFromArgs(argc, argv);
    const auto runs = benchruns::AlternateStarts(50000, 500, pairs, out, QStringLiteral("MB"), 1, measure,
                                                 benchruns::KeepFolderFromArgs(argc, argv));
    if (runs.empty())
        return 1;
    const benchratio::Summary s = benchratio::Summarize(runs);
    out << QString::fromStdString(benchratio::SpreadLine(s)) << "\n";
    out << "memory 500 songs: " << QString::number(s.b, 'f', 1) << " MB, 50000 songs: "
        << QString::number(s.a, 'f', 1) << " MB, ratio " << QString::number(s.ratio, 'f', 2) << "\n";
    return 0;
}

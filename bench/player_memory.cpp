// Player memory: the resident memory of the player after its start-up to
// the first screen, with a library of 500 and of 50,000 generated songs,
// headless. Each start runs in a fresh child process (this program again,
// with --child), which reads its own resident memory once the main window
// is up. Three starts per size; the medians are compared.
#include "common/Database.h"
#include "common/ProgramContext.h"
#include "player/startup/frmSplash.h"
#include "player/startup/frmVelmora.h"
#include "skins/ClassicSkinArt.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/TempProgramFolder.h"

#include <QApplication>
#include <QFile>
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
    // What the first screen's paint and the queued start-up work settle to.
    QApplication::processEvents();
    std::printf("ready %.1f\n", ResidentMb());
    std::fflush(stdout);
    UnloadWorkerForm();
    CloseAllConnections();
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

double MedianMemory(const QString& program, int songs, QTextStream& out)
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
    std::vector<double> sizes;
    for (int run = 0; run < kRuns; ++run) {
        const double mb = MeasureOnce(program, folder.Path());
        if (mb <= 0) {
            out << "the player did not start with " << songs << " songs\n";
            return -1.0;
        }
        sizes.push_back(mb);
        out << songs << " songs, run " << run + 1 << ": " << QString::number(mb, 'f', 1) << " MB\n";
        out.flush();
    }
    std::sort(sizes.begin(), sizes.end());
    return sizes[sizes.size() / 2];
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
    const double small = MedianMemory(program, 500, out);
    const double large = small < 0 ? -1.0 : MedianMemory(program, 50000, out);
    if (small <= 0 || large < 0)
        return 1;
    out << "memory 500 songs: " << QString::number(small, 'f', 1) << " MB, 50000 songs: "
        << QString::number(large, 'f', 1) << " MB, ratio " << QString::number(large / small, 'f', 2) << "\n";
    return 0;
}

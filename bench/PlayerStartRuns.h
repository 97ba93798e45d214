#pragma once
// What the start-up and memory benchmarks share: a child process (the
// benchmark again, with --child FOLDER) that runs the splash's checks and
// the worker form's load at once, and a parent that fills two generated
// libraries and starts the child on each in turn, pair after pair.
// "--keep DIR" copies both program folders to DIR/<songs> for profiling a
// child by hand (bench_startup --child DIR/50000).
#include "bench/DatabaseCopies.h"
#include "bench/RatioRuns.h"
#include "common/Database.h"
#include "common/ProgramContext.h"
#include "player/startup/PlayerAssembly.h"
#include "player/startup/frmSplash.h"
#include "player/startup/frmVelmora.h"
#include "skins/ClassicSkinArt.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/TempProgramFolder.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace benchruns {

// Windows offscreen and a silent sink unless the caller chose otherwise.
inline void UseHeadlessDefaults()
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!std::getenv("VELMORA_AUDIO_SINK"))
        setenv("VELMORA_AUDIO_SINK", "fakesink sync=false", 1);
}

// The player's start-up on the program folder, without the splash's
// one-second wait; false when the main window did not come up.
inline bool StartPlayerNow(const QString& folder)
{
    SetCurrentProgram(VelmoraProgram::Player);
    SetProgramFolder(folder);
    AssemblePlayer();
    auto* splash = new frmSplash();
    splash->Form_Load();
    splash->Timer1->stop();
    splash->Timer1_Timer();
    return WorkerForm() != nullptr;
}

// The child: the player's start-up on the program folder (without the
// splash's one-second wait); `ready` runs once the main window is up and
// reports to the parent on standard output.
inline int RunPlayerStart(int argc, char** argv, const QString& folder, const std::function<void()>& ready)
{
    QApplication app(argc, argv);
    if (!StartPlayerNow(folder))
        return 1;
    ready();
    UnloadWorkerForm();
    CloseAllConnections();
    return 0;
}

// A program folder with `songs` generated songs and the classic skin;
// false (with the reason on `out`) when it cannot be made.
inline bool GeneratedFolder(int songs, testsupport::TempProgramFolder& folder, QTextStream& out)
{
    if (!folder.IsValid()) {
        out << "cannot make a program folder: " << folder.Error() << "\n";
        return false;
    }
    // Of two folders made at once the later one holds the paths: point
    // them at this one.
    CloseAllConnections();
    InitDatabasePaths(folder.Path());
    GenerateClassicSkinArt(folder.Path());
    testsupport::FixtureLibrary library(folder);
    if (!library.AddGenerated(songs)) {
        out << "cannot fill the library\n";
        return false;
    }
    CloseAllConnections();
    return true;
}

// "--keep DIR" on the command line, else empty.
inline QString KeepFolderFromArgs(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--keep") == 0)
            return QString::fromLocal8Bit(argv[i + 1]);
    return {};
}

// A lasting copy of a generated program folder at `to`.
inline bool KeepCopy(const testsupport::TempProgramFolder& folder, const QString& to, QTextStream& out)
{
    QString error;
    if (!QDir().mkpath(to) || !benchdb::CopyProgramDatabases(folder.Path(), to, &error)) {
        out << "cannot keep " << to << ": " << error << "\n";
        return false;
    }
    GenerateClassicSkinArt(to);
    out << "kept " << to << "\n";
    return true;
}

// The parent: two generated libraries, `large` and `small` songs, started
// in turn `pairs` times (the order swapped each pair, so a drift of the
// machine's load falls on both), each start measured by `measure(folder)`
// (negative on failure) and printed with `unit`. The pairs, large first;
// empty when anything failed.
inline std::vector<benchratio::Pair> AlternateStarts(int large, int small, int pairs, QTextStream& out,
                                                     const QString& unit, int decimals,
                                                     const std::function<double(const QString& folder)>& measure,
                                                     const QString& keep = {})
{
    testsupport::TempProgramFolder largeFolder, smallFolder;
    if (!GeneratedFolder(large, largeFolder, out) || !GeneratedFolder(small, smallFolder, out))
        return {};
    if (!keep.isEmpty()
        && (!KeepCopy(largeFolder, QDir(keep).filePath(QString::number(large)), out)
            || !KeepCopy(smallFolder, QDir(keep).filePath(QString::number(small)), out)))
        return {};
    const auto once = [&](const testsupport::TempProgramFolder& folder, int songs, int pair) {
        const double value = measure(folder.Path());
        if (value <= 0)
            out << "the player did not start with " << songs << " songs\n";
        else
            out << songs << " songs, pair " << pair + 1 << ": " << QString::number(value, 'f', decimals) << " "
                << unit << "\n";
        out.flush();
        return value;
    };
    std::vector<benchratio::Pair> runs;
    for (int pair = 0; pair < pairs; ++pair) {
        benchratio::Pair p;
        if (pair % 2 == 0) {
            p.a = once(largeFolder, large, pair);
            p.b = p.a > 0 ? once(smallFolder, small, pair) : -1.0;
        } else {
            p.b = once(smallFolder, small, pair);
            p.a = p.b > 0 ? once(largeFolder, large, pair) : -1.0;
        }
        if (p.a <= 0 || p.b <= 0)
            return {};
        runs.push_back(p);
    }
    return runs;
}

} // namespace benchruns

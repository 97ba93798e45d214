#pragma once
// What the start-up and memory benchmarks share: a child process (the
// benchmark again, with --child FOLDER) that runs the splash's checks and
// the worker form's load at once, and a parent that fills a generated
// library, starts the child a few times and takes the median of what each
// start measured.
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

// The child: the player's start-up on the program folder (without the
// splash's one-second wait); `ready` runs once the main window is up and
// reports to the parent on standard output.
inline int RunPlayerStart(int argc, char** argv, const QString& folder, const std::function<void()>& ready)
{
    QApplication app(argc, argv);
    SetCurrentProgram(VelmoraProgram::Player);
    SetProgramFolder(folder);
    AssemblePlayer();
    auto* splash = new frmSplash();
    splash->Form_Load();
    splash->Timer1->stop();
    splash->Timer1_Timer();
    if (!WorkerForm())
        return 1;
    ready();
    UnloadWorkerForm();
    CloseAllConnections();
    return 0;
}

// The parent: a program folder with `songs` generated songs, `runs` starts
// measured by `measure(folder)` (negative on failure), each printed with
// `unit`; the median, or a negative value when anything failed.
inline double MedianOverStarts(int songs, int runs, QTextStream& out, const QString& unit, int decimals,
                               const std::function<double(const QString& folder)>& measure)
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
    std::vector<double> values;
    for (int run = 0; run < runs; ++run) {
        const double value = measure(folder.Path());
        if (value <= 0) {
            out << "the player did not start with " << songs << " songs\n";
            return -1.0;
        }
        values.push_back(value);
        out << songs << " songs, run " << run + 1 << ": " << QString::number(value, 'f', decimals) << " " << unit
            << "\n";
        out.flush();
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace benchruns

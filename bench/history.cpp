// History screen: opened with its first page drawn, against a History table
// of 100,000 rows and of 100 rows in the same run. The screen reads a count
// and one page, so the two should cost about the same. The two sizes live
// in two program folders opened in turn, pair after pair; the last line
// gives the median ratio.
#include "bench/RatioRuns.h"
#include "common/Database.h"
#include "common/ProgramContext.h"
#include "player/charts/frmHistory.h"
#include "tests/support/TempProgramFolder.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <vector>

namespace {

bool FillHistory(int rows)
{
    DbTransaction transaction(kLibrariesDB);
    if (!ExecuteSQLCommand(QStringLiteral("DELETE FROM History"), kLibrariesDB))
        return false;
    const QDateTime start(QDate(2020, 1, 1), QTime(0, 0));
    for (int i = 0; i < rows; ++i) {
        if (!ExecuteSQLCommand(QStringLiteral("INSERT INTO History (Artist, Title, Album, FileName, Seconds, SongYear, "
                                              "DateTimePlayed, TimesPlayed) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                               kLibrariesDB,
                               {QStringLiteral("Artist %1").arg(i % 997), QStringLiteral("Title %1").arg(i),
                                QStringLiteral("Album %1").arg(i % 3001), QStringLiteral("/music/%1.mp3").arg(i), 200,
                                QStringLiteral("1999"), start.addSecs(i * 37).toString(Qt::ISODate), i % 50}))
            return false;
    }
    return transaction.Commit();
}

// Milliseconds of building the screen (load, skin, count, page 1) on the
// program folder `path`.
double TimeOpen(const QString& path)
{
    CloseAllConnections();
    InitDatabasePaths(path);
    QElapsedTimer clock;
    clock.start();
    frmHistory form;
    form.grab(); // the first page drawn
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testsupport::TempProgramFolder small;
    if (!small.IsValid() || !FillHistory(100))
        return 1;
    testsupport::TempProgramFolder large;
    if (!large.IsValid() || !FillHistory(100000))
        return 1;
    // One unmeasured open of each first: the first screen of a process
    // pays for loading the skin and fonts.
    TimeOpen(large.Path());
    TimeOpen(small.Path());
    std::vector<benchratio::Pair> pairs;
    const int count = benchratio::PairsFromArgs(argc, argv);
    for (int pair = 0; pair < count; ++pair) {
        benchratio::Pair p;
        if (pair % 2 == 0) {
            p.a = TimeOpen(large.Path());
            p.b = TimeOpen(small.Path());
        } else {
            p.b = TimeOpen(small.Path());
            p.a = TimeOpen(large.Path());
        }
        std::printf("pair %d: 100000 rows %.1f ms, 100 rows %.1f ms\n", pair + 1, p.a, p.b);
        pairs.push_back(p);
    }
    CloseAllConnections();
    InitDatabasePaths(large.Path());
    const benchratio::Summary s = benchratio::Summarize(pairs);
    benchratio::PrintSpread(s);
    std::printf("history 100000 rows: %.1f ms, 100 rows: %.1f ms, ratio %.2f\n", s.a, s.b, s.ratio);
    // The figure is for a reader to judge; a busy machine must not fail the run.
    return 0;
}

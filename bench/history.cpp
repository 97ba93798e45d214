// History screen: opened with its first page drawn, against a History table
// of 100,000 rows and of 100 rows in the same run. The screen reads a count
// and one page, so the two should cost about the same.
#include "common/Database.h"
#include "player/charts/frmHistory.h"
#include "tests/support/TempProgramFolder.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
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

// Median milliseconds of building the screen (load, skin, count, page 1).
double TimeOpen()
{
    std::vector<double> runs;
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer clock;
        clock.start();
        {
            frmHistory form;
            form.grab(); // the first page drawn
            runs.push_back(clock.nsecsElapsed() / 1e6);
        }
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testsupport::TempProgramFolder folder;
    if (!folder.IsValid() || !FillHistory(100000))
        return 1;
    const double large = TimeOpen();
    if (!FillHistory(100))
        return 1;
    const double small = TimeOpen();
    std::printf("history 100000 rows: %.1f ms, 100 rows: %.1f ms, ratio %.2f\n", large, small, large / small);
    // The figure is for a reader to judge; a busy machine must not fail the run.
    return 0;
}

// A patron's first PLAY: the player started on a 10,000-song library with
// nothing playing, a search listing one song, the song touched and then
// PLAY touched (a mouse press and release replayed on the real screens,
// offscreen). Measured from the touch of PLAY to the song's name shown in
// the bottom bar. Before the touch the program idles for a moment, as it
// does while a patron reads the screen.
//
// Each pair is a fresh process (this program again, with --child FOLDER)
// that measures the first play and then a bare start of the same file on
// the same sink: a new playbin from its load to the first buffer reaching
// the sink. The last line gives the medians and the median of the pairs'
// ratios: "first play A ms, bare start B ms, ratio R". Each child starts
// from the databases as the parent made them: a run's saved queue would
// otherwise hold the song, and the next run would measure a refusal.
//
// Under callgrind (--instr-atstart=no) only the touch-to-bar stretch and
// the bare start are counted, each dumped as a part of its own.
#include "common/Database.h"
#include "common/Globals.h"
#include "bench/BareStart.h"
#include "bench/DatabaseCopies.h"
#include "bench/PlayerStartRuns.h"
#include "bench/RatioRuns.h"
#include "platform/AudioSink.h"
#include "platform/GstSupport.h"
#include "platform/SkinnedButton.h"
#include "player/base/ScreenRegistry.h"
#include "player/search/SearchState.h"
#include "player/search/frmSearch.h"
#include "player/search/frmSearchResults.h"
#include "player/shell/frmMain.h"
#include "player/startup/frmVelmora.h"
#include "skins/ClassicSkinArt.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/TempProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kLibrarySongs = 10000;
constexpr int kIdleMs = 1500;
const QString kTitle = QStringLiteral("Zanzibar Morning");
// Copies the three databases from the folder `from` to the folder `to`.
bool CopyDatabases(const QString& from, const QString& to)
{
    QString error;
    if (benchdb::CopyProgramDatabases(from, to, &error))
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return false;
}

void Idle(int ms)
{
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The child: the player started on `folder`, the song searched, touched
// and played; then a bare start of the same file. Prints "pair A B".
int RunChild(const QString& folder)
{
    const QString song = QDir(folder).filePath(QStringLiteral("first.mp3"));
    if (!benchruns::StartPlayerNow(folder)) {
        std::fprintf(stderr, "the player did not start\n");
        return 1;
    }
    Idle(kIdleMs);

    // The search that lists the song, and the song touched.
    auto* keyboard = ScreenAs<frmSearch>(QStringLiteral("frmSearch"));
    auto* results = ScreenAs<frmSearchResults>(QStringLiteral("frmSearchResults"));
    if (!keyboard || !results) {
        std::fprintf(stderr, "the search screens are missing\n");
        return 1;
    }
    keyboard->PrepareMode(1, {});
    gblnSearchTitles = true;
    keyboard->txtSearch->setText(kTitle);
    keyboard->cmdEnter_Click();
    QTest::mouseClick(results->cmdSearchResults[1], Qt::LeftButton);
    Idle(200);
    if (!results->cmdPlaySearch->isVisible()) {
        std::fprintf(stderr, "PLAY is not offered\n");
        return 1;
    }

    QLabel* bar = MainWindow().lblArtistTitle;
    if (bar->text().contains(kTitle, Qt::CaseInsensitive)) {
        std::fprintf(stderr, "the song is in the bottom bar before the touch\n");
        return 1;
    }
    QElapsedTimer timer;
    CALLGRIND_START_INSTRUMENTATION;
    timer.start();
    QTest::mouseClick(results->cmdPlaySearch, Qt::LeftButton);
    while (!(bar->isVisible() && bar->text().contains(kTitle, Qt::CaseInsensitive)) && timer.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 1);
    const double firstPlay = double(timer.nsecsElapsed()) / 1e6;
    CALLGRIND_STOP_INSTRUMENTATION;
    CALLGRIND_DUMP_STATS_AT("first play");
    if (!bar->text().contains(kTitle, Qt::CaseInsensitive)) {
        std::fprintf(stderr, "the song did not reach the bottom bar\n");
        return 1;
    }
    std::printf("touch to bottom bar: %.1f ms\n", firstPlay);

    CALLGRIND_START_INSTRUMENTATION;
    const double bare = benchruns::BareStartMs(song);
    CALLGRIND_STOP_INSTRUMENTATION;
    CALLGRIND_DUMP_STATS_AT("bare start");
    if (bare < 0) {
        std::fprintf(stderr, "a bare start did not reach the sink\n");
        return 1;
    }
    std::printf("pair %.1f %.1f\n", firstPlay, bare);
    std::fflush(stdout);
    UnloadWorkerForm();
    CloseAllConnections();
    return 0;
}

// One child run; false when it failed.
bool RunPair(const QString& folder, benchratio::Pair* pair)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), folder});
    if (!child.waitForFinished(120000) || child.exitCode() != 0)
        return false;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 3 && words[0] == "pair") {
            pair->a = words[1].toDouble();
            pair->b = words[2].toDouble();
            return pair->a > 0 && pair->b > 0;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    benchruns::UseClockPacedDefaults();
    QApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0)
        return RunChild(QString::fromLocal8Bit(argv[2]));

    testsupport::TempProgramFolder folder;
    if (!folder.IsValid()) {
        std::fprintf(stderr, "cannot make a program folder\n");
        return 1;
    }
    GenerateClassicSkinArt(folder.Path());
    const QString song = folder.FilePath(QStringLiteral("first.mp3"));
    if (!testsupport::MakeMp3(song, 30.0)) {
        std::fprintf(stderr, "cannot generate the song\n");
        return 1;
    }
    {
        testsupport::FixtureLibrary library(folder);
        std::vector<testsupport::FixtureSong> songs = testsupport::GenerateSongs(kLibrarySongs - 1);
        testsupport::FixtureSong first = testsupport::Song(QStringLiteral("Bench Artist"), kTitle);
        first.FileName = song;
        first.Seconds = 30;
        first.Duration = QStringLiteral("0:30");
        songs.push_back(first);
        if (!library.Add(songs)) {
            std::fprintf(stderr, "cannot fill the library\n");
            return 1;
        }
    }
    CloseAllConnections();
    QTemporaryDir pristine;
    if (!pristine.isValid() || !CopyDatabases(folder.Path(), pristine.path())) {
        std::fprintf(stderr, "cannot keep a copy of the databases\n");
        return 1;
    }

    const int count = benchratio::PairsFromArgs(argc, argv);
    std::vector<benchratio::Pair> pairs;
    for (int i = 0; i < count; ++i) {
        benchratio::Pair pair;
        if (!CopyDatabases(pristine.path(), folder.Path()) || !RunPair(folder.Path(), &pair)) {
            std::fprintf(stderr, "the first play did not complete\n");
            return 1;
        }
        std::printf("pair %d: first play %.1f ms, bare start %.1f ms\n", i + 1, pair.a, pair.b);
        std::fflush(stdout);
        pairs.push_back(pair);
    }
    const benchratio::Summary s = benchratio::Summarize(pairs);
    benchratio::PrintSpread(s);
    std::printf("first play %.1f ms, bare start %.1f ms, ratio %.2f\n", s.a, s.b, s.ratio);
    return 0;
}

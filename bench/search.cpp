// Search over a 100,000-song library: an empty-text search and a whole-word
// search with a rating and a new-songs filter, each from Enter to the first
// results page filled, against the bare SQLite statement that returns the
// same rows. Each case is run in alternating pairs; the last line quotes
// the case whose median ratio is the worse.
#include "bench/RatioRuns.h"
#include "common/Database.h"
#include "common/Globals.h"
#include "platform/SkinnedButton.h"
#include "player/search/SearchState.h"
#include "player/search/SongSearch.h"
#include "player/search/frmSearch.h"
#include "player/search/frmSearchResults.h"
#include "player/base/ScreenRegistry.h"
#include "player/base/PlayerClock.h"
#include "player/startup/PlayerAssembly.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/TempProgramFolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

namespace {

// Fills a temporary library, sets the search keyboard's fields from code and times cmdEnter_Click
// against BareMs. The player and its screens are set up once; each case then sets its search,
// takes one request, makes one statement from it and collects pairs of times. In a pair, a is the
// player's time and b the bare statement's, and Summarize reduces the pairs to the printed
// figures. Search settings are globals shared with the screens, so they must be in place before
// the request is read.
constexpr int kSongs = 100000;

// The bare statement: the same rows, stepped and read as text.
double BareMs(const SearchStatement& statement, int* rows)
{
    // Starts before the connection is fetched, so preparing, binding and finalizing count as well
    // as stepping.
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = DatabaseConnection(Db::Libraries);
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = statement.sql.toUtf8();
    sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so these arrays must live until
    // the last step. When the vector grows the arrays move, but their heap text stays where it is.
    std::vector<QByteArray> texts;
    for (int i = 0; i < statement.params.size(); ++i) {
        texts.push_back(statement.params.at(i).toString().toUtf8());
        sqlite3_bind_text(stmt, i + 1, texts.back().constData(), -1, SQLITE_STATIC);
    }
    *rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        // Asking for the text makes SQLite decode or convert the column, a cost that stepping
        // alone would leave out.
        for (int c = 0; c < 12; ++c)
            sqlite3_column_text(stmt, c);
        ++*rows;
    }
    sqlite3_finalize(stmt);
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform when QApplication is constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testsupport::TempProgramFolder folder;
    testsupport::FixtureLibrary library(folder);
    std::vector<testsupport::FixtureSong> songs = testsupport::GenerateSongs(kSongs);
    for (size_t i = 0; i < songs.size(); ++i) {
        // Cycles of different length mix the filters' values: song 14 is a "love" song (14 % 7 =
        // 0), has rating 3 (14 % 5 - 1) and was added on 15 January 2024. Ratings run from -1 to
        // 3, dates over 180 days.
        songs[i].Title = QStringLiteral("Song %1 %2").arg(i % 7 == 0 ? QStringLiteral("love") : QStringLiteral("tune")).arg(i);
        songs[i].Rating = QString::number(int(i % 5) - 1);
        songs[i].DateAdded = QDate(2024, 1, 1).addDays(int(i % 180)).toString(Qt::ISODate) + QStringLiteral("T10:00:00");
    }
    if (!folder.IsValid() || !library.Add(songs)) {
        std::fprintf(stderr, "cannot build the library\n");
        return 1;
    }
    gstrCurrentMusicLibrary = library.Table();

    AssemblePlayer();
    QWidget host;
    host.resize(888, 596);
    SetScreenHost(&host);
    auto* keyboard = qobject_cast<frmSearch*>(BuildScreen(QStringLiteral("frmSearch"), &host));
    BuildScreen(QStringLiteral("frmSearchResults"), &host);
    if (!keyboard)
        return 1;

    // A fixed "now" keeps the new-songs case independent of the day it is run: 120 days back is 2
    // March 2024, inside the range of added dates.
    ScopedPlayerClock clock([] { return QDateTime(QDate(2024, 6, 30), QTime(12, 0)); });
    const int count = benchratio::PairsFromArgs(argc, argv);
    benchratio::Summary worst;
    for (int run = 0; run < 2; ++run) {
        // Comes before the settings below, so that the second case doesn't inherit state from the
        // first.
        ResetSearchState();
        gintKeyboardMode = 1;
        gblnSearchTitles = true;
        gstrSearchSortBy = QStringLiteral("Artist");
        keyboard->txtSearch->setText(run == 0 ? QString() : QStringLiteral("love"));
        gblnWholeWord = run == 1;
        if (run == 1) {
            keyboard->cmdRatings[1]->setValue(1); // 3 thumbs up
            keyboard->cmdRatings[2]->setValue(1); // 2 thumbs up
            keyboard->cmdNewSongs->setValue(1);
            keyboard->txtNewDays->setText(QStringLiteral("120"));
        }
        SearchRequest request = keyboard->CurrentRequest();
        const auto statement = SongSearchStatement(request);
        int bareRows = 0;
        // One unmeasured run of each first, so that no pair pays for the
        // first page's pictures or a cold page cache.
        keyboard->cmdEnter_Click();
        keyboard->show();
        BareMs(*statement, &bareRows);
        std::vector<benchratio::Pair> pairs;
        for (int pair = 0; pair < count; ++pair) {
            const auto ours = [&] {
                QElapsedTimer timer;
                timer.start();
                keyboard->cmdEnter_Click();
                return timer.nsecsElapsed() / 1e6;
            };
            benchratio::Pair p;
            // Swapping the order each pair keeps caches warmed by one side from always helping the
            // other.
            if (pair % 2 == 0) {
                p.a = ours();
                p.b = BareMs(*statement, &bareRows);
            } else {
                p.b = BareMs(*statement, &bareRows);
                p.a = ours();
            }
            pairs.push_back(p);
            // Outside both timers, so bringing the keyboard back isn't charged to either side.
            keyboard->show();
        }
        const benchratio::Summary s = benchratio::Summarize(pairs);
        std::printf("%s: %d rows listed, bare rows %d: %.1f ms, bare SQLite %.1f ms (%s)\n",
                    run == 0 ? "empty text" : "whole word + rating + new songs", keyboard->lstResults.Count(), bareRows,
                    s.a, s.b, benchratio::SpreadLine(s).c_str());
        if (s.ratio > worst.ratio)
            worst = s;
    }
    benchratio::PrintSpread(worst);
    std::printf("search %d songs: %.0f ms, bare SQLite %.0f ms, ratio %.2f\n", kSongs, worst.a, worst.b, worst.ratio);
    // The host is a local widget, so the global pointer is cleared before it is destroyed.
    SetScreenHost(nullptr);
    return 0;
}

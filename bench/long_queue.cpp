// Touches with a long queue: the player started on a 12,000-song library
// (a cover file in each album's folder) with 9,995 songs in its saved queue (SaveQueue on), the first of them
// playing, and the common touches replayed as mouse presses and releases
// on the real main window and screens, offscreen: the navigation buttons,
// the Random button, the queue screen's page turn and SHUFFLE QUEUE, the
// search keyboard's keys, Enter, a song chosen and played from the results,
// Now Playing, Top 20 and NEXT. A touch is timed from its press to the
// window's posted work done (its repaint included); a touch that opens the
// added-to-queue pop-up, to the pop-up shown (it is then touched away).
// Between touches the program idles as it does while a patron looks; the
// longest the window was then kept from its events is given too.
//
//   bench_long_queue [rounds] [--queued N] [--busy-disk] [--song FILE]
//                    [--profile KIND]
//
// Each round makes every touch once (the Random button twice, a search key
// several times); 10 rounds by default. --queued sets the saved queue's
// length (9,995 by default), for a comparison with a short queue.
// --busy-disk keeps a thread writing and flushing a large file in the
// program folder meanwhile, as other programs load the disk of a busy
// machine: a touch that waits for the disk then shows it. --song links
// every song to the given file instead of a generated one (under valgrind,
// where generating it takes long). The last lines give per touch kind the
// median and the worst in milliseconds, and the worst of all. Under
// callgrind (--instr-atstart=no) --profile counts only the touches of the
// kind named (e.g. --profile "SHUFFLE QUEUE").
#include "bench/BareStart.h"
#include "bench/PlayerStartRuns.h"
#include "common/Database.h"
#include "common/ErrorReport.h"
#include "common/SettingsStore.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "player/base/ScreenRegistry.h"
#include "player/queue/PlayQueue.h"
#include "player/queuescreen/frmQueue.h"
#include "player/search/frmSearch.h"
#include "player/search/frmSearchResults.h"
#include "player/shell/frmAddConfirmation.h"
#include "player/shell/frmMain.h"
#include "player/startup/frmVelmora.h"
#include "skins/ClassicSkinArt.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/TempProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QTest>
#include <QTimer>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kLibrarySongs = 12000;
constexpr int kIdleMs = 150;

bool Link(const QString& from, const QString& to)
{
    return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// An album cover of the size a scanned CD cover has, with enough detail to
// cost its decoding.
QImage CoverPicture()
{
    QImage picture(1000, 1000, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 7 + y * 3) % 256, (x ^ y) % 256, (x * y / 97) % 256));
    return picture;
}

// Every library song is a link to one real song, so that whatever the queue
// starts plays, and every album has its cover. The saved queue holds the
// first `queued` songs, as the queue writes them; the songs after them are
// free for the search's PLAY.
bool FillLibrary(const testsupport::TempProgramFolder& folder, int queued, const QString& given)
{
    const QString song = given.isEmpty() ? folder.FilePath(QStringLiteral("song.mp3")) : given;
    if (given.isEmpty() && !testsupport::MakeMp3(song, 600.0))
        return false;
    const QString cover = folder.FilePath(QStringLiteral("cover.jpg"));
    if (!CoverPicture().save(cover, "JPG", 90))
        return false;
    testsupport::FixtureLibrary library(folder);
    std::vector<testsupport::FixtureSong> songs = testsupport::GenerateSongs(kLibrarySongs);
    const QString music = folder.FilePath(QStringLiteral("Music"));
    for (testsupport::FixtureSong& s : songs) {
        const QDir album(QDir(music).filePath(s.Artist + QLatin1Char('/') + s.Album));
        s.FileName = album.filePath(s.Title + QStringLiteral(".mp3"));
        // Each album's cover file beside its songs, as the queue screen finds it.
        const QString albumCover = album.filePath(s.Album + QStringLiteral(".jpg"));
        if (!album.mkpath(QStringLiteral(".")) || !Link(song, s.FileName) ||
            (!QFileInfo::exists(albumCover) && !Link(cover, albumCover)))
            return false;
        s.Seconds = 600;
        s.Duration = QStringLiteral("10:00");
    }
    if (!library.Add(songs))
        return false;
    DbTransaction transaction(Db::Main);
    for (int i = 0; i < std::min(queued, kLibrarySongs); ++i) {
        const testsupport::FixtureSong& s = songs[std::size_t(i)];
        if (!ExecuteSQLCommand(QStringLiteral("INSERT INTO Queue (QueueID, ArtistTitle, FileName, ImageFile, Artist, "
                                              "Title, Album, Duration, Seconds, CDYear, BandName, Genre, "
                                              "CommentTitle, CommentText, SongYear) "
                                              "VALUES (?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, '', '', ?)"),
                               Db::Main,
                               {qint64(i + 1) * 1024, s.Artist + QStringLiteral(" -  ") + s.Title, s.FileName,
                                s.Artist, s.Title, s.Album, s.Duration, s.Seconds, s.CDYear, s.BandName, s.Genre,
                                s.SongYear}))
            return false;
    }
    if (!transaction.Commit())
        return false;
    for (const auto& [name, value] :
         std::vector<std::pair<QString, QString>>{{QStringLiteral("SaveQueue"), QStringLiteral("True")},
                                                  {QStringLiteral("MusicPath"), music},
                                                  {QStringLiteral("CreditMode"), QStringLiteral("False")},
                                                  {QStringLiteral("AutoRandomOnStartup"), QStringLiteral("False")},
                                                  {QStringLiteral("ScreenSaverMode"), QStringLiteral("False")},
                                                  {QStringLiteral("AutoDJ"), QStringLiteral("False")},
                                                  {QStringLiteral("CrossFade"), QStringLiteral("False")}})
        WriteSetting(name, value);
    return true;
}

// Another program's writes: a file of the program folder written over and
// over in large pieces, each flushed to the disk, until the scope ends.
class BusyDisk {
public:
    explicit BusyDisk(const QString& path)
    {
        m_fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (m_fd >= 0)
            m_writer = std::thread([this] { Write(); });
    }
    ~BusyDisk()
    {
        m_stop = true;
        if (m_writer.joinable())
            m_writer.join();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    BusyDisk(const BusyDisk&) = delete;
    BusyDisk& operator=(const BusyDisk&) = delete;

    bool Running() const { return m_fd >= 0; }

private:
    // New blocks each pass, as a build's new files take: a flush of the
    // databases then waits for them too.
    void Write()
    {
        constexpr std::size_t kPiece = 1 << 20;
        constexpr int kPieces = 256;
        const std::vector<char> piece(kPiece, 'x');
        while (!m_stop) {
            if (::ftruncate(m_fd, 0) != 0)
                return;
            for (int i = 0; i < kPieces && !m_stop; ++i)
                if (::pwrite(m_fd, piece.data(), kPiece, off_t(i) * off_t(kPiece)) != ssize_t(kPiece))
                    return;
            ::fdatasync(m_fd);
        }
    }

    int m_fd = -1;
    std::atomic<bool> m_stop{false};
    std::thread m_writer;
};

// The longest the window was kept from its events while it idled.
double gLongestStall = 0;

void Idle(int ms)
{
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < ms) {
        QElapsedTimer step;
        step.start();
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        gLongestStall = std::max(gLongestStall, step.nsecsElapsed() / 1e6);
    }
}

// A touch's time ends where the patron's own begins: at the added-to-queue
// pop-up shown and drawn (then touched away), at CLEAR QUEUE's question
// (answered Yes); the work after either is timed as a kind of its own.
class Touches {
public:
    explicit Touches(QString profiled)
        : m_profiled(std::move(profiled)),
          m_popUp([this](frmAddConfirmation& window) {
              window.show();
              window.repaint();
              PauseBegins();
              QTest::mouseClick(&window, Qt::LeftButton);
              PauseEnds();
          }),
          m_previousQuestions(SetQuestionPresenter([this](const QString&, const QString&, const QuestionStillAsked&) {
              PauseBegins();
              PauseEnds();
              return kAnswerYes;
          }))
    {
    }
    ~Touches() { SetQuestionPresenter(std::move(m_previousQuestions)); }
    Touches(const Touches&) = delete;
    Touches& operator=(const Touches&) = delete;

    // Presses and releases `target` and lets the window do the work that
    // touch posted; false when the target is not on screen.
    bool Touch(const std::string& kind, QWidget* target)
    {
        if (!target || !target->isVisible()) {
            std::fprintf(stderr, "%s: not on screen\n", kind.c_str());
            return false;
        }
        const bool profiled = QString::fromStdString(kind) == m_profiled;
        if (profiled)
            CALLGRIND_START_INSTRUMENTATION;
        m_pause.reset();
        m_touch.start();
        QTest::mouseClick(target, Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
        const double ms = m_touch.nsecsElapsed() / 1e6;
        m_touch.invalidate();
        if (profiled)
            CALLGRIND_STOP_INSTRUMENTATION;
        if (m_pause) {
            m_times[kind].push_back(m_pause->first);
            m_times[kind + " (after the pause)"].push_back(ms - m_pause->second);
        } else {
            m_times[kind].push_back(ms);
        }
        Idle(kIdleMs);
        return true;
    }

    void Report() const
    {
        double worst = 0;
        std::string worstKind;
        for (const auto& [kind, times] : m_times) {
            std::vector<double> sorted = times;
            std::sort(sorted.begin(), sorted.end());
            std::printf("%-34s median %7.1f ms, worst %7.1f ms (%zu touches)\n", kind.c_str(),
                        sorted[sorted.size() / 2], sorted.back(), sorted.size());
            if (sorted.back() > worst) {
                worst = sorted.back();
                worstKind = kind;
            }
        }
        std::printf("longest stall between touches: %.1f ms\n", gLongestStall);
        std::printf("worst touch: %.1f ms (%s)\n", worst, worstKind.c_str());
    }

private:
    double Now() const { return m_touch.nsecsElapsed() / 1e6; }
    void PauseBegins()
    {
        if (m_touch.isValid() && !m_pause)
            m_pause.emplace(Now(), Now());
    }
    void PauseEnds()
    {
        if (m_pause)
            m_pause->second = Now();
    }

    QString m_profiled;
    QElapsedTimer m_touch;
    // Where the patron's pause began and ended, in the touch's time.
    std::optional<std::pair<double, double>> m_pause;
    ScopedAddConfirmationPresenter m_popUp;
    QuestionPresenter m_previousQuestions;
    std::map<std::string, std::vector<double>> m_times;
};

SkinnedButton* KeyOf(const frmSearch& keyboard, QChar c)
{
    if (c == QLatin1Char(' '))
        return keyboard.cmdSpace;
    for (SkinnedButton* key : keyboard.cmdKey)
        if (key && abmGetCaption(key) == QString(c))
            return key;
    return nullptr;
}

// One round of the common touches; false when one could not be made.
bool Round(Touches& touches, int round)
{
    frmMain& window = MainWindow();
    auto* queue = ScreenAs<frmQueue>(QStringLiteral("frmQueue"));
    auto* keyboard = ScreenAs<frmSearch>(QStringLiteral("frmSearch"));
    auto* results = ScreenAs<frmSearchResults>(QStringLiteral("frmSearchResults"));
    if (!queue || !keyboard || !results)
        return false;
    bool ok = touches.Touch("Queue button", window.cmdNav[5]) &&
              touches.Touch("queue page down", queue->cmdQueuePageDown) &&
              touches.Touch("SHUFFLE QUEUE", queue->cmdShuffleQueue) &&
              touches.Touch("Random button", window.togRandom) && touches.Touch("Random button", window.togRandom) &&
              touches.Touch("Search button", window.cmdNav[4]) &&
              (!keyboard->cmdClear->isVisible() || touches.Touch("search Clear", keyboard->cmdClear));
    // Songs no queue holds yet: a hundred titles, a different hundred each
    // round.
    for (const QChar c : QStringLiteral("SONG 011%1").arg(round % 10))
        ok = ok && touches.Touch(c == QLatin1Char(' ') ? "search space" : "search key", KeyOf(*keyboard, c));
    ok = ok && touches.Touch("search Enter", keyboard->cmdEnter) &&
         touches.Touch("search result chosen", results->cmdSearchResults[std::size_t(1 + round % 6)]) &&
         touches.Touch("PLAY of a result", results->cmdPlaySearch) &&
         touches.Touch("History button", window.cmdNav[7]) && touches.Touch("Artists button", window.cmdNav[1]) &&
         touches.Touch("Covers button", window.cmdNav[2]) && touches.Touch("Genres button", window.cmdNav[3]) &&
         touches.Touch("Now Playing button", window.cmdNowPlaying) &&
         touches.Touch("Top 20 button", window.cmdTop20) && touches.Touch("NEXT", window.cmdNext);
    return ok;
}

std::optional<QString> Option(int argc, char** argv, const char* name)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return i + 1 < argc ? QString::fromLocal8Bit(argv[i + 1]) : QString();
    return std::nullopt;
}

int Rounds(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] != '-')
            return std::max(1, std::atoi(argv[i]));
        if (std::strcmp(argv[i], "--busy-disk") != 0)
            ++i; // an option's value
    }
    return 10;
}

} // namespace

int main(int argc, char** argv)
{
    benchruns::UseClockPacedDefaults();
    QApplication app(argc, argv);
    testsupport::TempProgramFolder folder;
    if (!folder.IsValid()) {
        std::fprintf(stderr, "cannot make a program folder\n");
        return 1;
    }
    GenerateClassicSkinArt(folder.Path());
    const int queued = Option(argc, argv, "--queued").value_or(QStringLiteral("9995")).toInt();
    if (!FillLibrary(folder, queued, Option(argc, argv, "--song").value_or(QString()))) {
        std::fprintf(stderr, "cannot fill the library and the saved queue\n");
        return 1;
    }
    CloseAllConnections();

    if (!benchruns::StartPlayerNow(folder.Path())) {
        std::fprintf(stderr, "the player did not start\n");
        return 1;
    }
    Idle(1500);
    std::printf("%d songs queued after the start\n", ThePlayQueue().Count());
    gLongestStall = 0;

    std::optional<BusyDisk> busy;
    if (Option(argc, argv, "--busy-disk")) {
        busy.emplace(folder.FilePath(QStringLiteral("busy.bin")));
        if (!busy->Running()) {
            std::fprintf(stderr, "cannot write the busy disk's file\n");
            return 1;
        }
        Idle(1000);
    }
    Touches touches(Option(argc, argv, "--profile").value_or(QString()));
    const int rounds = Rounds(argc, argv);
    for (int round = 0; round < rounds; ++round) {
        if (!Round(touches, round)) {
            std::fprintf(stderr, "round %d could not be made\n", round + 1);
            return 1;
        }
    }
    // The waiting songs cleared last: the rounds need the long queue.
    std::printf("%d songs queued before CLEAR QUEUE\n", ThePlayQueue().Count());
    auto* queueScreen = ScreenAs<frmQueue>(QStringLiteral("frmQueue"));
    if (!touches.Touch("Queue button", MainWindow().cmdNav[5]) ||
        !touches.Touch("CLEAR QUEUE", queueScreen ? queueScreen->cmdClearQueue : nullptr)) {
        std::fprintf(stderr, "CLEAR QUEUE could not be touched\n");
        return 1;
    }
    busy.reset();
    std::printf("%d songs queued at the end\n", ThePlayQueue().Count());
    touches.Report();
    UnloadWorkerForm();
    CloseAllConnections();
    return 0;
}

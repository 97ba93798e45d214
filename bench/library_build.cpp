// Library-build benchmark: times a full build and an update of an unchanged
// library by the Configurator, run headless as its own process on a
// generated folder of tagged MP3 files. The full build is paired with the
// TagLib floor (every tag read once on every core), pair after pair, each
// build into a fresh program folder; the last line gives the median ratio.
//
//   bench_library_build [--files N] [--pairs P] [--program-folder DIR] [--keep]
//
// N (default 10000) files are laid out as Artist/Album/NN - Title.mp3: one
// short MP3 is encoded once, copied N times and each copy gets its own
// ID3v2.3 tag. The Configurator runs on a private copy of the program
// folder's databases (VELMORA_HOME), so the build tree's library is never
// touched. Exit code 0 only when both runs succeed and the library holds
// exactly N rows.
#include "bench/DatabaseCopies.h"
#include "bench/RatioRuns.h"
#include "tests/support/MediaFixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QThread>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <taglib/commentsframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace {

constexpr int kTracksPerAlbum = 10;
constexpr int kAlbumsPerArtist = 10;
constexpr const char* kLibraryTable = "MusicLibrary1";
const char* const kGenres[] = {"Rock", "Pop", "Jazz", "Blues", "Country", "Classical",
                               "Electronic", "Folk", "Reggae", "Soul", "Metal", "Funk"};

struct Options {
    int files = 10000;
    int pairs = benchratio::kPairs;
    QString programFolder;   // the build's program folder to copy
    bool keep = false;
};

std::optional<Options> ParseOptions(const QStringList& args)
{
    Options options;
    options.programFolder = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../Velmora"));
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--files") && hasValue) {
            bool ok = false;
            options.files = args[++i].toInt(&ok);
            if (!ok || options.files < 1)
                return std::nullopt;
        } else if (a == QLatin1String("--pairs") && hasValue) {
            bool ok = false;
            options.pairs = args[++i].toInt(&ok);
            if (!ok || options.pairs < 1)
                return std::nullopt;
        } else if (a == QLatin1String("--program-folder") && hasValue) {
            options.programFolder = QDir(args[++i]).absolutePath();
        } else if (a == QLatin1String("--keep")) {
            options.keep = true;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

// --- generated music folder ---------------------------------------------

struct SongInfo {
    QString artist, album, title, genre;
    int track = 0, year = 0;
    QString relativePath;
};

SongInfo SongAt(int index)
{
    const int artist = index / (kTracksPerAlbum * kAlbumsPerArtist);
    const int album = (index / kTracksPerAlbum) % kAlbumsPerArtist;
    SongInfo s;
    s.track = index % kTracksPerAlbum + 1;
    s.artist = QStringLiteral("Bench Artist %1").arg(artist + 1, 4, 10, QLatin1Char('0'));
    s.album = QStringLiteral("Album %1 of %2").arg(album + 1).arg(s.artist);
    s.title = QStringLiteral("Song %1").arg(index + 1, 6, 10, QLatin1Char('0'));
    s.genre = QString::fromLatin1(kGenres[(artist + album) % std::size(kGenres)]);
    s.year = 1950 + (artist * 7 + album) % 70;
    s.relativePath = s.artist + QLatin1Char('/') + s.album + QLatin1Char('/')
                   + QStringLiteral("%1 - %2.mp3").arg(s.track, 2, 10, QLatin1Char('0')).arg(s.title);
    return s;
}

void SetText(TagLib::ID3v2::Tag* tag, const char* id, const QString& text)
{
    auto* frame = new TagLib::ID3v2::TextIdentificationFrame(id, TagLib::String::Latin1);
    frame->setText(TagLib::String(text.toStdString(), TagLib::String::UTF8));
    tag->addFrame(frame);   // owned by the tag
}

bool WriteTags(const QString& path, const SongInfo& s)
{
    TagLib::MPEG::File file(QFile::encodeName(path).constData(), false);
    if (!file.isValid())
        return false;
    TagLib::ID3v2::Tag* tag = file.ID3v2Tag(true);
    SetText(tag, "TIT2", s.title);
    SetText(tag, "TPE1", s.artist);
    SetText(tag, "TALB", s.album);
    SetText(tag, "TPE2", s.artist);
    SetText(tag, "TRCK", QString::number(s.track));
    SetText(tag, "TDRC", QString::number(s.year));   // saved as TYER in v2.3
    SetText(tag, "TCON", s.genre);
    auto* comment = new TagLib::ID3v2::CommentsFrame(TagLib::String::Latin1);
    comment->setLanguage("eng");
    comment->setDescription("Bench");
    comment->setText("Generated by the library-build benchmark");
    tag->addFrame(comment);
    return file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripOthers, TagLib::ID3v2::v3);
}

// Copies `source` to every song path and tags each copy, on all cores.
// Returns the number of files that failed.
int GenerateSongs(const QString& source, const QString& root, int count)
{
    namespace fs = std::filesystem;
    // Folders first, once per album, so that workers never race on mkdir.
    for (int i = 0; i < count; i += kTracksPerAlbum)
        QDir().mkpath(QFileInfo(QDir(root).filePath(SongAt(i).relativePath)).absolutePath());

    std::atomic<int> next{0}, failed{0};
    auto worker = [&] {
        for (int i = next++; i < count; i = next++) {
            const SongInfo s = SongAt(i);
            const QString path = QDir(root).filePath(s.relativePath);
            std::error_code ec;
            fs::copy_file(fs::path(QFile::encodeName(source).toStdString()),
                          fs::path(QFile::encodeName(path).toStdString()),
                          fs::copy_options::overwrite_existing, ec);
            if (ec || !WriteTags(path, s))
                ++failed;
        }
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
    std::vector<std::jthread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back(worker);
    pool.clear();   // joins
    return failed;
}

// --- the floor --------------------------------------------------------------

// The floor reads on every core: what a build that used the whole machine
// could reach.
int FloorThreads() { return std::max(1, QThread::idealThreadCount()); }

// Reads every MP3's tag and length once with TagLib on `threads` threads:
// the least any build of these files must spend.
double TagLibFloorSeconds(const QString& root, int threads)
{
    QStringList files;
    QDirIterator it(root, {QStringLiteral("*.mp3")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    QElapsedTimer clock;
    clock.start();
    std::atomic<qsizetype> next{0};
    std::atomic<long long> seconds{0};
    auto worker = [&] {
        for (qsizetype i = next++; i < files.size(); i = next++) {
            TagLib::MPEG::File file(QFile::encodeName(files[i]).constData(), true, TagLib::AudioProperties::Average);
            if (file.isValid() && file.audioProperties())
                seconds += file.audioProperties()->lengthInMilliseconds() / 1000;
            if (auto* tag = file.tag())
                (void)tag->title().size();
        }
    };
    {
        std::vector<std::jthread> pool;
        for (int t = 0; t < threads; ++t)
            pool.emplace_back(worker);
    }
    return clock.nsecsElapsed() / 1e9;
}

// --- databases ------------------------------------------------------------

using benchdb::OpenDatabase;
using benchdb::SqlitePtr;

bool Execute(sqlite3* db, const char* sql, const std::vector<QByteArray>& values, QString* error)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        *error = QStringLiteral("%1: %2").arg(QString::fromUtf8(sql), QString::fromUtf8(sqlite3_errmsg(db)));
        return false;
    }
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    for (std::size_t i = 0; i < values.size(); ++i)
        sqlite3_bind_text(raw, int(i + 1), values[i].constData(), int(values[i].size()), SQLITE_TRANSIENT);
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        *error = QStringLiteral("%1: %2").arg(QString::fromUtf8(sql), QString::fromUtf8(sqlite3_errmsg(db)));
        return false;
    }
    return true;
}

bool WriteSettings(const QString& settingsDb, const std::vector<std::pair<QString, QString>>& settings,
                   QString* error)
{
    SqlitePtr db = OpenDatabase(settingsDb, SQLITE_OPEN_READWRITE, error);
    if (!db || !Execute(db.get(), "BEGIN", {}, error))
        return false;
    for (const auto& [name, value] : settings) {
        if (!Execute(db.get(),
                     "INSERT INTO Settings (SettingName, SettingValue) VALUES (?, ?) "
                     "ON CONFLICT(SettingName) DO UPDATE SET SettingValue = excluded.SettingValue",
                     {name.toUtf8(), value.toUtf8()}, error)) {
            Execute(db.get(), "ROLLBACK", {}, error);
            return false;
        }
    }
    return Execute(db.get(), "COMMIT", {}, error);
}

// Rows of the library table; -1 when it cannot be read.
long long LibraryRows(const QString& librariesDb, QString* error)
{
    SqlitePtr db = OpenDatabase(librariesDb, SQLITE_OPEN_READONLY, error);
    if (!db)
        return -1;
    sqlite3_stmt* raw = nullptr;
    const QByteArray sql = QByteArray("SELECT COUNT(*) FROM \"") + kLibraryTable + "\"";
    if (sqlite3_prepare_v2(db.get(), sql.constData(), -1, &raw, nullptr) != SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errmsg(db.get()));
        return -1;
    }
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    return sqlite3_step(raw) == SQLITE_ROW ? sqlite3_column_int64(raw, 0) : -1;
}

// A private program folder: the three databases copied (the library table
// emptied), every other entry linked to the build's program folder.
bool MakeProgramFolder(const QString& from, const QString& to, QString* error)
{
    const QDir source(from);
    QDir().mkpath(to);
    for (const QFileInfo& entry : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (entry.fileName().contains(QLatin1String(".mdb"), Qt::CaseInsensitive))
            continue;   // databases (and their logs) are copied below, older ones left out
        if (!QFile::link(entry.absoluteFilePath(), QDir(to).filePath(entry.fileName()))) {
            *error = QStringLiteral("cannot link %1").arg(entry.fileName());
            return false;
        }
    }
    if (!benchdb::CopyProgramDatabases(from, to, error))
        return false;
    SqlitePtr libraries = OpenDatabase(QDir(to).filePath(QString::fromLatin1(kLibrariesDBFile)), SQLITE_OPEN_READWRITE, error);
    const QByteArray clear = QByteArray("DELETE FROM \"") + kLibraryTable + "\"";
    return libraries && Execute(libraries.get(), clear.constData(), {}, error);
}

// --- Configurator runs ----------------------------------------------------

struct RunResult {
    bool ok = false;
    double seconds = 0.0;
    QString problem;
};

RunResult RunConfigurator(const QString& configurator, const QString& home)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VELMORA_HOME"), home);
    env.insert(QStringLiteral("VELMORA_AUDIO_SINK"), QStringLiteral("fakesink sync=false"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedChannels);

    RunResult result;
    QElapsedTimer clock;
    clock.start();
    process.start(configurator, {QStringLiteral("Y")});
    if (!process.waitForStarted(30000)) {
        result.problem = QStringLiteral("cannot start %1: %2").arg(configurator, process.errorString());
        return result;
    }
    if (!process.waitForFinished(15 * 60 * 1000)) {
        process.kill();
        process.waitForFinished(5000);
        result.problem = QStringLiteral("the Configurator did not finish within 15 minutes (stopped)");
        return result;
    }
    result.seconds = clock.nsecsElapsed() / 1e9;
    if (process.exitStatus() != QProcess::NormalExit)
        result.problem = QStringLiteral("the Configurator crashed");
    else if (process.exitCode() != 0)
        result.problem = QStringLiteral("the Configurator ended with code %1").arg(process.exitCode());
    result.ok = result.problem.isEmpty();
    return result;
}

void PrintRate(const char* label, int files, double seconds, double overhead)
{
    const double net = std::max(seconds - overhead, 1e-6);
    std::printf("%-18s %d files in %.2f s = %.0f files/s (%.0f files/s without start-up)\n",
                label, files, seconds, files / seconds, files / net);
}

int Fail(const QString& message)
{
    std::fprintf(stderr, "bench_library_build: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::optional<Options> options = ParseOptions(app.arguments());
    if (!options) {
        std::fprintf(stderr, "usage: bench_library_build [--files N] [--pairs P] [--program-folder DIR] [--keep]\n");
        return 2;
    }
    const QString configurator = QDir(options->programFolder).filePath(QStringLiteral("velmora-configurator"));
    if (!QFileInfo(configurator).isExecutable())
        return Fail(QStringLiteral("no Configurator at %1 (build velmora-configurator and the program folder)")
                        .arg(configurator));

    QTemporaryDir work(QDir::temp().filePath(QStringLiteral("velmora-bench-XXXXXX")));
    if (!work.isValid())
        return Fail(QStringLiteral("cannot create a temporary folder"));
    work.setAutoRemove(!options->keep);
    const QString music = QDir(work.path()).filePath(QStringLiteral("music"));
    const QString empty = QDir(work.path()).filePath(QStringLiteral("empty"));
    QDir().mkpath(music);
    QDir().mkpath(empty);

    // 1. The music folder.
    QElapsedTimer clock;
    clock.start();
    const QString source = QDir(work.path()).filePath(QStringLiteral("source.mp3"));
    if (!testsupport::MakeMp3(source, 1.0))
        return Fail(QStringLiteral("cannot encode the source MP3 (lamemp3enc missing?)"));
    const int failed = GenerateSongs(source, music, options->files);
    if (failed > 0)
        return Fail(QStringLiteral("%1 of %2 files could not be written").arg(failed).arg(options->files));
    std::printf("Generated %d tagged MP3 files in %.2f s under %s\n", options->files,
                clock.nsecsElapsed() / 1e9, qPrintable(music));

    // 2. A private program folder and its settings, fresh for each build.
    QString error;
    const std::vector<std::pair<QString, QString>> fixed = {
        {QStringLiteral("CurrentMusicLibrary"), QString::fromLatin1(kLibraryTable)},
        {QStringLiteral("CreateLog"), QStringLiteral("False")},
        {QStringLiteral("DownloadCoverArt"), QStringLiteral("False")},
        {QStringLiteral("AutoLaunch"), QStringLiteral("False")},      // no player after the run
        {QStringLiteral("WatchFolders"), QStringLiteral("False")},    // no question at start
    };
    int folders = 0;
    const auto freshFolder = [&](const QString& musicPath) -> QString {
        const QString home = QDir(work.path()).filePath(QStringLiteral("program%1").arg(++folders));
        auto settings = fixed;
        settings.emplace_back(QStringLiteral("MusicPath"), musicPath);
        if (!MakeProgramFolder(options->programFolder, home, &error)
            || !WriteSettings(QDir(home).filePath(QStringLiteral("VLMRSettings.mdb")), settings, &error))
            return {};
        return home;
    };

    // 3. Start-up cost: a build of an empty folder.
    const QString emptyHome = freshFolder(empty);
    if (emptyHome.isEmpty())
        return Fail(error);
    const RunResult baseline = RunConfigurator(configurator, emptyHome);
    if (!baseline.ok)
        return Fail(QStringLiteral("start-up run: ") + baseline.problem);
    std::printf("%-18s %.2f s (build of an empty folder)\n", "Start-up:", baseline.seconds);

    // 4. Full builds, each paired with the floor: every file's tag and
    // length read once on every core. The order swaps each pair, so a
    // drift of the machine's load falls on both.
    std::vector<benchratio::Pair> pairs;
    QString home;
    long long rowsAfterBuild = -1;
    for (int pair = 0; pair < options->pairs; ++pair) {
        home = freshFolder(music);
        if (home.isEmpty())
            return Fail(error);
        benchratio::Pair p;
        if (pair % 2 == 1)
            p.b = TagLibFloorSeconds(music, FloorThreads());
        const RunResult full = RunConfigurator(configurator, home);
        if (!full.ok)
            return Fail(QStringLiteral("full build: ") + full.problem);
        p.a = full.seconds;
        if (pair % 2 == 0)
            p.b = TagLibFloorSeconds(music, FloorThreads());
        PrintRate("Full build:", options->files, full.seconds, baseline.seconds);
        std::printf("%-18s %.2f s (%d threads)\n", "TagLib floor:", p.b, FloorThreads());
        rowsAfterBuild = LibraryRows(QDir(home).filePath(QStringLiteral("VLMRLibraries81.mdb")), &error);
        if (rowsAfterBuild != options->files)
            break;
        pairs.push_back(p);
    }

    // 5. An update of the last build's unchanged library.
    const QString librariesDb = QDir(home).filePath(QStringLiteral("VLMRLibraries81.mdb"));
    const RunResult update = RunConfigurator(configurator, home);
    if (!update.ok)
        return Fail(QStringLiteral("unchanged update: ") + update.problem);
    PrintRate("Unchanged update:", options->files, update.seconds, baseline.seconds);
    const long long rows = LibraryRows(librariesDb, &error);
    std::printf("%-18s %lld rows in %s (after the full build: %lld)\n", "Library:", rows, kLibraryTable,
                rowsAfterBuild);
    if (options->keep)
        std::printf("Kept %s\n", qPrintable(work.path()));
    const benchratio::Summary summary = benchratio::Summarize(pairs);
    benchratio::PrintSpread(summary);
    std::printf("full build %.2f s, TagLib floor %.2f s, ratio %.2f\n", summary.a, summary.b, summary.ratio);

    if (rows != options->files || rowsAfterBuild != options->files)
        return Fail(QStringLiteral("expected %1 rows, found %2 after the build and %3 after the update%4")
                        .arg(options->files).arg(rowsAfterBuild).arg(rows)
                        .arg(error.isEmpty() ? QString() : QStringLiteral(" (") + error + QLatin1Char(')')));
    return 0;
}

// velmora-demo-music <folder>: writes a small demo music folder (short
// synthesised songs with tags and covers) for trying the library build and
// the player. A developer tool; not part of the product.
#include "AudioEncoder.h"
#include "CoverPainter.h"
#include "DemoCatalogue.h"
#include "DemoTags.h"
#include "ToneSynth.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMutex>
#include <QSaveFile>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

using namespace demo;

namespace {

struct SongJob {
    const DemoAlbum* album;
    const DemoSong* song;
    QString path;
    QByteArray embeddedJpeg;   // empty unless the album embeds its cover
};

// The cover file name the library builder looks for: the album with "/"
// made "_", "?" removed and outer spaces trimmed.
QString AlbumCoverName(QString album)
{
    return album.replace(QLatin1Char('/'), QLatin1Char('_')).remove(QLatin1Char('?')).trimmed()
         + QStringLiteral(".jpg");
}

QString AlbumFolder(const QString& root, const DemoAlbum& album)
{
    return QDir(root).filePath(album.band + QLatin1Char('/') + album.album);
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// Synthesises, encodes and tags one song; an empty text means success.
QString MakeSong(const SongJob& job)
{
    const std::string key = (job.song->artist + QLatin1Char('|') + job.song->title).toStdString();
    const std::vector<std::int16_t> samples =
        Synthesize(StyleFor(job.album->genre.toStdString(), key), job.song->seconds);
    const bool wma = job.album->media == MediaKind::Wma;
    QString error = EncodeSamples(samples, wma ? AudioFormat::Wma : AudioFormat::Mp3, job.path);
    if (!error.isEmpty())
        return QStringLiteral("encoding failed: ") + error;
    error = wma ? WriteSideFile(job.path, *job.album, *job.song, qRound(job.song->seconds))
                : WriteId3Tags(job.path, *job.album, *job.song, job.embeddedJpeg);
    if (!error.isEmpty())
        return QStringLiteral("tagging failed: ") + error;
    return {};
}

} // namespace

int main(int argc, char* argv[])
{
    // Covers are painted offscreen; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments();
    // --albums N keeps only the first N albums: a small library for tests.
    std::size_t albumLimit = 0;
    if (args.size() == 4 && args[1] == QLatin1String("--albums")) {
        bool ok = false;
        albumLimit = args[2].toUInt(&ok);
        if (!ok || albumLimit == 0)
            args.clear();
        else
            args.remove(1, 2);
    }
    if (args.size() != 2 || args[1].startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "usage: velmora-demo-music [--albums N] <folder>\n"
                             "Writes a demo music folder (Artist/Album/NN - Title.mp3).\n");
        return 2;
    }
    const QString target = QDir(args[1]).absolutePath();
    // A new folder is written under a temporary name and renamed at the
    // end, so that a failed run never leaves a half-made folder that
    // scripts would take for a finished one.
    const bool fresh = !QFileInfo::exists(target);
    const QString root = fresh ? target + QStringLiteral(".partial") : target;
    if (fresh)
        QDir(root).removeRecursively();
    QElapsedTimer clock;
    clock.start();
    InitEncoder();

    std::vector<DemoAlbum> albums = DemoCatalogue();
    if (albumLimit > 0 && albumLimit < albums.size())
        albums.resize(albumLimit);
    std::vector<SongJob> jobs;
    for (const DemoAlbum& album : albums) {
        const QString folder = AlbumFolder(root, album);
        if (!QDir().mkpath(folder)) {
            std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
            return 1;
        }
        QByteArray jpeg;
        if (album.cover != CoverKind::None)
            jpeg = CoverJpeg(album);
        if (album.cover == CoverKind::AlbumFile || album.cover == CoverKind::FolderFile) {
            const QString name = album.cover == CoverKind::AlbumFile ? AlbumCoverName(album.album)
                                                                     : QStringLiteral("Folder.jpg");
            if (!WriteFile(QDir(folder).filePath(name), jpeg)) {
                std::fprintf(stderr, "cannot write the cover %s\n", qPrintable(name));
                return 1;
            }
        }
        const QString extension = album.media == MediaKind::Wma ? QStringLiteral(".wma") : QStringLiteral(".mp3");
        for (const DemoSong& song : album.songs)
            jobs.push_back({&album, &song, QDir(folder).filePath(SongFileStem(song) + extension),
                            album.cover == CoverKind::Embedded ? jpeg : QByteArray()});
    }

    // Songs are independent: spread them over the cores.
    std::atomic<std::size_t> next{0};
    std::atomic<int> done{0}, failed{0};
    QMutex printLock;
    auto worker = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            const QString error = MakeSong(jobs[i]);
            const QMutexLocker lock(&printLock);
            const QString shown = QDir(root).relativeFilePath(jobs[i].path);
            if (error.isEmpty()) {
                std::printf("[%2d/%zu] %s\n", ++done, jobs.size(), qPrintable(shown));
            } else {
                ++failed;
                std::fprintf(stderr, "%s: %s\n", qPrintable(shown), qPrintable(error));
            }
            std::fflush(stdout);
        }
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
    std::vector<std::jthread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back(worker);
    pool.clear();   // joins

    if (failed == 0 && fresh && !QDir().rename(root, target)) {
        std::fprintf(stderr, "cannot rename %s to %s\n", qPrintable(root), qPrintable(target));
        return 1;
    }
    const auto wma = std::count_if(jobs.begin(), jobs.end(),
                                   [](const SongJob& j) { return j.album->media == MediaKind::Wma; });
    std::printf("Wrote %d songs (%d MP3, %d WMA) in %zu albums to %s in %.1f s\n", done.load(),
                int(jobs.size() - wma), int(wma), albums.size(), qPrintable(target), clock.elapsed() / 1000.0);
    return failed == 0 ? 0 : 1;
}

#include "configurator/library/CoverArt.h"

#include "common/TextHelpers.h"

#include "configurator/library/CoverView.h"
#include "platform/SafeFileWrite.h"
#include "platform/TagFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QTemporaryDir>
#include <optional>
#include <set>
#include <utility>

namespace {

// Longest album stem in UTF-8 bytes, so that stem + ".jpg" stays within the
// usual 255-byte name limit.
constexpr int kMaxAlbumStemBytes = 240;

ListedEntryCheck& ListedCheck()
{
    static ListedEntryCheck check;
    return check;
}

bool SurelyAbsent(const QString& path);

// A readable plain file, judged by its attributes: unlike the shared
// FileExists it opens nothing, as it runs for every song of a build.
bool FileExists(const QString& path)
{
    if (path.isEmpty() || SurelyAbsent(path))
        return false;
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

bool EntryExists(const QString& path) { return !SurelyAbsent(path) && QFileInfo::exists(path); }

QImage LoadPicture(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

int TagPictureCount(Id3TagComponent* tag) { return tag ? tag->Pictures().Count() : 0; }

CoverProblemSink& ProblemSink()
{
    static CoverProblemSink sink;
    return sink;
}

void TellProblem(const QString& path, const QString& problem)
{
    if (ProblemSink())
        ProblemSink()(path, problem);
}

// One build's cover work: the service options, read once, the albums the
// lookup already failed to find and the cover files the build wrote.
struct CoverArtBuild {
    std::optional<CoverLookupOptions> options;
    std::set<std::pair<QString, QString>> notFound;
    QSet<QString> written;
};

CoverArtBuild& CurrentBuild()
{
    static CoverArtBuild build;
    return build;
}

// True when the listing of the path's folder holds no such entry and the
// build wrote none there since.
bool SurelyAbsent(const QString& path)
{
    if (!ListedCheck() || CurrentBuild().written.contains(path))
        return false;
    const std::optional<bool> listed = ListedCheck()(path);
    return listed && !*listed;
}

// Writes the bytes as a new file in the music folder; false (with the
// reason) when it cannot. A link at the name is never written through.
bool WriteNewFile(const QString& path, const QByteArray& bytes, QString* problem)
{
    QString why;
    // Whatever happened, the listing no longer tells what is at the path.
    CurrentBuild().written.insert(path);
    if (!WriteMusicFileSafely(path, bytes, &why)) {
        if (problem)
            *problem = QStringLiteral("Cannot write the album cover file %1: %2").arg(path, why);
        return false;
    }
    return true;
}

const CoverLookupOptions& BuildOptions()
{
    CoverArtBuild& build = CurrentBuild();
    if (!build.options)
        build.options = ReadCoverLookupOptions();
    return *build.options;
}

} // namespace

QString AlbumToFileName(const QString& album)
{
    QString name;
    name.reserve(album.size());
    for (const QChar c : album) {
        if (c == QLatin1Char('?') || c.unicode() < 32 || c.unicode() == 127)
            continue;
        name.append((c == QLatin1Char('/') || c == QLatin1Char('\\')) ? QLatin1Char('_') : c);
    }
    return TrimBlanks(BoundUtf8(TrimBlanks(name), kMaxAlbumStemBytes));
}

QString AlbumCoverFilePath(const QString& songFolder, const QString& album)
{
    // A build asks for each song several times, and the songs of an album
    // follow each other: the last answer is kept.
    struct Answer {
        QString folder, album, path;
    };
    thread_local Answer last;
    if (!last.folder.isNull() && last.folder == songFolder && last.album == album)
        return last.path;
    const QString stem = AlbumToFileName(album);
    QString path;
    // The stem holds no separator, so with ".jpg" appended the file always
    // lies in the song folder itself.
    if (!stem.isEmpty() && !songFolder.isEmpty())
        path = songFolder + (songFolder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + stem
               + QStringLiteral(".jpg");
    last = {songFolder, album, path};
    return path;
}

void ShowSongCover(const QString& songFolder, const QString& album, Id3TagComponent* tag)
{
    const QString coverFile = AlbumCoverFilePath(songFolder, album);
    const bool hasFile = FileExists(coverFile);
    const int pictures = TagPictureCount(tag);
    if (!hasFile && pictures < 1)
        return;

    QImage picture;
    if (pictures > 0)
        picture = tag->FirstPicture();
    if (picture.isNull() && hasFile)
        picture = LoadPicture(coverFile);
    CurrentCoverView().ShowBuildAlbumCover(picture);
    gintCoverArtStatus = kCoverAlreadyThere;
}

bool ExtractEmbeddedCover(const QString& songFolder, const QString& album, Id3TagComponent* tag, QString* problem)
{
    const QString coverFile = AlbumCoverFilePath(songFolder, album);
    if (coverFile.isEmpty() || EntryExists(coverFile) || TagPictureCount(tag) < 1)
        return true;

    const QByteArray data = tag->FirstPictureData();
    if (QImage::fromData(data).isNull()) {
        const QString why = QStringLiteral("The picture embedded in the tag cannot be read; no album cover file was written.");
        if (problem)
            *problem = why;
        TellProblem(coverFile, why);
        return false;
    }
    QString why;
    if (!WriteNewFile(coverFile, data, &why)) {
        if (problem)
            *problem = why;
        TellProblem(coverFile, why);
        return false;
    }
    return true;
}

void FindCoverArt(const QString& songFolder, const QString& mediaPath, const QString& artist, const QString& album,
                  const QString& title, const QString& band, Id3TagComponent* tag)
{
    (void)mediaPath;
    (void)title;
    CoverView& view = CurrentCoverView();
    const QString coverFile = AlbumCoverFilePath(songFolder, album);
    const bool wanted = gblnDownloadCoverArt && !artist.isEmpty() && !album.isEmpty() && !coverFile.isEmpty() &&
                        !FileExists(coverFile) && TagPictureCount(tag) < 1;
    if (!wanted) {
        view.RepaintDownloadStatus();
        return;
    }

    const CoverLookupOptions& options = BuildOptions();
    if (CoverServiceBase(options.serviceAddress).isEmpty()) {
        view.SetDownloadStatus(QString::fromLatin1(kCoverLookupOff));
        view.RepaintDownloadStatus();
        return;
    }

    const std::pair<QString, QString> key(artist, album);
    auto notFound = [&] {
        view.SetDownloadStatus(QString::fromLatin1(kCoverNotFoundCaption));
        gintCoverArtStatus = kCoverNotFound;
        view.RepaintDownloadStatus();
    };
    if (CurrentBuild().notFound.count(key)) {
        notFound();
        return;
    }

    QTemporaryDir work(QDir(QDir::tempPath()).filePath(QStringLiteral("velmora-covers-XXXXXX")));
    if (!work.isValid()) {
        notFound();
        return;
    }
    CoverLookup lookup(options, work.path(), view);
    const QString found = lookup.AttemptCoverArtDownload(artist, album, band);
    if (lookup.Cancelled()) {
        // The build stops after this song: leave its status as it was.
        view.SetDownloadStatus(QString());
        view.RepaintDownloadStatus();
        return;
    }
    if (found.isEmpty()) {
        CurrentBuild().notFound.insert(key);
        notFound();
        return;
    }

    // The lookup ran because no readable cover file was there; whatever
    // else holds the name (an unreadable file, a folder, a link) is never
    // replaced.
    QFile downloaded(found);
    const QFileInfo existing(coverFile);
    bool stored = false;
    if (existing.exists() || existing.isSymLink()) {
        TellProblem(coverFile, QStringLiteral("Cannot write the album cover file %1: an entry of that name that "
                                              "cannot be read is already there.")
                                   .arg(coverFile));
    } else if (downloaded.open(QIODevice::ReadOnly)) {
        QString why;
        stored = WriteNewFile(coverFile, downloaded.readAll(), &why);
        if (!stored)
            TellProblem(coverFile, why);
    }
    downloaded.close();
    QFile::remove(found);
    if (!stored) {
        notFound();
        return;
    }
    view.SetDownloadStatus(QString::fromLatin1(kCoverFoundCaption));
    gintCoverArtStatus = kCoverDownloaded;
    view.ShowBuildAlbumCover(LoadPicture(coverFile));
    view.RepaintDownloadStatus();
}

void ShowMediaFileCover(const QString& mediaPath)
{
    const QString mediaFolder = QFileInfo(mediaPath).absolutePath();
    auto sidePicture = [&](int cut) {
        if (mediaPath.size() <= cut)
            return QString();
        const QString path = mediaPath.left(mediaPath.size() - cut) + QStringLiteral(".jpg");
        // Only a picture beside the medium (a name like ".wma" would reach
        // out of its folder).
        return QFileInfo(path).absolutePath() == mediaFolder ? path : QString();
    };
    const QString first = sidePicture(4);
    if (FileExists(first)) {
        CurrentCoverView().ShowBuildAlbumCover(LoadPicture(first));
        return;
    }
    const QString second = sidePicture(5);
    if (FileExists(second)) {
        CurrentCoverView().ShowBuildAlbumCover(LoadPicture(second));
        gintCoverArtStatus = kCoverAlreadyThere;
    }
}

void BeginCoverArtBuild()
{
    CurrentBuild() = CoverArtBuild{};
    CurrentBuild().options = ReadCoverLookupOptions();
}

void BeginCoverArtBuild(const CoverLookupOptions& options)
{
    CurrentBuild() = CoverArtBuild{};
    CurrentBuild().options = options;
}

ListedEntryCheck SetListedEntryCheck(ListedEntryCheck check)
{
    ListedEntryCheck previous = std::move(ListedCheck());
    ListedCheck() = std::move(check);
    return previous;
}

CoverProblemSink SetCoverProblemSink(CoverProblemSink sink)
{
    CoverProblemSink previous = std::move(ProblemSink());
    ProblemSink() = std::move(sink);
    return previous;
}

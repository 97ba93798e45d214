/*
 * Finds the cover picture for a song and draws it on a label. The sources are tried in a fixed
 * order: the album's own file in the song's folder, the common cover file there, the picture in
 * the song's tag, then the not-found picture. Drawing looks in the current page's cache first,
 * while the prefetch functions fill the lists for the neighbouring pages through the same search.
 * Both build their keys with CoverKey, which is why a prefetched cover is found once its page is
 * on show.
 */
#include "skins/CoverRendering.h"

#include "common/PathHelpers.h"
#include "common/ProgramContext.h"
#include "common/TextHelpers.h"
#include "platform/TagFile.h"
#include "skins/AlbumNames.h"
#include "skins/CoverCache.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinPaths.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLocale>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace {

// Holds the one set of callbacks that prefetching reads; SetCoverBrowserSource replaces it as a
// whole.
CoverBrowserSource& BrowserSource()
{
    static CoverBrowserSource source;
    return source;
}

QImage ReadScaled(QImageReader& reader, const QSize& size)
{
    // The format is taken from the data and not the file name, so a PNG saved as ".jpg" still
    // loads.
    reader.setDecideFormatFromContent(true);
    const QSize original = reader.size();
    // Shrinks while decoding, to the smallest size that still covers the wanted box: 1000x500 for
    // 256x256 becomes 512x256. A 1000x200 picture would need 1280x256, so the bound keeps it at
    // 1000x200 and nothing is enlarged. If the reader can't tell the size beforehand, the picture
    // is read in full.
    if (original.isValid() && size.isValid()
        && (original.width() > size.width() || original.height() > size.height()))
        reader.setScaledSize(original.scaled(size, Qt::KeepAspectRatioByExpanding).boundedTo(original));
    return reader.read();
}

// Adds the slash only when it is missing, so repeated calls leave the path unchanged.
void EnsureImagesPathSeparator()
{
    if (!gstrImagesPath.endsWith(QLatin1Char('/')))
        gstrImagesPath += QLatin1Char('/');
}

// The cover file name of an album: one component or nothing.
QString AlbumFileName(const QString& strippedAlbum)
{
    QString name = strippedAlbum;
    // A slash would split the name into folders: "Live 7/8" becomes "Live 7_8.jpg".
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return name + QStringLiteral(".jpg");
}

// The not-found picture is drawn for every song without a cover, often
// twice at a song's start (the bar and the queue screen): it is decoded
// once per size while its file stays as it was. Shared by every thread
// that looks for covers.
QImage NotFoundImage(const QSize& decodeSize)
{
    // Path, modification time and byte count tell whether the file is still the same; the size
    // tells which decoding of it this is.
    struct Decoded {
        QString path;
        QDateTime modified;
        qint64 bytes = -1;
        QSize size;
        QImage image;
    };
    constexpr size_t kSizesKept = 4;
    static std::mutex mutex;
    static std::vector<Decoded> decoded;

    const QString path = ImageNotFoundPath();
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return {};
    Decoded now{path, file.lastModified(), file.size(), decodeSize, {}};
    const auto same = [&now](const Decoded& d) {
        return d.path == now.path && d.modified == now.modified && d.bytes == now.bytes && d.size == now.size;
    };
    {
        // The lock is held for the lookup only and not during decoding, so a slow read doesn't
        // hold up other threads.
        const std::lock_guard lock(mutex);
        if (const auto found = std::find_if(decoded.cbegin(), decoded.cend(), same); found != decoded.cend())
            return found->image;
    }
    now.image = LoadCoverImage(path, decodeSize);
    // A failed decode is not remembered, so the next call tries the file again.
    if (now.image.isNull())
        return {};
    const std::lock_guard lock(mutex);
    // Pictures of a file since changed or of another program folder go first.
    std::erase_if(decoded, [&now](const Decoded& d) {
        return d.path != now.path || d.modified != now.modified || d.bytes != now.bytes;
    });
    if (decoded.size() >= kSizesKept)
        decoded.erase(decoded.begin());
    // Another thread may have stored the same decoding while this one was reading, so look again
    // before adding.
    if (std::none_of(decoded.cbegin(), decoded.cend(), same))
        decoded.push_back(now);
    return now.image;
}

// Fills the label completely and ignores the proportions, so a 512x256 cover on a square label is
// squeezed in width.
void Draw(QLabel* target, const QImage& image)
{
    target->setPixmap(QPixmap::fromImage(
        image.scaled(target->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

} // namespace

// The key is the path where the album's own cover file would be, whether or not that file exists.
// A cover found in the common file is cached under it too.
QString CoverKey(const QString& songPath, const QString& album)
{
    return GetFolderFromPathPlayer(songPath) + AlbumFileName(StripYearFromAlbum(album));
}

QString ImageNotFoundPath()
{
    return ProgramFile(QStringLiteral("ImageNotFound.jpg"));
}

QImage LoadCoverImage(const QString& path, const QSize& size)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    QImageReader reader(path);
    return ReadScaled(reader, size);
}

QImage DecodeCoverImage(const QByteArray& data, const QSize& size)
{
    if (data.isEmpty())
        return {};
    // The reader works on the buffer directly, so the buffer must be open and outlive it.
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return ReadScaled(reader, size);
}

// The first source that gives a readable picture wins. A damaged or missing file yields a null
// image and the search moves on, and a null result with no source is returned only when the
// not-found picture fails as well.
FoundCover FindCover(const QString& songPath, const QString& album, const QSize& decodeSize)
{
    EnsureImagesPathSeparator();
    const QString folder = GetFolderFromPathPlayer(songPath);
    const QString albumFile = AlbumFileName(StripYearFromAlbum(album));
    // File names built from data stay one component of the song's folder.
    if (IsSafePathComponent(albumFile)) {
        const QImage image = LoadCoverImage(folder + albumFile, decodeSize);
        if (!image.isNull())
            return {image, CoverSource::AlbumFile};
    }
    const QString commonFile = gstrAlbumCoverFileName + QStringLiteral(".jpg");
    if (IsSafePathComponent(commonFile)) {
        const QImage image = LoadCoverImage(folder + commonFile, decodeSize);
        if (!image.isNull())
            return {image, CoverSource::CommonFile};
    }
    {
        Id3TagComponent tag;
        if (tag.OpenTagFile(songPath, true)) {
            const QImage image = DecodeCoverImage(tag.FirstPictureData(), decodeSize);
            if (!image.isNull())
                return {image, CoverSource::Tag};
        }
    }
    const QImage image = NotFoundImage(decodeSize);
    if (!image.isNull())
        return {image, CoverSource::NotFound};
    return {};
}

// The label should have its final size before the call, since both decoding and drawing use it.
// With noCache the list is neither read nor added to. If no picture is found, the label keeps the
// pixmap it had and None is returned.
CoverSource RenderAlbumCover2(QLabel* target, const QString& songPath, const QString& album,
                              const std::optional<QString>& toolTip, bool noCache)
{
    if (!target)
        return CoverSource::None;
    target->setVisible(true);
    const QString stripped = StripYearFromAlbum(album);
    const QString key = CoverKey(songPath, album);
    CoverSource source = CoverSource::None;

    if (!noCache) {
        // The key holds no size, so a cover cached for a smaller label is simply scaled to this
        // one.
        const QImage cached = imglstCurrent().find(key);
        if (!cached.isNull()) {
            Draw(target, cached);
            // Paints at once instead of waiting for the event loop.
            target->repaint();
            source = CoverSource::Cache;
        }
    }
    if (source == CoverSource::None) {
        const FoundCover found = FindCover(songPath, album, CoverDecodeSize(target->size()));
        if (!found.image.isNull()) {
            // Only the two cover files are kept; tag and not-found pictures
            // are read again next time.
            if (!noCache && (found.source == CoverSource::AlbumFile || found.source == CoverSource::CommonFile))
                imglstCurrent().add(key, found.image);
            Draw(target, found.image);
            source = found.source;
        }
    }
    // A tool tip passed in is used even when it is empty; only a missing one is replaced by the
    // album name without its year.
    target->setToolTip(PlainToolTip(toolTip ? toolTip->trimmed() : UnformatCaption(stripped).trimmed()));
    return source;
}

void SetCoverBrowserSource(CoverBrowserSource source)
{
    BrowserSource() = std::move(source);
}

// Text that is not a number, and values beyond 1e9, give 0. The limit also keeps the conversion to
// int in range. Halves go to the even number under the default rounding mode, so "2.5" gives 2.
int PageNumberFromLabel(const QString& caption)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(caption.trimmed(), &ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > 1e9)
        return 0;
    return int(std::nearbyint(v));
}

// Rows count from 1. With 12 per page on page 3, the next page is rows 37 to 48 and the previous
// one 13 to 24. There is nothing before page 1, so that case returns no rows.
std::vector<int> PrefetchRowNumbers(int page, int perPage, bool nextPage)
{
    std::vector<int> rows;
    if (!nextPage && page <= 1)
        return rows;
    const int first = (nextPage ? page : page - 2) * perPage + 1;
    for (int i = 0; i < perPage; ++i)
        rows.push_back(first + i);
    return rows;
}

namespace {

// Refills one list from scratch. The page number comes from the label callback, so call this after
// the label shows the new page; without a callback the page counts as 0, and the next page is then
// rows 1 and up.
void Prefetch(CoverImageList& list, bool nextPage)
{
    const CoverBrowserSource& src = BrowserSource();
    const int page = src.pageLabel ? PageNumberFromLabel(src.pageLabel()) : 0;
    list.clear();
    const QSize size(kCoverCacheSide, kCoverCacheSide);
    for (const int r : PrefetchRowNumbers(page, gintCoversPerPage, nextPage)) {
        // Lets painting and timers run between covers, while clicks and key presses wait in the
        // queue. Handlers run here can change the list, so the key is checked again for each row.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!src.row)
            continue;
        // A row number with no album behind it, such as one past the last page, comes back empty
        // and is skipped.
        const std::optional<CoverRow> row = src.row(gintCoverSortMode, r);
        if (!row)
            continue;
        const QString key = CoverKey(row->songFile, row->album);
        if (list.contains(key))
            continue; // every source would fail on a key already present
        const FoundCover found = FindCover(row->songFile, row->album, size);
        if (!found.image.isNull())
            list.add(key, found.image);
    }
}

} // namespace

void GetNextCovers()
{
    Prefetch(imglstNext(), true);
}

// On page 1 this leaves the previous list empty.
void GetPreviousCovers()
{
    Prefetch(imglstPrev(), false);
}

#pragma once
// Album cover rendering: the one routine through which every screen shows
// an album's cover, and the prefetch of the cover browser's neighbouring
// pages.
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QLabel;

// The cover key: the song folder (up to and including its last "/"), the
// album without its trailing year and with every "/" as "_", then ".jpg".
// It is also the path of the first cover file looked for.
QString CoverKey(const QString& songPath, const QString& album);

// Where a cover came from (for tests and diagnostics).
enum class CoverSource { None, Cache, AlbumFile, CommonFile, Tag, NotFound };

// One cover found by the sources in their order (album file, the common
// cover file name, the song's tag picture, the not-found picture), decoded
// at `decodeSize`. skipCache leaves the current list alone.
struct FoundCover {
    QImage image;
    CoverSource source = CoverSource::None;
};
FoundCover FindCover(const QString& songPath, const QString& album, const QSize& decodeSize);

// Reads a picture file (format by content) decoded at most at `size`.
QImage LoadCoverImage(const QString& path, const QSize& size);
QImage DecodeCoverImage(const QByteArray& data, const QSize& size);

// Draws the album's cover stretched over the target and sets its tool tip.
// The year is stripped from the album only for the lookup; callers keep
// their album text. noCache true neither reads nor fills the current list.
// Returns where the picture came from (None: nothing drawn).
CoverSource RenderAlbumCover2(QLabel* target, const QString& songPath, const QString& album,
                              const std::optional<QString>& toolTip = std::nullopt, bool noCache = false);

// The picture drawn when no cover exists.
QString ImageNotFoundPath();

// --- Prefetch of the neighbouring pages ------------------------------------

struct CoverRow {
    QString songFile;
    QString album;
};
// The cover browser's data: its page label text, and row r (from 1) of the
// album list of a sort order (1 artist, 2 CD title, 3 year); nothing past
// the end or for another order.
struct CoverBrowserSource {
    std::function<QString()> pageLabel;
    std::function<std::optional<CoverRow>(int sortMode, int row)> row;
};
void SetCoverBrowserSource(CoverBrowserSource source);

// The list rows the prefetch reads for page p (the page label's number,
// rounded; not a number reads as 0): the page after it, or the page before
// it (none on page 1 or below).
std::vector<int> PrefetchRowNumbers(int page, int perPage, bool nextPage);
int PageNumberFromLabel(const QString& caption);

void GetNextCovers();
void GetPreviousCovers();

/*
 * Turns a cover order and a starting row into what the cover slots show, working only on the
 * shared album lists. PlanCoverPage goes through PlanCoverRows, which fetches each row with a
 * range check and lets MakeCoverSlot build the captions beside the untouched stored values. Rows
 * and pages count from 1 throughout. An order other than 1, 2 or 3 has no list, which gives
 * unfilled slots and no letter jump.
 */
#include "player/browse/CoverPages.h"

#include "common/TextHelpers.h"

const AlbumList* CoverOrderList(int sortMode)
{
    switch (sortMode) {
    case 1: return &lstAlbums;
    case 2: return &lstAlbums2;
    case 3: return &lstAlbums3;
    default: return nullptr;
    }
}

int CoverPageCount(int albums, int perPage)
{
    // Rounds up so that a part-filled last page counts: 25 albums at twelve a page give (25 + 11)
    // / 12 = 3. The test comes first because perPage is the divisor.
    return albums <= 0 || perPage <= 0 ? 0 : (albums + perPage - 1) / perPage;
}

int FirstRowOfCoverPage(int page, int perPage)
{
    return (page - 1) * perPage + 1;
}

int PageOfStartRow(int startRow, int perPage)
{
    // Undoes FirstRowOfCoverPage for a page's first row: page 3 of twelve starts at row 25, and 25
    // / 12 + 1 is 3 again.
    return perPage <= 0 ? 1 : startRow / perPage + 1;
}

QString CutArtist(const QString& artist, int longest)
{
    return artist.size() <= longest ? artist : artist.left(longest - 2) + QStringLiteral("...");
}

QString ReverseLastFirst(const QString& text)
{
    const qsizetype p = text.indexOf(QStringLiteral(", "));
    if (p < 0)
        return text;
    return text.mid(p + 2) + QLatin1Char(' ') + text.left(p);
}

QString CoverAlbumCaption(int sortMode, const QString& album, const QString& year)
{
    if (sortMode == 3 && year != QLatin1String("XXX"))
        return album + QStringLiteral(" (") + year + QLatin1Char(')');
    return album;
}

QString CoverThumbKey(int sortMode, const AlbumListEntry* row)
{
    // Year order builds a decade key, "1984" giving "1980's"; without a row it returns the bare
    // "0's", just as an empty year would.
    if (!row)
        return sortMode == 3 ? QStringLiteral("0's") : QString();
    switch (sortMode) {
    case 1: return row->Artist.left(1);
    case 2: return row->Album.left(1);
    case 3: return row->Year.left(3) + QStringLiteral("0's");
    default: return {};
    }
}

namespace {

QString LabelText(const QString& text, bool allCaps)
{
    QString caption = FormatCaption(text);
    if (allCaps)
        caption = caption.toUpper();
    return caption.trimmed();
}

const AlbumListEntry* RowOf(const AlbumList* list, int row)
{
    // Rows past the end become null here, which is how the last page gets its unfilled slots.
    if (!list || row < 1 || row > list->Count())
        return nullptr;
    return &list->Row(row);
}

// What the order's list offers as the letter jump's search text.
QString SearchText(int sortMode, const AlbumListEntry& row)
{
    switch (sortMode) {
    case 2: return row.Album;
    case 3: return row.Year;
    default: return row.Artist;
    }
}

} // namespace

CoverSlot MakeCoverSlot(int sortMode, const AlbumListEntry* row, const CoverCaptionRules& rules)
{
    CoverSlot slot;
    if (!row || !CoverOrderList(sortMode))
        return slot;
    if (row->Artist.isEmpty() && row->FileName.isEmpty() && row->Album.isEmpty())
        return slot;
    slot.filled = true;
    slot.artist = row->Artist;
    slot.fileName = row->FileName;
    // The library's key: a stored "(yyyy)" is part of the name.
    slot.album = row->Album;
    slot.storedAlbum = row->Album;
    slot.bandName = row->BandName;
    slot.year = row->Year;
    // The cut comes before the reversal, so the length limit applies to the name as stored.
    QString artistText = CutArtist(row->Artist, rules.artistLongest);
    if (rules.reverseNames)
        artistText = ReverseLastFirst(artistText);
    slot.artistCaption = LabelText(artistText, rules.useAllCaps);
    slot.albumCaption = LabelText(CoverAlbumCaption(sortMode, row->Album, row->Year), rules.useAllCaps);
    return slot;
}

CoverRows PlanCoverRows(int sortMode, int firstRow, int count, const CoverCaptionRules& rules)
{
    CoverRows rows;
    const AlbumList* list = CoverOrderList(sortMode);
    // Adds one slot per requested row even when there is no list or row; PlanCoverPage relies on
    // getting exactly kCoverSlots entries.
    for (int i = 0; i < count; ++i)
        rows.covers.push_back(MakeCoverSlot(sortMode, RowOf(list, firstRow + i), rules));
    if (list)
        rows.thumbKey = CoverThumbKey(sortMode, RowOf(list, firstRow));
    return rows;
}

CoverPage PlanCoverPage(int sortMode, int firstRow, const CoverCaptionRules& rules)
{
    CoverRows rows = PlanCoverRows(sortMode, firstRow, kCoverSlots, rules);
    CoverPage page;
    for (size_t i = 0; i < page.covers.size(); ++i)
        page.covers.at(i) = std::move(rows.covers.at(i));
    page.thumbKey = std::move(rows.thumbKey);
    return page;
}

std::optional<int> LetterJumpRow(int sortMode, int charCode)
{
    const AlbumList* list = CoverOrderList(sortMode);
    if (!list || charCode < 0)
        return std::nullopt;
    // Each code searches the whole list from row 1 before the next code is tried. Typing Q (81)
    // finds the first Q row wherever it stands, and only without one goes on to R (82). A code of
    // 255 or more skips the loop and finds nothing.
    for (int code = charCode; code < 255; ++code) {
        const QString wanted = QString(QChar(code)).toUpper();
        for (int r = 1; r <= list->Count(); ++r)
            if (SearchText(sortMode, list->Row(r)).left(1).toUpper() == wanted)
                return r;
    }
    return std::nullopt;
}

std::optional<int> NextAutoTurnPage(int lastPage, int pageCount)
{
    if (pageCount < 2)
        return std::nullopt;
    const int next = lastPage + 1;
    // After page 3 of 3, next is 4 and wraps to 1; a last page beyond a list that has since shrunk
    // wraps the same way.
    return next > pageCount || next < 1 ? 1 : next;
}

/*
 * Works out which rows of an album list a three-place strip and a nine-place grid show, and the
 * captions that go with them. The strip functions keep no state: the caller passes an offset in
 * and finds the resulting one in the returned StripView. Both stepping functions ask StripAt
 * whether a move is possible before they change the offset. Rows count from 1, while offset and
 * topRow count from 0.
 */
#include "player/albumpage/AlbumStrip.h"

#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "common/TextHelpers.h"

bool IsSelectedAlbum(const AlbumListRow& row, const QString& selectedAlbum)
{
    return UnformatCaption(row.Album).trimmed().compare(UnformatCaption(selectedAlbum).trimmed(), Qt::CaseInsensitive)
           == 0;
}

namespace {

// Rows outside the list give false, so the stepping code can ask about row s + 1 without checking
// for the end.
bool SelectedAt(const std::vector<AlbumListRow>& albums, const QString& selected, int row)
{
    return row >= 1 && row <= static_cast<int>(albums.size())
           && IsSelectedAlbum(albums[static_cast<size_t>(row - 1)], selected);
}

} // namespace

StripView StripAt(const std::vector<AlbumListRow>& albums, const QString& selectedAlbum, int offset)
{
    StripView view;
    const int n = static_cast<int>(albums.size());
    view.offset = std::clamp(offset, 0, n);
    int row = view.offset + 1;
    for (; row <= n && static_cast<int>(view.rows.size()) < kStripPlaces; ++row)
        if (!SelectedAt(albums, selectedAlbum, row))
            view.rows.push_back(row);
    // row carries on from where the filling loop stopped, so only an album beyond the last filled
    // place sets forward.
    for (; row <= n && !view.forward; ++row)
        view.forward = !SelectedAt(albums, selectedAlbum, row);
    for (int before = 1; before <= view.offset && !view.back; ++before)
        view.back = !SelectedAt(albums, selectedAlbum, before);
    return view;
}

StripView StripForward(const std::vector<AlbumListRow>& albums, const QString& selectedAlbum, int offset)
{
    if (!StripAt(albums, selectedAlbum, offset).forward)
        return StripAt(albums, selectedAlbum, offset);
    int s = offset;
    // With row 1 on display, offsets 0 and 1 both show rows 2, 3, 4; without this extra step the
    // first move would change nothing.
    if (s == 0 && SelectedAt(albums, selectedAlbum, 1))
        ++s;
    ++s;
    if (SelectedAt(albums, selectedAlbum, s + 1))
        ++s;
    return StripAt(albums, selectedAlbum, s);
}

StripView StripBack(const std::vector<AlbumListRow>& albums, const QString& selectedAlbum, int offset)
{
    if (!StripAt(albums, selectedAlbum, offset).back)
        return StripAt(albums, selectedAlbum, offset);
    int s = offset - 1;
    // With five albums, row 2 on display and offset 2, s goes from 1 to 0 and the strip from 3, 4,
    // 5 to 1, 3, 4.
    if (SelectedAt(albums, selectedAlbum, s + 1))
        --s;
    return StripAt(albums, selectedAlbum, std::max(s, 0));
}

std::vector<int> GridRows(int albumCount, int topRow)
{
    std::vector<int> rows;
    for (int i = 1; i <= kGridPlaces; ++i)
        if (3 * topRow + i <= albumCount)
            rows.push_back(3 * topRow + i);
    return rows;
}

bool GridDownVisible(int albumCount, int topRow)
{
    // Dividing as double counts a partly filled row: 10 albums at topRow 0 give 3.33 > 3, while 9
    // give exactly 3 and no arrow.
    return static_cast<double>(albumCount) / 3.0 > topRow + 3;
}

QString AlbumPlaceCaption(const QString& album, const QString& year, const QString& order)
{
    QString name = FormatCaption(album);
    if (gblnUseAllCaps)
        name = name.toUpper();
    if (order == QLatin1String("CDYear") && !year.trimmed().isEmpty())
        return name + QStringLiteral("  (") + year.trimmed() + QLatin1Char(')');
    return name;
}

QString NextAlbumOrder(const QString& order)
{
    return order == QLatin1String("CDYear") ? QStringLiteral("Album") : QStringLiteral("CDYear");
}

QString OrderAlbumsByCaption(const QString& order)
{
    const bool byYear = order == QLatin1String("CDYear");
    const QString stored = ReadSkinSetting(gstrActiveSkin, byYear ? QStringLiteral("cmdOrderAlbumsByCaption2")
                                                                   : QStringLiteral("cmdOrderAlbumsByCaption1"));
    if (!stored.trimmed().isEmpty())
        return stored;
    return byYear ? QStringLiteral("SORT ALBUMS BY ALBUM NAME") : QStringLiteral("SORT ALBUMS BY YEAR");
}

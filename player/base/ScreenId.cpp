/*
 * Ties each screen id to its form name through one table and stores a window's own id on the
 * widget itself. The name lookups in both directions and the id list read that table, so a new row
 * reaches them together. Window ids travel separately as a dynamic property, which works for any
 * QWidget without a common base class.
 */
#include "player/base/ScreenId.h"

#include <QVariant>
#include <QWidget>


namespace {

struct NamedScreen {
    ScreenId id;
    const char* name;
};

// None, FullScreenVideo, Worker and Splash have no row: their name comes back empty, and
// AllScreenIds leaves them out. The row order is the order of that list.
constexpr NamedScreen kNames[] = {
    {ScreenId::Home, "frmHome"},
    {ScreenId::Artists, "frmArtists"},
    {ScreenId::Albums, "frmAlbums"},
    {ScreenId::Albums3, "frmAlbums3"},
    {ScreenId::Genres, "frmGenres"},
    {ScreenId::Search, "frmSearch"},
    {ScreenId::SearchResults, "frmSearchResults"},
    {ScreenId::AlbumSelected, "frmAlbumSelected"},
    {ScreenId::NowPlaying, "frmNowPlaying"},
    {ScreenId::Lyrics, "frmLyrics"},
    {ScreenId::EQ, "frmEQ"},
    {ScreenId::Queue, "frmQueue"},
    {ScreenId::Top20, "frmTop20"},
    {ScreenId::History, "frmHistory"},
    {ScreenId::NewTracks, "frmNewTracks"},
    {ScreenId::NewTracks2, "frmNewTracks2"},
    {ScreenId::OptionsNew, "frmOptionsNew"},
    {ScreenId::Tag, "frmTag"},
    {ScreenId::MultiTag, "frmMultiTag"},
    {ScreenId::AlbumCovers, "frmAlbumCovers"},
};

} // namespace

QString ScreenName(ScreenId id)
{
    for (const NamedScreen& screen : kNames)
        if (screen.id == id)
            return QString::fromLatin1(screen.name);
    return {};
}

ScreenId ScreenIdNamed(const QString& name)
{
    for (const NamedScreen& screen : kNames)
        if (name == QLatin1String(screen.name))
            return screen.id;
    return ScreenId::None;
}

const std::vector<ScreenId>& AllScreenIds()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<ScreenId> ids = [] {
        std::vector<ScreenId> all;
        for (const NamedScreen& screen : kNames)
            all.push_back(screen.id);
        return all;
    }();
    return ids;
}

namespace {
constexpr char kScreenIdProperty[] = "velmoraScreenId";
} // namespace

void SetScreenId(QWidget* window, ScreenId id)
{
    if (window)
        window->setProperty(kScreenIdProperty, int(id));
}

ScreenId ScreenIdOf(const QWidget* window)
{
    // A null window and a window without the property both give an invalid QVariant, which becomes
    // None below.
    const QVariant id = window ? window->property(kScreenIdProperty) : QVariant();
    return id.isValid() ? ScreenId(id.toInt()) : ScreenId::None;
}

bool StaysThroughScreenChanges(const QWidget* window)
{
    const ScreenId id = ScreenIdOf(window);
    return id == ScreenId::FullScreenVideo || id == ScreenId::Worker || id == ScreenId::Splash;
}

#pragma once
// The screens of the main window's host, known by id. A screen's form name
// ("frmArtists") is its object name and the stem of its skin keys; code
// that moves between screens uses the id.
#include <QString>

#include <vector>

enum class ScreenId {
    None,
    Home,
    Artists,
    Albums,   // the twelve-cover browser
    Albums3,  // the four-cover browser
    Genres,
    Search,
    SearchResults,
    AlbumSelected,
    NowPlaying,
    Lyrics,
    EQ,
    Queue,
    Top20,
    History,
    NewTracks,   // new songs
    NewTracks2,  // new CDs
    OptionsNew,
    Tag,
    MultiTag,
    AlbumCovers,
};

// The form name of the screen ("" for None).
QString ScreenName(ScreenId id);
// The screen of that form name (exact), None for any other text. Only
// stored text (a setting naming a screen) is read back this way.
ScreenId ScreenIdNamed(const QString& name);

// Every screen id but None, in declaration order.
const std::vector<ScreenId>& AllScreenIds();

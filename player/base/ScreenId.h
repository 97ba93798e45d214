#pragma once
// The screens of the main window's host, known by id. A screen's form name
// ("frmArtists") is its object name and the stem of its skin keys; code
// that moves between screens uses the id.
#include <QString>

class QWidget;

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
    // Windows beside the host's screens, which screen changes leave alone.
    FullScreenVideo,
    Worker, // the hidden worker form
    Splash,
};

// The form name of the screen ("" for None).
QString ScreenName(ScreenId id);
// The screen of that form name (exact), None for any other text. Only
// stored text (a setting naming a screen) is read back this way.
ScreenId ScreenIdNamed(const QString& name);

// A window's own id, set when it is built; None for a widget that has none.
void SetScreenId(QWidget* window, ScreenId id);
ScreenId ScreenIdOf(const QWidget* window);
// The full-screen video, the worker form and the splash: no screen change
// hides them.
bool StaysThroughScreenChanges(const QWidget* window);

// Every screen id but None, in declaration order.
const std::vector<ScreenId>& AllScreenIds();

#pragma once
// The "Main Colors" label and frame menus of the now-playing displays: the
// Now Playing screen's (seven text lines and the frame) and the artist
// screen's panel (artist, title, album and the frame). The artist, title and
// album lines and the frame look alike on the two displays and the Lyrics
// screen: a chosen colour or font follows there at once (the font 6 points
// larger on the display that shows it larger), and the frame toggles flip
// the shared flags, every frame and every display's check marks. An
// alignment stays on its own display.
#include "player/looks/LabelLookMenu.h"

const looks::LabelMenuTable& NowPlayingMainColors();
const looks::LabelMenuTable& ArtistsPanelMainColors();

#pragma once
// Opening the album page on all songs and albums of one artist, from the
// artist screen and the home page.
#include <QString>

#include <functional>

class QWidget;

// The calling screen becomes the one BACK returns to; the album page is
// filled for the artist and shown (sliding in when slideIn and the setting
// AnimateScreens are on); the caller is hidden and "frmAlbumSelected"
// joins the screen history. beforeShow runs between the fill and the
// showing, afterPush between the history push and the release of the main
// window's buttons (the home page's additions).
void OpenArtistAlbumPage(const QString& artist, QWidget* caller, bool slideIn,
                         const std::function<void()>& beforeShow = {},
                         const std::function<void()>& afterPush = {});

// Sort column of the hidden album list for the album page's last order: 5
// (Year) for exactly "CDYear", else 0 (the key text).
int AlbumListSortKeyFor(const QString& albumPageOrder);

class AlbumPageScreen;
// Opening the album page for an artist or one album, as screens below the
// browse area ask for it.
AlbumPageScreen& AlbumPageOpener();

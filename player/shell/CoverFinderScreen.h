#pragma once
// The cover finder (frmAlbumCovers), as the browse screens open it: the
// "Find Alternate CD Covers Online" entries start a search at once, the
// "Find Alternate CD Cover Locally" entries hand over a picture the
// operator chose. After Update Album Cover or Cancel it shows the screen
// that opened it again (None: the album page).
#include "player/base/ScreenId.h"

#include <QString>

struct CoverFinderRequest {
    QString artist;     // the album's artist (caption form is undone)
    QString album;
    QString band;       // the album artist, passed to the search
    QString fileName;   // a song of the album: its current cover is shown
    ScreenId returnTo = ScreenId::None;
    int coverPage = 0;  // the cover browser's page, redrawn after an apply
};

class CoverFinderScreen {
public:
    virtual ~CoverFinderScreen() = default;
    virtual void FindCoverOnline(const CoverFinderRequest& request) = 0;
    // picturePath: the picture the opener's own file dialog returned.
    virtual void UseLocalCover(const CoverFinderRequest& request, const QString& picturePath) = 0;
};

// What the cover finder and the multi-song editor ask of the cover browser
// after they changed covers or songs.
class CoverBrowserRefresh {
public:
    virtual ~CoverBrowserRefresh() = default;
    // Replaces the cached cover of that file and redraws the page.
    virtual void CoverChanged(const QString& coverFile, int page) = 0;
    virtual void RedrawPage(int page) = 0;
};

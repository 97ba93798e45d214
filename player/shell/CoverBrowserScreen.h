#pragma once
// The two cover browsers as the start-up, the main window, the screen saver
// and the album page drive them. The setting AlbumCovers12 chooses which one
// is in force: the twelve-cover browser registers as TwelveCoverBrowser, the
// four-cover one as FourCoverBrowser.
#include "common/PlayerSettings.h"
#include "player/base/ScreenInterface.h"

#include <vector>

class QWidget;

class CoverBrowserScreen {
public:
    virtual ~CoverBrowserScreen() = default;
    // Fills page 1 of the current cover order and sets the page count;
    // firstLoad only when the screen itself loads.
    virtual void PopulateCovers(bool firstLoad) = 0;
    // Shows the page again after a return from the album page.
    virtual void RestoreCoversPage() = 0;
    // The screen saver's automatic page turn.
    virtual void StartPageTurning(int intervalMs) = 0;
    virtual void StopPageTurning() = 0;
    virtual bool PageTurning() const = 0;
    // Slider back to page 1 with the first album's thumb picture.
    virtual void ResetLetterSlider() = 0;
    virtual QWidget* BrowserWidget() = 0;
    // The flying cover (picAniAlbum) hidden, or moved out of sight below
    // the screen (top 15000 twips) without hiding it.
    virtual void HideFlyingCover() = 0;
    virtual void ParkFlyingCover() = 0;
};

// Distinct types so that each browser has its own registration.
class TwelveCoverBrowser : public CoverBrowserScreen {};
class FourCoverBrowser : public CoverBrowserScreen {};

// Both browsers that are built (the twelve-cover one first).
inline std::vector<CoverBrowserScreen*> CoverBrowsers()
{
    std::vector<CoverBrowserScreen*> browsers;
    if (auto* twelve = ScreenOf<TwelveCoverBrowser>())
        browsers.push_back(twelve);
    if (auto* four = ScreenOf<FourCoverBrowser>())
        browsers.push_back(four);
    return browsers;
}

// The browser the setting AlbumCovers12 chooses, or nullptr when it is not
// built.
inline CoverBrowserScreen* CoverBrowserInForce()
{
    if (gblnAlbumCovers12)
        return ScreenOf<TwelveCoverBrowser>();
    return ScreenOf<FourCoverBrowser>();
}

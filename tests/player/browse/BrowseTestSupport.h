#pragma once
// The cover browsers' tests on the real main window: the main window's
// fixture with the browsers' settings at a plain start (frames on; no
// animation, capitals, reversed names, credits or key mappings; covers by
// artist; no cover cached; the songs read again at the next load), and the
// albums "Album n" by "Artist nnn" the tests fill their libraries with.
#include "common/PlayerSettings.h"
#include "player/base/ScreenInterface.h"
#include "player/base/ScreenRegistry.h"
#include "player/browse/BrowseState.h"
#include "player/library/LibraryState.h"
#include "player/shell/AlbumPageScreen.h"
#include "player/shell/frmMain.h"
#include "skins/CoverCache.h"
#include "skins/SkinGlobals.h"
#include "tests/player/shell/ShellTestSupport.h"

#include <QString>

namespace browsetest {

// "Artist 007": sorted by name, the artists keep their numbers' order.
inline QString ArtistName(int i)
{
    return QStringLiteral("Artist %1").arg(i, 3, 10, QLatin1Char('0'));
}

inline QString AlbumName(int i)
{
    return QStringLiteral("Album %1").arg(i);
}

// The album the album page shows now, as the navigator's page reports it.
inline AlbumSelection PageSelection()
{
    const AlbumPageScreen* page = ScreenOf<AlbumPageScreen>();
    return page ? page->CurrentSelection() : AlbumSelection{};
}

// The song `title` on album i by artist i.
inline testsupport::FixtureSong AlbumSong(int i, const QString& title = QStringLiteral("Song"))
{
    return testsupport::Song(ArtistName(i), title, AlbumName(i));
}

class CoverBrowserFixture : public shelltest::MainWindowFixture {
protected:
    // The browser the main window opens: twelve covers or four.
    explicit CoverBrowserFixture(bool twelveCovers) : m_twelveCovers(twelveCovers) {}

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        ResetBrowseState();
        imglstCurrent().clear();
        imglstNext().clear();
        imglstPrev().clear();
        options.Set(gblnAlbumCovers12, m_twelveCovers);
        options.Set(gblnAlbumCoverViewOnStartup, false);
        options.Set(gblnShowAlbumCoverFrames, true);
        options.Set(gblnAnimateCovers, false);
        options.Set(gblnAnimateScreens, false);
        options.Set(gblnUseAllCaps, false);
        options.Set(gblnReverseNames, false);
        options.Set(gblnCreditMode, false);
        options.Set(gblnKeyboardMappings, false);
        options.Set(gintCoverSortMode, 1);
        gblnSongsLoaded = false;
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        gblnSongsLoaded = false;
    }

    // The main window loaded at the canvas size, and its screen `name`.
    template <class Form>
    static Form* LoadWindowWith(const QString& name)
    {
        frmMain& window = LoadMainWindow();
        window.resize(kCanvasWidth, kCanvasHeight);
        return ScreenAs<Form>(name);
    }

private:
    bool m_twelveCovers;
};

} // namespace browsetest

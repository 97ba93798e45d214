#pragma once
// The album-cover finder as the browse screens and the album page hand over
// to it (the finder registers when built).
#include "player/shell/AlbumPageScreen.h"

#include <QString>

class CoverFinderScreen {
public:
    virtual ~CoverFinderScreen() = default;
    // Opens the finder for the album and searches the cover web service;
    // closing it shows the screen named by returnTo.
    virtual void FindCoversOnline(const AlbumSelection& album, const QString& returnTo) = 0;
    // Opens the finder for the album with a picture file of the operator's
    // choice as the new cover, without a web search.
    virtual void FindCoverLocally(const AlbumSelection& album, const QString& returnTo) = 0;
};

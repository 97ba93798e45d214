#pragma once
// The Now Playing screen (frmNowPlaying, player/nowplaying) as the main
// window drives it. (The class is NowPlayingScreenView: NowPlayingScreen
// names the now-playing panels elsewhere.) The screen registers itself when
// built (RegisterScreenInterface in player/base/ScreenInterface.h); callers
// ask ScreenOf<NowPlayingScreenView>() and do nothing when it is absent.
class NowPlayingScreenView {
public:
    virtual ~NowPlayingScreenView() = default;
    // The rating controls (thumbs down and up, the rating caption and its
    // picture) shown or hidden as ShowRatings says.
    virtual void ShowRatings(bool shown) = 0;
};

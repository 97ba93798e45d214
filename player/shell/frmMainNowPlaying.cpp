// The main window's now-playing bar, drawn from playback's model.
#include "common/PlayerSettings.h"
#include "platform/ButtonApi.h"
#include "player/base/ShellWidgets.h"
#include "platform/SkinnedButton.h"
#include "platform/Slider.h"
#include "player/base/CaptionPair.h"
#include "player/playback/NowPlayingModel.h"
#include "player/shell/frmMain.h"
#include "skins/CoverRendering.h"
#include "skins/SkinPaths.h"

#include <QAction>
#include <QFrame>

namespace {

// The hover picture serves as the pressed one too.
void SetPauseButtonPictures(QWidget* button, const QString& normal, const QString& hover)
{
    abmSetPicture(button, SkinFile(normal));
    abmSetPictureMouseOver(button, SkinFile(hover));
    abmSetPicturePressed(button, SkinFile(hover));
}

} // namespace

// Works out the bar afresh from the model and the settings on each call. Only the cover and the
// pause button's pictures are compared with the last draw, to spare loading their files again.
void frmMain::renderNowPlaying(const NowPlayingState& state)
{
    const bool song = state.hasSong;
    lnPlayback->setVisible(song);

    // A long artist and title is set smaller, then ends in an ellipsis,
    // never cut off mid-word at the bar's edge.
    FitCaptionPair(lblArtistTitle, lblArtistTitle2, state.artistTitle);
    SetShown({lblArtistTitle, lblArtistTitle2, sldSong, imgNowPlaying}, song && gblnShowProgressBar);
    // shownCover_ is kept when the song ends, so a next song with the same key reuses the picture
    // already in the label.
    if (song && SongCoverKey(state) != shownCover_) {
        RenderAlbumCover2(imgNowPlaying, state.fileName, state.coverAlbum, std::nullopt, true);
        shownCover_ = SongCoverKey(state);
    }
    // Set from code: the slider raises no seek for it.
    sldSong->setMaximum(state.songLength);
    sldSong->setValue(state.songPosition);
    sldSong->setEnabled(state.seekEnabled);

    SetCaptionPair(lblProgress, lblProgress2, state.timeText);
    SetShown({lblProgress, lblProgress2}, song && gblnTimeVisible);
    // The tick is the inverse of the flag: it is set while the time is switched off.
    mnuTimeVisible->setChecked(!gblnTimeVisible);

    // Next and Restart go away during a pause; the pause button below stays, as it is the way to
    // resume.
    SetShown({cmdNext}, song && !state.paused && gblnShowNextButton);
    SetShown({cmdRestart}, song && !state.paused && gblnShowRestartButton);
    SetShown({cmdPause}, song && gblnShowPauseButton);
    // shownPaused_ starts at -1, so the first draw sets the tooltip. If that draw is not paused,
    // the button keeps the pictures it was built with; the pause pictures are loaded only on
    // coming back from 1.
    if (int(state.paused) != shownPaused_) {
        if (state.paused)
            SetPauseButtonPictures(cmdPause, QStringLiteral("PlaySmall.bmp"), QStringLiteral("PlaySmall2.bmp"));
        else if (shownPaused_ == 1)
            SetPauseButtonPictures(cmdPause, QStringLiteral("PauseSmall.bmp"), QStringLiteral("PauseSmall2.bmp"));
        cmdPause->setToolTip(state.paused ? QStringLiteral("Play") : QStringLiteral("Pause"));
        shownPaused_ = int(state.paused);
    }
    SetShown({cmdMute}, song && gblnShowMuteButton);
    abmSetValue(cmdMute, state.muted ? 1 : 0);

    // An empty caption leaves the labels with their last text.
    if (!state.volumeCaption.isEmpty())
        SetCaptionPair(lblVol, lblVol2, state.volumeCaption);
    // Set only on a difference, so a redraw during a drag does not disturb the slider.
    if (sldVol->value() != state.volume)
        sldVol->setValue(state.volume);
    SetShown({lblVol, lblVol2, sldVol}, song && gblnShowVolume);

    SetShown({cmdNowPlaying}, song && gblnShowNowPlayingButton);
    SetShown({cmdLyrics}, song && state.lyricsAvailable && gblnShowLyricsButton);
}

/*
 * Keeps one now-playing state for the whole program; resetting it tells the views, while setting a
 * video surface emits nothing and survives a reset.
 */
#include "player/playback/NowPlayingModel.h"

#include <QWidget>

void NowPlayingModel::Reset()
{
    state_ = {};
    emit changed();
}

void NowPlayingModel::SetVideoSurface(NowPlayingPanel panel, QWidget* surface)
{
    surfaces_[PanelIndex(panel)] = surface;
}

QWidget* NowPlayingModel::VideoSurface(NowPlayingPanel panel) const
{
    return surfaces_[PanelIndex(panel)];
}

NowPlayingModel& NowPlaying()
{
    static NowPlayingModel model;
    return model;
}

void ResetNowPlayingState()
{
    NowPlaying().Reset();
}

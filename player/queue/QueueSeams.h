#pragma once
// Calls from the queue into other areas: playback, the main window and the
// screens that show the song playing. Each lands in one place here so the
// queue's own rules do not depend on which screens are built.
#include <QString>

#include <functional>

// The now-playing head (entry 0) in the captions the screens show.
struct NowPlayingHead {
    bool HasEntry = false;
    QString FileName;
    QString Album;        // caption form, for the cover's tool tip
    QString ArtistCaption; // display artist (reversed with ReverseNames), caption form
    QString ArtistTag;     // stored artist, caption form, never reversed
    QString TitleCaption;
    QString AlbumCaption;
    QString WindowTitle;   // the title part of "Now Playing - artist - title"
};

// Listeners: the artist, Now Playing and lyrics screens register one to be
// told the head after every ResetQueue; the main window one to be told the
// queue count caption after every change of the count. Each returns an id
// for RemoveQueueListener.
int AddNowPlayingListener(std::function<void(const NowPlayingHead&)> listener);
int AddQueueCountListener(std::function<void(const QString& caption)> listener);
void RemoveQueueListener(int id);
void NotifyNowPlaying(const NowPlayingHead& head);
void NotifyQueueCount(const QString& caption);

// The head's captions from entry 0 (empty when the queue is).
NowPlayingHead CurrentNowPlayingHead();

// Whole seconds left of the song playing (kept by the playback tick).
qint32 QueueSecondsLeftOfSong();

// Starts entry 0 (PlaySong) and, unless muted, sets both players' volume
// from the main window's slider.
void StartQueueHead();
// The main window's added-to-queue notice and credits display.
void ShowQueueAddedMessage(const QString& message);
void RefreshCreditsDisplay();
// A key released on one of the queue's windows (the credit keys).
void ForwardKeyUp(int keyCode, int shift);
// Idle reset after a command.
void QueueResetInactivity(bool fromClick);

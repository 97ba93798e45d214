#include "player/playback/QueuePlayer.h"

#include "common/PlayerSettings.h"
#include "platform/AudioControl.h"
#include "player/playback/MissingSongs.h"
#include "player/playback/NowPlayingDisplays.h"
#include "player/playback/PlaybackEngine.h"
#include "player/playback/PlaybackState.h"
#include "player/playback/RandomPicks.h"
#include "player/playback/VideoObjects.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

bool Sounds(const AudioControl& control, int player)
{
    return control.GetPlayerStatus(player) != AudioControl::StatusStopped;
}

// The player of the two that fades in: the one not holding entry 0; when
// both or neither do, the one that has played less (player 1 on a tie), as
// the playback tick tells entry 0's player.
int FadingInPlayer(const AudioControl& control, const PlayQueue& queue)
{
    const std::optional<QueueEntry> entry = queue.Head();
    const QString head = entry ? entry->FileName : QString();
    const bool head0 = control.LoadedSound(0) == head;
    if (head0 != (control.LoadedSound(1) == head))
        return head0 ? 1 : 0;
    return control.GetCurrentPos(1) > control.GetCurrentPos(0) ? 0 : 1;
}

bool VideoSounds()
{
    const clsMusic* video = gobjVideoFullScreen;
    return video && (video->State() == 1 || video->State() == 2);
}

// Entry 0 is heard already (playing or paused).
bool HeadSounds(const QueueEntry& head)
{
    if (!IsMp3File(head.FileName))
        return VideoSounds();
    for (int player : {0, 1})
        if (gRor3ez1 && Sounds(*gRor3ez1, player) && gRor3ez1->LoadedSound(player) == head.FileName)
            return true;
    return false;
}

bool TakesEntryIn(const QueueChanges& changes)
{
    const auto& records = changes.Records();
    return std::any_of(records.begin(), records.end(), [](const QueueChange& change) {
        return change.kind == QueueChangeKind::Added || change.kind == QueueChangeKind::Loaded;
    });
}

} // namespace

QueuePlayer::QueuePlayer(PlayQueue& queue) : m_queue(queue) {}

void QueuePlayer::QueueChanged(const PlayQueue&, const QueueChanges& changes)
{
    // What sounds must still be what the queue holds.
    StopFadeInOffTheQueue();
    if (ShouldStart(changes))
        StartHeadAtSliderVolume();
    else if (changes.NextChanged() && gblnPlaying)
        PrepareNextSong();
    // A cut belongs to the move it was asked for.
    if (changes.HeadChanged())
        m_cut = false;
}

bool QueuePlayer::MayStart() const
{
    if (m_holds > 0 || WaitingForMusicFolder())
        return false;
    const std::optional<QueueEntry> head = m_queue.Head();
    return head && head->Serial != m_failedHead;
}

bool QueuePlayer::Idle() const
{
    return !gblnPlaying && !HeadSounds(*m_queue.Head());
}

bool QueuePlayer::ShouldStart(const QueueChanges& changes) const
{
    if (!MayStart())
        return false;
    // A new head starts, also one the fade has already brought in (its
    // start shows it and records its play); whatever else still sounds is
    // no song of the queue's and gives way. A song taken in starts the head
    // only when nothing plays.
    if (changes.HeadChanged())
        return true;
    return TakesEntryIn(changes) && Idle();
}

void QueuePlayer::StartHead(SongStart start)
{
    const std::optional<QueueEntry> head = m_queue.Head();
    if (!head)
        return;
    const StartOutcome outcome = PlaySong({*head, std::exchange(m_cut, false) ? SongStart::Cut : start});
    m_failedHead = outcome == StartOutcome::MovesOn ? head->Serial : 0;
}

void QueuePlayer::StartHeadAtSliderVolume()
{
    // The Auto DJ's start keeps the Auto DJ's level (the start clears the mark).
    const bool autoDJLevel = gblnAutoDJTriggered;
    StartHead();
    if (gblnMuted || autoDJLevel || !gRor3ez1)
        return;
    const int volume = static_cast<int>(std::nearbyint(VolumeSliderValue()));
    gRor3ez1->SetPlayerVolume(0, volume);
    gRor3ez1->SetPlayerVolume(1, volume);
}

void QueuePlayer::PlayIfIdle()
{
    if (MayStart() && Idle())
        StartHeadAtSliderVolume();
}

void QueuePlayer::PlayNow()
{
    if (m_queue.Count() < 2)
        return;
    if (WaitingForMusicFolder()) {
        // Nothing sounds, and the song that waits is paid for: the pick goes
        // in front of it, and the wait starts the pick once it can.
        m_queue.Move(1, 0);
        return;
    }
    const PlayQueue::Batch oneChange(m_queue);
    StopSoundingPlayers();
    NextSong(SongStart::Cut);
}

void QueuePlayer::Skip()
{
    if (gRor3ez1) {
        gRor3ez1->StopSound(0);
        gRor3ez1->StopSound(1);
    }
    StopVideoObjects();
    HideFullScreenButtons();
    NextSong(SongStart::Cut);
    if (!m_queue.Empty())
        WriteNowPlayingLabels();
    PrePickUpNext();
    gdblNowPlayingIdle = 0;
}

void QueuePlayer::FadeInNext(AudioControl& control, int incoming)
{
    control.SetPlayerVolume(incoming, 0);
    if (m_queue.Count() == 1 && gblnRandomMode)
        QueueRandomSong();
    const std::optional<QueueEntry> next = m_queue.Next();
    if (!next)
        return;
    const QString file = next->FileName;
    if (file == m_failedIncoming)
        return;
    control.LoadSoundFast(incoming, file);
    if (control.PlaySound(incoming) == AudioControl::Ok) {
        gblnPlaying = true;
        m_failedIncoming.clear();
    } else {
        m_failedIncoming = file;
    }
}

void QueuePlayer::StopFadeInOffTheQueue()
{
    AudioControl* control = gRor3ez1;
    // A paused fade counts too: its resume would bring the old song back.
    if (!control || !Sounds(*control, 0) || !Sounds(*control, 1))
        return;
    const int incoming = FadingInPlayer(*control, m_queue);
    const std::optional<QueueEntry> next = m_queue.Next();
    if (next && control->LoadedSound(incoming) == next->FileName)
        return;
    control->StopSound(incoming);
    // The new entry 1 loads meanwhile, so that the tick's start costs no wait.
    PrepareNextSong();
}

void QueuePlayer::Reset()
{
    m_cut = false;
    m_failedHead = 0;
    m_failedIncoming.clear();
}

namespace {
QueuePlayer* gQueuePlayer = nullptr;
}

QueuePlayer& TheQueuePlayer()
{
    if (!gQueuePlayer)
        qFatal("the queue's player is used before the program's assembly handed it in");
    return *gQueuePlayer;
}

void UseQueuePlayer(QueuePlayer* player) { gQueuePlayer = player; }

void ResetQueuePlayer()
{
    if (gQueuePlayer)
        gQueuePlayer->Reset();
}

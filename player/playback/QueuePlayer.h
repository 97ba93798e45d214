#pragma once
// The one owner of what plays. Whoever changes the play queue only says
// what the queue holds; this listener of the queue decides what sounds, and
// it is the only code that starts, cuts, readies or fades in a song:
// - entry 0 is another song, or a song came in, while nothing plays: entry 0
//   starts (a compound action is one batch of the queue, so it starts once);
// - entry 1 changed while it fades in: the fading-in song gives way, and
//   the fade takes whatever entry 1 now is;
// - a cut (PLAY NOW!!, the skip): both players stop and the new entry 0
//   starts without a crossfade.
// A head that is missing or will not load is dealt with once: one refund or
// one failed start, and one move on, whatever action met it.
#include "player/queue/PlayQueue.h"

class AudioControl;

// How a start treats a player still sounding: under crossfade the fade may
// already have started the entry (MayCrossfade); a cut stops both players
// and starts the entry afresh whatever the crossfade option holds.
enum class SongStart { MayCrossfade, Cut };

// The song to start: the queue's head as it is now, and how.
struct HeadToStart {
    QueueEntry entry;
    SongStart start = SongStart::MayCrossfade;
};

class QueuePlayer final : public QueueListener {
public:
    explicit QueuePlayer(PlayQueue& queue);
    QueuePlayer(const QueuePlayer&) = delete;
    QueuePlayer& operator=(const QueuePlayer&) = delete;

    void QueueChanged(const PlayQueue& queue, const QueueChanges& changes) override;

    // PLAY NOW!!, once its pick stands as entry 1 (inside the action's
    // batch, so that the pick and its start are one change): the song
    // playing is cut off and leaves the queue as at its end, and the pick
    // starts when the change is told. While the queue waits for its music
    // folder nothing is cut: the pick goes in front of the song that waits,
    // which stays paid for and plays after it.
    void PlayNow();
    // The skip (Next): whatever sounds stops, paused or in a fade, and also
    // when the queue ends with it; the queue moves on, and its new head
    // starts afresh, never in a crossfade, once the move is told.
    void Skip();
    // Starts entry 0 when nothing plays: random mode switched on, the music
    // folder back.
    void PlayIfIdle();
    // Starts entry 0 now, whatever plays, at the start's own volume (the
    // slider's, or the Auto DJ's level). Nothing with an empty queue.
    void StartHead(SongStart start = SongStart::MayCrossfade);
    // The next song's start during a fade: entry 1, silent, on the idle
    // player (a random song first when random mode has nothing else queued).
    void FadeInNext(AudioControl& control, int player);
    // The fade is over (or none runs): the next one tries every file again.
    void FadeOver() { m_failedIncoming.clear(); }
    // The next start stops both players whatever the crossfade option holds
    // (the move to the next song of PLAY NOW!!).
    void CutAtNextStart() { m_cut = true; }

    // While a hold lives the queue's changes start nothing: History's Play
    // Next, which never starts playback, a stop after failed starts, and a
    // test's set-up of the queue.
    class Hold {
    public:
        explicit Hold(QueuePlayer& player) : m_player(player) { ++m_player.m_holds; }
        ~Hold() { --m_player.m_holds; }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        QueuePlayer& m_player;
    };

    // Forgets a pending cut and the head whose start failed (tests).
    void Reset();

private:
    // Nothing holds the owner still, the queue has a head, and it is not
    // the one whose failed start is being dealt with.
    bool MayStart() const;
    // Nothing plays and entry 0 is not heard (MayStart first).
    bool Idle() const;
    bool ShouldStart(const QueueChanges& changes) const;
    // StartHead, then, unless muted or started by the Auto DJ at its own
    // level, both players at the volume slider's value rounded half to even.
    void StartHeadAtSliderVolume();
    void StopFadeInOffTheQueue();

    PlayQueue& m_queue;
    int m_holds = 0;
    bool m_cut = false;
    // The head whose start failed and whose move on is under way: never
    // started again, so that it is refunded and counted once.
    quint64 m_failedHead = 0;
    // The incoming file that would not load in this fade: tried once, not
    // on every tick.
    QString m_failedIncoming;
};

// The owner the program plays through. The assembly makes it with the
// queue, registers it as the queue's first listener and hands it in here.
QueuePlayer& TheQueuePlayer();
void UseQueuePlayer(QueuePlayer* player);
// The installed owner's Reset(); nothing without one.
void ResetQueuePlayer();

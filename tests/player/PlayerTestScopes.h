#pragma once
// Scope objects for the player's tests. Each one puts something in place
// for the life of the scope and restores what was there before, even when
// an assertion leaves the test early.
#include "platform/AudioControl.h"
#include "platform/Twips.h"
#include "player/base/ScreenRegistry.h"
#include "player/playback/PlaybackController.h"
#include "player/playback/PlaybackState.h"

#include <QWidget>

namespace playertest {

// The worker form's audio control (gRor3ez1) for one scope: tests put the
// shared recording fake (tests/support/FakeAudioControl.h) under the real
// playback engine.
class ScopedAudioControl {
public:
    explicit ScopedAudioControl(AudioControl* control) : m_previous(gRor3ez1)
    {
        gRor3ez1 = control;
        ThePlaybackController().AttachAudioControl(control);
    }
    ~ScopedAudioControl()
    {
        ThePlaybackController().Timer1.stop();
        gRor3ez1 = m_previous;
        ThePlaybackController().AttachAudioControl(m_previous);
    }
    ScopedAudioControl(const ScopedAudioControl&) = delete;
    ScopedAudioControl& operator=(const ScopedAudioControl&) = delete;

private:
    AudioControl* m_previous;
};

// A global set to a value for one scope: ScopedValue keep(gblnPlaying, true).
template <class T>
class ScopedValue {
public:
    ScopedValue(T& variable, T value) : m_variable(variable), m_previous(variable) { m_variable = std::move(value); }
    ~ScopedValue() { m_variable = std::move(m_previous); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& m_variable;
    T m_previous;
};

// A plain widget of the main window's screen-host size that stands in as
// the screen host for one scope. Screens built on it are forgotten when
// the scope ends and deleted with the widget.
class ScopedScreenHost {
public:
    ScopedScreenHost()
    {
        host.resize(TwipsToPixels(kScreenHostWidthTwips), TwipsToPixels(kScreenHostHeightTwips));
        SetScreenHost(&host);
    }
    ~ScopedScreenHost()
    {
        ForgetBuiltScreens();
        SetScreenHost(nullptr);
    }
    ScopedScreenHost(const ScopedScreenHost&) = delete;
    ScopedScreenHost& operator=(const ScopedScreenHost&) = delete;

    // The screen `name` built on the host (as its registration builds it),
    // or null when it is not a Form.
    template <class Form>
    Form* Build(const QString& name)
    {
        return qobject_cast<Form*>(BuildScreen(name, &host));
    }

    QWidget host;
};

} // namespace playertest

// The play queue as the tests read and set it: every change goes through
// the queue itself, so its listeners hear of it as they do in the program.
// A queue set up whole is a test's starting point, not a patron's pick: it
// starts no song (the queue's owner holds still while it is put in place).
#include "player/playback/QueuePlayer.h"
#include "player/queue/PlayQueue.h"

#include <vector>

inline const std::vector<QueueEntry>& QueueEntries() { return ThePlayQueue().Entries(); }
inline void SetQueue(const std::vector<QueueEntry>& entries)
{
    const QueuePlayer::Hold setUp(TheQueuePlayer());
    ThePlayQueue().Load(entries);
}
inline void ClearQueue() { SetQueue({}); }
// The queue's entries changed as a whole (a set-up that no screen makes):
// the queue is loaded again with the edited copy.
template <class Edit>
void EditQueue(Edit edit)
{
    std::vector<QueueEntry> entries = QueueEntries();
    edit(entries);
    SetQueue(entries);
}
inline void ResizeQueue(std::size_t n)
{
    EditQueue([n](std::vector<QueueEntry>& entries) { entries.resize(n); });
}

// A queue of its own for one scope, with its owner of what plays and its
// table saver, made and handed to each other as the program's assembly
// does, over the test's own program folder; the program's set comes back
// when the scope ends.
#include "player/queue/QueueTable.h"

class ScopedQueueSet {
public:
    ScopedQueueSet()
        : m_queue(&ThePlayQueue()), m_player(&TheQueuePlayer()), m_saver(&TheQueueTableSaver()), player(queue)
    {
        queue.AddListener(&player);
        queue.AddListener(&saver);
        UsePlayQueue(&queue);
        UseQueuePlayer(&player);
        UseQueueTableSaver(&saver);
    }
    ~ScopedQueueSet()
    {
        UsePlayQueue(m_queue);
        UseQueuePlayer(m_player);
        UseQueueTableSaver(m_saver);
    }
    ScopedQueueSet(const ScopedQueueSet&) = delete;
    ScopedQueueSet& operator=(const ScopedQueueSet&) = delete;

private:
    PlayQueue* m_queue;
    QueuePlayer* m_player;
    QueueTableSaver* m_saver;

public:
    PlayQueue queue;
    QueuePlayer player;
    QueueTableSaver saver;
};

// A listener of the play queue for one scope: what it was told, in order.
class ScopedQueueListener : public QueueListener {
public:
    ScopedQueueListener() { ThePlayQueue().AddListener(this); }
    ~ScopedQueueListener() override { ThePlayQueue().RemoveListener(this); }
    ScopedQueueListener(const ScopedQueueListener&) = delete;
    ScopedQueueListener& operator=(const ScopedQueueListener&) = delete;

    void QueueChanged(const PlayQueue&, const QueueChanges& changes) override { told.push_back(changes); }

    std::vector<QueueChanges> told;
};

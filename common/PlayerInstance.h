#pragma once
// The player runs once per program folder. The running player holds a lock
// on a file in the program folder (released by the system however the
// player ends, so a killed player leaves no stale lock), and listens on a
// local channel through which a second start asks it to come forward.
#include <QObject>
#include <QString>

class QLocalServer;

// The lock file of a program folder.
QString PlayerLockFile(const QString& programFolder);

class PlayerInstanceLock {
public:
    enum class State {
        Owned,          // this process is the running player
        HeldByAnother,  // another player of this folder runs
        Unavailable     // the lock file cannot be made (read-only folder)
    };
    explicit PlayerInstanceLock(const QString& programFolder);
    ~PlayerInstanceLock();
    PlayerInstanceLock(const PlayerInstanceLock&) = delete;
    PlayerInstanceLock& operator=(const PlayerInstanceLock&) = delete;

    State state() const { return m_state; }

private:
    int m_fd = -1;
    State m_state = State::Unavailable;
};

// Whether a player of this program folder runs now.
bool PlayerIsRunning(const QString& programFolder);

// The running player's end of the channel: emits forwardRequested when a
// second start asks it to come forward.
class PlayerForwardChannel : public QObject {
    Q_OBJECT
public:
    explicit PlayerForwardChannel(const QString& programFolder, QObject* parent = nullptr);
    bool IsListening() const;

signals:
    void forwardRequested();

private:
    QLocalServer* m_server = nullptr;
};

// A second start's request; false when the running player did not take it.
bool AskRunningPlayerForward(const QString& programFolder);

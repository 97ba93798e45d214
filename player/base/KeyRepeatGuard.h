#pragma once
// A held key is one press. Under X11 a held key repeats as release-and-press
// pairs that share one time stamp; Qt marks such a release as a repeat only
// when the paired press has already arrived, so under load some repeats come
// as plain releases and a held credit key counts several times. The guard
// holds each spontaneous key release for a moment and drops it when the
// press of the same key with the same time stamp follows.
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

class QKeyEvent;

class KeyRepeatGuard : public QObject {
public:
    explicit KeyRepeatGuard(QObject* parent = nullptr);
    ~KeyRepeatGuard() override;

    // The application-wide filter: takes spontaneous key events only.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The steps, callable with built events: Release holds the release and
    // returns true (the event is swallowed); Press drops a held release of
    // the same key and time stamp; Flush delivers a held release now.
    bool Release(QObject* receiver, const QKeyEvent& event);
    void Press(const QKeyEvent& event);
    void Flush();
    bool Holding() const { return m_held != nullptr; }

private:
    QPointer<QObject> m_receiver;
    std::unique_ptr<QKeyEvent> m_held;
    QTimer m_timer;
};

// Installs one guard on the application (the player's real display only).
void InstallKeyRepeatGuard();
bool KeyRepeatGuardInstalled();

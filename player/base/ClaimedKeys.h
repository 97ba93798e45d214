#pragma once
// Keys the key rules take before any window does: a credit key in credit
// mode counts wherever the keyboard is (a text box, a drop-down and its
// open list, the on-screen keyboard, a dialog) and is typed into none of
// them. The application-wide filter swallows the key's press and hands its
// release, once per press, to the installed key rules; every other key
// goes its usual way to the window that has the keyboard.
#include "player/base/KeyRepeatGuard.h"

#include <QObject>

class ClaimedKeys : public QObject {
public:
    explicit ClaimedKeys(QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The repeats of a held claimed key, which the program-wide guard never
    // sees because the filter takes the key first.
    KeyRepeatGuard m_repeats;
};

// Installs the filter on the application once.
void InstallClaimedKeys();

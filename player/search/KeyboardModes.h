#pragma once
// What the on-screen keyboard's Enter does in the password modes: checking
// the operator password before a protected action, and setting a new one.
#include <QString>

// Runs the operation the password protected (queue, equalizer, history,
// options screens; minimise; shut down; restart, pause, next, mute).
// Operations without an action (10, 12, others) do nothing.
void RunPasswordOperation(int operation);

// Mode 4's Enter: true when the typed text matches the stored password,
// and then the operation has run.
bool CompletePasswordCheck(const QString& typed);

// Mode 5's Enter: an empty text clears the password, any other is stored
// as its salted hash in gstrPassword and the Password setting.
void StoreNewOperatorPassword(const QString& typed);

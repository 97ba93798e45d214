#pragma once
// Keys are stored as Windows virtual-key codes (A = 65, F2 = 113,
// Insert = 45). The option screens show them by name through one table, so
// a code survives being shown and stored again.
#include <QString>

class QKeyEvent;

// The table's code for a name (any letter case); 0 for ""; otherwise the
// character code of the first character as typed ("a" gives 97).
int KeyNameToCode(const QString& name);
// "" for 0; the table's name for a code in the table; otherwise the one
// character with that code (65 gives "A", 113 gives "q"). Codes outside
// 0..255 have no character and give "".
QString KeyCodeToName(int code);

// The virtual-key code of a Qt key (Qt::Key_*, with the keypad flag from
// the modifiers); 0 for a key without one.
int VirtualKeyFromQtKey(int qtKey, bool keypad = false);
int VirtualKeyFromEvent(const QKeyEvent& event);

/*
 * Maps keys to numbers in two separate ways: between stored codes and the names shown for them,
 * and from Qt key values to Windows virtual-key codes. KeyNameToCode and KeyCodeToName both search
 * one table through FindKey and fall back to plain characters when it has no match. The Qt
 * conversion does not read that table but has its own ranges and cases, so a key added to one side
 * is not known to the other.
 */
#include "player/base/KeyNames.h"

#include <QKeyEvent>

#include <array>
#include <utility>

namespace {

struct NamedKey {
    const char* name;
    int code;
};

// Looked up before the character fallback in both directions. Without its entry, code 46 would be
// shown as "." instead of "DELETE".
constexpr std::array<NamedKey, 24> kKeyNames{{
    {"BACKSPACE", 8}, {"ENTER", 13},   {"SHIFT", 16},   {"CTRL", 17},      {"ALT", 18},
    {"SPACEBAR", 32}, {"PAGEUP", 33},  {"PAGEDOWN", 34}, {"END", 35},      {"HOME", 36},
    {"INSERT", 45},   {"DELETE", 46},  {"*", 106},      {"+", 107},        {"-", 109},
    {"F3", 114},      {"F4", 115},     {"F5", 116},     {"F6", 117},       {"F7", 118},
    {"F8", 119},      {"F9", 120},     {"F10", 121},    {"F11", 122},
}};
constexpr NamedKey kF12{"F12", 123};

// Returns the first entry the test accepts, trying kF12 after the array, or nullptr when none
// fits. The pointer refers to a constant, so it stays valid after the call.
template <typename F>
const NamedKey* FindKey(F&& matches)
{
    for (const NamedKey& key : kKeyNames)
        if (matches(key))
            return &key;
    return matches(kF12) ? &kF12 : nullptr;
}

} // namespace

int KeyNameToCode(const QString& name)
{
    if (name.isEmpty())
        return 0;
    const NamedKey* key = FindKey([&](const NamedKey& k) {
        return name.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0;
    });
    if (key)
        return key->code;
    // The letter case is kept on purpose of the round trip: code 113 is not in the table and is
    // shown as "q", and "q" gives 113 again, while "Q" gives 81.
    return name.at(0).unicode();
}

QString KeyCodeToName(int code)
{
    if (code == 0)
        return {};
    const NamedKey* key = FindKey([&](const NamedKey& k) { return k.code == code; });
    if (key)
        return QString::fromLatin1(key->name);
    if (code < 0 || code > 255)
        return {};
    return QString(QChar(code));
}

int VirtualKeyFromQtKey(int qtKey, bool keypad)
{
    // The keypad goes first because its digits have the same Qt values as the top row: 5 gives 101
    // with the flag and 53 without. Keypad keys with no case here go on to the general rules
    // below.
    if (keypad) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return 96 + (qtKey - Qt::Key_0); // numpad 0..9
        switch (qtKey) {
        case Qt::Key_Asterisk: return 106;
        case Qt::Key_Plus: return 107;
        case Qt::Key_Minus: return 109;
        // Period and slash have a code only with the keypad flag; without it they end at the
        // default, 0.
        case Qt::Key_Period: return 110;
        case Qt::Key_Slash: return 111;
        case Qt::Key_Enter: return 13;
        default: break;
        }
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 65 + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return 48 + (qtKey - Qt::Key_0);
    // Relies on Qt numbering the function keys in sequence: F2 is 112 + 1 = 113.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    // Shift with a digit gives the digit's key, as the keyboard's own code
    // does (a US layout; '*' keeps its keypad meaning below).
    static constexpr std::array<std::pair<int, int>, 9> kShiftedDigits{{
        {Qt::Key_ParenRight, '0'}, {Qt::Key_Exclam, '1'}, {Qt::Key_At, '2'}, {Qt::Key_NumberSign, '3'},
        {Qt::Key_Dollar, '4'}, {Qt::Key_Percent, '5'}, {Qt::Key_AsciiCircum, '6'}, {Qt::Key_Ampersand, '7'},
        {Qt::Key_ParenLeft, '9'},
    }};
    for (const auto& [key, digit] : kShiftedDigits)
        if (qtKey == key)
            return digit;
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    default: return 0;
    }
}

int VirtualKeyFromEvent(const QKeyEvent& event)
{
    return VirtualKeyFromQtKey(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
}

/*
 * Keeps one handler per keyboard mode in a single static table, which a scope object can override
 * and later restore.
 */
#include "player/shell/KeyboardScreen.h"

#include <array>

namespace {

std::array<KeyboardModeHandler, 7>& Handlers()
{
    static std::array<KeyboardModeHandler, 7> handlers;
    return handlers;
}

} // namespace

void RegisterKeyboardMode(int mode, KeyboardModeHandler handler)
{
    if (mode >= 1 && mode <= 6)
        Handlers()[size_t(mode)] = std::move(handler);
}

const KeyboardModeHandler& KeyboardModeHandlerOf(int mode)
{
    // Modes outside 1 to 6, such as 0 or 7, share this empty handler.
    static const KeyboardModeHandler none;
    return mode >= 1 && mode <= 6 ? Handlers()[size_t(mode)] : none;
}

// The old handler is copied before the new one replaces it, so nested scopes must end in reverse
// order.
ScopedKeyboardMode::ScopedKeyboardMode(int mode, KeyboardModeHandler handler)
    : m_mode(mode), m_previous(KeyboardModeHandlerOf(mode))
{
    RegisterKeyboardMode(mode, std::move(handler));
}

ScopedKeyboardMode::~ScopedKeyboardMode()
{
    RegisterKeyboardMode(m_mode, std::move(m_previous));
}

#pragma once
// Typed screen interfaces. A screen that others drive publishes a small
// interface (an abstract class in the shell, e.g. KeyboardScreen) and
// registers its instance when it is built; callers ask for it by type and
// do nothing when the screen does not exist:
//
//     if (auto* keyboard = ScreenOf<KeyboardScreen>())
//         keyboard->ClearEntry();
//
// Tests put in a stand-in for one scope with ScopedScreenInterface.

template <class Interface>
struct ScreenInterfaceSlot {
    static Interface*& instance()
    {
        static Interface* registered = nullptr;
        return registered;
    }
};

// The registered screen of that interface, or nullptr.
template <class Interface>
Interface* ScreenOf()
{
    return ScreenInterfaceSlot<Interface>::instance();
}

// A screen registers itself when built and unregisters when destroyed.
template <class Interface>
void RegisterScreenInterface(Interface* screen)
{
    ScreenInterfaceSlot<Interface>::instance() = screen;
}

template <class Interface>
void UnregisterScreenInterface(Interface* screen)
{
    if (ScreenInterfaceSlot<Interface>::instance() == screen)
        ScreenInterfaceSlot<Interface>::instance() = nullptr;
}

// Registers a stand-in for the life of the scope and puts back what was
// registered before, even when an assertion leaves the test early.
template <class Interface>
class ScopedScreenInterface {
public:
    explicit ScopedScreenInterface(Interface* standIn) : m_previous(ScreenOf<Interface>())
    {
        RegisterScreenInterface(standIn);
    }
    ~ScopedScreenInterface() { ScreenInterfaceSlot<Interface>::instance() = m_previous; }
    ScopedScreenInterface(const ScopedScreenInterface&) = delete;
    ScopedScreenInterface& operator=(const ScopedScreenInterface&) = delete;

private:
    Interface* m_previous;
};

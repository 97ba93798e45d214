#pragma once
// How a screen plugs into the main window. The program's assembly
// (startup/PlayerAssembly.cpp) registers every form by name ("frmArtists",
// "frmHome", "frmQueue", ...) with a factory that builds the form as a child
// of the screen host. The main window builds every registered screen once at
// load, in its fixed order, and afterwards only shows and hides them
// (Navigation.h). A screen that is not registered is simply absent: showing
// it by name does nothing.
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

// The screen host is the area between the top bar, the navigation column and
// the now-playing bar on the 1024x768 canvas. Screens sit at (0, 0) in it;
// a screen designed larger is clipped at the host's edges.
inline constexpr int kScreenHostLeftTwips = 2040;
inline constexpr int kScreenHostWidthTwips = 13320;
// Height with the full-screen top bar (1620 twips); windowed it is 300
// twips taller (top bar 1320).
inline constexpr int kScreenHostHeightTwips = 8940;

using ScreenFactory = std::function<QWidget*(QWidget* host)>;

// Adds (or replaces) the factory of a screen.
void RegisterScreen(const QString& name, ScreenFactory factory);
void UnregisterScreen(const QString& name);
bool IsScreenRegistered(const QString& name);
QStringList RegisteredScreenNames();

// Builds the screen in the host unless it is built already; sets its
// objectName to the name and leaves it hidden. Returns the screen, or
// nullptr when no factory is registered (or the factory gave none).
QWidget* BuildScreen(const QString& name, QWidget* host);

// The built screen of that name, or nullptr (not registered, not built yet,
// or destroyed with its host).
QWidget* Screen(const QString& name);
template <class Form>
Form* ScreenAs(const QString& name)
{
    return qobject_cast<Form*>(Screen(name));
}
// The screen is built and not hidden.
bool IsScreenVisible(const QString& name);
// Every screen built so far, in build order.
QList<QWidget*> BuiltScreens();
// Drops the built screens (they die with their host; tests use this).
void ForgetBuiltScreens();

// The host that the main window builds the screens in; nullptr before the
// main window exists. Forms made on demand (option pages) are children of it.
QWidget* ScreenHost();
void SetScreenHost(QWidget* host);

/*
 * Keeps the factories of the screens by name, builds a screen on request and remembers the result.
 * BuildScreen first looks for a living form, then runs the factory and records the widget; the
 * lookups and the visibility test read that record. The state is held in function-local statics,
 * created on first use. Ownership of the forms stays with their Qt parent, because the record
 * holds only weak pointers.
 */
#include "player/base/ScreenRegistry.h"

#include <QMap>
#include <QPointer>

#include <vector>

namespace {

QMap<QString, ScreenFactory>& Factories()
{
    static QMap<QString, ScreenFactory> factories;
    return factories;
}

struct BuiltScreen {
    QString name;
    // Turns null when the widget is destroyed, so the lookups skip the entry and BuildScreen can
    // build that name again.
    QPointer<QWidget> form;
};

std::vector<BuiltScreen>& Built()
{
    static std::vector<BuiltScreen> built;
    return built;
}

QPointer<QWidget>& Host()
{
    static QPointer<QWidget> host;
    return host;
}

} // namespace

void RegisterScreen(const QString& name, ScreenFactory factory)
{
    // An empty factory removes the name, so a stored factory can be called without a test.
    if (factory)
        Factories().insert(name, std::move(factory));
    else
        Factories().remove(name);
}

void UnregisterScreen(const QString& name)
{
    Factories().remove(name);
}

bool IsScreenRegistered(const QString& name)
{
    return Factories().contains(name);
}

QStringList RegisteredScreenNames()
{
    // QMap keys come out sorted by name, not in the order of registration.
    return Factories().keys();
}

QWidget* BuildScreen(const QString& name, QWidget* host)
{
    // This comes before the host test: a screen already built is returned even for a null or
    // different host.
    if (QWidget* existing = Screen(name))
        return existing;
    const auto it = Factories().constFind(name);
    if (it == Factories().constEnd() || !host)
        return nullptr;
    QWidget* form = (*it)(host);
    if (!form)
        return nullptr;
    if (form->parentWidget() != host)
        form->setParent(host);
    form->setObjectName(name);
    form->hide();
    Built().push_back({name, form});
    return form;
}

QWidget* Screen(const QString& name)
{
    for (const BuiltScreen& screen : Built())
        if (screen.name == name && screen.form)
            return screen.form;
    return nullptr;
}

QList<QWidget*> BuiltScreens()
{
    QList<QWidget*> screens;
    for (const BuiltScreen& screen : Built())
        if (screen.form)
            screens.append(screen.form);
    return screens;
}

void ForgetBuiltScreens()
{
    Built().clear();
}

QWidget* ScreenHost()
{
    return Host();
}

void SetScreenHost(QWidget* host)
{
    Host() = host;
}

bool IsScreenVisible(const QString& name)
{
    const QWidget* form = Screen(name);
    // Tests the form's own hidden flag, so a shown form counts even while its host is not on
    // display.
    return form && !form->isHidden();
}

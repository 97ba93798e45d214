/*
 * Keeps the table from tile to page factory and makes pages from it. Before a new page is made, an
 * open one of the same form is scheduled for deletion; it is found by searching the live widgets,
 * so no page pointer is stored here.
 */
#include "player/options/OptionPages.h"

#include "player/options/OptionPage.h"

#include <QApplication>
#include <QPointer>

#include <map>

namespace {

struct Entry {
    QString form;
    OptionPageFactory factory;
};

std::map<int, Entry>& Pages()
{
    // Built on first use, so registration works even from another file's static initialiser.
    static std::map<int, Entry> pages;
    return pages;
}

} // namespace

void RegisterOptionPage(int tile, const QString& form, OptionPageFactory factory)
{
    // Registering a tile again replaces its earlier entry.
    Pages()[tile] = {form, std::move(factory)};
}

bool HasOptionPage(int tile)
{
    return Pages().count(tile) > 0;
}

QString OptionPageForm(int tile)
{
    const auto it = Pages().find(tile);
    return it == Pages().end() ? QString() : it->second.form;
}

OptionPage* MakeOptionPage(int tile, QWidget* parent)
{
    const auto it = Pages().find(tile);
    if (it == Pages().end() || !it->second.factory)
        return nullptr;
    if (OptionPage* open = OpenOptionPage(it->second.form))
        open->deleteLater();
    return it->second.factory(parent);
}

OptionPage* OpenOptionPage(const QString& form)
{
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* page = qobject_cast<OptionPage*>(widget);
        if (page && page->objectName() == form && !page->property("closing").toBool())
            return page;
    }
    return nullptr;
}

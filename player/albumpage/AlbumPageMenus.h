#pragma once
// How the album page pops up its menus: at the pointer, modal, the chosen
// entry's handler running before the popup returns. Tests choose an entry
// (or none) for one scope instead of a real popup.
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QMenu;

// Pops the menu up at the pointer and triggers the chosen entry.
void PopupPageMenu(QMenu* menu);

// Picks the entry of that objectName (or nothing for ""), and records the
// visible entries' texts of each menu popped up.
class ScopedPopupChoice {
public:
    explicit ScopedPopupChoice(QString entryName);
    ~ScopedPopupChoice();
    ScopedPopupChoice(const ScopedPopupChoice&) = delete;
    ScopedPopupChoice& operator=(const ScopedPopupChoice&) = delete;
    int Popups() const { return m_popups; }
    QStringList LastEntries() const { return m_entries; }

private:
    QString m_entry;
    int m_popups = 0;
    QStringList m_entries;
    std::function<void(QMenu*)> m_previous;
};

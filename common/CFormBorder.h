#pragma once
// Changes the frame of one top-level window while the program runs: title
// bar, control box, minimise/maximise buttons, sizing, tool-window look,
// task-bar presence, top-most placement; keeps a system menu whose items can
// be greyed and removed; and can let the user drag the window by its client
// area and open the system menu with a right click there. The frame state
// lives in the window (its flags and properties), not in this object.
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

class QMainWindow;

// System-menu item ids.
inline constexpr int SC_SIZE = 61440;
inline constexpr int SC_MOVE = 61456;
inline constexpr int SC_MINIMIZE = 61472;
inline constexpr int SC_MAXIMIZE = 61488;
inline constexpr int SC_CLOSE = 61536;
inline constexpr int SC_RESTORE = 61728;
// A greyed item carries its id with this bit cleared.
inline constexpr int kDisabledIdMask = 0x8000;

// The system menu of one window: Restore, Move, Size, Minimize, Maximize, a
// separator and Close.
class SystemMenu {
public:
    struct Item {
        int id = 0;          // 0 for the separator
        bool enabled = true; // false: greyed
        QString text;
        bool separator() const { return id == 0; }
    };

    static SystemMenu Standard();

    // The position of the first item whose id is `id`, or `id` with the
    // disabled bit cleared; -1 when there is none.
    int FindItem(int id) const;
    // Enables or greys the item; a greyed item gets the altered id, and the
    // same id enables it again. An id the menu does not hold changes nothing.
    void EnableItem(int id, bool enabled);
    // True when the item is enabled or not in the menu.
    bool IsEnabled(int id) const;
    // Removes the item whose id is exactly `id`; for SC_CLOSE the item just
    // above it (its separator) goes as well.
    void RemoveItem(int id);

    const std::vector<Item>& items() const { return items_; }

private:
    std::vector<Item> items_;
};

class CFormBorder : public QObject {
    Q_OBJECT
public:
    explicit CFormBorder(QObject* parent = nullptr);
    ~CFormBorder() override;

    bool AutoDrag() const { return m_autoDrag; }
    void setAutoDrag(bool value) { m_autoDrag = value; }
    bool AutoSysMenu() const { return m_autoSysMenu; }
    void setAutoSysMenu(bool value) { m_autoSysMenu = value; }

    // The attached window (a main window is the "MDI" kind). Attaching
    // anything that is not a top-level window leaves hwnd 0 and keeps the
    // previous references.
    QWidget* Client() const;
    void setClient(QObject* form);

    bool ControlBox() const;
    void setControlBox(bool value);
    bool MaxButton() const;
    void setMaxButton(bool value);
    bool MinButton() const;
    void setMinButton(bool value);
    bool Moveable() const;
    void setMoveable(bool value);
    bool Sizeable() const;
    void setSizeable(bool value);
    bool ShowInTaskbar() const;
    void setShowInTaskbar(bool value);
    bool Titlebar() const;
    void setTitlebar(bool value);
    bool ToolWindow() const;
    void setToolWindow(bool value);
    bool TopMost() const;
    void setTopMost(bool value);
    bool WhatsThisButton() const;
    void setWhatsThisButton(bool value);

    // The attached window's native id; 0 when nothing is attached.
    qint64 hwnd() const;
    QWidget* window() const { return m_window; }

    void EnableMenuItem(int MenuItem, bool Enabled);
    void Redraw();
    void RemoveMenuItem(int MenuItem);
    // Opens the system menu at a screen point (16-bit signed coordinates).
    void ShowSysMenu(int x, int y);

    // The attached window's system menu (empty copy when none is attached),
    // and the last pop-up menu ShowSysMenu opened (for tests).
    SystemMenu sysMenu() const;
    QMenu* lastSysMenuPopup() const { return m_popup; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Qt::WindowFlags EffectiveFlags() const;
    void ChangeFlags(Qt::WindowFlags set, Qt::WindowFlags clear);
    void FreezeWindowType();
    void ApplyWindowType();
    SystemMenu* Menu() const;
    void RunMenuCommand(int id);
    void BeginDrag(const QPointF& globalPos);

    QPointer<QWidget> m_Client;
    // Held as a widget: the filter compares it with objects being destroyed,
    // which must not be cast to the main-window type any more.
    QPointer<QWidget> m_MdiClient;
    QPointer<QWidget> m_window; // the window the frame calls act on
    bool m_autoSysMenu = false;
    bool m_autoDrag = false;
    bool m_dragging = false;
    QPoint m_dragOffset;
    QPointer<QMenu> m_popup;
};

// The player's frame object for its main window.
inline QPointer<CFormBorder> gobjFormBorder;

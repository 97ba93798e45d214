#pragma once
// The base of every player screen and pop-up window. It gives each one the
// same footing: the design size in twips, focus and mouse tracking, key
// releases passed to the key rules once per press (auto-repeat dropped, so a
// held credit key counts once), pointer moves and presses reported as
// activity, a background picture painted under the controls, and the
// screen's skin routine registered for re-skins.
//
// A form derives from ScreenBase, builds its controls in its constructor and
// overrides Form_KeyUp / Form_MouseMove only when it does more than the
// default.
#include "skins/SkinScreens.h"

#include <QPixmap>
#include <QWidget>

#include <functional>

class QKeyEvent;

class ScreenBase : public QWidget {
    Q_OBJECT
public:
    // widthTwips/heightTwips: the design size (0 keeps the widget's size).
    ScreenBase(QWidget* parent, int widthTwips, int heightTwips, Qt::WindowFlags flags = {});

    // The picture drawn at the top-left corner under the controls; a null
    // picture paints only the palette's window colour.
    void SetBackground(const QPixmap& picture);
    // The first of base.bmp, .jpg, .gif of the active skin that loads as
    // the background; false (background unchanged) when none does.
    bool SetSkinBackground(const QString& baseName);
    const QPixmap& Background() const { return m_background; }

    // Resizes to the design size in twips.
    void SetSizeTwips(int widthTwips, int heightTwips);

    // Registers this screen's skin routine for the re-skin step.
    static void RegisterSkinStep(SkinStep step, ScreenSkinRoutine routine);

    // Library work that waits for the screen to be seen: `fill` runs now
    // when the screen is visible, else just before it is next shown (or
    // when a reader of its lists asks with FillNow). A screen built hidden
    // at start-up so costs nothing until the patron first reaches it. A
    // later call replaces a fill still waiting.
    void FillWhenShown(std::function<void()> fill);
    // Runs a waiting fill at once; nothing when none waits.
    void FillNow();
    // Forgets a waiting fill (the screen has just been filled in full).
    void DropWaitingFill() { m_waitingFill = {}; }
    bool FillWaits() const { return static_cast<bool>(m_waitingFill); }

    // The key rules' entry: by default every released key goes to the
    // installed key rules.
    virtual void Form_KeyUp(int keyCode, int shift);
    // The idle reset's entry: by default a move resets the idle counts
    // without parking the pointer.
    virtual void Form_MouseMove();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QPixmap m_background;
    std::function<void()> m_waitingFill;
};

// The Windows virtual-key code of a released key (0 when it has none) and
// the shift state as the key rules take it (1 Shift, 2 Ctrl, 4 Alt).
int VirtualKeyOf(const QKeyEvent* event);
int ShiftStateOf(const QKeyEvent* event);

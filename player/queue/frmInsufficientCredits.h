#pragma once
// The Not Enough Credits window: shown beside the screen when a pick costs
// more credits than the patron has; closes itself after five ticks or a
// click, and passes keys on so credit keys still count while it shows.
#include "player/base/ScreenBase.h"
#include <QWidget>

class QLabel;
class QTimer;

class frmInsufficientCredits : public ScreenBase {
    Q_OBJECT
public:
    explicit frmInsufficientCredits(QWidget* parent = nullptr);

    // Ticks since the window was loaded.
    int ticks() const { return m_ticks; }

    void Timer1_Timer();
    // Every click on the window or its pictures and labels closes it.
    void Unload();

    QTimer* Timer1 = nullptr;
    QWidget* Shape1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblOperation = nullptr;
    QLabel* Label2 = nullptr;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_ticks = 0;
    bool m_unloading = false;
};

// The window while it is loaded, else nullptr.
frmInsufficientCredits* InsufficientCreditsWindow();
// Loads the window when it is not loaded (a fresh tick count), empties its
// operation line and brings it forward, not modal.
void ShowInsufficientCredits();

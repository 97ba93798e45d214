#pragma once
// The screen-saver window: black, full screen, with a framed animated
// picture drifting diagonally and bouncing off the screen's edges. A click
// on the black closes it (and parks the pointer on a touch screen); a click
// on the frame or the picture in it closes it too; keys work as on every
// screen.
#include "player/base/ScreenBase.h"
#include "player/startup/ScreenSaverMotion.h"

#include <QWidget>

class QLabel;
class QMovie;
class QTimer;

class frmScreensaver : public ScreenBase {
    Q_OBJECT
public:
    explicit frmScreensaver(QWidget* parent = nullptr);
    ~frmScreensaver() override;

    void Form_Load();
    void Timer1_Timer();
    void Form_Click();
    // The frame and its four bands.
    void picMain_Click();
    // A pointer drifting over the saver is no activity: only a click or a
    // key ends it.
    void Form_MouseMove() override {}

    const ScreenSaverFrame& Frame() const { return m_frame; }
    // The screen's size in twips the frame bounces in; tests may set it.
    void SetScreenTwips(int width, int height);

    QWidget* picMain = nullptr;
    QLabel* WebBrowser1 = nullptr;
    QWidget* picTop = nullptr;
    QWidget* picLeft = nullptr;
    QWidget* picBottom = nullptr;
    QWidget* picRight = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Close();

    ScreenSaverFrame m_frame;
    QMovie* m_movie = nullptr;
    int m_screenWidthTwips = 15360;
    int m_screenHeightTwips = 11520;
};

#pragma once
// The borderless full-screen video window: its picture box hosts the
// picture of the video that carries the sound. It is only ever hidden and
// shown again; hiding it leaves the video playing.
#include <QPointer>
#include <QWidget>

class SkinnedButton;

class frmFullScreenVideo : public QWidget {
    Q_OBJECT
public:
    explicit frmFullScreenVideo(QWidget* parent = nullptr);

    QWidget* picVideo = nullptr;
    SkinnedButton* cmdClose = nullptr;

    // The Full Screen buttons' placement: at 0,0 with the picture at 24,24,
    // 976 x 720.
    void PlaceForFullScreenButton();
    // The second-monitor placement: the window 1024 pixels right of the
    // first screen's origin, the picture filling it.
    void PlaceOnSecondMonitor();
    // True in the Full Screen buttons' placement (left edge at 0).
    bool InFullScreenPlacement() const;

    // Close acts only in the Full Screen buttons' placement.
    void cmdClose_Click();
    void picVideo_Click();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
};

// The window, created hidden on first use.
frmFullScreenVideo* FullScreenVideo();
// Whether it exists and is visible (does not create it).
bool FullScreenVideoVisible();
// Deletes it at shut-down.
void UnloadFullScreenVideo();

#pragma once
// The borderless full-screen video window: its picture box hosts the
// picture of the video that carries the sound. It is only ever hidden and
// shown again; hiding it leaves the video playing.
#include "player/base/ScreenBase.h"
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

class SkinnedButton;

class frmFullScreenVideo : public ScreenBase {
    Q_OBJECT
public:
    explicit frmFullScreenVideo(QWidget* parent = nullptr);

    QWidget* picVideo = nullptr;
    SkinnedButton* cmdClose = nullptr;

    // The Full Screen buttons' placement: at 0,0 with the picture at 24,24,
    // 976 x 720.
    void PlaceForFullScreenButton();
    // The video-screen placement: on the second screen when there is one,
    // else on the primary, the picture filling the window.
    void PlaceOnSecondMonitor();
    // True in the Full Screen buttons' placement.
    bool InFullScreenPlacement() const { return m_fullScreenButtonPlacement; }

    // Close acts only in the Full Screen buttons' placement.
    void cmdClose_Click();
    void picVideo_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    bool m_fullScreenButtonPlacement = false;
};

// Where the video-screen placement puts the window: the top-left corner of
// the first screen that is not the primary, else of the primary.
QPoint VideoScreenOrigin(const QList<QRect>& screens, int primaryIndex);

// The window, created hidden on first use.
frmFullScreenVideo* FullScreenVideo();
// Whether it exists and is visible (does not create it).
bool FullScreenVideoVisible();
// Deletes it at shut-down.
void UnloadFullScreenVideo();

#pragma once
// The Configurator's splash: fixes the database paths, runs the music-folder
// watch when asked, then a one-shot timer opens the main window (and builds
// at once when the command line is "Y").
#include <QLabel>
#include <QTimer>
#include <QWidget>

class frmStartUp;

class frmSplash : public QWidget {
    Q_OBJECT
public:
    // A headless run (no screen) never shows the main window.
    explicit frmSplash(bool buildAtOnce, bool headless = false, QWidget* parent = nullptr);

    // Runs the load steps (the watch among them); call after construction.
    void Form_Load();
    void Timer1_Timer();

    QLabel* lblInitializing = nullptr;
    QTimer* Timer1 = nullptr;

signals:
    // The main window is shown (and the build asked on the command line
    // has run); the splash is done.
    void finished(frmStartUp* window);

private:
    bool m_buildAtOnce = false;
    bool m_headless = false;
};

// Loads the main window without showing it, once (the watch's build and the
// timer share it).
frmStartUp* LoadStartUpWindow();

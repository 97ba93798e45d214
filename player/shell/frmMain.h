#pragma once
// The main window (mdiHost): the one top-level window of the player. Its
// 1024x768 canvas holds the top bar, the navigation column, the now-playing
// bar and the screen host in which every screen is shown; the canvas scales
// uniformly to the window.
#include <QWidget>

class frmMain : public QWidget {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The load sequence: skin, buttons, navigation layout, first screen,
    // pre-load of every registered screen, volume; ends visible.
    void MDIForm_Load();
    bool isLoaded() const { return loaded_; }
    // The area the screens are children of.
    QWidget* mdiClient() const { return mdiClient_; }

private:
    QWidget* mdiClient_ = nullptr;
    bool loaded_ = false;
};

// The main window, created on first use (not loaded).
frmMain& MainWindow();
// The main window when it exists, else nullptr (services called before the
// start-up creates it do nothing).
frmMain* MainWindowIfExists();
// Creates the main window when needed and runs its load once; the start-up
// calls it from the worker form's load while gblnSettingUpMainWindow is set.
frmMain& LoadMainWindow();
// Destroys the main window (tests; the program ends by unloading it).
void UnloadMainWindow();

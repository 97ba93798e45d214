#pragma once
// The splash window: the player's entry point. It fixes the database paths,
// shows the skin's background and logo, runs the start-up checks one second
// after it appeared and then loads the worker form, writing the start-up's
// progress into lblInitializing.
//
// It stands on the screen base like every window, but takes no keys and no
// pointer moves: it is open before the settings the key rules read are
// loaded (F2 would switch the full screen of a main window that does not
// exist yet), and the start-up's own load shuts out the patron's input.
#include "player/base/ScreenBase.h"

#include <functional>

class QLabel;
class QTimer;
class QFrame;

class frmSplash : public ScreenBase {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);
    ~frmSplash() override;

    void Form_Load();
    // The start timer's tick: the checks, then the worker form's load, then
    // the splash closes. Runs its work once.
    void Timer1_Timer();

    // Height of the window: collapsed hides the status row.
    void Collapse();
    void Expand();
    bool IsExpanded() const { return m_expanded; }
    // A new version's download: the window grows and the status row shows
    // two lines of text; at its end the row is put back to one line.
    void ShowDownloadStatus(const QString& text);
    void EndDownloadStatus();
    // Writes the status label while the splash is open; dropped afterwards.
    void SetStatusText(const QString& text);
    // True once the tick loaded the worker form.
    bool StartedPlayer() const { return m_startedPlayer; }
    // The program's exit code when the player did not start: 0 when the
    // Configurator was started in its place, else 1.
    int ExitCode() const;

    QLabel* imgBG = nullptr;
    QLabel* imgLogo = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblVersion2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblInitializing = nullptr;
    QFrame* Shape1 = nullptr;
    QTimer* Timer1 = nullptr;

    void Form_KeyUp(int, int) override {}
    void Form_MouseMove() override {}

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_expanded = false;
    bool m_ticked = false;
    bool m_startedPlayer = false;
};

// The open splash, or null once it closed.
frmSplash* SplashWindow();
// Shows a start-up progress text on the splash when it is open.
void ShowSplashStatus(const QString& text);
// Told of every progress text the open splash shows (tests); returns the
// previous observer.
using SplashStatusObserver = std::function<void(const QString&)>;
SplashStatusObserver SetSplashStatusObserver(SplashStatusObserver observer);

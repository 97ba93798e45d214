#pragma once
// The hidden worker form: loaded once at start-up, never shown. Its load is
// the player's start-up, its unload the shut-down. It owns the audio control
// and the three background timers; the in-memory lists it carries are in
// StartupState.h.
#include <QWidget>

class AudioControl;
class QLabel;
class QPushButton;
class QTimer;

class frmVelmora : public QWidget {
    Q_OBJECT
public:
    explicit frmVelmora(QWidget* parent = nullptr);
    ~frmVelmora() override;

    // The start-up sequence; returns false when it ended the program early
    // (the operator chose to start the Configurator from the music watch).
    bool Form_Load();
    // The last stage of the start-up: builds and shows the main window and
    // restores the saved queue.
    void Command1_Click();
    // Closes every other window and shows the pointer again.
    void Form_Unload();

    // Timer handlers (tests call them directly).
    void tmrAutoDJ_Timer();
    void tmrCredit_Timer();
    void tmsScreensaver_Timer();

    AudioControl* Ror3ez1 = nullptr;
    QTimer* tmrAutoDJ = nullptr;      // 500 ms, runs from load
    QTimer* tmrCredit = nullptr;      // 200 ms, with CreditMode
    QTimer* tmsScreensaver = nullptr; // 1000 ms, with ScreenSaverMode
    QLabel* picTemp = nullptr;        // scratch picture for covers
    QPushButton* Command1 = nullptr;  // never shown

private:
    bool m_unloaded = false;
};

// The loaded worker form, or null before the start-up and after shut-down.
frmVelmora* WorkerForm();
// Creates the worker form and runs its load. Null when the load ended the
// program early (the form is gone again then).
frmVelmora* LoadWorkerForm();
// Unloads the worker form (closing every window) and ends the event loop.
void UnloadWorkerForm();

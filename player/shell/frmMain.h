#pragma once
// The main window (mdiHost): the player's one top-level window. Its
// 1024x768 canvas holds the top bar (Picture1), the navigation column
// (Picture2), the now-playing bar (Picture4) and the screen host in which
// every screen is shown; the canvas scales uniformly to the window. The
// services other areas call are in modMDIHost.h and Navigation.h.
//
// The window and its canvas stand on the screen base: a key release that no
// screen took is passed to the key rules once per press wherever the focus
// is (on the window or on the canvas's bars), and a pointer move over the
// canvas counts as activity.
#include "player/base/ScreenBase.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <vector>

struct NowPlayingState;
class ClickLabel;
class PictureBox;
class QAction;
class QFrame;
class QGraphicsProxyWidget;
class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QLineEdit;
class QMenu;
class QMovie;
class QTimer;
class QTreeWidget;
class SkinnedButton;
class Slider;

class frmMain : public ScreenBase {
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
    // The 1024x768 canvas (what the window shows, before scaling).
    ScreenBase* canvas() const { return canvas_; }
    // Top bar height and the top-bar tops for windowed or full-screen mode
    // (the start-up's window frame step calls it).
    void ArrangeTopBar(bool fullScreen);
    // Repaints what the window shows now (a slide step).
    void repaintNow();

    // --- Handlers ----------------------------------------------------------------
    void cmdNav_Click(int index);
    void cmdNav_MouseDown(int index, Qt::MouseButton button);
    void cmdBack_Click();
    void cmdNowPlaying_Click();
    void cmdNew_Click();
    void cmdLyrics_Click();
    void cmdTop20_Click();
    void cmdSortBy_Click(int index);
    // A touch on the button of the screen already in front changes no
    // screen: the button stays pressed a moment so the patron sees it taken.
    void ShowTouchTaken(SkinnedButton* button);
    // The button ShowTouchTaken holds pressed now (nullptr once released).
    SkinnedButton* TouchTakenButton() const;
    void picLogo_Click();
    void imgNowPlaying_Click();
    void cmdRestart_Click();
    void cmdPause_Click();
    void cmdNext_Click();
    void cmdMute_Click();
    void cmdMinimize_Click();
    void cmdClose_Click();
    // Volume slider: a value set (saved, video volume) or being dragged.
    void sldVol_Change(double value);
    void sldVol_Scroll(double value);
    void sldSong_Change(double value);
    void lblProgress_Click();
    void lblProgress_MouseDown(Qt::MouseButton button);
    void togRandom_MouseDown(Qt::MouseButton button);
    void togRandom_MouseUp(Qt::MouseButton button);
    // Random mode switched on by the start-up: the button's tag and its ON
    // picture (kept when the skin has none).
    void ShowRandomOn();
    void tmrAddSuccess_Timer();
    void MDIForm_Unload();

    // The look editor's remembered button index (navigation and sort bar).
    int menuButtonIndex() const { return menuButtonIndex_; }

    // --- Controls (objectName = member name) ---------------------------------
    // Top bar.
    PictureBox* Picture1 = nullptr;
    SkinnedButton* cmdNowPlaying = nullptr;
    SkinnedButton* cmdNew = nullptr;
    SkinnedButton* cmdBack = nullptr;
    SkinnedButton* cmdLyrics = nullptr;
    SkinnedButton* cmdTop20 = nullptr;
    QWidget* picLogo = nullptr;
    ClickLabel* WebBrowser1 = nullptr;  // plays the animated logo
    ClickLabel* lblLogo = nullptr;
    std::array<ClickLabel*, 1> gif89a1{};
    QLabel* lblCredits = nullptr;
    QLabel* lblCredits2 = nullptr;
    QLabel* lblCreditsRemaining = nullptr;
    QLabel* lblCreditsRemaining2 = nullptr;
    // Navigation column.
    PictureBox* Picture2 = nullptr;
    std::array<SkinnedButton*, 9> cmdNav{};  // 1 to 8
    SkinnedButton* togRandom = nullptr;
    PictureBox* Picture3 = nullptr;
    QLabel* imgTogRandom = nullptr;
    QLabel* lblSortBy = nullptr;
    QLabel* lblSortBy2 = nullptr;
    PictureBox* picSortBy = nullptr;
    std::array<SkinnedButton*, 4> cmdSortBy{};  // 1 to 3
    QLabel* lblQueueCount = nullptr;
    QLabel* lblQueueCount2 = nullptr;
    QLabel* lblRemaining = nullptr;
    QLabel* lblRemaining2 = nullptr;
    SkinnedButton* cmdMinimize = nullptr;
    SkinnedButton* cmdClose = nullptr;
    std::array<QLabel*, 4> imgBG{};
    // Now-playing bar.
    PictureBox* Picture4 = nullptr;
    Slider* sldSong = nullptr;
    ClickLabel* imgNowPlaying = nullptr;
    QLabel* lblArtistTitle = nullptr;
    QLabel* lblArtistTitle2 = nullptr;
    ClickLabel* lblProgress = nullptr;
    QLabel* lblProgress2 = nullptr;
    ClickLabel* lblProgressCover = nullptr;
    QFrame* lnPlayback = nullptr;
    SkinnedButton* cmdMute = nullptr;
    SkinnedButton* cmdRestart = nullptr;
    SkinnedButton* cmdPause = nullptr;
    SkinnedButton* cmdNext = nullptr;
    Slider* sldVol = nullptr;
    QLabel* lblVol = nullptr;
    QLabel* lblVol2 = nullptr;
    PictureBox* picStatus = nullptr;
    QLabel* lblStatus = nullptr;
    QLabel* lblStatus2 = nullptr;
    QLabel* lblAddSuccess = nullptr;
    QLabel* lblAddSuccess2 = nullptr;
    QTimer* tmrAddSuccess = nullptr;
    QTimer* tmrTouchTaken = nullptr; // releases the button ShowTouchTaken pressed
    // Hidden data panel of the NEW screens.
    PictureBox* Picture5 = nullptr;
    QTreeWidget* lstResults = nullptr;
    QLineEdit* txtArtist = nullptr;
    QLineEdit* txtTitle = nullptr;
    QLineEdit* txtAlbum = nullptr;
    QLineEdit* txtBand = nullptr;
    QLineEdit* txtDuration = nullptr;
    QLineEdit* txtSeconds = nullptr;
    QLineEdit* txtFilename = nullptr;
    QLineEdit* txtSongYear = nullptr;
    QLineEdit* txtGenre = nullptr;
    QLineEdit* txtCommentTitle = nullptr;
    QLineEdit* txtCommentText = nullptr;
    QLabel* Image1 = nullptr;
    // Time label menu.
    QMenu* mnuMainColors = nullptr;
    QAction* mnuTimeVisible = nullptr;
    QAction* mnuTimeToggleDisable = nullptr;
    // The animated logo.
    QMovie* logoMovie = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildTopBar();
    void buildNavColumn();
    void buildNowPlayingBar();
    void buildDataPanel();
    void buildMenus();
    void connectHandlers();
    void placeScreenHost();
    void preloadScreens();
    void applySavedVolume();
    void fitCanvas();
    void showMdiButtonMenu(QWidget* button, const QString& captionKey, const QString& textureKey, bool textHidden);
    // Draws the now-playing bar from playback's model.
    void renderNowPlaying(const NowPlayingState& state);

    QGraphicsView* view_ = nullptr;
    QGraphicsScene* scene_ = nullptr;
    QGraphicsProxyWidget* proxy_ = nullptr;
    ScreenBase* canvas_ = nullptr;
    QWidget* mdiClient_ = nullptr;
    bool loaded_ = false;
    bool unloading_ = false;
    int queueCountListener_ = 0;
    int menuButtonIndex_ = 0;
    QPointer<SkinnedButton> touchTaken_;
    // What the bar last drew: a cover and the pause button's pictures load files.
    QString shownCover_;
    int shownPaused_ = -1;
};

// The main window, created on first use (not loaded).
frmMain& MainWindow();
// The main window when it exists, else nullptr (services called before the
// start-up creates it do nothing).
frmMain* MainWindowIfExists();
// Creates the main window when needed and runs its load once; the start-up
// calls it from the worker form's load while gblnSettingUpMainWindow is set.
frmMain& LoadMainWindow();
// Shows the loaded main window with the keyboard: raised, activated and the
// screen in view given the focus (the start-up's last step).
void ShowLoadedMainWindow();
// Destroys the main window (tests; the program ends by unloading it).
void UnloadMainWindow();

// Canvas size in pixels.
inline constexpr int kCanvasWidth = 1024;
inline constexpr int kCanvasHeight = 768;

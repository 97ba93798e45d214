#pragma once
// The Configurator's main window: music path and libraries, build options,
// cover panes, the build progress display and the build log.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QWidget>

#include <functional>
#include <memory>

class QMenu;
class QTextDocument;
class SkinnedButton;
class fraPassword;
class fraPlaylists;

class frmStartUp : public QWidget {
    Q_OBJECT
public:
    explicit frmStartUp(QWidget* parent = nullptr);
    ~frmStartUp() override;

    // The window's normal title: the Configurator and its version.
    static QString NormalTitle();

    // Handlers named after their controls; public where other windows and
    // the build call them.
    void cmdDatabase_Click();
    void cmdCancel_Click();
    void cmdLaunch_Click();
    void cmdOK_Click();
    void cmdHelp_Click();
    void cmdBrowse_Click();
    void cmdNewLibrary_Click();
    void cmdDeleteLibrary_Click();
    void cmdClear_Click();
    void cmdViewLogFile_Click();
    void cboMusicLibrary_Click();
    void lstFrames_Click();

    // Counts the current library's rows and shows the count.
    qint64 ShowSongCount();
    // Selects a library by name (raises nothing: false when absent).
    bool SelectMusicLibrary(const QString& name);
    // Stores the window's options, all or none, takes them up and compacts;
    // false (nothing taken up) when the store refused them and said why.
    bool SaveSettings();
    // Shows a frame by its entry in lstFrames.
    void ShowFrame(const QString& entry);
    // Shows the build log (after a build that wrote one).
    void ShowLogFile(const QString& path);
    // Puts the window into its idle state (the cancel handler's reset).
    void EnterIdleState();
    // The busy state of a build or transfer: the controls that could start
    // other work disabled, the log button hidden, Close captioned "Cancel".
    void EnterBusyState();
    // The controls a build or transfer disables (not the launch buttons).
    void SetLibraryControlsEnabled(bool enabled);
    // Sets the build button's caption and the launch buttons from a count.
    void ApplySongCount(qint64 count);

    // Starts the player; replaceable for tests. Returns whether it started.
    using Launcher = std::function<bool(const QString& program)>;
    void SetLauncher(Launcher launcher) { m_launcher = std::move(launcher); }
    // Closing the window (deferred while a build runs).
    void RequestClose();
    // Carries out a close that was deferred while a build ran.
    void CloseIfRequested();

    // Prints the build log (the print dialog, then the printer); replaceable
    // for tests.
    using LogPrinter = std::function<void(QTextDocument& log)>;
    void SetLogPrinter(LogPrinter printer) { m_logPrinter = std::move(printer); }
    // The log's right-click menu: the document's own items and Print.
    std::unique_ptr<QMenu> LogFileMenu(const QPoint& at);
    void PrintLogFile();

    // Asks for a line of text (the input box); replaceable for tests.
    using InputBox = std::function<QString(const QString& title, const QString& prompt)>;
    void SetInputBox(InputBox box) { m_inputBox = std::move(box); }
    // Refills cboMusicLibrary from the library tables and selects the
    // current library.
    void GetMusicLibraries();
    // Whether a build or transfer runs (the window is in its busy state).
    bool IsBusy() const;

    // Controls; their object names are the skin and test keys.
    QLineEdit* txtMusic = nullptr;
    QCheckBox* chkLogFile = nullptr;
    QComboBox* lstLogType = nullptr;
    QCheckBox* chkBlankTags = nullptr;
    QLineEdit* txtBlankTagFormat = nullptr;
    QCheckBox* chkDownloadCoverArt = nullptr;
    QCheckBox* chkExtractEmbeddedArt = nullptr;
    QCheckBox* chkAutoLaunch = nullptr;
    QLabel* lblAutoLaunch = nullptr;
    QCheckBox* chkWatchFolder = nullptr;
    QCheckBox* chkShowOptionsButton = nullptr;
    SkinnedButton* cmdDatabase = nullptr;
    SkinnedButton* cmdCancel = nullptr;
    SkinnedButton* cmdLaunch = nullptr;
    SkinnedButton* cmdOK = nullptr;
    SkinnedButton* cmdHelp = nullptr;
    SkinnedButton* cmdBrowse = nullptr;
    SkinnedButton* cmdDeleteLibrary = nullptr;
    SkinnedButton* cmdNewLibrary = nullptr;
    SkinnedButton* cmdClear = nullptr;
    SkinnedButton* cmdViewLogFile = nullptr;
    QListWidget* lstFrames = nullptr;
    QComboBox* cboMusicLibrary = nullptr;
    QFrame* fraBuild = nullptr;
    QFrame* fraBuildOptions = nullptr;
    QLabel* lblBuildFile = nullptr;
    QLabel* lblCurrentFile = nullptr;
    QLabel* lblArtist = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblAlbum = nullptr;
    QLabel* lblBuildArtist = nullptr;
    QLabel* lblBuildTitle = nullptr;
    QLabel* lblBuildAlbum = nullptr;
    QLabel* imgBuildAlbumCover = nullptr;
    QLabel* lblDownloadStatus = nullptr;
    QLabel* lblSongCount = nullptr;
    QFrame* fraLogFile = nullptr;
    QTextBrowser* wbLogFile = nullptr;
    QLabel* wbAlbumCoverLarge = nullptr;
    QLabel* wbAlbumCoverMedium = nullptr;
    QLabel* wbAlbumCoverSmall = nullptr;
    fraPlaylists* fraPlaylistsFrame = nullptr;
    fraPassword* fraPasswordFrame = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    QWidget* BuildMusicLibrariesFrame();
    QWidget* BuildAlbumCoversFrame();
    QWidget* BuildOptionsFrame();
    QWidget* BuildLogFrame();
    void BuildProgressFrame();
    void BuildButtons();
    void LoadSettings();
    void Form_Load();
    void WireHandlers();

    QStackedWidget* m_frames = nullptr;
    InputBox m_inputBox;
    Launcher m_launcher;
    LogPrinter m_logPrinter;
    bool m_closeRequested = false;
    bool m_online = true;
};

// The one main window of the running Configurator (null before its load).
frmStartUp* StartUpWindow();

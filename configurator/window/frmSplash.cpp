/*
 * Shows a start window while the program's state is prepared, then hands over to the main window.
 * Form_Load must be called after construction; it sets the database paths, sends status text to
 * the label, reads the watch settings and starts the timer. Timer1_Timer checks the database
 * library's version, waits while the watch's question is open, and then shows the main window and
 * emits finished. The watch's build and the timer both get the main window from LoadStartUpWindow,
 * so they work on the same one.
 */
#include "configurator/window/frmSplash.h"

#include "common/Database.h"
#include "common/ErrorReport.h"
#include "common/Globals.h"
#include "common/ProgramContext.h"
#include "common/SettingsStore.h"
#include "common/Version.h"
#include "common/frmErrorMessage.h"
#include "configurator/window/ConfiguratorState.h"
#include "configurator/window/DamagedLibraries.h"
#include "configurator/library/MusicFolderWatch.h"
#include "configurator/window/frmStartUp.h"
#include "platform/Twips.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>
#include <QVersionNumber>

// The new window registers itself in its constructor, which is how the next call finds it through
// StartUpWindow. Closing it deletes it and clears that registration, so a call after that would
// create another.
frmStartUp* LoadStartUpWindow()
{
    if (StartUpWindow())
        return StartUpWindow();
    auto* window = new frmStartUp;
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
}

frmSplash::frmSplash(bool buildAtOnce, bool headless, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_buildAtOnce(buildAtOnce), m_headless(headless)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(TwipsToPixels(6000), TwipsToPixels(3600));
    setStyleSheet(QStringLiteral("#frmSplash { background: #101820; } QLabel { color: #f0f0f0; }"));
    auto* layout = new QVBoxLayout(this);
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setAlignment(Qt::AlignCenter);
    const QString logoPath = QDir(ProgramFolder()).filePath(QStringLiteral("Skins/Classic/Logo.bmp"));
    // Headless, no one sees the splash: its picture is not worth loading.
    if (!m_headless && QFileInfo::exists(logoPath))
        logo->setPixmap(QPixmap(logoPath).scaled(TwipsToPixels(5400), TwipsToPixels(1800), Qt::KeepAspectRatio,
                                                 Qt::SmoothTransformation));
    else
        logo->setText(QStringLiteral("Velmora Configurator"));
    auto* version = new QLabel(QStringLiteral("Version ") + VersionText(), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    version->setAlignment(Qt::AlignCenter);
    lblInitializing = new QLabel(this);
    lblInitializing->setObjectName(QStringLiteral("lblInitializing"));
    lblInitializing->setAlignment(Qt::AlignCenter);
    layout->addWidget(logo, 1);
    layout->addWidget(version);
    layout->addWidget(lblInitializing);

    Timer1 = new QTimer(this);
    // One tick for each start: Timer1_Timer starts it again itself when it has to wait.
    Timer1->setSingleShot(true);
    Timer1->setInterval(300); // long enough for the splash to be seen
    connect(Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
}

void frmSplash::Form_Load()
{
    gblnStartingUp = true;
    // The paths come first, ahead of the library check and the watch further down.
    InitDatabasePaths(ProgramFolder());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    // The load steps do not return to the event loop between messages, so repaint draws each text
    // at once where an ordinary update would stay pending.
    SetStatusSink([this](const QString& text) {
        lblInitializing->setText(text);
        lblInitializing->repaint();
    });
    // Before anything reads the libraries (the watch may build at once).
    OfferToReplaceDamagedLibraries();
    gstrMusicPath = ReadSetting(QStringLiteral("MusicPath"));
    gblnWatchFolders = ReadSetting(QStringLiteral("WatchFolders")) == QLatin1String("True");
    // Headless, there is no splash to be seen: start at once.
    Timer1->start(m_headless ? 0 : Timer1->interval());
    // The timer is already running here. If the watch opens a question, a tick can arrive
    // meanwhile, and gblnWatchPromptOpen makes that tick wait.
    if (gblnWatchFolders)
        WatchForMP3s(gstrMusicPath, [] { LoadStartUpWindow()->cmdDatabase_Click(); });
}

void frmSplash::Timer1_Timer()
{
    // Compared number by number, so 3.9 counts as older than 3.10, which a plain text comparison
    // would get the wrong way round.
    if (QVersionNumber::fromString(GetMDACVersion()) < QVersionNumber::fromString(MinimumDatabaseVersion())) {
        ShowErrorMessage({.message = QStringLiteral("Velmora Configurator needs the SQLite database library version ")
                             + MinimumDatabaseVersion() + QStringLiteral(" or later; this computer has version ")
                             + GetMDACVersion() + QStringLiteral("."),
                         .icon = MessageIcon::Information,
                         .title = QStringLiteral("For Your Information..."),
                         .fatal = false});
        close();
        return;
    }
    // The watch's question is still open: try again on a later tick.
    if (gblnWatchPromptOpen) {
        // Reuses the interval last given to start: 300 ms with a visible splash, 0 when headless.
        Timer1->start();
        return;
    }
    // The sink captures this splash, so it is removed before the main window takes over.
    SetStatusSink({});
    frmStartUp* window = LoadStartUpWindow();
    if (!m_headless) {
        window->show();
        // A message the start raised (the library database left damaged
        // after a No) stays in front of the window until it is read.
        if (frmErrorMessage* message = OpenModelessErrorDialog()) {
            message->raise();
            message->activateWindow();
        }
    }
    gblnStartingUp = false;
    hide();
    if (m_buildAtOnce)
        window->cmdDatabase_Click();
    emit finished(window);
}

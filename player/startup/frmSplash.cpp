/*
 * Shows the start-up window, prepares paths, settings and skin, and hands over to the worker form.
 * Form_Load comes first: it sets the size, the database paths and the status sinks, and starts
 * Timer1 or leaves that to the update check. Timer1_Timer then runs the checks, loads the worker
 * and closes the window, or ends the event loop with an exit code. Progress texts travel from the
 * sinks through ShowSplashStatus and the shared pointer gSplash to SetStatusText; once that
 * pointer is null they are dropped.
 */
#include "player/startup/frmSplash.h"
#include "player/startup/TerminationRequest.h"

#include "common/Database.h"
#include "common/ErrorReport.h"
#include "common/Globals.h"
#include "common/ProgramContext.h"
#include "common/SettingsStore.h"
#include "common/frmErrorMessage.h"
#include "common/Version.h"
#include "platform/GstSupport.h"
#include "platform/ButtonApi.h"
#include "platform/Twips.h"
#include "platform/WinColor.h"
#include "platform/ButtonImages.h"
#include "player/shell/modMDIHost.h"
#include "player/base/PlayerClock.h"
#include "player/base/ScreenId.h"
#include "player/startup/StartupChecks.h"
#include "player/startup/StartupState.h"
#include "player/startup/UpdateCheck.h"
#include "player/startup/frmVelmora.h"
#include "skins/SkinButton.h"
#include "skins/SkinGlobals.h"
#include "player/browse/BrowseState.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

namespace {

frmSplash* gSplash = nullptr;
SplashStatusObserver gStatusObserver;

// At 15 twips to the pixel the window is 515 pixels wide and 143, 192 or 219 high; the frame
// heights 142, 191 and 218 that go with them are one pixel less, so change them together.
constexpr int kWidthTwips = 7725;
constexpr int kCollapsedTwips = 2145;
constexpr int kExpandedTwips = 2880;
// While a new version downloads the window grows further and the status
// row takes two lines; afterwards the row is put back, shorter and higher.
constexpr int kDownloadingTwips = 3285;
constexpr int kDownloadFramePixels = 218;
const QRect kDownloadStatusPixels{8, 128, 499, 32};
const QRect kAfterDownloadStatusPixels{8, 144, 499, 14};

// The rectangle only carries left, top, width and height in twips; TwipsRect makes the label's
// geometry from them.
QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& twips)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    label->setTextFormat(Qt::PlainText);
    return label;
}

void StyleText(QLabel* label, const char* family, double points, const QColor& colour, Qt::Alignment align)
{
    QFont font{QString::fromLatin1(family)};
    font.setPointSizeF(points);
    font.setBold(true);
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    label->setAlignment(align);
}

// The skin picture `base` as .bmp, else .jpg, else .gif; empty when none loads.
QPixmap SkinPicture(const QString& base)
{
    // Depends on gstrActiveSkin, so Form_Load must read that setting before it asks for a picture.
    const QDir skin(QDir(ProgramFolder()).filePath(QStringLiteral("Skins/") + gstrActiveSkin));
    for (const char* ext : {".bmp", ".jpg", ".gif"}) {
        const QPixmap picture = QPixmap::fromImage(LoadSkinImage(skin.filePath(base + QLatin1String(ext))));
        if (!picture.isNull())
            return picture;
    }
    return {};
}

// Only informs, as the message is not fatal; what stops the start-up is the false after the comma
// in Timer1_Timer.
void ShowVersionMessage()
{
    ShowErrorMessage({.message = QStringLiteral("You will need to upgrade the SQLite database library on your computer or Velmora "
                                    "will not be able to access your Music Library.\n\nYour currently installed "
                                    "version of this library is:\n\n")
                         + GetMDACVersion() + QStringLiteral("\n\n and you need to have version:\n\n")
                         + MinimumDatabaseVersion() + QStringLiteral("\n\ninstalled, at a minimum.\n\nThanks!!"),
                      .icon = MessageIcon::Information,
                      .title = QStringLiteral("For Your Information..."),
                      .fatal = false});
}

} // namespace

frmSplash::frmSplash(QWidget* parent) : ScreenBase(parent, 0, 0, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    SetScreenId(this, ScreenId::Splash);
    setWindowTitle(QStringLiteral("Velmora"));
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(192, 192, 255));
    setPalette(p);

    imgBG = MakeLabel(this, "imgBG", {0, 30, kWidthTwips, kExpandedTwips});
    imgBG->setScaledContents(false);
    imgBG->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imgLogo = MakeLabel(this, "imgLogo", {105, 120, 7500, 1125});
    imgLogo->setScaledContents(true);
    // The black label is the yellow one's shadow: same text, 45 twips further right and 30 lower.
    // It is created first because later siblings are stacked on top in Qt. Label1 and Label2 below
    // form such a pair too, so a change of text or position must be made to both labels.
    lblVersion2 = MakeLabel(this, "lblVersion2", {2745, 1380, 4800, 480});
    lblVersion = MakeLabel(this, "lblVersion", {2700, 1350, 4800, 480});
    StyleText(lblVersion2, "Tahoma", 18, Qt::black, Qt::AlignRight | Qt::AlignVCenter);
    StyleText(lblVersion, "Tahoma", 18, Qt::yellow, Qt::AlignRight | Qt::AlignVCenter);
    Label1 = MakeLabel(this, "Label1", {150, 1410, 1800, 360});
    Label2 = MakeLabel(this, "Label2", {120, 1380, 1800, 360});
    StyleText(Label1, "Arial", 11.25, Qt::black, Qt::AlignLeft | Qt::AlignVCenter);
    StyleText(Label2, "Arial", 11.25, Qt::yellow, Qt::AlignLeft | Qt::AlignVCenter);
    Label1->setText(QStringLiteral("1024x768"));
    Label2->setText(QStringLiteral("1024x768"));
    lblInitializing = MakeLabel(this, "lblInitializing", {120, 2580, 7485, 240});
    StyleText(lblInitializing, "Tahoma", 9, Qt::white, Qt::AlignCenter);
    lblInitializing->hide();
    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setLineWidth(2);
    QPalette frame = Shape1->palette();
    frame.setColor(QPalette::WindowText, QColor(128, 0, 0));
    Shape1->setPalette(frame);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
    gSplash = this;
}

frmSplash::~frmSplash()
{
    // A splash created later has taken over the pointer, and the end of an earlier one must not
    // clear it.
    if (gSplash == this)
        gSplash = nullptr;
}

void frmSplash::Collapse()
{
    m_expanded = false;
    setFixedSize(TwipsToPixels(kWidthTwips), TwipsToPixels(kCollapsedTwips));
    Shape1->setGeometry(0, 0, width(), 142);
}

void frmSplash::Expand()
{
    m_expanded = true;
    setFixedSize(TwipsToPixels(kWidthTwips), TwipsToPixels(kExpandedTwips));
    Shape1->setGeometry(0, 0, width(), 191);
}

void frmSplash::ShowDownloadStatus(const QString& text)
{
    setFixedSize(TwipsToPixels(kWidthTwips), TwipsToPixels(kDownloadingTwips));
    Shape1->setGeometry(0, 0, width(), kDownloadFramePixels);
    lblInitializing->setGeometry(kDownloadStatusPixels);
    lblInitializing->setWordWrap(true);
    lblInitializing->show();
    SetStatusText(text);
    show();
    repaint();
}

void frmSplash::EndDownloadStatus()
{
    // Only the row changes; the window keeps its download height until Expand sets the normal one.
    // The row now ends at pixel 158, below the collapsed window's edge but inside the expanded
    // one.
    lblInitializing->setGeometry(kAfterDownloadStatusPixels);
    lblInitializing->setWordWrap(false);
    repaint();
}

void frmSplash::Form_Load()
{
    // The first song start would otherwise load GStreamer's plugins while
    // the patron waits.
    gstsupport::StartLoadingPlaybackPlugins();
    // The size has to be fixed before the window is centred further down, since that uses rect().
    // A window of 515 by 143 pixels on a 1024x768 screen at the origin lands at 511 - 257 = 254
    // and 383 - 71 = 312.
    Collapse();
    const QString version =
        QStringLiteral("Version ") + SplashVersionText(kVersionMajor, kVersionMinor, kVersionRevision);
    lblVersion->setText(version);
    lblVersion2->setText(version);
    InitDatabasePaths(ProgramFolder());
    // A settings file that lost its table or rows gets the defaults back
    // before anything reads it.
    RestoreMissingSettings();

    // Pictures and these settings are optional: a failure leaves them empty.
    gstrActiveSkin = ReadSetting(QStringLiteral("ActiveSkin"));
    imgBG->setPixmap(SkinPicture(QStringLiteral("Background")));
    imgLogo->setPixmap(SkinPicture(QStringLiteral("Logo")));
    gstrMusicPath = ReadSetting(QStringLiteral("MusicPath"));
    // A missing or unreadable value counts as off, and the start-up goes on without the update
    // check.
    gblnAutoCheckNewVersion = TextToBoolean(ReadSetting(QStringLiteral("AutoCheckNewVersion"))).value_or(false);

    // Progress texts of the start-up reach the status label while the
    // splash is open.
    const auto sink = [](const QString& text) { ShowSplashStatus(text); };
    // The sink captures nothing and looks the splash up through gSplash at each call. Timer1_Timer
    // takes down the other two but not this one, which may therefore be called after the splash is
    // deleted.
    SetStatusSink(sink);
    SetSplashStatusSink(sink);
    SetSkinSplashLabelSink(sink);

    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    show();
    // A message the first reads raised (a settings file in use, restored
    // or read-only) stays readable in front of the splash.
    if (frmErrorMessage* message = OpenModelessErrorDialog())
        message->raise();
    if (gblnAutoCheckNewVersion)
        CheckForNewVersionAtStartup(*this); // starts Timer1 when it hands back
    else
        Timer1->start();
}

void frmSplash::SetStatusText(const QString& text)
{
    if (gStatusObserver)
        gStatusObserver(text);
    lblInitializing->setText(text);
    // Painted at once, because the start-up work keeps the event loop from getting to an ordinary
    // update.
    lblInitializing->repaint();
}

void frmSplash::Timer1_Timer()
{
    // The timer repeats, and the worker's load processes events, so a running timer would tick
    // again in the middle of this function. m_ticked also turns away a direct second call.
    Timer1->stop();
    if (m_ticked)
        return;
    m_ticked = true;
    // Each check runs only if the ones before it passed, so the library is not looked at when the
    // main database or the version fails. The comma expression shows the message and then yields
    // false.
    const bool passed = !TerminationRequested() && CheckMainDatabase()
                        && (DatabaseVersionIsSufficient(GetMDACVersion()) || (ShowVersionMessage(), false))
                        && CheckLibrary();
    if (passed) {
        Expand();
        lblInitializing->show();
        repaint();
        gstrStartTime = StartTimeText(PlayerNow());
        m_startedPlayer = LoadWorkerForm() != nullptr;
    }
    // Closed in every case; later progress writes go nowhere.
    SetSkinSplashLabelSink({});
    SetSplashStatusSink({});
    // Cleared before the close, as the object itself lives on until its deferred deletion; from
    // here SplashWindow returns null.
    gSplash = nullptr;
    close();
    // Deletion waits for the event loop, so the members read below are still valid.
    deleteLater();
    // A termination request during the start-up is an ordinary end.
    if (!m_startedPlayer)
        QCoreApplication::exit(TerminationRequested() ? 0 : ExitCode());
}

void frmSplash::closeEvent(QCloseEvent* event)
{
    abmContainerUnsubclass(this);
    ScreenBase::closeEvent(event);
}

frmSplash* SplashWindow() { return gSplash; }

int frmSplash::ExitCode() const
{
    // The || binds tighter than the ?:, so either flag gives 0. The worker's Form_Load sets the
    // second one when the music watch ends the start-up.
    return m_startedPlayer || gblnConfiguratorStartedInstead ? 0 : 1;
}

void ShowSplashStatus(const QString& text)
{
    if (gSplash)
        gSplash->SetStatusText(text);
}

SplashStatusObserver SetSplashStatusObserver(SplashStatusObserver observer)
{
    // Handing the old observer back lets a caller restore it afterwards; an empty observer
    // switches the reporting off.
    SplashStatusObserver previous = std::move(gStatusObserver);
    gStatusObserver = std::move(observer);
    return previous;
}

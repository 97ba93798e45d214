/*
 * Builds the main window of the player at one fixed design size and scales that whole picture to
 * the real window. The constructor makes the bars, their buttons and the host area for the screens
 * on a canvas inside a graphics scene, then ties them to their handlers and to the now-playing
 * model. MDIForm_Load runs later and once: it applies the skin, builds the screens while showing
 * progress, sets the saved volume and shows the window. Functions at the end keep one shared
 * instance, which can be deleted and made again. Closing goes through closeEvent, which turns
 * outside closes into the Power Off question.
 */
#include "player/shell/frmMain.h"

#include "common/ErrorReport.h"
#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "platform/AudioControl.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "platform/Slider.h"
#include "platform/Twips.h"
#include "platform/WinColor.h"
#include "player/base/CaptionRestyle.h"
#include "player/playback/NowPlayingModel.h"
#include "player/playback/PlaybackState.h"
#include "player/playback/Transport.h"
#include "player/queue/QueueSeams.h"
#include "player/shell/EqualizerScreen.h"
#include "player/shell/MainWindowRules.h"
#include "player/shell/NewTracksScreen.h"
#include "player/base/ScreenInterface.h"
#include "player/shell/Navigation.h"
#include "player/base/ScreenRegistry.h"
#include "player/shell/ShellState.h"
#include "player/base/ShellWidgets.h"
#include "player/shell/modMDIHost.h"
#include "player/base/PlayerInput.h"
#include "player/shell/WindowFrame.h"
#include "player/shell/ProgramServices.h"
#include "player/shell/LookMenus.h"
#include "skins/SkinEditing.h"
#include "skins/SkinPaths.h"
#include "skins/SkinScreens.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QMovie>
#include <QTimer>
#include <QTreeWidget>
#include <QScreen>
#include <QGuiApplication>

namespace {

// The pointer is a QPointer, so it becomes null by itself whichever way the window is deleted.
// That is why the functions at the end can test it, and why deleting through it twice does no
// harm: the second delete gets a null pointer.
QPointer<frmMain>& Instance()
{
    static QPointer<frmMain> instance;
    return instance;
}

// Runs while the application object is being destroyed, since widgets must not outlive it. If
// UnloadMainWindow has already deleted the window, the pointer is null and nothing happens.
void DeleteMainWindowAtExit()
{
    delete Instance().data();
}

// Lets painting, timers and queued calls run in the middle of long work. Touches and keys are not
// thrown away but stay queued until the normal event loop runs, so no button handler can start
// while loading is half done.
void LetPaintEventsRun()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Reports presses of any mouse button on a widget (the buttons' MouseDown
// handlers take the right button for the look editor).
class PressWatcher : public QObject {
public:
    // The watcher makes itself a child of the widget it watches, so callers create it with new and
    // keep no pointer: it is deleted together with the widget.
    PressWatcher(QWidget* target, std::function<void(Qt::MouseButton)> onPress,
                 std::function<void(Qt::MouseButton)> onRelease = {})
        : QObject(target), onPress_(std::move(onPress)), onRelease_(std::move(onRelease))
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress && onPress_)
            onPress_(static_cast<QMouseEvent*>(event)->button());
        else if (event->type() == QEvent::MouseButtonRelease && onRelease_)
            onRelease_(static_cast<QMouseEvent*>(event)->button());
        // False passes the event on, so the button still goes down and gives its click. Filters
        // run before the widget's own handling, so a press handler here has finished before the
        // clicked signal of the same touch arrives.
        return false;
    }

private:
    std::function<void(Qt::MouseButton)> onPress_;
    std::function<void(Qt::MouseButton)> onRelease_;
};

// The QRect is only a carrier for four numbers in twips (left, top, width, height), relative to
// the parent; they become pixels here. A widget made later lies above its earlier siblings, so the
// order of the Make calls in the build methods is also the stacking order.
template <class W>
W* Make(QWidget* parent, const QString& name, QRect twips)
{
    auto* widget = new W(parent);
    widget->setObjectName(name);
    widget->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return widget;
}


QFont LabelFont(double points, bool bold = true, const QString& family = QStringLiteral("Tahoma"))
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Colours have red in the lowest byte and blue in the highest: kYellow 0x00FFFF is red 255, green
// 255, blue 0, and the time label's 0xC00000 is a blue, not a red. Writing a usual RGB value here
// would swap red and blue.
void SetTextColor(QLabel* label, qint64 winColor)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, FromWinColor(winColor));
    label->setPalette(palette);
}

// A text label with its black shadow twin 15 twips right and lower, behind it.
std::pair<QLabel*, QLabel*> MakeShadowPair(QWidget* parent, const QString& name, const QString& text, QRect twips,
                                           qint64 colour, const QFont& font,
                                           Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    // The shadow must be made before the label, or it would cover it. A label at 120, 6420 gets
    // its twin at 135, 6435. Note that the pair is returned the other way round, label first,
    // which is the order the std::tie calls expect.
    auto* shadow = Make<QLabel>(parent, name + QLatin1Char('2'), twips.translated(15, 15));
    auto* label = Make<QLabel>(parent, name, twips);
    for (QLabel* l : {shadow, label}) {
        l->setText(text);
        l->setTextFormat(Qt::PlainText);
        l->setFont(font);
        l->setAlignment(align);
        // Neither label takes the mouse, so a touch on the text reaches whatever lies beneath it.
        // Labels that must react to a touch are therefore made as ClickLabel instead of through
        // this function.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    SetTextColor(shadow, 0);
    SetTextColor(label, colour);
    return {label, shadow};
}

constexpr qint64 kYellow = 0x00FFFF;
constexpr qint64 kWhite = 0xFFFFFF;
constexpr qint64 kNavy = 0x402010;
// How long a touch on the button of the screen in front keeps it pressed:
// long enough to be seen, short enough to be gone before the next touch.
constexpr int kTouchTakenMs = 400;

} // namespace

// The order counts. The host area is made first and announced to the screens, the bars follow, and
// ArrangeTopBar comes after them because it moves widgets of several bars. The scene takes the
// finished canvas, and fitCanvas needs the view. Nothing is shown yet; MDIForm_Load does that.
frmMain::frmMain(QWidget* parent) : ScreenBase(parent, 0, 0)
{
    setObjectName(QStringLiteral("mdiHost"));
    setWindowTitle(QStringLiteral("Velmora"));
    resize(kCanvasWidth, kCanvasHeight);

    // The canvas lives in the scaling scene, where it is a window of its
    // own: key releases from its bars end there, so it takes them itself
    // (and the window around it does not see them again). It keeps the
    // focus where the patron's touch put it.
    canvas_ = new ScreenBase(nullptr, 0, 0);
    canvas_->setObjectName(QStringLiteral("canvas"));
    canvas_->setFocusPolicy(Qt::NoFocus);
    canvas_->setFixedSize(kCanvasWidth, kCanvasHeight);
    QPalette palette = canvas_->palette();
    palette.setColor(QPalette::Window, Qt::black);
    canvas_->setPalette(palette);

    mdiClient_ = new QWidget(canvas_);
    mdiClient_->setObjectName(QStringLiteral("mdiClient"));
    // A plain child widget paints no background of its own, so without this the palette colour set
    // below would not appear where no screen covers the host.
    mdiClient_->setAutoFillBackground(true);
    QPalette clientPalette = mdiClient_->palette();
    clientPalette.setColor(QPalette::Window, FromWinColor(0x404040));
    mdiClient_->setPalette(clientPalette);
    SetScreenHost(mdiClient_);

    buildTopBar();
    buildNavColumn();
    buildNowPlayingBar();
    buildDataPanel();
    buildMenus();
    ArrangeTopBar(gblnFullScreen);
    connectHandlers();

    // The scene can embed only a widget without a parent, which is why the canvas was made with
    // nullptr. From here on the proxy owns the canvas and the scene owns the proxy, and the scene
    // is a child of this window, so the canvas goes when the window goes.
    scene_ = new QGraphicsScene(this);
    proxy_ = scene_->addWidget(canvas_);
    view_ = new QGraphicsView(scene_, this);
    view_->setObjectName(QStringLiteral("canvasView"));
    view_->setFrameShape(QFrame::NoFrame);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setBackgroundBrush(Qt::black);
    view_->setAlignment(Qt::AlignCenter);
    // A fixed scene rectangle keeps the view on the canvas area. Left to itself the scene would
    // grow with its items, and the picture could shift from its centred place.
    view_->setSceneRect(0, 0, kCanvasWidth, kCanvasHeight);
    view_->setRenderHints(QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    fitCanvas();

    SetStatusSink([](const QString& text) { ShowStatusOnMainWindow(text); });
    // The queue tells its count; the main window shows it.
    queueCountListener_ = AddQueueCountListener([this](const QString& caption) {
        if (lblQueueCount)
            lblQueueCount->setText(caption);
        if (lblQueueCount2)
            lblQueueCount2->setText(caption);
    });
}

// Takes back what was handed out with a pointer to this window or its widgets: the queue listener,
// the restyle step and the screen host. This runs before the child widgets are destroyed, so a
// late call can't reach a half-destroyed window. The screens live inside the host area and die
// with it, hence the built ones are forgotten too.
frmMain::~frmMain()
{
    RemoveQueueCountListener(queueCountListener_);
    // The skin and restyle steps are registered in MDIForm_Load, so a window that was built but
    // never loaded has none to take back.
    if (loaded_) {
        RegisterScreenSkin(SkinStep::MDIHostSkin, {});
        RegisterRestyleStep(RestyleStep::MainWindow, {});
    }
    SetStatusSink({});
    ForgetBuiltScreens();
    SetScreenHost(nullptr);
}

// --- Building -------------------------------------------------------------------

void frmMain::buildTopBar()
{
    Picture1 = Make<PictureBox>(canvas_, QStringLiteral("Picture1"), {0, 0, 15360, 1620});
    Picture1->setBackColor(kNavy);

    picLogo = Make<QWidget>(Picture1, QStringLiteral("picLogo"), {60, 360, 1950, 1200});
    WebBrowser1 = Make<ClickLabel>(picLogo, QStringLiteral("WebBrowser1"), {0, 0, 1950, 1200});
    WebBrowser1->setAlignment(Qt::AlignCenter);
    WebBrowser1->setScaledContents(true);
    picLogo->hide();
    gif89a1[0] = Make<ClickLabel>(Picture1, QStringLiteral("gif89a1"), {60, 360, 1950, 1200});
    gif89a1[0]->setProperty("Index", 0);
    gif89a1[0]->setAlignment(Qt::AlignCenter);
    gif89a1[0]->setScaledContents(true);
    lblLogo = Make<ClickLabel>(Picture1, QStringLiteral("lblLogo"), {60, 360, 1950, 1200});
    lblLogo->setText(QStringLiteral("Velmora"));
    lblLogo->setAlignment(Qt::AlignCenter);
    lblLogo->setFont(LabelFont(20));
    SetTextColor(lblLogo, kYellow);
    // The logo widgets share one place. The text goes to the bottom, so it can be seen while the
    // picture label above it is empty and is covered once that label has a picture.
    // connectHandlers gives them the same click handler, so it doesn't matter which one is on top.
    lblLogo->lower();

    cmdBack = MakeButton(Picture1, QStringLiteral("cmdBack"), QStringLiteral("BACK"), {2280, 360, 1200, 1200});
    cmdNew = MakeButton(Picture1, QStringLiteral("cmdNew"), QStringLiteral("NEW"), {3600, 360, 1200, 1200});
    cmdNowPlaying =
        MakeButton(Picture1, QStringLiteral("cmdNowPlaying"), QStringLiteral("NOW PLAYING"), {4920, 360, 2400, 1200});
    cmdLyrics = MakeButton(Picture1, QStringLiteral("cmdLyrics"), QStringLiteral("SHOW LYRICS"), {7440, 360, 2400, 1200});
    cmdTop20 = MakeButton(Picture1, QStringLiteral("cmdTop20"), QStringLiteral("TOP 20"), {9960, 360, 1800, 1200});
    cmdBack->hide();
    cmdNowPlaying->hide();
    cmdLyrics->hide();

    std::tie(lblCredits, lblCredits2) =
        MakeShadowPair(Picture1, QStringLiteral("lblCredits"), QStringLiteral("0"), {11880, 420, 3360, 480}, kYellow,
                       LabelFont(18), Qt::AlignCenter);
    std::tie(lblCreditsRemaining, lblCreditsRemaining2) =
        MakeShadowPair(Picture1, QStringLiteral("lblCreditsRemaining"), QStringLiteral("Credits Remaining"),
                       {11880, 900, 3360, 330}, kWhite, LabelFont(11.25), Qt::AlignCenter);
}

void frmMain::buildNavColumn()
{
    Picture2 = Make<PictureBox>(canvas_, QStringLiteral("Picture2"), {0, 1620, 2040, 9900});
    Picture2->setBackColor(kNavy);
    // The picture is taller than the column and starts 1320 twips above it, so the column shows a
    // slice from further down. It is made before the buttons so that it stays behind them.
    // ArrangeTopBar later sets the top anew for the chosen window mode.
    imgBG[0] = Make<QLabel>(Picture2, QStringLiteral("imgBG"), {0, -1320, 2040, 11520});
    imgBG[0]->setProperty("Index", 0);
    imgBG[0]->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The buttons count from 1, and element 0 of the array stays unused. The step of 690 twips
    // leaves a gap of 75 below each button of height 615: the first starts at 30, the eighth at 30
    // + 690 * 7 = 4860 and ends at 5475, just above togRandom at 5550.
    for (int i = 1; i <= 8; ++i) {
        cmdNav[i] = MakeButton(Picture2, QStringLiteral("cmdNav"), NavButtonCaption(i), {60, 30 + 690 * (i - 1), 1950, 615});
        cmdNav[i]->setProperty("Index", i);
    }
    togRandom = MakeButton(Picture2, QStringLiteral("togRandom"), QStringLiteral("Random        Mode"),
                           {60, 5550, 1950, 615});
    togRandom->setProperty("Tag", QStringLiteral("OFF"));
    // This little picture lies on top of togRandom, not inside it. It lets the mouse through, and
    // so does its image, because otherwise a touch on that spot would never reach the button.
    Picture3 = Make<PictureBox>(Picture2, QStringLiteral("Picture3"), {1620, 5745, 300, 225});
    imgTogRandom = Make<QLabel>(Picture3, QStringLiteral("imgTogRandom"), {0, 0, 300, 225});
    imgTogRandom->setScaledContents(true);
    imgTogRandom->setAttribute(Qt::WA_TransparentForMouseEvents);
    Picture3->setAttribute(Qt::WA_TransparentForMouseEvents);

    std::tie(lblSortBy, lblSortBy2) = MakeShadowPair(Picture2, QStringLiteral("lblSortBy"), QStringLiteral("Sort CD Covers By:"),
                                                     {120, 6420, 1815, 255}, kYellow, LabelFont(9));
    picSortBy = Make<PictureBox>(Picture2, QStringLiteral("picSortBy"), {60, 6660, 1920, 615});
    // Place 0 is empty because the sort buttons count from 1 like their captions. Neighbours
    // overlap by 5 twips: the first ends at 680 where the second starts at 675, and the second
    // ends at 1310 where the third starts at 1305.
    const std::array<QRect, 4> sortPlaces{QRect(), QRect(0, 0, 680, 615), QRect(675, 0, 635, 615),
                                          QRect(1305, 0, 635, 615)};
    const QStringList sortCaptions{QString(), QStringLiteral("Artist Name"), QStringLiteral("CD Title"),
                                   QStringLiteral("Year")};
    for (int i = 1; i <= 3; ++i) {
        cmdSortBy[i] = MakeButton(picSortBy, QStringLiteral("cmdSortBy"), sortCaptions[i], sortPlaces[i]);
        cmdSortBy[i]->setProperty("Index", i);
    }

    std::tie(lblQueueCount, lblQueueCount2) = MakeShadowPair(
        Picture2, QStringLiteral("lblQueueCount"), QStringLiteral("No Songs"), {90, 7620, 1860, 315}, kYellow,
        LabelFont(12), Qt::AlignCenter);
    std::tie(lblRemaining, lblRemaining2) =
        MakeShadowPair(Picture2, QStringLiteral("lblRemaining"), QStringLiteral("Remaining In Queue"),
                       {90, 7920, 1860, 255}, kWhite, LabelFont(8), Qt::AlignCenter);

    cmdMinimize = MakeButton(Picture2, QStringLiteral("cmdMinimize"), QString(), {60, 8310, 615, 615});
    cmdClose = MakeButton(Picture2, QStringLiteral("cmdClose"), QStringLiteral("Power Off"), {720, 8310, 1275, 615});
}

void frmMain::buildNowPlayingBar()
{
    Picture4 = Make<PictureBox>(canvas_, QStringLiteral("Picture4"), {2040, 10560, 13320, 960});
    Picture4->setBackColor(kNavy);
    imgBG[1] = Make<QLabel>(Picture4, QStringLiteral("imgBG"), {0, -510, 13320, 11520});
    imgBG[1]->setProperty("Index", 1);
    imgBG[1]->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    imgNowPlaying = Make<ClickLabel>(Picture4, QStringLiteral("imgNowPlaying"), {60, 60, 840, 840});
    imgNowPlaying->setScaledContents(true);
    imgNowPlaying->hide();
    std::tie(lblArtistTitle, lblArtistTitle2) =
        MakeShadowPair(Picture4, QStringLiteral("lblArtistTitle"), QStringLiteral("Artist - Title"),
                       {960, 60, 6000, 330}, kYellow, LabelFont(10));
    lblArtistTitle->hide();
    lblArtistTitle2->hide();
    sldSong = Make<Slider>(Picture4, QStringLiteral("sldSong"), {960, 450, 6000, 360});
    sldSong->setOrientation(Qt::Horizontal);
    sldSong->hide();

    // Built by hand instead of with MakeShadowPair, because the front label must be a ClickLabel.
    // The rule is the same: the shadow first, 15 twips to the right and lower, then the label over
    // it.
    lblProgress2 = Make<QLabel>(Picture4, QStringLiteral("lblProgress2"), {7095, 375, 1200, 420});
    lblProgress = Make<ClickLabel>(Picture4, QStringLiteral("lblProgress"), {7080, 360, 1200, 420});
    for (QLabel* label : {static_cast<QLabel*>(lblProgress), lblProgress2}) {
        label->setFont(LabelFont(14, true, QStringLiteral("Arial")));
        label->setAlignment(Qt::AlignCenter);
        label->setTextFormat(Qt::PlainText);
    }
    SetTextColor(lblProgress2, 0);
    SetTextColor(lblProgress, 0xC00000);
    // An empty label made last, so it lies over the time and its shadow with some room to spare.
    // It takes the touches meant for the time and has the same handlers; hiding the time through
    // its menu does not hide the cover.
    lblProgressCover = Make<ClickLabel>(Picture4, QStringLiteral("lblProgressCover"), {7050, 330, 1290, 495});

    lnPlayback = Make<QFrame>(Picture4, QStringLiteral("lnPlayback"), {8400, 90, 15, 780});
    lnPlayback->setFrameShape(QFrame::VLine);

    cmdRestart = MakeButton(Picture4, QStringLiteral("cmdRestart"), QString(), {8520, 120, 720, 720});
    cmdPause = MakeButton(Picture4, QStringLiteral("cmdPause"), QString(), {9300, 120, 720, 720});
    cmdNext = MakeButton(Picture4, QStringLiteral("cmdNext"), QString(), {10080, 120, 720, 720});
    cmdMute = MakeButton(Picture4, QStringLiteral("cmdMute"), QString(), {10860, 120, 720, 720});
    for (SkinnedButton* button : {cmdRestart, cmdPause, cmdNext, cmdMute})
        button->hide();

    std::tie(lblVol, lblVol2) = MakeShadowPair(Picture4, QStringLiteral("lblVol"), QStringLiteral("Volume 50%"),
                                               {11700, 60, 1560, 300}, kYellow, LabelFont(9), Qt::AlignCenter);
    sldVol = Make<Slider>(Picture4, QStringLiteral("sldVol"), {11700, 450, 1560, 360});
    sldVol->setOrientation(Qt::Horizontal);
    sldVol->setRange(0, 100);
    sldVol->setValue(50);

    // Made after the song's labels, slider and time, so when shown it covers them. It ends at
    // 8385, just before the dividing line at 8400, which leaves the playback buttons and the
    // volume to its right free to use.
    picStatus = Make<PictureBox>(Picture4, QStringLiteral("picStatus"), {0, 0, 8385, 960});
    picStatus->setBackColor(kNavy);
    imgBG[2] = Make<QLabel>(picStatus, QStringLiteral("imgBG"), {0, 0, 13320, 11520});
    imgBG[3] = Make<QLabel>(picStatus, QStringLiteral("imgBG"), {0, 0, 13320, 11520});
    for (int i = 2; i <= 3; ++i) {
        imgBG[i]->setProperty("Index", i);
        imgBG[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    // The strip's whole height, so that a long message takes a second line
    // (and a third) rather than running off both ends.
    std::tie(lblStatus, lblStatus2) = MakeShadowPair(picStatus, QStringLiteral("lblStatus"), QString(),
                                                     {120, 30, 8160, 900}, kYellow, LabelFont(11.25), Qt::AlignCenter);
    lblStatus->setWordWrap(true);
    lblStatus2->setWordWrap(true);
    picStatus->hide();

    // A child of the bar and not of picStatus, made after it, so this message can appear above the
    // status strip as well as without it.
    std::tie(lblAddSuccess, lblAddSuccess2) = MakeShadowPair(
        Picture4, QStringLiteral("lblAddSuccess"), QStringLiteral("Your Selection Has Been Successfully Added To The Queue..."),
        {120, 240, 8160, 480}, kYellow, LabelFont(11.25), Qt::AlignCenter);
    lblAddSuccess->hide();
    lblAddSuccess2->hide();

    // Not a single shot: once started, it ticks every half second. It is left stopped here and is
    // started near the end of MDIForm_Load.
    tmrAddSuccess = new QTimer(this);
    tmrAddSuccess->setObjectName(QStringLiteral("tmrAddSuccess"));
    tmrAddSuccess->setInterval(500);

    tmrTouchTaken = new QTimer(this);
    tmrTouchTaken->setObjectName(QStringLiteral("tmrTouchTaken"));
    tmrTouchTaken->setSingleShot(true);
    tmrTouchTaken->setInterval(kTouchTakenMs);
}

void frmMain::buildDataPanel()
{
    // Holds a result list and text boxes for the data of a song. The panel is made after the host
    // area and would lie over its top left corner, so MDIForm_Load hides it.
    Picture5 = Make<PictureBox>(canvas_, QStringLiteral("Picture5"), {2040, 1620, 4800, 3600});
    lstResults = Make<QTreeWidget>(Picture5, QStringLiteral("lstResults"), {0, 0, 4800, 1800});
    lstResults->setRootIsDecorated(false);
    const QStringList boxes{QStringLiteral("txtArtist"),   QStringLiteral("txtTitle"),       QStringLiteral("txtAlbum"),
                            QStringLiteral("txtBand"),     QStringLiteral("txtDuration"),    QStringLiteral("txtSeconds"),
                            QStringLiteral("txtFilename"), QStringLiteral("txtSongYear"),    QStringLiteral("txtGenre"),
                            QStringLiteral("txtCommentTitle"), QStringLiteral("txtCommentText")};
    std::vector<QLineEdit*> edits;
    // Two boxes to a row: box 7 goes to column 1, row 3, which is left 2400 and top 1800 + 3 * 300
    // = 2700. The eleventh box, number 10, starts at 3300 and ends at 3600, exactly the height of
    // the panel; another row would need a taller panel.
    for (int i = 0; i < boxes.size(); ++i) {
        auto* edit = Make<QLineEdit>(Picture5, boxes[i], {(i % 2) * 2400, 1800 + (i / 2) * 300, 2400, 300});
        edits.push_back(edit);
    }
    // The pointers are taken by position, so they depend on the order of the names in the list
    // above. A name put in the middle shifts the ones after it and needs the same change here.
    txtArtist = edits[0];
    txtTitle = edits[1];
    txtAlbum = edits[2];
    txtBand = edits[3];
    txtDuration = edits[4];
    txtSeconds = edits[5];
    txtFilename = edits[6];
    txtFilename->setText(QStringLiteral("Filename"));
    txtSongYear = edits[7];
    txtGenre = edits[8];
    txtCommentTitle = edits[9];
    txtCommentText = edits[10];
    Image1 = Make<QLabel>(Picture5, QStringLiteral("Image1"), {0, 0, 4800, 3600});
    Image1->lower();
}

void frmMain::buildMenus()
{
    mnuMainColors = new QMenu(QStringLiteral("Time Label"), this);
    mnuMainColors->setObjectName(QStringLiteral("mnuMainColors"));
    const auto addItem = [this](const QString& name, const QString& text) {
        QAction* action = mnuMainColors->addAction(text);
        action->setObjectName(name);
        return action;
    };
    // Each colour is applied at once only while the label shows its mode.
    connect(addItem(QStringLiteral("mnuElapsedColor"), QStringLiteral("Elapsed Time Text Color")), &QAction::triggered,
            this, [this] {
                ChooseElementColor(lblProgress, QStringLiteral("ElapsedTimeTextColor"), kElementForeColor,
                                   !gblnShowTimeRemaining);
            });
    connect(addItem(QStringLiteral("mnuRemainingColor"), QStringLiteral("Remaining Time Text Color")),
            &QAction::triggered, this, [this] {
                ChooseElementColor(lblProgress, QStringLiteral("RemainingTimeTextColor"), kElementForeColor,
                                   gblnShowTimeRemaining);
            });
    connect(addItem(QStringLiteral("mnuShadowColor"), QStringLiteral("Shadow Color")), &QAction::triggered, this,
            [this] { ChooseElementColor(lblProgress2, QStringLiteral("TimeLabelShadowColor"), kElementForeColor); });
    // Only the front label is given to the font choice. Its font is then copied to the shadow,
    // since two different fonts would no longer lie over each other.
    connect(addItem(QStringLiteral("mnuTimeFont"), QStringLiteral("Font")), &QAction::triggered, this, [this] {
        ChooseButtonFont(lblProgress, QStringLiteral("TimeLabelFont"), QStringLiteral("TimeLabelFontBold"),
                         QStringLiteral("TimeLabelFontItalic"), QStringLiteral("TimeLabelFontSize"));
        lblProgress2->setFont(lblProgress->font());
    });
    mnuTimeVisible = addItem(QStringLiteral("mnuTimeVisible"), QStringLiteral("Timer Hidden"));
    mnuTimeVisible->setCheckable(true);
    mnuTimeToggleDisable =
        addItem(QStringLiteral("mnuTimeToggleDisable"), QStringLiteral("Disable Elapsed/Remaining Time Toggle"));
    mnuTimeToggleDisable->setCheckable(true);
    // The menu item says hidden while the global and the stored setting say visible, so the value
    // is turned round here, and once more when MDIForm_Load sets the tick. The triggered signal
    // comes only from a user's choice, not from setChecked, so setting the tick at load does not
    // write the setting back.
    connect(mnuTimeVisible, &QAction::triggered, this, [this](bool hidden) {
        gblnTimeVisible = !hidden;
        lblProgress->setVisible(gblnTimeVisible);
        lblProgress2->setVisible(gblnTimeVisible);
        WriteSetting(QStringLiteral("TimeVisible"), gblnTimeVisible ? QStringLiteral("True") : QStringLiteral("False"));
    });
    // Kept in Settings like the General page's switch, so it survives a restart.
    connect(mnuTimeToggleDisable, &QAction::triggered, this, [](bool disabled) {
        gblnTimeToggleDisable = disabled;
        WriteSetting(QStringLiteral("TimeToggleDisable"), SettingText(disabled));
    });
}

void frmMain::connectHandlers()
{
    // A navigation button has two ways in: clicked for a finished touch, and the watcher for the
    // press itself with whichever mouse button was used. The press handler comes first.
    for (int i = 1; i <= 8; ++i) {
        connect(cmdNav[i], &QAbstractButton::clicked, this, [this, i] { cmdNav_Click(i); });
        new PressWatcher(cmdNav[i], [this, i](Qt::MouseButton b) { cmdNav_MouseDown(i, b); });
    }
    for (int i = 1; i <= 3; ++i) {
        connect(cmdSortBy[i], &QAbstractButton::clicked, this, [this, i] { cmdSortBy_Click(i); });
        new PressWatcher(cmdSortBy[i], [this, i](Qt::MouseButton b) {
            if (b != Qt::RightButton || !gblnShowMenus)
                return;
            // Remembers which of the sort buttons the menu belongs to, and must be set before the
            // menu opens. The caption and texture keys carry the same number, for example
            // cmdSortBy2Caption for the second button.
            menuButtonIndex_ = i;
            showMdiButtonMenu(cmdSortBy[i], QStringLiteral("cmdSortBy%1Caption").arg(i),
                              QStringLiteral("cmdSortBy%1TextureFile").arg(i), false);
        });
    }
    connect(cmdBack, &QAbstractButton::clicked, this, &frmMain::cmdBack_Click);
    connect(cmdNowPlaying, &QAbstractButton::clicked, this, &frmMain::cmdNowPlaying_Click);
    connect(cmdNew, &QAbstractButton::clicked, this, &frmMain::cmdNew_Click);
    connect(cmdLyrics, &QAbstractButton::clicked, this, &frmMain::cmdLyrics_Click);
    connect(cmdTop20, &QAbstractButton::clicked, this, &frmMain::cmdTop20_Click);
    connect(cmdRestart, &QAbstractButton::clicked, this, &frmMain::cmdRestart_Click);
    connect(cmdPause, &QAbstractButton::clicked, this, &frmMain::cmdPause_Click);
    connect(cmdNext, &QAbstractButton::clicked, this, &frmMain::cmdNext_Click);
    connect(cmdMute, &QAbstractButton::clicked, this, &frmMain::cmdMute_Click);
    connect(cmdMinimize, &QAbstractButton::clicked, this, &frmMain::cmdMinimize_Click);
    connect(cmdClose, &QAbstractButton::clicked, this, &frmMain::cmdClose_Click);

    // Right presses open the look editor's menus.
    struct MenuRow {
        QWidget* button;
        QString captionKey;
        QString textureKey;
        bool textHidden;
        int menu; // 0 button menu, 1 bar menu, 2 now-playing menu
    };
    const std::vector<MenuRow> menus{
        {cmdBack, QStringLiteral("cmdMDIBackCaption"), QStringLiteral("cmdMDIBackTextureFile"), true, 1},
        {cmdNew, QStringLiteral("cmdNewCaption"), QStringLiteral("cmdNewTextureFile"), true, 1},
        {cmdLyrics, QStringLiteral("cmdLyricsCaption"), QStringLiteral("cmdLyricsTextureFile"), false, 1},
        {cmdTop20, QStringLiteral("cmdTop20Caption"), QStringLiteral("cmdTop20TextureFile"), false, 1},
        {cmdNowPlaying, QStringLiteral("cmdNowPlayingCaption"), QStringLiteral("cmdNowPlayingTextureFile"), false, 2},
        {cmdRestart, QString(), QStringLiteral("cmdRestartTextureFile"), true, 0},
        {cmdPause, QString(), QStringLiteral("cmdPauseTextureFile"), true, 0},
        {cmdNext, QString(), QStringLiteral("cmdNextTextureFile"), true, 0},
        {cmdMute, QString(), QStringLiteral("cmdMuteTextureFile"), true, 0},
        {cmdMinimize, QStringLiteral("cmdMinimizeCaption"), QStringLiteral("cmdMinimizeTextureFile"), false, 0},
        {cmdClose, QStringLiteral("cmdCloseCaption"), QStringLiteral("cmdCloseTextureFile"), false, 0},
    };
    for (const MenuRow& row : menus) {
        // The row is copied into the handler because the table is a local variable and is gone
        // when this method returns. A reference would dangle at the first right press.
        new PressWatcher(row.button, [this, row](Qt::MouseButton b) {
            if (b != Qt::RightButton || !gblnShowMenus)
                return;
            if (row.menu == 0) {
                showMdiButtonMenu(row.button, row.captionKey, row.textureKey, row.textHidden);
            } else if (LookMenus* looks = ScreenOf<LookMenus>()) {
                if (row.menu == 1)
                    looks->ShowBarButtonMenu(row.button, row.captionKey, row.textHidden);
                else
                    looks->ShowNowPlayingButtonMenu(row.button, row.captionKey, row.textHidden);
            }
        });
    }

    // togRandom needs both halves of the touch, so it is the one widget here whose watcher also
    // gets a release handler, and it has no clicked connection.
    new PressWatcher(
        togRandom, [this](Qt::MouseButton b) { togRandom_MouseDown(b); },
        [this](Qt::MouseButton b) { togRandom_MouseUp(b); });

    for (ClickLabel* label : {lblProgress, lblProgressCover}) {
        connect(label, &ClickLabel::pressed, this, &frmMain::lblProgress_MouseDown);
        connect(label, &ClickLabel::clicked, this, &frmMain::lblProgress_Click);
    }
    for (ClickLabel* logo : {gif89a1[0], lblLogo, WebBrowser1})
        connect(logo, &ClickLabel::clicked, this, &frmMain::picLogo_Click);
    connect(imgNowPlaying, &ClickLabel::clicked, this, &frmMain::imgNowPlaying_Click);

    // The volume slider tells a finished change from a drag in progress, with a handler for each.
    // The song slider below uses one handler for both.
    connect(sldVol, &Slider::userChanged, this, &frmMain::sldVol_Change);
    connect(sldVol, &Slider::userScrolling, this, &frmMain::sldVol_Scroll);
    connect(sldSong, &Slider::userChanged, this, &frmMain::sldSong_Change);
    connect(sldSong, &Slider::userScrolling, this, &frmMain::sldSong_Change);

    connect(tmrAddSuccess, &QTimer::timeout, this, &frmMain::tmrAddSuccess_Timer);
    // Lets go of the button held down for a touch. The pointer is cleared afterwards, so another
    // tick without a new touch does nothing.
    connect(tmrTouchTaken, &QTimer::timeout, this, [this] {
        if (touchTaken_)
            touchTaken_->setValue(0);
        touchTaken_ = nullptr;
    });

    // The bar draws what playback's model holds.
    connect(&NowPlaying(), &NowPlayingModel::changed, this, [this] { renderNowPlaying(NowPlaying().State()); });
    // The changed signal reports only later changes, so the bar is drawn once here from what the
    // model already holds.
    renderNowPlaying(NowPlaying().State());
}

void frmMain::showMdiButtonMenu(QWidget* button, const QString& captionKey, const QString& textureKey, bool textHidden)
{
    (void)textureKey; // the look tables know each button's texture key
    // The menus belong to a screen that offers the LookMenus interface. If there is none, the
    // right press simply opens nothing.
    if (LookMenus* looks = ScreenOf<LookMenus>())
        looks->ShowNavButtonMenu(button, captionKey, textHidden);
}

// --- Layout and scaling ------------------------------------------------------------

void frmMain::ArrangeTopBar(bool fullScreen)
{
    // The layout mixes units: the height of the bar and the tops of the background pictures are in
    // twips and are converted, while the tops of the buttons and credit labels are used as they
    // are. Left edges are kept, except for the background pictures when moveBackgroundLefts is
    // set.
    const WindowFrameLayout layout = WindowFrameLayoutFor(fullScreen);
    const int barHeight = TwipsToPixels(layout.picture1Height);
    Picture1->setGeometry(0, 0, kCanvasWidth, barHeight);
    // The top bar counts in pixels.
    for (QWidget* w : {static_cast<QWidget*>(cmdTop20), static_cast<QWidget*>(cmdNowPlaying),
                       static_cast<QWidget*>(cmdLyrics), static_cast<QWidget*>(cmdBack), static_cast<QWidget*>(cmdNew),
                       static_cast<QWidget*>(gif89a1[0]), picLogo, static_cast<QWidget*>(lblLogo)})
        w->move(w->x(), layout.topButtonsTop);
    lblCredits->move(lblCredits->x(), layout.lblCreditsTop);
    lblCredits2->move(lblCredits2->x(), layout.lblCredits2Top);
    lblCreditsRemaining->move(lblCreditsRemaining->x(), layout.lblCreditsRemainingTop);
    lblCreditsRemaining2->move(lblCreditsRemaining2->x(), layout.lblCreditsRemaining2Top);

    // The column starts where the top bar ends and fills the rest of the canvas height, so a
    // different bar height moves its top and not its bottom edge. The host area depends on both
    // sizes and is therefore placed last.
    Picture2->setGeometry(0, barHeight, Picture2->width(), kCanvasHeight - barHeight);
    imgBG[0]->move(0, TwipsToPixels(layout.imgBG0Top));
    imgBG[1]->move(layout.moveBackgroundLefts ? TwipsToPixels(-30) : imgBG[1]->x(), TwipsToPixels(layout.imgBG1Top));
    for (int i = 2; i <= 3; ++i)
        imgBG[i]->move(layout.moveBackgroundLefts ? 0 : imgBG[i]->x(), TwipsToPixels(layout.imgBG23Top));
    placeScreenHost();
}

void frmMain::placeScreenHost()
{
    // The screens get what the bars leave. With the bar heights used while building, that is 15360
    // - 2040 = 13320 twips wide and 10560 - 1620 = 8940 high. Call this again after changing the
    // size of the top bar or the column.
    const int top = Picture1->height();
    mdiClient_->setGeometry(Picture2->width(), top, kCanvasWidth - Picture2->width(), Picture4->y() - top);
}

void frmMain::fitCanvas()
{
    if (!view_)
        return;
    view_->setGeometry(rect());
    // The smaller ratio wins, so the whole canvas stays visible and keeps its proportions. A
    // window twice as wide as the canvas but only 1.5 times as high gives a scale of 1.5, with
    // black bands at the left and right.
    const double scale = std::min(double(width()) / kCanvasWidth, double(height()) / kCanvasHeight);
    view_->setTransform(QTransform::fromScale(scale, scale));
    view_->centerOn(kCanvasWidth / 2.0, kCanvasHeight / 2.0);
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    ScreenBase::resizeEvent(event);
    fitCanvas();
}

// Paints at once instead of waiting for the event loop, for use while long work holds it up. The
// viewport is what must be repainted, since the canvas reaches the screen only through the view.
void frmMain::repaintNow()
{
    if (view_ && view_->isVisible())
        view_->viewport()->repaint();
}

// --- Load and unload -----------------------------------------------------------------

void frmMain::MDIForm_Load()
{
    if (loaded_)
        return;
    // Set before the work starts, because events are let through several times during loading and
    // a second call must turn back. The destructor also reads it to know whether there are
    // registrations to remove.
    loaded_ = true;
    for (QWidget* container : {static_cast<QWidget*>(this), static_cast<QWidget*>(Picture1),
                               static_cast<QWidget*>(Picture2), static_cast<QWidget*>(Picture3),
                               static_cast<QWidget*>(Picture4), static_cast<QWidget*>(picSortBy)})
        abmContainerSubclass(container);
    LetPaintEventsRun();
    ApplyMDIHostSkin(true);
    // A skin chosen at run time reaches the window too (its backgrounds and
    // logo are part of this step), and with it the looks and captions its
    // look menus stored.
    RegisterScreenSkin(SkinStep::MDIHostSkin, [](bool) { ApplyMDIHostSkin(false); });
    // The General page's restyle: the bar buttons read in capitals, the
    // others in proper case.
    RegisterRestyleStep(RestyleStep::MainWindow, [this] {
        // Starts at 1 because no button was made for element 0, and its pointer must not be passed
        // on.
        for (int i = 1; i < int(cmdNav.size()); ++i)
            ApplyCaseAndSounds(cmdNav[size_t(i)], false);
        for (SkinnedButton* button : {cmdTop20, cmdNowPlaying, cmdLyrics})
            ApplyCaseAndSounds(button, true);
        for (SkinnedButton* button : {togRandom, cmdMinimize, cmdClose, cmdRestart, cmdPause, cmdNext, cmdMute})
            ApplyCaseAndSounds(button, false);
    });
    ResetMDIHostButtons();
    ArrangeNavButtons();

    // Home is built and placed even when the cover browser is the first screen to be shown. It is
    // also the first entry in lstScreens in both cases.
    if (QWidget* home = BuildScreen(ScreenId::Home, mdiClient_))
        PlaceScreen(home, 0, 0);
    const ScreenId first = !gblnAlbumCoverViewOnStartup ? ScreenId::Home : CoverBrowserId();
    if (QWidget* screen = BuildScreen(first, mdiClient_)) {
        PlaceScreen(screen, 0, 0);
        screen->show();
        screen->repaint();
    }
    lstScreens.append(ScreenId::Home);
    Picture5->hide();

    preloadScreens();
    applySavedVolume();

    mnuTimeToggleDisable->setChecked(gblnTimeToggleDisable);
    mnuTimeVisible->setChecked(!ReadBooleanSetting(QStringLiteral("TimeVisible")));

    // Timers also fire inside LetPaintEventsRun, so starting this one only now keeps its ticks out
    // of the preloading above.
    tmrAddSuccess->start();
    // Full screen scales the canvas to the whole screen; windowed it is
    // shown at its design size.
    if (gblnFullScreen) {
        // The window takes the place of the primary screen before it goes full screen, so that it
        // fills that one when several are connected. The resize then reaches fitCanvas, which
        // works out the scale.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            setGeometry(screen->geometry());
        showFullScreen();
    }
    else
        show();
    LetPaintEventsRun();
    ClearStatus();
}

// Builds the screens ahead of time, row by row, so that opening one later need not wait for it.
// The status text names the row in work, and waiting paint events run between rows so that the
// window stays alive.
void frmMain::preloadScreens()
{
    for (const PreloadRow& row : PreloadRows()) {
        LetPaintEventsRun();
        ShowStatus(row.status);
        // The saved preset is loaded before the screens of this row are built. If no screen offers
        // the loader, the step is passed over.
        if (row.screens.contains(ScreenId::EQ))
            if (auto* equalizer = ScreenOf<EqualizerPresetLoader>())
                equalizer->LoadSavedEQPreset();
        for (ScreenId id : row.screens) {
            QWidget* screen = BuildScreen(id, mdiClient_);
            // A screen that can't be built is left out, and the rest of the row goes on.
            if (!screen)
                continue;
            if (id == ScreenId::Artists || id == ScreenId::Albums || id == ScreenId::Albums3) {
                PlaceScreen(screen, 0, 0);
                screen->repaint();
            }
        }
        // The NEW lists are filled once both NEW screens exist; both stay
        // hidden until the NEW button.
        if (row.screens.contains(ScreenId::NewTracks))
            if (auto* newTracks = ScreenOf<NewTracksScreen>()) {
                newTracks->PrepareNewTracks(gintNewTracksMode);
                for (ScreenId id : row.screens)
                    HideScreen(id);
            }
    }
    ShowStatus(QStringLiteral("Almost Done..."));
    // Screens registered beyond the fixed rows are built last, hidden.
    for (const QString& name : RegisteredScreenNames())
        BuildScreen(name, mdiClient_);
}

void frmMain::applySavedVolume()
{
    gintVolumeLevel = VolumeLevelFromSetting(ReadSetting(QStringLiteral("VolumeLevel")));
    // There may be no player object; the level is then still kept in the global and shown on the
    // bar. Otherwise players 0 and 1 get the same level, so a change from one to the other does
    // not alter the loudness.
    if (gRor3ez1) {
        gRor3ez1->SetPlayerVolume(0, gintVolumeLevel);
        gRor3ez1->SetPlayerVolume(1, gintVolumeLevel);
    }
    const int level = gintVolumeLevel;
    // The level goes into the model and not straight into the slider, so the bar takes it up in
    // the same way as other playback changes. The number and its caption are set in one update and
    // can't be seen out of step.
    NowPlaying().Update([level](NowPlayingState& s) {
        s.volume = level;
        s.volumeCaption = VolumeCaption(level);
    });
}

void frmMain::MDIForm_Unload()
{
    if (unloading_)
        return;
    // Set before the shut-down work, which may itself close windows. A close event that comes back
    // during it is let through by closeEvent and finds nothing left to do here.
    unloading_ = true;
    abmContainerUnsubclass(this);
    ProgramUnloadWorkerForm();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // A close from the window manager (Alt+F4, the title bar) is a Power Off
    // press: the password and the question decide. The program's own close
    // at shut-down, and after a fatal report, goes through.
    if (!gblnClosingForShutDown && !unloading_ && !EndingAfterFatalReport()) {
        // The event is refused first, whatever the answer to the question will be. If the program
        // is to end, the window is closed by a later event that arrives with one of the flags
        // above set.
        event->ignore();
        cmdClose_Click();
        return;
    }
    MDIForm_Unload();
    event->accept();
}

// --- Instance ---------------------------------------------------------------------------

frmMain& MainWindow()
{
    // Creates the window at first use, and again after it has been deleted. The pointer is filled
    // only when the constructor has returned, so code called from the constructor must not call
    // this function: it would begin a second window.
    if (!Instance()) {
        Instance() = new frmMain();
        // The exit routine stays registered for the life of the application and looks up the
        // current window when it runs. A window made after an unload therefore needs no second
        // registration.
        static bool routineAdded = false;
        if (!routineAdded) {
            qAddPostRoutine(DeleteMainWindowAtExit);
            routineAdded = true;
        }
    }
    return *Instance();
}

// For callers that must not bring the window into being, such as late messages during shut-down.
// The result can be null and has to be checked.
frmMain* MainWindowIfExists()
{
    return Instance();
}

frmMain& LoadMainWindow()
{
    // Can be called repeatedly: the window is made if needed, and MDIForm_Load returns at once
    // when it has already run.
    frmMain& window = MainWindow();
    window.MDIForm_Load();
    return window;
}

// Brings an existing window to the front and gives it the keyboard. It neither creates nor loads
// one, so it does nothing before LoadMainWindow or after UnloadMainWindow.
void ShowLoadedMainWindow()
{
    frmMain* main = MainWindowIfExists();
    if (!main)
        return;
    main->show();
    // A kiosk's bare X session has no window manager to hand the window the
    // keyboard; without this, credit keys count only after a touch.
    main->raise();
    main->activateWindow();
    // Keys go to the screen in view, as they do after a touch.
    if (QWidget* current = Screen(gfrmCurrentScreen); current && current->isVisible())
        current->setFocus();
}

// Goes straight to the destructor without the Power Off question and without running
// MDIForm_Unload. References from MainWindow are invalid afterwards, and the next call there
// starts with a new window that is not yet loaded.
void UnloadMainWindow()
{
    delete Instance().data();
}

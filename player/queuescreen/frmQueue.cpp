/*
 * Builds the queue screen and draws it: the song playing, six rows of songs that follow, and a
 * column of counts and buttons. ShowQueue redraws from a QueueScreenModel, while RenderNowPlaying
 * handles the times and panel layout when the now-playing model changes. A touch on a row stores
 * the song in m_selection and the offered commands in m_commands; ShowSelection turns both into a
 * marked row and visible buttons. Handlers that act on the chosen song look it up again in the
 * present entries, since its place may have changed. The widgets must exist before the constructor
 * registers the form as the queue's view.
 */
#include "player/queuescreen/frmQueue.h"
#include "player/base/SongMarks.h"
#include "player/base/ScreenInterface.h"
#include "player/looks/ButtonLookMenu.h"
#include "player/looks/LabelLookMenu.h"
#include "player/queuescreen/QueueLooks.h"
#include "player/base/Prompts.h"

#include "common/ErrorReport.h"
#include "common/PlayerSettings.h"
#include "common/TextHelpers.h"
#include "platform/AudioControl.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "platform/Twips.h"
#include "platform/WinColor.h"
#include "player/base/CaptionPair.h"
#include "player/playback/NowPlayingModel.h"
#include "player/playback/PlaybackEngine.h"
#include "player/playback/PlaybackState.h"
#include "player/queue/QueueCommands.h"
#include "player/queuescreen/QueueCoverCache.h"
#include "player/queue/QueueDisplay.h"
#include "player/queue/QueuePlaylists.h"
#include "player/queue/QueueScreenModel.h"
#include "player/queue/QueueSeams.h"
#include "player/queue/QueueShuffle.h"
#include "player/queuescreen/QueueSkin.h"
#include "player/queue/QueueStore.h"
#include "player/base/ScreenRegistry.h"
#include "player/base/PlayerClock.h"
#include "player/base/PlayerInput.h"
#include "player/base/ShellWidgets.h"
#include "player/shell/modMDIHost.h"
#include "player/queue/QueueState.h"
#include "skins/SkinButton.h"
#include "skins/SkinGlobals.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include <cmath>

namespace {

// Becomes null by itself when the form is destroyed, so QueueForm() gives nullptr before the
// screen is built and after it has gone, not a dangling pointer.
QPointer<frmQueue> gForm;

// Point sizes: prompts such as "Artist:" take 9 and most values 10. The artist and title of the
// song playing use kValuePoints + 2, so 12.
constexpr double kPromptPoints = 9;
constexpr double kValuePoints = 10;

// The rectangle is in twips and is turned into pixels here. A negative index means a single frame,
// which gets no "Index" property; the row frames pass 1 to 6.
QFrame* MakeFrame(QWidget* parent, const QString& name, const QRect& twips, int index = -1)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    if (index >= 0)
        frame->setProperty("Index", index);
    frame->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    // The frame is decoration: presses pass through it to whatever lies underneath.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    return frame;
}

// Keeps the width as a property besides drawing it, because HighlightedRow reads it back to find
// the chosen row. An empty fill becomes "transparent". The selector names the frame, so the border
// does not spread to other kinds of widget inside it.
void SetFrameLook(QFrame* frame, int width, const QColor& border, const QString& fill)
{
    frame->setProperty("BorderWidth", width);
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { border: %2px solid %3; background: %4; }")
                             .arg(frame->objectName())
                             .arg(width)
                             .arg(border.name(), fill.isEmpty() ? QStringLiteral("transparent") : fill));
}

// A picture-box panel at a twips rectangle, its picture drawn from the top left.
QLabel* MakePanel(QWidget* parent, const QString& name, const QRect& twips, const QString& style)
{
    auto* panel = new QLabel(parent);
    panel->setObjectName(name);
    panel->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    panel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    panel->setStyleSheet(style);
    return panel;
}

// Hidden labels serve as storage: their text holds a value, as lblPage does for PageLabel and
// SetPageLabel.
QLabel* MakeHiddenLabel(QWidget* parent, const QString& name, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->hide();
    return label;
}

// The row background from the skin's scrollbar colour, as "#rrggbb". Without such a colour the
// string is empty, which SetFrameLook draws as transparent.
QString RowFill()
{
    return gstrScrollbarColor.isEmpty() ? QString() : FromWinColor(SkinColorNumber(gstrScrollbarColor)).name();
}

} // namespace

frmQueue* QueueForm() { return gForm.data(); }

// The order matters: widgets first, then the registration as view, then the link to the
// now-playing model, then skin and first drawing. Anything that redraws the form reaches for the
// labels and buttons, so none of it may run before the three Build methods.
frmQueue::frmQueue(QWidget* parent) : ScreenBase(parent, 13320, 8940)
{
    setObjectName(QStringLiteral("frmQueue"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(16, 24, 48));
    setPalette(palette);

    // Built first, so that the panels, labels and buttons created later stack above it. It leaves
    // 30 on each side: 30 + 13260 + 30 = 13320, the width handed to ScreenBase.
    frmMain = MakeFrame(this, QStringLiteral("frmMain"), QRect(30, 30, 13260, 8880));
    SetMainFrameColor(ToWinColor(QColor(120, 140, 200)));
    BuildNowPlaying();
    BuildRows();
    BuildCountsAndButtons();

    gForm = this;
    SetQueueScreenView(this);
    NowPlaying().SetVideoSurface(NowPlayingPanel::Queue, picVideoDisplay);
    // With `this` as context the connection ends with the form, so a later change cannot call into
    // a destroyed screen.
    connect(&NowPlaying(), &NowPlayingModel::changed, this, [this] { RenderNowPlaying(NowPlaying().State()); });
    // Set ahead of the first render, which would otherwise take the song already playing for a new
    // one.
    shownSong_ = NowPlaying().State().songNumber;
    RenderNowPlaying(NowPlaying().State());

    abmContainerSubclass(this);
    abmContainerSubclass(picFollowedByContainer);
    ApplyQueueSkin(true);
    // Drawn, not saved: the screen is built before the saved queue is read
    // back at start-up, and a save now would overwrite it.
    ShowQueue(BuildQueueScreenModel(ThePlayQueue().Entries(), QueuePageNumber()));
}

// Withdraws the view only while it is still this form; if another view has been set since, that
// one stays registered.
frmQueue::~frmQueue()
{
    if (CurrentQueueScreenView() == this)
        SetQueueScreenView(nullptr);
}

// Creates the upper panel with placeholder captions. ShowQueue fills in the song's texts and
// cover, RenderNowPlaying the times and the choice between cover and video.
void frmQueue::BuildNowPlaying()
{
    picNowPlayingContainer = MakePanel(this, QStringLiteral("picNowPlayingContainer"), QRect(120, 120, 9960, 2400),
                                       QStringLiteral("background: rgb(28, 40, 80);"));
    QWidget* panel = picNowPlayingContainer;

    lblNowPlaying = new QLabel(QStringLiteral("Now Playing..."), panel);
    lblNowPlaying->setObjectName(QStringLiteral("lblNowPlaying"));
    lblNowPlaying->setGeometry(TwipsRect(2520, 60, 4000, 360));
    lblNowPlaying->setStyleSheet(QStringLiteral("color: rgb(255, 220, 90); font: bold 12pt 'Arial';"));

    picNowPlaying = new QLabel(panel);
    picNowPlaying->setObjectName(QStringLiteral("picNowPlaying"));
    picNowPlaying->setGeometry(TwipsRect(120, 120, 2160, 2160));
    picNowPlaying->setScaledContents(true);
    picVideoDisplay = new QWidget(panel);
    picVideoDisplay->setObjectName(QStringLiteral("picVideoDisplay"));
    // Cover and video surface start at the same place, and RenderNowPlaying shows one or the
    // other. The surface is widened there when a video is laid out.
    picVideoDisplay->setGeometry(picNowPlaying->geometry());
    picVideoDisplay->hide();

    // Index 0 is the mark of the song playing; 1 to 6 belong to the rows and are made in
    // BuildRows.
    picVideo[0] = new QLabel(panel);
    picVideo[0]->setObjectName(QStringLiteral("picVideo"));
    picVideo[0]->setProperty("Index", 0);
    picVideo[0]->setGeometry(TwipsRect(2520, 1860, 210, 180));
    picVideo[0]->setPixmap(SongMarkPicture(SongMark::Video));
    picVideo[0]->hide();

    Label5 = MakeLabelPair(panel, QStringLiteral("Label5"), QRect(2520, 480, 360, 330), QStringLiteral("1."),
                           kValuePoints, true);
    // Starting columns in twips. They hold until RenderNowPlaying lays out a song and moves
    // prompts and values to the columns for cover or video.
    const int promptX = 2940, valueX = 4440, width = 5400;
    lblNPArtist = MakeLabelPair(panel, QStringLiteral("lblNPArtist"), QRect(promptX, 480, 1440, 330),
                                QStringLiteral("Artist:"), kPromptPoints, true);
    lblNPTitle = MakeLabelPair(panel, QStringLiteral("lblNPTitle"), QRect(promptX, 900, 1440, 330),
                               QStringLiteral("Song Title:"), kPromptPoints, true);
    lblNPAlbum = MakeLabelPair(panel, QStringLiteral("lblNPAlbum"), QRect(promptX, 1320, 1440, 330),
                               QStringLiteral("CD:"), kPromptPoints, true);
    lblNPYear = MakeLabelPair(panel, QStringLiteral("lblNPYear"), QRect(promptX, 1740, 1440, 330),
                              QStringLiteral("Year:"), kPromptPoints, true);
    lblNowPlayingArtist = MakeLabelPair(panel, QStringLiteral("lblNowPlayingArtist"), QRect(valueX, 480, width, 330),
                                        QStringLiteral("Artist"), kValuePoints + 2, true);
    lblNowPlayingTitle = MakeLabelPair(panel, QStringLiteral("lblNowPlayingTitle"), QRect(valueX, 900, width, 330),
                                       QStringLiteral("Song Title"), kValuePoints + 2, true);
    lblNowPlayingAlbum = MakeLabelPair(panel, QStringLiteral("lblNowPlayingAlbum"), QRect(valueX, 1320, width, 330),
                                       QStringLiteral("CD Title"), kValuePoints, true);
    lblNowPlayingYear = MakeLabelPair(panel, QStringLiteral("lblNowPlayingYear"), QRect(valueX, 1740, 1800, 330),
                                      QStringLiteral("Year"), kValuePoints, true);
    lblNowPlayingTime = MakeLabelPair(panel, QStringLiteral("lblNowPlayingTime"), QRect(7800, 1740, 2040, 330),
                                      QStringLiteral("0:00"), kValuePoints, true, Qt::AlignRight | Qt::AlignVCenter);
}

// Creates the six rows as parallel arrays that share an index from 1 to 6; slot 0 is not filled
// here. The captions are placeholders that ShowRow replaces, and the rows stay hidden until a
// model asks for them.
void frmQueue::BuildRows()
{
    picFollowedByContainer = MakePanel(this, QStringLiteral("picFollowedByContainer"), QRect(120, 2640, 9960, 6180),
                                       QStringLiteral("background: rgb(22, 32, 64);"));
    QWidget* panel = picFollowedByContainer;
    const QPixmap icon = SongMarkPicture(SongMark::Video);

    for (int i = 1; i <= 6; ++i) {
        // Rows 1-3 fill the left column, 4-6 the right.
        const int left = 60 + ((i - 1) / 3) * 4950;
        // Row 5 gives (5 - 1) / 3 = 1 and (5 - 1) % 3 = 1, so left is 60 + 4950 = 5010 and top is
        // 60 + 2040 = 2100: right column, second from the top.
        const int top = 60 + ((i - 1) % 3) * 2040;
        // Shifts a rectangle given relative to the row into panel coordinates, still in twips. The
        // plain labels below add left and top themselves.
        const auto at = [&](int x, int y, int w, int h) { return QRect(left + x, top + y, w, h); };
        frmFollowedBy[i] = MakeFrame(panel, QStringLiteral("frmFollowedBy"), at(0, 0, 4890, 1980), i);
        picFollowedBy[i] = new QLabel(panel);
        picFollowedBy[i]->setObjectName(QStringLiteral("picFollowedBy"));
        picFollowedBy[i]->setProperty("Index", i);
        picFollowedBy[i]->setGeometry(TwipsRect(left + 90, top + 420, 1440, 1440));
        picFollowedBy[i]->setScaledContents(true);
        picVideo[i] = new QLabel(panel);
        picVideo[i]->setObjectName(QStringLiteral("picVideo"));
        picVideo[i]->setProperty("Index", i);
        picVideo[i]->setGeometry(TwipsRect(left + 1320, top + 90, 210, 180));
        picVideo[i]->setPixmap(icon);
        lblFBNum[i] = MakeLabelPair(panel, QStringLiteral("lblFBNum"), at(90, 90, 900, 300), QStringLiteral("99."),
                                    kValuePoints, true, Qt::AlignLeft | Qt::AlignVCenter, i);
        const int promptX = 1620, valueX = 2880, valueWidth = 1980;
        lblFBArtist[i] = MakeLabelPair(panel, QStringLiteral("lblFBArtist"), at(promptX, 420, 1260, 300),
                                       QStringLiteral("Artist:"), kPromptPoints, true,
                                       Qt::AlignLeft | Qt::AlignVCenter, i);
        lblFollowedByArtist[i] = MakeLabelPair(panel, QStringLiteral("lblFollowedByArtist"),
                                               at(valueX, 420, valueWidth, 300), QStringLiteral("Artist"),
                                               kValuePoints, true, Qt::AlignLeft | Qt::AlignVCenter, i);
        lblFBTitle[i] = MakeLabelPair(panel, QStringLiteral("lblFBTitle"), at(promptX, 780, 1260, 300),
                                      QStringLiteral("Song Title:"), kPromptPoints, true,
                                      Qt::AlignLeft | Qt::AlignVCenter, i);
        lblFollowedByTitle[i] = MakeLabelPair(panel, QStringLiteral("lblFollowedByTitle"),
                                              at(valueX, 780, valueWidth, 300), QStringLiteral("Song Title"),
                                              kValuePoints, true, Qt::AlignLeft | Qt::AlignVCenter, i);
        lblFBAlbum[i] = MakeLabelPair(panel, QStringLiteral("lblFBAlbum"), at(promptX, 1140, 1260, 300),
                                      QStringLiteral("CD:"), kPromptPoints, true, Qt::AlignLeft | Qt::AlignVCenter,
                                      i);
        lblFollowedByAlbum[i] = MakeLabelPair(panel, QStringLiteral("lblFollowedByAlbum"),
                                              at(valueX, 1140, valueWidth, 300), QStringLiteral("CD Title"),
                                              kPromptPoints, false, Qt::AlignLeft | Qt::AlignVCenter, i);
        lblFBYear[i] = MakeLabelPair(panel, QStringLiteral("lblFBYear"), at(promptX, 1500, 1260, 300),
                                     QStringLiteral("Year:"), kPromptPoints, true, Qt::AlignLeft | Qt::AlignVCenter,
                                     i);
        lblFollowedByYear[i] = MakeLabelPair(panel, QStringLiteral("lblFollowedByYear"), at(valueX, 1500, 1200, 300),
                                             QStringLiteral("Year"), kPromptPoints, false,
                                             Qt::AlignLeft | Qt::AlignVCenter, i);
        lblFollowedByTime[i] = MakeLabelPair(panel, QStringLiteral("lblFollowedByTime"), at(3780, 1500, 1020, 300),
                                             QStringLiteral("00:00"), kPromptPoints, true,
                                             Qt::AlignRight | Qt::AlignVCenter, i);
        // Made last within the row, so it lies above the row's frame, cover and labels and takes
        // the touch for all of them. SetRowVisible does not touch it: a touch beside the filled
        // rows still reaches SelectQueueEntry, where Choose decides whether there is a song.
        lblOverlay[i] = new QLabel(panel);
        lblOverlay[i]->setObjectName(QStringLiteral("lblOverlay"));
        lblOverlay[i]->setProperty("Index", i);
        lblOverlay[i]->setGeometry(frmFollowedBy[i]->geometry());
        lblOverlay[i]->setAttribute(Qt::WA_TranslucentBackground);
        lblOverlay[i]->installEventFilter(this);
        // Width 1 and black is the unchosen look, the same one ClearSelection restores; the
        // highlight uses width 3.
        SetFrameLook(frmFollowedBy[i], 1, Qt::black, RowFill());
    }
    HideRows();
}

// Creates the right-hand column: captions with their counts, the hidden value labels and the
// command buttons. Buttons that depend on a chosen song or on further pages start hidden.
void frmQueue::BuildCountsAndButtons()
{
    Label1 = MakeLabelPair(this, QStringLiteral("Label1"), QRect(10260, 180, 2940, 660),
                           QStringLiteral("Song(s) Remaining In Queue"), 11, true, Qt::AlignCenter);
    // The caption is too long for one line at this size and width, and text and shadow must both
    // wrap, or the shadow would no longer lie under the text.
    Label1.Text->setWordWrap(true);
    Label1.Shadow->setWordWrap(true);
    lblSongCount = MakeLabelPair(this, QStringLiteral("lblSongCount"), QRect(10260, 840, 2940, 720), QStringLiteral("0"),
                                 28, true, Qt::AlignCenter);
    Label3 = MakeLabelPair(this, QStringLiteral("Label3"), QRect(10260, 1620, 2940, 330),
                           QStringLiteral("Remaining In Queue"), 9, true, Qt::AlignCenter);
    lblTotalTime = MakeLabelPair(this, QStringLiteral("lblTotalTime"), QRect(10260, 1950, 2940, 450),
                                 QStringLiteral("0:00"), 14, true, Qt::AlignCenter);
    // These labels have to receive the mouse for eventFilter to see anything: a label transparent
    // to mouse events lets them through. Right presses on Label1 and the count open their look
    // menus, and Label3 stands for row 1.
    for (QLabel* label : {Label1.Text, lblSongCount.Text, Label3.Text, Label3.Shadow}) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        label->installEventFilter(this);
    }
    lblTotalSeconds = MakeHiddenLabel(this, QStringLiteral("lblTotalSeconds"), QStringLiteral("0"));
    // Starts from the global page number; after that the text changes through SetPageLabel.
    lblPage = MakeHiddenLabel(this, QStringLiteral("lblPage"), QString::number(gintQueuePage));
    lblMaxPage = MakeHiddenLabel(this, QStringLiteral("lblMaxPage"), QStringLiteral("0"));
    lblFromRandom = MakeHiddenLabel(this, QStringLiteral("lblFromRandom"), QStringLiteral("N"));

    // Half-width buttons stand in pairs: the right one starts at 10260 + 2940 - 1410 = 11790,
    // which leaves a gap of 120 twips after the left one.
    const int x = 10260, w = 2940, half = 1410;
    cmdPlayNow = MakeButton(this, QStringLiteral("cmdPlayNow"), QStringLiteral("PLAY NOW!!"), QRect(x, 2700, w, 780));
    cmdQueueUp = MakeButton(this, QStringLiteral("cmdQueueUp"), QStringLiteral("UP"), QRect(x, 3600, half, 900));
    cmdQueueDown = MakeButton(this, QStringLiteral("cmdQueueDown"), QStringLiteral("DOWN"),
                              QRect(x + w - half, 3600, half, 900));
    cmdRemove = MakeButton(this, QStringLiteral("cmdRemove"), QStringLiteral("REMOVE"), QRect(x, 4620, w, 720));
    // Takes exactly the rectangle of cmdRemove. When a song is chosen, ShowSelection decides which
    // of the two is seen, and it raises that one.
    cmdClearQueue = MakeButton(this, QStringLiteral("cmdClearQueue"), QStringLiteral("CLEAR QUEUE"),
                               QRect(x, 4620, w, 720));
    cmdShuffleQueue = MakeButton(this, QStringLiteral("cmdShuffleQueue"), QStringLiteral("SHUFFLE QUEUE"),
                                 QRect(x, 5460, w, 660));
    cmdCreatePlaylist = MakeButton(this, QStringLiteral("cmdCreatePlaylist"), QStringLiteral("CREATE PLAYLIST FROM QUEUE"),
                                   QRect(x, 6240, w, 660));
    cmdOpenPlaylist = MakeButton(this, QStringLiteral("cmdOpenPlaylist"), QStringLiteral("OPEN PLAYLIST INTO QUEUE"),
                                 QRect(x, 7020, w, 660));
    cmdQueuePageUp = MakeButton(this, QStringLiteral("cmdQueuePageUp"), QStringLiteral("PAGE UP"),
                                QRect(x, 7800, half, 900));
    cmdQueuePageDown = MakeButton(this, QStringLiteral("cmdQueuePageDown"), QStringLiteral("PAGE DOWN"),
                                  QRect(x + w - half, 7800, half, 900));

    connect(cmdPlayNow, &QAbstractButton::clicked, this, &frmQueue::cmdPlayNow_Click);
    connect(cmdQueueUp, &QAbstractButton::clicked, this, &frmQueue::cmdQueueUp_Click);
    connect(cmdQueueDown, &QAbstractButton::clicked, this, &frmQueue::cmdQueueDown_Click);
    connect(cmdRemove, &QAbstractButton::clicked, this, &frmQueue::cmdRemove_Click);
    connect(cmdClearQueue, &QAbstractButton::clicked, this, &frmQueue::cmdClearQueue_Click);
    connect(cmdShuffleQueue, &QAbstractButton::clicked, this, &frmQueue::cmdShuffleQueue_Click);
    connect(cmdCreatePlaylist, &QAbstractButton::clicked, this, &frmQueue::cmdCreatePlaylist_Click);
    connect(cmdOpenPlaylist, &QAbstractButton::clicked, this, &frmQueue::cmdOpenPlaylist_Click);
    connect(cmdQueuePageUp, &QAbstractButton::clicked, this, &frmQueue::cmdQueuePageUp_Click);
    connect(cmdQueuePageDown, &QAbstractButton::clicked, this, &frmQueue::cmdQueuePageDown_Click);
    // The form watches its buttons for right presses, which open the look menus, and for the
    // presses that HandleMouseDown reports as activity.
    for (QWidget* button : {cmdPlayNow, cmdQueueUp, cmdQueueDown, cmdRemove, cmdClearQueue, cmdShuffleQueue,
                            cmdCreatePlaylist, cmdOpenPlaylist, cmdQueuePageUp, cmdQueuePageDown})
        button->installEventFilter(this);
    // PLAY NOW!!, UP, DOWN and REMOVE wait for a chosen song, the page buttons for a queue with
    // further pages.
    for (QWidget* hidden : {cmdPlayNow, cmdQueueUp, cmdQueueDown, cmdRemove, cmdQueuePageUp, cmdQueuePageDown})
        hidden->hide();
}

// --- The redraw ---------------------------------------------------------------

void frmQueue::RenderNowPlaying(const NowPlayingState& state)
{
    // With no song playing there is nothing offered to save as a playlist. The button is not shown
    // again here; ShowQueue and ApplyElementChoices do that.
    if (!state.hasSong)
        cmdCreatePlaylist->hide();
    // A new song: the moved entry is no longer the one selected.
    if (state.songNumber != shownSong_) {
        cmdQueueUp->hide();
        cmdQueueDown->hide();
        shownSong_ = state.songNumber;
    }
    lblTotalSeconds->setText(QString::number(state.queueSeconds));
    SetCaptionPair(lblTotalTime.Text, lblTotalTime.Shadow, state.queueTime);
    SetCaptionPair(lblNowPlayingTime.Text, lblNowPlayingTime.Shadow, state.timeText);

    const bool video = state.videoLayout[PanelIndex(NowPlayingPanel::Queue)];
    // Laid out at a song start, as the cover or the video needs.
    if (!state.hasSong || int(video) == shownLayout_)
        return;
    shownLayout_ = int(video);
    // The panel is laid out in twips.
    picNowPlaying->setVisible(!video);
    // Only the width changes, to 2895 twips; the height stays as built. The texts move right below
    // to make room for it.
    if (video)
        picVideoDisplay->resize(TwipsToPixels(2895), picVideoDisplay->height());
    picVideoDisplay->setVisible(video);
    // Moves labels sideways and keeps their height on the panel. The shadow goes 15 twips further
    // right than its text, for example 4155 against 4140, so a new column needs both numbers
    // changed together.
    const auto place = [](std::initializer_list<const LabelPair*> pairs, int twips, int shadowTwips) {
        for (const LabelPair* pair : pairs) {
            pair->Text->move(TwipsToPixels(twips), pair->Text->y());
            pair->Shadow->move(TwipsToPixels(shadowTwips), pair->Shadow->y());
        }
    };
    // A video pushes the prompts 720 twips to the right (4140 to 4860) and the values 885 (5670 to
    // 6555).
    place({&lblNPArtist, &lblNPTitle, &lblNPAlbum, &lblNPYear}, video ? 4860 : 4140, video ? 4875 : 4155);
    place({&lblNowPlayingArtist, &lblNowPlayingTitle, &lblNowPlayingAlbum, &lblNowPlayingYear}, video ? 6555 : 5670,
          video ? 6570 : 5685);
}

// Draws the whole screen from one model. Everything is hidden and unmarked first, so that nothing
// from the previous model survives, then the parts the model names are filled and shown. The
// chosen song is marked last, and that step may call ShowQueue once more for another page.
void frmQueue::ShowQueue(const QueueScreenModel& model)
{
    picNowPlayingContainer->hide();
    picFollowedByContainer->hide();
    cmdQueuePageDown->hide();
    cmdQueuePageUp->hide();
    // Resets the marks and buttons but not m_selection, which is why ShowSelection can bring the
    // choice back at the end.
    ClearSelection();
    HideRows();

    if (model.NowPlayingVisible) {
        const QueueRowModel& head = model.NowPlaying;
        DrawCover(picNowPlaying, head.FileName, head.Album);
        lblNowPlayingArtist.SetCaption(head.Artist);
        lblNowPlayingTitle.SetCaption(head.Title);
        lblNowPlayingAlbum.SetCaption(head.AlbumCaption);
        lblNowPlayingYear.SetCaption(head.Year);
        // Prompt and value of the year go together; otherwise "Year:" would stand there with
        // nothing after it.
        lblNowPlayingYear.SetVisible(head.YearVisible);
        lblNPYear.SetVisible(head.YearVisible);
        picNowPlayingContainer->show();
        ShowVideoMark(picVideo[0], head.Video);
    }
    if (model.FollowedByVisible) {
        for (int i = 1; i <= 6; ++i) {
            // The model counts rows from 0 and the widgets from 1: widget row 1 shows Rows[0], row
            // 6 shows Rows[5]. Rows not marked visible stay hidden from HideRows above.
            const QueueRowModel& row = model.Rows[std::size_t(i - 1)];
            if (row.Visible)
                ShowRow(i, row);
        }
        picFollowedByContainer->show();
    }
    // An absent value means no change, so the label keeps its earlier text.
    if (model.FromRandom)
        lblFromRandom->setText(*model.FromRandom);
    lblSongCount.SetCaption(model.SongCount);
    lblMaxPage->setText(model.MaxPage);
    cmdQueuePageUp->setVisible(model.PageUpVisible);
    cmdQueuePageDown->setVisible(model.PageDownVisible);
    cmdCreatePlaylist->setVisible(model.CreatePlaylistVisible);
    cmdClearQueue->setVisible(model.ClearQueueVisible);
    cmdShuffleQueue->setVisible(model.ShuffleQueueVisible);
    // These three must be hidden before ShowSelection, which shows again the ones that suit the
    // chosen song.
    cmdRemove->hide();
    cmdQueueDown->hide();
    cmdQueueUp->hide();
    // Last, because the button states set above would overwrite what it shows for the chosen song,
    // CLEAR QUEUE included.
    ShowSelection(model.Page);
}

// Fills one row, i from 1 to 6, from its model.
void frmQueue::ShowRow(int i, const QueueRowModel& row)
{
    // Shows every part of the row, so it has to come before the lines that hide the year or the
    // video mark again for songs without them.
    SetRowVisible(i, true);
    DrawCover(picFollowedBy[std::size_t(i)], row.FileName, row.Album);
    lblFBNum[i].SetCaption(row.Number);
    lblFollowedByArtist[i].SetCaption(row.Artist);
    lblFollowedByTitle[i].SetCaption(row.Title);
    lblFollowedByAlbum[i].SetCaption(row.AlbumCaption);
    lblFollowedByYear[i].SetCaption(row.Year);
    lblFollowedByYear[i].SetVisible(row.YearVisible);
    lblFBYear[i].SetVisible(row.YearVisible);
    // A row without a time keeps the caption the label already had.
    if (row.Time)
        lblFollowedByTime[i].SetCaption(*row.Time);
    ShowVideoMark(picVideo[std::size_t(i)], row.Video);
}

// Switches the frame, cover, video mark and all ten label pairs of row i together. A new widget
// for the rows belongs in this list too, or it would stay on screen when the row is emptied.
void frmQueue::SetRowVisible(int i, bool visible)
{
    frmFollowedBy[std::size_t(i)]->setVisible(visible);
    picFollowedBy[std::size_t(i)]->setVisible(visible);
    picVideo[std::size_t(i)]->setVisible(visible);
    // The list holds copies of the pairs, but a pair points at its labels, so the copies act on
    // the real widgets.
    for (const LabelPair& pair : {lblFBNum[i], lblFBArtist[i], lblFollowedByArtist[i], lblFBTitle[i],
                                  lblFollowedByTitle[i], lblFBAlbum[i], lblFollowedByAlbum[i], lblFBYear[i],
                                  lblFollowedByYear[i], lblFollowedByTime[i]})
        pair.SetVisible(visible);
}

void frmQueue::HideRows()
{
    for (int i = 1; i <= 6; ++i)
        SetRowVisible(i, false);
}

// Takes a Windows colour number and keeps it as a property, so that MainFrameColor can return the
// very number that was set instead of reading it out of the style sheet.
void frmQueue::SetMainFrameColor(qint64 colour)
{
    frmMain->setProperty("BorderColor", colour);
    SetFrameLook(frmMain, 2, FromWinColor(colour), {});
}

qint64 frmQueue::MainFrameColor() const
{
    return frmMain->property("BorderColor").toLongLong();
}

// Takes the choice off the screen only: m_selection keeps the song, and ShowSelection can mark it
// again. CLEAR QUEUE comes back by the setting alone here; ShowQueue then replaces that with the
// model's answer.
void frmQueue::ClearSelection()
{
    for (int i = 1; i <= 6; ++i)
        SetFrameLook(frmFollowedBy[std::size_t(i)], 1, Qt::black, RowFill());
    for (QWidget* button : {cmdPlayNow, cmdRemove, cmdQueueDown, cmdQueueUp})
        static_cast<QWidget*>(button)->hide();
    cmdClearQueue->setVisible(gblnShowClearQueueButton);
}

// Reads the page from the hidden label. Text that is no finite number gives 0. Fractions round to
// the nearest whole number, halves to the even one in the default rounding mode: "2.5" gives 2 and
// "3.5" gives 4.
int frmQueue::PageLabel() const
{
    bool ok = false;
    const double page = lblPage->text().trimmed().toDouble(&ok);
    return ok && std::isfinite(page) ? int(std::nearbyint(page)) : 0;
}

// Writes the label and nothing else: the queue's own page number stays and nothing is redrawn.
void frmQueue::SetPageLabel(int page) { lblPage->setText(QString::number(page)); }

// Applies the settings for which buttons may show. With one entry or none the create button is
// left as it was, and CLEAR QUEUE is touched only while `playing` is true, when it also needs at
// least two entries.
void frmQueue::ApplyElementChoices(bool playing)
{
    cmdOpenPlaylist->setVisible(gblnShowPlaylistButtons);
    if (ThePlayQueue().Count() > 1)
        cmdCreatePlaylist->setVisible(gblnShowPlaylistButtons);
    if (playing)
        cmdClearQueue->setVisible(ThePlayQueue().Count() >= 2 && gblnShowClearQueueButton);
}

// Marks a row in yellow; numbers outside 1 to 6 are ignored. It does not unmark another row, so a
// caller clears first. The width 3 is what HighlightedRow looks for, and the two must change
// together.
void frmQueue::HighlightRow(int i)
{
    if (i >= 1 && i <= 6)
        SetFrameLook(frmFollowedBy[std::size_t(i)], 3, QColor(255, 255, 0), RowFill());
}

// Finds the marked row by its stored border width, the first one if there were several, and gives
// 0 when none is marked.
int frmQueue::HighlightedRow() const
{
    for (int i = 1; i <= 6; ++i)
        if (frmFollowedBy[std::size_t(i)]->property("BorderWidth").toInt() == 3)
            return i;
    return 0;
}

// Colours the mark like the row background. Without a skin colour, or when the mark is being
// hidden, its previous style stays.
void frmQueue::ShowVideoMark(QLabel* mark, bool video)
{
    if (video && !gstrScrollbarColor.isEmpty())
        mark->setStyleSheet(QStringLiteral("background: %1;").arg(FromWinColor(SkinColorNumber(gstrScrollbarColor)).name()));
    mark->setVisible(video);
}

void frmQueue::DrawCover(QLabel* target, const QString& fileName, const QString& album)
{
    DrawQueueCover(target, fileName, album);
}

// On page 1 of 3 only PAGE DOWN shows, on page 2 both, on page 3 only PAGE UP; a single page shows
// neither.
void frmQueue::ShowPageButtons()
{
    cmdQueuePageUp->setVisible(QueuePageNumber() > 1);
    cmdQueuePageDown->setVisible(QueueMaxPage() > QueuePageNumber());
}

// --- Row selection and commands -------------------------------------------------

void frmQueue::SelectQueueEntry(int row)
{
    // The earlier choice goes first, so a touch that hits no song leaves nothing chosen.
    ClearQueueSelection();
    if (m_selection.Choose(ThePlayQueue().Entries(), QueuePageNumber(), row)) {
        // The commands are fixed at the moment of the touch. Find is used without a check, which
        // relies on Choose having just succeeded on the same entries.
        m_commands = RowCommandsFor(QueueCount(), *m_selection.Find(ThePlayQueue().Entries()));
        // A page number below 1 counts as page 1.
        ShowSelection(std::max(1, QueuePageNumber()));
    }
    PlayerActivity(true);
}

// Marks the chosen song on the page shown and sets its buttons, after the queue may have changed
// underneath it. It does nothing without a pending choice, so ShowQueue can call it at every
// redraw.
void frmQueue::ShowSelection(int shownPage)
{
    if (!m_selection.IsPending())
        return;
    // Asks whether the song's earlier place was on the page shown. It has to be read before Follow
    // looks the song up at its present place.
    const bool wasShown = QueuePageOfEntry(m_selection.LastSeen()) == shownPage;
    // No result means the song is no longer in the queue; the buttons stay as the redraw left
    // them.
    const std::optional<int> g = m_selection.Follow(ThePlayQueue().Entries());
    if (!g)
        return;
    // Say the song moves from page 2 to page 1. If page 2 is on screen, the page becomes 1 and is
    // redrawn; if the screen shows page 3, the choice is dropped and page 3 stays.
    if (const int page = QueuePageOfEntry(*g); page != shownPage) {
        // A song end or a pick put in front moved the song off the page
        // shown: the page follows it. A page set away from it lets it go.
        if (wasShown) {
            SetQueuePageNumber(page);
            ShowQueue(BuildQueueScreenModel(ThePlayQueue().Entries(), page));
        } else {
            m_selection.Forget();
        }
        // Nothing is left to mark: either the inner ShowQueue has dealt with the choice, or there
        // is no choice any more.
        return;
    }
    HighlightRow(QueueRowOfEntry(*g));
    // UP and DOWN depend on where the song stands now, so they are worked out afresh, while PLAY
    // NOW!!, REMOVE and CLEAR QUEUE follow what m_commands recorded.
    const RowCommands place = RowCommandsFor(QueueCount(), *g);
    cmdPlayNow->setVisible(m_commands.PlayNow);
    cmdQueueUp->setVisible(place.Up);
    cmdQueueDown->setVisible(place.Down);
    // REMOVE and CLEAR QUEUE share one place: while a song is chosen it
    // holds the button the song was offered, on top.
    cmdRemove->setVisible(m_commands.Remove);
    // REMOVE wins if both were offered, and if neither was, both stay hidden.
    cmdClearQueue->setVisible(!m_commands.Remove && m_commands.ClearQueue);
    (m_commands.Remove ? cmdRemove : cmdClearQueue)->raise();
}

// The chosen song's place counted from 1, so that 0 can mean nothing chosen: entry 0 gives 1,
// entry 4 gives 5.
int frmQueue::RememberedSelection() const
{
    const std::optional<int> g = m_selection.Find(ThePlayQueue().Entries());
    return g ? *g + 1 : 0;
}

void frmQueue::lblOverlay_Click(int index) { SelectQueueEntry(index); }

// Acts like a touch on the first row of the page shown.
void frmQueue::Label3_Click() { SelectQueueEntry(1); }

void frmQueue::cmdPlayNow_Click()
{
    PlayQueue& queue = ThePlayQueue();
    // The place has to be looked up before Forget, which drops the song it is looked up by.
    const std::optional<int> s = m_selection.Find(queue.Entries());
    // The chosen song plays: nothing stays chosen.
    m_selection.Forget();
    // The move and the song's start are one change of the queue.
    const PlayQueue::Batch oneChange(queue);
    // Playback starts only if the song was still in the queue and could be moved to the front. The
    // batch object lives until the method returns, so both calls fall inside it.
    if (s && MoveEntryToNext(*s))
        TheQueuePlayer().PlayNow();
    cmdPlayNow->hide();
    PlayerActivity(true);
}

// Moves the chosen song one place forward. The choice is kept, so repeated touches carry the same
// song along.
void frmQueue::cmdQueueUp_Click()
{
    const std::optional<int> s = m_selection.Find(ThePlayQueue().Entries());
    if (s && MoveEntryUp(*s)) {
        // After a move REMOVE holds the shared place; PLAY NOW!! waits for
        // the next touch on a row.
        m_commands = RowCommands{.Remove = true};
        // Needed after the move because m_commands has just changed; it also works out UP and DOWN
        // for the new place.
        ShowSelection(std::max(1, QueuePageNumber()));
    }
    PlayerActivity(true);
}

// The mirror of cmdQueueUp_Click. If the move takes the song off the page shown, ShowSelection
// turns the page after it.
void frmQueue::cmdQueueDown_Click()
{
    const std::optional<int> s = m_selection.Find(ThePlayQueue().Entries());
    if (s && MoveEntryDown(*s)) {
        m_commands = RowCommands{.Remove = true};
        ShowSelection(std::max(1, QueuePageNumber()));
    }
    PlayerActivity(true);
}

// Removes the song where it stands now, or nothing if it has already left the queue. m_selection
// is not cleared here: a later ShowSelection no longer finds the song and marks nothing.
void frmQueue::cmdRemove_Click()
{
    if (const std::optional<int> s = m_selection.Find(ThePlayQueue().Entries()))
        RemoveEntry(*s);
    cmdRemove->hide();
    // One entry fewer can take away the last page, so the page buttons are worked out again.
    ShowPageButtons();
    PlayerActivity(true);
}

void frmQueue::cmdClearQueue_Click()
{
    // CLEAR QUEUE shows where REMOVE stood once the chosen song has gone
    // (it started playing, or was removed): a tap meant for REMOVE must not
    // take every waiting song with it.
    // The question is about the queue as it stands: it closes as No after a
    // short time or as soon as the queue changes (a song ends, a pick comes
    // in), and a Yes then clears nothing.
    const quint64 asked = ThePlayQueue().Version();
    const QDateTime until = PlayerNow().addSecs(kClearQueueQuestionSeconds);
    // Captures both values by copy and serves twice: it keeps the question open, and it is asked
    // again after a Yes, in case the queue changed or time ran out just as the answer came.
    const auto stillAsked = [asked, until] { return ThePlayQueue().Version() == asked && PlayerNow() < until; };
    if (AskQuestionWhile(ClearQueueQuestion(), QStringLiteral("Clear Queue"), stillAsked) == kAnswerYes &&
        stillAsked()) {
        // Dropped before the entries go, so that a redraw caused by the clearing has no song to
        // follow.
        m_selection.Forget();
        ClearWaitingEntries();
        for (QWidget* button :
             {cmdRemove, cmdQueueDown, cmdQueueUp, cmdShuffleQueue, cmdCreatePlaylist, cmdClearQueue})
            static_cast<QWidget*>(button)->hide();
        HideRows();
    }
    PlayerActivity(true);
}

void frmQueue::cmdShuffleQueue_Click()
{
    // A choice kept through the shuffle would make ShowSelection turn the page to wherever the
    // song landed.
    m_selection.Forget();
    ShuffleQueue();
    PlayerActivity(true);
}

void frmQueue::cmdQueuePageDown_Click()
{
    // A page turn lets go of the chosen song, so it does not pull the page back.
    m_selection.Forget();
    // The marks are cleared only if the page really turned.
    if (NextQueuePage())
        ClearQueueSelection();
    cmdQueuePageUp->show();
    // On the last page there is nowhere further to go: at page 3 of 3 the test 3 > 3 fails and the
    // button disappears.
    cmdQueuePageDown->setVisible(QueueMaxPage() > QueuePageNumber());
    PlayerActivity(true);
}

// The mirror of cmdQueuePageDown_Click: PAGE UP disappears on reaching page 1.
void frmQueue::cmdQueuePageUp_Click()
{
    m_selection.Forget();
    if (PreviousQueuePage())
        ClearQueueSelection();
    cmdQueuePageDown->show();
    cmdQueuePageUp->setVisible(QueuePageNumber() > 1);
    PlayerActivity(true);
}

void frmQueue::cmdCreatePlaylist_Click()
{
    gstrPlaylistFileName.clear();
    const PlaylistQuestion question{.folder = PlaylistFolder(), .save = true, .confirmOverwrite = true};
    // A cancelled dialog gives no choice, which becomes an empty path, and then nothing is
    // exported. The global name stays empty in that case.
    gstrPlaylistFileName = ChoosePlaylist(this, question).value_or(PlaylistChoice()).path;
    if (!gstrPlaylistFileName.isEmpty())
        ExportQueuePlaylist(gstrPlaylistFileName);
    PlayerActivity(true);
}

void frmQueue::cmdOpenPlaylist_Click()
{
    const PlaylistQuestion question{.folder = PlaylistFolder(), .save = false, .confirmOverwrite = true};
    const QString path = ChoosePlaylist(this, question).value_or(PlaylistChoice()).path;
    if (!path.isEmpty()) {
        cmdQueueDown->hide();
        cmdQueueUp->hide();
    }
    // A long playlist tells the status line how far it has come; showing
    // it lets the window paint.
    bool told = false;
    // The callback writes to `told` by reference, so it may be used only while this call runs.
    ImportPlaylistIntoQueue(path, [&](int done, int total) {
        ShowStatus(ImportProgressText(done, total));
        told = true;
    });
    // Without any progress report the status line was not touched here, so whatever it shows is
    // left alone.
    if (told)
        ClearStatus();
    PlayerActivity(true);
}

void frmQueue::ShowButtonMenu(QWidget* button, const QString& captionKey, const QString& /*textureKey*/,
                              bool pictureOnly)
{
    // The table knows each button's texture key.
    looks::ShowButtonLookMenu(QueueButtonLooks(), qobject_cast<QAbstractButton*>(button), captionKey, pictureOnly);
}

// --- Events -------------------------------------------------------------------

void frmQueue::hideEvent(QHideEvent* event)
{
    // A patron who left the screen comes back to nothing chosen.
    m_selection.Forget();
    ScreenBase::hideEvent(event);
}

// Opens the look menu for a right press while menus are switched on. True means the press is used
// up; false lets it go on to the widget, so that ordinary left presses still work the buttons.
bool frmQueue::HandleMouseDown(QObject* watched, QMouseEvent* event)
{
    const bool menu = event->button() == Qt::RightButton && gblnShowMenus;
    // Menu for a button with a picture and no caption to edit. The keys are built from the object
    // name, for example "cmdQueueUpTextureFile", so renaming a widget changes its key.
    const auto pictureMenu = [&](QWidget* button) {
        ShowButtonMenu(button, QString(), button->objectName() + QStringLiteral("TextureFile"), true);
    };
    // Menu for a button whose caption can be edited as well, with keys such as
    // "cmdShuffleQueueCaption".
    const auto captionMenu = [&](QWidget* button) {
        ShowButtonMenu(button, button->objectName() + QStringLiteral("Caption"),
                       button->objectName() + QStringLiteral("TextureFile"), false);
    };
    // The page buttons, and the open button below, report activity on any press, with or without a
    // menu. That is why they come before the early return.
    if (watched == cmdQueuePageUp || watched == cmdQueuePageDown) {
        if (menu)
            pictureMenu(static_cast<QWidget*>(watched));
        PlayerActivity(false);
        return menu;
    }
    if (watched == cmdOpenPlaylist) {
        if (menu)
            captionMenu(cmdOpenPlaylist);
        PlayerActivity(false);
        return menu;
    }
    if (!menu)
        return false;
    if (watched == Label1.Text) {
        looks::ShowLabelLookMenu(this, QueueSongsRemainingLabelLooks());
        return true;
    }
    if (watched == lblSongCount.Text) {
        looks::ShowLabelLookMenu(this, QueueSongsRemainingCountLooks());
        return true;
    }
    if (watched == cmdClearQueue || watched == cmdRemove || watched == cmdQueueUp || watched == cmdQueueDown) {
        pictureMenu(static_cast<QWidget*>(watched));
        return true;
    }
    if (watched == cmdShuffleQueue || watched == cmdCreatePlaylist) {
        captionMenu(static_cast<QWidget*>(watched));
        return true;
    }
    // Reached by right presses on watched widgets that have no menu, such as PLAY NOW!! and the
    // rows.
    return false;
}

// Handles the mouse for the widgets the form watches: presses go to the look menus first, and a
// row is chosen when the left button is released, not when it is pressed.
bool frmQueue::eventFilter(QObject* watched, QEvent* event)
{
    // The row whose overlay is being watched, 1 to 6, or 0 for any other widget.
    const auto overlayIndex = [&] {
        for (int i = 1; i <= 6; ++i)
            if (watched == lblOverlay[std::size_t(i)])
                return i;
        return 0;
    };
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (HandleMouseDown(watched, mouse))
            return true;
        // The row takes the press, so the release comes back to it: a
        // press nobody takes leaves the release with no receiver inside the
        // main window's scene.
        if (mouse->button() == Qt::LeftButton && overlayIndex() != 0) {
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (const int row = overlayIndex(); row != 0) {
            lblOverlay_Click(row);
            return true;
        }
        if (watched == Label3.Text || watched == Label3.Shadow) {
            Label3_Click();
            return true;
        }
    }
    // Everything not handled above goes on to its widget; the buttons need this to receive their
    // own presses and releases and send clicked.
    return QWidget::eventFilter(watched, event);
}


/*
 * Builds plain widgets by hand and stores their pointers in five global widget sets, so code that
 * writes to those sets has something real to write to. The constructor makes the host, then one
 * builder per screen creates a form or bar under it and fills the matching set through the small
 * Label, Pair, Box and Button helpers. Qt's parent tree owns every widget; the sets and the public
 * form pointers only borrow them. The order of the builders matters, since later siblings lie
 * above earlier ones. Because the sets are global, only one harness should be alive at a time.
 */
#pragma once
// Stand-ins for the screens whose widgets the playback displays write: one
// 1024x768 host with the main window's now-playing bar, the Artists List
// panel, the Now Playing screen, the Lyrics list and the queue panel, each
// plugged into its widget set. Leaving the harness empties the sets again.
#include "platform/SkinnedButton.h"
#include "platform/Slider.h"
#include "player/playback/NowPlayingWidgets.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QWidget>

#include <memory>

namespace playbacktest {

// A second harness would overwrite the sets of the first, and whichever is destroyed first would
// empty them for both.
class DisplayHarness {
public:
    DisplayHarness()
    {
        // The host comes first because every builder parents its form to it.
        host = std::make_unique<QWidget>();
        host->resize(1024, 768);
        // A style sheet without a selector also reaches the children, so a label that sets only
        // its background still gets this light text colour.
        host->setStyleSheet(QStringLiteral("background:#101020; color:#f0f0f0;"));
        // The Now Playing form is built first and the other three forms have the same rectangle.
        // It stays in view because the artists form is lowered beneath it and the lyrics and queue
        // forms start hidden.
        BuildNowPlayingScreen();
        BuildArtistsPanel();
        BuildLyricsScreen();
        BuildQueuePanel();
        BuildBar();
    }
    // The body of a destructor runs before the members are destroyed, so the sets are emptied
    // while the widgets still exist. The host then goes and takes its children with it, and no set
    // is left pointing at a deleted widget.
    ~DisplayHarness()
    {
        gNowPlayingBar = {};
        gArtistsPanel = {};
        gNowPlayingScreen = {};
        gLyricsScreen = {};
        gQueuePanel = {};
    }
    // Declaring these also suppresses the implicit moves, so a harness stays where it was made and
    // its destructor clears the sets just once.
    DisplayHarness(const DisplayHarness&) = delete;
    DisplayHarness& operator=(const DisplayHarness&) = delete;

    // The only owner here. The pointers below belong to its tree and must not be deleted or used
    // after it is gone.
    std::unique_ptr<QWidget> host;
    QWidget* nowPlayingForm = nullptr;
    QWidget* lyricsForm = nullptr;
    QWidget* queueForm = nullptr;
    QWidget* artistsForm = nullptr;
    QAction* timeHiddenAction = nullptr;

private:
    // Makes a label owned by its parent, at a position relative to that parent. It serves for
    // captions and also for the picture areas.
    static QLabel* Label(QWidget* parent, const QString& name, int x, int y, int w, int h, int pointSize = 12)
    {
        auto* label = new QLabel(parent);
        label->setObjectName(name);
        label->setGeometry(x, y, w, h);
        // Qt's default guesses whether a text is rich text. Plain text keeps a title holding
        // markup-like characters exactly as written.
        label->setTextFormat(Qt::PlainText);
        // This is a copy of the label's font, so the new size counts only once it is set back.
        QFont font = label->font();
        font.setPointSize(pointSize);
        label->setFont(font);
        // Without its own background the label would take one from the style sheets above it and
        // paint a block over the form.
        label->setStyleSheet(QStringLiteral("background:transparent;"));
        return label;
    }
    // A caption with its shadow a pixel down and right, drawn behind it.
    static std::pair<QLabel*, QLabel*> Pair(QWidget* parent, const QString& name, int x, int y, int w, int h,
                                            int pointSize = 12)
    {
        // Siblings stack in the order they are made, so creating the shadow first puts it
        // underneath. lblArtist at 472,80 gets its shadow lblArtist2 at 473,81.
        QLabel* shadow = Label(parent, name + QStringLiteral("2"), x + 1, y + 1, w, h, pointSize);
        // This replaces the sheet set by Label, so the transparent background has to be repeated
        // beside the black.
        shadow->setStyleSheet(QStringLiteral("background:transparent; color:#000000;"));
        QLabel* label = Label(parent, name, x, y, w, h, pointSize);
        // The caption is first and the shadow second; every std::tie below relies on that order.
        return {label, shadow};
    }
    // The style has no selector, so it also reaches widgets later parented to the box unless they
    // set the same property themselves.
    static QWidget* Box(QWidget* parent, const QString& name, int x, int y, int w, int h, const char* style)
    {
        auto* box = new QWidget(parent);
        box->setObjectName(name);
        box->setGeometry(x, y, w, h);
        box->setStyleSheet(QString::fromLatin1(style));
        return box;
    }
    static SkinnedButton* Button(QWidget* parent, const QString& name, const QString& text, int x, int y, int w, int h)
    {
        auto* button = new SkinnedButton(text, parent);
        button->setObjectName(name);
        button->setGeometry(x, y, w, h);
        return button;
    }

    void BuildNowPlayingScreen()
    {
        // A reference to the global set, so each assignment below is seen at once by the code that
        // reads it.
        NowPlayingScreenWidgets& s = gNowPlayingScreen;
        nowPlayingForm = Box(host.get(), QStringLiteral("frmNowPlaying"), 0, 0, 1024, 600, "background:#182848;");
        s.form = nowPlayingForm;
        // The frame is a sibling of the captions and not their parent. Being made before them, it
        // lies beneath them.
        s.frmMain = Box(nowPlayingForm, QStringLiteral("frmMain"), 20, 20, 984, 540,
                        "background:transparent; border:2px solid #6080c0;");
        s.lblMain = Label(nowPlayingForm, QStringLiteral("lblMain"), 40, 30, 300, 24, 14);
        s.lblMain->setText(QStringLiteral("NOW PLAYING"));
        s.picFrmAlbum = Box(nowPlayingForm, QStringLiteral("picFrmAlbum"), 30, 70, 425, 425, "background:#304060;");
        // A child of picFrmAlbum, so 0,0 is that box's corner and the border runs around its edge.
        s.frmAlbum = Box(s.picFrmAlbum, QStringLiteral("frmAlbum"), 0, 0, 425, 425,
                         "background:transparent; border:3px solid #c0a040;");
        // Centred in the 425 pixel frame by hand: (425 - 383) / 2 is 21, which gives 30 + 21 = 51
        // and 70 + 21 = 91. Its parent is the form, so moving the frame does not move it.
        s.picAlbum = Label(nowPlayingForm, QStringLiteral("picAlbum"), 51, 91, 383, 383);
        s.picAlbum->setScaledContents(true);
        // Shares the picture's corner and height but is wider, close to 4:3, and is made later.
        // When shown it covers the picture, so it starts hidden.
        s.picVideo = Box(nowPlayingForm, QStringLiteral("picVideo"), 51, 91, 511, 383, "background:#000000;");
        s.picVideo->hide();
        // The tie writes both pointers straight into the set, caption first.
        std::tie(s.lblArtist, s.lblArtist2) = Pair(nowPlayingForm, QStringLiteral("lblArtist"), 472, 80, 375, 40, 20);
        std::tie(s.lblTitle, s.lblTitle2) = Pair(nowPlayingForm, QStringLiteral("lblTitle"), 472, 130, 375, 40, 18);
        std::tie(s.lblAlbum, s.lblAlbum2) = Pair(nowPlayingForm, QStringLiteral("lblAlbum"), 30, 505, 425, 30, 14);
        std::tie(s.lblGenre, s.lblGenre2) = Pair(nowPlayingForm, QStringLiteral("lblGenre"), 472, 190, 375, 28);
        std::tie(s.lblYear, s.lblYear2) = Pair(nowPlayingForm, QStringLiteral("lblYear"), 472, 225, 375, 28);
        std::tie(s.lblCommentTitle, s.lblCommentTitle2) =
            Pair(nowPlayingForm, QStringLiteral("lblCommentTitle"), 472, 265, 375, 28);
        std::tie(s.lblCommentText, s.lblCommentText2) =
            Pair(nowPlayingForm, QStringLiteral("lblCommentText"), 472, 295, 375, 60, 10);
        s.cmdThumbsDown = Button(nowPlayingForm, QStringLiteral("cmdThumbsDown"), QStringLiteral("-"), 472, 420, 48, 30);
        s.cmdThumbsUp = Button(nowPlayingForm, QStringLiteral("cmdThumbsUp"), QStringLiteral("+"), 528, 420, 48, 30);
        std::tie(s.lblRating, s.lblRating2) = Pair(nowPlayingForm, QStringLiteral("lblRating"), 582, 424, 120, 21);
        s.imgRating = Label(nowPlayingForm, QStringLiteral("imgRating"), 712, 420, 60, 30);
        s.lblRatingNumber = Label(nowPlayingForm, QStringLiteral("lblRatingNumber"), 0, 0, 10, 10);
        // Kept out of sight, yet its text can still be set and read.
        s.lblRatingNumber->hide();
        s.cmdFullScreen = Button(nowPlayingForm, QStringLiteral("cmdFullScreen"), QStringLiteral("Full Screen"), 860,
                                 520, 120, 30);
        std::tie(s.lblUpNextLabel, s.lblUpNextLabel2) =
            Pair(nowPlayingForm, QStringLiteral("lblUpNextLabel"), 600, 470, 120, 24);
        // Nothing links a caption to its shadow, so a text has to be set on both.
        s.lblUpNextLabel->setText(QStringLiteral("Up Next:"));
        s.lblUpNextLabel2->setText(QStringLiteral("Up Next:"));
        std::tie(s.lblUpNext, s.lblUpNext2) = Pair(nowPlayingForm, QStringLiteral("lblUpNext"), 600, 500, 260, 24);
        s.imgUpNext = Label(nowPlayingForm, QStringLiteral("imgUpNext"), 872, 460, 80, 80);
        s.imgUpNext->setScaledContents(true);
    }

    void BuildArtistsPanel()
    {
        // Off the picture: the Artists List screen sits behind Now Playing.
        artistsForm = Box(host.get(), QStringLiteral("frmArtists"), 0, 0, 1024, 600, "background:#202020;");
        // Made after the Now Playing form and just as large, it would otherwise cover it. Lowering
        // leaves it shown but underneath, unlike the lyrics and queue forms, which are hidden.
        artistsForm->lower();
        ArtistsPanelWidgets& p = gArtistsPanel;
        // Several object names here, such as frmMain and picAlbum, also occur on the Now Playing
        // form. Look a widget up from its own form, because a search from the host can find the
        // other one.
        p.frmMain = Box(artistsForm, QStringLiteral("frmMain"), 560, 20, 440, 420, "border:1px solid gray;");
        p.lblMain = Label(artistsForm, QStringLiteral("lblMain"), 570, 24, 200, 20);
        p.picFrmAlbum = Box(artistsForm, QStringLiteral("picFrmAlbum"), 99, 60, 241, 241, "background:#333;");
        p.frmAlbum = Box(p.picFrmAlbum, QStringLiteral("frmAlbum"), 0, 0, 241, 241, "border:2px solid #aa8;");
        p.picAlbum = Label(artistsForm, QStringLiteral("picAlbum"), 115, 76, 208, 208);
        p.picAniAlbum = Box(artistsForm, QStringLiteral("picAniAlbum"), 0, 0, 10, 10, "");
        p.picVideo = Box(artistsForm, QStringLiteral("picVideo"), 78, 76, 277, 208, "background:black;");
        std::tie(p.lblArtist, p.lblArtist2) = Pair(artistsForm, QStringLiteral("lblArtist"), 570, 320, 400, 30);
        std::tie(p.lblTitle, p.lblTitle2) = Pair(artistsForm, QStringLiteral("lblTitle"), 570, 355, 400, 30);
        std::tie(p.lblAlbum, p.lblAlbum2) = Pair(artistsForm, QStringLiteral("lblAlbum"), 570, 390, 400, 30);
        p.cmdFullScreen = Button(artistsForm, QStringLiteral("cmdFullScreen"), QStringLiteral("Full Screen"), 570, 430,
                                 120, 30);
    }

    void BuildLyricsScreen()
    {
        lyricsForm = Box(host.get(), QStringLiteral("frmLyrics"), 0, 0, 1024, 600, "background:#202030;");
        // An explicitly hidden child stays hidden when its parent is shown, so a test that wants
        // this screen has to show lyricsForm itself. It then covers the Now Playing form.
        lyricsForm->hide();
        LyricsScreenWidgets& l = gLyricsScreen;
        l.form = lyricsForm;
        std::tie(l.lblArtist, l.lblArtist2) = Pair(lyricsForm, QStringLiteral("lblArtist"), 20, 20, 400, 30);
        std::tie(l.lblTitle, l.lblTitle2) = Pair(lyricsForm, QStringLiteral("lblTitle"), 20, 55, 400, 30);
        std::tie(l.lblAlbum, l.lblAlbum2) = Pair(lyricsForm, QStringLiteral("lblAlbum"), 20, 90, 400, 30);
        l.picAlbum = Label(lyricsForm, QStringLiteral("picAlbum"), 20, 130, 200, 200);
        l.lstLyrics = new QListWidget(lyricsForm);
        l.lstLyrics->setObjectName(QStringLiteral("lstLyrics"));
        l.lstLyrics->setGeometry(440, 20, 560, 540);
        std::tie(l.lblCurrentLyric, l.lblCurrentLyric2) =
            Pair(lyricsForm, QStringLiteral("lblCurrentLyric"), 20, 350, 400, 40);
        std::tie(l.lblCurrentLyricA, l.lblCurrentLyricA2) =
            Pair(lyricsForm, QStringLiteral("lblCurrentLyricA"), 20, 400, 400, 40);
        l.lblPage = Label(lyricsForm, QStringLiteral("lblPage"), 20, 450, 40, 20);
        l.lblMaxPage = Label(lyricsForm, QStringLiteral("lblMaxPage"), 70, 450, 40, 20);
        l.cmdLyricsPageUp = Button(lyricsForm, QStringLiteral("cmdLyricsPageUp"), QStringLiteral("Up"), 20, 480, 60, 30);
        l.cmdLyricsPageDown =
            Button(lyricsForm, QStringLiteral("cmdLyricsPageDown"), QStringLiteral("Down"), 90, 480, 60, 30);
        l.sldLyrics = new Slider(Qt::Vertical, lyricsForm);
        l.sldLyrics->setObjectName(QStringLiteral("sldLyrics"));
        // Stands just right of the list, which ends at 440 + 560 = 1000, with the same top and
        // height.
        l.sldLyrics->setGeometry(1004, 20, 16, 540);
    }

    void BuildQueuePanel()
    {
        queueForm = Box(host.get(), QStringLiteral("frmQueue"), 0, 0, 1024, 600, "background:#203020;");
        // Hidden for the same reason as the lyrics form: shown, it would cover the forms built
        // before it.
        queueForm->hide();
        QueuePanelWidgets& q = gQueuePanel;
        q.cmdCreatePlaylist = Button(queueForm, QStringLiteral("cmdCreatePlaylist"), QStringLiteral("Create"), 10, 10, 100, 30);
        q.cmdQueueUp = Button(queueForm, QStringLiteral("cmdQueueUp"), QStringLiteral("Up"), 10, 50, 60, 30);
        q.cmdQueueDown = Button(queueForm, QStringLiteral("cmdQueueDown"), QStringLiteral("Down"), 80, 50, 60, 30);
        q.lblTotalSeconds = Label(queueForm, QStringLiteral("lblTotalSeconds"), 10, 90, 100, 20);
        std::tie(q.lblTotalTime, q.lblTotalTime2) = Pair(queueForm, QStringLiteral("lblTotalTime"), 10, 120, 100, 20);
        std::tie(q.lblNowPlayingTime, q.lblNowPlayingTime2) =
            Pair(queueForm, QStringLiteral("lblNowPlayingTime"), 10, 150, 100, 20);
        q.picNowPlaying = Box(queueForm, QStringLiteral("picNowPlaying"), 10, 180, 150, 150, "background:#444;");
        // Has the same rectangle as picNowPlaying and is made later, so it lies on top while both
        // are shown.
        q.picVideoDisplay = Box(queueForm, QStringLiteral("picVideoDisplay"), 10, 180, 150, 150, "background:black;");
        int y = 340;
        // The tuples hold the addresses of the set's fields, so writing through label and shadow
        // fills gQueuePanel although the bindings are copies. The first entry names the tuple
        // type, and the braced ones after it convert to that type. A new caption pair needs only
        // one more entry.
        for (auto [label, shadow, name] :
             {std::tuple{&q.lblNPArtist, &q.lblNPArtist2, "lblNPArtist"}, {&q.lblNPTitle, &q.lblNPTitle2, "lblNPTitle"},
              {&q.lblNPAlbum, &q.lblNPAlbum2, "lblNPAlbum"}, {&q.lblNPYear, &q.lblNPYear2, "lblNPYear"},
              {&q.lblNowPlayingArtist, &q.lblNowPlayingArtist2, "lblNowPlayingArtist"},
              {&q.lblNowPlayingTitle, &q.lblNowPlayingTitle2, "lblNowPlayingTitle"},
              {&q.lblNowPlayingAlbum, &q.lblNowPlayingAlbum2, "lblNowPlayingAlbum"},
              {&q.lblNowPlayingYear, &q.lblNowPlayingYear2, "lblNowPlayingYear"}}) {
            auto pair = Pair(queueForm, QString::fromLatin1(name), 10, y, 200, 20);
            *label = pair.first;
            *shadow = pair.second;
            // Rows are 24 pixels apart for labels 20 high. The eighth starts at 340 + 7 * 24 = 508
            // and still ends inside the 600 pixel form.
            y += 24;
        }
    }

    void BuildBar()
    {
        // The main window's now-playing bar along the bottom of the canvas.
        QWidget* bar = Box(host.get(), QStringLiteral("Picture4"), 0, 600, 1024, 168, "background:#0c0c18;");
        // The widgets below are children of the bar, so their positions count from its corner: 16
        // down in the bar is 616 on the host. The bar fills the 168 pixels the 600 pixel forms
        // leave free.
        NowPlayingBarWidgets& b = gNowPlayingBar;
        b.lnPlayback = Box(bar, QStringLiteral("lnPlayback"), 0, 0, 1024, 2, "background:#6080c0;");
        b.imgNowPlaying = Label(bar, QStringLiteral("imgNowPlaying"), 16, 16, 96, 96);
        b.imgNowPlaying->setScaledContents(true);
        std::tie(b.lblArtistTitle, b.lblArtistTitle2) =
            Pair(bar, QStringLiteral("lblArtistTitle"), 128, 16, 620, 28, 14);
        b.sldSong = new Slider(Qt::Horizontal, bar);
        b.sldSong->setObjectName(QStringLiteral("sldSong"));
        b.sldSong->setGeometry(128, 56, 620, 24);
        std::tie(b.lblProgress, b.lblProgress2) = Pair(bar, QStringLiteral("lblProgress"), 760, 52, 100, 30, 16);
        b.cmdRestart = Button(bar, QStringLiteral("cmdRestart"), QStringLiteral("|<"), 128, 100, 56, 40);
        b.cmdPause = Button(bar, QStringLiteral("cmdPause"), QStringLiteral("||"), 192, 100, 56, 40);
        b.cmdNext = Button(bar, QStringLiteral("cmdNext"), QStringLiteral(">|"), 256, 100, 56, 40);
        b.cmdMute = Button(bar, QStringLiteral("cmdMute"), QStringLiteral("Mute"), 320, 100, 72, 40);
        b.sldVol = new Slider(Qt::Horizontal, bar);
        b.sldVol->setObjectName(QStringLiteral("sldVol"));
        // Ends at 560 + 188 = 748, in line with the right edge of the song slider at 128 + 620.
        b.sldVol->setGeometry(560, 108, 188, 24);
        // The range is set before the value, so 50 falls in the middle of 0 to 100.
        b.sldVol->setRange(0, 100);
        b.sldVol->setValue(50);
        std::tie(b.lblVol, b.lblVol2) = Pair(bar, QStringLiteral("lblVol"), 408, 104, 150, 30);
        b.cmdNowPlaying = Button(bar, QStringLiteral("cmdNowPlaying"), QStringLiteral("NOW PLAYING"), 880, 20, 128, 40);
        b.cmdLyrics = Button(bar, QStringLiteral("cmdLyrics"), QStringLiteral("SHOW LYRICS"), 880, 70, 128, 40);
        timeHiddenAction = new QAction(QStringLiteral("Timer Hidden"), host.get());
        // An action that is not checkable never reports itself checked, so this is needed before a
        // test can switch it. It starts unchecked.
        timeHiddenAction->setCheckable(true);
        // The same action under a second name: a test switches timeHiddenAction and readers of the
        // bar's set see the change. The host owns it.
        b.mnuTimeVisible = timeHiddenAction;
    }
};

} // namespace playbacktest

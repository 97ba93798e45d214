/*
 * Runs the start screen: four tabs, each bringing in one panel with statistics, popular songs,
 * popular artists or new songs. A tab click loads the panel's data, slides or shows it and then
 * hides the other three. A touched song is remembered by index and list, then queued at once or
 * through the action buttons; its file name is read from the button's Tag. A touched artist opens
 * the album page directly. The free skin functions work through gfrmHome, and their flag separates
 * the first set-up from later skin changes, which also refill the lists.
 */
#include "player/browse/frmHome.h"

#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "common/TextHelpers.h"
#include "common/Version.h"
#include "platform/AudioControl.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "platform/Slider.h"
#include "platform/Twips.h"
#include "platform/WinColor.h"
#include "player/browse/BrowseSkin.h"
#include "player/browse/BrowseState.h"
#include "player/browse/HomeLists.h"
#include "player/browse/HomeStatistics.h"
#include "player/playback/PlaybackEngine.h"
#include "player/playback/PlaybackState.h"
#include "player/queue/AddToQueue.h"
#include "player/queue/Credits.h"
#include "player/queue/QueueDisplay.h"
#include "player/queue/QueueState.h"
#include "player/base/ScreenRegistry.h"
#include "player/base/ShellWidgets.h"
#include "player/shell/AlbumPageScreen.h"
#include "player/shell/Navigation.h"
#include "player/shell/QueueAction.h"
#include "player/shell/modMDIHost.h"
#include "player/base/PlayerInput.h"
#include "skins/SkinButton.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinPaths.h"
#include "skins/SkinScreens.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace {

constexpr qint64 kFormBackColor = 0x004080; // RGB 128, 64, 0
// Left edge in twips where a panel comes to rest after a tab click, with or without the slide.
constexpr int kPanelRestLeft = 2550;

QFont TahomaBold(double points)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

// A text with its black shadow twin (the twin 15 twips right, `dy` lower).
std::pair<QLabel*, QLabel*> TextPair(QWidget* parent, const QString& name, const QString& text, QRect twips,
                                     const QFont& font, const char* colour, Qt::Alignment align, int dy = 30,
                                     const char* shadowColour = "#000000")
{
    // The shadow is created first because later siblings are drawn on top; the other way round it
    // would cover the text.
    QLabel* shadow = MakeLabel(parent, name + QLatin1Char('2'), twips.x() + 15, twips.y() + dy, twips.width(),
                               twips.height(), text);
    QLabel* label = MakeLabel(parent, name, twips.x(), twips.y(), twips.width(), twips.height(), text);
    for (QLabel* l : {shadow, label}) {
        l->setFont(font);
        l->setAlignment(align | Qt::AlignVCenter);
    }
    shadow->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(QLatin1String(shadowColour)));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(QLatin1String(colour)));
    // Text first, shadow second. The std::tie calls depend on this order.
    return {label, shadow};
}

// Does nothing for a null panel or a widget that is not a PictureBox.
void SetPicture(QWidget* panel, const QString& path)
{
    if (auto* box = qobject_cast<PictureBox*>(panel))
        box->loadPicture(path);
}

} // namespace

// Left edges in twips, from 10580 down to no less than 2580. Step 500 gives 17 positions ending at
// 2580; step 333 gives 25 ending at 2588. A step of zero or less gives an empty list instead of an
// endless loop.
std::vector<int> HomeSlidePositions(int step)
{
    std::vector<int> positions;
    for (int left = 10580; step > 0 && left >= 2580; left -= step)
        positions.push_back(left);
    return positions;
}

// A zero revision is left out: 2, 1, 0 gives "2.1" and 2, 1, 3 gives "2.1.3".
QString HomeWelcomeText(int major, int minor, int revision)
{
    QString version = QStringLiteral("%1.%2").arg(major).arg(minor);
    if (revision != 0)
        version += QStringLiteral(".%1").arg(revision);
    return QStringLiteral("Welcome To Velmora ") + version;
}

frmHome::frmHome(QWidget* parent) : ScreenBase(parent, 13380, 9510)
{
    setObjectName(QStringLiteral("frmHome"));
    // Needed before Form_Load, whose skin functions return early while this global is null.
    gfrmHome = this;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, FromWinColor(kFormBackColor));
    setPalette(palette);
    buildControls();
    // Registered with false: a later skin change must not repeat the one-time button set-up that
    // Form_Load asks for with true.
    RegisterScreenSkin(SkinStep::Home, [](bool) { ApplyHomeSkin(false); });
    Form_Load();
}

frmHome::~frmHome()
{
    // A form that is no longer the current one leaves the global and the skin step to its
    // successor.
    if (gfrmHome == this) {
        gfrmHome = nullptr;
        RegisterScreenSkin(SkinStep::Home, {});
    }
}

void frmHome::buildControls()
{
    frmMain = MakeFrameShape(this, QStringLiteral("frmMain"), 360, 75, 12405, 8790, 0x0000FF, 3);
    std::tie(lblWelcome, lblWelcome2) =
        TextPair(this, QStringLiteral("lblWelcome"), QStringLiteral("Welcome To Velmora!"), QRect(480, 180, 12135, 555),
                 TahomaBold(21.75), "#ffff00", Qt::AlignLeft, 30);

    // The index is the tab's identity, used by cmdFrame_Click and SkinHomeTabs; the order on
    // screen comes from top alone. Statistics is therefore tab 4 although it stands first.
    const struct {
        int index;
        int top;
        const char* caption;
    } tabs[] = {{4, 840, "Statistics"}, {1, 2820, "Popular Songs"}, {2, 4800, "Popular Artists"}, {3, 6780, "New Songs"}};
    for (const auto& tab : tabs) {
        SkinnedButton* button = MakeButton(this, QStringLiteral("cmdFrame"), QLatin1String(tab.caption),
                                           {600, tab.top, 1800, 1890});
        button->setProperty("Index", tab.index);
        cmdFrame.at(size_t(tab.index)) = button;
        // Copied so that the click handler holds its own number rather than a reference to the
        // loop's row.
        const int index = tab.index;
        connect(button, &QAbstractButton::clicked, this, [this, index] { cmdFrame_Click(index); });
    }

    buildStatisticsPanel();
    buildListPanel(picPopularSongs, cmdPopularSong, QStringLiteral("picPopularSongs"), QStringLiteral("cmdPopularSong"),
                   QStringLiteral("Most Popular Songs"), 435, 375);
    buildListPanel(picPopularArtists, cmdPopularArtist, QStringLiteral("picPopularArtists"),
                   QStringLiteral("cmdPopularArtist"), QStringLiteral("Most Popular Artists"), 375, 375);
    buildListPanel(picNewSongs, cmdNewSong, QStringLiteral("picNewSongs"), QStringLiteral("cmdNewSong"),
                   QStringLiteral("Most Recently Added Songs"), 375, 360);
    // Connected only now because buildListPanel creates the buttons; before that the array
    // elements are null.
    for (int i = 1; i <= kHomeListSize; ++i) {
        connect(cmdPopularSong.at(size_t(i)), &QAbstractButton::clicked, this, [this, i] { cmdPopularSong_Click(i); });
        connect(cmdNewSong.at(size_t(i)), &QAbstractButton::clicked, this, [this, i] { cmdNewSong_Click(i); });
        connect(cmdPopularArtist.at(size_t(i)), &QAbstractButton::clicked, this,
                [this, i] { cmdPopularArtist_Click(i); });
    }

    cmdPlay = MakeButton(this, QStringLiteral("cmdPlay"), QStringLiteral("PLAY"), {2580, 7455, 1215, 1215});
    cmdAddToTop =
        MakeButton(this, QStringLiteral("cmdAddToTop"), QStringLiteral("PLAY NEXT"), {3960, 7455, 1215, 1215});
    cmdPlayNow =
        MakeButton(this, QStringLiteral("cmdPlayNow"), QStringLiteral("PLAY NOW!!"), {5340, 7455, 1215, 1215});
    cmdGoToArtist = MakeButton(this, QStringLiteral("cmdGoToArtist"), QStringLiteral("GO TO ARTIST\"S PAGE"),
                               {11340, 7455, 1215, 1215});
    // The three play buttons stay hidden until selectSong finds that a picked song can be queued.
    for (SkinnedButton* action : {cmdPlay, cmdAddToTop, cmdPlayNow, cmdGoToArtist})
        action->hide();
    connect(cmdPlay, &QAbstractButton::clicked, this, &frmHome::cmdPlay_Click);
    connect(cmdAddToTop, &QAbstractButton::clicked, this, &frmHome::cmdAddToTop_Click);
    connect(cmdPlayNow, &QAbstractButton::clicked, this, &frmHome::cmdPlayNow_Click);
    connect(cmdGoToArtist, &QAbstractButton::clicked, this, &frmHome::cmdGoToArtist_Click);
}

// The panel and button array are passed by reference, so this fills the form's own members. The
// heading's shadow top is given as an absolute value and turned into an offset: 375 - 345 = 30 for
// the popular songs, 360 - 345 = 15 for the new ones.
void frmHome::buildListPanel(QWidget*& panel, std::array<SkinnedButton*, 11>& buttons, const QString& panelName,
                             const QString& buttonName, const QString& heading, int headingHeight, int shadowTop)
{
    panel = new PictureBox(this);
    panel->setObjectName(panelName);
    panel->setGeometry(TwipsRect(kPanelRestLeft, 840, 10035, 6495));
    panel->hide();
    MakeFrameShape(panel, panelName + QStringLiteral("Frame"), 120, 120, 9735, 6195, 0x00FFFF, 2);
    auto [label, shadow] = TextPair(panel, panelName + QStringLiteral("Heading"), heading,
                                    QRect(330, 345, 5715, headingHeight), TahomaBold(14.25), "#ffff00", Qt::AlignLeft,
                                    shadowTop - 345);
    Q_UNUSED(label)
    Q_UNUSED(shadow)
    constexpr int kTops[] = {1020, 1980, 2940, 3900, 4860};
    for (int i = 1; i <= kHomeListSize; ++i) {
        // Two columns of five, filled downwards. Button 7 goes to the right column at 5340 and to
        // row (7 - 1) % 5 = 1, top 1980.
        SkinnedButton* button =
            MakeButton(panel, buttonName, {}, {i <= 5 ? 600 : 5340, kTops[(i - 1) % 5], 4200, 900});
        button->setProperty("Index", i);
        buttons.at(size_t(i)) = button;
    }
}

// Builds one caption and one value for each row of the table, each with its shadow. The values
// start empty; only the captions have their text here.
void frmHome::buildStatisticsPanel()
{
    picStatistics = new PictureBox(this);
    picStatistics->setObjectName(QStringLiteral("picStatistics"));
    picStatistics->setGeometry(TwipsRect(2580, 840, 10035, 6495));
    QWidget* panel = picStatistics;
    MakeFrameShape(panel, QStringLiteral("shpStatistics"), 120, 120, 9735, 6195, 0x00FFFF, 2);
    TextPair(panel, QStringLiteral("lblStatistics"), QStringLiteral("Statistics"), QRect(330, 345, 5715, 375),
             TahomaBold(14.25), "#ffff00", Qt::AlignLeft, 30);
    // The divider between the library figures and the rating figures.
    auto* shadowLine = new QFrame(panel);
    shadowLine->setObjectName(QStringLiteral("linDivider2"));
    shadowLine->setGeometry(TwipsRect(735, 3870, 8400, 30));
    shadowLine->setStyleSheet(QStringLiteral("background: #000000;"));
    auto* line = new QFrame(panel);
    line->setObjectName(QStringLiteral("linDivider"));
    line->setGeometry(TwipsRect(720, 3840, 8400, 30));
    line->setStyleSheet(QStringLiteral("background: #ffffff;"));

    QFont font = TahomaBold(11.25);
    const struct {
        const char* caption;
        int top;
        const char* value;
        int valueLeft;
        int valueWidth;
        bool centred;
    } rows[] = {
        {"Current Music Library:  ", 960, "lblCurrentLibrary", 3915, 5100, false},
        {"Total Number of Songs In Current Music Library:  ", 1920, "lblTotalCount", 7575, 1200, true},
        {"Total Number of Unique Artists In Current Music Library:  ", 2400, "lblTotalArtists", 7575, 1200, true},
        {"Total Number of Unique CDs In Current Music Library:  ", 2880, "lblTotalCDs", 7575, 1200, true},
        {"Total Number of Unique Genres In Current Music Library:  ", 3360, "lblTotalGenres", 7575, 1200, true},
        {"Total Number of Songs With Thumbs Up Ratings:  ", 4080, "lblThumbsUp", 7575, 1200, true},
        {"Total Number of Songs With Thumbs Down Ratings:  ", 4560, "lblThumbsDown", 7575, 1200, true},
        {"Total Number of Songs With No Rating:  ", 5040, "lblNoRatings", 7575, 1200, true},
        {"Program Started:  ", 5880, "lblLaunch", 3255, 6000, false},
    };
    // Each caption must end before its value's left edge; where the face
    // draws them wider, every caption gives up the same size until the
    // longest fits.
    const auto fits = [&rows](const QFont& f) {
        for (const auto& row : rows) {
            // The room for a caption runs from its left edge at 1035 to the value: 7575 - 1035 =
            // 6540 twips for the centred counts.
            if (QFontMetrics(f).horizontalAdvance(QLatin1String(row.caption)) > TwipsToPixels(row.valueLeft - 1035))
                return false;
        }
        return true;
    };
    QFont captionFont = font;
    // Shrinks in quarter points from 11.25 and stops at 6 even if a caption is still too wide, so
    // the loop ends with any font. The values keep the full size.
    while (captionFont.pointSizeF() > 6 && !fits(captionFont))
        captionFont.setPointSizeF(captionFont.pointSizeF() - 0.25);
    // Holds one pair for each table row. A further row needs a larger array, or at() throws.
    std::array<std::pair<QLabel*, QLabel*>, 9> values;
    int n = 0;
    for (const auto& row : rows) {
        TextPair(panel, QStringLiteral("lblCaption%1").arg(n + 1), QLatin1String(row.caption),
                 QRect(1035, row.top, row.valueLeft - 1035, 315), captionFont, "#ffffff", Qt::AlignLeft);
        values.at(size_t(n++)) = TextPair(panel, QLatin1String(row.value), {}, QRect(row.valueLeft, row.top, row.valueWidth, 315),
                                          font, "#ffff00", row.centred ? Qt::AlignHCenter : Qt::AlignLeft);
    }
    // Matched by position, so these lines must follow the order of the table rows; moving a row
    // without its line here would put figures beside the wrong caption.
    std::tie(lblCurrentLibrary, lblCurrentLibrary2) = values[0];
    std::tie(lblTotalCount, lblTotalCount2) = values[1];
    std::tie(lblTotalArtists, lblTotalArtists2) = values[2];
    std::tie(lblTotalCDs, lblTotalCDs2) = values[3];
    std::tie(lblTotalGenres, lblTotalGenres2) = values[4];
    std::tie(lblThumbsUp, lblThumbsUp2) = values[5];
    std::tie(lblThumbsDown, lblThumbsDown2) = values[6];
    std::tie(lblNoRatings, lblNoRatings2) = values[7];
    std::tie(lblLaunch, lblLaunch2) = values[8];
}

void frmHome::Form_Load()
{
    abmContainerSubclass(this);
    // The list buttons are children of the panels, not of the form, so the panels need the same
    // call as the form.
    for (QWidget* panel : {picPopularSongs, picPopularArtists, picNewSongs, picStatistics})
        abmContainerSubclass(panel);
    // Passing true sets up the list buttons without filling them; the hidden lists wait for their
    // tab. The statistics are fetched straight away because their panel is shown first.
    ApplyHomeSkin(true);
    // Marks the Statistics tab, to match the one panel left visible below.
    for (int i = 1; i <= 4; ++i)
        abmSetValue(cmdFrame.at(size_t(i)), i == 4 ? 1 : 0);
    picPopularSongs->hide();
    picNewSongs->hide();
    picPopularArtists->hide();
    picStatistics->show();
    lblWelcome->setText(HomeWelcomeText(kVersionMajor, kVersionMinor, kVersionRevision));
    // The shadow is a separate label and has to be given the new text too.
    lblWelcome2->setText(lblWelcome->text());
}

// The data is fetched before the panel moves, so it comes in already filled. An unknown index
// hides the play buttons and changes no panel.
void frmHome::cmdFrame_Click(int index)
{
    // These act on the song picked in a list; after a change of tab they come back only when a
    // song is picked again.
    cmdPlay->hide();
    cmdPlayNow->hide();
    cmdAddToTop->hide();
    QWidget* panel = nullptr;
    // Where the panel stands for the first repaint, in twips. The slide itself starts at 10580 for
    // each tab, as HomeSlidePositions sets it.
    int start = -10580;
    int step = 333;
    switch (index) {
    case 1:
        GetMostPlayedSongs();
        panel = picPopularSongs;
        start = 10580;
        step = 500;
        break;
    case 2:
        GetMostPlayedArtists();
        panel = picPopularArtists;
        step = 500;
        break;
    case 3:
        GetNewestSongs();
        panel = picNewSongs;
        break;
    case 4:
        GetHomePageStatistics();
        panel = picStatistics;
        break;
    default: return;
    }
    const int top = panel->y();
    if (gblnAnimateScreens) {
        panel->move(TwipsToPixels(start), top);
        // Puts the panel beneath its siblings, so it passes behind the tab buttons instead of over
        // them.
        panel->lower();
        panel->show();
        repaint();
        // No timer: the slide runs at the speed of its repaints.
        for (int left : HomeSlidePositions(step)) {
            panel->move(TwipsToPixels(left), top);
            // repaint() draws at once; update() would wait for the event loop, and the steps in
            // between would not be seen.
            panel->repaint();
        }
    } else {
        panel->show();
    }
    // The slide ends at 2580 or 2588 depending on the step, so this last move brings the panel to
    // its exact place. It also serves the path without animation.
    panel->move(TwipsToPixels(kPanelRestLeft), top);
    // The old panel goes only now, so no empty area shows during the slide. Touching the tab
    // already open leaves its panel visible.
    for (QWidget* other : {picPopularSongs, picPopularArtists, picNewSongs, picStatistics}) {
        if (other != panel)
            other->hide();
    }
}

// List 1 is the popular songs, list 2 the new songs. The choice is stored even when credits are
// missing; in that case nothing is played and no button is shown.
void frmHome::selectSong(int index, int list)
{
    // A call that arrives while the buttons are being shown is dropped, so it can't change the
    // selection halfway. It still counts as activity.
    if (!SelectionBusy) {
        SelectedSongIndex = index;
        SelectedSongList = list;
        if (!(gblnCreditMode && gintCredits <= 0)) {
            // With one-click play the song goes straight to the queue as a plain PLAY, and the
            // three buttons are not offered.
            if (gblnOneClickPlay) {
                cmdPlay_Click();
            } else {
                SelectionBusy = true;
                cmdPlay->show();
                // The further choices depend on the queue. With one song waiting, PLAY NOW can
                // appear but PLAY NEXT can't; with two or more both can, if their settings allow
                // it.
                if (!ThePlayQueue().Empty())
                    SetVisible(cmdPlayNow, gblnShowPlayNOWButton);
                if (ThePlayQueue().Count() >= 2)
                    SetVisible(cmdAddToTop, gblnShowAddToTopButton);
                SelectionBusy = false;
            }
        }
    }
    PlayerActivity(true);
}

void frmHome::cmdPopularSong_Click(int index)
{
    selectSong(index, 1);
}

void frmHome::cmdNewSong_Click(int index)
{
    selectSong(index, 2);
}

// Opens the artist at once; unlike a song, an artist needs no second button.
void frmHome::cmdPopularArtist_Click(int index)
{
    SelectedArtistIndex = index;
    cmdGoToArtist_Click();
    PlayerActivity(true);
}

void frmHome::cmdPlay_Click()
{
    queueAction(1);
}

void frmHome::cmdAddToTop_Click()
{
    queueAction(2);
}

void frmHome::cmdPlayNow_Click()
{
    queueAction(3);
}

// PLAY (1), PLAY NEXT (2) and PLAY NOW!! (3) of the selected song.
void frmHome::queueAction(int creditKind)
{
    QString fileName;
    // With no valid selection the file name stays empty and is passed on like that; QueueSong's
    // result decides what happens next.
    if (SelectedSongIndex >= 1 && SelectedSongIndex <= kHomeListSize) {
        if (SelectedSongList == 1)
            fileName = UnformatCaption(TagOf(cmdPopularSong.at(size_t(SelectedSongIndex))));
        else if (SelectedSongList == 2)
            fileName = UnformatCaption(TagOf(cmdNewSong.at(size_t(SelectedSongIndex))));
    }
    const QueueActionResult result = QueueSong(creditKind, fileName);
    // On refusal the buttons and the marked song stay, so the patron can try again without picking
    // anew.
    if (!result.queued)
        return; // refused; the patron has been told
    cmdPlay->hide();
    cmdPlayNow->hide();
    cmdAddToTop->hide();
    // Both lists are cleared, whichever one the song came from, so no button looks chosen after
    // the song is queued.
    for (int i = 1; i <= kHomeListSize; ++i) {
        abmSetValue(cmdPopularSong.at(size_t(i)), 0);
        abmSetValue(cmdNewSong.at(size_t(i)), 0);
    }
    // After the idle reset, so that the notice stays.
    ShowQueueNotice(result);
}

void frmHome::cmdGoToArtist_Click()
{
    // Covers the time before an artist is picked as well as an index outside the list; both would
    // read a wrong or missing button.
    if (SelectedArtistIndex < 1 || SelectedArtistIndex > kHomeListSize)
        return;
    // The artist's name comes from the button's Tag. When OpenArtist reports failure this screen
    // stays visible; otherwise it hides below.
    if (!OpenArtist(TagOf(cmdPopularArtist.at(size_t(SelectedArtistIndex))), ScreenId::Home,
               {.afterFill = [](AlbumPageScreen&) { ShowBackButton(true); },
                .afterShow =
                    [this] {
                        for (int i = 1; i <= kHomeListSize; ++i)
                            abmSetValue(cmdPopularArtist.at(size_t(i)), 0);
                        // The marks are cleared as part of the album page's showing, so this
                        // screen is found without a chosen artist on return.
                        cmdGoToArtist->hide();
                    }}))
        return;
    hide();
}

// --- Skin --------------------------------------------------------------------------

void ApplyHomeSkin(bool first)
{
    ApplyHomeBackgrounds();
    SkinHomeTabs(first);
    SkinHomeActionButtons(first);
    GetHomePageStatistics();
    // On a later skin change this also reloads all three lists, including those on hidden panels.
    for (int list = 1; list <= 3; ++list)
        SkinHomeListButtons(list, first);
}

void ApplyHomeBackgrounds()
{
    frmHome* form = gfrmHome;
    if (!form)
        return;
    const QPixmap background(SkinFile(QStringLiteral("Background2.jpg")));
    // A skin without a readable background leaves the previous picture in place rather than a
    // blank screen.
    if (!background.isNull()) {
        form->SetBackground(background);
        form->update();
    }
    for (QWidget* panel : {form->picNewSongs, form->picPopularArtists, form->picPopularSongs, form->picStatistics})
        SetPicture(panel, SkinFile(QStringLiteral("Background.jpg")));
    bool ok = false;
    const qint64 border = ReadSkinSetting(gstrActiveSkin, QStringLiteral("MainBorderColor")).toLongLong(&ok);
    // Only a setting that parses as a number recolours the frame; a missing one keeps the colour
    // it has.
    if (ok)
        SetFrameBorderColor(form->frmMain, border);
}

void SkinHomeTabs(bool first)
{
    frmHome* form = gfrmHome;
    if (!form)
        return;
    // Indexed by tab number. Element 0 is a filler, so that kPictures[4] belongs to tab 4,
    // Statistics.
    static const char* const kPictures[] = {"", "Images\\PopularSongs256.bmp", "Images\\Kestro256.bmp",
                                            "Images\\NewSongs.bmp", "Images\\Velmora256.bmp"};
    // Runs at each skin change, unlike the action buttons, because the tabs take the current font
    // and shadow mode. Only the subclassing is limited to the first time.
    for (int i = 1; i <= 4; ++i) {
        SkinnedButton* tab = form->cmdFrame.at(size_t(i));
        // The tabs' Tag is empty: they show their picture and no text.
        SkinRectangleButton(form, tab,
                            {.caption = TagOf(tab),
                             .borderWidth = 2,
                             .font = gstrTextFont,
                             .fontSize = 11,
                             .bold = true,
                             .italic = false,
                             .shadowMode = gintShadowMode,
                             .shape = 0,
                             .style = 1},
                            {.subclass = first, .buttonType = 4});
        const QString picture = ProgramFile(QLatin1String(kPictures[i]));
        // One picture serves the normal, hover and pressed states, so the tab looks the same in
        // each.
        abmSetPicture(tab, picture);
        abmSetPictureMouseOver(tab, picture);
        abmSetPicturePressed(tab, picture);
    }
}

void SkinHomeActionButtons(bool first)
{
    frmHome* form = gfrmHome;
    // The action buttons are set up once; later skin changes pass false and leave them as they
    // are.
    if (!first || !form)
        return;
    for (SkinnedButton* button : {form->cmdPlay, form->cmdPlayNow, form->cmdAddToTop, form->cmdGoToArtist})
        SkinButton(form, button, true, std::nullopt, 3, 3, 9, 0, 5);
}

// Here list 2 is the popular artists and 3 the new songs, while selectSong uses 2 for the new
// songs. The two numberings must not be mixed.
void SkinHomeListButtons(int list, bool first)
{
    frmHome* form = gfrmHome;
    if (!form)
        return;
    std::array<SkinnedButton*, 11>& buttons =
        list == 1 ? form->cmdPopularSong : list == 2 ? form->cmdPopularArtist : form->cmdNewSong;
    for (int i = 1; i <= kHomeListSize; ++i) {
        SkinnedButton* button = buttons.at(size_t(i));
        // Each list is its own group of option buttons, apart from the tabs.
        if (first)
            SkinButton(button->parentWidget(), button, true, i, 0, 1, 10, 4, 5);
        // Makes the button itself visible; it still can't be seen while its panel is hidden.
        button->setVisible(true);
    }
    // The lists' panels start hidden and grow with the library: the tab
    // that shows a panel fills its list.
    if (first)
        return;
    // Reached only on a later skin change, where the lists are read again.
    if (list == 1)
        GetMostPlayedSongs();
    else if (list == 2)
        GetMostPlayedArtists();
    else
        GetNewestSongs();
}

/*
 * Shows the playback history in ten fixed panels and lets the patron act on a touched entry.
 * LoadHistory takes the count and goes to page 1; ShowHistoryPage then reads the page named by
 * lblPage into m_shown and fills the panels from it. A touch reaches lblOverlay_Click through the
 * event filter, which copies the entry into m_selected, and the action buttons work on that copy.
 * The hidden page label is the shared paging state, so it must be set before a page is drawn. Skin
 * changes reach the screen through gForm.
 */
#include "player/charts/frmHistory.h"

#include "common/ErrorReport.h"
#include "common/PlayerSettings.h"
#include "common/ProgramContext.h"
#include "common/SettingsStore.h"
#include "common/TextHelpers.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "platform/Slider.h"
#include "platform/Twips.h"
#include "platform/WinColor.h"
#include "player/base/Prompts.h"
#include "player/playback/QueuePlayer.h"
#include "player/base/PlayerInput.h"
#include "player/charts/ChartsState.h"
#include "player/charts/HistoryExport.h"
#include "player/charts/HistoryPage.h"
#include "player/queue/Credits.h"
#include "player/queue/QueueState.h"
#include "player/shell/QueueAction.h"
#include "player/base/ScreenInterface.h"
#include "player/base/ScreenRegistry.h"
#include "player/base/ShellWidgets.h"
#include "player/shell/modMDIHost.h"
#include "skins/CoverRendering.h"
#include "skins/SkinButton.h"
#include "skins/SkinPaths.h"
#include "skins/SkinScreens.h"

#include <QDir>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTableWidget>

#include <algorithm>

namespace {

// Lets ApplyHistorySkin, a free function, find the screen. A QPointer turns null by itself when
// the screen is destroyed, and the skin function then returns at once.
QPointer<frmHistory> gForm;

constexpr qint64 kBackColor = 0x004080;
constexpr qint64 kYellow = 0x00FFFF;
constexpr qint64 kWhite = 0xFFFFFF;
// Both values are in twips. Panel k starts at 600 + 720 * (k - 1), so panel 10 starts at 7080. The
// panels are 735 high, 15 more than the pitch, so the edges of neighbours overlap.
constexpr int kRowTop = 600;
constexpr int kRowPitch = 720;

LabelPair PanelLabel(QWidget* parent, const char* name, int k, int left, int top, int width, const QString& text,
                     qint64 colour, double points = 8.25)
{
    LabelPair pair = MakeLabelPair(parent, QLatin1String(name), QRect(left, top, width, 225), text, points, true,
                                   Qt::AlignLeft | Qt::AlignVCenter, k);
    // Text and shadow must get the same font, or the shadow would no longer match the letters
    // above it.
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(points);
    font.setBold(true);
    pair.Text->setFont(font);
    pair.Shadow->setFont(font);
    pair.SetTextColour(colour);
    return pair;
}

// The look menu: the five action buttons form one group, the page buttons
// another. Edited captions are kept with the skin like every screen's.
const looks::ButtonMenuTable& HistoryLooks()
{
    // Built once, at the first call; later calls return a reference to the same table. The button
    // names must equal the object names given in BuildButtons.
    static const looks::ButtonMenuTable table = [] {
        looks::ButtonMenuTable t;
        t.form = QStringLiteral("frmHistory");
        looks::LookGroup actions;
        for (const char* name :
             {"cmdPlayHistory", "cmdPlayNowHistory", "cmdHistoryPlaylist", "cmdHistoryRemove", "cmdHistoryClear"})
            actions.buttons << looks::ButtonRef{.name = QLatin1String(name)};
        t.groups = {actions, looks::LookGroup{{looks::ButtonRef{.name = QStringLiteral("cmdHistoryPageUp"), .picture = true},
                                               looks::ButtonRef{.name = QStringLiteral("cmdHistoryPageDown"), .picture = true}}}};
        return t;
    }();
    return table;
}

} // namespace

frmHistory::frmHistory(QWidget* parent) : ScreenBase(parent, kScreenHostWidthTwips, kScreenHostHeightTwips)
{
    setObjectName(QStringLiteral("frmHistory"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, FromWinColor(kBackColor));
    setPalette(palette);
    // Set before ApplyHistorySkin runs below, which would otherwise find no screen and do nothing.
    gForm = this;
    frmMain = MakeChartsFrame(this, QStringLiteral("frmMain"), 360, 75, 12405, 8790, 3);
    lblHistoryCount = MakeLabelPair(this, QStringLiteral("lblHistoryCount"), QRect(600, 150, 7000, 375),
                                    QStringLiteral("0 Songs In History List"), 12, true);
    lblHistoryCount.SetTextColour(kYellow);
    // This label and lblMaxPage are never shown by this code. They hold the current page and the
    // page count as text, which the paging methods read back as numbers.
    lblPage = new QLabel(QStringLiteral("0"), this);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    lblPage->hide();
    lblMaxPage = new QLabel(QStringLiteral("0"), this);
    lblMaxPage->setObjectName(QStringLiteral("lblMaxPage"));
    lblMaxPage->hide();
    // Panels and buttons must exist before the skin is applied and the history loaded, since both
    // use these pointers without checking them.
    BuildPanels();
    BuildButtons();

    // The list strip: its header sorts the list.
    lstHistory = new QTableWidget(0, int(HistoryColumnHeaders().size()), this);
    lstHistory->setObjectName(QStringLiteral("lstHistory"));
    lstHistory->setGeometry(TwipsRect(3000, 10080, 6120, 495));
    QStringList headers;
    for (const QString& header : HistoryColumnHeaders())
        headers << header;
    lstHistory->setHorizontalHeaderLabels(headers);
    // Width 0 takes these columns out of sight but keeps them in the table, so the section numbers
    // passed to lstHistory_ColumnClick do not shift.
    for (int column : {5, 6, 7})
        lstHistory->setColumnWidth(column, 0);
    connect(lstHistory->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmHistory::lstHistory_ColumnClick);

    menu.Build(this, HistoryLooks());
    RegisterScreenInterface<HistoryScreen>(this);
    RegisterSkinStep(SkinStep::History, [](bool first) { ApplyHistorySkin(first); });
    // The skin goes first because it stores the row fill colours that LoadHistory, through
    // ClearHistorySelection, paints the panels with. LoadHistory then has the last word on which
    // buttons are visible.
    ApplyHistorySkin(true);
    LoadHistory();
}

frmHistory::~frmHistory()
{
    UnregisterScreenInterface<HistoryScreen>(this);
    // Only the screen gForm points to withdraws the skin step. If a newer screen has been built
    // meanwhile, the step belongs to that one and must stay registered.
    if (gForm == this)
        RegisterSkinStep(SkinStep::History, {});
}

void frmHistory::BuildPanels()
{
    for (int k = 1; k <= kHistoryRowsPerPage; ++k) {
        const int top = kRowTop + kRowPitch * (k - 1);
        frmFollowedBy[k] = MakeChartsFrame(this, QStringLiteral("frmFollowedBy"), 540, top, 10770, 735, 1);
        frmFollowedBy[k]->setProperty("Index", k);
        // The property is the store for the row's fill colour: ApplyHistorySkin writes the skin's
        // colour here, and ClearHistorySelection reads it to repaint the frame.
        frmFollowedBy[k]->setProperty("FillColor", qint64(-1));
        shpHighlight[k] = MakeChartsFrame(this, QStringLiteral("shpHighlight"), 540, top, 10770, 735, 3);
        shpHighlight[k]->setProperty("Index", k);
        SetChartsFrameLook(shpHighlight[k], 3, kYellow);
        shpHighlight[k]->hide();
        picFollowedBy[k] = new QLabel(this);
        picFollowedBy[k]->setObjectName(QStringLiteral("picFollowedBy"));
        picFollowedBy[k]->setProperty("Index", k);
        picFollowedBy[k]->setGeometry(TwipsRect(1080, top + 60, 615, 615));
        picFollowedBy[k]->setScaledContents(true);
        picFollowedBy[k]->setAttribute(Qt::WA_TransparentForMouseEvents);

        lblFBNum[k] = PanelLabel(this, "lblFBNum", k, 560, top + 255, 500, QStringLiteral("99."), kYellow, 11.25);
        lblFBNum[k].Text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblFBNum[k].Shadow->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const int line1 = top + 45, line2 = top + 255, line3 = top + 465;
        lblFBArtist[k] = PanelLabel(this, "lblFBArtist", k, 1860, line1, 1200, QStringLiteral("Artist:"), kYellow);
        lblFollowedByArtist[k] = PanelLabel(this, "lblFollowedByArtist", k, 3060, line1, 4700,
                                            QStringLiteral("Artist"), kWhite);
        lblFBTitle[k] = PanelLabel(this, "lblFBTitle", k, 1860, line2, 1200, QStringLiteral("Song Title:"), kYellow);
        lblFollowedByTitle[k] = PanelLabel(this, "lblFollowedByTitle", k, 3060, line2, 4700,
                                           QStringLiteral("Song Title"), kWhite);
        lblFBAlbum[k] = PanelLabel(this, "lblFBAlbum", k, 1860, line3, 1200, QStringLiteral("CD:"), kYellow);
        lblFollowedByAlbum[k] = PanelLabel(this, "lblFollowedByAlbum", k, 3060, line3, 4700,
                                           QStringLiteral("CD Title"), kWhite);
        lblFBYear[k] = PanelLabel(this, "lblFBYear", k, 7860, line1, 1700, QStringLiteral("Year:"), kYellow);
        lblFollowedByYear[k] = PanelLabel(this, "lblFollowedByYear", k, 9560, line1, 1700, QStringLiteral("Year"),
                                          kWhite);
        lblFBTime[k] = PanelLabel(this, "lblFBTime", k, 7860, line2, 1700, QStringLiteral("Date/Time Played:"),
                                  kYellow);
        lblFollowedByTime[k] = PanelLabel(this, "lblFollowedByTime", k, 7860, line3, 3400,
                                          QStringLiteral("00/00/00  00:00 A"), kWhite);

        // Made last of the row's widgets, so it lies above them and one widget takes the touches
        // for the whole row. Its mouse events go to eventFilter, which knows the row by this
        // pointer.
        lblOverlay[k] = new QLabel(this);
        lblOverlay[k]->setObjectName(QStringLiteral("lblOverlay"));
        lblOverlay[k]->setProperty("Index", k);
        lblOverlay[k]->setGeometry(TwipsRect(540, top, 10770, 735));
        lblOverlay[k]->setAttribute(Qt::WA_TranslucentBackground);
        lblOverlay[k]->installEventFilter(this);
        SetPanelVisible(k, false);
    }
}

void frmHistory::BuildButtons()
{
    struct Action {
        SkinnedButton** button;
        const char* name;
        const char* caption;
        int left;
        int width;
        void (frmHistory::*click)();
    };
    // Each line carries the address of the member to fill and the method to call, so the loop
    // below can build, connect and store the five buttons alike. A new button also needs an entry
    // in HistoryLooks and in the loop of ApplyHistorySkin.
    const Action actions[] = {
        {&cmdPlayHistory, "cmdPlayHistory", "Play", 600, 1755, &frmHistory::cmdPlayHistory_Click},
        {&cmdPlayNowHistory, "cmdPlayNowHistory", "Play Next", 2460, 1755, &frmHistory::cmdPlayNowHistory_Click},
        {&cmdHistoryPlaylist, "cmdHistoryPlaylist", "Create Playlist From History", 5280, 2580,
         &frmHistory::cmdHistoryPlaylist_Click},
        {&cmdHistoryRemove, "cmdHistoryRemove", "Remove From History", 8760, 2280,
         &frmHistory::cmdHistoryRemove_Click},
        {&cmdHistoryClear, "cmdHistoryClear", "Clear History", 11220, 1380, &frmHistory::cmdHistoryClear_Click},
    };
    for (const Action& a : actions) {
        const QString name = QLatin1String(a.name);
        SkinnedButton* button = MakeButton(this, name, QLatin1String(a.caption), QRect(a.left, 8040, a.width, 615));
        button->hide();
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, &QAbstractButton::clicked, this, a.click);
        // button and name are captured by value because both are locals of the loop. The second
        // argument is the caption's key, for example "cmdPlayHistoryCaption"; the page buttons
        // below have pictures and pass an empty one.
        connect(button, &QWidget::customContextMenuRequested, this, [this, button, name] {
            if (gblnShowMenus)
                menu.Run(button, name + QStringLiteral("Caption"), true);
        });
        *a.button = button;
    }
    cmdHistoryPageUp = MakeButton(this, QStringLiteral("cmdHistoryPageUp"), QString(), QRect(11460, 600, 1200, 1200));
    cmdHistoryPageDown =
        MakeButton(this, QStringLiteral("cmdHistoryPageDown"), QString(), QRect(11460, 6540, 1200, 1200));
    for (SkinnedButton* page : {cmdHistoryPageUp, cmdHistoryPageDown}) {
        page->hide();
        page->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(page, &QWidget::customContextMenuRequested, this, [this, page] {
            if (gblnShowMenus)
                menu.Run(page, QString(), false);
        });
    }
    connect(cmdHistoryPageUp, &QAbstractButton::clicked, this, &frmHistory::cmdHistoryPageUp_Click);
    connect(cmdHistoryPageDown, &QAbstractButton::clicked, this, &frmHistory::cmdHistoryPageDown_Click);
    sldArtists = new Slider(Qt::Vertical, this);
    sldArtists->setObjectName(QStringLiteral("sldArtists"));
    sldArtists->setGeometry(TwipsRect(11580, 1860, 960, 4620));
    sldArtists->setRange(0, 0);
    sldArtists->hide();
    connect(sldArtists, &Slider::userChanged, this, [this] { sldArtists_Change(); });
}

// Finds the row by comparing the watched object with the ten overlays. A left release on one
// becomes lblOverlay_Click with its number, 1 to 10; other buttons and other events go on to
// ScreenBase. The event type is tested before the cast, which is valid for mouse events only.
bool frmHistory::eventFilter(QObject* watched, QEvent* event)
{
    // The row takes the press, so that the release comes back to it: a
    // label ignores presses, and inside the main window's scene a release
    // goes only to the widget that took its press.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        for (int k = 1; k <= kHistoryRowsPerPage; ++k)
            if (watched == lblOverlay[k]) {
                event->accept();
                return true;
            }
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int k = 1; k <= kHistoryRowsPerPage; ++k)
            if (watched == lblOverlay[k] && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                lblOverlay_Click(k);
                return true;
            }
    }
    return ScreenBase::eventFilter(watched, event);
}

void frmHistory::SetPanelVisible(int k, bool visible)
{
    frmFollowedBy[k]->setVisible(visible);
    picFollowedBy[k]->setVisible(visible);
    // A hidden panel takes no touches.
    lblOverlay[k]->setVisible(visible);
    for (const LabelPair* pair : {&lblFBNum[k], &lblFBArtist[k], &lblFollowedByArtist[k], &lblFBTitle[k],
                                  &lblFollowedByTitle[k], &lblFBAlbum[k], &lblFollowedByAlbum[k], &lblFBYear[k],
                                  &lblFollowedByYear[k], &lblFBTime[k], &lblFollowedByTime[k]})
        pair->SetVisible(visible);
    // Showing a panel leaves its highlight alone, since that belongs to the chosen row and is
    // shown by lblOverlay_Click. Hiding the panel must take it away too, or a frame would stay
    // around an empty place.
    if (!visible)
        shpHighlight[k]->hide();
}

void frmHistory::FillPanel(int k, const HistoryEntry& entry, qint64 position)
{
    const HistoryPanelText text = HistoryPanelFor(entry, position, gblnUseAllCaps, gblnReverseNames);
    // Must come before the year labels are set: it shows every label of the row, and the yearShown
    // calls below then hide the two year labels of an entry without one.
    SetPanelVisible(k, true);
    RenderAlbumCover2(picFollowedBy[k], entry.FileName, entry.Album);
    lblFBNum[k].SetCaption(text.number);
    if (text.numberPointSize)
        for (QLabel* label : {lblFBNum[k].Text, lblFBNum[k].Shadow}) {
            QFont font = label->font();
            font.setPointSizeF(*text.numberPointSize);
            label->setFont(font);
        }
    lblFollowedByArtist[k].SetCaption(text.artist);
    lblFollowedByTitle[k].SetCaption(text.title);
    lblFollowedByAlbum[k].SetCaption(text.album);
    lblFollowedByYear[k].SetCaption(text.year);
    lblFBYear[k].SetVisible(text.yearShown);
    lblFollowedByYear[k].SetVisible(text.yearShown);
    lblFollowedByTime[k].SetCaption(text.time);
    // Keeps the touch area in front of the labels just filled, as a widget lying above it would
    // get the touch instead.
    lblOverlay[k]->raise();
}

void frmHistory::LoadHistory()
{
    // A history that cannot be read (reported) is no empty one: the page
    // keeps what it shows.
    const std::optional<qint64> count = HistoryCount();
    if (!count)
        return;
    m_count = *count;
    // ShowHistoryPage shows the paging controls when its plan asks for them but does not hide
    // them, so they are hidden here first. Without this they would stay after the history shrinks
    // to where no paging is needed.
    cmdHistoryPageDown->hide();
    cmdHistoryPageUp->hide();
    sldArtists->hide();
    // Set before ShowHistoryPage, which takes the page to draw from this label.
    lblPage->setText(QStringLiteral("1"));
    lblHistoryCount.SetCaption(HistoryCountText(m_count));
    // Pages count from 1; with an empty history the lower end is 0, so the slider does not start
    // at a page that has no entries.
    sldArtists->setRange(m_count > 0 ? 1 : 0, double(HistoryPageCount(m_count)));
    HideHistoryPanels();
    ClearHistorySelection();
    ShowHistoryPage();
    cmdPlayHistory->hide();
    cmdPlayNowHistory->hide();
}

void frmHistory::ShowHistoryPage()
{
    const HistoryPagePlan plan =
        PlanHistoryPage(m_count, HistoryPageFromLabel(lblPage->text()), gblnShowPlaylistButtons);
    // If the rows cannot be read, m_shown becomes empty and the loop below hides all ten panels.
    // Touches are checked against m_shown too, so it must match what the panels show.
    m_shown = HistoryRows(gHistorySort, plan.firstPosition, kHistoryRowsPerPage).value_or(std::vector<HistoryEntry>{});
    cmdHistoryClear->setVisible(plan.clearVisible);
    // Panels count from 1 and m_shown from 0. With firstPosition 21, panel 3 shows m_shown[2]
    // under position 23; panels beyond the rows read are hidden, as on a short last page.
    for (int k = 1; k <= kHistoryRowsPerPage; ++k) {
        if (k <= int(m_shown.size()))
            FillPanel(k, m_shown[size_t(k - 1)], plan.firstPosition + k - 1);
        else
            SetPanelVisible(k, false);
    }
    if (plan.pagingVisible) {
        cmdHistoryPageUp->show();
        cmdHistoryPageDown->show();
        sldArtists->show();
    }
    lblMaxPage->setText(QString::number(plan.pageCount));
    cmdHistoryPlaylist->setEnabled(m_count >= 2);
    cmdHistoryPlaylist->setVisible(plan.playlistVisible);
}

// Clears only what is seen: highlights, frame looks and the three buttons that act on an entry.
// m_selected and m_selectedPosition keep their values, so a caller that must end the choice itself
// resets m_selected, as lstHistory_ColumnClick does.
void frmHistory::ClearHistorySelection()
{
    for (int k = 1; k <= kHistoryRowsPerPage; ++k) {
        SetChartsFrameLook(frmFollowedBy[k], 1, 0, frmFollowedBy[k]->property("FillColor").toLongLong());
        shpHighlight[k]->hide();
    }
    cmdHistoryRemove->hide();
    cmdPlayHistory->hide();
    cmdPlayNowHistory->hide();
}

// The plan may leave play or playNext without a value, and that button then stays as it was.
// lblOverlay_Click clears the selection first, so there an unset value means the button remains
// hidden.
void frmHistory::ShowHistoryItemButtons()
{
    const HistoryItemButtons buttons = PlanHistoryItemButtons(gblnCreditMode, gintCredits, qint64(ThePlayQueue().Count()),
                                                              gblnShowPlayNOWButton, gblnShowRemoveButton);
    if (buttons.play)
        cmdPlayHistory->setVisible(*buttons.play);
    if (buttons.playNext)
        cmdPlayNowHistory->setVisible(*buttons.playNext);
    cmdHistoryRemove->setVisible(buttons.remove);
    PlayerActivity(true);
}

void frmHistory::HideHistoryPanels()
{
    for (int k = 1; k <= kHistoryRowsPerPage; ++k)
        SetPanelVisible(k, false);
    cmdHistoryPageDown->hide();
    cmdHistoryPageUp->hide();
    sldArtists->hide();
}

// The label goes first because ShowHistoryPage reads it; the slider is moved to agree with it. The
// selection is cleared last, since the highlight marked a row of the page just left.
void frmHistory::MovePage(qint64 page)
{
    lblPage->setText(QString::number(page));
    sldArtists->setValue(double(page));
    ShowHistoryPage();
    ClearHistorySelection();
}

void frmHistory::cmdHistoryPageDown_Click()
{
    const qint64 page = HistoryPageFromLabel(lblPage->text());
    // The limit is the page count ShowHistoryPage last wrote. On page 3 of 3 the test 3 > 3 fails
    // and the page stays; on page 2 it moves to 3.
    if (lblMaxPage->text().toLongLong() > page)
        MovePage(page + 1);
    cmdHistoryPageUp->show();
    PlayerActivity(true);
}

void frmHistory::cmdHistoryPageUp_Click()
{
    const qint64 page = HistoryPageFromLabel(lblPage->text());
    // Page 1 is the lowest, so there the touch changes no page and only counts as activity.
    if (page > 1)
        MovePage(page - 1);
    cmdHistoryPageDown->show();
    PlayerActivity(true);
}

void frmHistory::sldArtists_Change()
{
    // The conversion cuts off any fraction, so a slider value of 2.7 gives page 2. MovePage is not
    // used here because it would set the slider the patron is moving.
    lblPage->setText(QString::number(qint64(sldArtists->value())));
    ShowHistoryPage();
    ClearHistorySelection();
    PlayerActivity(false);
}

void frmHistory::lblOverlay_Click(int index)
{
    // Bounds the index by the rows really shown: with 4 rows on the page, 5 to 10 are refused,
    // which keeps the element access below in range.
    if (index < 1 || index > int(m_shown.size()))
        return;
    ClearHistorySelection();
    shpHighlight[index]->show();
    // The highlight is raised above the row's labels, then the overlay above the highlight, so
    // that the next touch on this row still reaches the overlay.
    shpHighlight[index]->raise();
    lblOverlay[index]->raise();
    ShowHistoryItemButtons();
    // The position is read back from the number caption: "23." loses its point and becomes 23.
    m_selectedPosition = lblFBNum[index].Caption().remove(QLatin1Char('.')).trimmed().toLongLong();
    // The row itself, so that the actions stay on it whatever the list
    // does meanwhile.
    m_selected = m_shown[size_t(index - 1)];
}

void frmHistory::lstHistory_ColumnClick(int column)
{
    // The column clicked before is an input here, so gintHistoryLastSortKey may be overwritten
    // only after this call. The new sort order is global and also decides the order of a saved
    // playlist.
    gHistorySort = SortAfterHeaderClick(gHistorySort, gintHistoryLastSortKey, column);
    gintHistoryLastSortKey = column;
    // The page is drawn in the new order and the choice ends, so that no
    // action falls on whatever entry the new order puts at its place.
    ShowHistoryPage();
    ClearHistorySelection();
    m_selected.reset();
}

void frmHistory::QueueChosen(int kind, int chargeKind)
{
    if (!m_selected)
        return;
    // Play Next puts the song behind the one playing and never starts
    // playback. Into a queue emptied meanwhile it is the only song, and it
    // plays as Play's would: a paid song never waits in a silent jukebox.
    std::optional<QueuePlayer::Hold> noStart;
    // Only Play Next into a queue that already holds songs takes the hold. The optional lets the
    // hold start under this condition and still live through the queueing call.
    if (kind == kChargeTop && !ThePlayQueue().Empty())
        noStart.emplace(TheQueuePlayer());
    const QueueActionResult result = QueueSongCharged(kind, chargeKind, UnformatCaption(m_selected->FileName));
    // The hold ends as soon as the song is queued, ahead of the early return and of the screen
    // change below.
    noStart.reset();
    if (!result.queued)
        return; // refused: the patron has been told; the choice stays
    // The choice is used up from here on. Clearing needs at least one entry and a playlist at
    // least two, the same limit ShowHistoryPage uses to enable its button.
    cmdHistoryClear->setVisible(m_count >= 1);
    cmdHistoryPlaylist->setEnabled(m_count >= 2);
    cmdHistoryPlaylist->setVisible(m_count >= 2);
    cmdPlayHistory->hide();
    cmdPlayNowHistory->hide();
    cmdHistoryRemove->hide();
    ClearHistorySelection();
    ReturnAfterPlayFrom(ScreenId::History, this);
    ShowQueueNotice(result);
}

void frmHistory::cmdPlayHistory_Click()
{
    QueueChosen(kChargeAdd, kChargeAdd);
}

void frmHistory::cmdPlayNowHistory_Click()
{
    // Place and charge differ here: the song is queued as kChargeTop but charged as
    // kChargePlayNow. The first value also makes QueueChosen consider the hold.
    QueueChosen(kChargeTop, kChargePlayNow);
}

void frmHistory::cmdHistoryRemove_Click()
{
    const QString message = QStringLiteral("Clicking this button will remove the selected item from your current "
                                           "playing history. \n\nThis cannot be undone.\n\nAre you sure you would "
                                           "like to remove the selected item?");
    // Any answer but 6 removes nothing. The row is named by its PlayOrder and not by its panel, so
    // sorting and paging do not matter. m_selected is tested before it is read, because it may be
    // empty.
    if (AskQuestion(message, QStringLiteral("Remove Item From History")) == 6 && m_selected)
        RemoveHistoryRow(m_selected->PlayOrder);
    // Done whatever the answer was: the choice ends and the screen is loaded again from page 1.
    m_selected.reset();
    LoadHistory();
    PlayerActivity(true);
}

void frmHistory::cmdHistoryClear_Click()
{
    const QString message = QStringLiteral("Clicking this button will erase your entire playback history. \n\nThis "
                                           "cannot be undone.\n\nAre you sure you would like to clear your playback "
                                           "history?");
    // The screen is emptied only when ClearHistoryRows reports success; after another answer or a
    // failure the entries, the count and the choice all stay.
    if (AskQuestion(message, QStringLiteral("Clear Playback History")) == 6 && ClearHistoryRows()) {
        m_count = 0;
        m_shown.clear();
        m_selected.reset();
        // The state is reset by hand, without a new load. All five action buttons go, as each
        // needs at least one entry, and HideHistoryPanels takes the paging controls with the
        // panels.
        for (SkinnedButton* button :
             {cmdHistoryClear, cmdHistoryPlaylist, cmdPlayHistory, cmdPlayNowHistory, cmdHistoryRemove})
            button->hide();
        HideHistoryPanels();
        lblHistoryCount.SetCaption(HistoryCountText(0));
    }
    PlayerActivity(false);
}

void frmHistory::cmdHistoryPlaylist_Click()
{
    // Emptied first, so that it stays empty when the patron cancels and no earlier name is left in
    // it.
    gstrPlaylistFileName.clear();
    const PlaylistQuestion question{.folder = ProgramFile(QStringLiteral("Playlists")), .save = true,
                                    .confirmOverwrite = true};
    // A cancelled choice becomes a default PlaylistChoice, and an empty path skips the saving.
    const QString path = ChoosePlaylist(this, question).value_or(PlaylistChoice()).path;
    if (!path.isEmpty()) {
        gstrPlaylistFileName = path;
        QString error;
        if (!SaveHistoryPlaylist(path, gHistorySort, &error)) {
            ErrorMessageRequest report;
            // A failure without a text of its own is reported as a wrong file ending; otherwise
            // the text from SaveHistoryPlaylist is shown. The report is not fatal and the screen
            // goes on.
            report.message = error.isEmpty() ? QStringLiteral("A playlist name must end in .m3u or .b4s.") : error;
            report.module = QStringLiteral("frmHistory");
            report.procedure = QStringLiteral("cmdHistoryPlaylist_Click");
            report.icon = MessageIcon::Information;
            report.fatal = false;
            ShowErrorMessage(report);
        }
    }
    PlayerActivity(true);
}

// --- Skin --------------------------------------------------------------------------

void ApplyHistorySkin(bool first)
{
    frmHistory* form = gForm;
    if (!form)
        return;
    int dots = 0;
    for (SkinnedButton* button : {form->cmdPlayHistory, form->cmdPlayNowHistory, form->cmdHistoryPlaylist,
                                  form->cmdHistoryClear, form->cmdHistoryRemove}) {
        SkinButton(form, button, first, std::nullopt, 0, 1, 11, 0, 0);
        ShowStatus(QStringLiteral("Please Wait... Setting Up History Screen") + QString(dots, QLatin1Char('.')));
        // The dots stop growing at three: the five buttons show 0, 1, 2, 3 and 3 of them.
        dots = std::min(dots + 1, 3);
    }
    for (SkinnedButton* page : {form->cmdHistoryPageUp, form->cmdHistoryPageDown})
        SkinButton(form, page, first, std::nullopt, 3, 3, 0, 0, 0);
    const QString up = QStringLiteral("PageUp"), down = QStringLiteral("PageDown");
    for (const auto& [button, name] : {std::pair{form->cmdHistoryPageUp, up}, std::pair{form->cmdHistoryPageDown, down}}) {
        abmSetPicture(button, SkinFile(name + QStringLiteral(".bmp")));
        abmSetPicturePressed(button, SkinFile(name + QStringLiteral("2.bmp")));
        // With a touchscreen the hover picture equals the normal one, PageUp.bmp; otherwise
        // hovering shows the pressed picture, PageUp2.bmp.
        abmSetPictureMouseOver(button, SkinFile(name + (gblnTouchscreen ? QStringLiteral(".bmp")
                                                                        : QStringLiteral("2.bmp"))));
    }
    form->cmdHistoryPlaylist->show();
    form->cmdPlayHistory->hide();
    form->cmdPlayNowHistory->hide();
    form->cmdHistoryRemove->hide();

    form->SetSkinBackground(QStringLiteral("Background2"));
    bool ok = false;
    const qint64 border = ReadSkinSetting(gstrActiveSkin, QStringLiteral("MainBorderColor")).toLongLong(&ok);
    // A skin without a numeric border colour keeps the one the frame already has.
    SetChartsFrameLook(form->frmMain, 3, ok ? border : form->frmMain->property("BorderColor").toLongLong());
    form->frmMain->show();
    const QString scrollbar = ReadSkinSetting(gstrActiveSkin, QStringLiteral("ScrollbarColor"));
    // ok is set anew here and from now on speaks for the scrollbar colour. The loop and the slider
    // below both test it, so no other conversion may write to it in between.
    const qint64 fill = scrollbar.toLongLong(&ok);
    for (int k = 1; k <= kHistoryRowsPerPage; ++k) {
        if (ok)
            form->frmFollowedBy[k]->setProperty("FillColor", fill);
        // Runs even when the skin gives no colour: the frame is then painted with the fill already
        // stored in its property.
        SetChartsFrameLook(form->frmFollowedBy[k], 1, 0, form->frmFollowedBy[k]->property("FillColor").toLongLong());
    }
    form->lblPage->setText(QStringLiteral("1"));
    form->sldArtists->setValue(0);
    if (ok)
        form->sldArtists->setBackColor(fill);
    const QPixmap thumb(SkinFile(QStringLiteral("Button.bmp")));
    // A picture that is missing or cannot be read gives a null pixmap, and the slider keeps its
    // present thumb.
    if (!thumb.isNull())
        form->sldArtists->setThumbPicture(thumb);
    ClearStatus();
}

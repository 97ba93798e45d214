/*
 * Shows a search's results a page at a time and acts on the song or artist a patron picks. The
 * rows stay with a ResultsOwner: ShowResults stores the owner and the header's settings, then
 * PageRows and RowOfSlot ask that owner for rows as they are needed. DrawSlot turns one row into a
 * cover, a captioned button and a rating picture, and ScrollSearchResults redraws the slots for
 * another page. A click on a song passes the row to the owner and brings up the play buttons,
 * which queue the file name the owner then reports. ShowResults has to run first, because without
 * an owner the lookups return nothing and the handlers do little or nothing. The skin pass can run
 * again later and goes over the same widgets.
 */
#include "player/search/frmSearchResults.h"

#include "common/PlayerSettings.h"
#include "common/ProgramContext.h"
#include "common/ErrorReport.h"
#include "common/TextHelpers.h"
#include "platform/ButtonApi.h"
#include "platform/LabelFit.h"
#include "platform/SkinnedButton.h"
#include "platform/Slider.h"
#include "platform/Twips.h"
#include "platform/WinColor.h"
#include "player/base/Prompts.h"
#include "player/base/ButtonRows.h"
#include "player/base/PlayerInput.h"
#include "player/looks/ButtonLookMenu.h"
#include "common/PlaylistCodec.h"
#include "player/queue/QueueState.h"
#include "player/search/ResultsPage.h"
#include "player/search/SearchFrame.h"
#include "player/search/SearchState.h"
#include "player/shell/CoverFinderScreen.h"
#include "player/shell/LocalPicturePicker.h"
#include "player/shell/Navigation.h"
#include "player/shell/QueueAction.h"
#include "player/base/ScreenInterface.h"
#include "player/base/ScreenRegistry.h"
#include "player/shell/ShellState.h"
#include "player/base/ShellWidgets.h"
#include "player/shell/SongEditorScreen.h"
#include "player/shell/modMDIHost.h"
#include "skins/CoverRendering.h"
#include "skins/SkinButton.h"
#include "skins/SkinPaths.h"
#include "skins/SkinScreens.h"
#include "skins/SkinTable.h"

#include <QDir>
#include <QLabel>
#include <QMenu>

#include <algorithm>

namespace {

// Takes its rectangle in twips and converts it here, so the tables above the constructor can stay
// in twips. Plain text format keeps Qt from reading a title or search text that contains angle
// brackets as markup. The colour goes into a style sheet, so it must be a name or value that style
// sheets accept.
QLabel* MakeText(QWidget* parent, const char* name, const QRect& twips, int pointSize, const QString& colour)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    label->setTextFormat(Qt::PlainText);
    label->setFont(QFont(QStringLiteral("Arial"), pointSize, QFont::Bold));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent").arg(colour));
    return label;
}

// A caption and its shadow are two separate labels. Text set on one alone would leave the old
// words showing behind the new ones.
void SetPair(QLabel* label, QLabel* shadow, const QString& text)
{
    label->setText(text);
    shadow->setText(text);
}

void ShowPair(QLabel* label, QLabel* shadow, bool visible)
{
    label->setVisible(visible);
    shadow->setVisible(visible);
}

// Twips from the top of the screen to the first result slot, level with the page-up arrow and the
// sort box, which also start at 1020.
constexpr int kSlotTop = 1020;
constexpr int kHeaderInset = 6; // pixels: the frame's 3-pixel border and as much again

// Sets the picture flag from the end of the name: "cmdSearchResultsPageUp" becomes a picture
// button, "cmdPlaySearch" does not. A new arrow button must keep one of these two endings to be
// treated as a picture.
looks::LookGroup NamedGroup(std::initializer_list<const char*> names)
{
    looks::LookGroup group;
    for (const char* name : names) {
        const QLatin1String n(name);
        group.buttons << looks::ButtonRef{.name = n, .picture = n.endsWith(QLatin1String("PageUp")) ||
                                                                n.endsWith(QLatin1String("PageDown"))};
    }
    return group;
}
// Twips from one slot's top to the next. The song buttons are 1080 high, which leaves a gap of 120
// between them.
constexpr int kSlotStep = 1200;

using Form = frmSearchResults;

// The captions, each shadow (black, 30 twips lower right) before its label.
// The frame's left line takes 360 to 405 twips: the captions and the covers
// begin clear of it, so that no first letter or digit lies under it.
struct TextRow {
    // Pointer to the form's member that receives the label, so the constructor can fill the
    // members in a loop.
    QLabel* Form::*label;
    const char* name;
    QRect twips;
    int points;
    const char* colour;
};
// The order matters: Qt stacks a later sibling above an earlier one, so a shadow listed after its
// label would cover it.
const TextRow kTexts[] = {
    {&Form::lblSearchResults2, "lblSearchResults2", {510, 150, 12195, 420}, 14, "black"},
    {&Form::lblSearchResults, "lblSearchResults", {480, 120, 12195, 420}, 14, "yellow"},
    {&Form::lblRecordCount2, "lblRecordCount2", {510, 600, 6000, 330}, 10, "black"},
    {&Form::lblRecordCount, "lblRecordCount", {480, 570, 6000, 330}, 10, "white"},
    {&Form::lblRecordDisplay2, "lblRecordDisplay2", {6630, 600, 3000, 330}, 10, "black"},
    {&Form::lblRecordDisplay, "lblRecordDisplay", {6600, 570, 3000, 330}, 10, "white"},
};

// The legend of the lyrics marks (hidden until a lyrics search lists).
struct LegendRow {
    // Place in lblLegend, which is not the row's place in the table. ShowResults pairs 1 with its
    // shadow 2, and 3 with its shadow 4.
    int index;
    const char* name;
    QRect twips;
    const char* colour;
    const char* text;
};
const LegendRow kLegend[] = {
    {2, "lblLegend2", {510, 8310, 4200, 300}, "black", "* Static Lyrics Available"},
    {1, "lblLegend1", {480, 8280, 4200, 300}, "white", "* Static Lyrics Available"},
    {4, "lblLegend4", {4830, 8310, 4800, 300}, "black", "** Synchronized Lyrics Available"},
    {3, "lblLegend3", {4800, 8280, 4800, 300}, "white", "** Synchronized Lyrics Available"},
};

// The command buttons: the page arrows beside the results, the play and
// search buttons under the sort box.
const ButtonRow<Form> kPageButtons[] = {
    {&Form::cmdSearchResultsPageUp, "cmdSearchResultsPageUp", "", {9060, 1020, 900, 900},
     &Form::cmdSearchResultsPageUp_Click},
    {&Form::cmdSearchResultsPageDown, "cmdSearchResultsPageDown", "", {9060, 6480, 900, 900},
     &Form::cmdSearchResultsPageDown_Click},
};
// The first three start hidden and come up once a song is clicked; their positions are fixed, so a
// hidden one leaves a gap in the column.
const ButtonRow<Form> kActionButtons[] = {
    {&Form::cmdPlaySearch, "cmdPlaySearch", "PLAY", {10260, 3600, 2760, 720}, &Form::cmdPlaySearch_Click},
    {&Form::cmdAddToTopSearch, "cmdAddToTopSearch", "PLAY NEXT", {10260, 4440, 2760, 720},
     &Form::cmdAddToTopSearch_Click},
    {&Form::cmdPlayNowSearch, "cmdPlayNowSearch", "PLAY NOW!!", {10260, 5280, 2760, 720},
     &Form::cmdPlayNowSearch_Click},
    {&Form::cmdCreatePlaylistSearch, "cmdCreatePlaylistSearch", "Create Playlist Based On Search Results",
     {10260, 6180, 2760, 780}, &Form::cmdCreatePlaylistSearch_Click},
    {&Form::cmdChangeSearch, "cmdChangeSearch", "CHANGE SEARCH", {10260, 7140, 2760, 780},
     &Form::cmdChangeSearch_Click},
};
// Entry i - 1 belongs to sort button i. The order has to match cmdSearchSortBy_Click, where 1
// sorts by artist, 2 by title and 3 by year.
const char* const kSortCaptions[] = {"Sort Results By Artist Name", "Sort Results By Song Title",
                                     "Sort Results By Year"};

// Result slot i: its cover, its song button (a right press opens the song
// menu) and its rating picture.
void BuildResultSlot(Form* form, int i)
{
    // Slots count from 1: slot 1 starts at 1020, slot 3 at 1020 + 2 * 1200 = 3420.
    const int top = kSlotTop + (i - 1) * kSlotStep;
    auto* cover = new ClickLabel(form);
    cover->setObjectName(QStringLiteral("picCDCover"));
    // The covers share one object name, as do the buttons and the rating pictures, so the Index
    // property is what tells the slots apart.
    cover->setProperty("Index", i);
    cover->setGeometry(TwipsRect(450, top + 15, 1050, 1050));
    cover->setScaledContents(true);
    // The slot number is captured by value because i is gone when the click comes. Naming the form
    // as context ends the connection when the form is destroyed.
    QObject::connect(cover, &ClickLabel::clicked, form, [form, i] { form->picCDCover_Click(i); });
    form->picCDCover[size_t(i)] = cover;
    SkinnedButton* button = MakeButton(form, QStringLiteral("cmdSearchResults"), QString(), QRect(1560, top, 7320, 1080));
    button->setProperty("Index", i);
    QObject::connect(button, &SkinnedButton::clicked, form, [form, i] { form->cmdSearchResults_Click(i); });
    // Qt emits customContextMenuRequested only under this policy; without it the song menu would
    // never open.
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(button, &QWidget::customContextMenuRequested, form,
                     [form, i] { form->cmdSearchResults_MouseDown(i, Qt::RightButton); });
    form->cmdSearchResults[size_t(i)] = button;
    auto* rating = new QLabel(form);
    rating->setObjectName(QStringLiteral("picRatings"));
    rating->setProperty("Index", i);
    // Lies on the right end of the song button, which spans 1560 to 8880 twips. It is created
    // after the button so that it is stacked above it.
    rating->setGeometry(TwipsRect(8400, top + 60, 420, 420));
    rating->setScaledContents(true);
    // Makes the label paint its palette's window colour, which ApplySearchResultsSkin sets to the
    // scrollbar colour.
    rating->setAutoFillBackground(true);
    form->picRatings[size_t(i)] = rating;
}

// The song menu's items, after "Edit Song Info" a separator.
struct MenuRow {
    const char* name;
    const char* caption;
    void (Form::*click)();
};
const MenuRow kSongMenu[] = {
    {"mnuEditTags", "Edit Song Info", &Form::mnuEditTags_Click},
    {"mnuChangeAlbumCover", "Find Alternate CD Covers Online", &Form::mnuChangeAlbumCover_Click},
    {"mnuChangeAlbumCoverLocal", "Find Alternate CD Cover Locally", &Form::mnuChangeAlbumCoverLocal_Click},
};

} // namespace

// The table is built on the first call and the same object is returned from then on, so the
// constructor's two calls share it.
const looks::ButtonMenuTable& SearchResultsLooks()
{
    static const looks::ButtonMenuTable table = [] {
        looks::ButtonMenuTable t;
        t.form = QStringLiteral("frmSearchResults");
        t.keyRule = looks::KeyRule::ArrayTest;
        t.menuName = QStringLiteral("mnuButtons");
        // The action group comes first: an action button belongs to both,
        // and its apply-to-all restyles the action group.
        const looks::LookGroup actions =
            NamedGroup({"cmdSearchResultsPageUp", "cmdSearchResultsPageDown", "cmdCreatePlaylistSearch",
                        "cmdPlaySearch", "cmdAddToTopSearch", "cmdPlayNowSearch"});
        looks::LookGroup screen = NamedGroup({"cmdChangeSearch"});
        // The sort buttons share one name, so here the index has to identify them; the other
        // buttons are found by name alone.
        for (int i = 1; i <= 3; ++i)
            screen.buttons << looks::ButtonRef{.name = QStringLiteral("cmdSearchSortBy"), .index = i};
        // The six action buttons are listed again here, so the group of the sort and change
        // buttons covers them too.
        screen.buttons << NamedGroup({"cmdCreatePlaylistSearch", "cmdPlaySearch", "cmdAddToTopSearch",
                                      "cmdPlayNowSearch", "cmdSearchResultsPageUp", "cmdSearchResultsPageDown"})
                              .buttons;
        t.groups = {actions, screen};
        return t;
    }();
    return table;
}

// Builds the widgets first, because the skin pass and the look menus reach them through the
// members and would meet null pointers otherwise. The screen registers itself last, once it is
// complete, and stays hidden until ShowResults.
frmSearchResults::frmSearchResults(QWidget* parent)
    : ScreenBase(parent, kScreenHostWidthTwips, kScreenHostHeightTwips)
{
    setObjectName(QStringLiteral("frmSearchResults"));
    // A dark blue base colour; the skin pass sets a background picture only when the skin has one.
    QPalette look = palette();
    look.setColor(QPalette::Window, QColor(12, 20, 48));
    setPalette(look);

    for (const TextRow& row : kTexts)
        this->*row.label = MakeText(this, row.name, row.twips, row.points, QLatin1String(row.colour));
    for (const LegendRow& row : kLegend) {
        QLabel* legend = MakeText(this, row.name, row.twips, 9, QLatin1String(row.colour));
        legend->setText(QLatin1String(row.text));
        legend->hide();
        // Stored by the row's own index, since the table lists shadow 2 before label 1.
        lblLegend[size_t(row.index)] = legend;
    }

    // Fills the slot arrays from index 1, in step with the Index property and the click handlers;
    // element 0 is not filled.
    for (int i = 1; i <= kResultsOnPage; ++i)
        BuildResultSlot(this, i);

    AddButtonRows(this, this, kPageButtons);
    sldSearchResults = new Slider(Qt::Vertical, this);
    sldSearchResults->setObjectName(QStringLiteral("sldSearchResults"));
    sldSearchResults->setGeometry(TwipsRect(9180, 2040, 660, 4320));
    // The slider's value is a page number, and pages count from 1.
    sldSearchResults->setMinimum(1);
    connect(sldSearchResults, &Slider::userChanged, this, &frmSearchResults::sldSearchResults_Change);

    // The sort buttons are children of this box, so hiding it hides them and a lower height cuts
    // off the bottom ones. Their positions are relative to it: the third starts at 60 + 2 * 780 =
    // 1620 and ends at 2340, inside the box's 2400.
    picSortBy = new PictureBox(this);
    picSortBy->setObjectName(QStringLiteral("picSortBy"));
    picSortBy->setGeometry(TwipsRect(10260, 1020, 2760, 2400));
    for (int i = 1; i <= 3; ++i) {
        SkinnedButton* button = MakeButton(picSortBy, QStringLiteral("cmdSearchSortBy"),
                                           QLatin1String(kSortCaptions[i - 1]), QRect(60, 60 + (i - 1) * 780, 2640, 720));
        button->setProperty("Index", i);
        connect(button, &SkinnedButton::clicked, this, [this, i] { cmdSearchSortBy_Click(i); });
        cmdSearchSortBy[size_t(i)] = button;
    }
    AddButtonRows(this, this, kActionButtons);

    mnuButtonLabels = new QMenu(this);
    mnuButtonLabels->setObjectName(QStringLiteral("mnuButtonLabels"));
    for (const MenuRow& row : kSongMenu) {
        QAction* item = mnuButtonLabels->addAction(QLatin1String(row.caption));
        item->setObjectName(QLatin1String(row.name));
        connect(item, &QAction::triggered, this, row.click);
        if (row.click == &Form::mnuEditTags_Click)
            mnuButtonLabels->addSeparator();
    }

    frmMain = MakeSearchFrame(this);
    // The header's box starts on the frame's border and reaches past its
    // right edge: its text keeps a few pixels inside the frame.
    const QRect inside = frmMain->geometry().adjusted(kHeaderInset, 0, -kHeaderInset, 0);
    for (QLabel* header : {lblSearchResults, lblSearchResults2}) {
        const QRect box = header->geometry();
        // Each margin is the distance by which the box sticks out past the inset frame: a box
        // starting 4 pixels left of the inner edge gets a left margin of 4. The clamp to 0 covers
        // a box that already lies inside, which would give a negative margin.
        header->setContentsMargins(std::max(0, inside.left() - box.left()), 0,
                                   std::max(0, box.right() - inside.right()), 0);
    }
    // The first pass gives true for subClass; the registered skin step below repeats the pass with
    // false.
    ApplySearchResultsSkin(true);
    mnuButtons = looks::ButtonLookMenuOf(this, SearchResultsLooks());
    looks::AttachLookMenus(this, SearchResultsLooks());
    for (QWidget* control : std::initializer_list<QWidget*>{cmdPlaySearch, cmdAddToTopSearch, cmdPlayNowSearch})
        control->hide();
    // The lambda holds this form's pointer, so the destructor has to replace it.
    RegisterSkinStep(SkinStep::SearchResults, [this](bool) { ApplySearchResultsSkin(false); });
    RegisterScreenInterface<SearchResultsScreen>(this);
    hide();
}

// Gives the skin step an empty function, because the one registered in the constructor would
// otherwise be run on a destroyed form.
frmSearchResults::~frmSearchResults()
{
    UnregisterScreenInterface<SearchResultsScreen>(this);
    RegisterScreenSkin(SkinStep::SearchResults, {});
}

// The whole result list rather than the page on show, for the playlist. It is empty while there is
// no owner.
std::vector<SearchResultRow> frmSearchResults::Rows() const
{
    return m_owner ? m_owner->RowsAt(0, m_owner->RowCount()) : std::vector<SearchResultRow>();
}

// Asks the owner for the single row behind a slot of the current page. The result is empty without
// an owner or when the slot lies past the last row, so callers must test it. It is a copy and
// stays valid if the page changes afterwards.
std::optional<SearchResultRow> frmSearchResults::RowOfSlot(int slot) const
{
    if (!m_owner)
        return std::nullopt;
    std::vector<SearchResultRow> rows = m_owner->RowsAt(ResultRowIndex(CurrentPage(), slot), 1);
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.front());
}

// May return fewer rows than there are slots, as on a short last page; callers must check the size
// before indexing.
std::vector<SearchResultRow> frmSearchResults::PageRows() const
{
    return m_owner ? m_owner->RowsAt(ResultRowIndex(CurrentPage(), 1), kResultsOnPage)
                   : std::vector<SearchResultRow>();
}

// The owner is kept by pointer, so it must live as long as this screen may use it. It and the song
// flag are stored first because PageRows and DrawSlot depend on them further down.
void frmSearchResults::ShowResults(ResultsOwner& owner, const ResultsHeader& header)
{
    m_owner = &owner;
    m_songs = header.songs;
    m_decade = header.decade;
    gintSearchResultsSource = owner.SourceNumber();

    for (int i = 1; i <= 4; ++i)
        lblLegend[size_t(i)]->hide();
    ShowPair(lblLegend[1], lblLegend[2], header.staticLegend);
    ShowPair(lblLegend[3], lblLegend[4], header.syncLegend);

    SetPair(lblRecordCount, lblRecordCount2, header.countText);
    // Presses one sort button and releases the other two. A number outside 1 to 3 leaves the
    // buttons as they were.
    if (header.pressedSortButton >= 1 && header.pressedSortButton <= 3) {
        cmdSearchSortBy[1]->show();
        cmdSearchSortBy[2]->show();
        for (int i = 1; i <= 3; ++i)
            abmSetValue(cmdSearchSortBy[size_t(i)], i == header.pressedSortButton ? 1 : 0);
    }
    // The header gives the height in twips while the current width is already in pixels, so only
    // the height is converted.
    picSortBy->resize(picSortBy->width(), TwipsToPixels(header.sortBarHeight));
    picSortBy->setVisible(header.sortBarVisible);
    cmdCreatePlaylistSearch->setVisible(header.createPlaylistVisible);
    // New results start with no song chosen, so there is nothing to play yet.
    for (QWidget* control : std::initializer_list<QWidget*>{cmdPlaySearch, cmdAddToTopSearch, cmdPlayNowSearch})
        control->hide();

    // Must come before PageRows, which depends on the current page.
    m_page = FirstResultsPage(header.count);
    // An empty result may have no pages; the maximum is held at 1 so that it does not fall below
    // the slider's minimum.
    sldSearchResults->setMaximum(std::max(1, m_page.pageCount));
    // An empty optional means the caller has no wish, and the paging controls keep the visibility
    // they had.
    if (header.pagingVisible) {
        for (QWidget* control : std::initializer_list<QWidget*>{sldSearchResults, cmdSearchResultsPageUp,
                                                                cmdSearchResultsPageDown})
            control->setVisible(*header.pagingVisible);
    }
    // A long search text would run past the header: smaller, then an ellipsis.
    FitLabelText(lblSearchResults, header.title, lblSearchResults2);
    abmSetCaption(cmdChangeSearch, header.changeCaption);
    cmdChangeSearch->show();

    // Page 1 as the search draws it.
    sldSearchResults->setValue(1);
    const std::vector<SearchResultRow> rows = PageRows();
    for (int i = 1; i <= kResultsOnPage; ++i) {
        abmSetValue(cmdSearchResults[size_t(i)], 0);
        // A slot gets a row only if both the header's count and the fetched rows reach it. With
        // two rows, slot 3 gets a null pointer and DrawSlot hides it.
        DrawSlot(i, i <= header.count && i <= int(rows.size()) ? &rows[size_t(i - 1)] : nullptr, true);
    }
    SetPair(lblRecordDisplay, lblRecordDisplay2, ResultRangeText(1, header.count));
    ShowPair(lblRecordDisplay, lblRecordDisplay2, header.count > 0);

    HideOtherScreens(this);
    PlaceScreen(this, 0);
    show();
    raise();
}

// Draws one slot, or hides it when the row is null or blank. The row is read during the call and
// not kept. firstDraw is true from ShowResults and false from ScrollSearchResults, and it changes
// the caption's capitals.
void frmSearchResults::DrawSlot(int slot, const SearchResultRow* row, bool firstDraw)
{
    SkinnedButton* button = cmdSearchResults[size_t(slot)];
    ClickLabel* cover = picCDCover[size_t(slot)];
    QLabel* rating = picRatings[size_t(slot)];
    // Slots are reused from page to page; hiding the rating first keeps the previous song's
    // picture from staying on a song without one.
    rating->hide();
    // A song counts as blank when it has no artist, other results when they have no text.
    const bool shown = row && (m_songs ? !row->Artist.isEmpty() : !row->Text.isEmpty());
    if (!shown) {
        button->hide();
        cover->hide();
        return;
    }
    button->setProperty("Row", ResultRowIndex(CurrentPage(), slot));
    // Artist results have a caption only; returning here leaves the cover and the rating hidden.
    if (!m_songs) {
        cover->hide();
        abmSetCaption(button, ArtistSlotCaption(row->Text, row->TitleArtist, firstDraw, gblnUseAllCaps));
        button->show();
        return;
    }
    // The capitals setting takes effect for songs when paging, not on the first draw.
    const bool allCaps = !firstDraw && gblnUseAllCaps;
    // Takes the lyrics mark off the end of the row's text, in the form the legend explains: "Song
    // *" gives " *" and "Song **" gives " **". The leading space is part of the test, so " **" is
    // not mistaken for " *".
    const QString mark = row->Text.endsWith(QLatin1String(" **")) ? QStringLiteral(" **")
                         : row->Text.endsWith(QLatin1String(" *")) ? QStringLiteral(" *")
                                                                   : QString();
    abmSetCaption(button, SongSlotCaption(*row, mark, gstrSearchSortBy, m_decade, allCaps));
    button->show();
    RenderAlbumCover2(cover, row->FileName, row->Album, std::nullopt, !firstDraw);
    cover->show();
    const QString picture = RatingPictureName(row->Rating);
    // Needs both the setting and a picture name; a rating with no picture leaves the label hidden.
    if (gblnShowRatingsOnTitleButtons && !picture.isEmpty()) {
        rating->setPixmap(QPixmap(ProgramFile(QStringLiteral("Images\\") + picture)));
        rating->show();
    }
}

// Does not check the page itself: the arrow and slider handlers make sure it exists before they
// call. The page is set before PageRows, which would otherwise fetch the old page again.
void frmSearchResults::ScrollSearchResults(int page)
{
    // A pressed button marks a choice on the page being left, and the same slot is about to hold a
    // different row.
    for (int i = 1; i <= kResultsOnPage; ++i)
        abmSetValue(cmdSearchResults[size_t(i)], 0);
    m_page.page = page;
    sldSearchResults->setValue(page);
    const std::vector<SearchResultRow> rows = PageRows();
    for (int i = 1; i <= kResultsOnPage; ++i)
        DrawSlot(i, i <= int(rows.size()) ? &rows[size_t(i - 1)] : nullptr, false);
    SetPair(lblRecordDisplay, lblRecordDisplay2, ResultRangeText(page, m_page.count));
}

// On the last page nothing is redrawn, but the press still counts as activity.
void frmSearchResults::cmdSearchResultsPageDown_Click()
{
    const int page = CurrentPage();
    if (HasResultsPage(m_page, page + 1))
        ScrollSearchResults(page + 1);
    PlayerActivity(true);
}

void frmSearchResults::cmdSearchResultsPageUp_Click()
{
    const int page = CurrentPage();
    // Only the lower bound needs a test, since a page below the current one exists whenever the
    // current one is above 1.
    if (page > 1)
        ScrollSearchResults(page - 1);
    PlayerActivity(true);
}

void frmSearchResults::sldSearchResults_Change(double value)
{
    // The slider reports a fraction while it moves; cutting it off makes 2.7 page 2.
    const int page = int(value);
    if (HasResultsPage(m_page, page))
        ScrollSearchResults(page);
}

// Looks up the row again from the owner at the moment of the click. An artist result opens that
// artist, a song result is handed to the owner as the chosen song.
void frmSearchResults::cmdSearchResults_Click(int index)
{
    const std::optional<SearchResultRow> row = RowOfSlot(index);
    if (!m_owner || !row)
        return;
    if (!m_songs) {
        // The results stay on screen if the artist could not be opened.
        if (OpenArtist(row->Text, ScreenId::SearchResults))
            hide();
        gstrSelectedGenre.clear(); // the genre screen shows no genre chosen
        ResetMDIHostButtons();
        return;
    }
    // In credit mode with no credits left the play buttons are not brought up, though the song is
    // still selected below.
    if (!gblnCreditMode || gintCredits > 0) {
        cmdPlaySearch->show();
        // With an empty queue only PLAY comes up. PLAY NOW needs at least one queued song and PLAY
        // NEXT at least two, and each also needs its own setting.
        if (ThePlayQueue().Count() >= 1)
            cmdPlayNowSearch->setVisible(gblnShowPlayNOWButton);
        if (ThePlayQueue().Count() >= 2)
            cmdAddToTopSearch->setVisible(gblnShowAddToTopButton);
    }
    // The owner remembers the song; QueueSelected later asks it for the file name rather than
    // reading the slots.
    m_owner->SelectSong(*row);
}

void frmSearchResults::picCDCover_Click(int index)
{
    // A click on the cover presses the slot's button first, so it looks the same as a click on the
    // button itself.
    abmSetValue(cmdSearchResults[size_t(index)], 1);
    cmdSearchResults_Click(index);
}

void frmSearchResults::cmdSearchSortBy_Click(int index)
{
    // Must be set before Resort so that the new order is in place when the owner lists again. An
    // index other than 2 or 3 means artist.
    gstrSearchSortBy = index == 2 ? QStringLiteral("Title") : index == 3 ? QStringLiteral("SongYear") : QStringLiteral("Artist");
    // The owner lists its results again in the new order: the search runs
    // the song search itself, whatever the keyboard's mode is now.
    if (m_owner)
        m_owner->Resort();
    PlayerActivity(true);
}

void frmSearchResults::cmdSearchResults_MouseDown(int index, Qt::MouseButton button)
{
    // The menu works on songs, so it stays closed for artist results, for an empty slot and when
    // menus are switched off.
    if (button == Qt::RightButton && gblnShowMenus && m_songs && RowOfSlot(index)) {
        // The menu items' handlers take no argument, so the slot is left here for them to find the
        // row.
        glngMenuButtonIndex = index;
        RunMenu(mnuButtonLabels);
    }
    PlayerActivity(false);
}

void frmSearchResults::mnuEditTags_Click()
{
    // An index below 1 stands for no slot and is turned away before the lookup.
    const std::optional<SearchResultRow> row = glngMenuButtonIndex >= 1 ? RowOfSlot(glngMenuButtonIndex) : std::nullopt;
    if (!row || !m_owner)
        return;
    // The editor is reached through its interface and may not be registered, in which case nothing
    // happens.
    if (auto* editor = ScreenOf<SongEditorScreen>())
        editor->EditSong(row->FileName, m_owner->OwnerScreen());
}

namespace {

// The album of the song the menu was opened on; the finder returns to the
// screen the results came from.
CoverFinderRequest CoverRequestOf(const SearchResultRow& row, ScreenId returnTo)
{
    // The values are matched by position, so their order must follow the fields of
    // CoverFinderRequest.
    return {row.Artist, row.Album, row.BandName, row.FileName, returnTo, 0};
}

} // namespace

void frmSearchResults::mnuChangeAlbumCover_Click()
{
    const std::optional<SearchResultRow> row = glngMenuButtonIndex >= 1 ? RowOfSlot(glngMenuButtonIndex) : std::nullopt;
    if (!row || !m_owner)
        return;
    if (auto* finder = ScreenOf<CoverFinderScreen>())
        finder->FindCoverOnline(CoverRequestOf(*row, m_owner->OwnerScreen()));
}

void frmSearchResults::mnuChangeAlbumCoverLocal_Click()
{
    // The row is copied before the picture picker opens, so the cover goes to the song the menu
    // was opened on even if the page changes meanwhile.
    const std::optional<SearchResultRow> row = glngMenuButtonIndex >= 1 ? RowOfSlot(glngMenuButtonIndex) : std::nullopt;
    if (!row || !m_owner)
        return;
    const QString picture = ChooseLocalCoverPicture(this);
    if (picture.isEmpty())
        return; // cancelled: the results stay as they were
    if (auto* finder = ScreenOf<CoverFinderScreen>())
        finder->UseLocalCover(CoverRequestOf(*row, m_owner->OwnerScreen()), picture);
}

// The common path of the three play buttons, which differ only in the kind they pass. The outcome
// is checked first, so a refused song leaves the patron free to try again.
void frmSearchResults::QueueSelected(int kind)
{
    if (!m_owner)
        return;
    const QueueActionResult result = QueueSong(kind, m_owner->SelectedFileName());
    if (!result.queued)
        return; // refused: buttons, selection and screen stay
    // Runs before the notice, so the buttons are reset, and the screen possibly left, by the time
    // the notice is shown.
    FinishQueueAction();
    ShowQueueNotice(result);
}

void frmSearchResults::cmdPlaySearch_Click()
{
    QueueSelected(kChargeAdd);
}

void frmSearchResults::cmdAddToTopSearch_Click()
{
    QueueSelected(kChargeTop);
}

void frmSearchResults::cmdPlayNowSearch_Click()
{
    QueueSelected(kChargePlayNow);
}

// Ends the selection on screen by hiding the play buttons and releasing the slots, then leaves the
// screen if the setting asks for it.
void frmSearchResults::FinishQueueAction()
{
    for (QWidget* control : std::initializer_list<QWidget*>{cmdPlaySearch, cmdAddToTopSearch, cmdPlayNowSearch})
        control->hide();
    for (int i = 1; i <= kResultsOnPage; ++i)
        abmSetValue(cmdSearchResults[size_t(i)], 0);
    if (gblnReturnAfterPlay)
        ReturnAfterPlay();
}

// The leading :: calls the free function of the same name; without it the name would mean this
// method. With no owner, ScreenId::None is passed as the place the patron came from.
void frmSearchResults::ReturnAfterPlay()
{
    // Recorded as the album page's way back here: the owner's screen is
    // where the patron came from.
    ::ReturnAfterPlay(ScreenId::SearchResults, m_owner ? m_owner->OwnerScreen() : ScreenId::None);
    hide();
}

// Brings up the owner's screen before hiding this one, so there is a screen to see in between. The
// results and the owner are kept.
void frmSearchResults::cmdChangeSearch_Click()
{
    if (m_owner)
        m_owner->ShowOwnerScreen();
    hide();
    PlayerActivity(true);
}

// Saves the full result list in its present order and returns whether the file was written. Rows
// without a file name are left out, as there is nothing to play for them.
bool frmSearchResults::CreatePlaylist(const QString& path)
{
    std::vector<PlaylistSong> songs;
    for (const SearchResultRow& row : Rows())
        if (!row.FileName.isEmpty())
            songs.push_back({row.FileName, row.Text, row.Seconds});
    QString error;
    if (SavePlaylist(path, songs, &error))
        return true;
    // A failure with no error text is taken to mean that the name's ending was not accepted, so
    // the message names the two endings.
    ShowErrorMessage({.message = error.isEmpty() ? QStringLiteral("A playlist name ends in .m3u or .b4s.")
                                                 : QStringLiteral("The playlist cannot be written: ") + error,
                      .module = objectName(),
                      .procedure = QStringLiteral("cmdCreatePlaylistSearch_Click"),
                      .icon = MessageIcon::Information,
                      .fatal = false});
    return false;
}

void frmSearchResults::cmdCreatePlaylistSearch_Click()
{
    if (auto chosen = ChoosePlaylist(this, {.folder = QDir(ProgramFolder()).filePath(QStringLiteral("Playlists")),
                                            .save = true,
                                            .confirmOverwrite = false})) {
        // For example "Party" becomes "Party.m3u" when the chosen filter mentions m3u and
        // "Party.b4s" otherwise, while a name that already has a playlist ending is kept.
        QString path = chosen->path;
        // A name without a playlist ending takes the chosen kind's.
        if (PlaylistKindOf(path) == PlaylistKind::None)
            path += chosen->filter.contains(QLatin1String("m3u")) ? QStringLiteral(".m3u") : QStringLiteral(".b4s");
        // The result can be ignored because CreatePlaylist shows its own message on failure.
        CreatePlaylist(path);
    }
    PlayerActivity(true);
}

// Runs once from the constructor and again from the skin step, so it must only set looks and never
// create widgets. What a skin does not supply, such as a colour or a background, is left as it
// was.
void frmSearchResults::ApplySearchResultsSkin(bool subClass)
{
    // One skin draws its result buttons in style 4, the others in style 3.
    const int resultStyle = gstrActiveSkin == QLatin1String("Za Reve Zariro") ? 4 : 3;
    for (int i = 1; i <= kResultsOnPage; ++i)
        SkinButton(this, cmdSearchResults[size_t(i)], subClass, std::nullopt, 0, 0, 12, 4, resultStyle);
    SkinButton(this, cmdSearchResultsPageUp, subClass, std::nullopt, 3, 3, 0, 0, 0);
    SkinButton(this, cmdSearchResultsPageDown, subClass, std::nullopt, 3, 3, 0, 0, 0);
    cmdSearchResultsPageUp->setPictureFile(ButtonState::Normal, SkinFile(QStringLiteral("PageUp.bmp")));
    cmdSearchResultsPageUp->setPictureFile(ButtonState::Pressed, SkinFile(QStringLiteral("PageUp2.bmp")));
    cmdSearchResultsPageDown->setPictureFile(ButtonState::Normal, SkinFile(QStringLiteral("PageDown.bmp")));
    cmdSearchResultsPageDown->setPictureFile(ButtonState::Pressed, SkinFile(QStringLiteral("PageDown.bmp")));
    // On a touchscreen the mouse-over picture is the normal one, so an arrow does not stay lit
    // where a finger last rested.
    cmdSearchResultsPageUp->setPictureFile(
        ButtonState::MouseOver, SkinFile(gblnTouchscreen ? QStringLiteral("PageUp.bmp") : QStringLiteral("PageUp2.bmp")));
    cmdSearchResultsPageDown->setPictureFile(
        ButtonState::MouseOver,
        SkinFile(gblnTouchscreen ? QStringLiteral("PageDown.bmp") : QStringLiteral("PageDown2.bmp")));
    // The sort buttons are skinned with their box as parent and with their index, since they share
    // one name.
    for (int i = 1; i <= 3; ++i)
        SkinButton(picSortBy, cmdSearchSortBy[size_t(i)], subClass, i, 0, 2, 9, 4, 0);
    for (SkinnedButton* button : {cmdPlaySearch, cmdPlayNowSearch, cmdAddToTopSearch})
        SkinButton(this, button, subClass, std::nullopt, 3, 3, 10, 0, 0);
    SkinButton(this, cmdChangeSearch, subClass, std::nullopt, 3, 3, 9, 0, 0);
    SkinButton(this, cmdCreatePlaylistSearch, subClass, std::nullopt, 0, 2, 8, 0, 0);

    // The skin puts the page back to 1 without redrawing the slots.
    m_page.page = 1;
    sldSearchResults->setValue(0);
    const QString scrollbar = ReadActiveSkinSetting(QStringLiteral("ScrollbarColor"));
    if (!scrollbar.isEmpty()) {
        sldSearchResults->setBackColor(SkinColorNumber(scrollbar));
        for (int i = 1; i <= kResultsOnPage; ++i) {
            QPalette look = picRatings[size_t(i)]->palette();
            // The rating labels take the scrollbar's colour behind their pictures, converted from
            // the Windows colour number to a Qt colour.
            look.setColor(QPalette::Window, FromWinColor(SkinColorNumber(scrollbar)));
            picRatings[size_t(i)]->setPalette(look);
        }
    }
    // The thumb uses the skin's button picture; if the file is missing the slider keeps its
    // present thumb.
    const QString thumb = SkinFile(QStringLiteral("Button.bmp"));
    if (!thumb.isEmpty() && QFileInfo::exists(thumb))
        sldSearchResults->setThumbPicture(QPixmap(thumb));
    const QString background = FindSkinPicture(QStringLiteral("Background2"));
    if (!background.isEmpty())
        SetBackground(QPixmap(background));
    // The sort box has its own picture, separate from the screen's Background2.
    const QString panel = FindSkinPicture(QStringLiteral("Background"));
    if (!panel.isEmpty())
        picSortBy->loadPicture(panel);
    ShowSearchFrame(frmMain);
}

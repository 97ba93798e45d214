/*
 * Runs the on-screen keyboard, which serves the library search as well as the entry of names and
 * passwords. gintKeyboardMode decides how the entry is masked and what Enter and Cancel do:
 * EnterSearchMode sets up a search, and ShowKeyboard the other modes. In a search, CurrentRequest
 * combines the entry, the button states and the shared globals into a SearchRequest, and RunSearch
 * passes the outcome to the results screen. In the other modes a Complete method handles the text,
 * and a finished entry commonly leads to ShowReturnScreen. The constructor must build the controls
 * before ApplySearchSkin touches them.
 */
#include "player/search/frmSearch.h"

#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "common/ProgramContext.h"
#include "common/SettingsStore.h"
#include "platform/ButtonApi.h"
#include "platform/Contrast.h"
#include "platform/SkinnedButton.h"
#include "platform/Twips.h"
#include "platform/WinColor.h"
#include "player/base/ButtonRows.h"
#include "player/base/PlayerInput.h"
#include "player/looks/ButtonLookMenu.h"
#include "player/search/KeyboardModes.h"
#include "player/search/ResultsPage.h"
#include "player/search/SearchLog.h"
#include "player/search/SearchFrame.h"
#include "player/search/SearchState.h"
#include "player/shell/Navigation.h"
#include "player/base/ScreenInterface.h"
#include "player/base/ScreenRegistry.h"
#include "player/shell/ShellState.h"
#include "player/base/ShellWidgets.h"
#include "player/shell/modMDIHost.h"
#include "player/base/PlayerClock.h"
#include "skins/SkinButton.h"
#include "skins/SkinPaths.h"
#include "skins/SkinScreens.h"
#include "skins/SkinTable.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString kSearchTitlesPrompt = QStringLiteral("Enter All Or Part Of The Song Title To Search For:");
const QString kSearchArtistsPrompt = QStringLiteral("Enter All Or Part Of The Artist Name To Search For:");

// One row of the character keys, with its position in twips. The number beside each character is
// the key's slot in cmdKey, not its place in the row.
struct KeyRow {
    int top;
    int left;
    std::vector<std::pair<int, char>> keys; // index, character
};

// The single source for the keys: BuildKeys draws them from it, and KeyboardKeyCaption looks
// characters up in it. The indexes have gaps (11, 22 to 24 and 34 to 36), so code that walks the
// slots must expect empty ones. The highest index is 43.
const std::vector<KeyRow>& KeyRows()
{
    static const std::vector<KeyRow> rows = {
        {1500, 2040, {{1, '1'}, {2, '2'}, {3, '3'}, {4, '4'}, {5, '5'}, {6, '6'}, {7, '7'}, {8, '8'}, {9, '9'}, {10, '0'}}},
        {2460, 2040, {{12, 'Q'}, {13, 'W'}, {14, 'E'}, {15, 'R'}, {16, 'T'}, {17, 'Y'}, {18, 'U'}, {19, 'I'}, {20, 'O'},
                      {21, 'P'}}},
        {3420, 2040, {{25, 'A'}, {26, 'S'}, {27, 'D'}, {28, 'F'}, {29, 'G'}, {30, 'H'}, {31, 'J'}, {32, 'K'}, {33, 'L'},
                      {0, '\''}}},
        {4380, 2880, {{37, 'Z'}, {38, 'X'}, {39, 'C'}, {40, 'V'}, {41, 'B'}, {42, 'N'}, {43, 'M'}}},
    };
    return rows;
}

PictureBox* Panel(QWidget* parent, const char* name, const QRect& twips)
{
    auto* panel = new PictureBox(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return panel;
}

// A button that does not exist counts as off.
bool IsOn(const SkinnedButton* button)
{
    return button && button->value() != 0;
}

// Shows a screen in place at once (no slide, no history entry).
void ShowInPlace(QWidget* form)
{
    if (!form)
        return;
    HideOtherScreens(form);
    PlaceScreen(form, 0);
    form->show();
    form->raise();
}

using Form = frmSearch;

// The prompt, its black copy first so that it lies below.
struct PromptRow {
    // Holds a pointer to member, so the constructor can loop over the table and store each label
    // in its own field.
    QLabel* Form::*label;
    const char* name;
    QRect twips;
    const char* colour;
};
// The black copy lies 30 twips to the right of and below the white one, which makes it a shadow.
const PromptRow kPrompts[] = {
    {&Form::lblHeader2, "lblHeader2", {2070, 330, 9000, 375}, "black"},
    {&Form::lblHeader, "lblHeader", {2040, 300, 9000, 375}, "white"},
};

QLabel* PromptLabel(QWidget* parent, const PromptRow& row)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(row.name));
    label->setGeometry(TwipsRect(row.twips.x(), row.twips.y(), row.twips.width(), row.twips.height()));
    // Plain text keeps characters such as < in a message from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    label->setStyleSheet(QStringLiteral("color: ") + QLatin1String(row.colour));
    return label;
}

QLineEdit* Entry(QWidget* parent, const char* name, const QRect& twips, int points)
{
    auto* entry = new QLineEdit(parent);
    entry->setObjectName(QLatin1String(name));
    entry->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    entry->setFont(QFont(QStringLiteral("Arial"), points, QFont::Bold));
    return entry;
}

// The single buttons: the editing and action keys, then the filters.
const ButtonRow<Form> kEditKeys[] = {
    {&Form::cmdBackspace, "cmdBackspace", "Backspace", {8760, 4380, 1680, 960}, &Form::cmdBackspace_Click},
    {&Form::cmdSpace, "cmdSpace", "Space", {2880, 5340, 5880, 960}, &Form::cmdSpace_Click},
    {&Form::cmdClear, "cmdClear", "Clear", {10620, 765, 1950, 600}, &Form::cmdClear_Click},
    {&Form::cmdEnter, "cmdEnter", "Search", {10620, 1500, 1950, 1920}, &Form::cmdEnter_Click},
    {&Form::cmdCancel, "cmdCancel", "Cancel", {10680, 4380, 1920, 960}, &Form::cmdCancel_Click},
};
// The run of blanks in the new-songs caption leaves room for the days box, which is placed on top
// of that button.
const ButtonRow<Form> kFilterButtons[] = {
    {&Form::cmdAnyRating, "cmdAnyRating", "Include Songs With Any Rating", {660, 6870, 1080, 1620},
     &Form::cmdAnyRating_Click},
    {&Form::cmdWithLyrics, "cmdWithLyrics", "Only Include Songs With Lyrics", {7380, 6870, 1080, 1620},
     &Form::cmdWithLyrics_Click},
    {&Form::cmdNewSongs, "cmdNewSongs",
     "Only Include Songs That Were Added To The Music Library Less Than "
     "           Days Ago",
     {8640, 6870, 2580, 1620}, &Form::cmdNewSongs_Click},
    {&Form::cmdWholeWord, "cmdWholeWord", "Find Whole Word Only", {11370, 6870, 1080, 1620},
     &Form::cmdWholeWord_Click},
};

// A one-of-N (or any-of-N) group: its panel and its buttons from index 1,
// each `step` twips after the one before.
struct GroupRow {
    // Button positions are relative to the panel. The panel sizes match the steps: three type
    // buttons of 1620 twips fill a height of 4860, and five ratings of 1080 fill a width of 5400.
    PictureBox* Form::*panel;
    const char* panelName;
    QRect panelTwips;
    const char* buttonName;
    std::vector<const char*> captions;
    QSize buttonSize;
    QPoint step;
    void (Form::*click)(int);
};
const GroupRow kSearchForGroup = {
    &Form::picSearchFor, "picSearchFor", {10620, 4020, 1950, 2280}, "cmdSearchFor",
    {"Search For Song Titles", "Search For Artist Name"}, {1950, 1140}, {0, 1140}, &Form::cmdSearchFor_Click};
const GroupRow kTypeGroup = {
    &Form::picSearchType, "picSearchType", {660, 1500, 1080, 4860}, "cmdType",
    {"Search For All Media Files", "Search For Audio Files Only", "Search For Video Files Only"}, {1080, 1620},
    {0, 1620}, &Form::cmdType_Click};
const GroupRow kRatingGroup = {
    &Form::fraRatings, "fraRatings", {1800, 6870, 5400, 1620}, "cmdRatings",
    {"Include Songs Rated 3 Thumbs Up", "Include Songs Rated 2 Thumbs Up", "Include Songs Rated 1 Thumb Up",
     "Include Songs With No Rating", "Include Songs Rated Thumbs Down"},
    {1080, 1620}, {1080, 0}, &Form::cmdRatings_Click};

// `buttons` is the group's array, filled from index 1.
void BuildGroup(Form* form, const GroupRow& group, SkinnedButton** buttons)
{
    // The array needs one slot more than there are captions, because slot 0 is not filled.
    PictureBox* panel = Panel(form, group.panelName, group.panelTwips);
    form->*group.panel = panel;
    for (int i = 1; i <= int(group.captions.size()); ++i) {
        // Index 1 sits in the panel's corner and each later one is a step further: the third type
        // button starts 3240 twips down.
        const QPoint at = group.step * (i - 1);
        SkinnedButton* button = MakeButton(panel, QLatin1String(group.buttonName),
                                           QLatin1String(group.captions[size_t(i - 1)]), QRect(at, group.buttonSize));
        button->setProperty("Index", i);
        // The index and the method pointer are captured by value, as the loop variable is gone
        // when a click arrives. Naming the form as context ends the connection when the form is
        // destroyed.
        QObject::connect(button, &SkinnedButton::clicked, form, [form, click = group.click, i] { (form->*click)(i); });
        buttons[i] = button;
    }
}

// The character keys, row by row, 840 twips apart.
void BuildKeys(Form* form)
{
    // The position comes from the order within the row, and the click carries the slot index. In
    // the second row Q starts at 2040 and W at 2880.
    for (const KeyRow& row : KeyRows()) {
        int left = row.left;
        for (const auto& [index, c] : row.keys) {
            SkinnedButton* key = MakeButton(form, QStringLiteral("cmdKey"), QString(QLatin1Char(c)),
                                            QRect(left, row.top, 840, 960));
            key->setProperty("Index", index);
            QObject::connect(key, &SkinnedButton::clicked, form, [form, index] { form->cmdKey_Click(index); });
            form->cmdKey[size_t(index)] = key;
            left += 840;
        }
    }
}

} // namespace

// An index without a key gives an empty text, which SearchLooks uses to skip the gaps in the
// numbering.
QString KeyboardKeyCaption(int index)
{
    for (const KeyRow& row : KeyRows())
        for (const auto& [i, c] : row.keys)
            if (i == index)
                return QString(QLatin1Char(c));
    return {};
}

const looks::ButtonMenuTable& SearchLooks()
{
    // Built on the first call and shared from then on, so the returned reference stays valid for
    // the life of the program.
    static const looks::ButtonMenuTable table = [] {
        using looks::ButtonRef;
        looks::ButtonMenuTable t;
        t.form = QStringLiteral("frmSearch");
        // The keys and option buttons keep their captions: they store none.
        looks::LookGroup keys;
        for (int i = 0; i <= 43; ++i) {
            if (!KeyboardKeyCaption(i).isEmpty())
                keys.buttons << ButtonRef{.name = QStringLiteral("cmdKey"), .index = i, .caption = false};
        }
        for (const char* name : {"cmdClear", "cmdBackspace", "cmdEnter", "cmdSpace"})
            keys.buttons << ButtonRef{.name = QLatin1String(name)};
        keys.alsoFrom << ButtonRef{.name = QStringLiteral("cmdCancel")};
        looks::LookGroup options;
        for (int i = 1; i <= 3; ++i)
            options.buttons << ButtonRef{.name = QStringLiteral("cmdType"), .index = i, .caption = false};
        options.buttons << ButtonRef{.name = QStringLiteral("cmdAnyRating"), .caption = false};
        for (int i = 1; i <= 5; ++i)
            options.buttons << ButtonRef{.name = QStringLiteral("cmdRatings"), .index = i, .caption = false};
        options.buttons << ButtonRef{.name = QStringLiteral("cmdWithLyrics")}
                        << ButtonRef{.name = QStringLiteral("cmdNewSongs"), .caption = false}
                        << ButtonRef{.name = QStringLiteral("cmdWholeWord")};
        t.groups = {keys, options};
        return t;
    }();
    return table;
}

frmSearch::frmSearch(QWidget* parent) : ScreenBase(parent, kScreenHostWidthTwips, kScreenHostHeightTwips)
{
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("Song Search"));
    QPalette look = palette();
    look.setColor(QPalette::Window, QColor(12, 20, 48));
    setPalette(look);

    // Widgets created later lie above earlier siblings, so the order of the table decides which
    // prompt copy is on top.
    for (const PromptRow& row : kPrompts)
        this->*row.label = PromptLabel(this, row);
    SetPrompt(kSearchTitlesPrompt);

    txtSearch = Entry(this, "txtSearch", QRect(2040, 780, 8400, 555), 18);
    // The Tab key does not lead into the entry; it takes focus from a click or from FocusEntry.
    txtSearch->setFocusPolicy(Qt::ClickFocus);
    // Enter pressed inside the entry arrives through this signal. keyReleaseEvent ignores keys
    // while the entry has focus, so one press does not start two searches.
    connect(txtSearch, &QLineEdit::returnPressed, this, &frmSearch::cmdEnter_Click);

    BuildKeys(this);
    AddButtonRows(this, this, kEditKeys);
    BuildGroup(this, kSearchForGroup, cmdSearchFor.data());
    BuildGroup(this, kTypeGroup, cmdType.data());
    BuildGroup(this, kRatingGroup, cmdRatings.data());
    AddButtonRows(this, this, kFilterButtons);

    // The days box rides on the face of the new-songs button, so it comes after it.
    txtNewDays = Entry(this, "txtNewDays", QRect(9180, 7860, 330, 240), 8);
    txtNewDays->setAlignment(Qt::AlignCenter);
    // A starting value only: ApplySearchSkin replaces it with the stored number of days, or with
    // 14.
    txtNewDays->setText(QStringLiteral("10"));
    txtNewDays->raise();
    // textEdited reports the user's typing but not setText, so code that sets the box must store
    // the value itself.
    connect(txtNewDays, &QLineEdit::textEdited, this, &frmSearch::txtNewDays_Change);

    // The frame is made first because ApplySearchSkin finishes by showing it.
    frmMain = MakeSearchFrame(this);
    ApplySearchSkin(true);
    mnuButtonLabels = looks::ButtonLookMenuOf(this, SearchLooks());
    looks::AttachLookMenus(this, SearchLooks());
    // Searching starts with all media files and song titles chosen.
    SetButtonValue(cmdType[1], true);
    SetButtonValue(cmdSearchFor[1], true);
    // Later skin changes run the same method with false, where construction passed true. The
    // lambda holds `this`, so it must not be run after the form is gone.
    RegisterSkinStep(SkinStep::Search, [this](bool) { ApplySearchSkin(false); });
    RegisterScreenInterface<KeyboardScreen>(this);
    hide();
}

// Takes the form out of the interface registry and registers an empty skin step, since the
// constructor handed out references to this object in both places.
frmSearch::~frmSearch()
{
    UnregisterScreenInterface<KeyboardScreen>(this);
    RegisterScreenSkin(SkinStep::Search, {});
}

QString frmSearch::EnteredText() const
{
    return txtSearch->text();
}

// Prepares the keyboard for a new search while keeping the user's last choice between titles and
// artists and the chosen media type.
void frmSearch::EnterSearchMode(const QString& enterCaption)
{
    // The mode is set first because cmdClear_Click consults it to decide whether the entry is
    // masked.
    gintKeyboardMode = kKeyboardSearch;
    gstrSearchSortBy = QStringLiteral("Artist");
    txtSearch->clear();
    txtSearch->setEchoMode(QLineEdit::Normal);
    cmdClear_Click();
    SetSearchFiltersVisible(true);
    picSearchFor->show();
    cmdCancel->hide();
    // At least one media type has to be pressed; if none is, all files is chosen.
    if (!IsOn(cmdType[1]) && !IsOn(cmdType[2]) && !IsOn(cmdType[3]))
        SetButtonValue(cmdType[1], true);
    const int target = IsOn(cmdSearchFor[2]) ? 2 : 1;
    // Called directly so that the prompt, gblnSearchTitles and the filters agree with the chosen
    // button. For artists this hides the filters that were shown a few steps earlier.
    cmdSearchFor_Click(target);
    SetButtonValue(cmdSearchFor[size_t(target)], true);
    abmSetCaption(cmdEnter, enterCaption);
}

// The leading :: reaches the free function; without it the method would call itself endlessly.
void frmSearch::PromptForPassword(int operation)
{
    ::PromptForPassword(operation);
}

// Both labels must carry the same text, or the shadow would show different words behind the
// prompt.
void frmSearch::SetPrompt(const QString& text)
{
    lblHeader->setText(text);
    lblHeader2->setText(text);
}

// Covers the filters that narrow a song search. picSearchFor is not among them, so callers that
// leave search mode hide it themselves.
void frmSearch::SetSearchFiltersVisible(bool visible)
{
    for (QWidget* control : std::initializer_list<QWidget*>{fraRatings, cmdAnyRating, cmdNewSongs, txtNewDays,
                                                            cmdWithLyrics, cmdWholeWord, picSearchType})
        control->setVisible(visible);
    // The days box has to stay above the new-songs button, which would otherwise cover it.
    if (visible)
        txtNewDays->raise();
}

// Masking, the prompt and the Cancel button all follow from the mode. An empty prompt falls back
// to the mode's own text, and if that is empty too the earlier prompt stays.
void frmSearch::PrepareMode(int mode, const QString& prompt)
{
    gintKeyboardMode = mode;
    txtSearch->clear();
    txtSearch->setEchoMode(KeyboardMasksEntry(mode) ? QLineEdit::Password : QLineEdit::Normal);
    const QString text = prompt.isEmpty() ? KeyboardModePrompt(mode) : prompt;
    if (!text.isEmpty())
        SetPrompt(text);
    cmdCancel->setVisible(KeyboardShowsCancel(mode));
    abmSetCaption(cmdEnter, QStringLiteral("Enter"));
}

// Opens the keyboard for modes 2 to 6 and ignores other numbers, so a search cannot be started
// this way.
void frmSearch::ShowKeyboard(int mode, const QString& prompt)
{
    if (mode < 2 || mode > 6)
        return;
    if (mode == 2 || mode == 6)
        DisableMDIHostButtons();
    // CompleteName treats an empty entry as "keep the earlier name", so the old name is cleared
    // here to prevent it from being taken again.
    if (mode == 2)
        gstrNewEQPresetName.clear();
    if (mode == 6)
        gstrNewConfigurationName.clear();
    // Starts the entry from its first step, even if an earlier attempt was left halfway.
    if (mode == kKeyboardNewPassword)
        m_newPassword.Reset();
    PrepareMode(mode, prompt);
    lstResults = {};
    SetSearchFiltersVisible(false);
    picSearchFor->hide();
    cmdClear->hide();
    // Mode 4 goes through ShowScreen, whereas the others appear at once without a history entry.
    if (mode == 4) {
        ShowScreen(ScreenId::Search);
    } else {
        ShowInPlace(this);
    }
    PlayerActivity(false);
}

// Puts the cursor behind the last character without selecting anything, so the next key does not
// overwrite the text.
void frmSearch::FocusEntry()
{
    txtSearch->setFocus();
    txtSearch->end(false);
}

void frmSearch::Type(const QString& text)
{
    // Mode 4 normally masks its entry, so unmasked text there means the error message is showing.
    // Clear restores the masking and with it the typing.
    if (gintKeyboardMode == 4 && txtSearch->echoMode() == QLineEdit::Normal)
        return; // "INCORRECT PASSWORD" stays until Clear
    // Text is added at the end, wherever the cursor was placed.
    txtSearch->setText(txtSearch->text() + text);
    FocusEntry();
    PlayerActivity(true);
}

void frmSearch::cmdKey_Click(int index)
{
    const QString caption = abmGetCaption(cmdKey.at(size_t(index)));
    // A button shows a single & only when its caption holds two, so the doubled form is turned
    // back before it is typed.
    Type(caption == QLatin1String("&&") ? QStringLiteral("&") : caption);
}

void frmSearch::cmdSpace_Click()
{
    Type(QStringLiteral(" "));
}

void frmSearch::cmdBackspace_Click()
{
    QString text = txtSearch->text();
    // Removes the last character regardless of the cursor; on an empty entry this changes nothing.
    text.chop(1);
    txtSearch->setText(text);
    FocusEntry();
    PlayerActivity(true);
}

void frmSearch::cmdClear_Click()
{
    // Puts the masking back that CompletePassword took off to show its error message.
    txtSearch->setEchoMode(KeyboardMasksEntry(gintKeyboardMode) ? QLineEdit::Password : QLineEdit::Normal);
    txtSearch->clear();
    // The stored results go together with the text, since they no longer belong to what is in the
    // entry.
    lstResults = {};
    cmdClear->hide();
    FocusEntry();
    PlayerActivity(true);
}

// An artist search does not use the filters, so they are hidden, but their buttons keep their
// state for the next title search.
void frmSearch::cmdSearchFor_Click(int index)
{
    if (index != 1 && index != 2)
        return;
    gblnSearchTitles = index == 1;
    SetPrompt(index == 1 ? kSearchTitlesPrompt : kSearchArtistsPrompt);
    SetSearchFiltersVisible(index == 1);
}

// The button index is used directly as the media type: 1 all, 2 audio, 3 video, as
// PassesMediaFilter expects.
void frmSearch::cmdType_Click(int index)
{
    gintSearchMediaType = index;
}

void frmSearch::cmdWholeWord_Click()
{
    gblnWholeWord = IsOn(cmdWholeWord);
    PlayerActivity(true);
}

void frmSearch::cmdWithLyrics_Click()
{
    gblnWithLyrics = IsOn(cmdWithLyrics);
    PlayerActivity(true);
}

// Releasing all five rating buttons makes CurrentRequest send a mask of 0, which means no rating
// condition.
void frmSearch::cmdAnyRating_Click()
{
    for (int i = 1; i <= 5; ++i)
        SetButtonValue(cmdRatings[size_t(i)], false);
}

// Any pressed rating releases "any rating", and releasing the last one presses it again, so the
// buttons always show which rule is in force.
void frmSearch::cmdRatings_Click(int)
{
    bool any = false;
    for (int i = 1; i <= 5; ++i)
        any = any || abmGetValue(cmdRatings[size_t(i)]) == 1;
    SetButtonValue(cmdAnyRating, !any);
}

void frmSearch::cmdNewSongs_Click()
{
    // The days box rides on the button face, which moves when pressed.
    const QPoint shift = abmGetValue(cmdNewSongs) == 1 ? QPoint(-2, -2) : QPoint(2, 2);
    // The two shifts are opposite, so a press followed by a release brings the box back to where
    // it was.
    txtNewDays->move(txtNewDays->pos() + shift);
    txtNewDays->resize(txtNewDays->width(), 16);
    WriteSetting(QStringLiteral("NewDaysSearch"), txtNewDays->text());
}

// Stored on each edit, so that ApplySearchSkin finds the latest number when it reads the setting.
void frmSearch::txtNewDays_Change()
{
    WriteSetting(QStringLiteral("NewDaysSearch"), txtNewDays->text());
}

// Takes a snapshot, so the search and a later re-sort work from fixed values even if the user
// changes buttons meanwhile. Some choices come from the globals set by click handlers, the ratings
// and the new-songs choice from the buttons themselves.
SearchRequest frmSearch::CurrentRequest() const
{
    SearchRequest request;
    request.text = txtSearch->text();
    request.titles = gblnSearchTitles;
    request.wholeWord = gblnWholeWord;
    request.withLyrics = gblnWithLyrics;
    // The table is indexed by button number, hence the unused 0 in front. Buttons 1 and 4 pressed
    // give 1 | 8 = 9.
    const int bits[] = {0, kRating3Up, kRating2Up, kRating1Up, kRatingNone, kRatingDown};
    for (int i = 1; i <= 5; ++i)
        if (abmGetValue(cmdRatings[size_t(i)]) == 1)
            request.ratingMask |= bits[i];
    request.newSongs = abmGetValue(cmdNewSongs) == 1;
    request.newDays = txtNewDays->text();
    request.mediaType = gintSearchMediaType;
    request.sortBy = gstrSearchSortBy;
    request.library = gstrCurrentMusicLibrary;
    request.today = PlayerNow().date();
    return request;
}

void frmSearch::cmdEnter_Click()
{
    // Search mode returns early because RunSearch signals the player activity itself. The
    // remaining modes share the call at the end.
    switch (gintKeyboardMode) {
    case kKeyboardSearch:
        if (gstrSearchSortBy.isEmpty())
            gstrSearchSortBy = QStringLiteral("Artist");
        RunSearch(CurrentRequest(), true);
        return;
    case kKeyboardEqualizerPreset:
    case kKeyboardNewSkin:
    case kKeyboardSettingsName:
        CompleteName(gintKeyboardMode);
        break;
    case kKeyboardPasswordCheck:
        CompletePassword();
        break;
    case kKeyboardNewPassword:
        CompleteNewPassword();
        break;
    default: break;
    }
    PlayerActivity(true);
}

// Runs a request and shows its outcome. `firstShow` separates a new search from a re-sort of
// results already on the screen.
void frmSearch::RunSearch(const SearchRequest& request, bool firstShow)
{
    gintSearchResultsSource = 1;
    ShowStatus(QStringLiteral("Hold On... Searching Music Library..."));
    lstResults = {};
    // Remembered before the search runs, so Resort can repeat it with another order.
    m_lastRequest = request;
    // The :: picks the free function that does the database work over this method of the same
    // name.
    auto outcome = ::RunSearch(request);
    if (!outcome) {
        ClearStatus(); // the failed query has been reported; the keyboard stays
        return;
    }
    lstResults = std::move(outcome->results);
    // The request decides, not the button: during a re-sort the global may have changed since the
    // search was made.
    gblnSearchTitles = request.titles;

    ResultsHeader header;
    header.songs = request.titles;
    header.count = outcome->listed;
    header.staticLegend = outcome->staticLegend;
    header.syncLegend = outcome->syncLegend;
    // Paging is offered only when the songs or artists found do not fit on one page. The
    // placeholder row is not part of this count.
    header.pagingVisible = outcome->listed > kResultsOnPage;
    header.title = SearchTitleText(request.text, request.titles);
    if (request.titles) {
        const QString sortBy = SearchSortColumn(request.sortBy);
        header.countText = SongCountText(outcome->listed, sortBy);
        header.sortBarVisible = true;
        // The sort buttons are numbered 1 for artist, 2 for title and 3 for year. With fewer than
        // two songs there is nothing to order, so 0 leaves them all unpressed.
        header.pressedSortButton =
            outcome->listed >= 2 ? (sortBy == QLatin1String("Title") ? 2 : sortBy == QLatin1String("SongYear") ? 3 : 1)
                                 : 0;
        header.createPlaylistVisible = outcome->listed >= 2;
    } else {
        header.countText = ArtistCountText(outcome->listed);
        header.sortBarVisible = false;
    }
    // The results screen is given this form along with the header. If no such screen is
    // registered, the keyboard stays visible.
    if (auto* results = ScreenOf<SearchResultsScreen>()) {
        results->ShowResults(*this, header);
        hide();
    }
    // A re-sort stays on the same screen, so it must not add a second history entry that the user
    // would have to step back through.
    if (firstShow)
        PushScreenHistory(ScreenId::SearchResults);
    LogSearch(PlayerNow(), request.text, outcome->listed);
    ClearStatus();
    PlayerActivity(true);
}

// Repeats the last search with the current sort column and does nothing if none was made. The rest
// of the request stays as it was, including its date, so the new-songs limit does not shift
// between two orders.
void frmSearch::Resort()
{
    if (!m_lastRequest)
        return;
    SearchRequest request = *m_lastRequest;
    request.sortBy = gstrSearchSortBy;
    RunSearch(request, false);
}

void frmSearch::SelectSong(const SearchResultRow& row)
{
    // A copy is kept, so the choice remains valid after the results are replaced or cleared.
    m_chosenSong = row;
}

QString frmSearch::SelectedFileName() const
{
    return m_chosenSong.FileName;
}

// Returns to the keyboard with the typed text still in the entry, which is why Clear is offered
// again.
void frmSearch::ShowOwnerScreen()
{
    cmdClear->show();
    ShowInPlace(this);
}

void frmSearch::CompleteName(int mode)
{
    const QString typed = txtSearch->text();
    // A refused name stays in the entry for correction, and the reason takes the place of the
    // prompt.
    if (const QString refusal = KeyboardNameRefusal(mode, typed); !refusal.isEmpty()) {
        SetPrompt(refusal);
        return; // the keyboard stays for another name
    }
    // A reference to the global that belongs to the mode, so the assignment below stores the name
    // directly there. An empty entry leaves the earlier value, and the handler is called only if a
    // name remains.
    QString& kept = mode == 2 ? gstrNewEQPresetName : mode == 3 ? gstrNewSkinName : gstrNewConfigurationName;
    if (!typed.isEmpty())
        kept = typed;
    if (!kept.isEmpty()) {
        if (const auto& completed = KeyboardModeHandlerOf(mode).completed)
            completed(kept);
    }
    // Once the name is handled, the calling screen returns, the host buttons work again and the
    // filters are put back for the next search.
    ShowReturnScreen(mode);
    EnableMDIHostButtons();
    SetSearchFiltersVisible(true);
}

void frmSearch::CompletePassword()
{
    // The echo mode tells a typed password from the error message. If Enter is pressed while the
    // message shows, the check is skipped and the message is simply set again.
    if (txtSearch->echoMode() == QLineEdit::Password) {
        // Noted before the check so that the test below refers to the operation that was asked
        // for, whatever the call does to the global.
        const int operation = gintPasswordOperation;
        if (CompletePasswordCheck(txtSearch->text())) {
            if (operation == 6)
                return; // a refused shut-down leaves the prompt as it was
            EnableMDIHostButtons();
            SetSearchFiltersVisible(true);
            return;
        }
    }
    // The message must be readable, so masking is switched off. That same state makes Type refuse
    // further keys until Clear is pressed.
    txtSearch->setEchoMode(QLineEdit::Normal);
    txtSearch->setText(kIncorrectPassword);
    cmdClear->show();
    EnableMDIHostButtons();
}

void frmSearch::CompleteNewPassword()
{
    // m_newPassword decides how many entries are needed. Until it reports done, its next prompt is
    // shown and the keyboard stays open.
    const NewPasswordEntry::Step step = m_newPassword.Enter(txtSearch->text());
    txtSearch->clear(); // the typed password does not stay behind
    if (!step.done) {
        SetPrompt(step.prompt);
        FocusEntry();
        return;
    }
    // The page shows its success line, or why the password was not stored.
    if (const auto& completed = KeyboardModeHandlerOf(kKeyboardNewPassword).completed)
        completed(step.change == PasswordChange::Set ? QString() : PasswordChangeMessage(step.change));
    ShowReturnScreen(kKeyboardNewPassword);
}

void frmSearch::ShowReturnScreen(int mode)
{
    // Each mode names the screen it returns to. If that screen does not exist, the keyboard just
    // disappears.
    if (QWidget* form = Screen(KeyboardModeHandlerOf(mode).returnTo))
        ShowInPlace(form);
    else
        hide();
}

void frmSearch::cmdCancel_Click()
{
    // The mode is copied because the cancel handler may change the global before ShowReturnScreen
    // needs it.
    const int mode = gintKeyboardMode;
    if (KeyboardShowsCancel(mode)) {
        if (mode == kKeyboardNewPassword) {
            // A half-finished new password is dropped together with its progress, so the next
            // attempt starts over.
            txtSearch->clear();
            m_newPassword.Reset();
        }
        // A mode may have no cancel handler; its return screen is shown all the same.
        if (const auto& cancelled = KeyboardModeHandlerOf(mode).cancelled)
            cancelled();
        ShowReturnScreen(mode);
        EnableMDIHostButtons();
        cmdWholeWord->show();
        cmdWithLyrics->show();
    }
    PlayerActivity(true);
}

// Used both at construction and at later skin changes. Besides the looks it resets the rating
// filter, reloads the stored days and hides Cancel, so a skin change also affects what the user
// had set.
void frmSearch::ApplySearchSkin(bool subClass)
{
    const QString background = FindSkinPicture(QStringLiteral("Background2"));
    // A picture the skin does not supply leaves the present background in place.
    if (!background.isEmpty())
        SetBackground(QPixmap(background));
    const QString panel = FindSkinPicture(QStringLiteral("Background"));
    if (!panel.isEmpty()) {
        fraRatings->loadPicture(panel);
        picSearchType->loadPicture(panel);
    }

    // Every button skinned says so in the status line, its dots cycling.
    int counter = 0;
    const auto skin = [&](QWidget* container, SkinnedButton* button, std::optional<int> index, int shape, int border,
                          int fontSize, int buttonType, int style) {
        SkinButton(container, button, subClass, index, shape, border, fontSize, buttonType, style);
        ShowStatus(SearchSetUpProgressText(++counter));
    };
    // Single buttons pass no index; members of an array pass theirs.
    skin(this, cmdClear, std::nullopt, 0, 2, 12, 4, 0);
    skin(this, cmdEnter, std::nullopt, 1, 2, 16, 0, 0);
    skin(this, cmdBackspace, std::nullopt, 1, 2, 11, 0, 0);
    for (SkinnedButton* button : {cmdWholeWord, cmdWithLyrics, cmdNewSongs, cmdAnyRating})
        skin(this, button, std::nullopt, 0, 2, 8, 2, 0);
    for (int i = 1; i <= 5; ++i)
        skin(this, cmdRatings[size_t(i)], i, 0, 2, 8, 2, 0);
    // Each one-of-N group is the buttons of its own panel.
    for (int i = 1; i <= 3; ++i)
        skin(picSearchType, cmdType[size_t(i)], i, 0, 2, 9, 4, 0);
    for (int i = 1; i <= 2; ++i)
        skin(picSearchFor, cmdSearchFor[size_t(i)], i, 0, 2, 9, 4, 0);
    // Slots without a key are empty and have to be skipped.
    for (size_t i = 0; i < cmdKey.size(); ++i)
        if (cmdKey[i])
            skin(this, cmdKey[i], int(i), 1, 2, 14, 0, 0);
    skin(this, cmdSpace, std::nullopt, 1, 2, 12, 0, 0);
    skin(this, cmdCancel, std::nullopt, 1, 2, 12, 0, 0);

    // The rating filter goes back to any rating.
    SetButtonValue(cmdAnyRating, true);
    for (int i = 1; i <= 5; ++i)
        SetButtonValue(cmdRatings[size_t(i)], false);
    QString days = ReadSetting(QStringLiteral("NewDaysSearch"));
    // An empty or zero setting becomes 14 days.
    if (days.isEmpty() || days == QLatin1String("0"))
        days = QStringLiteral("14");
    if (txtNewDays->text() != days) {
        txtNewDays->setText(days);
        // setText does not trigger textEdited, so the value is stored by hand. The comparison
        // above avoids a write when nothing changed.
        txtNewDays_Change();
    }
    // PrepareMode brings Cancel back for the modes that offer it.
    cmdCancel->hide();

    const QString scrollbar = ReadActiveSkinSetting(QStringLiteral("ScrollbarColor"));
    // Without a scroll-bar colour the entry keeps its present palette, text colour included.
    if (!scrollbar.isEmpty()) {
        QPalette look = txtSearch->palette();
        const QColor base = FromWinColor(SkinColorNumber(scrollbar));
        look.setColor(QPalette::Base, base);
        // The entry's black text on a dark scroll-bar colour would not
        // read: it takes the skin's text colour (or black or white) then.
        const QString skinText = ReadActiveSkinSetting(QStringLiteral("CmdArtistsTextColor"));
        look.setColor(QPalette::Text,
                      LegibleTextColor(Qt::black, base,
                                       skinText.isEmpty() ? QColor() : FromWinColor(SkinColorNumber(skinText))));
        txtSearch->setPalette(look);
    }
    ShowSearchFrame(frmMain);
}

void frmSearch::keyReleaseEvent(QKeyEvent* event)
{
    // Typed letters belong to the entry here; they are no transport keys
    // (credit keys never come here: the key rules take them first).
    if (focusWidget() == txtSearch || focusWidget() == txtNewDays) {
        // Accepting the event also stops it from travelling on to a parent widget.
        event->accept(); // the box took the key itself
        return;
    }
    // Reached when neither text box has focus. A physical key then acts like its on-screen
    // counterpart, and letters are made upper case to match the captions; keys without printable
    // text are swallowed.
    const QString text = event->text();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        cmdEnter_Click();
    else if (event->key() == Qt::Key_Backspace)
        cmdBackspace_Click();
    else if (!text.isEmpty() && text.at(0).isPrint())
        Type(text.toUpper());
    event->accept();
}

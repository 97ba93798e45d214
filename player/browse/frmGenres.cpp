/*
 * Shows the library's genres twelve to a page and passes the songs of a touched genre to the
 * results view. The current page is kept as text in lblPage and the last page in lblMaxPage; page
 * buttons and slider both end in ScrollGenres, which refills the same twelve buttons. A button's
 * Tag carries its name, and a click reads the genre back from it. The skin functions reach the
 * form through gfrmGenres and run in order: list, paging, button look. Skinning a hidden form
 * empties the list, which is read when the form is shown or FilledGenreList asks.
 */
#include "player/browse/frmGenres.h"

#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "common/TextHelpers.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "platform/Slider.h"
#include "platform/Twips.h"
#include "platform/WinColor.h"
#include "player/browse/BrowseState.h"
#include "player/browse/GenreList.h"
#include "player/browse/GenreResultsScreen.h"
#include "player/browse/GenreSongs.h"
#include "player/shell/Navigation.h"
#include "player/base/ScreenRegistry.h"
#include "player/base/ShellWidgets.h"
#include "player/base/PlayerInput.h"
#include "player/nowplaying/LyricsLook.h"
#include "skins/CopyButtonSkin.h"
#include "skins/SkinButton.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinPaths.h"
#include "skins/SkinScreens.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPainter>

namespace {

constexpr qint64 kFormBackColor = 0x004080; // RGB 128, 64, 0
constexpr int kColumnLeft[] = {840, 4140, 7440};
constexpr int kRowTop[] = {480, 2520, 4560, 6600};

// Takes a 0-based position in the whole list, not on the page. Positions past either end give
// null, which is how the unused places of a short last page come out blank.
const GenreListRow* GenreRow(int index0)
{
    return index0 >= 0 && index0 < int(lstGenres.size()) ? &lstGenres.at(size_t(index0)) : nullptr;
}

// A missing or non-numeric setting gives nullopt rather than 0, so a caller can keep the value it
// already has.
std::optional<int> SkinNumber(const QString& name)
{
    bool ok = false;
    const int value = ReadSkinSetting(gstrActiveSkin, name).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<bool> SkinFlag(const QString& name)
{
    return TextToBoolean(ReadSkinSetting(gstrActiveSkin, name));
}

// The look menu: the kGenresPerPage cmdGenre buttons form one group, the page buttons another.
const looks::ButtonMenuTable& GenreLooks()
{
    // Built on the first call and shared afterwards, so later calls return the same table.
    static const looks::ButtonMenuTable table = [] {
        looks::ButtonMenuTable t;
        t.form = QStringLiteral("frmGenres");
        t.editCaption = false;
        looks::LookGroup buttons;
        for (int i = 1; i <= kGenresPerPage; ++i)
            buttons.buttons << looks::ButtonRef{QStringLiteral("cmdGenre"), i};
        t.groups = {buttons, looks::LookGroup{{looks::ButtonRef{QStringLiteral("cmdGenrePageUp")}, looks::ButtonRef{QStringLiteral("cmdGenrePageDown")}}}};
        return t;
    }();
    return table;
}

} // namespace

frmGenres::frmGenres(QWidget* parent) : ScreenBase(parent, 13380, 9510)
{
    setObjectName(QStringLiteral("frmGenres"));
    // Must come before Form_Load: the skin functions it starts find the form through this global
    // and skip their work on the controls while it is null.
    gfrmGenres = this;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, FromWinColor(kFormBackColor));
    setPalette(palette);
    buildControls();
    // The step ignores the flag it is handed and passes false, so a later skin change reads the
    // look settings again without running SkinButton a second time on the genre buttons.
    RegisterScreenSkin(SkinStep::Genres, [](bool) { ApplyGenresSkin(false); });
    Form_Load();
}

frmGenres::~frmGenres()
{
    // Only the form the global still points to clears it and its skin step; if a newer form has
    // taken over, that form's registration stays.
    if (gfrmGenres == this) {
        gfrmGenres = nullptr;
        RegisterScreenSkin(SkinStep::Genres, {});
    }
}

void frmGenres::buildControls()
{
    frmMain = MakeFrameShape(this, QStringLiteral("frmMain"), 360, 75, 12405, 8790, 0x0000FF, 3);
    for (int i = 1; i <= 12; ++i) {
        auto* button = new SkinnedButton(this);
        button->setObjectName(QStringLiteral("cmdGenre"));
        button->setProperty("Index", i);
        // Fills the grid row by row. Button 5 gives column (5 - 1) % 3 = 1 and row (5 - 1) / 3 =
        // 1, so it stands at 4140, 2520 twips.
        button->setGeometry(TwipsRect(kColumnLeft[(i - 1) % 3], kRowTop[(i - 1) / 3], 3150, 1890));
        button->hide();
        cmdGenre.at(size_t(i)) = button;
        connect(button, &QAbstractButton::clicked, this, [this, i] { cmdGenre_Click(i); });
        // Right clicks arrive as context menu requests, so the handler is called with
        // Qt::RightButton fixed.
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, &QWidget::customContextMenuRequested, this, [this, i] { cmdGenre_MouseDown(i, Qt::RightButton); });
    }
    sldArtists = new Slider(Qt::Vertical, this);
    sldArtists->setObjectName(QStringLiteral("sldArtists"));
    sldArtists->setGeometry(TwipsRect(10860, 1080, 1200, 6855));
    sldArtists->setRange(0, 0);
    connect(sldArtists, &Slider::userChanged, this, [this] { sldArtists_Change(); });
    connect(sldArtists, &Slider::userScrolling, this, [this] { sldArtists_Scroll(); });

    cmdGenrePageUp = new SkinnedButton(this);
    cmdGenrePageUp->setObjectName(QStringLiteral("cmdGenrePageUp"));
    cmdGenrePageUp->setGeometry(TwipsRect(10860, 480, 1200, 1200));
    cmdGenrePageUp->hide();
    cmdGenrePageDown = new SkinnedButton(this);
    cmdGenrePageDown->setObjectName(QStringLiteral("cmdGenrePageDown"));
    cmdGenrePageDown->setGeometry(TwipsRect(10860, 7290, 1200, 1200));
    // Works from the geometry of both page buttons, so they have to be placed first.
    PlaceSliderBetween(*sldArtists, cmdGenrePageUp->geometry(), cmdGenrePageDown->geometry());
    connect(cmdGenrePageUp, &QAbstractButton::clicked, this, &frmGenres::cmdGenrePageUp_Click);
    connect(cmdGenrePageDown, &QAbstractButton::clicked, this, &frmGenres::cmdGenrePageDown_Click);
    cmdGenrePageUp->setContextMenuPolicy(Qt::CustomContextMenu);
    cmdGenrePageDown->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cmdGenrePageUp, &QWidget::customContextMenuRequested, this,
            [this] { cmdGenrePageUp_MouseDown(Qt::RightButton); });
    connect(cmdGenrePageDown, &QWidget::customContextMenuRequested, this,
            [this] { cmdGenrePageDown_MouseDown(Qt::RightButton); });

    // These two labels stay hidden. They hold the current and the last page as text, which the
    // page buttons read back as numbers.
    lblPage = MakeLabel(this, QStringLiteral("lblPage"), 0, 0, 300, 300, QStringLiteral("0"));
    lblPage->hide();
    lblMaxPage = MakeLabel(this, QStringLiteral("lblMaxPage"), 0, 0, 300, 300, QStringLiteral("0"));
    lblMaxPage->hide();

    // The table refers to buttons by the object names and indexes given to them above; a renamed
    // button must be renamed in GenreLooks too.
    menu.Build(this, GenreLooks());
    auto* frameMenu = new QMenu(this);
    frameMenu->setObjectName(QStringLiteral("mnuFrame"));
    mnuFrameBorderVisible = frameMenu->addAction(QStringLiteral("Hidden"));
    mnuFrameBorderVisible->setObjectName(QStringLiteral("mnuFrameBorderVisible"));
    mnuFrameBorderVisible->setCheckable(true);
    mnuMainBackgroundTranparent = frameMenu->addAction(QStringLiteral("Transparent"));
    mnuMainBackgroundTranparent->setObjectName(QStringLiteral("mnuMainBackgroundTranparent"));
    mnuMainBackgroundTranparent->setCheckable(true);
    // The Lyrics screen's frame items tick these too.
    SharedLookSteps checks;
    // The callbacks are handed to the peer registry and may outlive this form. QPointer turns null
    // when the form's menu deletes its actions, and a late call then does nothing.
    checks.frameCheck = [hidden = QPointer<QAction>(mnuFrameBorderVisible),
                         transparent = QPointer<QAction>(mnuMainBackgroundTranparent)](FrameItem item, bool on) {
        if (QAction* action = item == FrameItem::BorderHidden ? hidden : transparent)
            action->setChecked(on);
    };
    RegisterLookPeer(LookPeer::Genres, std::move(checks));
}

// Sets caption and Tag together, since the Tag is what a click and the visibility test read. An
// empty name clears both, so a reused button doesn't keep the genre of the page before.
void frmGenres::setButtonText(int index, const QString& name, const QString& count)
{
    SkinnedButton* button = cmdGenre.at(size_t(index));
    const GenreButtonText text = GenreButtonContent(name, count, gblnUseAllCaps);
    SetButtonCaption(button, name.isEmpty() ? QString() : text.caption);
    SetTag(button, name.isEmpty() ? QString() : text.tag);
}

// Page 3 starts at row (3 - 1) * 12 = 24, so its buttons show rows 24 to 35. The caller keeps the
// page within range; a page past the end would leave all places empty.
void frmGenres::ScrollGenres(int page)
{
    // Brings the slider along when the page was turned with a button.
    sldArtists->setValue(page);
    QString letter;
    for (int i = 1; i <= kGenresPerPage; ++i) {
        SkinnedButton* button = cmdGenre.at(size_t(i));
        const GenreListRow* row = GenreRow((page - 1) * kGenresPerPage + i - 1);
        if (row && i == 1)
            letter = row->Genre.left(1);
        setButtonText(i, row ? row->Genre : QString(), row ? row->Count : QString());
        // A name whose caption comes out empty (one beginning with ",")
        // has nothing to list: its place stays empty.
        const QString tag = TagOf(button);
        button->setVisible(!tag.isEmpty());
        // The buttons are reused from page to page, so the pressed mark is set or cleared on each
        // fill. It follows the genre name, not the button index.
        if (!tag.isEmpty())
            abmSetValue(button, UnformatCaption(tag) == gstrSelectedGenre ? 1 : 0);
    }
    lblPage->setText(QString::number(page));
    SetSliderThumb(sldArtists, letter, false);
}

// Also serves to sort again: the selected genre is read from the button's Tag, so the index refers
// to the page now on show.
void frmGenres::cmdGenre_Click(int index)
{
    if (index < 1 || index > kGenresPerPage)
        return;
    // The decade flag and the old rows are reset before the query, so a failed query doesn't leave
    // the previous genre's results behind.
    gblnDecadeResults = false;
    gintSelectedGenreIndex = index;
    gstrSelectedGenre = UnformatCaption(TagOf(cmdGenre.at(size_t(index))));
    gintSearchResultsSource = 2;
    lstResults.clear();
    // The sort order is kept between clicks; only an unset one falls back to Artist.
    if (gstrSearchSortBy.isEmpty())
        gstrSearchSortBy = QStringLiteral("Artist");
    const auto results = QueryGenreSongs(gstrSelectedGenre, gstrSearchSortBy);
    if (!results)
        return; // the data layer has reported the failed query
    gblnDecadeResults = results->decade;
    lstResults = results->rows;
    gblnSearchTitles = true;
    GenreResultsView& view = GenreResultsScreen();
    view.ShowGenreResults(*results);
    // This screen gives way only if the results view has a window; otherwise it stays visible and
    // the history is left alone.
    if (view.Window()) {
        hide();
        PushScreenHistory(QStringLiteral("frmSearchResults"));
    }
}

void frmGenres::Form_Load()
{
    abmContainerSubclass(this);
    // The form isn't visible yet while it is being constructed, so this skins the buttons and puts
    // off reading the genre list.
    ApplyGenresSkin(true);
}

void frmGenres::cmdGenre_MouseDown(int index, Qt::MouseButton button)
{
    if (button != Qt::RightButton || !gblnShowMenus)
        return;
    SkinnedButton* edited = cmdGenre.at(size_t(index));
    menu.Run(edited, true);
    update();
}

void frmGenres::cmdGenrePageDown_Click()
{
    const int page = lblPage->text().toInt();
    // On the last page the press changes nothing, but it still counts as activity below.
    if (page < lblMaxPage->text().toInt())
        ScrollGenres(page + 1);
    PlayerActivity(true);
}

void frmGenres::cmdGenrePageUp_Click()
{
    const int page = lblPage->text().toInt();
    if (page > 1)
        ScrollGenres(page - 1);
    PlayerActivity(true);
}

void frmGenres::cmdGenrePageDown_MouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton && gblnShowMenus)
        menu.Run(cmdGenrePageDown, false);
}

void frmGenres::cmdGenrePageUp_MouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton && gblnShowMenus)
        menu.Run(cmdGenrePageUp, false);
}

void frmGenres::sldArtists_Change()
{
    const int page = int(sldArtists->value());
    // An empty list gives the slider the range 0 to 0; its value 0 is no page and is ignored here.
    if (page >= 1 && page <= glngGenrePageCount)
        ScrollGenres(page);
    PlayerActivity(false);
}

// While the thumb is dragged only its letter changes; the buttons are refilled by
// sldArtists_Change. At value 4 the letter comes from row (4 - 1) * 12 = 36, the first of that
// page.
void frmGenres::sldArtists_Scroll()
{
    const GenreListRow* row = GenreRow((int(sldArtists->value()) - 1) * kGenresPerPage);
    SetSliderThumb(sldArtists, row ? row->Genre.left(1) : QString(), true);
    PlayerActivity(false);
}

// --- Set-up and skin -----------------------------------------------------------

void ApplyGenresSkin(bool skinButtons)
{
    frmGenres* form = gfrmGenres;
    // With the list emptied, the steps below give zero pages and hide all genre buttons, leaving
    // only the skin work done.
    if (form && !form->isVisible()) {
        // The list grows with the library: a hidden screen is skinned now
        // and reads it when first shown.
        lstGenres.clear();
        LoadGenresDefaultFont();
        ApplyGenresBackground();
        SetUpGenrePaging(skinButtons);
        ApplyGenreButtonLook(skinButtons);
        // The waiting fill passes false because SkinButton has been dealt with by then; it only
        // has to count the pages and put in the texts.
        form->FillWhenShown([] {
            LoadGenreList();
            SetUpGenrePaging(false);
            ApplyGenreButtonLook(false);
        });
        return;
    }
    // A visible form, or none at all, gets the list at once. A fill still waiting from an earlier
    // hidden skinning would only repeat that work.
    if (form)
        form->DropWaitingFill();
    LoadGenreList();
    LoadGenresDefaultFont();
    ApplyGenresBackground();
    SetUpGenrePaging(skinButtons);
    ApplyGenreButtonLook(skinButtons);
}

const std::vector<GenreListRow>& FilledGenreList()
{
    // Runs a fill that is still waiting, so callers get the rows even if the screen has not been
    // opened.
    if (gfrmGenres)
        gfrmGenres->FillNow();
    return lstGenres;
}

void LoadGenresDefaultFont()
{
    const QString font = ReadSkinSetting(gstrActiveSkin, QStringLiteral("DefaultFont"));
    gstrDefaultFont = font.isEmpty() ? QStringLiteral("ARIAL") : font;
}

void ApplyGenresBackground()
{
    frmGenres* form = gfrmGenres;
    if (!form)
        return;
    form->SetSkinBackground(QStringLiteral("Background2"));
}

void SetUpGenrePaging(bool skinButtons)
{
    const qint32 n = qint32(lstGenres.size());
    // Rounds up: 24 rows make 2 pages, 25 make 3, and an empty list makes 0.
    glngGenrePageCount = n % kGenresPerPage == 0 ? n / kGenresPerPage : n / kGenresPerPage + 1;
    gstrScrollbarColor = ReadSkinSetting(gstrActiveSkin, QStringLiteral("ScrollbarColor"));
    frmGenres* form = gfrmGenres;
    // The page count and the scrollbar colour are globals and are set even without a form; the
    // rest needs its controls.
    if (!form)
        return;
    form->lblPage->setText(QStringLiteral("1"));
    // Pages run from 1; an empty list has none.
    form->sldArtists->setRange(glngGenrePageCount > 0 ? 1 : 0, glngGenrePageCount);
    form->lblMaxPage->setText(QString::number(glngGenrePageCount));
    if (!gstrScrollbarColor.isEmpty())
        ApplySliderColor(form->sldArtists, gstrScrollbarColor);
    // Exactly twelve rows still fit on one page, so paging controls appear from the thirteenth on.
    const bool paged = n > kGenresPerPage;
    form->cmdGenrePageUp->setVisible(paged);
    form->cmdGenrePageDown->setVisible(paged);
    form->sldArtists->setVisible(paged);
    SkinPageButtons(form, form->cmdGenrePageUp, form->cmdGenrePageDown, skinButtons);
    form->sldArtists->setValue(0);
    SetSliderThumb(form->sldArtists, gstrFirstGenreLetter, false);
}

// Reads the text look into globals shared with other code, then fills the buttons with the first
// page. Numbers and flags the skin lacks keep their earlier values, while the font name is taken
// over even when empty.
void ApplyGenreButtonLook(bool skinButtons)
{
    if (const auto width = SkinNumber(QStringLiteral("RectBorderWidth")))
        gintRectBorderWidth = *width;
    gstrTextFont = ReadSkinSetting(gstrActiveSkin, QStringLiteral("CmdArtistsTextFont"));
    if (const auto size = SkinNumber(QStringLiteral("CmdArtistsTextFontSize")))
        gintTextFontSize = *size;
    if (const auto bold = SkinFlag(QStringLiteral("CmdArtistsTextFontBold")))
        gblnTextFontBold = *bold;
    if (const auto italic = SkinFlag(QStringLiteral("CmdArtistsTextFontItalic")))
        gblnTextFontItalic = *italic;
    if (const auto underline = SkinFlag(QStringLiteral("CmdArtistsTextFontUnderline")))
        gblnTextFontUnderline = *underline;
    if (const auto shadow = SkinNumber(QStringLiteral("ShadowMode")))
        gintShadowMode = *shadow;

    frmGenres* form = gfrmGenres;
    if (!form)
        return;
    for (int i = 1; i <= kGenresPerPage; ++i) {
        SkinnedButton* button = form->cmdGenre.at(size_t(i));
        if (skinButtons)
            SkinButton(form, button, true, i, 0, 1, 14, 0, 0);
        // Rows 0 to 11, so skinning returns the screen to page 1, in step with the "1"
        // SetUpGenrePaging wrote to lblPage.
        const GenreListRow* row = GenreRow(i - 1);
        if (i == 1)
            gstrFirstGenreLetter = row ? row->Genre.left(1) : QString();
        form->setButtonText(i, row ? row->Genre : QString(), row ? row->Count : QString());
        button->setVisible(true);
    }
    // The loop above showed all places; those left without a Tag, past the end of the list or with
    // an empty caption, are hidden again.
    for (int i = kGenresPerPage; i >= 1; --i) {
        if (TagOf(form->cmdGenre.at(size_t(i))).isEmpty())
            form->cmdGenre.at(size_t(i))->setVisible(false);
    }
}

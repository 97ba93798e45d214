/*
 * Opens an album's or band's songs in an editor, prefills each field with the value the songs
 * share, and writes what the operator changed to all of them. EditAlbumSongs remembers the caller
 * and runs StartMe, which fills the list and the fields and then keeps a snapshot of them in
 * m_shown. The update and the double click on a song both compare a fresh CurrentFields with that
 * snapshot, so m_shown has to be taken after the last control is filled. After an update the album
 * page and the cover browser are refreshed through the screen registry, and the calling screen
 * comes back.
 */
#include "player/songinfo/frmMultiTag.h"

#include "common/ErrorReport.h"
#include "common/ProgramContext.h"
#include "common/TextHelpers.h"
#include "platform/DesignFonts.h"
#include "platform/SkinnedButton.h"
#include "platform/Twips.h"
#include "player/shell/CoverFinderScreen.h"
#include "player/shell/Navigation.h"
#include "player/base/ScreenInterface.h"
#include "player/base/ScreenRegistry.h"
#include "player/base/ShellWidgets.h"
#include "player/shell/modMDIHost.h"
#include "player/songinfo/MultiSongUpdate.h"
#include "player/songinfo/SongInfoWidgets.h"
#include "skins/CoverRendering.h"
#include "skins/SkinPaths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <tuple>

namespace {

// Yellow is the normal caption colour; grey marks the artist caption while the artist box is
// locked.
const QColor kYellow(255, 255, 0);
const QColor kGrey(0x80, 0x80, 0x80);

// Shown in a field whose songs hold different values, which the update
// keeps; the narrow year box shows the short form.
const char* const kMixed = "(mixed: each song keeps its own)";
const char* const kMixedShort = "mixed";

const char* const kTopHelp =
    "This screen will allow you to update the Music Library for several songs at one time.  The Artist, Album, and "
    "Band/Orchestra tags listed below will be applied to all of the songs that appear in the list at the bottom.  To "
    "change the information of an individual song, just double click it in the list and update the fields on the "
    "following screen.  The Music Library will instantly be updated and your changes will be reflected immediately "
    "once you save your changes.";
const char* const kSideHelp = "The tag items to the left will be applied to all of the songs listed below, when updated.";

// Changes only the text role of a copy of the label's palette, so the label's other colours stay
// as they are.
void SetCaptionColour(QLabel* label, QColor colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

using Form = frmMultiTag;

const CaptionRow kHelpTexts[] = {
    {"lblHelp", kTopHelp, {735, 240, 9600, 1335}},
    {"lblSideHelp", kSideHelp, {7740, 2160, 2500, 1100}},
};
// The field captions after "Artist:", which greys when the artist is locked.
const CaptionRow kCaptions[] = {
    {"lblAlbum", "Album:", {600, 2160, 2000, 330}},
    {"lblBand", "Band:", {600, 2580, 2000, 330}},
    {"lblYear", "Year:", {600, 3000, 2000, 330}},
    {"lblGenre", "Genre:", {600, 3405, 2000, 330}},
    {"lblRating", "Rating:", {600, 4740, 2000, 330}},
};

// The member pointers tell AddEditorFields which member receives each new box. The rest of the
// form uses these members directly, so a row removed here leaves its pointer unset.
const EditorFieldRow<Form> kFields[] = {
    {&Form::txtArtist, "txtArtist", {2640, 1680, 4860, 390}},
    {&Form::txtAlbum, "txtAlbum", {2640, 2100, 4860, 390}},
    {&Form::txtBand, "txtBand", {2640, 2520, 4860, 390}},
    {&Form::txtYear, "txtYear", {2640, 2940, 735, 390}},
};

// Each row ties a button's member to its caption, place and click handler. The two thumbs buttons
// are not in the table; the constructor makes and connects them itself.
const EditorButtonRow<Form> kButtons[] = {
    {&Form::cmdMultiTagUpdate, "cmdMultiTagUpdate", "Update All Listed Songs", {10440, 240, 2115, 555},
     &Form::cmdMultiTagUpdate_Click},
    {&Form::cmdMultiTagCancel, "cmdMultiTagCancel", "Cancel", {10440, 900, 2115, 555}, &Form::cmdMultiTagCancel_Click},
    {&Form::cmdAddGenre, "cmdAddGenre", "Add Custom Genre", {2640, 3780, 2430, 375}, &Form::cmdAddGenre_Click, 8, 1},
    {&Form::cmdEditGenre, "cmdEditGenre", "Edit Selected Genre", {5115, 3780, 2430, 375}, &Form::cmdEditGenre_Click, 8,
     1},
    {&Form::cmdDeleteGenre, "cmdDeleteGenre", "Delete Selected Genre", {7605, 3780, 2430, 375},
     &Form::cmdDeleteGenre_Click, 8, 1},
};

// The song list's columns: caption and width in twips (Rating: no width).
struct ColumnRow {
    const char* caption;
    int twips;
};
// The order must match the Column enum, as rows are filled and read back by those indexes. Rating
// has to stay last, because the width loop stops just before ColRating.
const ColumnRow kColumns[] = {
    {"Artist", 2000}, {"Title", 2600}, {"Album", 2200},    {"Band/Orchestra", 1800}, {"Track #", 800},
    {"Year", 700},    {"Genre", 1200}, {"FileName", 4000}, {"Rating", 0},
};

// Builds the read-only song list as a child of the editor, which therefore deletes it. Its rows
// are plain text, and edits go through the double click.
QTreeWidget* MakeSongList(QWidget* editor, const QRect& twips)
{
    auto* list = new QTreeWidget(editor);
    list->setObjectName(QStringLiteral("lstSongs"));
    list->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList captions;
    for (const ColumnRow& column : kColumns)
        captions << QLatin1String(column.caption);
    list->setHeaderLabels(captions);
    // Covers indexes 0 to 7, Artist to FileName; index 8, Rating, is hidden below and needs no
    // width.
    for (int c = 0; c < Form::ColRating; ++c)
        list->setColumnWidth(c, TwipsToPixels(kColumns[c].twips));
    list->setColumnHidden(Form::ColRating, true); // kept for the double click, never seen
    StyleField(list, 9);
    return list;
}

} // namespace

// Creation order matters: the genre helper needs lstGenre, the rating font is taken from
// lblArtist, and FitYearFont reads txtAlbum and txtYear, so signals are connected only once the
// widgets exist.
frmMultiTag::frmMultiTag(QWidget* parent) : ScreenBase(parent, 13590, 9990)
{
    SetUpEditorWindow(this, QStringLiteral("frmMultiTag"), QStringLiteral("Multiple Song Update"));
    AddCaptions(this, kHelpTexts, 9, kYellow, {15, 15});
    lblArtist = MakeCaption(this, QStringLiteral("lblArtist"), QStringLiteral("Artist:"), QRect(600, 1740, 2000, 330),
                            11.25, kYellow, 30, 30);
    AddCaptions(this, kCaptions, 11.25, kYellow, {30, 30});
    // One line, as narrow as the space before the check box allows.
    MakeCaption(this, QStringLiteral("lblCompilation"), QStringLiteral("Compilation Album?"),
                QRect(4740, 3000, 2500, 330), 10, kYellow, 30, 30)
        ->setWordWrap(false);
    AddEditorFields(this, kFields);
    chkCompilation = MakeCheckBox(this, QStringLiteral("chkCompilation"), QRect(7260, 3045, 300, 300));
    lstGenre = MakeGenreList(this, QRect(2640, 3360, 4890, 390));
    // m_genres is an empty optional until this point and must not be used before it.
    m_genres.emplace(lstGenre);
    // Both results are labels, so swapping the two names would still compile but put the number
    // and the picture in each other's place. The thumbs pair below, down before up, has the same
    // trap.
    std::tie(lblRatingNumber, imgRating) = MakeRatingWidgets(this, QRect(4680, 4320, 855, 600));
    // Where the songs' ratings differ the picture's place says so, as a caption.
    QFont ratingFont = lblArtist->font();
    ratingFont.setPointSizeF(9);
    imgRating->setFont(ratingFont);
    imgRating->setAlignment(Qt::AlignCenter);
    SetCaptionColour(imgRating, kYellow);
    lstSongs = MakeSongList(this, QRect(540, 5100, 12015, 3195));
    imgAlbumCover = MakeFramedPicture(this, QStringLiteral("shpAlbumCover"), QStringLiteral("imgAlbumCover"),
                                      QRect(10410, 1620, 2115, 2115));
    AddEditorButtons(this, kButtons);
    std::tie(cmdThumbsDown, cmdThumbsUp) = MakeThumbsButtons(this, QPoint(2640, 4200));

    connect(cmdThumbsUp, &QAbstractButton::clicked, this, &frmMultiTag::cmdThumbsUp_Click);
    connect(cmdThumbsDown, &QAbstractButton::clicked, this, &frmMultiTag::cmdThumbsDown_Click);
    // The clicked item is not passed on; the handler reads the list's current item instead.
    connect(lstSongs, &QTreeWidget::itemDoubleClicked, this, [this] { lstSongs_DblClick(); });
    // Runs for text set by the program as well as for typing, so the font follows both.
    connect(txtYear, &QLineEdit::textChanged, this, &frmMultiTag::FitYearFont);

    SetBackground(EditorBackground());
    m_genres->Load(QString());
    RegisterScreenInterface<MultiSongEditorScreen>(this);
    GuardFieldContextMenus(this);
}

// Takes the form out of the registry so that no later lookup returns a destroyed screen.
frmMultiTag::~frmMultiTag() { UnregisterScreenInterface<MultiSongEditorScreen>(this); }

void frmMultiTag::EditAlbumSongs(const QString& band, const QString& album, ScreenId returnTo, int coverPage)
{
    HideAllScreens();
    SetBackground(EditorBackground());
    m_caller = returnTo;
    StartMe(band, album);
    // Must come after StartMe, which sets the page back to 0; the update passes this page to the
    // cover browser.
    mintAlbumsPage = coverPage;
    PlaceScreen(this, 0, 0);
    show();
    raise();
}

// An empty optional means that the songs differ and shows the mixed mark as a placeholder, leaving
// the text empty. A shared value that is itself empty gives a blank box without the mark.
void frmMultiTag::ShowPrefill(QLineEdit* field, const std::optional<QString>& value)
{
    field->setText(value.value_or(QString()));
    field->setPlaceholderText(value ? QString() : QLatin1String(field == txtYear ? kMixedShort : kMixed));
    field->setToolTip(value ? QString() : QLatin1String(kMixed));
    // Called directly because a changed placeholder sends no textChanged: going from one empty
    // text to another would otherwise leave the old font size.
    FitYearFont();
}

void frmMultiTag::FitYearFont()
{
    // The year box is too narrow for its short mixed mark at the fields'
    // size: the mark is shown smaller, a typed year at full size.
    QFont font = txtAlbum->font();
    // Starting from the album box's font each time restores full size as soon as a year is typed.
    if (txtYear->text().isEmpty() && !txtYear->placeholderText().isEmpty())
        font.setPointSizeF(8);
    txtYear->setFont(font);
}

// Can run again for another album on the same form, so it resets everything the previous opening
// left: list, cover, rating flag, page and update button.
void frmMultiTag::StartMe(const QString& band, const QString& album)
{
    m_band = UnformatCaption(band);
    const MultiSongListing listing = ListSongsForEditor(band, album);
    lstSongs->clear();
    MultiSongRow last;
    for (const MultiSongRow& song : listing.rows) {
        // The texts must follow the Column enum's order.
        auto* item = new QTreeWidgetItem(lstSongs, {song.artist, song.title, song.album, song.band, song.track,
                                                    song.songYear, song.genre, song.fileName, song.rating});
        // The compilation mark has no column and the year column shows songYear, so the mark and
        // cdYear travel as hidden data on the item. The double click reads them back from these
        // same two columns.
        item->setData(ColArtist, Qt::UserRole, song.compilation);
        item->setData(ColYear, Qt::UserRole, song.cdYear);
        item->setFont(ColFileName, PathFont(lstSongs->font()));
        // After the loop this holds the last listed song, whose file and album supply the cover.
        // With no songs its file name stays empty and the cover stays blank.
        last = song;
    }

    // A field shows the value every listed song shares; where they differ
    // it shows so, and the update keeps each song's own unless the
    // operator gives one.
    const MultiSongPrefill prefill = PrefillFor(listing, band);
    SetCaptionColour(lblArtist, listing.artistLocked ? kGrey : kYellow);
    txtArtist->setEnabled(!listing.artistLocked);
    ShowPrefill(txtArtist, prefill.artist);
    ShowPrefill(txtAlbum, prefill.album);
    ShowPrefill(txtBand, prefill.band);
    ShowPrefill(txtYear, prefill.year);

    m_genres->Load(QString());
    if (prefill.genre)
        m_genres->Select(*prefill.genre);
    else
        m_genres->SelectNone();
    lstGenre->setPlaceholderText(QLatin1String(kMixed));
    // The third state is offered only when the songs differ, so the operator can click back to
    // leaving each song's mark alone. With a shared mark, clicks switch just between checked and
    // unchecked.
    chkCompilation->setTristate(!prefill.compilation);
    chkCompilation->setCheckState(!prefill.compilation ? Qt::PartiallyChecked
                                  : *prefill.compilation ? Qt::Checked
                                                         : Qt::Unchecked);
    chkCompilation->setToolTip(prefill.compilation ? QString() : QLatin1String(kMixed));
    mintAlbumsPage = 0;

    imgAlbumCover->clear();
    if (!last.fileName.isEmpty())
        RenderAlbumCover2(imgAlbumCover, last.fileName, last.album, last.album, true);
    const QColor fieldColour = EditorFieldColour();
    for (QWidget* field : std::initializer_list<QWidget*>{txtAlbum, txtArtist, txtBand, txtYear, lstGenre, lstSongs}) {
        QPalette p = field->palette();
        p.setColor(QPalette::Base, fieldColour);
        field->setPalette(p);
    }
    // Differing ratings count from 0, so the first thumbs step starts there and not from one
    // song's rating.
    lblRatingNumber->setText(prefill.rating.value_or(QStringLiteral("0")));
    imgRating->clear();
    UpdateRatingLabel();
    m_ratingStepped = false;
    // Has to follow UpdateRatingLabel: a label holds either a picture or a text, and the one set
    // last is shown.
    if (!prefill.rating)
        imgRating->setText(QStringLiteral("(mixed)"));
    // Taken once all controls are filled and m_ratingStepped is false. CurrentFields copies
    // ratingMixed from m_shown, which still holds the previous opening's value here, so the next
    // line must set it anew.
    m_shown = CurrentFields();
    m_shown.ratingMixed = !prefill.rating;
    // An earlier update left the button disabled; it becomes usable again only here.
    cmdMultiTagUpdate->setEnabled(true);
}

MultiSongFields frmMultiTag::CurrentFields() const
{
    MultiSongFields f;
    f.artist = txtArtist->text();
    f.album = txtAlbum->text();
    f.band = txtBand->text();
    f.year = txtYear->text();
    const int index = lstGenre->currentIndex();
    // With no genre selected the index is -1 and both genre members keep their defaults, which is
    // how differing genres appear in the snapshot.
    if (index >= 0) {
        f.genre = lstGenre->currentText().trimmed();
        f.genreByte = lstGenre->currentData().toInt();
    }
    f.rating = lblRatingNumber->text().trimmed();
    f.ratingMixed = m_shown.ratingMixed;
    f.ratingStepped = m_ratingStepped;
    // The partial state leaves compilation unset, which keeps "songs differ" distinct from
    // unchecked.
    if (chkCompilation->checkState() != Qt::PartiallyChecked)
        f.compilation = chkCompilation->isChecked();
    return f;
}

void frmMultiTag::UpdateRatingLabel()
{
    ShowRatingPicture(lblRatingNumber, imgRating);
}

void frmMultiTag::cmdThumbsUp_Click()
{
    // The number alone cannot show that a rating was chosen: with differing ratings, one step up
    // and one down can end at the same 0 that was shown at the start. The flag keeps that apart.
    m_ratingStepped = true;
    imgRating->clear();
    StepRatingCaption(lblRatingNumber, imgRating, 1);
}

void frmMultiTag::cmdThumbsDown_Click()
{
    m_ratingStepped = true;
    // Removes the "(mixed)" text before the stepped rating is shown.
    imgRating->clear();
    StepRatingCaption(lblRatingNumber, imgRating, -1);
}

void frmMultiTag::cmdAddGenre_Click()
{
    m_genres->AskAdd(this);
}

void frmMultiTag::cmdEditGenre_Click()
{
    m_genres->AskEdit(this);
}

void frmMultiTag::cmdDeleteGenre_Click()
{
    m_genres->DeleteSelected();
}

// Hands the song to the single-song editor with its own values from the list, except for year and
// compilation, which may come from this form. Does nothing without a current item or a registered
// editor.
void frmMultiTag::lstSongs_DblClick()
{
    QTreeWidgetItem* item = lstSongs->currentItem();
    SongEditorScreen* editor = ScreenOf<SongEditorScreen>();
    if (!item || !editor)
        return;
    SongEditorRow row;
    row.artist = item->text(ColArtist);
    row.title = item->text(ColTitle);
    row.album = item->text(ColAlbum);
    row.band = item->text(ColBand);
    row.track = item->text(ColTrack);
    // The year and the compilation mark given here, or the song's own
    // where the operator gave none.
    const MultiSongFields now = CurrentFields();
    // If the box showed 1999 and now holds 2001, the song is opened with 2001; if it still holds
    // 1999, the cdYear stored with the item is used.
    row.cdYear = now.year != m_shown.year ? now.year : item->data(ColYear, Qt::UserRole).toString();
    row.songYear = item->text(ColYear);
    row.genre = item->text(ColGenre);
    row.fileName = item->text(ColFileName);
    row.rating = item->text(ColRating);
    // If the songs differed and the box is now checked, both optionals differ and the result is
    // true. If it is still partial, both are unset and equal, so the song's own mark is used.
    row.compilation = now.compilation != m_shown.compilation ? now.compilation.value_or(false)
                                                             : item->data(ColArtist, Qt::UserRole).toBool();
    // This editor stays as it is, hidden, and is shown again when the
    // single-song editor closes.
    editor->EditListedSong(row, ScreenId::MultiTag);
}

// None is what m_caller holds until EditAlbumSongs sets it.
ScreenId frmMultiTag::ReturnScreen(ScreenId caller)
{
    return caller == ScreenId::None ? ScreenId::Albums : caller;
}

void frmMultiTag::ReturnToCallingScreen()
{
    ReturnToCaller(ReturnScreen(m_caller));
    ClearStatus();
}

void frmMultiTag::cmdMultiTagCancel_Click()
{
    // A running update returns to the calling screen itself when it ends, so Cancel is ignored
    // until then.
    if (!m_updating)
        ReturnToCallingScreen();
}

void frmMultiTag::cmdMultiTagUpdate_Click()
{
    // Keeps a second click from starting another run inside the first.
    if (m_updating)
        return;
    m_updating = true;
    cmdMultiTagUpdate->setEnabled(false);
    // Only what the operator changed is written: a field that showed the
    // songs' different values keeps each song's own.
    const MultiSongValues values = ValuesToWrite(m_shown, CurrentFields());
    // The paths are copied out first, so the update works from its own list and not from the
    // tree's items.
    std::vector<QString> paths;
    for (int i = 0; i < lstSongs->topLevelItemCount(); ++i)
        paths.push_back(lstSongs->topLevelItem(i)->text(ColFileName));

    const MultiSongReport report = UpdateManySongs(values, paths, [](int i, int n, const QString& path) {
        ShowStatus(QStringLiteral("Please Wait...  Updating File #%1 of %2: %3").arg(i).arg(n).arg(path));
    });
    // The songs that could not be written are told together, once, in a
    // plain message: a file that refuses a write is no program error.
    if (!report.Complete())
        ShowErrorMessage({.message = report.Message(),
                          .icon = MessageIcon::Information,
                          .title = QStringLiteral("Velmora"),
                          .fatal = false,
                          .details = report.Details()});

    // Reached after a partial failure too, since the other songs may have been written and the
    // screens must show them.
    ShowStatus(QStringLiteral("Please Wait...  Refreshing Velmora..."));
    // An artist left as it was (or a locked, empty box) relists the band
    // the editor was opened for.
    const QString artist = values.artist && !values.artist->isEmpty() ? *values.artist : m_band;
    // Either screen may be absent from the registry; its refresh is then skipped.
    if (auto* page = ScreenOf<AlbumPageRefresh>())
        page->RelistArtist(artist);
    if (auto* browser = ScreenOf<CoverBrowserRefresh>())
        browser->RedrawPage(mintAlbumsPage);
    ClearStatus();
    m_updating = false;
    ReturnToCallingScreen();
}

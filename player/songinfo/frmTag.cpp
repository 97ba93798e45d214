/*
 * Builds and runs the window in which one song's library fields, lyrics, comment, rating and genre
 * are edited and saved. It can be filled from a library lookup by file name or from a row the
 * caller already holds. Either way the order is the same: reset the fields, set the file label,
 * fill the boxes, read lyrics and comment from the file, then show the window. The file label is
 * also the song's identity, since later steps read the path back from it. Showing the window takes
 * a snapshot of the fields, which the save compares with their current values.
 */
#include "player/songinfo/frmTag.h"

#include "player/library/LibraryRows.h"

#include "common/Database.h"
#include "common/ErrorReport.h"
#include "common/Globals.h"
#include "common/LibraryNames.h"
#include "common/Mp3CountWalk.h"
#include "common/ProgramContext.h"
#include "common/SettingsStore.h"
#include "common/SideFile.h"
#include "common/TagProbes.h"
#include "common/TextHelpers.h"
#include "platform/DesignFonts.h"
#include "platform/SkinnedButton.h"
#include "platform/TagFile.h"
#include "platform/Twips.h"
#include "player/shell/Navigation.h"
#include "player/base/ScreenInterface.h"
#include "player/base/ScreenRegistry.h"
#include "player/base/ShellWidgets.h"
#include "player/shell/modMDIHost.h"
#include "player/songinfo/LyricsTool.h"
#include "player/songinfo/SongInfoWidgets.h"
#include "player/songinfo/SongSave.h"
#include "skins/CoverRendering.h"
#include "skins/SkinPaths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <tuple>

namespace {

const QColor kYellow(255, 255, 0);

using Form = frmTag;

// Each rectangle is x, y, width and height in twips, 1440 to the inch. A caption sits 45 twips
// lower than the box it names, as with "Artist:" at 285 and its box at 240. "Compilation Album?"
// ends at 5100 + 1380 = 6480, just short of its check box at 6525.
const CaptionRow kCaptions[] = {
    {"Label1", "Artist:", {540, 285, 3000, 330}},
    {"Label2", "Title:", {540, 885, 3000, 330}},
    {"Label3", "Album:", {540, 1485, 3000, 330}},
    {"Label4", "Band:", {540, 2085, 3000, 330}},
    {"Label5", "Track #:", {540, 2685, 3000, 330}},
    {"Label6", "CD Year:", {2200, 2685, 3000, 330}},
    {"Label7", "Song Year:", {4200, 2685, 3000, 330}},
    {"Label8", "Comment Description:", {540, 3270, 3000, 330}},
    {"Label9", "Comment:", {540, 4050, 3000, 330}},
    {"Label10", "Genre:", {540, 5445, 3000, 330}},
    {"Label11", "Current Rating:", {2280, 6840, 3000, 330}},
    // Two lines beside its box, so that it ends before the lyrics box.
    {"Label12", "Compilation Album?", {5100, 6825, 1380, 600}},
    {"Label13", "File:", {540, 7650, 3000, 330}},
    {"Label14", "Lyrics:", {6840, 3300, 3000, 330}},
};

// Each row names the member that receives the new box, so the constructor needs no line per field.
// A field added to the class but not to this table keeps an uninitialised pointer.
const EditorFieldRow<Form> kFields[] = {
    {&Form::txtArtist, "txtArtist", {1560, 240, 4890, 390}},
    {&Form::txtTitle, "txtTitle", {1560, 840, 4890, 390}},
    {&Form::txtAlbum, "txtAlbum", {1560, 1440, 4890, 390}},
    {&Form::txtBand, "txtBand", {1560, 2040, 4890, 390}},
    {&Form::txtTrack, "txtTrack", {1560, 2640, 555, 390}},
    {&Form::txtYear, "txtYear", {3300, 2640, 795, 390}},
    {&Form::txtSongYear, "txtSongYear", {5640, 2640, 795, 390}},
    {&Form::txtCommentTitle, "txtCommentTitle", {540, 3600, 5895, 375}},
};

// The comment and lyrics boxes: several lines, a scroll bar always shown.
struct BoxRow {
    QPlainTextEdit* Form::*box;
    const char* name;
    QRect twips;
    double points;
};
const BoxRow kBoxes[] = {
    {&Form::txtCommentText, "txtCommentText", {540, 4380, 5895, 855}, 11.25},
    {&Form::txtLyrics, "txtLyrics", {6840, 3600, 5775, 5115}, 8.25},
};

// Rows pair a button's member pointer with its click handler, so both are wired in one call. The
// thumbs buttons are not in this table; the constructor makes and connects them itself.
const EditorButtonRow<Form> kButtons[] = {
    {&Form::cmdTagSave, "cmdTagSave", "Update Song Information", {10500, 240, 2115, 555}, &Form::cmdTagSave_Click},
    {&Form::cmdTagCancel, "cmdTagCancel", "Cancel", {10500, 900, 2115, 555}, &Form::cmdTagCancel_Click},
    {&Form::cmdAddGenre, "cmdAddGenre", "Add Custom Genre", {540, 5880, 1900, 555}, &Form::cmdAddGenre_Click},
    {&Form::cmdEditGenre, "cmdEditGenre", "Edit Selected Genre", {2535, 5880, 1900, 555}, &Form::cmdEditGenre_Click,
     8},
    {&Form::cmdDeleteGenre, "cmdDeleteGenre", "Delete Selected Genre", {4530, 5880, 1930, 555},
     &Form::cmdDeleteGenre_Click, 8},
    {&Form::cmdSynchro, "cmdSynchro", "Synchronize These Lyrics", {9840, 3000, 2775, 555}, &Form::cmdSynchro_Click, 8},
};

const char* const kSynchDisabledNote =
    "If the button below is disabled, you will need to click the 'Update Song Information' button above to save the "
    "lyrics to the file first.  Then you will be able to synchronize them.";

// The parent given to the constructor owns the box, so the pointer returned here is never deleted
// by hand.
QPlainTextEdit* MakeBox(QWidget* parent, const BoxRow& row)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QLatin1String(row.name));
    box->setGeometry(TwipsRect(row.twips.x(), row.twips.y(), row.twips.width(), row.twips.height()));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StyleField(box, row.points);
    return box;
}

// A save the file or the library refused is told as it is, in a plain
// message: it is no fault of the program to report to its makers.
void TellSaveOutcome(const QString& message)
{
    ShowErrorMessage(message, {}, {}, {}, {}, int(MessageIcon::Information), QStringLiteral("Velmora"), false);
}

} // namespace

// Controls come first, then the connections, then ResetFields, which touches nearly every control
// and the genre box and so must not run earlier. The captions are made before the fields because
// their rectangles overlap: "Track #:" spans 540 to 3540 while its box starts at 1560, and Qt
// stacks later siblings on top.
frmTag::frmTag(QWidget* parent) : ScreenBase(parent, 13590, 9990)
{
    SetUpEditorWindow(this, QStringLiteral("frmTag"), QStringLiteral("Individual Song Update"));
    AddCaptions(this, kCaptions, 11.25, kYellow);
    AddEditorFields(this, kFields);
    for (const BoxRow& row : kBoxes)
        this->*row.box = MakeBox(this, row);
    // The note on lyrics too large to show reads as plainly as lyrics do.
    QPalette note = txtLyrics->palette();
    note.setColor(QPalette::PlaceholderText, note.color(QPalette::Text));
    txtLyrics->setPalette(note);
    lstGenre = MakeGenreList(this, QRect(1560, 5400, 4890, 390));
    // The genre helper works on the combo box, so it can only be created once lstGenre exists.
    // Until then m_genres is empty and must not be dereferenced.
    m_genres.emplace(lstGenre);
    chkComp = MakeCheckBox(this, QStringLiteral("chkComp"), QRect(6525, 6960, 300, 300));
    // Right of the whole "Current Rating:" caption, not over its end.
    std::tie(lblRatingNumber, imgRating) = MakeRatingWidgets(this, QRect(4080, 6840, 855, 600));
    lblFilename = MakeCaption(this, QStringLiteral("lblFilename"), QString(), QRect(1260, 7665, 5235, 615), 9,
                              Qt::white);
    // lblFilename2 is the file label's shadow copy, found by name because no member holds it. Both
    // labels need the same font, or the shadow would not line up with the text; the null check
    // covers a caption without one.
    for (QLabel* path : {lblFilename, findChild<QLabel*>(QStringLiteral("lblFilename2"))})
        if (path)
            path->setFont(PathFont(path->font()));
    imgAlbum = MakeFramedPicture(this, QStringLiteral("shpAlbum"), QStringLiteral("imgAlbum"),
                                 QRect(6840, 240, 2880, 2880));
    lblSynchDisabled = MakeCaption(this, QStringLiteral("lblSynchDisabled"), QLatin1String(kSynchDisabledNote),
                                   QRect(9840, 1800, 2775, 1215), 8.25, kYellow);
    AddEditorButtons(this, kButtons);
    std::tie(cmdThumbsDown, cmdThumbsUp) = MakeThumbsButtons(this, QPoint(540, 6600));

    connect(cmdThumbsUp, &QAbstractButton::clicked, this, &frmTag::cmdThumbsUp_Click);
    connect(cmdThumbsDown, &QAbstractButton::clicked, this, &frmTag::cmdThumbsDown_Click);
    connect(txtLyrics, &QPlainTextEdit::textChanged, this, &frmTag::txtLyrics_Change);
    // textChanged also fires when the program sets a text, so loading a song with, say, a title
    // already enables the save button. The artist box listens to textEdited instead, which reports
    // typing only, and to selection changes.
    for (QLineEdit* box : {txtTitle, txtAlbum, txtBand, txtTrack})
        connect(box, &QLineEdit::textChanged, this, [this] { cmdTagSave->setEnabled(true); });
    connect(txtArtist, &QLineEdit::selectionChanged, this, [this] { cmdTagSave->setEnabled(true); });
    connect(txtArtist, &QLineEdit::textEdited, this, [this] { cmdTagSave->setEnabled(true); });

    SetBackground(EditorBackground());
    ResetFields();
    // The registration lets other screens find the editor through its interface. It must be paired
    // with the removal in the destructor, or a pointer to a destroyed form would stay behind.
    RegisterScreenInterface<SongEditorScreen>(this);
    GuardFieldContextMenus(this);
}

frmTag::~frmTag() { UnregisterScreenInterface<SongEditorScreen>(this); }

// Returns every control to its empty state, so nothing of the previous song shows through when the
// next one lacks a value. Both openers call it before filling anything.
void frmTag::ResetFields()
{
    for (QLineEdit* box : {txtArtist, txtTitle, txtAlbum, txtBand, txtTrack, txtYear, txtSongYear, txtCommentTitle})
        box->clear();
    txtCommentText->clear();
    // Without the block, clearing the box would run txtLyrics_Change while the file label still
    // holds the previous song's path.
    txtLyrics->blockSignals(true);
    txtLyrics->clear();
    txtLyrics->blockSignals(false);
    chkComp->setChecked(false);
    lblRatingNumber->setText(QStringLiteral("0"));
    imgRating->clear();
    lblFilename->setText(QString());
    imgAlbum->clear();
    // This has to follow the clearing above: emptying a filled title, album, band or track box
    // emits textChanged, which enables the button again.
    cmdTagSave->setEnabled(false);
    cmdSynchro->hide();
    SetCaptionVisible(this, lblSynchDisabled, true);
    m_genres->Load(QString());
}

void frmTag::ShowSynchro(bool visible)
{
    cmdSynchro->setVisible(visible);
    SetCaptionVisible(this, lblSynchDisabled, visible);
}

// The path is read back from the label, so the label must be set before anything that asks for the
// path. An empty result means no song is loaded, and the save then acts as a cancel.
QString frmTag::SongPath() const { return lblFilename->text().trimmed(); }

// Returns false only when the lookup itself failed; the fields are then already cleared, but the
// editor is not shown and the caller stays in place. A song that is merely absent from the library
// still counts as opened.
bool frmTag::EditSong(const QString& fileName, ScreenId returnTo)
{
    ResetFields();
    const LibraryRowLookup found = LibraryRowByFile(fileName);
    if (found.status == LibraryRowLookup::Status::Error)
        return false;
    if (!found.Found()) {
        // The library changed since the caller listed the song: the editor
        // still opens, empty, so the patron is never left without a screen.
        ReadTagExtras(true);
        ShowEditor(returnTo);
        return true;
    }
    const std::optional<Recordset>& rs = found.row;
    // A NULL column becomes text here, so the boxes below need no null checks of their own.
    const auto field = [&](const char* name) { return NullToString(rs->Field(QString::fromLatin1(name))); };
    // Shown as plain text, so the path appears exactly as it is.
    lblFilename->setText(fileName);
    if (auto* shadow = findChild<QLabel*>(QStringLiteral("lblFilename2")))
        shadow->setText(lblFilename->text());
    txtArtist->setText(field("Artist"));
    txtTitle->setText(field("Title"));
    txtAlbum->setText(field("Album"));
    txtBand->setText(field("BandName"));
    txtTrack->setText(field("Track"));
    txtYear->setText(field("CDYear"));
    txtSongYear->setText(field("SongYear"));
    m_genres->Select(field("Genre"));
    chkComp->setChecked(field("Compilation").trimmed().toUpper() == QLatin1String("Y"));
    // Only a whole number is accepted as a rating: " 3 " gives "3", while an empty or non-numeric
    // value gives "0". The rating picture is drawn from this label, so UpdateRatingLabel has to
    // come after it.
    bool ok = false;
    const int rating = field("Rating").trimmed().toInt(&ok);
    lblRatingNumber->setText(ok ? QString::number(rating) : QStringLiteral("0"));
    RenderAlbumCover2(imgAlbum, fileName, field("Album"), std::nullopt, true);
    UpdateRatingLabel();
    // The library's comment goes in first because ReadTagExtras overwrites it when the MP3's tag
    // has a comment of its own. Swapping the two calls would let the library's text hide the
    // tag's.
    ShowStoredComment(field("CommentTitle"), field("CommentText"));
    ReadTagExtras(true);
    ShowEditor(returnTo);
    return true;
}

// Fills the editor from the caller's row instead of the library, so values the caller holds are
// shown even if the stored row differs. Only the comment is looked up, and if that lookup finds
// nothing the comment boxes stay empty as reset.
void frmTag::EditListedSong(const SongEditorRow& row, ScreenId returnTo)
{
    ResetFields();
    lblFilename->setText(row.fileName);
    if (auto* shadow = findChild<QLabel*>(QStringLiteral("lblFilename2")))
        shadow->setText(lblFilename->text());
    txtArtist->setText(row.artist);
    txtTitle->setText(row.title);
    txtAlbum->setText(row.album);
    txtBand->setText(row.band);
    txtTrack->setText(row.track);
    txtYear->setText(row.cdYear);
    txtSongYear->setText(row.songYear);
    // An unrated song's empty rating reads as "0" for the thumbs.
    lblRatingNumber->setText(row.rating.trimmed().isEmpty() ? QStringLiteral("0") : row.rating.trimmed());
    chkComp->setChecked(row.compilation);
    m_genres->Select(row.genre);
    RenderAlbumCover2(imgAlbum, row.fileName, row.album, std::nullopt, true);
    UpdateRatingLabel();
    // The listed row carries no comment: the library's is shown, so a save
    // writes it back rather than two empty boxes.
    const LibraryRowLookup stored = LibraryRowByFile(row.fileName);
    if (stored.Found())
        ShowStoredComment(NullToString(stored.row->Field(QStringLiteral("CommentTitle"))),
                          NullToString(stored.row->Field(QStringLiteral("CommentText"))));
    ReadTagExtras(false);
    ShowEditor(returnTo);
}

void frmTag::ShowStoredComment(const QString& title, const QString& text)
{
    txtCommentTitle->setText(title.trimmed());
    txtCommentText->setPlainText(text.trimmed());
}

// Takes the path from the file label and decides by file type where the lyrics come from: the tag
// for an MP3, the side file for anything else. An MP3 whose tag cannot be opened yields no lyrics
// and leaves the comment boxes as they were.
void frmTag::ReadTagExtras(bool libraryOpener)
{
    TagFile tag;
    const QString path = SongPath();
    const bool mp3 = IsMp3Path(path);
    const bool open = mp3 && tag.OpenTagFile(path, true);
    // Another medium's plain lyrics are kept in its side file.
    const QString lyrics = open  ? tag.GetFrameText(QString::fromLatin1(id3::kLyrics)).trimmed()
                           : mp3 ? QString()
                                 : SideFileLyrics(path).trimmed();
    // Lyrics too large to read stay in the file as they are; the box says so.
    const bool lyricsUnread = open && tag.HoldsLargeFrame(QString::fromLatin1(id3::kLyrics));
    // Set on each load, in both directions, so a song with readable lyrics becomes editable again
    // after one whose lyrics were too large.
    txtLyrics->setReadOnly(lyricsUnread);
    txtLyrics->setPlaceholderText(
        lyricsUnread ? QStringLiteral("These lyrics are too large to show or change here. They stay in the song file "
                                      "as they are.\n\n") + tag.LargeFramesNote()
                     : QString());
    // Setting the text fires txtLyrics_Change, which also decides whether the synchronize button
    // is enabled; ShowSynchro here settles only its visibility. With no lyrics, an MP3 opened from
    // a listed row skips both branches and keeps what ResetFields left.
    if (!lyrics.isEmpty()) {
        txtLyrics->setPlainText(lyrics);
        ShowSynchro(mp3);
    } else if (libraryOpener || !mp3) {
        txtLyrics->clear();
        ShowSynchro(false);
    }
    // The comment collection counts from 1, so Item(1) is the first and the count must be checked
    // before it is read. Later comments in the tag are not shown.
    if (open && tag.Comments().Count() > 0) {
        txtCommentTitle->setText(tag.Comments().Item(1).Description().trimmed());
        txtCommentText->setPlainText(tag.Comments().Item(1).Text().trimmed());
    }
}

void frmTag::ShowEditor(ScreenId returnTo)
{
    // This must be the last step of opening, once all boxes are filled. A value filled in
    // afterwards would look like the operator's change and be written on save.
    m_opened = CurrentValues();
    m_caller = returnTo;
    HideAllScreens();
    PlaceScreen(this, 0, 0);
    show();
    raise();
}

void frmTag::UpdateRatingLabel()
{
    ShowRatingPicture(lblRatingNumber, imgRating);
}

void frmTag::cmdThumbsUp_Click()
{
    StepRatingCaption(lblRatingNumber, imgRating, 1);
}

void frmTag::cmdThumbsDown_Click()
{
    StepRatingCaption(lblRatingNumber, imgRating, -1);
}

// Runs on typing and on program changes alike. HasLyrics is asked about the file's path, not the
// text in the box, so freshly typed lyrics can show the button while it is still disabled; the
// note beside it tells the operator to save first.
void frmTag::txtLyrics_Change()
{
    // The lyrics tool times the lines of MP3 files only.
    const bool any = !txtLyrics->toPlainText().isEmpty() && IsMp3Path(SongPath());
    ShowSynchro(any);
    if (any)
        cmdSynchro->setEnabled(HasLyrics(SongPath()));
}

void frmTag::cmdSynchro_Click()
{
    if (!StartLyricsTool(SongPath()))
        ShowErrorMessage({.message = QStringLiteral("The lyrics tool (velmora-ostravel) could not be started."),
                          .icon = MessageIcon::Information,
                          .title = QStringLiteral("Velmora"),
                          .fatal = false});
}

void frmTag::cmdAddGenre_Click()
{
    m_genres->AskAdd(this);
}

void frmTag::cmdEditGenre_Click()
{
    m_genres->AskEdit(this);
}

void frmTag::cmdDeleteGenre_Click()
{
    m_genres->DeleteSelected();
}

// Used both for the snapshot at opening and for the values at saving, so the two are comparable
// field by field. A value left out here could never be seen as changed.
SongEditValues frmTag::CurrentValues() const
{
    SongEditValues values;
    values.artist = txtArtist->text();
    values.title = txtTitle->text();
    values.album = txtAlbum->text();
    values.band = txtBand->text();
    values.track = txtTrack->text();
    values.cdYear = txtYear->text();
    values.songYear = txtSongYear->text();
    values.path = SongPath();
    values.lyrics = txtLyrics->toPlainText();
    // With no genre selected the index is -1; the name is then empty and the number is
    // kGenreByteNone, rather than whatever the combo box reports for a missing item.
    const int index = lstGenre->currentIndex();
    values.genre = index < 0 ? QString() : lstGenre->currentText();
    values.genreByte = index < 0 ? kGenreByteNone : lstGenre->currentData().toInt();
    values.commentTitle = txtCommentTitle->text();
    values.commentText = txtCommentText->toPlainText();
    values.rating = lblRatingNumber->text();
    values.compilation = chkComp->checkState() == Qt::Checked;
    return values;
}

// A caller of None goes to the album page whether saved or not. For NewTracks the outcome matters:
// a save leads to AlbumSelected, a cancel back to NewTracks. Any other caller is returned
// unchanged.
ScreenId frmTag::ReturnScreen(ScreenId caller, bool saved)
{
    if (caller == ScreenId::None || (saved && caller == ScreenId::NewTracks))
        return ScreenId::AlbumSelected;
    return caller;
}

void frmTag::cmdTagCancel_Click()
{
    ReturnToCaller(ReturnScreen(m_caller, false));
    ClearStatus();
}

void frmTag::cmdTagSave_Click()
{
    // Stops a second click from starting another save while the first is still busy or showing its
    // message. Every exit after the flag is set must clear it, or the button would do nothing from
    // then on.
    if (m_saving)
        return;
    if (SongPath().isEmpty()) {
        // Opened for a song the library no longer holds: there is nothing to write.
        cmdTagCancel_Click();
        return;
    }
    m_saving = true;
    ShowStatus(QStringLiteral("Updating Music Library..."));
    // Only what the operator changed is written; the rest is kept as read.
    const SongSaveOutcome outcome = SaveSong(PrepareSongSave(CurrentValues(), m_opened));
    // m_opened is left untouched here, so another try compares against the values as first loaded
    // and sends the same changes again. A refusal shows its own text alone; a failed write gets
    // the "not saved" line in front.
    if (outcome.refused || !outcome.fileWritten) {
        // Nothing was written: the editor stays, with what was typed.
        ClearStatus();
        TellSaveOutcome((outcome.refused ? QString() : QStringLiteral("The song was not saved.\n\n")) + outcome.error);
        m_saving = false;
        return;
    }
    // This case does not return: the file has changed, so the refresh and the way back to the
    // caller still follow.
    if (!outcome.Ok()) // the file is written, the row is not: that is said
        TellSaveOutcome(QStringLiteral("The song could not be saved completely.\n\n") + outcome.error);
    ShowStatus(QStringLiteral("Please Wait...  Refreshing Velmora..."));
    const QString musicPath = ReadSetting(QStringLiteral("MusicPath")).trimmed();
    if (!musicPath.isEmpty())
        RecordMp3Snapshot(musicPath);
    // The artist is taken from the box, not from the snapshot, so after a rename the page lists
    // the new name. The page may not exist, in which case there is nothing to relist.
    if (auto* page = ScreenOf<AlbumPageRefresh>())
        page->RelistArtist(txtArtist->text());
    ClearStatus();
    m_saving = false;
    ReturnToCaller(ReturnScreen(m_caller, true));
}

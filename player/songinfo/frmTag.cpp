#include "player/songinfo/frmTag.h"
#include "player/base/OperatorWork.h"

#include "player/library/LibraryRows.h"

#include "common/Database.h"
#include "common/ErrorReport.h"
#include "common/Globals.h"
#include "common/LibraryNames.h"
#include "common/Mp3CountWalk.h"
#include "common/ProgramContext.h"
#include "common/SettingsStore.h"
#include "common/TagProbes.h"
#include "common/TextHelpers.h"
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
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

const QColor kYellow(255, 255, 0);

QPlainTextEdit* MakeBox(QWidget* parent, const QString& name, const QRect& twips, double pointSize)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StyleField(box, pointSize);
    return box;
}

} // namespace

frmTag::frmTag(QWidget* parent) : ScreenBase(parent, 13590, 9990)
{
    setObjectName(QStringLiteral("frmTag"));
    MarkOperatorWorkScreen(this);
    setWindowTitle(QStringLiteral("Individual Song Update"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(palette);
    setAutoFillBackground(true);

    const auto caption = [this](const char* name, const char* text, int left, int top) {
        MakeCaption(this, QString::fromLatin1(name), QString::fromLatin1(text), QRect(left, top, 3000, 330), 11.25,
                    kYellow);
    };
    caption("Label1", "Artist:", 540, 285);
    caption("Label2", "Title:", 540, 885);
    caption("Label3", "Album:", 540, 1485);
    caption("Label4", "Band:", 540, 2085);
    caption("Label5", "Track #:", 540, 2685);
    caption("Label6", "CD Year:", 2200, 2685);
    caption("Label7", "Song Year:", 4200, 2685);
    caption("Label8", "Comment Description:", 540, 3270);
    caption("Label9", "Comment:", 540, 4050);
    caption("Label10", "Genre:", 540, 5445);
    caption("Label11", "Current Rating:", 2280, 6840);
    // Two lines beside its box, so that it ends before the lyrics box.
    MakeCaption(this, QStringLiteral("Label12"), QStringLiteral("Compilation Album?"), QRect(5100, 6825, 1380, 600),
                11.25, kYellow);
    caption("Label13", "File:", 540, 7650);
    caption("Label14", "Lyrics:", 6840, 3300);

    txtArtist = MakeField(this, QStringLiteral("txtArtist"), QRect(1560, 240, 4890, 390));
    txtTitle = MakeField(this, QStringLiteral("txtTitle"), QRect(1560, 840, 4890, 390));
    txtAlbum = MakeField(this, QStringLiteral("txtAlbum"), QRect(1560, 1440, 4890, 390));
    txtBand = MakeField(this, QStringLiteral("txtBand"), QRect(1560, 2040, 4890, 390));
    txtTrack = MakeField(this, QStringLiteral("txtTrack"), QRect(1560, 2640, 555, 390));
    txtYear = MakeField(this, QStringLiteral("txtYear"), QRect(3300, 2640, 795, 390));
    txtSongYear = MakeField(this, QStringLiteral("txtSongYear"), QRect(5640, 2640, 795, 390));
    txtCommentTitle = MakeField(this, QStringLiteral("txtCommentTitle"), QRect(540, 3600, 5895, 375));
    txtCommentText = MakeBox(this, QStringLiteral("txtCommentText"), QRect(540, 4380, 5895, 855), 11.25);
    txtLyrics = MakeBox(this, QStringLiteral("txtLyrics"), QRect(6840, 3600, 5775, 5115), 8.25);
    txtCallingForm = new QLineEdit(this);
    txtCallingForm->setObjectName(QStringLiteral("txtCallingForm"));
    txtCallingForm->hide();

    lstGenre = new QComboBox(this);
    lstGenre->setObjectName(QStringLiteral("lstGenre"));
    lstGenre->setEditable(false);
    lstGenre->setGeometry(TwipsRect(1560, 5400, 4890, 390));
    StyleField(lstGenre);
    m_genres.emplace(lstGenre);

    chkComp = new QCheckBox(this);
    chkComp->setObjectName(QStringLiteral("chkComp"));
    chkComp->setGeometry(TwipsRect(6525, 6960, 300, 300));

    lblRatingNumber = new QLabel(QStringLiteral("0"), this);
    lblRatingNumber->setObjectName(QStringLiteral("lblRatingNumber"));
    lblRatingNumber->hide();
    imgRating = new QLabel(this);
    imgRating->setObjectName(QStringLiteral("imgRating"));
    // Right of the whole "Current Rating:" caption, not over its end.
    imgRating->setGeometry(TwipsRect(4080, 6840, 855, 600));
    imgRating->setScaledContents(true);

    lblFilename = MakeCaption(this, QStringLiteral("lblFilename"), QString(), QRect(1260, 7665, 5235, 615), 9,
                              Qt::white);
    lblFilename->setTextFormat(Qt::PlainText);

    auto* shpAlbum = new QFrame(this);
    shpAlbum->setObjectName(QStringLiteral("shpAlbum"));
    shpAlbum->setGeometry(TwipsRect(6840, 240, 2880, 2880));
    shpAlbum->setFrameShape(QFrame::Box);
    imgAlbum = new QLabel(this);
    imgAlbum->setObjectName(QStringLiteral("imgAlbum"));
    imgAlbum->setGeometry(TwipsRect(6870, 270, 2820, 2820));
    imgAlbum->setScaledContents(true);

    lblSynchDisabled = MakeCaption(
        this, QStringLiteral("lblSynchDisabled"),
        QStringLiteral("If the button below is disabled, you will need to click the 'Update Song Information' button "
                       "above to save the lyrics to the file first.  Then you will be able to synchronize them."),
        QRect(9840, 1800, 2775, 1215), 8.25, kYellow);

    cmdTagSave = MakeEditorButton(this, QStringLiteral("cmdTagSave"), QStringLiteral("Update Song Information"),
                                  QRect(10500, 240, 2115, 555));
    cmdTagCancel = MakeEditorButton(this, QStringLiteral("cmdTagCancel"), QStringLiteral("Cancel"),
                                    QRect(10500, 900, 2115, 555));
    cmdAddGenre = MakeEditorButton(this, QStringLiteral("cmdAddGenre"), QStringLiteral("Add Custom Genre"),
                                   QRect(540, 5880, 1900, 555));
    cmdEditGenre = MakeEditorButton(this, QStringLiteral("cmdEditGenre"), QStringLiteral("Edit Selected Genre"),
                                    QRect(2535, 5880, 1900, 555), 8);
    cmdDeleteGenre = MakeEditorButton(this, QStringLiteral("cmdDeleteGenre"), QStringLiteral("Delete Selected Genre"),
                                      QRect(4530, 5880, 1930, 555), 8);
    cmdSynchro = MakeEditorButton(this, QStringLiteral("cmdSynchro"), QStringLiteral("Synchronize These Lyrics"),
                                  QRect(9840, 3000, 2775, 555), 8);
    cmdThumbsDown = MakeButton(this, QStringLiteral("cmdThumbsDown"), QString(), QRect(540, 6600, 735, 855));
    cmdThumbsUp = MakeButton(this, QStringLiteral("cmdThumbsUp"), QString(), QRect(1380, 6600, 735, 855));
    SkinThumbsButtons(this, cmdThumbsUp, cmdThumbsDown);

    connect(cmdTagSave, &QAbstractButton::clicked, this, &frmTag::cmdTagSave_Click);
    connect(cmdTagCancel, &QAbstractButton::clicked, this, &frmTag::cmdTagCancel_Click);
    connect(cmdAddGenre, &QAbstractButton::clicked, this, &frmTag::cmdAddGenre_Click);
    connect(cmdEditGenre, &QAbstractButton::clicked, this, &frmTag::cmdEditGenre_Click);
    connect(cmdDeleteGenre, &QAbstractButton::clicked, this, &frmTag::cmdDeleteGenre_Click);
    connect(cmdThumbsUp, &QAbstractButton::clicked, this, &frmTag::cmdThumbsUp_Click);
    connect(cmdThumbsDown, &QAbstractButton::clicked, this, &frmTag::cmdThumbsDown_Click);
    connect(cmdSynchro, &QAbstractButton::clicked, this, &frmTag::cmdSynchro_Click);
    connect(txtLyrics, &QPlainTextEdit::textChanged, this, &frmTag::txtLyrics_Change);
    for (QLineEdit* box : {txtTitle, txtAlbum, txtBand, txtTrack})
        connect(box, &QLineEdit::textChanged, this, [this] { cmdTagSave->setEnabled(true); });
    connect(txtArtist, &QLineEdit::selectionChanged, this, [this] { cmdTagSave->setEnabled(true); });
    connect(txtArtist, &QLineEdit::textEdited, this, [this] { cmdTagSave->setEnabled(true); });

    SetBackground(EditorBackground());
    ResetFields();
    RegisterScreenInterface<SongEditorScreen>(this);
    GuardFieldContextMenus(this);
}

frmTag::~frmTag() { UnregisterScreenInterface<SongEditorScreen>(this); }

void frmTag::ResetFields()
{
    for (QLineEdit* box : {txtArtist, txtTitle, txtAlbum, txtBand, txtTrack, txtYear, txtSongYear, txtCommentTitle,
                           txtCallingForm})
        box->clear();
    txtCommentText->clear();
    txtLyrics->blockSignals(true);
    txtLyrics->clear();
    txtLyrics->blockSignals(false);
    chkComp->setChecked(false);
    lblRatingNumber->setText(QStringLiteral("0"));
    imgRating->clear();
    lblFilename->setText(QString());
    imgAlbum->clear();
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

QString frmTag::SongPath() const { return lblFilename->text().trimmed(); }

void frmTag::EditSong(const QString& fileName, const QString& returnTo)
{
    ResetFields();
    const LibraryRowLookup found = LibraryRowByFile(fileName);
    if (found.status == LibraryRowLookup::Status::Error)
        return;
    if (!found.Found()) {
        // The library changed since the caller listed the song: the editor
        // still opens, empty, so the patron is never left without a screen.
        ReadTagExtras(true);
        ShowEditor(returnTo);
        return;
    }
    const std::optional<Recordset>& rs = found.row;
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
    bool ok = false;
    const int rating = field("Rating").trimmed().toInt(&ok);
    lblRatingNumber->setText(ok ? QString::number(rating) : QStringLiteral("0"));
    RenderAlbumCover2(imgAlbum, fileName, field("Album"), std::nullopt, true);
    UpdateRatingLabel();
    ShowStoredComment(field("CommentTitle"), field("CommentText"));
    ReadTagExtras(true);
    ShowEditor(returnTo);
}

void frmTag::EditListedSong(const SongEditorRow& row, const QString& returnTo)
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

void frmTag::ReadTagExtras(bool libraryOpener)
{
    TagFile tag;
    const QString path = SongPath();
    const bool open = IsMp3Path(path) && tag.OpenTagFile(path, true);
    const QString lyrics = open ? tag.GetFrameText(QString::fromLatin1(id3::kLyrics)).trimmed() : QString();
    if (!lyrics.isEmpty()) {
        txtLyrics->setPlainText(lyrics);
        ShowSynchro(true);
    } else if (libraryOpener) {
        txtLyrics->clear();
        ShowSynchro(false);
    }
    if (open && tag.Comments().Count() > 0) {
        txtCommentTitle->setText(tag.Comments().Item(1).Description().trimmed());
        txtCommentText->setPlainText(tag.Comments().Item(1).Text().trimmed());
    }
}

void frmTag::ShowEditor(const QString& returnTo)
{
    txtCallingForm->setText(returnTo);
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

void frmTag::txtLyrics_Change()
{
    const bool any = !txtLyrics->toPlainText().isEmpty();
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

namespace {

// The screen the editor returns to; the save sends the new-songs screen's
// editor to the album page it rebuilt.
QString ReturnScreen(const QString& callingForm, bool saved)
{
    for (const char* name : {"frmMultiTag", "frmTop20", "frmGenres", "frmSearch"})
        if (callingForm == QLatin1String(name))
            return callingForm;
    if (!saved && callingForm == QLatin1String("frmNewTracks"))
        return callingForm;
    return QStringLiteral("frmAlbumSelected");
}

} // namespace

void frmTag::cmdTagCancel_Click()
{
    ReturnToScreen(ReturnScreen(txtCallingForm->text(), false));
    ClearStatus();
}

void frmTag::cmdTagSave_Click()
{
    if (m_saving)
        return;
    if (SongPath().isEmpty()) {
        // Opened for a song the library no longer holds: there is nothing to write.
        cmdTagCancel_Click();
        return;
    }
    m_saving = true;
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
    const int index = lstGenre->currentIndex();
    values.genre = index < 0 ? QString() : lstGenre->currentText();
    values.genreByte = index < 0 ? kGenreByteNone : lstGenre->currentData().toInt();
    values.commentTitle = txtCommentTitle->text();
    values.commentText = txtCommentText->toPlainText();
    values.rating = lblRatingNumber->text();
    values.compilation = chkComp->checkState() == Qt::Checked;

    ShowStatus(QStringLiteral("Updating Music Library..."));
    const SongSaveOutcome outcome = SaveSong(PrepareSongSave(values));
    if (outcome.refused) {
        // Nothing was written: the editor stays, with what was typed.
        ClearStatus();
        ShowErrorMessage(outcome.error, QStringLiteral("frmTag"), QStringLiteral("cmdTagSave_Click"), {}, {}, 1,
                         QStringLiteral("Velmora"), false);
        m_saving = false;
        return;
    }
    if (!outcome.Ok()) {
        // The row and the file are written separately: what failed is said.
        ShowErrorMessage(QStringLiteral("The song could not be saved completely.\n\n") + outcome.error,
                         QStringLiteral("frmTag"), QStringLiteral("cmdTagSave_Click"), {}, {}, 1,
                         QStringLiteral("Velmora"), false);
    }
    ShowStatus(QStringLiteral("Please Wait...  Refreshing Velmora..."));
    const QString musicPath = ReadSetting(QStringLiteral("MusicPath")).trimmed();
    if (!musicPath.isEmpty())
        RecordMp3Snapshot(musicPath);
    if (auto* page = ScreenOf<AlbumPageRefresh>())
        page->RelistArtist(txtArtist->text());
    ClearStatus();
    m_saving = false;
    ReturnToScreen(ReturnScreen(txtCallingForm->text(), true));
}

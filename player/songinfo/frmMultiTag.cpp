#include "player/songinfo/frmMultiTag.h"
#include "player/base/OperatorWork.h"

#include "common/ErrorReport.h"
#include "common/ProgramContext.h"
#include "common/TextHelpers.h"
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

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

const QColor kYellow(255, 255, 0);
const QColor kGrey(0x80, 0x80, 0x80);

const char* const kTopHelp =
    "This screen will allow you to update the Music Library for several songs at one time.  The Artist, Album, and "
    "Band/Orchestra tags listed below will be applied to all of the songs that appear in the list at the bottom.  To "
    "change the information of an individual song, just double click it in the list and update the fields on the "
    "following screen.  The Music Library will instantly be updated and your changes will be reflected immediately "
    "once you save your changes.";
const char* const kSideHelp = "The tag items to the left will be applied to all of the songs listed below, when updated.";

void SetCaptionColour(QLabel* label, QColor colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace

frmMultiTag::frmMultiTag(QWidget* parent) : ScreenBase(parent, 13590, 9990)
{
    setObjectName(QStringLiteral("frmMultiTag"));
    MarkOperatorWorkScreen(this);
    setWindowTitle(QStringLiteral("Multiple Song Update"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(palette);
    setAutoFillBackground(true);

    MakeCaption(this, QStringLiteral("lblHelp"), QString::fromLatin1(kTopHelp), QRect(735, 240, 9600, 1335), 9,
                kYellow, 15, 15);
    MakeCaption(this, QStringLiteral("lblSideHelp"), QString::fromLatin1(kSideHelp), QRect(7740, 2160, 2500, 1100), 9,
                kYellow, 15, 15);
    const auto caption = [this](const char* name, const char* text, int left, int top) {
        return MakeCaption(this, QString::fromLatin1(name), QString::fromLatin1(text), QRect(left, top, 2000, 330),
                           11.25, kYellow, 30, 30);
    };
    lblArtist = caption("lblArtist", "Artist:", 600, 1740);
    caption("lblAlbum", "Album:", 600, 2160);
    caption("lblBand", "Band:", 600, 2580);
    caption("lblYear", "Year:", 600, 3000);
    caption("lblGenre", "Genre:", 600, 3405);
    caption("lblRating", "Rating:", 600, 4740);
    // One line, as narrow as the space before the check box allows.
    MakeCaption(this, QStringLiteral("lblCompilation"), QStringLiteral("Compilation Album?"),
                QRect(4740, 3000, 2500, 330), 10, kYellow, 30, 30)
        ->setWordWrap(false);

    txtArtist = MakeField(this, QStringLiteral("txtArtist"), QRect(2640, 1680, 4860, 390));
    txtAlbum = MakeField(this, QStringLiteral("txtAlbum"), QRect(2640, 2100, 4860, 390));
    txtBand = MakeField(this, QStringLiteral("txtBand"), QRect(2640, 2520, 4860, 390));
    txtYear = MakeField(this, QStringLiteral("txtYear"), QRect(2640, 2940, 735, 390));
    txtCallingForm = new QLineEdit(this);
    txtCallingForm->setObjectName(QStringLiteral("txtCallingForm"));
    txtCallingForm->hide();

    chkCompilation = new QCheckBox(this);
    chkCompilation->setObjectName(QStringLiteral("chkCompilation"));
    chkCompilation->setGeometry(TwipsRect(7260, 3045, 300, 300));

    lstGenre = new QComboBox(this);
    lstGenre->setObjectName(QStringLiteral("lstGenre"));
    lstGenre->setEditable(false);
    lstGenre->setGeometry(TwipsRect(2640, 3360, 4890, 390));
    StyleField(lstGenre);
    m_genres.emplace(lstGenre);

    lblRatingNumber = new QLabel(QStringLiteral("0"), this);
    lblRatingNumber->setObjectName(QStringLiteral("lblRatingNumber"));
    lblRatingNumber->hide();
    imgRating = new QLabel(this);
    imgRating->setObjectName(QStringLiteral("imgRating"));
    imgRating->setGeometry(TwipsRect(4680, 4320, 855, 600));
    imgRating->setScaledContents(true);

    lstSongs = new QTreeWidget(this);
    lstSongs->setObjectName(QStringLiteral("lstSongs"));
    lstSongs->setGeometry(TwipsRect(540, 5100, 12015, 3195));
    lstSongs->setRootIsDecorated(false);
    lstSongs->setSelectionMode(QAbstractItemView::SingleSelection);
    lstSongs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstSongs->setHeaderLabels({QStringLiteral("Artist"), QStringLiteral("Title"), QStringLiteral("Album"),
                               QStringLiteral("Band/Orchestra"), QStringLiteral("Track #"), QStringLiteral("Year"),
                               QStringLiteral("Genre"), QStringLiteral("FileName"), QStringLiteral("Rating")});
    const int widths[] = {2000, 2600, 2200, 1800, 800, 700, 1200, 4000};
    for (int c = 0; c < ColRating; ++c)
        lstSongs->setColumnWidth(c, TwipsToPixels(widths[c]));
    lstSongs->setColumnHidden(ColRating, true); // kept for the double click, never seen
    StyleField(lstSongs, 9);

    auto* shpAlbumCover = new QFrame(this);
    shpAlbumCover->setObjectName(QStringLiteral("shpAlbumCover"));
    shpAlbumCover->setGeometry(TwipsRect(10410, 1620, 2115, 2115));
    shpAlbumCover->setFrameShape(QFrame::Box);
    imgAlbumCover = new QLabel(this);
    imgAlbumCover->setObjectName(QStringLiteral("imgAlbumCover"));
    imgAlbumCover->setGeometry(TwipsRect(10440, 1650, 2055, 2055));
    imgAlbumCover->setScaledContents(true);

    cmdMultiTagUpdate = MakeEditorButton(this, QStringLiteral("cmdMultiTagUpdate"),
                                         QStringLiteral("Update All Listed Songs"), QRect(10440, 240, 2115, 555));
    cmdMultiTagCancel =
        MakeEditorButton(this, QStringLiteral("cmdMultiTagCancel"), QStringLiteral("Cancel"), QRect(10440, 900, 2115, 555));
    cmdAddGenre = MakeEditorButton(this, QStringLiteral("cmdAddGenre"), QStringLiteral("Add Custom Genre"),
                                   QRect(2640, 3780, 2430, 375), 8, 1);
    cmdEditGenre = MakeEditorButton(this, QStringLiteral("cmdEditGenre"), QStringLiteral("Edit Selected Genre"),
                                    QRect(5115, 3780, 2430, 375), 8, 1);
    cmdDeleteGenre = MakeEditorButton(this, QStringLiteral("cmdDeleteGenre"), QStringLiteral("Delete Selected Genre"),
                                      QRect(7605, 3780, 2430, 375), 8, 1);
    cmdThumbsDown = MakeButton(this, QStringLiteral("cmdThumbsDown"), QString(), QRect(2640, 4200, 735, 855));
    cmdThumbsUp = MakeButton(this, QStringLiteral("cmdThumbsUp"), QString(), QRect(3480, 4200, 735, 855));
    SkinThumbsButtons(this, cmdThumbsUp, cmdThumbsDown);

    connect(cmdMultiTagUpdate, &QAbstractButton::clicked, this, &frmMultiTag::cmdMultiTagUpdate_Click);
    connect(cmdMultiTagCancel, &QAbstractButton::clicked, this, &frmMultiTag::cmdMultiTagCancel_Click);
    connect(cmdAddGenre, &QAbstractButton::clicked, this, &frmMultiTag::cmdAddGenre_Click);
    connect(cmdEditGenre, &QAbstractButton::clicked, this, &frmMultiTag::cmdEditGenre_Click);
    connect(cmdDeleteGenre, &QAbstractButton::clicked, this, &frmMultiTag::cmdDeleteGenre_Click);
    connect(cmdThumbsUp, &QAbstractButton::clicked, this, &frmMultiTag::cmdThumbsUp_Click);
    connect(cmdThumbsDown, &QAbstractButton::clicked, this, &frmMultiTag::cmdThumbsDown_Click);
    connect(lstSongs, &QTreeWidget::itemDoubleClicked, this, [this] { lstSongs_DblClick(); });

    SetBackground(EditorBackground());
    m_genres->Load(QString());
    RegisterScreenInterface<MultiSongEditorScreen>(this);
    GuardFieldContextMenus(this);
}

frmMultiTag::~frmMultiTag() { UnregisterScreenInterface<MultiSongEditorScreen>(this); }

void frmMultiTag::EditAlbumSongs(const QString& band, const QString& album, const QString& returnTo, int coverPage)
{
    HideAllScreens();
    SetBackground(EditorBackground());
    txtCallingForm->setText(returnTo);
    StartMe(band, album);
    mintAlbumsPage = coverPage;
    PlaceScreen(this, 0, 0);
    show();
    raise();
}

void frmMultiTag::StartMe(const QString& band, const QString& album)
{
    m_band = UnformatCaption(band);
    const MultiSongListing listing = ListSongsForEditor(band, album);
    lstSongs->clear();
    MultiSongRow last;
    for (const MultiSongRow& song : listing.rows) {
        auto* item = new QTreeWidgetItem(lstSongs, {song.artist, song.title, song.album, song.band, song.track,
                                                    song.songYear, song.genre, song.fileName, song.rating});
        item->setData(ColArtist, Qt::UserRole, song.compilation);
        last = song;
    }

    SetCaptionColour(lblArtist, listing.artistLocked ? kGrey : kYellow);
    txtArtist->setEnabled(!listing.artistLocked);
    txtArtist->setText(listing.artistLocked ? QString() : m_band);

    m_genres->Load(QString());
    txtAlbum->setText(UnformatCaption(last.album));
    txtBand->setText(UnformatCaption(last.band));
    txtYear->setText(last.cdYear);
    // One genre shared by every listed song (as the library compares them)
    // is shown; songs of different genres each keep their own unless the
    // operator picks one.
    const bool oneGenre = std::all_of(listing.rows.begin(), listing.rows.end(), [&](const MultiSongRow& song) {
        return song.genre.trimmed().compare(last.genre.trimmed(), Qt::CaseInsensitive) == 0;
    });
    if (oneGenre)
        m_genres->Select(last.genre);
    else
        m_genres->SelectNone();
    chkCompilation->setChecked(listing.compilation);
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
    lblRatingNumber->setText(last.rating.trimmed().isEmpty() ? QStringLiteral("0") : last.rating.trimmed());
    imgRating->clear();
    UpdateRatingLabel();
    cmdMultiTagUpdate->setEnabled(true);
}

void frmMultiTag::UpdateRatingLabel()
{
    ShowRatingPicture(lblRatingNumber, imgRating);
}

void frmMultiTag::cmdThumbsUp_Click()
{
    StepRatingCaption(lblRatingNumber, imgRating, 1);
}

void frmMultiTag::cmdThumbsDown_Click()
{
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
    row.cdYear = txtYear->text();
    row.songYear = item->text(ColYear);
    row.genre = item->text(ColGenre);
    row.fileName = item->text(ColFileName);
    row.rating = item->text(ColRating);
    row.compilation = chkCompilation->isChecked();
    // This editor stays as it is, hidden, and is shown again when the
    // single-song editor closes.
    editor->EditListedSong(row, QStringLiteral("frmMultiTag"));
}

QString frmMultiTag::ReturnScreenName(const QString& callingForm)
{
    if (callingForm == QLatin1String("frmlyrics"))
        return QStringLiteral("frmLyrics");
    for (const char* name : {"frmAlbumSelected", "frmAlbums", "frmAlbums3", "frmArtists", "frmGenres"})
        if (callingForm == QLatin1String(name))
            return callingForm;
    return QStringLiteral("frmAlbums");
}

void frmMultiTag::ReturnToCallingScreen()
{
    ReturnToScreen(ReturnScreenName(txtCallingForm->text()));
    ClearStatus();
}

void frmMultiTag::cmdMultiTagCancel_Click()
{
    if (!m_updating)
        ReturnToCallingScreen();
}

void frmMultiTag::cmdMultiTagUpdate_Click()
{
    if (m_updating)
        return;
    m_updating = true;
    cmdMultiTagUpdate->setEnabled(false);
    MultiSongValues values;
    values.artist = txtArtist->text();
    values.album = txtAlbum->text();
    values.band = txtBand->text();
    values.year = txtYear->text();
    const int index = lstGenre->currentIndex();
    values.keepGenre = index < 0;
    values.genre = index < 0 ? QString() : lstGenre->currentText().trimmed();
    values.genreByte = index < 0 ? 254 : lstGenre->currentData().toInt();
    values.rating = lblRatingNumber->text().trimmed();
    values.compilation = chkCompilation->isChecked();
    std::vector<QString> paths;
    for (int i = 0; i < lstSongs->topLevelItemCount(); ++i)
        paths.push_back(lstSongs->topLevelItem(i)->text(ColFileName));

    const MultiSongReport report = UpdateManySongs(values, paths, [](int i, int n, const QString& path) {
        ShowStatus(QStringLiteral("Please Wait...  Updating File #%1 of %2: %3").arg(i).arg(n).arg(path));
    });
    if (!report.problems.isEmpty())
        ShowErrorMessage({.message = QStringLiteral("These songs could not be updated completely:\n\n")
                                     + report.problems.join(QLatin1Char('\n')),
                          .module = QStringLiteral("frmMultiTag"),
                          .procedure = QStringLiteral("cmdMultiTagUpdate_Click"),
                          .icon = MessageIcon::Error,
                          .title = QStringLiteral("Velmora"),
                          .fatal = false});

    ShowStatus(QStringLiteral("Please Wait...  Refreshing Velmora..."));
    // A locked (empty) artist box relists the band the editor was opened for.
    const QString artist = values.artist.isEmpty() ? m_band : values.artist;
    if (auto* page = ScreenOf<AlbumPageRefresh>())
        page->RelistArtist(artist);
    if (auto* browser = ScreenOf<CoverBrowserRefresh>())
        browser->RedrawPage(mintAlbumsPage);
    ClearStatus();
    m_updating = false;
    ReturnToCallingScreen();
}

/*
 * Shows the recently added songs ten to a page, each slot a cover beside a song button, and lets
 * the patron queue the touched one. ShowNewList starts a freshly loaded list, and ScrollTracks
 * copies one page of the global gNewSongRows into the slots. A touch records the file in
 * m_selectedFile and offers the action buttons, which end in QueueSelected. A right click stores
 * m_menuIndex and m_menuSong before the menu opens, since the menu handlers read them. The slots
 * must exist before the skin is applied, because the skin step walks through them.
 */
#include "player/charts/frmNewTracks.h"

#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "common/TextHelpers.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "platform/Slider.h"
#include "platform/TagFile.h"
#include "platform/Twips.h"
#include "platform/WinColor.h"
#include "player/base/PlayerInput.h"
#include "player/base/Prompts.h"
#include "player/charts/ChartsState.h"
#include "player/charts/ChartsWidgets.h"
#include "player/charts/NewTracksLoader.h"
#include "player/queue/Credits.h"
#include "player/queue/QueueState.h"
#include "player/shell/QueueAction.h"
#include "player/base/ScreenInterface.h"
#include "player/base/ScreenRegistry.h"
#include "player/base/ShellWidgets.h"
#include "player/shell/LocalPicturePicker.h"
#include "player/shell/SongEditorScreen.h"
#include "player/shell/modMDIHost.h"
#include "skins/CoverRendering.h"
#include "skins/SkinButton.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinPaths.h"

#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPointer>

namespace {

// The form the skin step works on. QPointer turns null by itself when the form is destroyed, so a
// skin change after that finds nothing to do.
QPointer<frmNewTracks> gForm;

// Tops of the five rows in twips, 1350 apart. Covers and buttons are 1320 high, which leaves a gap
// of 30 between rows, and both columns use the same tops.
constexpr int kRowTops[] = {660, 2010, 3360, 4710, 6060};

NewTracksLayout NewSongsLayout()
{
    NewTracksLayout l;
    l.formName = QStringLiteral("frmNewTracks");
    l.perPage = kNewSongsPerPage;
    l.switchName = QStringLiteral("cmdViewCDs");
    l.switchCaption = QStringLiteral("VIEW NEW CDs");
    l.pageUpTop = 660;
    l.pageDownTop = 6180;
    l.sliderName = QStringLiteral("sldSearchResults");
    l.sliderTwips = QRect(11340, 1860, 1200, 4320);
    return l;
}

} // namespace

// The base class gets the layout and supplies the shared controls, so the slider and switch button
// are only fetched here under this screen's own names. gForm and the slots must be set before the
// skin call at the end, which returns at once without gForm and goes through each slot button.
frmNewTracks::frmNewTracks(QWidget* parent) : NewTracksForm(parent, NewSongsLayout())
{
    gForm = this;
    sldSearchResults = PageSlider();
    cmdViewCDs = SwitchButton();
    connect(cmdPlaySearch, &QAbstractButton::clicked, this, &frmNewTracks::cmdPlaySearch_Click);
    connect(cmdAddToTopSearch, &QAbstractButton::clicked, this, &frmNewTracks::cmdAddToTopSearch_Click);
    connect(cmdPlayNow, &QAbstractButton::clicked, this, &frmNewTracks::cmdPlayNow_Click);
    connect(cmdViewCDs, &QAbstractButton::clicked, this, &frmNewTracks::cmdViewCDs_Click);
    BuildSlots();
    BuildMenu();
    AttachNewTracksForm(this);
    RegisterSkinStep(SkinStep::NewTracks, [](bool first) { ApplyNewTracksSkin(first); });
    ApplyNewTracksSkin(true);
}

frmNewTracks::~frmNewTracks()
{
    DetachNewTracksForm(this);
    // The skin step is cleared only while gForm is still this form. If a newer form has taken
    // over, its registration has to stay.
    if (gForm == this)
        RegisterSkinStep(SkinStep::NewTracks, {});
}

void frmNewTracks::BuildSlots()
{
    // Slots count from 1 and run down the left column, then the right. Slot 7 is in the right
    // column, and (7 - 1) % 5 = 1 gives it the second row at 2010.
    for (int i = 1; i <= kNewSongsPerPage; ++i) {
        const bool right = i > 5;
        const int top = kRowTops[(i - 1) % 5];
        auto* cover = new ClickLabel(this);
        cover->setObjectName(QStringLiteral("picCDCover"));
        cover->setProperty("Index", i);
        cover->setGeometry(TwipsRect(right ? 5985 : 645, top, 1320, 1320));
        cover->setScaledContents(true);
        cover->hide();
        // The slot number is captured by value, so the handler keeps it after the loop has moved
        // on. Naming this as the context drops the connection when the form goes.
        connect(cover, &ClickLabel::clicked, this, [this, i] { picCDCover_Click(i); });
        picCDCover[i] = cover;

        SkinnedButton* button = MakeButton(this, QStringLiteral("cmdNewTrack"), QString(),
                                           QRect(right ? 7305 : 1965, top, 3750, 1320));
        button->setProperty("Index", i);
        button->hide();
        // Without this policy Qt would not emit customContextMenuRequested, and a right click
        // could not open the song menu.
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, &QAbstractButton::clicked, this, [this, i] { cmdNewTrack_Click(i); });
        connect(button, &QWidget::customContextMenuRequested, this,
                [this, i] { cmdNewTrack_MouseDown(i, Qt::RightButton); });
        cmdNewTrack[i] = button;
    }
}

void frmNewTracks::BuildMenu()
{
    mnuButtonLabels = new QMenu(this);
    mnuButtonLabels->setObjectName(QStringLiteral("mnuButtonLabels"));
    mnuEditTags = mnuButtonLabels->addAction(QStringLiteral("Edit Song Info"));
    mnuEditTags->setObjectName(QStringLiteral("mnuEditTags"));
    mnuButtonLabels->addSeparator()->setObjectName(QStringLiteral("mnuBreak"));
    mnuChangeAlbumCover = mnuButtonLabels->addAction(QStringLiteral("Find Alternate CD Covers Online"));
    mnuChangeAlbumCover->setObjectName(QStringLiteral("mnuChangeAlbumCover"));
    mnuChangeAlbumCoverLocal = mnuButtonLabels->addAction(QStringLiteral("Find Alternate CD Cover Locally"));
    mnuChangeAlbumCoverLocal->setObjectName(QStringLiteral("mnuChangeAlbumCoverLocal"));
    connect(mnuEditTags, &QAction::triggered, this, &frmNewTracks::mnuEditTags_Click);
    connect(mnuChangeAlbumCover, &QAction::triggered, this, &frmNewTracks::mnuChangeAlbumCover_Click);
    connect(mnuChangeAlbumCoverLocal, &QAction::triggered, this, &frmNewTracks::mnuChangeAlbumCoverLocal_Click);
}

void frmNewTracks::ShowNewList(const NewTracksLoad& load)
{
    // Page 1 of the new list; the CDs view leaves every slot hidden.
    ShowFirstPage(NewTracksPageCount(load.listedSongs, kNewSongsPerPage), load.firstLetter);
    // Ten songs fit on one page, so the paging controls first appear with the eleventh.
    SetPagingVisible(load.view == kNewSongsView && load.listedSongs > kNewSongsPerPage);
    const bool none = load.listedSongs == 0;
    lblStatus.SetCaption(none ? NoSongsText(load.days) : QString());
    lblStatus.SetVisible(none);
    HideActions();
    // The remembered file belongs to the old list. Clearing it makes QueueSelected do nothing
    // until a song of the new list is touched.
    m_selectedFile.clear();
    move(0, 0);
}

// A page below 1 or a row past the end of the list yields a blank row, and a blank artist hides
// the slot, so a short last page shows no leftovers from the page before.
void frmNewTracks::ScrollTracks(qint64 page)
{
    ReleaseSongButtons();
    cmdPlaySearch->hide();
    cmdAddToTopSearch->hide();
    sldSearchResults->setValue(double(page));
    QString letter;
    const qint64 first = FirstRowOfPage(page, kNewSongsPerPage);
    for (int i = 1; i <= kNewSongsPerPage; ++i) {
        // Rows count from 1 and the vector from 0, hence the row - 1 below. If first is 11, slot 3
        // shows row 13, which sits at position 12.
        const qint64 row = first + i - 1;
        const bool exists = page >= 1 && row >= 1 && row <= qint64(gNewSongRows.size());
        const NewSongRow song = exists ? gNewSongRows[size_t(row - 1)] : NewSongRow{};
        // The first slot alone decides the letter handed to ShowPageThumb for the whole page.
        if (i == 1)
            letter = ThumbLetter(song.Artist);
        if (song.Artist.isEmpty()) {
            cmdNewTrack[i]->hide();
            picCDCover[i]->hide();
            continue;
        }
        RenderAlbumCover2(picCDCover[i], song.FileName, song.Album, QString(), true);
        const QString caption = NewSongCaption(song.Artist, song.Title, gblnUseAllCaps);
        abmSetCaption(cmdNewTrack[i], caption);
        cmdNewTrack[i]->setText(caption);
        // The Tag holds the file name in caption form. ButtonFile turns it back with
        // UnformatCaption, so the two must change together.
        cmdNewTrack[i]->setProperty("Tag", FormatCaption(song.FileName).trimmed());
        cmdNewTrack[i]->show();
        picCDCover[i]->show();
    }
    lblPage->setText(QString::number(page));
    ShowPageThumb(letter);
}

void frmNewTracks::ReleaseSongButtons()
{
    for (int i = 1; i <= kNewSongsPerPage; ++i)
        abmSetValue(cmdNewTrack[i], 0);
}

void frmNewTracks::HideActions()
{
    cmdPlaySearch->hide();
    cmdAddToTopSearch->hide();
    cmdPlayNow->hide();
}

QString frmNewTracks::ButtonFile(int index) const
{
    // Entry 0 of the array is not filled and m_menuIndex starts at 0, so the range check keeps a
    // null button from being read.
    if (index < 1 || index > kNewSongsPerPage)
        return {};
    return UnformatCaption(cmdNewTrack[index]->property("Tag").toString());
}

void frmNewTracks::cmdNewTrack_Click(int index)
{
    // Without an offer the action buttons stay as they are. With one, the plain add is shown
    // outright, while the other two follow the plan made from credits, queue length and settings.
    if (const auto offer = PlanNewSongTouch(gblnCreditMode, gintCredits, qint64(ThePlayQueue().Count()),
                                            gblnShowPlayNOWButton, gblnShowAddToTopButton)) {
        cmdPlaySearch->show();
        cmdAddToTopSearch->setVisible(offer->playNext);
        cmdPlayNow->setVisible(offer->playNow);
    }
    // The row is worked out from the page number on the label, not read from the button. With 21
    // as the page's first row, slot 4 means row 24 at position 23. A row outside the list leaves
    // the earlier selection alone.
    const qint64 row = FirstRowOfPage(NewTracksPageFromLabel(lblPage->text()), kNewSongsPerPage) + index - 1;
    if (row >= 1 && row <= qint64(gNewSongRows.size()))
        m_selectedFile = gNewSongRows[size_t(row - 1)].FileName;
    PlayerActivity(true);
}

void frmNewTracks::picCDCover_Click(int index)
{
    // A touch on the cover counts as one on its song button: the button gets value 1, where
    // ReleaseSongButtons sets 0, and the same handler runs.
    abmSetValue(cmdNewTrack[index], 1);
    cmdNewTrack_Click(index);
}

// Common end of the three queue actions, with kind choosing the charge. Nothing happens before a
// song is touched. On success the action buttons go and the song buttons are released, so the next
// song needs a new touch.
void frmNewTracks::QueueSelected(int kind)
{
    if (m_selectedFile.isEmpty())
        return;
    const QueueActionResult result = QueueSong(kind, m_selectedFile);
    if (!result.queued)
        return; // refused: the patron has been told, the buttons stay
    HideActions();
    ReleaseSongButtons();
    ShowQueueNotice(result);
}

void frmNewTracks::cmdPlaySearch_Click()
{
    QueueSelected(kChargeAdd);
}

void frmNewTracks::cmdAddToTopSearch_Click()
{
    QueueSelected(kChargeTop);
}

void frmNewTracks::cmdPlayNow_Click()
{
    QueueSelected(kChargePlayNow);
}

void frmNewTracks::sldSearchResults_Change()
{
    SliderChanged();
}

void frmNewTracks::sldSearchResults_Scroll()
{
    SliderTracking();
}

qint64 frmNewTracks::RowCount() const
{
    return qint64(gNewSongRows.size());
}

QString frmNewTracks::RowArtist(qint64 row) const
{
    // The row counts from 1 and is not checked here, so callers must keep it between 1 and
    // RowCount(). Row 0 would wrap round to a huge unsigned index.
    return gNewSongRows[size_t(row - 1)].Artist;
}

void frmNewTracks::OnSliderTracking()
{
    PlayerActivity(false);
}

void frmNewTracks::cmdViewCDs_Click()
{
    SwitchNewTracksView(kNewCDsView);
}

void frmNewTracks::cmdNewTrack_MouseDown(int index, Qt::MouseButton button)
{
    // isVisibleTo(this) asks whether the slot itself is shown, so an empty slot opens no menu. The
    // index is tested first because entry 0 of the array is null.
    if (button == Qt::RightButton && gblnShowMenus && index >= 1 && index <= kNewSongsPerPage &&
        cmdNewTrack[index]->isVisibleTo(this)) {
        m_menuIndex = index;
        const QString file = ButtonFile(index);
        // A fresh request drops whatever the last menu left behind, so details of an earlier song
        // cannot reach the cover finder.
        m_menuSong = CoverFinderRequest{};
        m_menuSong.fileName = file;
        m_menuSong.returnTo = ScreenId::NewTracks;
        bool fromTag = false;
        if (file.right(3).compare(QLatin1String("MP3"), Qt::CaseInsensitive) == 0) {
            Id3TagComponent tag;
            if (tag.OpenTagFile(file, true)) {
                // Prefers the ID3v2 text frame and falls back to the ID3v1 value when the frame is
                // empty. ID3v1 has no band field, so TPE2 falls back to the v1 artist.
                const auto frameOr = [&tag](const char* frame, const QString& v1) {
                    const QString text = tag.GetFrameText(QLatin1String(frame));
                    return text.isEmpty() ? v1 : text;
                };
                m_menuSong.artist = frameOr("TPE1", tag.V1Artist());
                m_menuSong.album = frameOr("TALB", tag.V1Album());
                m_menuSong.band = frameOr("TPE2", tag.V1Artist());
                fromTag = true;
            }
        }
        if (!fromTag) {
            // Other files, and an MP3 whose tag cannot be read: the list row.
            const qint64 row =
                FirstRowOfPage(NewTracksPageFromLabel(lblPage->text()), kNewSongsPerPage) + index - 1;
            if (row >= 1 && row <= qint64(gNewSongRows.size())) {
                const NewSongRow& song = gNewSongRows[size_t(row - 1)];
                m_menuSong.artist = song.Artist;
                m_menuSong.album = song.Album;
                m_menuSong.band = song.BandName;
            }
        }
        mnuEditTags->setVisible(true);
        RunMenu(mnuButtonLabels);
        update();
    }
    PlayerActivity(false);
}

void frmNewTracks::mnuEditTags_Click()
{
    // The file comes from the button's Tag by way of m_menuIndex. An empty name or a missing
    // editor ends the call before anything is hidden.
    const QString file = ButtonFile(m_menuIndex);
    auto* editor = ScreenOf<SongEditorScreen>();
    if (file.isEmpty() || !editor)
        return;
    // An editor that cannot open leaves this screen in front.
    if (editor->EditSong(file, ScreenId::NewTracks))
        hide();
}

void frmNewTracks::mnuChangeAlbumCover_Click()
{
    auto* finder = ScreenOf<CoverFinderScreen>();
    if (m_menuSong.fileName.isEmpty() || !finder)
        return;
    hide();
    finder->FindCoverOnline(m_menuSong);
}

void frmNewTracks::mnuChangeAlbumCoverLocal_Click()
{
    auto* finder = ScreenOf<CoverFinderScreen>();
    // Checked before the dialog opens, so the patron is not asked for a picture that has no song
    // or finder to go to.
    if (m_menuSong.fileName.isEmpty() || !finder)
        return;
    const QString picture = ChooseLocalCoverPicture(this);
    if (picture.isEmpty())
        return; // cancelled: every screen stays as it was
    hide();
    finder->UseLocalCover(m_menuSong, picture);
}

// --- Skin --------------------------------------------------------------------------

void ApplyNewTracksSkin(bool first)
{
    frmNewTracks* form = gForm;
    if (!form)
        return;
    form->ApplySharedSkin(first);
    // One skin draws its song buttons with style 4, the others with 3. The switch button below
    // takes 0 under every skin.
    const int songStyle = gstrActiveSkin == QLatin1String("Za Reve Zariro") ? 4 : 3;
    for (int i = 1; i <= kNewSongsPerPage; ++i)
        SkinButton(form, form->cmdNewTrack[i], first, std::nullopt, 0, 0, 12, 4, songStyle);
    SkinButton(form, form->cmdViewCDs, first, std::nullopt, 3, 3, 10, 0, 0);
    ClearStatus();
}

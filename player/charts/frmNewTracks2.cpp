/*
 * Shows the recently added CDs eight to a page and opens the album page of the touched cover.
 * ScrollAlbums copies rows of the global gNewCDRows into the slots and leaves album, file, artist
 * and band in widget Tags, from which OpenAlbumSlot later builds the selection. Pointer moves
 * arrive through eventFilter, which keeps one frame lit by way of mintHighlightedSlot. With cover
 * animation on, a touch hides the slots, flies a copy of the cover, opens the album and then
 * restores the widgets from m_beforeFly, so hiding and restoring must stay paired.
 */
#include "player/charts/frmNewTracks2.h"

#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "platform/SkinnedButton.h"
#include "platform/Slider.h"
#include "platform/Twips.h"
#include "platform/WinColor.h"
#include "player/base/PlayerInput.h"
#include "player/charts/ChartsState.h"
#include "player/charts/ChartsWidgets.h"
#include "player/charts/NewTracksLoader.h"
#include "player/shell/AlbumPageScreen.h"
#include "player/shell/Navigation.h"
#include "player/base/ScreenInterface.h"
#include "player/base/ScreenRegistry.h"
#include "player/shell/ShellState.h"
#include "player/base/ShellWidgets.h"
#include "player/shell/modMDIHost.h"
#include "skins/CoverRendering.h"
#include "skins/ScreenAnimation.h"
#include "skins/SkinButton.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinPaths.h"
#include "skins/SkinPictures.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPointer>

namespace {

// Set by the constructor and nulled by QPointer when the form is destroyed. The skin step reaches
// the form through it, because the registered function captures nothing.
QPointer<frmNewTracks2> gForm;

// Windows colour order, 0x00BBGGRR: green and red are full and blue is zero. Read as RGB the same
// number would be cyan.
constexpr qint64 kYellow = 0x00FFFF;
// Identifies this screen's flight. Registering, unregistering and AnimateScreen must use the same
// number.
constexpr int kNewCDsFlight = 11;

// Builds one caption with its shadow. The shadow gets the name with a 2 added, so lblArtist is
// paired with lblArtist2, and both share font and wrapping so that their lines break alike.
LabelPair SlotLabel(QWidget* frame, const QString& name, int i, const QRect& twips, Qt::Alignment alignment)
{
    LabelPair pair = MakeLabelPair(frame, name, twips, QString(), 8.25, true, alignment, i);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    pair.Text->setFont(font);
    pair.Shadow->setFont(font);
    pair.Text->setWordWrap(true);
    pair.Shadow->setWordWrap(true);
    pair.Shadow->setObjectName(name + QLatin1Char('2'));
    pair.SetTextColour(kYellow);
    return pair;
}

// The first of base.bmp, .jpg, .gif that loads; a missing one leaves the picture.
void LoadSkinPicture(QLabel* target, const QString& base)
{
    const QPixmap picture = SkinPicture(base);
    if (!picture.isNull())
        target->setPixmap(picture);
}

void PlayFocusSound()
{
    SkinnedButton::playSound(ProgramFile(QStringLiteral("focus.wav")));
}

NewTracksLayout NewCDsLayout()
{
    NewTracksLayout l;
    l.formName = QStringLiteral("frmNewTracks2");
    l.perPage = kNewCDsPerPage;
    l.switchName = QStringLiteral("cmdViewSongs");
    l.switchCaption = QStringLiteral("VIEW INDIVIDUAL NEW SONGS");
    l.pageUpTop = 840;
    l.pageDownTop = 5550;
    l.sliderName = QStringLiteral("sldArtists");
    l.sliderTwips = QRect(11340, 2070, 1200, 3450);
    return l;
}

} // namespace

frmNewTracks2::frmNewTracks2(QWidget* parent) : NewTracksForm(parent, NewCDsLayout())
{
    gForm = this;
    sldArtists = PageSlider();
    cmdViewSongs = SwitchButton();
    // The three play buttons are never offered here: a new CD is played
    // from the album page its cover opens.
    for (QWidget* button : {cmdPlaySearch, cmdAddToTopSearch, cmdPlayNow, cmdViewSongs, cmdPageUp, cmdPageDown})
        button->installEventFilter(this);
    connect(cmdViewSongs, &QAbstractButton::clicked, this, &frmNewTracks2::cmdViewSongs_Click);
    // The slider reports its own pointer moves, so going from a cover to the slider also puts out
    // the highlight.
    connect(sldArtists, &Slider::mouseMoved, this, [this] { ResetAlbumFrames(); });
    BuildSlots();
    picAniAlbum = new QLabel(this);
    picAniAlbum->setObjectName(QStringLiteral("picAniAlbum"));
    picAniAlbum->setGeometry(TwipsRect(840, 9420, 2025, 2025));
    picAniAlbum->setScaledContents(true);
    picAniAlbum->hide();
    // Needs the flight picture and the cover of slot 1, so it comes after both have been made.
    RegisterAnimatedScreen(kNewCDsFlight, {this, picAniAlbum, picAlbum[1]});
    AttachNewTracksForm(this);
    RegisterSkinStep(SkinStep::NewTracks2, [](bool first) { ApplyNewTracks2Skin(first); });
    // Comes last because it goes through the frames and covers made above and finds the form
    // through gForm.
    ApplyNewTracks2Skin(true);
}

frmNewTracks2::~frmNewTracks2()
{
    DetachNewTracksForm(this);
    // Both registrations belong to the form in gForm, so an older form destroyed after a newer one
    // was built leaves them alone.
    if (gForm == this) {
        RegisterSkinStep(SkinStep::NewTracks2, {});
        UnregisterAnimatedScreen(kNewCDsFlight);
    }
}

void frmNewTracks2::BuildSlots()
{
    for (int i = 1; i <= kNewCDsPerPage; ++i) {
        // Four columns and two rows. Slot 7 gives c = 6 % 4 = 2 and r = 6 / 4 = 1, so its frame
        // starts at x = 540 + 5400 = 5940 and y = 840 + 3060 = 3900 twips.
        const int c = (i - 1) % 4, r = (i - 1) / 4;
        const int x = 540 + 2700 * c, y = 840 + 3060 * r;
        auto* frame = new QFrame(this);
        frame->setObjectName(QStringLiteral("frmAlbum"));
        frame->setProperty("Index", i);
        frame->setGeometry(TwipsRect(x, y, 2535, 2835));
        // Without mouse tracking Qt sends move events only while a button is held, and the
        // highlight would not follow a bare pointer.
        frame->setMouseTracking(true);
        frame->installEventFilter(this);
        frmAlbum[i] = frame;
        auto* picture = new QLabel(frame);
        picture->setObjectName(QStringLiteral("imgFrame"));
        picture->setProperty("Index", i);
        picture->setGeometry(0, 0, frame->width(), frame->height());
        picture->setScaledContents(true);
        picture->setMouseTracking(true);
        picture->installEventFilter(this);
        imgFrame[i] = picture;
        lblArtist[i] = SlotLabel(frame, QStringLiteral("lblArtist"), i, QRect(60, 60, i == 1 ? 2400 : 2490, 240),
                                 Qt::AlignLeft | Qt::AlignVCenter);
        lblAlbum[i] = SlotLabel(frame, QStringLiteral("lblAlbum"), i, QRect(60, 2340, 2355, 450), Qt::AlignCenter);

        // The cover is a child of the form, not of the frame, so it stays visible when the frames
        // are switched off. The offset of 240 and 300 twips sets it inside the frame's area.
        auto* cover = new ClickLabel(this);
        cover->setObjectName(QStringLiteral("picAlbum"));
        cover->setProperty("Index", i);
        cover->setGeometry(TwipsRect(x + 240, y + 300, 2025, 2025));
        cover->setScaledContents(true);
        cover->setMouseTracking(true);
        cover->installEventFilter(this);
        connect(cover, &ClickLabel::clicked, this, [this, i] { picAlbum_Click(i); });
        picAlbum[i] = cover;
        // Touches the frame, the cover and both captions of the slot, so it has to follow their
        // creation.
        SetSlotVisible(i, false);
    }
}

// Turns pointer events over a cover or frame picture into the highlight. A move handled here stops
// by returning true, while an Enter event still goes on to the widget.
bool frmNewTracks2::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        for (int i = 1; i <= kNewCDsPerPage; ++i) {
            if (watched == picAlbum[i] || watched == imgFrame[i]) {
                picAlbum_MouseMove(i);
                return event->type() == QEvent::MouseMove;
            }
            // A caption keeps the highlight where it is.
            if (watched == frmAlbum[i])
                return event->type() == QEvent::MouseMove;
        }
        // Moving onto a page button puts the highlight out, and the event then goes on to the base
        // filter as usual.
        if (watched == cmdPageUp || watched == cmdPageDown)
            ResetAlbumFrames();
    }
    return ScreenBase::eventFilter(watched, event);
}

void frmNewTracks2::SetSlotVisible(int i, bool visible)
{
    // The captions lie in the frame: a hidden frame hides them too.
    frmAlbum[i]->setVisible(visible && gblnShowAlbumCoverFrames);
    picAlbum[i]->setVisible(visible);
    lblArtist[i].SetVisible(visible);
    lblAlbum[i].SetVisible(visible);
}

void frmNewTracks2::ShowNewList(const NewTracksLoad& load)
{
    ShowFirstPage(glngNewCDPageCount, load.firstLetter);
    // Eight CDs fill one page exactly, so the paging controls first appear with the ninth.
    SetPagingVisible(load.view == kNewCDsView && gNewCDRows.size() > size_t(kNewCDsPerPage));
    const bool none = load.listedSongs == 0;
    lblStatus.SetCaption(none ? NoCDsText(load.days) : QString());
    lblStatus.SetVisible(none);
}

void frmNewTracks2::ScrollAlbums(qint64 page)
{
    sldArtists->setValue(double(page));
    QString letter;
    const qint64 first = FirstRowOfPage(page, kNewCDsPerPage);
    for (int i = 1; i <= kNewCDsPerPage; ++i) {
        // With 9 as the page's first row, slot 2 shows row 10, at position 9 of the vector. A row
        // past the end becomes a blank one, which hides the slot.
        const qint64 row = first + i - 1;
        const bool exists = page >= 1 && row >= 1 && row <= qint64(gNewCDRows.size());
        const NewCDRow cd = exists ? gNewCDRows[size_t(row - 1)] : NewCDRow{};
        if (i == 1)
            letter = ThumbLetter(cd.Artist);
        // A slot counts as blank only when artist, file name and album are all empty, so a CD that
        // lacks just the artist is still shown.
        if (cd.Artist.isEmpty() && cd.FileName.isEmpty() && cd.Album.isEmpty()) {
            SetSlotVisible(i, false);
            continue;
        }
        picAniAlbum->hide();
        RenderAlbumCover2(picAlbum[i], cd.FileName, cd.Album);
        const NewCDCaptions captions = NewCDSlotCaptions(cd, gblnReverseNames, gblnUseAllCaps);
        lblAlbum[i].SetCaption(captions.album);
        lblArtist[i].SetCaption(captions.artist);
        SetSlotVisible(i, true);
        // Cover and frame are siblings on the form, and raising the cover keeps the frame from
        // painting over it.
        picAlbum[i]->raise();
        // What a touch hands the album page.
        frmAlbum[i]->setProperty("Tag", cd.Album);
        picAlbum[i]->setProperty("Tag", cd.FileName);
        lblAlbum[i].Text->setProperty("Tag", QString());
        // Artist and band are kept in Tags because the captions cannot be read back reliably: the
        // settings may reverse the names or put them in capitals.
        lblArtist[i].Text->setProperty("Tag", cd.Artist);
        lblArtist[i].Shadow->setProperty("Tag", cd.BandName);
    }
    lblPage->setText(QString::number(page));
    ShowPageThumb(letter);
}

void frmNewTracks2::picAlbum_MouseMove(int index)
{
    // Only a change of slot plays the sound and loads pictures, so a pointer wandering inside one
    // cover does neither.
    if (index != mintHighlightedSlot) {
        if (gblnMouseOverSound)
            PlayFocusSound();
        // Puts the frames back to the plain texture and sets mintHighlightedSlot to 0, so it must
        // run before the new frame is lit and before the new index is stored. Going from slot 2 to
        // slot 5 thus ends with 5 alone lit.
        ResetAlbumFrames();
        LoadSkinPicture(imgFrame[index], QStringLiteral("AlbumFrameTextureNew2"));
    }
    mintHighlightedSlot = index;
}

void frmNewTracks2::ResetAlbumFrames()
{
    // With nothing lit the picture loading is skipped, which matters because this runs on pointer
    // moves.
    if (mintHighlightedSlot != 0) {
        for (int i = 1; i <= kNewCDsPerPage; ++i)
            LoadSkinPicture(imgFrame[i], QStringLiteral("AlbumFrameTextureNew"));
        mintHighlightedSlot = 0;
    }
    PlayerActivity(false);
}

void frmNewTracks2::Form_MouseMove()
{
    ResetAlbumFrames();
}

void frmNewTracks2::PageButtonTail()
{
    picAniAlbum->hide();
    PlayerActivity(true);
    ClearStatus();
}

void frmNewTracks2::sldArtists_Change()
{
    SliderChanged();
}

void frmNewTracks2::sldArtists_Scroll()
{
    SliderTracking();
}

qint64 frmNewTracks2::RowCount() const
{
    return qint64(gNewCDRows.size());
}

QString frmNewTracks2::RowArtist(qint64 row) const
{
    // Row numbers start at 1, and the caller keeps them within RowCount(), as nothing is checked
    // here.
    return gNewCDRows[size_t(row - 1)].Artist;
}

void frmNewTracks2::OnSliderTracking()
{
    picAniAlbum->hide();
}

void frmNewTracks2::cmdViewSongs_Click()
{
    SwitchNewTracksView(kNewSongsView);
}

void frmNewTracks2::picAlbum_Click(int index)
{
    // The flight runs first, then the album page opens and this form hides. Only then are the
    // slots made visible again, so they do not reappear before the form has gone. With animation
    // off the slots are left alone throughout.
    if (gblnAnimateCovers) {
        HideAlbumSlots();
        DrawAnimatedCover(index);
        AnimateScreen(index, kNewCDsFlight);
    }
    OpenAlbumSlot(index);
    if (gblnAnimateCovers)
        ShowAlbumSlots();
    picAniAlbum->hide();
    ClearStatus();
}

void frmNewTracks2::HideAlbumSlots()
{
    m_beforeFly.clear();
    QList<QWidget*> flown{sldArtists, cmdPageDown, cmdPageUp, cmdViewSongs, frmMain, lnResults,
                          lblSearchResults.Text, lblSearchResults.Shadow};
    for (int i = 1; i <= kNewCDsPerPage; ++i)
        flown << picAlbum[i] << frmAlbum[i];
    for (QWidget* widget : flown) {
        // The state has to be recorded before hide() changes it. isVisibleTo(this) gives the
        // widget's state within the form even if the form is off screen, so an empty slot or a
        // switched-off frame is put back hidden.
        m_beforeFly.insert(widget, widget->isVisibleTo(this));
        widget->hide();
    }
    // These two are hidden without being recorded, so the restore does not bring them back.
    cmdPlaySearch->hide();
    cmdAddToTopSearch->hide();
}

void frmNewTracks2::DrawAnimatedCover(int index)
{
    picAniAlbum->hide();
    // The copy is rendered from the file and album Tags that ScrollAlbums left on the slot, so the
    // slot must have been filled.
    RenderAlbumCover2(picAniAlbum, picAlbum[index]->property("Tag").toString(),
                      frmAlbum[index]->property("Tag").toString());
    // The flight starts on the touched cover, wherever the canvas puts it.
    picAniAlbum->setGeometry(picAlbum[index]->geometry());
    picAniAlbum->show();
}

void frmNewTracks2::OpenAlbumSlot(int index)
{
    AlbumSelection selection;
    selection.artist = lblArtist[index].Text->property("Tag").toString();
    selection.album = frmAlbum[index]->property("Tag").toString();
    selection.fileName = picAlbum[index]->property("Tag").toString();
    selection.bandName = lblArtist[index].Shadow->property("Tag").toString();
    selection.year = lblAlbum[index].Text->property("Tag").toString();
    // BACK and the album page's return come back here.
    gfrmCurrentScreen = objectName();
    if (gblnMouseClickSound)
        PlayFocusSound();
    if (auto* albumPage = ScreenOf<SelectedAlbumScreen>()) {
        // The page is filled before it is placed and shown, so it appears with the chosen album
        // already set.
        albumPage->FillForAlbum(selection);
        if (QWidget* page = albumPage->PageWidget()) {
            PlaceScreen(page, 0, 0);
            page->show();
        }
        PushScreenHistory(QStringLiteral("frmAlbumSelected"));
    }
    ResetMDIHostButtons();
    hide();
}

void frmNewTracks2::ShowAlbumSlots()
{
    ClearDrawingSurface(this);
    picAniAlbum->hide();
    // Each widget gets back its own recorded state, so the order of the hash does not matter.
    // Clearing the map afterwards means a second call restores nothing.
    for (auto it = m_beforeFly.cbegin(); it != m_beforeFly.cend(); ++it)
        it.key()->setVisible(it.value());
    m_beforeFly.clear();
}

// --- Skin --------------------------------------------------------------------------

void ApplyNewTracks2Skin(bool first)
{
    frmNewTracks2* form = gForm;
    if (!form)
        return;
    form->ApplySharedSkin(first);

    for (int i = 1; i <= kNewCDsPerPage; ++i) {
        // A frame depends on the setting and on its slot being filled, judged by the cover. At the
        // constructor's call the covers are still hidden, so no frame shows yet.
        if (gblnShowAlbumCoverFrames) {
            if (first)
                LoadSkinPicture(form->imgFrame[i], QStringLiteral("AlbumFrameTextureNew"));
            // Only a filled slot shows its frame.
            form->frmAlbum[i]->setVisible(form->picAlbum[i]->isVisibleTo(form));
        } else {
            // Hiding the frame takes the captions inside it along and leaves the bare cover.
            form->frmAlbum[i]->hide();
        }
    }
    SkinButton(form, form->cmdViewSongs, first, std::nullopt, 3, 3, 7, 0, 0);
    ClearStatus();
}

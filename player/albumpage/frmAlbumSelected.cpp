/*
 * Puts the album page on screen: cover and album texts at the left, eight track slots at the
 * right, and below them the comment and the action buttons of the selected track. The listing lies
 * in lstTitles; RenderTrackSlot turns one of its rows into slot contents through ListSlotContent,
 * and ShowTrackSlot or EmptyTrackSlot brings the result to the controls. Page turns and letter
 * jumps release the selection first, then redraw the slots, with Page and TopTrack holding the
 * position. Slots and rows count from 1, while the containers behind them count from 0. A touched
 * title goes through cmdTitle_Click, which notes the slot and then either plays at once or offers
 * the action buttons.
 */
#include "player/albumpage/frmAlbumSelected.h"
#include "player/base/SongMarks.h"

#include "common/PlayerSettings.h"
#include "common/ProgramContext.h"
#include "common/SqlText.h"
#include "common/TextHelpers.h"
#include "common/cToolTip.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "platform/Twips.h"
#include "platform/WinColor.h"
#include "player/albumpage/AlbumPage.h"
#include "player/albumpage/AlbumPageState.h"
#include "player/looks/ButtonLookMenu.h"
#include "player/queue/QueueStore.h"
#include "player/shell/ArtistsScreen.h"
#include "player/shell/CoverBrowserScreen.h"
#include "player/shell/Navigation.h"
#include "player/base/ScreenRegistry.h"
#include "player/shell/ShellState.h"
#include "player/base/ShellWidgets.h"
#include "player/shell/modMDIHost.h"
#include "player/base/PlayerInput.h"
#include "player/queue/QueueState.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

#include <algorithm>

namespace {

// Layout on the screen host, in twips.
constexpr int kSlotTop = 240;
// Slots start 660 twips apart and are 570 high, so 90 stay free between them. Slot 8 starts at 240
// + 7 * 660 = 4860 and ends at 5430, clear of the comment at 5700.
constexpr int kSlotPitch = 660;
constexpr int kSlotHeight = 570;
constexpr int kTrackLeft = 5760;
constexpr int kTrackWidth = 480;
// The columns of a slot are chained with gaps of 60: the track number ends at 5760 + 480 = 6240,
// the title at 6300 + 5400 = 11700, and the marks follow at 11760.
constexpr int kTitleLeft = 6300;
constexpr int kTitleWidth = 5400;
constexpr int kMarkLeft = 11760;
constexpr int kCommentTop = 5700;
constexpr int kCommentHeight = 1500;
// The wide comment ends at 5760 + 4275 = 10035, just before the queue buttons at 10140. The narrow
// one ends at 8715 and leaves room for the play now button, which takes 8775 to 9975.
constexpr int kCommentWideTwips = 4275;
constexpr int kCommentNarrowTwips = 2955;

// Colours of the page before a skin sets its own.
constexpr qint64 kBackColour = 0x1A0F0B;   // deep navy
constexpr qint64 kTextColour = 0xEAF1F4;
constexpr qint64 kShadowColour = 0x000000;
// The bytes run blue, green, red, as in Windows colour values: this gold is red E9, green B9, blue
// 49. FromWinColor turns them round for Qt.
constexpr qint64 kAccentColour = 0x49B9E9; // gold
constexpr qint64 kMutedColour = 0xB59A8E;

// Builds a caption label from a rectangle in twips. The object name matters beyond debugging,
// because BuildControls finds the look menu of a label by it. Plain text keeps a title that
// contains markup characters from being rendered as rich text.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QRect& twips, qint64 colour = kTextColour,
                  int pointSize = 10, bool bold = false)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    label->setTextFormat(Qt::PlainText);
    QFont font(QStringLiteral("Liberation Sans"), pointSize);
    font.setBold(bold);
    label->setFont(font);
    // The colour is the palette's, which the look menus and the skin set.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, FromWinColor(colour));
    label->setPalette(palette);
    return label;
}

// Makes a label that serves as a text store only: the tip text and the comment of a slot are kept
// in such labels and read back on mouse move and on click.
QLabel* MakeHidden(QWidget* parent, const QString& name, const QString& text = QString())
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->hide();
    return label;
}


} // namespace

frmAlbumSelected::frmAlbumSelected(QWidget* parent) : ScreenBase(parent, 0, 0)
{
    setObjectName(QStringLiteral("frmAlbumSelected"));
    // The controls have to exist before the handlers connect to them and before the skin is
    // applied to them.
    BuildControls();
    WireHandlers();
    for (QWidget* container : {static_cast<QWidget*>(this), picAll, picSelected})
        abmContainerSubclass(container);
    ApplyAlbumSelectedSkin(true);
    gblnSelectingTitle = false;
    // The registered step holds a pointer to this page, so it must not outlive it; the destructor
    // puts an empty step in its place.
    RegisterSkinStep(SkinStep::AlbumSelected, [this](bool) { ApplyAlbumSelectedSkin(false); });
}

frmAlbumSelected::~frmAlbumSelected()
{
    RegisterSkinStep(SkinStep::AlbumSelected, {});
}

void frmAlbumSelected::FillForAlbum(const AlbumSelection& selection)
{
    OpenAlbumPage(selection);
}

void frmAlbumSelected::FillForArtist(const QString& artist)
{
    FillPageForArtist(artist);
}

void frmAlbumSelected::ShowTrack(const QString& fileName)
{
    // The song itself is looked for, not its caption: a caption carries the
    // duration, capitals or doubled ampersands the listing gave it.
    const auto listed = std::find_if(lstTitles.begin(), lstTitles.end(),
                                     [&](const TitleListRow& row) { return row.FileName == fileName; });
    if (fileName.isEmpty() || listed == lstTitles.end())
        return;
    // The list index counts from 0 and the pages from 1: index 17, the 18th song, gives 17 / 8 + 1
    // = page 3. Pages are only turned forwards here, so the page has to stand at or before the
    // song's own.
    const int page = static_cast<int>(listed - lstTitles.begin()) / kRowsPerPage + 1;
    // The test against MaxPage also ends the loop: on the last page a page down no longer
    // advances, and the loop would otherwise run on for ever.
    while (Page() < page && Page() < MaxPage())
        cmdPageDown_Click();
    for (int slot = 1; slot <= gintTitlesPerPage && slot <= 8; ++slot) {
        // An emptied slot is hidden but keeps its old file name, so the name alone could match a
        // song that is no longer shown. isVisibleTo asks about the button itself and also works
        // while the page is still hidden.
        const bool match = cmdTitle(slot)->isVisibleTo(this) && SlotFileName(slot) == fileName;
        SetSlotPressed(slot, match && !gblnOneClickPlay);
        // With one-click play a click starts the play action, so merely showing a track must
        // neither press the button nor click it.
        if (match && !gblnOneClickPlay) {
            // A set flag would make cmdTitle_Click skip the selection.
            gblnSelectingTitle = false;
            cmdTitle_Click(slot);
        }
    }
}

void frmAlbumSelected::BuildControls()
{
    setGeometry(TwipsRect(0, 0, kScreenHostWidthTwips, kScreenHostHeightTwips));
    // A child widget does not paint its own background by default; without this the window colour
    // set below would not show.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, FromWinColor(kBackColour));
    setPalette(pal);

    picSelected = new QWidget(this);
    picSelected->setObjectName(QStringLiteral("picSelected"));
    // As wide as the space left of the track numbers, for the strip's arrows.
    picSelected->setGeometry(TwipsRect(120, 120, 5640, 8700));
    // Shares its corner with picSelected and is made later, so it lies over it when shown; it
    // starts hidden.
    picAll = new QWidget(this);
    picAll->setObjectName(QStringLiteral("picAll"));
    picAll->setGeometry(TwipsRect(120, 120, 5400, 8700));
    picAll->hide();

    picFrmAlbumSelected = new QWidget(picSelected);
    picFrmAlbumSelected->setObjectName(QStringLiteral("picFrmAlbumSelected"));
    picFrmAlbumSelected->setGeometry(TwipsRect(780, 0, 3840, 3840));
    imgAlbumSelectedFrame = new QLabel(picFrmAlbumSelected);
    imgAlbumSelectedFrame->setObjectName(QStringLiteral("imgAlbumSelectedFrame"));
    imgAlbumSelectedFrame->setGeometry(picFrmAlbumSelected->rect());
    imgAlbumSelectedFrame->setStyleSheet(
        QStringLiteral("border: 3px solid %1;").arg(FromWinColor(kAccentColour).name()));
    // Lies 60 twips inside the frame on each side (840 - 780, and 3720 against 3840) and is
    // created after it, so the cover sits on top and the border stays visible around it.
    picAlbumSelected = new QLabel(picSelected);
    picAlbumSelected->setObjectName(QStringLiteral("picAlbumSelected"));
    picAlbumSelected->setGeometry(TwipsRect(840, 60, 3720, 3720));
    picAlbumSelected->setScaledContents(true);

    // Captions come in pairs: the shadow is made first and 15 twips further right and down, so the
    // coloured label, made second, is stacked above it. Both must be given the same text,
    // alignment and visibility, or the shadow shows through on its own.
    lblAlbumTitle2 = MakeLabel(picSelected, QStringLiteral("lblAlbumTitle2"), {135, 3915, 5160, 480}, kShadowColour, 14, true);
    lblAlbumTitle = MakeLabel(picSelected, QStringLiteral("lblAlbumTitle"), {120, 3900, 5160, 480}, kAccentColour, 14, true);
    lblArtist2 = MakeLabel(picSelected, QStringLiteral("lblArtist2"), {135, 4335, 5160, 420}, kShadowColour, 12, true);
    lblArtist = MakeLabel(picSelected, QStringLiteral("lblArtist"), {120, 4320, 5160, 420}, kTextColour, 12, true);
    lblYear2 = MakeLabel(picSelected, QStringLiteral("lblYear2"), {135, 4755, 5160, 360}, kShadowColour, 10);
    lblYear = MakeLabel(picSelected, QStringLiteral("lblYear"), {120, 4740, 5160, 360}, kMutedColour, 10);
    for (QLabel* l : {lblAlbumTitle, lblAlbumTitle2, lblArtist, lblArtist2, lblYear, lblYear2})
        l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    cmdPlayAlbum = MakeButton(picSelected, QStringLiteral("cmdPlayAlbum"), QStringLiteral("ADD ENTIRE ALBUM TO QUEUE"),
                              {450, 5160, 4500, 480});
    cmdViewAllTitles = MakeButton(picSelected, QStringLiteral("cmdViewAllTitles"), QStringLiteral("VIEW ALL TITLES"),
                                  {450, 5700, 4500, 480});
    cmdPlayAlbum->hide();
    cmdViewAllTitles->hide();

    lblArtistSmall2 = MakeLabel(this, QStringLiteral("lblArtistSmall2"), {5775, 15, 7200, 240}, kShadowColour, 9, true);
    lblArtistSmall = MakeLabel(this, QStringLiteral("lblArtistSmall"), {5760, 0, 7200, 240}, kAccentColour, 9, true);
    lblArtistSmall->hide();
    lblArtistSmall2->hide();

    for (int slot = 1; slot <= 8; ++slot)
        BuildTrackSlot(slot);

    cmdPageUp = MakeButton(this, QStringLiteral("cmdPageUp"), QString(), {12480, 240, 720, 1200});
    cmdPageDown = MakeButton(this, QStringLiteral("cmdPageDown"), QString(), {12480, 4200, 720, 1200});
    cmdPageUp->hide();
    cmdPageDown->hide();

    lblComments2 = MakeLabel(this, QStringLiteral("lblComments2"), {kTrackLeft + 15, kCommentTop + 15, kCommentWideTwips, kCommentHeight}, kShadowColour, 10);
    lblComments = MakeLabel(this, QStringLiteral("lblComments"), {kTrackLeft, kCommentTop, kCommentWideTwips, kCommentHeight}, kTextColour, 10);
    for (QLabel* l : {lblComments, lblComments2}) {
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    cmdPlayNow = MakeButton(this, QStringLiteral("cmdPlayNow"), QStringLiteral("PLAY NOW!!"),
                            {kTrackLeft + kCommentNarrowTwips + 60, kCommentTop, 1200, 1200});
    cmdPlay = MakeButton(this, QStringLiteral("cmdPlay"), QStringLiteral("ADD SONG TO QUEUE"), {10140, kCommentTop, 3060, 660});
    cmdAddToTop = MakeButton(this, QStringLiteral("cmdAddToTop"), QStringLiteral("ADD SONG TO TOP OF QUEUE"),
                             {10140, kCommentTop + 780, 3060, 660});
    HideActionButtons();

    const QString added = QStringLiteral("Your Selection Has Been Successfully Added To The Queue");
    lblAddSuccess2 = MakeLabel(this, QStringLiteral("lblAddSuccess2"), {kTrackLeft + 15, 7395, 7440, 420}, kShadowColour, 11, true);
    lblAddSuccess = MakeLabel(this, QStringLiteral("lblAddSuccess"), {kTrackLeft, 7380, 7440, 420}, kAccentColour, 11, true);
    for (QLabel* l : {lblAddSuccess, lblAddSuccess2}) {
        l->setText(added);
        l->hide();
    }
    cmdOrderBy = MakeButton(this, QStringLiteral("cmdOrderBy"), QStringLiteral("SORT BY TRACK NUMBER"), {kTrackLeft, 7980, 3600, 600});
    cmdOrderBy->hide();

    BuildAlbumPlaces();
    BuildAlbumMenus();
    // A label has no clicked signal, so presses on the cover are taken from the event filter.
    picAlbumSelected->installEventFilter(this);
    // The captions of the label groups open their look menus.
    for (QLabel* label : findChildren<QLabel*>()) {
        // The tag set here is what eventFilter tests on a press. The search covers the labels that
        // exist at this moment, so a label with a look menu has to be created before this loop.
        if (!albumpage::LabelMenuOf(label->objectName()).isEmpty()) {
            label->setProperty("LookLabel", true);
            label->installEventFilter(this);
        }
    }
}

// Creates the controls of one slot, hidden until ShowTrackSlot fills them. The Index property
// carries the slot number to handlers that only receive the widget.
void frmAlbumSelected::BuildTrackSlot(int slot)
{
    // Slot 1 starts at 240 and slot 3 at 240 + 2 * 660 = 1560.
    const int top = kSlotTop + (slot - 1) * kSlotPitch;
    const QString n = QString::number(slot);
    lblTrack2.at(slot) = MakeLabel(this, QStringLiteral("lblTrack2_") + n, {kTrackLeft + 15, top + 15, kTrackWidth, kSlotHeight}, kShadowColour, 11, true);
    lblTrack.at(slot) = MakeLabel(this, QStringLiteral("lblTrack_") + n, {kTrackLeft, top, kTrackWidth, kSlotHeight}, kAccentColour, 11, true);
    for (QLabel* l : {lblTrack(slot), lblTrack2(slot)}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setProperty("Index", slot);
        l->hide();
    }
    // The eight buttons share one object name and differ by their Index; eventFilter relies on
    // both.
    cmdTitle.at(slot) = MakeButton(this, QStringLiteral("cmdTitle"), QString(), {kTitleLeft, top, kTitleWidth, kSlotHeight});
    cmdTitle(slot)->setProperty("Index", slot);
    cmdTitle(slot)->hide();
    lblSongInfo.at(slot) = MakeHidden(this, QStringLiteral("lblSongInfo_") + n);
    lblSongComment.at(slot) = MakeHidden(this, QStringLiteral("lblSongComment_") + n);

    auto mark = [&](const QString& name, int left, const QPixmap& picture) {
        auto* label = new QLabel(this);
        label->setObjectName(name + n);
        label->setGeometry(TwipsRect(left, top + 60, 210, 180));
        label->setPixmap(picture);
        label->setProperty("Index", slot);
        label->hide();
        return label;
    };
    picLyrics.at(slot) = mark(QStringLiteral("picLyrics_"), kMarkLeft, SongMarkPicture(SongMark::Lyrics));
    // Takes the same place as the plain lyrics mark and is made after it, so it covers that mark
    // if both are shown.
    picLyricsSynch.at(slot) = mark(QStringLiteral("picLyricsSynch_"), kMarkLeft, SongMarkPicture(SongMark::SynchronizedLyrics));
    picVideo.at(slot) = mark(QStringLiteral("picVideo_"), kMarkLeft + 240, SongMarkPicture(SongMark::Video));

    picRatings.at(slot) = new QWidget(this);
    picRatings(slot)->setObjectName(QStringLiteral("picRatings_") + n);
    // Starts 30 twips below the small marks, which end at top + 240, and ends at top + 540, still
    // inside the slot height of 570.
    picRatings(slot)->setGeometry(TwipsRect(kMarkLeft, top + 270, 660, 270));
    picRatings(slot)->hide();
    imgRatings.at(slot) = new QLabel(picRatings(slot));
    imgRatings(slot)->setObjectName(QStringLiteral("imgRatings_") + n);
    imgRatings(slot)->setGeometry(picRatings(slot)->rect());
    imgRatings(slot)->setScaledContents(true);
}

void frmAlbumSelected::WireHandlers()
{
    for (int slot = 1; slot <= 8; ++slot) {
        connect(cmdTitle(slot), &QAbstractButton::clicked, this, [this, slot] { cmdTitle_Click(slot); });
        // Without tracking, Qt reports mouse moves only while a button is held, and the balloon
        // tip would not appear on hovering.
        cmdTitle(slot)->setMouseTracking(true);
        cmdTitle(slot)->installEventFilter(this);
    }
    connect(cmdPlay, &QAbstractButton::clicked, this, [this] { cmdPlay_Click(); });
    connect(cmdAddToTop, &QAbstractButton::clicked, this, [this] { cmdAddToTop_Click(); });
    connect(cmdPlayNow, &QAbstractButton::clicked, this, [this] { cmdPlayNow_Click(); });
    connect(cmdPlayAlbum, &QAbstractButton::clicked, this, [this] { cmdPlayAlbum_Click(); });
    connect(cmdPageDown, &QAbstractButton::clicked, this, [this] { cmdPageDown_Click(); });
    connect(cmdPageUp, &QAbstractButton::clicked, this, [this] { cmdPageUp_Click(); });
    connect(cmdOrderBy, &QAbstractButton::clicked, this, [this] { cmdOrderBy_Click(); });
    connect(cmdViewAllTitles, &QAbstractButton::clicked, this, [this] { cmdViewAllTitles_Click(); });
    WireAlbumPlaces();
}

QString frmAlbumSelected::SlotFileName(int slot) const
{
    // Slots count from 1 and the stored names from 0. A slot outside 1 to 8 reads as an empty name
    // instead of going past the array.
    return slot >= 1 && slot <= 8 ? m_slotFiles.at(static_cast<size_t>(slot - 1)) : QString();
}

void frmAlbumSelected::SetSlotFileName(int slot, const QString& fileName)
{
    if (slot >= 1 && slot <= 8)
        m_slotFiles.at(static_cast<size_t>(slot - 1)) = fileName;
}

bool frmAlbumSelected::IsSlotPressed(int slot) const
{
    return abmGetValue(cmdTitle(slot)) != 0;
}

void frmAlbumSelected::SetSlotPressed(int slot, bool pressed)
{
    abmSetValue(cmdTitle(slot), pressed ? 1 : 0);
}

void frmAlbumSelected::ReleaseTrackButtons()
{
    for (int slot = cmdTitle.lbound(); slot <= cmdTitle.ubound(); ++slot)
        SetSlotPressed(slot, false);
}

void frmAlbumSelected::SetCommentWidth(int twips)
{
    for (QLabel* l : {lblComments, lblComments2})
        l->resize(TwipsToPixels(twips), l->height());
}

int frmAlbumSelected::CommentWidth() const
{
    // Compares in pixels, the unit the label stores, because a conversion back to twips could be
    // off by rounding. Any width other than the narrow one counts as wide.
    return lblComments->width() == TwipsToPixels(kCommentNarrowTwips) ? kCommentNarrowTwips : kCommentWideTwips;
}

void frmAlbumSelected::HideActionButtons()
{
    cmdPlay->hide();
    cmdPlayNow->hide();
    cmdAddToTop->hide();
}

// ---- Track slots ------------------------------------------------------------

void frmAlbumSelected::ShowTrackSlot(int slot, const TrackSlotContent& c)
{
    // The slot's tip described the song it held before.
    ForgetBalloonTip(cmdTitle(slot));
    // Two captions are set: the one the button library draws, and the button's own text, which
    // cmdTitle_MouseMove later uses as the tip's title.
    abmSetCaption(cmdTitle(slot), c.caption);
    cmdTitle(slot)->setText(c.ownCaption);
    SetSlotFileName(slot, c.fileName);
    picLyricsSynch(slot)->setVisible(c.lyricsSynch);
    picLyrics(slot)->setVisible(c.lyrics);
    picVideo(slot)->setVisible(c.video);
    // Hidden first, so a song without a rating does not keep the mark of the song shown before it.
    picRatings(slot)->hide();
    if (!c.ratingPicture.isEmpty()) {
        const QPixmap picture(QDir(ProgramFolder()).filePath(c.ratingPicture));
        if (!picture.isNull())
            imgRatings(slot)->setPixmap(picture);
        picRatings(slot)->show();
    }
    lblSongInfo(slot)->setText(c.info);
    lblSongComment(slot)->setText(c.comment);
    cmdTitle(slot)->update();
    // Show sets the text and makes the labels visible. Blank empties the text but leaves the
    // visibility as it was, and Hide does the reverse, leaving the old text in place.
    switch (c.trackMode) {
    case TrackSlotContent::TrackNumber::Show:
        lblTrack(slot)->setText(c.trackText);
        lblTrack2(slot)->setText(c.trackText);
        lblTrack(slot)->show();
        lblTrack2(slot)->show();
        break;
    case TrackSlotContent::TrackNumber::Blank:
        lblTrack(slot)->clear();
        lblTrack2(slot)->clear();
        break;
    case TrackSlotContent::TrackNumber::Hide:
        lblTrack(slot)->hide();
        lblTrack2(slot)->hide();
        break;
    }
    // The slot may have been emptied before, which hid its button.
    cmdTitle(slot)->show();
}

void frmAlbumSelected::EmptyTrackSlot(int slot)
{
    // Drops the tip of the song that leaves, as hiding the button does not change the tip's text.
    ForgetBalloonTip(cmdTitle(slot));
    for (QWidget* w : std::initializer_list<QWidget*>{cmdTitle(slot), lblTrack(slot), lblTrack2(slot), picRatings(slot),
                                                      picLyrics(slot), picLyricsSynch(slot), picVideo(slot)})
        w->hide();
    // A slot runs out of rows at the end of the list: with 20 songs, page 3 holds rows 17 to 20
    // and slots 5 to 8 are emptied. Code that decides on the arrow itself has to do so after
    // rendering the slots.
    cmdPageDown->hide();
}

void frmAlbumSelected::RenderTrackSlot(int slot, int row)
{
    // Callers simply count on past the end of the list; a row outside 1 to size gives no content
    // and empties the slot, as does a row whose caption comes out empty.
    const bool exists = row >= 1 && row <= static_cast<int>(lstTitles.size());
    const std::optional<TrackSlotContent> content =
        exists ? ListSlotContent(lstTitles[static_cast<size_t>(row - 1)]) : std::nullopt;
    if (content)
        ShowTrackSlot(slot, *content);
    else
        EmptyTrackSlot(slot);
}

// ---- Selection ----------------------------------------------------------------

void frmAlbumSelected::cmdTitle_Click(int Index)
{
    // The flag is raised while the controls change, so a click that arrives in between does not
    // start a second selection.
    if (!gblnSelectingTitle) {
        // Noted before anything else, since cmdPlay_Click is called without a slot number.
        mintSelectedSlot = Index;
        // In credit mode without credits the touch records the slot but offers no action button
        // and starts nothing.
        const bool noCredits = gblnCreditMode && gintCredits <= 0;
        if (!noCredits && gblnOneClickPlay) {
            cmdPlay_Click();
            return; // the action ends with its own idle reset
        }
        if (!noCredits) {
            gblnSelectingTitle = true;
            cmdPlay->show();
            lblAddSuccess->hide();
            lblAddSuccess2->hide();
            lblComments->setText(lblSongComment(Index)->text());
            lblComments2->setText(lblSongComment(Index)->text());
            SetVisible(lblComments, gblnShowComments);
            SetVisible(lblComments2, gblnShowComments);
            // The queue length decides what is offered: with an empty queue play now is hidden,
            // with one song it follows its setting, and from two songs on the add to top button
            // follows its setting as well.
            const int queued = QueueCount();
            if (queued == 0)
                cmdPlayNow->hide();
            else
                cmdPlayNow->setVisible(gblnShowPlayNOWButton);
            // Must come after the play now button has been decided, because the comment gives way
            // to it. isVisibleTo is used because isVisible is false as long as the page itself is
            // not on screen.
            SetCommentWidth(cmdPlayNow->isVisibleTo(this) ? kCommentNarrowTwips : kCommentWideTwips);
            if (queued >= 2)
                cmdAddToTop->setVisible(gblnShowAddToTopButton);
            gblnSelectingTitle = false;
        }
    }
    PlayerActivity(false);
}

void frmAlbumSelected::cmdTitle_MouseDown(int Index, int Button)
{
    // Button numbers are 1 for left, 2 for right and 4 for middle, as eventFilter passes them. The
    // slot is noted before the menu opens, so that its song entries can tell which track they
    // belong to.
    if (Button == 2 && gblnShowMenus) {
        m_menuSlot = Index;
        // The song entries lead; a track button's caption is the song's.
        looks::ShowButtonLookMenu(albumpage::ButtonTable(), cmdTitle(Index), QString(), false);
    }
    PlayerActivity(false);
}

void frmAlbumSelected::cmdTitle_MouseMove(int Index, int X, int Y)
{
    if (gblnShowToolTips) {
        // The tip object is made on the first move with tips switched on and then reused for the
        // eight slots.
        if (!gobjToolTip) {
            gobjToolTip = new cToolTip(this);
            gobjToolTip->setStyle(1);
        }
        ShowBalloonTip(cmdTitle(Index), X, Y, TrimBlanks(lblSongInfo(Index)->text()),
                       UnformatCaption(cmdTitle(Index)->text()), Index);
    }
    PlayerActivity(false);
}

bool frmAlbumSelected::eventFilter(QObject* watched, QEvent* event)
{
    // The result is kept rather than returned at once, so the handlers below still see an event
    // that the album places have taken. Those handlers do not consume anything themselves, so a
    // press still reaches its button and can become a click.
    const bool placeEvent = AlbumPlaceEvent(watched, event);
    if (event->type() == QEvent::MouseButtonPress && watched->property("LookLabel").toBool()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        Label_MouseDown(static_cast<QWidget*>(watched), mouse->button() == Qt::RightButton    ? 2
                                                        : mouse->button() == Qt::MiddleButton ? 4
                                                                                              : 1);
    }
    if (event->type() == QEvent::MouseButtonPress && watched->property("LookButton").toBool()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        CommandButton_MouseDown(static_cast<QWidget*>(watched), mouse->button() == Qt::RightButton ? 2 : 1);
    }
    if (watched == picAlbumSelected && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        picAlbumSelected_MouseDown(mouse->button() == Qt::RightButton    ? 2
                                   : mouse->button() == Qt::MiddleButton ? 4
                                                                         : 1);
    }
    const QVariant index = watched->property("Index");
    // Track labels and song marks carry an Index too, so the name is checked as well.
    if (index.isValid() && watched->objectName().startsWith(QLatin1String("cmdTitle"))) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            cmdTitle_MouseDown(index.toInt(), mouse->button() == Qt::RightButton ? 2
                                              : mouse->button() == Qt::MiddleButton ? 4 : 1);
        } else if (event->type() == QEvent::MouseMove) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            // The event gives pixels relative to the button, while the handler takes twips.
            cmdTitle_MouseMove(index.toInt(), PixelsToTwips(at.x()), PixelsToTwips(at.y()));
        }
    }
    return placeEvent || QWidget::eventFilter(watched, event);
}

// ---- Page turning -------------------------------------------------------------

void frmAlbumSelected::ScrollList(const QString& sDirection)
{
    const bool down = sDirection == QLatin1String("Down");
    if (down || sDirection == QLatin1String("Up")) {
        // Reads the current page, so callers must set it before calling. Page 3 starts at row (3 -
        // 1) * 8 + 1 = 17, and its slots show rows 17 to 24.
        const int first = FirstRowOfPage(Page());
        // Both directions hide the slots that get no row, so no blank button
        // with a stale song can be touched.
        for (int k = 1; k <= gintTitlesPerPage && k <= 8; ++k)
            RenderTrackSlot(k, first + k - 1);
        if (!down && Page() <= 1)
            cmdPageUp->hide();
    }
    PlayerActivity(false);
}

// Lets go of the selected track before other songs move into the slots; otherwise a pressed
// button, a comment or an action button would still refer to the song that was there. Slot 0
// stands for no selection.
void frmAlbumSelected::ReleaseSelection()
{
    ReleaseTrackButtons();
    mintSelectedSlot = 0;
    lblComments->clear();
    lblComments2->clear();
    HideActionButtons();
    // The play now button has just been hidden, so the comment can take its space back.
    SetCommentWidth(kCommentWideTwips);
}

void frmAlbumSelected::cmdPageDown_Click()
{
    ReleaseSelection();
    // Never past the last page, also when another screen presses from code.
    if (Page() < MaxPage()) {
        // The page is advanced first, because ScrollList works out its rows from it.
        SetPage(Page() + 1);
        ScrollList(QStringLiteral("Down"));
        // Moves in step with the page and stays one below it, the relation the letter jump also
        // sets.
        SetTopTrack(TopTrack() + 1);
    }
    // The arrows are settled even when no page was turned, so a press from code on the last page
    // still leaves them right.
    if (MaxPage() <= Page())
        cmdPageDown->hide();
    if (Page() > 1)
        cmdPageUp->show();
    PlayerActivity(true);
}

void frmAlbumSelected::cmdPageUp_Click()
{
    ReleaseSelection();
    if (Page() > 1) {
        SetTopTrack(TopTrack() - 1);
        SetPage(Page() - 1);
        ScrollList(QStringLiteral("Up"));
    }
    if (TopTrack() <= 0 || Page() <= 1)
        cmdPageUp->hide();
    // Has to follow ScrollList, since emptying a slot hides the page down button.
    if (Page() < MaxPage())
        cmdPageDown->show();
    PlayerActivity(true);
}

// ---- Letter jump -------------------------------------------------------------

void frmAlbumSelected::ScrollListToLetter(int startRow)
{
    // Other songs come into the slots: a track selected before is no longer
    // the one its slot shows, so the jump lets it go as a page turn does.
    ReleaseSelection();
    // The slots start at the found row itself, not at a page boundary: a jump to row 13 shows rows
    // 13 to 20.
    for (int i = 1; i <= gintTitlesPerPage && i <= 8; ++i)
        RenderTrackSlot(i, startRow + i - 1);
    // Both arrows are set after rendering, as an emptied slot would otherwise have the last word
    // on page down.
    cmdPageUp->setVisible(LetterJumpShowsPageUp(startRow));
    cmdPageDown->setVisible(LetterJumpShowsPageDown(startRow, static_cast<int>(lstTitles.size())));
    // Row 13 counts as page 13 / 8 + 1 = 2. The counter below is derived from Page, so this has to
    // come first.
    SetPage(LetterJumpPage(startRow));
    // The page buttons' counter follows the page, so page up hides itself on page 1 only.
    SetTopTrack(Page() - 1);
    PlayerActivity(false);
}

void frmAlbumSelected::Form_KeyPress(int keyAscii)
{
    // In credit mode or with keyboard mappings on, typed characters do not move the list.
    if (gblnCreditMode || gblnKeyboardMappings) {
        PlayerActivity(false);
        return;
    }
    // The search goes on to later codes when the typed one has no title: Q is 81, and without a
    // match 82 for R is tried next. Without any hit the page and its selection stay as they are.
    if (const std::optional<int> row = LetterJumpRow(lstTitles, keyAscii))
        ScrollListToLetter(*row);
}

void frmAlbumSelected::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    // Takes single characters with codes 32 to 255. Control keys such as Enter (13) or Escape
    // (27), keys without text and characters beyond that range go to the base class, which by
    // default passes them on to the parent.
    if (text.size() == 1 && text.at(0).unicode() >= 32 && text.at(0).unicode() < 256)
        Form_KeyPress(text.at(0).unicode());
    else
        QWidget::keyPressEvent(event);
}

// ---- Return to the browse screen ---------------------------------------------

void frmAlbumSelected::ReturnToBrowseScreen()
{
    ::ReturnAfterPlay(ScreenId::AlbumSelected);
    // The page is hidden, not destroyed, so buttons left visible or pressed would still be so when
    // it is shown again; the lines below reset them.
    hide();
    cmdPlay->hide();
    cmdPlayAlbum->hide();
    ReleaseTrackButtons();
    PlayerActivity(true);
}

/*
 * Shows the twenty most played songs in two columns of ten and queues one of them or the whole
 * list. GetTop20 reads the library and fills or empties the slots, leaving each song's file name
 * in the button's Tag, which SlotKey hands to the queue, play-all and edit handlers. A touch or
 * right click sets m_selected, and the single-song actions work on that slot through
 * QueueSelected. Clearing the play counts empties the slots if it succeeds. The skin shows every
 * song button, so the constructor reads the list after applying it.
 */
#include "player/charts/frmTop20.h"
#include "player/base/SongMarks.h"

#include "common/ErrorReport.h"
#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "common/ProgramContext.h"
#include "common/SettingsStore.h"
#include "common/TextHelpers.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "platform/Twips.h"
#include "platform/WinColor.h"
#include "player/base/PlayerInput.h"
#include "player/charts/Top20List.h"
#include "player/queue/Credits.h"
#include "player/queue/QueueDisplay.h"
#include "player/queue/QueueState.h"
#include "player/shell/QueueAction.h"
#include "player/base/ScreenInterface.h"
#include "player/base/ScreenRegistry.h"
#include "player/base/ShellWidgets.h"
#include "player/shell/SongEditorScreen.h"
#include "skins/CoverRendering.h"
#include "skins/SkinButton.h"
#include "skins/SkinPaths.h"
#include "skins/SkinScreens.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>

namespace {

// Target of the skin step. The destructor compares it with this, so that a form replaced by a
// newer one does not remove the newer form's step.
QPointer<frmTop20> gForm;

// The number is 0x800080, half red and half blue without green, so it reads the same in Windows
// and in RGB byte order.
constexpr qint64 kBackColor = 8388736; // purple
// Windows order puts red in the lowest byte, so this is full red plus full green.
constexpr qint64 kYellow = 0x00FFFF;
constexpr int kScreenWidth = 13320;
constexpr int kScreenHeight = 8940;

QLabel* MakePicture(QWidget* parent, const char* name, int index, const QRect& twips)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setProperty("Index", index);
    label->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    label->setScaledContents(true);
    // Some of these pictures lie over the song button. Ignoring the mouse lets a touch on a rating
    // or a lyrics mark reach the button underneath.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->hide();
    return label;
}

} // namespace

const looks::ButtonMenuTable& Top20Looks()
{
    // Built on the first call and kept until the program ends, so the reference handed to the menu
    // stays valid and later calls get the same table.
    static const looks::ButtonMenuTable table = [] {
        looks::ButtonMenuTable t;
        t.form = QStringLiteral("frmTop20");
        t.leading = {{QStringLiteral("mnuEditSongInfo"), QStringLiteral("Edit Song Info")}};
        looks::LookGroup songs;
        // Song buttons carry caption = false, as their text comes from FillSlot with each reading
        // of the list. The index must run over the same 0 to 19 as cmdTop20.
        for (int i = 0; i < 20; ++i)
            songs.buttons << looks::ButtonRef{.name = QStringLiteral("cmdTop20"), .index = i, .caption = false};
        looks::LookGroup actions;
        for (const char* name :
             {"cmdTop20PlayAll", "cmdTop20ClearTop20", "cmdTop20Play", "cmdTop20AddToTop", "cmdTop20PlayNow"})
            actions.buttons << looks::ButtonRef{.name = QLatin1String(name)};
        t.groups = {songs, actions};
        return t;
    }();
    return table;
}

frmTop20::frmTop20(QWidget* parent) : ScreenBase(parent, kScreenWidth, kScreenHeight)
{
    setObjectName(QStringLiteral("frmTop20"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, FromWinColor(kBackColor));
    setPalette(palette);
    // Must be set before ApplyTop20Skin below, which leaves at once when gForm is null.
    gForm = this;
    frmMain = MakeChartsFrame(this, QStringLiteral("frmMain"), 360, 75, 12405, 8790, 3);
    Label11 = MakeLabelPair(this, QStringLiteral("Label11"), QRect(2100, 90, 9495, 525),
                            QStringLiteral("Top 20 Most Played Songs"), 21.75, true, Qt::AlignCenter);
    Label11.Shadow->setObjectName(QStringLiteral("Label12"));
    Label11.Text->setFont(QFont(QStringLiteral("Tahoma"), 21, QFont::Bold));
    Label11.Shadow->setFont(Label11.Text->font());
    Label11.SetTextColour(kYellow);
    BuildSlots();
    BuildActions();
    menu.Build(this, Top20Looks());
    // The action is looked up by name, so the name here must match the leading entry in
    // Top20Looks.
    connect(looks::ButtonLookAction(this, Top20Looks(), QStringLiteral("mnuEditSongInfo")), &QAction::triggered, this,
            &frmTop20::mnuEditSongInfo_Click);
    RegisterScreenInterface<Top20Screen>(this);
    RegisterSkinStep(SkinStep::Top20, [](bool first) { ApplyTop20Skin(first); });
    ApplyTop20Skin(true);
    // Has to follow the skin, which shows all twenty song buttons. Reading the list then hides the
    // slots that have no song.
    GetTop20();
}

frmTop20::~frmTop20()
{
    UnregisterScreenInterface<Top20Screen>(this);
    if (gForm == this)
        RegisterSkinStep(SkinStep::Top20, {});
}

void frmTop20::BuildSlots()
{
    // Slots count from 0 and fill the left column before the right. Slot 13 has r = 3, so its
    // button sits at x = 7860 and y = 840 + 1980 = 2820, and its label reads 14.
    for (int i = 0; i < kTop20Slots; ++i) {
        const int r = i % 10;
        const bool right = i >= 10;
        // Slot 9 is the only left-hand place with two digits, so its label starts earlier and is
        // wider. Both variants end at the same right edge, 570 + 465 = 720 + 315 = 1035, which
        // keeps the right-aligned numbers in line.
        const int orderLeft = right ? 6540 : (i == 9 ? 570 : 720);
        const int orderWidth = right ? 600 : (i == 9 ? 465 : 315);
        lblOrder[i] = MakeLabelPair(this, QStringLiteral("lblOrder"), QRect(orderLeft, 900 + 660 * r, orderWidth, 495),
                                    QString::number(i + 1) + QLatin1Char('.'), 18, true,
                                    Qt::AlignRight | Qt::AlignVCenter, i);
        lblOrder[i].SetTextColour(kYellow);
        picCDCover[i] = MakePicture(this, "picCDCover", i, QRect(right ? 7200 : 1080, 840 + 660 * r, 675, 675));
        auto* button = MakeButton(this, QStringLiteral("cmdTop20"), QString(),
                                  QRect(right ? 7860 : 1740, 840 + 660 * r, 4680, 675));
        button->setProperty("Index", i);
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, &QAbstractButton::clicked, this, [this, i] { cmdTop20_Click(i); });
        connect(button, &QWidget::customContextMenuRequested, this,
                [this, i] { cmdTop20_MouseDown(i, Qt::RightButton); });
        cmdTop20[i] = button;
        picRatings[i] = MakePicture(this, "picRatings", i,
                                    QRect(right ? 7980 : 1860, 1020 + 660 * r, i == 0 ? 600 : 420, 315));
        // The three marks share one place. FillSlot keeps the two lyrics marks from showing
        // together, while a video mark may join either one; it is made last and so lies on top.
        const QRect mark(right ? 12180 : 6060, 1080 + 660 * r, 210, 180);
        picLyrics[i] = MakePicture(this, "picLyrics", i, mark);
        picLyrics[i]->setPixmap(SongMarkPicture(SongMark::Lyrics));
        picLyrics[i]->setToolTip(QStringLiteral("Lyrics Available"));
        picLyricsSynch[i] = MakePicture(this, "picLyricsSynch", i, mark);
        picLyricsSynch[i]->setPixmap(SongMarkPicture(SongMark::SynchronizedLyrics));
        picLyricsSynch[i]->setToolTip(QStringLiteral("Synchronized Lyrics Available"));
        picVideo[i] = MakePicture(this, "picVideo", i, mark);
        picVideo[i]->setPixmap(SongMarkPicture(SongMark::Video));
        picVideo[i]->setToolTip(QStringLiteral("Video"));
    }
}

void frmTop20::BuildActions()
{
    // One row for each action button. The first member is the address of the form's own pointer,
    // which the loop fills, and the last is the method a click runs.
    struct Action {
        SkinnedButton** button;
        const char* name;
        const char* caption;
        int left;
        void (frmTop20::*click)();
    };
    const Action actions[] = {
        {&cmdTop20PlayAll, "cmdTop20PlayAll", "ADD ALL TOP 20 TO QUEUE", 2160, &frmTop20::cmdTop20PlayAll_Click},
        {&cmdTop20ClearTop20, "cmdTop20ClearTop20", "CLEAR TOP 20", 3900, &frmTop20::cmdTop20ClearTop20_Click},
        {&cmdTop20Play, "cmdTop20Play", "ADD SONG TO QUEUE", 7560, &frmTop20::cmdTop20Play_Click},
        {&cmdTop20AddToTop, "cmdTop20AddToTop", "ADD SONG TO TOP OF QUEUE", 9330, &frmTop20::cmdTop20AddToTop_Click},
        {&cmdTop20PlayNow, "cmdTop20PlayNow", "PLAY NOW!!", 11040, &frmTop20::cmdTop20PlayNow_Click},
    };
    for (const Action& a : actions) {
        const QString name = QLatin1String(a.name);
        SkinnedButton* button = MakeButton(this, name, QLatin1String(a.caption), QRect(a.left, 7500, 1200, 1200));
        // Stays hidden until GetTop20 or a touch on a song decides which actions are offered.
        button->hide();
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, &QAbstractButton::clicked, this, a.click);
        // The lambda keeps copies of button and name, since both loop variables are gone by the
        // time the menu opens. For cmdTop20Play the caption key becomes cmdTop20PlayCaption.
        connect(button, &QWidget::customContextMenuRequested, this, [this, button, name] {
            if (gblnShowMenus)
                ShowButtonMenu(button, name + QStringLiteral("Caption"), name + QStringLiteral("TextureFile"), false);
        });
        *a.button = button;
    }
}

QString frmTop20::SlotKey(int index) const
{
    // An index outside the slots gives the same empty answer as an emptied slot, so one test for
    // an empty key covers both.
    if (index < 0 || index >= kTop20Slots)
        return {};
    return cmdTop20[index]->property("Tag").toString();
}

void frmTop20::EmptySlot(int i)
{
    cmdTop20[i]->hide();
    lblOrder[i].SetVisible(false);
    picCDCover[i]->hide();
    picLyrics[i]->hide();
    picLyricsSynch[i]->hide();
    picVideo[i]->hide();
    picRatings[i]->hide();
    // The key has to go as well, or the play-all and edit handlers would work from a song that is
    // no longer listed.
    cmdTop20[i]->setProperty("Tag", QString());
}

void frmTop20::FillSlot(int i, const Top20Song& song)
{
    SkinnedButton* button = cmdTop20[i];
    const QString caption = Top20Caption(song, gblnUseAllCaps, gblnShowTop20TimesPlayed);
    abmSetCaption(button, caption);
    button->setText(caption);
    // The album name is outside text: shown as it stands, never as markup.
    const QString tip = FormatCaption(song.Album);
    button->setToolTip(PlainToolTip(gblnUseAllCaps ? tip.toUpper() : tip));
    RenderAlbumCover2(picCDCover[i], song.FileName, FormatCaption(song.Album));
    // Synchronized lyrics win: the plain mark shows only if no such file is found and HasLyrics is
    // exactly Y.
    const bool synch = HasSynchronizedLyricsFile(song.FileName);
    picLyricsSynch[i]->setVisible(synch);
    picLyrics[i]->setVisible(!synch && song.HasLyrics == QLatin1String("Y"));
    picVideo[i]->setVisible(IsVideoFileName(song.FileName));
    // Hidden first so that the rating of the slot's former song disappears when ratings are
    // switched off, when the new rating has no picture or when the picture fails to load.
    picRatings[i]->hide();
    if (gblnShowRatingsOnTitleButtons) {
        const QString picture = RatingPictureFile(song.Rating);
        const QPixmap thumbs(picture);
        if (!picture.isEmpty() && !thumbs.isNull()) {
            picRatings[i]->setPixmap(thumbs);
            picRatings[i]->show();
            picRatings[i]->raise();
        }
    }
    button->setProperty("Tag", song.FileName);
    button->show();
    lblOrder[i].SetVisible(true);
    picCDCover[i]->show();
    abmSetValue(button, 0);
}

void frmTop20::GetTop20()
{
    const auto songs = QueryTop20(gstrCurrentMusicLibrary);
    // A query that gives no result is treated like an empty list: the slots are emptied and both
    // list-wide buttons are hidden.
    const std::vector<Top20Song> shown = songs.value_or(std::vector<Top20Song>{});
    for (int i = 0; i < kTop20Slots; ++i) {
        // With 7 songs, slots 0 to 6 are filled and 7 to 19 emptied. Songs beyond the twentieth
        // would be ignored.
        if (i < int(shown.size()))
            FillSlot(i, shown[size_t(i)]);
        else
            EmptySlot(i);
    }
    const bool any = !shown.empty();
    cmdTop20PlayAll->setVisible(any && gblnShowAddAllTop20Button);
    cmdTop20ClearTop20->setVisible(any && gblnShowClearTop20Button);
    HideSongActions();
}

void frmTop20::HideSongActions()
{
    cmdTop20Play->hide();
    cmdTop20AddToTop->hide();
    cmdTop20PlayNow->hide();
}

void frmTop20::TidyButtons()
{
    HideSongActions();
    // Runs after a song from the list has been queued, so unlike GetTop20 it does not ask whether
    // the list is empty and goes by the settings alone.
    cmdTop20PlayAll->setVisible(gblnShowAddAllTop20Button);
    cmdTop20ClearTop20->setVisible(gblnShowClearTop20Button);
}

void frmTop20::ReleaseSongButtons()
{
    for (SkinnedButton* button : cmdTop20)
        abmSetValue(button, 0);
}

void frmTop20::cmdTop20_Click(int index)
{
    // Stored before anything else, because one-click play calls cmdTop20Play_Click directly and
    // that path reads m_selected.
    m_selected = index;
    // Without an offer nothing is queued, even with one-click play on, and no action button
    // changes.
    if (const auto offer = PlanTop20Touch(gblnCreditMode, gintCredits, qint64(ThePlayQueue().Count()), gblnShowPlayNOWButton,
                                          gblnShowAddToTopButton)) {
        if (gblnOneClickPlay) {
            cmdTop20Play_Click();
            return;
        }
        cmdTop20Play->show();
        // The plan may leave this open: an empty value keeps the button as it was, and a filled
        // one shows or hides it. The top-of-queue button below works the same way.
        if (offer->playNowShown)
            cmdTop20PlayNow->setVisible(*offer->playNowShown);
        if (offer->addToTopShown)
            cmdTop20AddToTop->setVisible(*offer->addToTopShown);
    }
    PlayerActivity(true);
}

void frmTop20::cmdTop20_MouseDown(int index, Qt::MouseButton button)
{
    if (button == Qt::RightButton && gblnShowMenus) {
        // The menu's edit handler takes its song from m_selected, so the right-clicked slot
        // becomes the selected one for the queue actions too.
        m_selected = index;
        menu.Run(cmdTop20[size_t(index)], QString(), true);
        update();
    }
    PlayerActivity(false);
}

// Common end of the single-song actions, with kind choosing the charge. A refusal keeps the
// selection as well, so the patron can try again without touching the song anew.
void frmTop20::QueueSelected(int kind)
{
    const QueueActionResult result = QueueSong(kind, UnformatCaption(SlotKey(m_selected)));
    if (!result.queued)
        return; // refused: the patron has been told, the buttons stay
    TidyButtons();
    ReleaseSongButtons();
    ReturnAfterPlayFrom(ScreenId::Top20, this);
    ShowQueueNotice(result);
}

void frmTop20::cmdTop20Play_Click()
{
    QueueSelected(kChargeAdd);
}

void frmTop20::cmdTop20AddToTop_Click()
{
    QueueSelected(kChargeTop);
}

void frmTop20::cmdTop20PlayNow_Click()
{
    QueueSelected(kChargePlayNow);
}

void frmTop20::cmdTop20PlayAll_Click()
{
    // Only the songs the screen shows, in place order; each is charged on
    // its own and a refused one is skipped. No notice for the whole. A
    // random up-next pick stays ahead of them. The songs go in as one
    // change of the queue.
    {
        // The batch lives only as long as the inner block, so it is over before the buttons are
        // tidied and the screen may change.
        const PlayQueue::Batch oneChange(ThePlayQueue());
        for (int i = 0; i < kTop20Slots; ++i) {
            const QString key = SlotKey(i);
            // isVisibleTo(this) looks at the button's state within the form, so an emptied slot is
            // passed over whether or not the form itself is on screen.
            if (!key.isEmpty() && cmdTop20[i]->isVisibleTo(this))
                QueueSong(kChargeAdd, UnformatCaption(key), ShuffleRule::Never, UpNextPick::Stays);
        }
    }
    // The play-all and clear buttons keep their state here, whereas QueueSelected sets them again
    // from the settings.
    HideSongActions();
    ReleaseSongButtons();
    ReturnAfterPlayFrom(ScreenId::Top20, this);
    PlayerActivity(true);
}

void frmTop20::cmdTop20ClearTop20_Click()
{
    const QString message = QStringLiteral("Clicking this button will erase all of your playback statistics and "
                                           "empty your Top 20 list. \nThis cannot be undone.\n\nAre you sure you "
                                           "would like to clear your Top 20 list?");
    // The counts are erased only after an answer of 6, since && stops at the first false. If
    // ClearPlayCounts reports failure, the list on screen stays as it was.
    if (AskQuestion(message, QStringLiteral("Clear Top 20")) == 6 && ClearPlayCounts(gstrCurrentMusicLibrary)) {
        for (int i = 0; i < kTop20Slots; ++i)
            EmptySlot(i);
        HideSongActions();
        cmdTop20PlayAll->hide();
        cmdTop20ClearTop20->hide();
    }
    PlayerActivity(true);
}

void frmTop20::mnuEditSongInfo_Click()
{
    // The empty key and the missing editor are both ruled out before the editor is called, so in
    // either case this screen simply stays.
    const QString key = UnformatCaption(SlotKey(m_selected));
    if (key.isEmpty() || !ScreenOf<SongEditorScreen>())
        return;
    // An editor that cannot open leaves this screen in front.
    if (OpenSongEditor(key, ScreenId::Top20))
        hide();
}

void frmTop20::ShowButtonMenu(QWidget* button, const QString& captionKey, const QString&, bool textHidden)
{
    // The flag is turned round on the way: textHidden = false from the action buttons reaches
    // menu.Run as true.
    menu.Run(qobject_cast<QAbstractButton*>(button), captionKey, !textHidden);
    update();
}

// --- Skin --------------------------------------------------------------------------

void ApplyTop20Skin(bool first)
{
    frmTop20* form = gForm;
    if (!form)
        return;
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, FromWinColor(kBackColor));
    form->setPalette(palette);
    // The first candidate that loads becomes the background and ends the search. If none loads,
    // the present background stays.
    for (const QString& path : SkinPictureCandidates(QStringLiteral("Background2"))) {
        const QPixmap picture(path);
        if (!picture.isNull()) {
            form->SetBackground(picture);
            break;
        }
    }
    // ok turns false when the setting is empty or not a number, and the frame then keeps the
    // colour in its BorderColor property. A setting of 255 would be used as it is.
    bool ok = false;
    const qint64 border = ReadSkinSetting(gstrActiveSkin, QStringLiteral("MainBorderColor")).toLongLong(&ok);
    SetChartsFrameLook(form->frmMain, 3, ok ? border : form->frmMain->property("BorderColor").toLongLong());
    form->frmMain->show();

    // The style applies to the twenty song buttons alone; the action buttons below are given 0
    // under every skin.
    const int songStyle = gstrActiveSkin == QLatin1String("Za Reve Zariro") ? 4 : 3;
    for (int i = 0; i < kTop20Slots; ++i) {
        SkinButton(form, form->cmdTop20[i], first, i, 0, 0, 10, 4, songStyle);
        form->cmdTop20[i]->show();
        // The dots run in a cycle: i = 0, 1 and 2 give one, two and three dots, and i = 3 gives
        // none because 4 % 4 = 0.
        ShowStatus(QStringLiteral("Please Wait... Setting Up Top 20 Screen") + QString((i + 1) % 4, QLatin1Char('.')));
    }
    // These are skinned without a slot number, and unlike the song buttons they get no show()
    // call, so their visibility is left to GetTop20 and the touch handlers.
    for (SkinnedButton* button : {form->cmdTop20Play, form->cmdTop20PlayNow, form->cmdTop20AddToTop,
                                  form->cmdTop20PlayAll, form->cmdTop20ClearTop20})
        SkinButton(form, button, first, std::nullopt, 3, 3, 9, 0, 0);
}

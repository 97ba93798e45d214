#include "player/base/SongMarks.h"
#include "common/Database.h"
#include "platform/SkinnedButton.h"
#include "platform/ButtonApi.h"
#include "player/queuescreen/QueueSkin.h"
#include "tests/player/shell/ShellTestSupport.h"
#include "platform/Twips.h"
#include "player/queue/QueueCommands.h"
#include "player/queue/QueueDisplay.h"
#include "player/playback/PlaybackEngine.h"
#include "player/queue/QueueStore.h"
#include "player/queue/QueueTable.h"
#include "player/queuescreen/frmQueue.h"
#include "player/base/OperatorWork.h"
#include "player/base/PlayerClock.h"
#include "player/base/Prompts.h"
#include "QueueTestSupport.h"
#include "common/frmErrorMessage.h"
#include "tests/support/LookMenuScope.h"
#include "tests/support/TestPaths.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinTable.h"
#include "common/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace queuetest;

namespace {

QStringList Names(const std::vector<QueueEntry>& queue)
{
    QStringList names;
    for (const auto& e : queue)
        names << e.Artist;
    return names;
}

} // namespace

class frmQueueTest : public QueueTest {
protected:
    void SetUp() override
    {
        QueueTest::SetUp();
        options.Set(gblnShowPlayNOWButton, true);
        options.Set(gblnShowRemoveButton, true);
        options.Set(gblnShowQueueUpDown, true);
        options.Set(gblnShowClearQueueButton, true);
        options.Set(gblnShowShuffleQueueButton, true);
        options.Set(gblnShowPlaylistButtons, true);
        form = std::make_unique<frmQueue>();
        SetQueuePageNumber(1);
    }
    void TearDown() override
    {
        if (QGraphicsProxyWidget* proxy = form->graphicsProxyWidget())
            proxy->setWidget(nullptr); // the form is ours to delete
        form.reset();
        view.reset();
        QueueTest::TearDown();
    }
    void Show(int n)
    {
        SetQueue(Entries(n));
        RefreshQueue();
    }
    // A touch on a row, delivered as in the player: the screen sits in the
    // main window's scaling scene, where a release reaches only the widget
    // that took the press.
    void ClickRow(int row)
    {
        if (!view) {
            view = std::make_unique<QGraphicsView>(&scene);
            scene.addWidget(form.get());
            view->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        }
        QWidget* frame = form->frmFollowedBy[std::size_t(row)];
        const QPoint inForm = frame->mapTo(form.get(), frame->rect().center());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(QPointF(inForm)));
    }

    // A touch at a place on the screen: whichever widget shows there takes it.
    void ClickAt(QWidget* place)
    {
        const QPoint inForm = place->mapTo(form.get(), place->rect().center());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(QPointF(inForm)));
    }

    QGraphicsScene scene;
    std::unique_ptr<QGraphicsView> view;

    std::unique_ptr<frmQueue> form;
};

TEST_F(frmQueueTest, ShowsTheQueueAndSavesAPicture)
{
    SetQueue(Entries(8));
    // A cover beside each song, as the library keeps them.
    QTemporaryDir music;
    for (std::size_t i = 0; i < QueueEntries().size(); ++i) {
        EditQueue([&](std::vector<QueueEntry>& q) {
            q[i].FileName = music.filePath(QueueEntries()[i].Artist + QStringLiteral(".mp3"));
        });
        QImage cover(120, 120, QImage::Format_RGB32);
        cover.fill(QColor::fromHsv(int(i) * 45 % 360, 160, 200));
        QPainter painter(&cover);
        painter.setPen(Qt::white);
        painter.setFont(QFont(QStringLiteral("Arial"), 28, QFont::Bold));
        painter.drawText(cover.rect(), Qt::AlignCenter, QString::number(i + 1));
        painter.end();
        ASSERT_TRUE(cover.save(music.filePath(QueueEntries()[i].Album + QStringLiteral(".jpg"))));
    }
    EditQueue([&](std::vector<QueueEntry>& q) {
        q[2].FileName = music.filePath(QStringLiteral("concert.AVI"));
        q[2].Album = QStringLiteral("Album song02");
        q[1].Artist = QStringLiteral("Copper Kettles, The");
        q[1].RandomUpNext = true;
        q[3].SongYear.clear();
    });

    EXPECT_TRUE(form->picNowPlayingContainer->isVisibleTo(form.get()));
    EXPECT_EQ(form->lblNowPlayingArtist.Caption(), "song00");
    EXPECT_EQ(form->lblSongCount.Caption(), "8");
    EXPECT_EQ(form->lblSongCount.Shadow->text(), "8");
    EXPECT_EQ(form->lblMaxPage->text(), "2");
    EXPECT_EQ(form->lblFromRandom->text(), "Y");
    EXPECT_EQ(form->lblFBNum[1].Caption(), "2.");
    EXPECT_EQ(form->lblFBNum[6].Caption(), "7.");
    EXPECT_TRUE(form->picVideo[2]->isVisibleTo(form.get()));
    EXPECT_EQ(form->picVideo[2]->pixmap().toImage(), SongMarkPicture(SongMark::Video).toImage());
    EXPECT_FALSE(form->picVideo[1]->isVisibleTo(form.get()));
    EXPECT_FALSE(form->lblFollowedByYear[3].Text->isVisibleTo(form.get()));
    EXPECT_TRUE(form->cmdQueuePageDown->isVisibleTo(form.get()));
    EXPECT_FALSE(form->cmdQueuePageUp->isVisibleTo(form.get()));

    // On the 1024x768 canvas where the main window hosts its screens.
    QWidget canvas;
    canvas.resize(1024, 768);
    canvas.setStyleSheet(QStringLiteral("background: black;"));
    form->setParent(&canvas);
    form->move(TwipsToPixels(2040), TwipsToPixels(1620));
    form->show();
    canvas.grab().save(QDir(testsupport::OutputFolder(QStringLiteral("player"))).filePath(QStringLiteral("frmQueue.png")));
    form->setParent(nullptr);
}

TEST_F(frmQueueTest, PlayNowMakesTheChosenSongPlay)
{
    Show(6); // song00 playing, song01..song05 waiting
    ClickRow(4); // number 5: song04
    EXPECT_EQ(form->RememberedSelection(), 5);
    EXPECT_EQ(form->HighlightedRow(), 4);
    EXPECT_TRUE(form->cmdPlayNow->isVisibleTo(form.get()));
    form->cmdPlayNow_Click();
    EXPECT_EQ(Names(QueueEntries()), QStringList({"song04", "song01", "song02", "song03", "song05"}));
    EXPECT_FALSE(form->cmdPlayNow->isVisibleTo(form.get()));

    // Past the end the command does nothing.
    Show(3);
    ClickRow(6); // a hidden row still holds its old number
    form->cmdPlayNow_Click();
    EXPECT_EQ(QueueEntries(), Entries(3));
}

TEST_F(frmQueueTest, UpAndDownFollowTheEntryAcrossPageEdges)
{
    Show(10);
    SetQueuePageNumber(2);
    RefreshQueue();
    ClickRow(1); // number 8
    form->cmdQueueUp_Click();
    EXPECT_EQ(QueuePageNumber(), 1);
    EXPECT_EQ(form->HighlightedRow(), 6);
    EXPECT_EQ(form->RememberedSelection(), 7);
    EXPECT_EQ(QueueEntries()[6].Artist, "song07");
    EXPECT_EQ(QueueEntries()[7].Artist, "song06");

    form->cmdQueueDown_Click(); // number 7 back to 8
    EXPECT_EQ(QueuePageNumber(), 2);
    EXPECT_EQ(form->HighlightedRow(), 1);
    EXPECT_EQ(form->RememberedSelection(), 8);
    EXPECT_EQ(QueueEntries(), Entries(10));

    SetQueuePageNumber(1);
    RefreshQueue();
    ClickRow(2); // number 3
    form->cmdQueueUp_Click();
    EXPECT_FALSE(form->cmdQueueUp->isVisibleTo(form.get()));
    EXPECT_TRUE(form->cmdQueueDown->isVisibleTo(form.get()));
    EXPECT_TRUE(form->cmdRemove->isVisibleTo(form.get()));
    EXPECT_FALSE(form->cmdPlayNow->isVisibleTo(form.get()));
    // Up on the next song would pass the song playing: nothing moves.
    const auto before = QueueEntries();
    form->cmdQueueUp_Click();
    EXPECT_EQ(QueueEntries(), before);

    Show(4);
    ClickRow(2); // number 3, down onto the last
    form->cmdQueueDown_Click();
    EXPECT_FALSE(form->cmdQueueDown->isVisibleTo(form.get()));
    const auto last = QueueEntries();
    form->cmdQueueDown_Click(); // the last entry stays
    EXPECT_EQ(QueueEntries(), last);
}

TEST_F(frmQueueTest, ATapWhereRemoveShowsAfterAMoveRemovesOneSong)
{
    for (bool up : {true, false}) {
        SCOPED_TRACE(up ? "UP" : "DOWN");
        Show(5);
        ClickRow(2); // number 3
        ClickAt(up ? form->cmdQueueUp : form->cmdQueueDown);
        ASSERT_EQ(QueueEntries()[up ? 1 : 3].Artist, "song02");
        ASSERT_TRUE(form->cmdRemove->isVisibleTo(form.get()));
        EXPECT_FALSE(form->cmdClearQueue->isVisibleTo(form.get()));
        ClickAt(form->cmdRemove);
        ASSERT_EQ(QueueEntries().size(), 4u) << "only the chosen song goes";
        for (const QueueEntry& e : QueueEntries())
            EXPECT_NE(e.Artist, "song02");
    }
}

// The queue moves under a chosen song: the choice goes with the song, and a
// tap where REMOVE shows removes that song and no other.
TEST_F(frmQueueTest, ATapOnRemoveAfterTheQueueMovedRemovesTheChosenSong)
{
    struct Case {
        const char* what;
        int n, page, row;
        bool up; // UP on the chosen song first
        int change; // 0 the song playing ends, 1 a pick goes to the top
        int remembered; // the chosen song's number after the change
    };
    for (const Case& c : {Case{"UP, then the song ends", 4, 1, 3, true, 0, 2},
                          Case{"the song ends, the song moves to the page before", 9, 2, 1, false, 0, 7},
                          Case{"a pick goes to the top", 5, 1, 2, false, 1, 4}}) {
        SCOPED_TRACE(c.what);
        Show(c.n);
        SetQueuePageNumber(c.page);
        RefreshQueue();
        PlayQueueHead();
        ClickRow(c.row);
        const QString chosen = QueueEntries()[std::size_t((c.page - 1) * 6 + c.row)].Artist;
        if (c.up)
            ClickAt(form->cmdQueueUp);
        if (c.change == 0) {
            audio.FinishSong(0);
        } else {
            ThePlayQueue().InsertNext(Entry(QStringLiteral("pick")));
            RefreshQueue();
        }
        EXPECT_EQ(form->RememberedSelection(), c.remembered);
        EXPECT_EQ(QueuePageNumber(), (c.remembered - 2) / 6 + 1) << "the page shows the chosen song";
        EXPECT_EQ(form->HighlightedRow(), (c.remembered - 2) % 6 + 1);
        ASSERT_TRUE(form->cmdRemove->isVisibleTo(form.get()));
        EXPECT_FALSE(form->cmdClearQueue->isVisibleTo(form.get()));
        const auto before = Names(QueueEntries());
        ClickAt(form->cmdRemove);
        auto expected = before;
        expected.removeOne(chosen);
        EXPECT_EQ(Names(QueueEntries()), expected);
        EXPECT_TRUE(reports.questions.empty());
    }
}

// The chosen song that starts playing leaves the waiting songs: nothing is
// chosen any more, and the tap meant for REMOVE meets CLEAR QUEUE, which asks.
TEST_F(frmQueueTest, AChosenSongThatStartsPlayingLeavesNothingToRemove)
{
    Show(4);
    PlayQueueHead();
    ClickRow(1); // number 2: song01, the next song
    audio.FinishSong(0);
    ASSERT_EQ(QueueEntries().front().Artist, "song01");
    EXPECT_EQ(form->RememberedSelection(), 0);
    EXPECT_EQ(form->HighlightedRow(), 0);
    EXPECT_FALSE(form->cmdRemove->isVisibleTo(form.get()));
    const auto before = QueueEntries();
    ClickAt(form->cmdClearQueue);
    EXPECT_EQ(reports.questions.size(), 1u);
    EXPECT_EQ(QueueEntries(), before);
    form->cmdRemove_Click(); // a command with nothing chosen does nothing
    form->cmdPlayNow_Click();
    EXPECT_EQ(QueueEntries(), before);
}

// A touch is resolved from the page and the row at the touch: an empty row
// offers nothing, and a command checks that its song still waits.
TEST_F(frmQueueTest, TouchesActOnlyOnTheSongsTheScreenShows)
{
    Show(8); // page 1 fills the rows' numbers 2. to 7.
    SetQueuePageNumber(2);
    RefreshQueue(); // page 2: number 8 alone
    ClickRow(2); // the empty place of row 2; its hidden number still reads 3.
    EXPECT_FALSE(form->cmdPlayNow->isVisibleTo(form.get()));
    EXPECT_FALSE(form->cmdRemove->isVisibleTo(form.get()));
    EXPECT_EQ(form->HighlightedRow(), 0);
    EXPECT_EQ(form->RememberedSelection(), 0);
    for (auto command : {&frmQueue::cmdPlayNow_Click, &frmQueue::cmdRemove_Click, &frmQueue::cmdQueueUp_Click,
                         &frmQueue::cmdQueueDown_Click})
        (form.get()->*command)();
    EXPECT_EQ(QueueEntries(), Entries(8));

    // The chosen song removed by another road: PLAY NOW!! does not play
    // the song that took its place.
    Show(5);
    SetQueuePageNumber(1);
    RefreshQueue();
    ClickRow(2); // song02
    ThePlayQueue().Remove(2);
    RefreshQueue();
    EXPECT_FALSE(form->cmdPlayNow->isVisibleTo(form.get()));
    const auto before = QueueEntries();
    form->cmdPlayNow_Click();
    EXPECT_EQ(QueueEntries(), before);
}

TEST_F(frmQueueTest, RowCommandsFitTheRow)
{
    Show(2);
    ClickRow(1);
    EXPECT_FALSE(form->cmdQueueUp->isVisibleTo(form.get()));
    EXPECT_FALSE(form->cmdQueueDown->isVisibleTo(form.get()));
    Show(3);
    ClickRow(1);
    EXPECT_FALSE(form->cmdQueueUp->isVisibleTo(form.get()));
    EXPECT_TRUE(form->cmdQueueDown->isVisibleTo(form.get()));
    ClickRow(2);
    EXPECT_TRUE(form->cmdQueueUp->isVisibleTo(form.get()));
    EXPECT_FALSE(form->cmdQueueDown->isVisibleTo(form.get()));
    options.Set(gblnShowRemoveButton, false);
    ClickRow(1);
    EXPECT_FALSE(form->cmdRemove->isVisibleTo(form.get()));
    EXPECT_TRUE(form->cmdClearQueue->isVisibleTo(form.get()));

    // The caption click chooses row 1 of the page shown, as a touch on it
    // does: the commands it shows act on the song they are shown for.
    Show(13);
    SetQueuePageNumber(2);
    RefreshQueue();
    form->Label3_Click();
    EXPECT_TRUE(form->cmdQueueUp->isVisibleTo(form.get()));
    EXPECT_TRUE(form->cmdQueueDown->isVisibleTo(form.get()));
    EXPECT_EQ(form->HighlightedRow(), 1);
    EXPECT_EQ(form->RememberedSelection(), 8);
}

TEST_F(frmQueueTest, RemoveAndClear)
{
    Show(8);
    SetQueuePageNumber(2);
    RefreshQueue();
    ClickRow(1); // number 8, alone on page 2
    form->cmdRemove_Click();
    EXPECT_EQ(QueueEntries(), Entries(7));
    EXPECT_EQ(QueuePageNumber(), 2);
    EXPECT_TRUE(form->cmdQueuePageUp->isVisibleTo(form.get()));
    EXPECT_FALSE(form->cmdQueuePageDown->isVisibleTo(form.get()));
    EXPECT_EQ(form->lblSongCount.Caption(), "7");

    // CLEAR QUEUE asks first; No keeps every song.
    form->cmdClearQueue_Click();
    ASSERT_EQ(reports.questions.size(), 1u);
    EXPECT_EQ(reports.questions[0], ClearQueueQuestion());
    EXPECT_EQ(QueueEntries(), Entries(7));

    // Cleared on page 3, the page stays 3: no waiting row, PAGE UP offered.
    options.Set(gblnSaveQueue, false);
    SetQueuePageNumber(1);
    Show(14);
    form->cmdQueuePageDown_Click();
    form->cmdQueuePageDown_Click();
    ASSERT_EQ(QueuePageNumber(), 3);
    QStringList captions;
    const int id = AddQueueCountListener([&](const QString& caption) { captions << caption; });
    {
        testsupport::ReportCapture yes(kAnswerYes);
        form->cmdClearQueue_Click();
    }
    RemoveQueueCountListener(id);
    EXPECT_EQ(QueueEntries(), Entries(1));
    EXPECT_EQ(QueuePageNumber(), 3);
    EXPECT_EQ(form->PageLabel(), 3);
    EXPECT_TRUE(form->cmdQueuePageUp->isVisibleTo(form.get()));
    EXPECT_FALSE(form->cmdQueuePageDown->isVisibleTo(form.get()));
    EXPECT_EQ(captions.back(), "Last Song");
    EXPECT_FALSE(form->cmdClearQueue->isVisibleTo(form.get()));
    for (int row = 1; row <= 6; ++row)
        EXPECT_FALSE(form->frmFollowedBy[std::size_t(row)]->isVisibleTo(form.get())) << row;
    EXPECT_TRUE(form->picNowPlayingContainer->isVisibleTo(form.get())) << "the song playing goes on";
    // The table holds the song playing even with SaveQueue off.
    ClearQueue();
    LoadQueueTable();
    EXPECT_EQ(QueueEntries(), Entries(1));
}

// The CLEAR QUEUE question is a patron's pop-up: it closes by itself as No
// when the queue it asked about changes or after a short while, holds no
// idle switch meanwhile, and clears nothing then.
TEST_F(frmQueueTest, TheClearQueueQuestionClosesAsNoWhenTheQueueChangesOrTimeRunsOut)
{
    QDateTime now(QDate(2026, 12, 27), QTime(20, 0));
    const ScopedPlayerClock clock([&] { return now; });
    const ErrorPresenter reportsBefore = SetErrorPresenter(ShowErrorDialog);
    const QuestionPresenter questionsBefore = SetQuestionPresenter(AskQuestionDialog);
    const struct {
        const char* what;
        std::function<void()> meanwhile;
        int left;
    } cases[] = {
        {"a song ends", [] { ThePlayQueue().Remove(0); }, 6},
        {"a pick comes in", [] { ThePlayQueue().Append(Entry("pick")); }, 8},
        {"nobody answers", [&] { now = now.addSecs(kClearQueueQuestionSeconds + 1); }, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Show(7);
        bool asked = false;
        bool holdsTheSaver = true;
        QTimer::singleShot(0, [&] {
            asked = QApplication::activeModalWidget() != nullptr;
            holdsTheSaver = OperatorWorkOpen();
            c.meanwhile();
        });
        // Should it stay up, No after a few seconds ends the test's wait.
        QPointer<QWidget> stuck;
        QTimer::singleShot(5000, [&] {
            if ((stuck = QApplication::activeModalWidget()))
                static_cast<frmErrorMessage*>(stuck.data())->cmdNo_Click();
        });
        form->cmdClearQueue_Click();
        EXPECT_TRUE(asked);
        EXPECT_FALSE(holdsTheSaver) << "the screen saver and the Auto DJ go on under the question";
        EXPECT_TRUE(stuck.isNull()) << "the question stayed up";
        EXPECT_EQ(QueueCount(), c.left) << "nothing cleared";
    }
    SetQuestionPresenter(questionsBefore);
    SetErrorPresenter(reportsBefore);
}

// A Yes that comes after the queue changed under the question clears nothing.
TEST_F(frmQueueTest, AYesAfterTheQueueChangedClearsNothing)
{
    Show(7);
    const QuestionPresenter before = SetQuestionPresenter([](const QString&, const QString&, const QuestionStillAsked&) {
        ThePlayQueue().Remove(0); // the song playing ends as the patron reaches for Yes
        return kAnswerYes;
    });
    form->cmdClearQueue_Click();
    SetQuestionPresenter(before);
    EXPECT_EQ(QueueCount(), 6);
}

TEST_F(frmQueueTest, PageTurns)
{
    Show(14);
    form->cmdQueuePageDown_Click();
    EXPECT_EQ(QueuePageNumber(), 2);
    EXPECT_EQ(form->lblFBNum[1].Caption(), "8.");
    form->cmdQueuePageDown_Click();
    form->cmdQueuePageDown_Click(); // no page 4
    EXPECT_EQ(QueuePageNumber(), 3);
    EXPECT_FALSE(form->cmdQueuePageDown->isVisibleTo(form.get()));
    form->cmdQueuePageUp_Click();
    EXPECT_EQ(QueuePageNumber(), 2);
    EXPECT_TRUE(form->cmdQueuePageUp->isVisibleTo(form.get()));
    EXPECT_TRUE(form->cmdQueuePageDown->isVisibleTo(form.get()));
}

// SHUFFLE QUEUE shows the first page also when two songs leave no order to
// change: songs that ended under page 2 leave it empty, and after the
// shuffle the one waiting song is in view, with no page to go up to.
TEST_F(frmQueueTest, AShuffleOfTwoSongsShowsTheFirstPage)
{
    Show(8);
    form->cmdQueuePageDown_Click();
    while (QueueCount() > 2)
        ThePlayQueue().Remove(0);
    ASSERT_EQ(QueuePageNumber(), 2);
    ASSERT_FALSE(form->frmFollowedBy[1]->isVisibleTo(form.get()));
    ASSERT_TRUE(form->cmdQueuePageUp->isVisibleTo(form.get()));

    const std::vector<QueueEntry> before = QueueEntries();
    form->cmdShuffleQueue_Click();
    EXPECT_EQ(QueueEntries(), before);
    EXPECT_EQ(form->PageLabel(), 1);
    EXPECT_TRUE(form->frmFollowedBy[1]->isVisibleTo(form.get()));
    EXPECT_EQ(form->lblFBNum[1].Caption(), "2.");
    EXPECT_EQ(form->lblFollowedByArtist[1].Caption(), before[1].Artist);
    EXPECT_FALSE(form->cmdQueuePageUp->isVisibleTo(form.get()));
    EXPECT_FALSE(form->cmdQueuePageDown->isVisibleTo(form.get()));
}

TEST_F(frmQueueTest, RightClicksOpenTheLookMenusOnlyWithShowMenus)
{
    testsupport::LookMenuScope menus;
    options.Set(gstrActiveSkin, QStringLiteral("Test"));
    InvalidateSkinTable();
    using testsupport::Press;
    options.Set(gblnShowMenus, false);
    Press(form->cmdQueueUp, Qt::RightButton);
    EXPECT_EQ(menus.menusOpened, 0);
    options.Set(gblnShowMenus, true);
    Press(form->cmdCreatePlaylist, Qt::LeftButton);
    EXPECT_EQ(menus.menusOpened, 0);
    // A picture button's menu has no text items; a caption button's edits
    // its caption under its own key.
    Press(form->cmdQueueUp, Qt::RightButton);
    EXPECT_EQ(menus.shown.value(0), QStringLiteral("Change Border Width"));
    menus.choose = QStringLiteral("mnuEditButtonText");
    menus.captionAnswer = QStringLiteral("LOAD A LIST");
    Press(form->cmdOpenPlaylist, Qt::RightButton);
    EXPECT_EQ(menus.shown.value(0), QStringLiteral("Edit Button Text"));
    EXPECT_EQ(FindSkinSetting(gstrActiveSkin, QStringLiteral("cmdOpenPlaylistCaption")), QStringLiteral("LOAD A LIST"));
    EXPECT_EQ(menus.menusOpened, 2);
}

TEST_F(frmQueueTest, PlaylistButtonsGoThroughTheirDialogs)
{
    QTemporaryDir dir;
    Show(3);
    PromptAnswers answers;
    answers.playlist = [&](QWidget*, const PlaylistQuestion& question) -> std::optional<PlaylistChoice> {
        if (!question.save)
            return std::nullopt;
        return PlaylistChoice{dir.filePath("q.m3u"), QString()};
    };
    const ScopedPrompts prompts(answers);
    form->cmdCreatePlaylist_Click();
    EXPECT_EQ(gstrPlaylistFileName, dir.filePath("q.m3u"));
    EXPECT_TRUE(QFile::exists(dir.filePath("q.m3u")));
    // Cancel in the open dialog adds nothing; the screen shows the queue.
    form->cmdOpenPlaylist_Click();
    EXPECT_EQ(QueueEntries(), Entries(3));
    EXPECT_EQ(form->lblSongCount.Caption(), "3");
}

TEST_F(QueueTest, BuildingTheScreenKeepsTheSavedQueue)
{
    SetQueue(Entries(3));
    ASSERT_TRUE(SaveQueueTable());
    ClearQueue();
    options.Set(gblnSaveQueue, true); // the start-up builds the screens before it reads the table back
    {
        frmQueue form;
    }
    LoadQueueTable();
    EXPECT_EQ(QueueEntries(), Entries(3));
}

// The skin's page pictures draw their chevrons; the caption stays off them,
// and comes back only where the skin has no such picture.
TEST_F(frmQueueTest, PageButtonsWithChevronPicturesCarryNoCaption)
{
    ApplyQueueSkin(true);
    EXPECT_EQ(abmGetCaption(form->cmdQueuePageUp), "PAGE UP");
    EXPECT_EQ(abmGetCaption(form->cmdQueuePageDown), "PAGE DOWN");
    shelltest::UseClassicSkin(folder, options);
    ApplyQueueSkin(true);
    EXPECT_TRUE(abmGetCaption(form->cmdQueuePageUp).isEmpty());
    EXPECT_TRUE(abmGetCaption(form->cmdQueuePageDown).isEmpty());
}

// The lyrics as a song plays: the side file read at the song start, the
// Lyrics screen's list, paging, highlight and banner, the tag copy after
// the song, and the look menus that restyle the other displays.
#include "common/SettingsStore.h"
#include "common/SyncLyricsFile.h"
#include "player/base/ShellWidgets.h"
#include "platform/LabelFit.h"
#include "platform/SkinnedButton.h"
#include "platform/Slider.h"
#include "platform/Twips.h"
#include "platform/TagFile.h"
#include "player/nowplaying/LyricsPaging.h"
#include "player/nowplaying/frmLyrics.h"
#include "player/queue/QueueState.h"
#include "player/shell/ShellState.h"
#include "player/shell/AlbumPageScreen.h"
#include "player/base/ScreenInterface.h"
#include "player/shell/ArtistsScreen.h"
#include "player/playback/LyricData.h"
#include "player/playback/PlainLyrics.h"
#include "player/playback/PlaybackEngine.h"
#include "player/playback/PlaybackTick.h"
#include "player/base/Prompts.h"
#include "tests/player/playback/PlaybackTestSupport.h"
#include "tests/support/LookMenuScope.h"
#include "tests/support/TaggedFixtures.h"
#include "tests/support/TestPaths.h"
#include "tests/support/ReadableText.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QScrollBar>

using namespace playbacktest;

namespace {

TEST(LyricsPaging, PagesShowThirtyRowsAndTheLastPageEndsWithTheLastRow)
{
    // top is the first row shown before the change and page is the page asked for. With 45 rows
    // the last page starts at 45 - 30 = 15, not at 30, so rows 15 to 29 appear on both pages. A
    // page before the last starts at (page - 1) * 30, whatever top was.
    struct Case {
        int top, page, maxPage, count, expectedTop;
    };
    const Case cases[] = {
        {0, 2, 2, 45, 15},   // page 2 of 45 items shows 16..45
        {15, 1, 2, 45, 0},   // back to page 1 shows 1..30
        {60, 2, 4, 100, 30}, // page 3 back to 2 shows 31..60
        {0, 2, 4, 100, 30},
        {0, 1, 1, 10, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LyricsPageTop(c.top, c.page, c.maxPage, c.count), c.expectedTop) << c.page << " of " << c.count;
    // Paging stops at both ends: up from page 1 stays on 1, down from page 3 of 3 stays on 3.
    EXPECT_EQ(LyricsPageUp(1), 1);
    EXPECT_EQ(LyricsPageDown(3, 3), 3);
    EXPECT_EQ(LyricsPageDown(2, 3), 3);
    // Thirty rows fill one page exactly, so 31 is the first count that needs the paging controls.
    EXPECT_FALSE(LyricsPagingShown(30));
    EXPECT_TRUE(LyricsPagingShown(31));
    // A setting that names no known alignment, empty or in the wrong letter case, leaves the
    // alignment passed as the second argument.
    EXPECT_EQ(LyricsAlignment(QString(), Qt::AlignHCenter), Qt::AlignHCenter);
    EXPECT_EQ(LyricsAlignment(QStringLiteral("right"), Qt::AlignLeft), Qt::AlignLeft) << "letter case counts";
}

// A final line feed adds an empty row once the text is split: Lines(30, true) fills 31 list items
// and Lines(30, false) fills 30.
QString Lines(int count, bool finalLineFeed)
{
    QStringList lines;
    for (int n = 1; n <= count; ++n)
        lines << QStringLiteral("Line %1").arg(n);
    return lines.join(QLatin1Char('\n')) + (finalLineFeed ? QStringLiteral("\n") : QString());
}

// Gives each test a fresh Lyrics screen on top of the playback fixture. The tests mostly change
// the now-playing state or play the queue and then read the screen's widgets, so they also cover
// the way the screen follows that state.
class LyricsTest : public PlaybackTest {
protected:
    void SetUp() override
    {
        PlaybackTest::SetUp();
        screen = std::make_unique<frmLyrics>();
        screen->resize(TwipsRect(0, 0, 13380, 9960).size());
    }
    void TearDown() override
    {
        // The reverse order of SetUp: the screen goes first, while the state that the base fixture
        // set up still stands.
        screen.reset();
        // Tests register peers whose steps point at widgets and lists local to the test body.
        // Those are gone by now, so the registrations must not reach the next test.
        ResetLookPeers();
        PlaybackTest::TearDown();
    }
    // A one-second MP3 in the test folder, in the library, with these lyrics.
    QString Mp3(const QString& name, const QByteArray& tagLyrics = {})
    {
        const QString path = folder.FilePath(name + QStringLiteral(".mp3"));
        // An empty path tells the caller that no MP3 could be made; tests that need the file then
        // skip instead of failing.
        if (!testsupport::MakePlainMp3(path))
            return {};
        testsupport::RawFrames frames = {{"TIT2", testsupport::TextPayload(name.toLatin1())}};
        // Without lyrics the tag gets no USLT frame at all, so lyrics found in it later were put
        // there by the code under test.
        if (!tagLyrics.isEmpty())
            frames.append({"USLT", testsupport::LyricsPayload(tagLyrics)});
        testsupport::WriteRawId3v2(path, frames);
        testsupport::FixtureSong song = testsupport::Song(QStringLiteral("Artist"), name);
        song.FileName = path;
        // The library starts at N even when the tag does hold lyrics, so a later Y shows that the
        // tag copy updated the row.
        song.HasLyrics = QStringLiteral("N");
        library.Add(song);
        return path;
    }
    // The title is the file's base name, which is also what Mp3 puts in the tag and the library,
    // so the three agree. The file itself need not exist as long as the test doesn't play it.
    void Enqueue(const QString& path)
    {
        QueueEntry e;
        e.Artist = QStringLiteral("Artist");
        e.Title = QFileInfo(path).completeBaseName();
        e.FileName = path;
        ThePlayQueue().Append(e);
    }
    QStringList ListItems() const
    {
        QStringList items;
        for (int i = 0; i < screen->lstLyrics->count(); ++i)
            items << screen->lstLyrics->item(i)->text();
        return items;
    }
    // A failed query or a missing row gives an empty string, which equals neither Y nor N, so a
    // comparison with either fails instead of passing by accident.
    static QString HasLyricsOf(const QString& path)
    {
        const auto rs = GetRecordset(QStringLiteral("SELECT HasLyrics FROM MusicLibrary1 WHERE FileName = ?"),
                                     Db::Libraries, {path});
        return rs && !rs->Eof() ? rs->Field(0).toString() : QString();
    }
    std::unique_ptr<frmLyrics> screen;
};

TEST_F(LyricsTest, ThirtyOneItemsPageAndThirtyDoNot)
{
    screen->show();
    // Thirty lines and a final line feed make 31 items, one more than a page holds.
    ShowPlainLyrics(Lines(30, true));
    EXPECT_EQ(screen->lstLyrics->count(), 31);
    EXPECT_FALSE(screen->cmdLyricsPageDown->isHidden());
    EXPECT_FALSE(screen->sldLyrics->isHidden());
    EXPECT_EQ(screen->lblMaxPage->text(), QStringLiteral("2"));

    screen->cmdLyricsPageDown_Click();
    EXPECT_EQ(screen->lblPage->text(), QStringLiteral("2"));
    // The scroll bar counts items here. The last page starts at 31 - 30 = 1, so paging down moves
    // the list by a single row.
    EXPECT_EQ(screen->lstLyrics->verticalScrollBar()->value(), 1) << "the last page ends with the last item";
    screen->cmdLyricsPageDown_Click();
    EXPECT_EQ(screen->lblPage->text(), QStringLiteral("2")) << "no page after the last";
    screen->cmdLyricsPageUp_Click();
    EXPECT_EQ(screen->lstLyrics->verticalScrollBar()->value(), 0);

    // The same thirty lines without the final line feed fit on one page, so the controls shown for
    // the earlier text must be hidden again.
    ShowPlainLyrics(Lines(30, false));
    EXPECT_EQ(screen->lstLyrics->count(), 30);
    EXPECT_TRUE(screen->cmdLyricsPageDown->isHidden());
    EXPECT_TRUE(screen->cmdLyricsPageUp->isHidden());
    EXPECT_EQ(screen->lblMaxPage->text(), QStringLiteral("1"));
}

TEST_F(LyricsTest, BannerSizeFollowsTheLineLength)
{
    // Each pair is a text length and the point size expected for it, taken on both sides of the
    // two steps: 42 characters still get 24 points, 43 to 52 get 20, and 53 gets 18.
    const std::pair<int, int> cases[] = {{42, 24}, {43, 20}, {52, 20}, {53, 18}};
    for (const auto& [length, points] : cases) {
        NowPlaying().Update([&](NowPlayingState& s) { s.currentLyric = QString(length, QLatin1Char('x')); });
        EXPECT_EQ(screen->lblCurrentLyric->font().pointSize(), points) << length;
        EXPECT_EQ(screen->lblCurrentLyric2->font().pointSize(), points) << length;
        // The banner is drawn by two labels, which must keep the same text and size or the two
        // copies no longer line up.
        EXPECT_EQ(screen->lblCurrentLyric2->text(), screen->lblCurrentLyric->text());
    }
}

// A timed line too long for the banner even at 18 points is set smaller and
// ends in an ellipsis inside the banner; the next short line is back at its
// size by the length rule.
TEST_F(LyricsTest, LongBannerLineEndsInAnEllipsisAndTheNextTakesItsSize)
{
    screen->show();
    // The sentence has 63 characters, so three of them make 189. That is far past the 53 where the
    // length rule reaches 18 points, so a size below 18 can't come from that rule and shows the
    // fitting at work.
    const QString line = QStringLiteral("And the harbour lights were burning as we sailed into the dawn ").repeated(3);
    NowPlaying().Update([&](NowPlayingState& s) { s.currentLyric = line; });
    EXPECT_TRUE(LabelTextFits(*screen->lblCurrentLyric)) << screen->lblCurrentLyric->text().toStdString();
    EXPECT_TRUE(screen->lblCurrentLyric->text().startsWith(QStringLiteral("And the harbour lights")));
    EXPECT_TRUE(screen->lblCurrentLyric->text().endsWith(QChar(0x2026)));
    // pointSizeF is compared because fitting may end on a fractional size, which pointSize would
    // round.
    EXPECT_LT(screen->lblCurrentLyric->font().pointSizeF(), 18);
    EXPECT_EQ(screen->lblCurrentLyric2->text(), screen->lblCurrentLyric->text());
    EXPECT_EQ(screen->lblCurrentLyric2->font().pointSizeF(), screen->lblCurrentLyric->font().pointSizeF());

    NowPlaying().Update([&](NowPlayingState& s) { s.currentLyric = QStringLiteral("Short line"); });
    EXPECT_EQ(screen->lblCurrentLyric->text(), QStringLiteral("Short line"));
    EXPECT_EQ(screen->lblCurrentLyric->font().pointSize(), 24);
}

// One song has lyrics in its side file alone and the other in its tag alone, so the text on the
// list tells which source was read. The test follows the first song from its start, through a
// timer tick, to its end, where the second takes over.
TEST_F(LyricsTest, SongWithASideFileIsLitAsItPlaysAndItsTagFilledAfterIt)
{
    const QString a = Mp3(QStringLiteral("Side Only"));
    const QString b = Mp3(QStringLiteral("Tagged"), "Tag one\nTag two");
    if (a.isEmpty() || b.isEmpty())
        GTEST_SKIP() << "no MP3 encoder";
    // Two lines share second 12 on purpose: both must be stored, and the tick must still settle on
    // one of them.
    ASSERT_TRUE(WriteSyncLyrics({QStringLiteral("Side Only"), QStringLiteral("Artist"), a,
                                 {{1, 5, QStringLiteral("Hello")}, {2, 12, QStringLiteral("World")},
                                  {3, 12, QStringLiteral("Again")}}}));
    Enqueue(a);
    Enqueue(b);
    PlayQueueHead();

    // Each side file line is ended by a line feed, the last one too, so three lines give four
    // items with an empty one at the end.
    EXPECT_EQ(ListItems(), (QStringList{"Hello", "World", "Again", ""}));
    EXPECT_TRUE(GetTagLyrics(a).isEmpty()) << "the tag of the song about to play is left alone";
    const auto rows = GetRecordset(QStringLiteral("SELECT TimeMarker FROM Lyrics WHERE FileName = ? AND TimeMarker = 12"),
                                   Db::Main, {a});
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->RecordCount(), 2);

    // Second 12 lights the first of its two lines.
    audio.SetStatus(0, 1);
    // 12000 ms is second 12 of the side file. The timer routine is called by hand, so the test
    // doesn't wait for a real tick.
    audio.SetPositionMs(0, 12000);
    Timer1_Timer();
    // Item 1 is the second line, World, because items count from 0. Again has the same time but
    // stays unlit.
    EXPECT_TRUE(screen->lstLyrics->item(1)->font().bold());
    EXPECT_FALSE(screen->lstLyrics->item(2)->font().bold());
    EXPECT_EQ(screen->lblCurrentLyric->text(), QStringLiteral("World"));

    // Ending the first song starts the second one and also copies the first one's side file into
    // its tag. Both are done once RunPending returns, and neither may disturb the other's lyrics.
    audio.FinishSong(0);
    RunPending();
    EXPECT_EQ(ListItems(), (QStringList{"Tag one", "Tag two"})) << "the song end keeps the new song's lines";
    // The second song has no timed lines, so the banner must not keep the last line of the song
    // before it.
    EXPECT_TRUE(screen->lblCurrentLyric->text().isEmpty());
    EXPECT_EQ(GetTagLyrics(a), QStringLiteral("Hello\nWorld\nAgain\n"));
    EXPECT_EQ(HasLyricsOf(a), QStringLiteral("Y"));
    // The second song's tag holds lyrics, yet its row stays at N: playing a song doesn't set the
    // flag, while the copy from a side file does.
    EXPECT_EQ(HasLyricsOf(b), QStringLiteral("N"));
}

TEST_F(LyricsTest, MalformedSideFilePlaysOnWithoutTimedLines)
{
    const QString a = Mp3(QStringLiteral("Broken"));
    if (a.isEmpty())
        GTEST_SKIP() << "no MP3 encoder";
    QFile side(SyncLyricsPath(a));
    ASSERT_TRUE(side.open(QIODevice::WriteOnly));
    // The text stops with LINE, LYRICS and the root element still open, so it is not well-formed
    // XML, and the one line it begins never becomes a timed line.
    side.write("<SynchronizedLyrics><LYRICS><!-- x --><LINE><LineNumber>1</LineNumber>");
    side.close();
    Enqueue(a);
    PlayQueueHead();
    RunPending();
    EXPECT_TRUE(gblnPlaying);
    EXPECT_EQ(ListItems(), QStringList{"Lyrics Not Available"});
    // No entry is held even at index 0, so a timer tick has nothing to light.
    EXPECT_EQ(SyncLyricAt(0), nullptr);
    EXPECT_TRUE(NowPlaying().State().lyricsAvailable) << "the side file still shows the SHOW LYRICS button";
}

TEST_F(LyricsTest, CopyIntoTheTagOnlyForMp3FilesWithLines)
{
    const QString mp3 = Mp3(QStringLiteral("Copy"));
    if (mp3.isEmpty())
        GTEST_SKIP() << "no MP3 encoder";
    const QString clip = folder.FilePath(QStringLiteral("Clip.mpeg"));
    // The temporary QFile closes at the end of the statement and leaves an empty file, so a size
    // other than 0 later would mean that the copy wrote to it.
    QFile(clip).open(QIODevice::WriteOnly);
    const SyncLyricLines lines = {{1, 0, QStringLiteral("Only line")}};
    ASSERT_TRUE(WriteSyncLyrics({{}, {}, clip, lines}));
    // The side file takes the media file's base name with .xml in place of its extension. It is
    // checked here so that the refusal below can't be put down to a missing side file.
    ASSERT_TRUE(QFile::exists(folder.FilePath(QStringLiteral("Clip.xml"))));
    EXPECT_FALSE(CopySynchronizedLyricsToTag(clip));
    EXPECT_EQ(QFileInfo(clip).size(), 0) << "a video file is never written";

    ASSERT_TRUE(WriteSyncLyrics({{}, {}, mp3, {}}));
    EXPECT_FALSE(CopySynchronizedLyricsToTag(mp3)) << "a side file without lines";
    ASSERT_TRUE(WriteSyncLyrics({{}, {}, mp3, lines}));
    // The second argument names the file that is about to play; when it is the same file, the copy
    // is refused and the tag is left alone.
    EXPECT_FALSE(CopySynchronizedLyricsToTag(mp3, mp3)) << "the file about to play";
    // The refused calls must leave the library row as it was, because the flag may change only
    // together with the tag.
    EXPECT_EQ(HasLyricsOf(mp3), QStringLiteral("N"));
    EXPECT_TRUE(CopySynchronizedLyricsToTag(mp3));
    EXPECT_EQ(GetTagLyrics(mp3), QStringLiteral("Only line\n"));
    EXPECT_EQ(HasLyricsOf(mp3), QStringLiteral("Y"));
}

// A right press on the song panel runs its look menu to its end; with
// menus off it opens none.
TEST_F(LyricsTest, ARightPressRunsTheLookMenuThroughThePrompts)
{
    options.Set(gblnShowMenus, true);
    // The scope answers the menu and its prompts for the test, so no real menu or dialog waits for
    // input. It also records which menu was opened and how many were.
    testsupport::LookMenuScope menus;
    menus.colour = QColor(255, 0, 0);
    menus.Choose(QStringLiteral("mnuArtistLabelTextColor"), screen->lblMain);
    EXPECT_EQ(menus.lastMenu, screen->mnuMainColors);
    EXPECT_EQ(screen->lblArtist->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    options.Set(gblnShowMenus, false);
    menus.Choose(QStringLiteral("mnuArtistLabelTextColor"), screen->lblMain);
    // The count still stands at 1 from the first press, so the second press opened nothing.
    EXPECT_EQ(menus.menusOpened, 1);
}

TEST_F(LyricsTest, LookMenusRestyleTheOtherDisplays)
{
    // These loose widgets stand in for those of the other displays. A change made on the Lyrics
    // screen has to reach them through the registered peers.
    QLabel artistsMain, artistsShadow, npMain, npShadow, npTitle, npTitle2, arTitle, arTitle2;
    QAction genresHidden(nullptr);
    genresHidden.setCheckable(true);
    LyricsShape artistsFrame(nullptr), npFrame(nullptr);
    RegisterLookPeer(LookPeer::Artists, LookStepsOver({&artistsMain, &artistsShadow, &arTitle, &arTitle2, nullptr,
                                                       nullptr, &artistsFrame, nullptr, nullptr},
                                                      0));
    // The last argument is added to the title's point size on this display: a choice of 20 points
    // shows as 20 + 6 = 26 here, and as 20 on the Artists display, which registers 0.
    RegisterLookPeer(LookPeer::NowPlaying, LookStepsOver({&npMain, &npShadow, &npTitle, &npTitle2, nullptr, nullptr,
                                                          &npFrame, nullptr, nullptr},
                                                         6));
    // Genres hands over nothing but its menu action, so it follows the border toggle's check mark
    // and has no labels to restyle.
    RegisterLookPeer(LookPeer::Genres, LookStepsOver({.mnuFrameBorderVisible = &genresHidden}, 0));

    std::optional<QColor> colour = QColor(255, 0, 0);
    std::optional<QFont> font;
    PromptAnswers answers;
    // The answers read colour and font by reference, so changing those variables between calls
    // changes what the next prompt returns. An empty optional stands for a cancelled prompt.
    answers.colour = [&](QWidget*, const QColor&) { return colour; };
    answers.font = [&](QWidget*, const QFont&) { return font; };
    const ScopedPrompts prompts(answers);
    const NowPlayingLookParts own = screen->LookParts();

    ChooseLabelTextColor(own, LyricsLabel::Artist);
    for (QLabel* label : {screen->lblArtist, &npMain, &artistsMain})
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 0, 0)) << label->objectName().toStdString();
    // Colours are saved as one number with red in the low byte, so pure red is 255.
    EXPECT_EQ(ReadSkinSetting(gstrActiveSkin, QStringLiteral("ArtistLabelTextColor")), QStringLiteral("255"));

    colour.reset();
    const QColor shadowBefore = npShadow.palette().color(QPalette::WindowText);
    ChooseLabelShadowColor(own, LyricsLabel::Artist);
    EXPECT_EQ(npShadow.palette().color(QPalette::WindowText), shadowBefore) << "a cancel passes nothing on";

    font = QFont(QStringLiteral("DejaVu Sans"), 20);
    ChooseLabelFont(own, LyricsLabel::Title);
    for (QLabel* label : {screen->lblTitle, screen->lblTitle2, &arTitle, &arTitle2})
        EXPECT_EQ(label->font().pointSize(), 20);
    EXPECT_EQ(npTitle.font().pointSize(), 26);
    EXPECT_EQ(npTitle2.font().pointSize(), 26);

    AlignLabel(own, LyricsLabel::Album, QStringLiteral("Right"));
    EXPECT_TRUE(screen->lblAlbum2->alignment() & Qt::AlignRight);
    // The alignment is read from the general settings, while the label colour and the border are
    // read from those of the active skin.
    EXPECT_EQ(ReadSetting(QStringLiteral("LyricsAlbumAlignment")), QStringLiteral("Right"));

    // The style is kept so that the second toggle can be checked against what the frame had
    // before, not against a fixed number.
    const int border = screen->frmMain->property("borderStyle").toInt();
    ToggleFrameBorderHidden(own);
    EXPECT_EQ(npFrame.property("borderStyle").toInt(), 0);
    EXPECT_EQ(artistsFrame.property("borderStyle").toInt(), 0);
    // The action is checked while the border is hidden, despite its name. The saved
    // MainBorderVisible runs the other way and is 0 at this point.
    EXPECT_TRUE(screen->mnuFrameBorderVisible->isChecked());
    EXPECT_TRUE(genresHidden.isChecked());
    EXPECT_EQ(ReadSkinSetting(gstrActiveSkin, QStringLiteral("MainBorderVisible")), QStringLiteral("0"));
    ToggleFrameBorderHidden(own);
    EXPECT_EQ(screen->frmMain->property("borderStyle").toInt(), border);
    EXPECT_FALSE(genresHidden.isChecked());
}

// The other displays keep their widgets: the Lyrics screen hands each
// change to the steps a display registered, and copies the panel's look as
// a value.
TEST_F(LyricsTest, DisplaysTakeTheSharedLookThroughTheirOwnSteps)
{
    QStringList calls;
    // Builds steps that touch no widget and write each call into one shared list, so the test can
    // check the arguments and also the order in which the peers were called.
    const auto record = [&calls](const char* peer) {
        SharedLookSteps steps;
        steps.labelColour = [&calls, peer](LyricsLabel label, int pair, qint64 colour) {
            calls << QStringLiteral("%1 colour %2/%3 %4").arg(QLatin1String(peer)).arg(int(label)).arg(pair).arg(colour);
        };
        steps.labelFont = [&calls, peer](LyricsLabel label, const QFont& font) {
            calls << QStringLiteral("%1 font %2 %3").arg(QLatin1String(peer)).arg(int(label)).arg(font.pointSize());
        };
        steps.frameColour = [&calls, peer](int kind, qint64 colour) {
            calls << QStringLiteral("%1 frame %2 %3").arg(QLatin1String(peer)).arg(kind).arg(colour);
        };
        return steps;
    };
    SharedLookSteps artists = record("artists");
    NowPlayingLook panel;
    // The first index is the label and the second is the pair: 0 for the front text and 1 for its
    // shadow. The two get different colours so that a swap would show.
    panel.labels[size_t(LyricsLabel::Artist)][0] = LabelLook{QStringLiteral("Abba"), 0x0000FF, QStringLiteral("DejaVu Sans"), true, 14};
    panel.labels[size_t(LyricsLabel::Artist)][1] = LabelLook{QStringLiteral("Abba"), 0x00FF00, QStringLiteral("DejaVu Sans"), true, 14};
    // The look is captured and returned by value, so the Lyrics screen gets a copy and never holds
    // the Artists display's widgets.
    artists.look = [panel] { return panel; };
    RegisterLookPeer(LookPeer::Artists, artists);
    RegisterLookPeer(LookPeer::NowPlaying, record("nowplaying"));

    std::optional<QColor> colour = QColor(255, 0, 0);
    std::optional<QFont> font = QFont(QStringLiteral("DejaVu Sans"), 20);
    PromptAnswers answers;
    answers.colour = [&](QWidget*, const QColor&) { return colour; };
    answers.font = [&](QWidget*, const QFont&) { return font; };
    const NowPlayingLookParts own = screen->LookParts();
    {
        const ScopedPrompts prompts(answers);
        ChooseLabelShadowColor(own, LyricsLabel::Title);
        ChooseLabelFont(own, LyricsLabel::Album);
        ChooseFrameBorderColor(own);
    }
    // The order is part of the check: label and frame colours reach NowPlaying first, fonts reach
    // Artists first. In 1/1 the first number is the Title label and the second its shadow, 2 is
    // the Album label, and 255 is red held in the low byte.
    EXPECT_EQ(calls, (QStringList{"nowplaying colour 1/1 255", "artists colour 1/1 255", "artists font 2 20",
                                  "nowplaying font 2 20", "nowplaying frame 4 255", "artists frame 4 255"}));

    MirrorArtistsPanel(own);
    EXPECT_EQ(screen->lblArtist->text(), QStringLiteral("Abba"));
    EXPECT_EQ(screen->lblArtist2->text(), QStringLiteral("Abba"));
    // 0x0000FF has its red in the low byte and so comes out as red; 0x00FF00 is green either way.
    EXPECT_EQ(screen->lblArtist->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(screen->lblArtist2->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    EXPECT_EQ(screen->lblArtist->font().pointSize(), 12) << "artist and title 2 points smaller";
    EXPECT_TRUE(screen->lblArtist2->font().bold());
}

// Supplies the one colour that the Lyrics skin takes from the Artists screen; the other overrides
// are there so that the class can be created.
struct ArtistsSlider : ArtistsScreen {
    void HideFlyingCover() override {}
    void ResetLetterSlider(const QString&) override {}
    qint64 LetterSliderBackColor() const override { return 0x402010; } // BGR: a dark blue
    QColor LetterSliderWindowColor() const override { return Qt::black; }
    qint64 NowPlayingFrameBorderColor() const override { return 0; }
};

TEST_F(LyricsTest, ScreenPicture)
{
    ArtistsSlider artists;
    // This must be in place before the skin is applied, since the list's back colour is asked of
    // the Artists screen. It is declared after artists and so ends first, before the object it
    // points to.
    ScopedScreenInterface<ArtistsScreen> artistsScope(&artists);
    screen->ApplyLyricsSkin(false);
    // 0x402010 holds blue 0x40, green 0x20 and red 0x10 from the high byte down, which in QColor's
    // order is 0x10, 0x20, 0x40.
    EXPECT_EQ(screen->lstLyrics->palette().color(QPalette::Base), QColor(0x10, 0x20, 0x40));
    // The viewport has to fill itself, or the Base colour would not show behind the rows.
    EXPECT_TRUE(screen->lstLyrics->viewport()->autoFillBackground());

    NowPlaying().Update([](NowPlayingState& s) {
        s.hasSong = true;
        s.artist = QStringLiteral("THE HARBOUR LIGHTS");
        s.title = QStringLiteral("Salt On The Window");
        s.album = QStringLiteral("Low Tide");
    });
    // The rows go in before a line is lit, so that lyricLine 3 has an item to mark, which is item
    // 2. Forty rows are more than a page, so the paging buttons show as well.
    ShowPlainLyrics(Lines(40, false));
    NowPlaying().Update([](NowPlayingState& s) {
        s.lyricLine = 3;
        s.currentLyric = QStringLiteral("Line 3");
    });
    EXPECT_EQ(screen->lblArtist->text(), QStringLiteral("THE HARBOUR LIGHTS"));
    EXPECT_TRUE(screen->lstLyrics->item(2)->font().bold());
    EXPECT_EQ(screen->lblCurrentLyric->text(), QStringLiteral("Line 3"));
    // isHidden reports the button's own state and not its parent's, so it can be asked before the
    // screen is shown.
    EXPECT_FALSE(screen->cmdLyricsPageDown->isHidden());
    screen->show();
    QPixmap canvas(1024, 768);
    canvas.fill(Qt::black);
    // The screen is drawn to the right of a strip that stays black. The picture is there to be
    // looked at: the test checks that it was saved, not how it looks.
    screen->render(&canvas, QPoint(TwipsToPixels(2040), 0));
    ASSERT_TRUE(canvas.save(QDir(testsupport::OutputFolder(QStringLiteral("player"))).filePath(QStringLiteral("frmLyrics.png"))));
}

// Keeps each album selection it is asked to open, so the test can read what the cover click passed
// on, and offers an empty widget as its page.
struct AlbumPageStandIn : AlbumPageScreen {
    void FillForAlbum(const AlbumSelection& selection) override { albums.push_back(selection); }
    void FillForArtist(const QString&) override {}
    void ShowTrack(const QString&) override {}
    QWidget* PageWidget() override { return &page; }
    AlbumSelection CurrentSelection() const override { return {}; }
    QWidget page;
    std::vector<AlbumSelection> albums;
};

TEST_F(LyricsTest, TheCoverOpensTheAlbumPageAndBackReturnsHere)
{
    AlbumPageStandIn albumPage;
    ScopedScreenInterface<AlbumPageScreen> scope(&albumPage);
    // Nothing is played, so the file need not exist. The file name in the selection comes from
    // this queue entry, since the state set below has no file.
    Enqueue(QStringLiteral("/music/Artist/Song.mp3"));
    // A long album name: smaller or ending in an ellipsis here, whole in what
    // the cover opens.
    const QString album = testsupport::LongAlbumName();
    NowPlaying().Update([&](NowPlayingState& s) {
        s.hasSong = true;
        s.album = album;
    });
    EXPECT_TRUE(LabelTextFits(*screen->lblAlbum)) << screen->lblAlbum->text().toStdString();
    EXPECT_TRUE(screen->lblAlbum->text().startsWith(QStringLiteral("Tides Of The Northern Harbour")));
    // The front of the list is the screen being shown. Opening the album page puts it in front and
    // leaves Lyrics behind it, which is where Back returns to.
    lstScreens = QList<ScreenId>{ScreenId::Lyrics};
    screen->show();
    screen->picAlbum_Click();
    ASSERT_EQ(albumPage.albums.size(), 1u);
    EXPECT_EQ(albumPage.albums[0].album, album);
    EXPECT_EQ(albumPage.albums[0].fileName, QStringLiteral("/music/Artist/Song.mp3"));
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(lstScreens, QList<ScreenId>({ScreenId::AlbumSelected, ScreenId::Lyrics}));
    // The screen list and the queue outlive the test, so both are emptied for the tests that
    // follow.
    lstScreens.clear();
    ClearQueue();
}

} // namespace

// The Top 20 list, its captions and touch rules, and the screen.
#include "tests/player/PlayerTestScopes.h"
#include "player/base/SongMarks.h"
#include "player/charts/Top20List.h"
#include "player/charts/frmTop20.h"

#include "ChartsTestSupport.h"
#include "common/Database.h"
#include "platform/SkinnedButton.h"
#include "player/queue/Credits.h"
#include "player/songinfo/frmTag.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace chartstest;

namespace {

// Play counts fall by one from 100, so song i lands on place i of the Top 20 and tests can use one
// index for both. Beyond 100 songs the count would reach 0, and unplayed songs are not listed.
std::vector<testsupport::FixtureSong> Played(int n)
{
    std::vector<testsupport::FixtureSong> songs;
    for (int i = 0; i < n; ++i) {
        auto song = testsupport::Song(QStringLiteral("Artist %1").arg(i, 2, 10, QLatin1Char('0')),
                                      QStringLiteral("Song %1").arg(i), QStringLiteral("Album %1").arg(i));
        song.TimesPlayed = 100 - i;
        songs.push_back(song);
    }
    return songs;
}

class Top20Test : public ChartsTest {};

TEST_F(Top20Test, QueryListsAtMostTwentyMostPlayedIncludingHiddenSongs)
{
    // A song without plays is left out even when the list has room for it.
    auto unplayed = testsupport::Song(QStringLiteral("Nobody"), QStringLiteral("Never"));
    ASSERT_TRUE(library.Add(unplayed));
    EXPECT_TRUE(QueryTop20(library.Table()).value().empty());

    auto songs = Played(25);
    // Unlike the NEW lists, the Top 20 ignores Display. Song 24 would have 76 plays and miss the
    // list; with 1000 it must come first although it is hidden.
    songs[24].Display = QStringLiteral("N");
    songs[24].TimesPlayed = 1000; // hidden but most played
    ASSERT_TRUE(library.Add(songs));
    const auto top = QueryTop20(library.Table()).value();
    ASSERT_EQ(top.size(), 20u);
    EXPECT_EQ(top[0].Artist, "Artist 24");
    EXPECT_EQ(top[1].Artist, "Artist 00");
    // Song 24 takes place 0, so songs 0 to 18 follow on places 1 to 19, and the last one has 100 -
    // 18 = 82 plays.
    EXPECT_EQ(top[19].TimesPlayed, 82);
    EXPECT_FALSE(QueryTop20(QStringLiteral("History; DROP TABLE History")));

    EXPECT_TRUE(ClearPlayCounts(library.Table()));
    EXPECT_TRUE(QueryTop20(library.Table()).value().empty());
}

// The first flag of the caption turns the song text to capitals, the second adds the line with the
// play count. That line keeps its own case and says "Time" for exactly one play.
TEST_F(Top20Test, CaptionsAndTouchOffers)
{
    Top20Song song{QString(), QStringLiteral("Tom & Jerry"), QStringLiteral("cat"), QString(), QString(), QString(), 1};
    EXPECT_EQ(Top20Caption(song, false, false), "Tom && Jerry - cat");
    EXPECT_EQ(Top20Caption(song, true, true), "TOM && JERRY - CAT\n(Played 1 Time)");
    song.TimesPlayed = 12;
    EXPECT_EQ(Top20Caption(song, false, true), "Tom && Jerry - cat\n(Played 12 Times)");

    EXPECT_FALSE(PlanTop20Touch(true, 0, 3, true, true)); // credit mode without credits
    // An empty queue still gives an offer, unlike the refusal above: the touch is accepted, but
    // there is nothing to go ahead of.
    const auto empty = PlanTop20Touch(false, 0, 0, true, true).value();
    EXPECT_FALSE(empty.playNowShown);
    EXPECT_FALSE(empty.addToTopShown);
    const auto one = PlanTop20Touch(false, 0, 1, true, true).value();
    EXPECT_EQ(one.playNowShown, true);
    EXPECT_FALSE(one.addToTopShown);
    // Three credits let the touch through in credit mode. The setting that is off withdraws its
    // own action and leaves the other.
    const auto two = PlanTop20Touch(true, 3, 2, false, true).value();
    EXPECT_EQ(two.playNowShown, false);
    EXPECT_EQ(two.addToTopShown, true);
}

TEST_F(Top20Test, ScreenShowsSevenPlayedSongsAndSavesItsPicture)
{
    auto songs = Played(7);
    // The mixed-case extension must still be recognised as a video, which the picVideo check below
    // relies on.
    songs[0].FileName = QStringLiteral("/music/concert.Mpeg");
    songs[1].HasLyrics = QStringLiteral("Y");
    songs[2].Rating = QStringLiteral("-2");
    // One play keeps this song last, since song 5 before it has 95, and brings out the singular
    // caption.
    songs[6].TimesPlayed = 1;
    ASSERT_TRUE(library.Add(songs));
    // The constructor fills the list, so the library has to be complete before the form is made.
    frmTop20 form;
    EXPECT_EQ(form.Label11.Caption(), "Top 20 Most Played Songs");
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(form.cmdTop20[i]->isVisibleTo(&form)) << i;
    // Places without a song hide both button and number and have an empty key, so nothing of an
    // absent song can be picked up from them.
    for (int i = 7; i < 20; ++i) {
        EXPECT_FALSE(form.cmdTop20[i]->isVisibleTo(&form)) << i;
        EXPECT_FALSE(form.lblOrder[i].Text->isVisibleTo(&form)) << i;
        EXPECT_TRUE(form.SlotKey(i).isEmpty());
    }
    EXPECT_EQ(form.cmdTop20[0]->text(), "Artist 00 - Song 0\n(Played 100 Times)");
    EXPECT_EQ(form.cmdTop20[6]->text(), "Artist 06 - Song 6\n(Played 1 Time)");
    EXPECT_TRUE(form.picVideo[0]->isVisibleTo(&form));
    EXPECT_TRUE(form.picLyrics[1]->isVisibleTo(&form));
    EXPECT_FALSE(form.picLyrics[2]->isVisibleTo(&form));
    // The marks are the ones the album page and the queue show.
    EXPECT_EQ(form.picLyrics[1]->pixmap().toImage(), SongMarkPicture(SongMark::Lyrics).toImage());
    EXPECT_EQ(form.picLyricsSynch[1]->pixmap().toImage(), SongMarkPicture(SongMark::SynchronizedLyrics).toImage());
    EXPECT_EQ(form.picVideo[0]->pixmap().toImage(), SongMarkPicture(SongMark::Video).toImage());
    // The number labels are filled for all twenty places, including the hidden ones.
    EXPECT_EQ(form.lblOrder[19].Caption(), "20.");
    EXPECT_TRUE(form.cmdTop20PlayAll->isVisibleTo(&form));
    EXPECT_TRUE(form.cmdTop20ClearTop20->isVisibleTo(&form));
    EXPECT_FALSE(form.cmdTop20Play->isVisibleTo(&form));

    // A touch with two queued songs offers all three actions.
    ResizeQueue(2);
    // Two queued songs are needed here: with fewer, PlanTop20Touch does not offer to add to the
    // top.
    form.cmdTop20_Click(3);
    EXPECT_EQ(form.SelectedSlot(), 3);
    EXPECT_TRUE(form.cmdTop20Play->isVisibleTo(&form));
    EXPECT_TRUE(form.cmdTop20PlayNow->isVisibleTo(&form));
    EXPECT_TRUE(form.cmdTop20AddToTop->isVisibleTo(&form));
    SavePicture(&form, QStringLiteral("frmTop20"));
}

TEST_F(Top20Test, AddAllSkipsTheThreeAlreadyQueuedAndClearEmptiesTheList)
{
    ASSERT_TRUE(library.Add(Played(20)));
    frmTop20 form;
    // The file name is enough to count as already queued; the other fields of these entries stay
    // at their defaults.
    for (int i : {0, 5, 9}) {
        QueueEntry entry;
        entry.FileName = form.SlotKey(i);
        ThePlayQueue().Append(entry);
    }
    // Places 0, 5 and 9 hold queue positions 0 to 2. The other 17 songs follow in place order, so
    // place 1 comes to position 3 and place 19 to position 19, 20 entries in all.
    form.cmdTop20PlayAll_Click();
    ASSERT_EQ(QueueEntries().size(), 20u);
    EXPECT_EQ(QueueEntries()[3].FileName, form.SlotKey(1)); // appended in place order
    EXPECT_EQ(QueueEntries()[19].FileName, form.SlotKey(19));
    // Notices are counted by title, so a report about something else would not disturb the number:
    // one for each skipped song.
    int notices = 0;
    for (const auto& report : reports.reports)
        notices += report.title == QLatin1String("Song Already In Queue");
    EXPECT_EQ(notices, 3);

    form.cmdTop20ClearTop20_Click(); // answered Yes
    EXPECT_EQ(reports.questions.size(), 1u);
    EXPECT_FALSE(form.cmdTop20[0]->isVisibleTo(&form));
    EXPECT_FALSE(form.cmdTop20PlayAll->isVisibleTo(&form));
    // Reading the list again shows that the play counts are gone from the library and not just the
    // buttons from the screen.
    form.GetTop20();
    EXPECT_FALSE(form.cmdTop20[0]->isVisibleTo(&form));
}

// ADD ALL queues behind random mode's up-next pick, which stays next.
TEST_F(Top20Test, AddAllKeepsTheRandomUpNextPickAhead)
{
    ASSERT_TRUE(library.Add(Played(3)));
    frmTop20 form;
    std::vector<QueueEntry> queued(2);
    queued[0].FileName = QStringLiteral("/playing.mp3");
    queued[1].FileName = QStringLiteral("/random.mp3");
    // Both flags mark the entry as random mode's own choice. Adding three songs to these two gives
    // five, with the new ones on positions 2 to 4.
    queued[1].AutoPicked = queued[1].RandomUpNext = true;
    SetQueue(queued);
    form.cmdTop20PlayAll_Click();
    ASSERT_EQ(QueueEntries().size(), 5u);
    EXPECT_EQ(QueueEntries()[1].FileName, QStringLiteral("/random.mp3"));
    EXPECT_EQ(QueueEntries()[2].FileName, form.SlotKey(0));
    EXPECT_EQ(QueueEntries()[4].FileName, form.SlotKey(2));
}

TEST_F(Top20Test, AddToTopQueuesTheSelectedSongBehindThePlayingOne)
{
    ASSERT_TRUE(library.Add(Played(3)));
    frmTop20 form;
    // Position 0 is the playing song. The blank entries behind it bring the queue to three, enough
    // for the add-to-top offer, and are pushed back when the song goes to position 1.
    std::vector<QueueEntry> queued(3);
    queued[0].FileName = QStringLiteral("/playing.mp3");
    SetQueue(queued);
    form.cmdTop20_Click(2);
    form.cmdTop20AddToTop_Click();
    ASSERT_EQ(QueueEntries().size(), 4u);
    EXPECT_EQ(QueueEntries()[1].FileName, form.SlotKey(2));
    // A completed action ends the choice, so its buttons go away again.
    EXPECT_FALSE(form.cmdTop20AddToTop->isVisibleTo(&form));

    // Right-click opens the song menu on that place.
    form.cmdTop20_MouseDown(1, Qt::RightButton);
    EXPECT_EQ(form.SelectedSlot(), 1);
    EXPECT_EQ(menusOpened, QStringList({"mnuButtonLabels"}));
}

TEST_F(Top20Test, EditSongInfoForASongTheLibraryNoLongerHoldsOpensTheEditorEmpty)
{
    ASSERT_TRUE(library.Add(Played(2)));
    frmTop20 form;
    // The editor is not handed to the form; the form finds the open one by itself, so it has to
    // exist before the menu click.
    frmTag editor;
    // The checks below use isVisible, which needs a form that is really on screen, unlike
    // isVisibleTo elsewhere.
    form.show();
    // The key is taken before the delete. The form is not reloaded afterwards, so place 1 still
    // names a song whose row is gone.
    const QString lost = form.SlotKey(1);
    ASSERT_FALSE(lost.isEmpty());
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("DELETE FROM %1 WHERE FileName = ?").arg(library.Table()),
                                  Db::Libraries, {lost}));

    form.cmdTop20_Click(1);
    form.mnuEditSongInfo_Click();

    EXPECT_TRUE(editor.isVisible()); // a screen is left for the patron
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(editor.Caller(), ScreenId::Top20);
    for (const QLineEdit* box : {editor.txtArtist, editor.txtTitle, editor.txtAlbum, editor.txtTrack})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    // An empty path tells that the editor holds no song, so the text typed below has no row to go
    // to.
    EXPECT_TRUE(editor.SongPath().isEmpty());
    EXPECT_TRUE(editor.imgAlbum->pixmap().isNull());
    EXPECT_TRUE(editor.imgRating->pixmap().isNull());
    EXPECT_FALSE(editor.cmdSynchro->isVisibleTo(&editor));

    // Saving it writes nothing: the remaining song keeps its row.
    editor.txtTitle->setText(QStringLiteral("Typed"));
    editor.cmdTagSave_Click();
    EXPECT_EQ(QueryTop20(library.Table()).value().size(), 1u);
    EXPECT_EQ(QueryTop20(library.Table()).value()[0].Title, QStringLiteral("Song 0"));
}

} // namespace

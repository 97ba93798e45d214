// What plays after each way songs come into the queue: the whole album,
// ADD ALL of the Top 20, a playlist import and five one-song picks, with a
// head that is fine, whose file is gone or that will not load, into an
// empty queue, behind a song that plays and into a queue that has stopped.
// The owner of what plays starts the head once per action, so a head that
// cannot play is refunded and counted once, every paid song plays once and
// nothing stops falsely; a notice of an action shows only once the action's
// change is told and saved, so a song that ends while it is up is saved at
// once.
#include "player/playback/PlaybackEngine.h"
#include "tests/player/playback/PlaybackTestSupport.h"

#include "common/ErrorReport.h"
#include "common/ProgramContext.h"
#include "common/SettingsStore.h"
#include "player/albumpage/AlbumPage.h"
#include "player/albumpage/frmAlbumSelected.h"
#include "player/charts/frmTop20.h"
#include "player/library/SongLists.h"
#include "player/queue/Credits.h"
#include "player/queue/QueuePlaylists.h"
#include "player/shell/QueueAction.h"

#include <QFile>
#include <QSaveFile>

using namespace playbacktest;

namespace {

enum class Action { WholeAlbum, AddAllTop20, Import, OneSongPicks };
enum class Head { Fine, Missing, Damaged };
enum class Before { Empty, Playing, Stopped };

const char* NameOf(Action a)
{
    switch (a) {
    case Action::WholeAlbum: return "WholeAlbum";
    case Action::AddAllTop20: return "AddAllTop20";
    case Action::Import: return "Import";
    case Action::OneSongPicks: return "OneSongPicks";
    }
    return "";
}
const char* NameOf(Head h) { return h == Head::Fine ? "Fine" : h == Head::Missing ? "Missing" : "Damaged"; }
const char* NameOf(Before b) { return b == Before::Empty ? "Empty" : b == Before::Playing ? "Playing" : "Stopped"; }

constexpr int kStartCredits = 20;
// Five picks: a head that will not load was once started again for each
// song after it, and the fifth failure stopped the jukebox.
constexpr int kPicks = 5;
constexpr qint32 kEarlierCredits = 2; // what the earlier patron paid for the song before

QStringList SavedQueueFiles()
{
    QStringList files;
    const auto rows = GetRecordset(QStringLiteral("SELECT FileName FROM Queue ORDER BY QueueID"), Db::Main);
    if (rows)
        for (const QVariantList& row : rows->Rows())
            files << row[0].toString();
    return files;
}

class QueuePlayerTest : public PlaybackTest {
protected:
    void SetUp() override
    {
        PlaybackTest::SetUp();
        options.Set(gstrCurrentMusicLibrary, QStringLiteral("MusicLibrary1"));
        options.Set(gblnCreditMode, true);
        options.Set(gintCreditsPerSong, 1);
        options.Set(gblnAllowRepeats, false);
        options.Set(gblnSaveQueue, true);
        options.Set(gblnShowAddAllTop20Button, true);
        options.Set(gblnReturnAfterPlay, false);
        options.Set(gblnAutoShuffle, false);
        options.Set(gblnListByTrack, true);
        gintCredits = kStartCredits;
        // The album's songs, most played first, and a song of another album.
        const char* titles[] = {"One", "Two", "Three", "Four", "Five"};
        for (int i = 0; i < kPicks; ++i) {
            testsupport::FixtureSong song;
            song.Artist = song.BandName = QStringLiteral("Band");
            song.Album = QStringLiteral("Picks");
            song.Title = QString::fromLatin1(titles[i]);
            song.Track = i + 1;
            song.TimesPlayed = 50 - 10 * i;
            picks << library.AddWithFile(song, QStringLiteral("pick%1.mp3").arg(i + 1));
        }
        testsupport::FixtureSong earlier;
        earlier.Artist = earlier.BandName = QStringLiteral("Other");
        earlier.Album = QStringLiteral("Before");
        earlier.Title = QStringLiteral("Earlier");
        earlierFile = library.AddWithFile(earlier, QStringLiteral("earlier.mp3"));
        // The music folder holds the other songs, and the library is loaded
        // as in the running program: a file gone is a song to skip.
        WriteSetting(QStringLiteral("MusicPath"), library.MusicFile(QString()));
        GetSongs();
        SetStatusSink([this](const QString& text) { statuses << text; });
    }
    void TearDown() override
    {
        SetStatusSink(nullptr);
        PlaybackTest::TearDown();
    }

    void Prepare(Before before)
    {
        if (before == Before::Empty)
            return;
        QueueEntry entry = Entry(QStringLiteral("earlier"));
        entry.FileName = earlierFile;
        entry.Credits = kEarlierCredits;
        SetQueue({entry});
        if (before == Before::Playing) {
            PlayQueueHead();
            RunPending();
        }
        audio.ClearCalls();
    }

    void Break(const QString& file, Head head)
    {
        if (head == Head::Missing) {
            QFile::remove(file);
            audio.MissingFile(file);
        } else if (head == Head::Damaged) {
            audio.FailLoad(file);
        }
    }

    QString Playlist(const QStringList& files) const
    {
        const QString path = folder.FilePath(QStringLiteral("picks.m3u"));
        QSaveFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write((files.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        EXPECT_TRUE(out.commit());
        return path;
    }

    // Runs the action the way its screen does; the rounds the queue told.
    int Run(Action action, const QString& playlist = {})
    {
        ScopedQueueListener listener;
        switch (action) {
        case Action::WholeAlbum: {
            frmAlbumSelected* page = AlbumSelectedForm();
            page->FillForAlbum({.artist = QStringLiteral("Band"), .album = QStringLiteral("Picks"), .fileName = picks[1]});
            page->cmdPlayAlbum_Click();
            break;
        }
        case Action::AddAllTop20: {
            frmTop20 form;
            form.cmdTop20PlayAll_Click();
            break;
        }
        case Action::Import:
            ImportPlaylistIntoQueue(playlist.isEmpty() ? Playlist(picks) : playlist);
            break;
        case Action::OneSongPicks:
            for (const QString& file : picks)
                QueueSong(kChargeAdd, file);
            break;
        }
        return int(listener.told.size());
    }

    // Ends whatever sounds until nothing is left: the files heard, in order.
    QStringList PlayToTheEnd()
    {
        QStringList heard;
        for (int guard = 0; guard < 40; ++guard) {
            RunPending();
            int sounding = -1;
            for (int p : {0, 1})
                if (audio.GetPlayerStatus(p) == AudioControl::StatusPlaying)
                    sounding = p;
            if (sounding < 0)
                break;
            heard << audio.State(sounding).file;
            audio.FinishSong(sounding);
        }
        return heard;
    }

    QStringList picks;
    QString earlierFile;
    QStringList statuses;
};

using Case = std::tuple<Action, Head, Before>;

class QueuePlayerCases : public QueuePlayerTest, public ::testing::WithParamInterface<Case> {};

TEST_P(QueuePlayerCases, EveryPaidSongPlaysOnceAndABrokenHeadIsRefundedOnce)
{
    const auto [action, head, before] = GetParam();
    Prepare(before);
    // The head that meets the fault: the song waiting in a stopped queue,
    // else the first pick.
    const QString broken = before == Before::Stopped ? earlierFile : picks[0];
    Break(broken, head);

    const int told = Run(action);
    const QStringList queued = QueueFiles();

    EXPECT_EQ(told, action == Action::OneSongPicks ? kPicks : 1) << "one change told per action";
    const bool charged = action != Action::Import;
    int paid = 0;
    for (const QString& file : picks)
        paid += charged && queued.contains(file);
    if (action == Action::WholeAlbum && head == Head::Missing && before != Before::Stopped)
        EXPECT_FALSE(queued.contains(broken)) << "a file gone at the press is left out";
    else
        EXPECT_EQ(paid, charged ? kPicks : 0);

    const QStringList heard = PlayToTheEnd();
    QStringList expected = queued;
    if (head != Head::Fine)
        expected.removeAll(broken);
    EXPECT_EQ(heard.join(' ').toStdString(), expected.join(' ').toStdString())
        << "every song queued plays once, in order, the broken one never";
    EXPECT_TRUE(QueueEntries().empty());
    EXPECT_FALSE(statuses.contains(kPlaybackStoppedText)) << statuses.join(" | ").toStdString();
    EXPECT_EQ(gintFailedStartsInRow, 0);

    qint32 refund = 0;
    if (head != Head::Fine && queued.contains(broken))
        refund = broken == earlierFile ? kEarlierCredits : (charged ? 1 : 0);
    EXPECT_EQ(gintCredits, kStartCredits - paid + refund) << "credits exact";
    if (head == Head::Missing && queued.contains(broken)) {
        EXPECT_EQ(statuses.filter(QStringLiteral("Not Found")).size(), 1) << statuses.join(" | ").toStdString();
        EXPECT_TRUE(statuses.filter(QStringLiteral("Songs Not Found")).isEmpty()) << "counted once";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Actions, QueuePlayerCases,
    ::testing::Combine(::testing::Values(Action::WholeAlbum, Action::AddAllTop20, Action::Import, Action::OneSongPicks),
                       ::testing::Values(Head::Fine, Head::Missing, Head::Damaged),
                       ::testing::Values(Before::Empty, Before::Playing, Before::Stopped)),
    [](const ::testing::TestParamInfo<Case>& info) {
        return std::string(NameOf(std::get<0>(info.param))) + NameOf(std::get<1>(info.param)) +
               NameOf(std::get<2>(info.param));
    });

// A notice of an action waits until the action's change is told: while it
// is up the table holds the queue as it stands, and a song that ends
// meanwhile leaves the table at once.
class QueuePlayerNotices : public QueuePlayerTest, public ::testing::WithParamInterface<Action> {};

TEST_P(QueuePlayerNotices, ANoticeShowsOnceTheChangeIsSavedAndASongEndingMeanwhileIsSaved)
{
    const Action action = GetParam();
    {
        Prepare(Before::Playing);
        // The third pick waits already: the album and ADD ALL refuse it, and
        // the playlist ends in a song the library does not hold.
        EditQueue([&](std::vector<QueueEntry>& q) {
            QueueEntry waiting = Entry(QStringLiteral("three"));
            waiting.FileName = picks[2];
            q.push_back(waiting);
        });
        struct Shown {
            QString title;
            QStringList saved, queue, savedAfterAnEnd, queueAfterAnEnd;
        };
        std::vector<Shown> shown;
        const ErrorPresenter previous = SetErrorPresenter([&](const ErrorMessageArgs& args) {
            Shown s{args.title, SavedQueueFiles(), QueueFiles(), {}, {}};
            // The song playing ends while the patron reads the notice.
            if (audio.GetPlayerStatus(0) == AudioControl::StatusPlaying && shown.empty())
                audio.FinishSong(0);
            s.savedAfterAnEnd = SavedQueueFiles();
            s.queueAfterAnEnd = QueueFiles();
            shown.push_back(s);
        });
        Run(action, Playlist({picks[0], picks[1], folder.FilePath(QStringLiteral("elsewhere/gone.mp3"))}));
        SetErrorPresenter(previous);

        ASSERT_FALSE(shown.empty());
        for (const Shown& s : shown) {
            SCOPED_TRACE(s.title.toStdString());
            EXPECT_EQ(s.saved, s.queue) << "the table holds the queue the notice speaks of";
            EXPECT_EQ(s.savedAfterAnEnd, s.queueAfterAnEnd) << "a song that ends meanwhile is saved at once";
        }
        EXPECT_FALSE(shown.front().queueAfterAnEnd.contains(earlierFile)) << "the song that ended has gone";
        EXPECT_EQ(SavedQueueFiles(), QueueFiles());
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, QueuePlayerNotices,
                         ::testing::Values(Action::WholeAlbum, Action::AddAllTop20, Action::Import),
                         [](const ::testing::TestParamInfo<Action>& info) { return std::string(NameOf(info.param)); });

} // namespace

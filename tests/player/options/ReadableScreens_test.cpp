// Every caption whole and every text legible on the option pages, the song
// editors, the queue screen and the search screens, in the Classic skin and
// in a skin made on the Skins page.
#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "player/options/SkinFolders.h"
#include "player/options/frmOptionsGeneral.h"
#include "player/options/frmOptionsScreenElements.h"
#include "player/queue/QueueDisplay.h"
#include "player/queue/QueueState.h"
#include "player/queuescreen/frmQueue.h"
#include "player/shell/KeyboardScreen.h"
#include "player/shell/Navigation.h"
#include "player/songinfo/frmMultiTag.h"
#include "player/songinfo/frmTag.h"
#include "skins/ClassicSkinArt.h"
#include "skins/SkinTable.h"
#include "tests/player/shell/ShellTestSupport.h"
#include "tests/player/queue/QueueTestSupport.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/OptionPageFixture.h"
#include "tests/support/ReadableText.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QPlainTextEdit>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// The test parameter is the name of the skin to draw with, so each test body runs once per skin
// with a fresh SetUp. The tests build a screen, bring it to the state worth looking at and hand it
// to Check.
class ReadableScreens : public OptionPageTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        OptionPageTest::SetUp();
        // The art has to be in place before the skin folder is made below, because that copy takes
        // the Classic folder under Skins as its source.
        shelltest::CopyClassicSkinArt(folder.Path());
        CopyImages();
        ASSERT_TRUE(SeedClassicSkinRows());
        skin = QString::fromLatin1(GetParam());
        // "Classic" is used as copied. Any other name, such as "Sunset", first gets its own folder
        // beside it, and a non-empty answer from CreateSkinFolder fails the set-up with that text
        // in the message.
        if (skin != QLatin1String("Classic")) {
            const QString skins = QDir(folder.Path()).filePath(QStringLiteral("Skins"));
            ASSERT_EQ(CreateSkinFolder(QDir(skins).filePath(QStringLiteral("Classic")), skins, skin,
                                       QStringLiteral("Tahoma"), 0x2060E0),
                      QString());
        }
        // The name is stored before the table is invalidated, so whatever reads the table next
        // already finds the chosen skin.
        options.Set(gstrActiveSkin, skin);
        InvalidateSkinTable();
    }
    // Failures are added without stopping the test, so one run reports every finding on every
    // screen and still saves the picture. The skin is part of the picture's name, as in
    // frmTag_Sunset, which keeps the two runs apart.
    void Check(QWidget& screen, const QString& name)
    {
        const QStringList cut = CutCaptions(screen);
        const QStringList faint = FaintTexts(screen);
        for (const QString& f : cut)
            ADD_FAILURE() << name.toStdString() << ": " << f.toStdString();
        for (const QString& f : faint)
            ADD_FAILURE() << name.toStdString() << ": " << f.toStdString();
        for (const QString& f : GappedPaths(screen))
            ADD_FAILURE() << name.toStdString() << ": " << f.toStdString();
        SaveOptionPicture(screen, name + QLatin1Char('_') + skin);
    }
    // The rating pictures and the rest of the program folder's Images.
    void CopyImages()
    {
        const QDir from(QDir(shelltest::ClassicSkinArtCache()).filePath(QStringLiteral("Images")));
        const QDir to(QDir(folder.Path()).filePath(QStringLiteral("Images")));
        // QFile::copy does not create directories, so the target has to exist first.
        QDir().mkpath(to.path());
        for (const QString& file : from.entryList(QDir::Files))
            QFile::copy(from.filePath(file), to.filePath(file));
    }
    QString skin;
};

} // namespace

TEST_P(ReadableScreens, OptionPages)
{
    // Tile 14 is passed over, which leaves fourteen pages. Each is opened, checked and closed
    // before the next.
    for (int tile = 1; tile <= 15; ++tile) {
        if (tile == 14)
            continue;
        OptionPage* page = menu->cmdOptions_Click(tile);
        ASSERT_NE(page, nullptr) << tile;
        // The casts pick out the two pages that have panes, three on one and four on the other.
        // Each pane is checked by itself, with its number added to the name; other pages are
        // checked once.
        if (auto* general = qobject_cast<frmOptionsGeneral*>(page)) {
            for (int pane = 1; pane <= 3; ++pane) {
                general->cmdFrame_Click(pane);
                Check(*page, page->objectName() + QString::number(pane));
            }
        } else if (auto* elements = qobject_cast<frmOptionsScreenElements*>(page)) {
            for (int pane = 1; pane <= 4; ++pane) {
                elements->cmdFrame_Click(pane);
                Check(*page, page->objectName() + QString::number(pane));
            }
        } else {
            Check(*page, page->objectName());
        }
        page->cmdBack_Click();
        // Objects given to deleteLater normally wait for the event loop, which does not run here.
        // Sending the events by hand removes them before the next tile opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Googletest applies this to the whole suite, so the test defined further down also runs in both
// skins.
INSTANTIATE_TEST_SUITE_P(Skins, ReadableScreens, ::testing::Values("Classic", "Sunset"));

TEST_P(ReadableScreens, EditorsQueueAndSearch)
{
    FixtureLibrary library(folder);
    options.Set(gstrCurrentMusicLibrary, library.Table());
    FixtureSong song = Song(QStringLiteral("Nadia Quellmoor"), QStringLiteral("Smoke & Velvet"),
                            QStringLiteral("Blue Hour at Lindell's"));
    song.FileName = QStringLiteral("/music/Nadia Quellmoor/Smoke & Velvet.mp3");
    song.Rating = QStringLiteral("2");
    song.Genre = QStringLiteral("Jazz");
    // The copy keeps artist and album, so the album editor below has two songs to edit. Only title
    // and file name differ.
    FixtureSong second = song;
    second.Title = QStringLiteral("Blue Hour");
    second.FileName = QStringLiteral("/music/Nadia Quellmoor/Blue Hour.mp3");
    ASSERT_TRUE(library.Add({song, second}));

    auto* tag = qobject_cast<frmTag*>(BuildScreen(QStringLiteral("frmTag"), &host));
    ASSERT_NE(tag, nullptr);
    tag->EditSong(song.FileName, ScreenId::OptionsNew);
    tag->txtLyrics->setPlainText(QStringLiteral("Smoke and velvet, blue hour light")); // the hint shows
    Check(*tag, QStringLiteral("frmTag"));
    tag->hide();

    auto* multi = qobject_cast<frmMultiTag*>(BuildScreen(QStringLiteral("frmMultiTag"), &host));
    ASSERT_NE(multi, nullptr);
    multi->EditAlbumSongs(song.Artist, song.Album, ScreenId::OptionsNew, 1);
    Check(*multi, QStringLiteral("frmMultiTag"));
    multi->hide();

    // The queue screen with a song playing and a page of songs waiting.
    auto queue = std::make_unique<frmQueue>(&host);
    SetQueue(queuetest::Entries(8));
    // Entry 0 is the song playing, so this long artist name lands on the first waiting row.
    EditQueue([&](std::vector<QueueEntry>& q) {
        q[1].Artist = QStringLiteral("Kestrel & the Lanterns");
    });
    RefreshQueue();
    queue->show();
    Check(*queue, QStringLiteral("frmQueue"));
    // The screen goes before the queue is emptied, so it is not there to follow that change.
    queue.reset();
    ClearQueue();

    // The keyboard with a search typed, then its results.
    // (Through its interface: the search's and the options' state headers
    // do not go into one file.)
    QWidget* keyboard = BuildScreen(QStringLiteral("frmSearch"), &host);
    QWidget* results = BuildScreen(QStringLiteral("frmSearchResults"), &host);
    ASSERT_NE(keyboard, nullptr);
    ASSERT_NE(results, nullptr);
    ShowSearchScreen();
    auto* entry = keyboard->findChild<QLineEdit*>(QStringLiteral("txtSearch"));
    ASSERT_NE(entry, nullptr);
    entry->setText(QStringLiteral("BLUE"));
    Check(*keyboard, QStringLiteral("frmSearch"));
    ScreenOf<KeyboardScreen>()->Enter();
    // Without this, Check could pass on a results screen that never opened.
    ASSERT_TRUE(results->isVisible());
    Check(*results, QStringLiteral("frmSearchResults"));
}

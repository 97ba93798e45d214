// The patron's playlist dialogs stay in the playlist folder and change no
// file but the one saved.
#include "player/base/PlaylistFileDialog.h"

#include "common/PlaylistCodec.h"
#include "tests/support/PlantedLinks.h"
#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(PlaylistFileDialog, StaysInTheFolderReadOnly)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.filePath(QStringLiteral("Playlists"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inner")));
    QFile mine(folder + QStringLiteral("/mine.m3u"));
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.close();

    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        PlaylistFileDialog dialog(nullptr, folder, save);
        EXPECT_TRUE(dialog.testOption(QFileDialog::ReadOnly));   // no rename, delete or new folder
        EXPECT_FALSE(dialog.filter() & QDir::Dirs);              // no folder to walk into
        EXPECT_EQ(dialog.sidebarUrls(), QList<QUrl>{QUrl::fromLocalFile(folder)});

        // A path typed outside the folder is not accepted.
        for (const QString& outside : {root.filePath(QStringLiteral("x.m3u")), folder + QStringLiteral("/../x.m3u"),
                                       folder + QStringLiteral("/inner/x.m3u"), QStringLiteral("/etc/passwd")}) {
            dialog.selectFile(outside);
            dialog.accept();
            EXPECT_NE(dialog.result(), QDialog::Accepted) << outside.toStdString();
            EXPECT_EQ(QDir::cleanPath(dialog.directory().absolutePath()), folder);
        }
        // Open takes the existing playlist; save a new one (no overwrite question).
        dialog.selectFile(folder + (save ? QStringLiteral("/new.m3u") : QStringLiteral("/mine.m3u")));
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
}

// A playlist in the folder replaced by a link to a file outside it: the
// dialogs once took it and every Save (queue, search results, history: one
// writer) overwrote the link's target.
TEST(PlaylistFileDialog, ALinkInTheFolderIsNeitherChosenNorWrittenThrough)
{
    testsupport::TempProgramFolder folder;
    testsupport::PlantedLinks planted(folder.Path());
    ASSERT_TRUE(planted.IsValid());
    EXPECT_FALSE(PlaylistFileDialog::IsInFolder(planted.PlaylistLink(), planted.PlaylistFolder()));
    for (const bool save : {false, true}) {
        PlaylistFileDialog dialog(nullptr, planted.PlaylistFolder(), save);
        dialog.selectFile(planted.PlaylistLink());
        dialog.accept();
        EXPECT_NE(dialog.result(), QDialog::Accepted) << save;
    }
    QString error;
    EXPECT_FALSE(SavePlaylist(planted.PlaylistLink(), {{QStringLiteral("/music/a.mp3"), QStringLiteral("A - B"),
                                                       QStringLiteral("60")}},
                              &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(planted.PlaylistLink()).isSymLink());
    EXPECT_TRUE(planted.OutsideUntouched());
    // A plain new playlist beside it is written as before.
    EXPECT_TRUE(SavePlaylist(planted.PlaylistFolder() + QStringLiteral("/mine.m3u"),
                             {{QStringLiteral("/music/a.mp3"), QStringLiteral("A - B"), QStringLiteral("60")}}, &error))
        << error.toStdString();
}

// Names the Save dialog cannot take: it stays open and says why (it once
// stayed without a word, or let the write fail as an unexpected error), and
// no file is written.
TEST(PlaylistFileDialog, ARefusedNameIsToldAndWritesNothing)
{
    testsupport::TempProgramFolder folder;
    testsupport::PlantedLinks planted(folder.Path());
    ASSERT_TRUE(planted.IsValid());
    const QString playlists = planted.PlaylistFolder();
    const struct {
        QString path;
        const char* says;
    } cases[] = {
        {planted.PlaylistLink(), "is a link"},
        {playlists + QStringLiteral("/<i>Party</i>.m3u"), "cannot contain \"/\""},
        {playlists + QLatin1Char('/') + QString(300, QLatin1Char('a')), "too long"},
        {playlists + QStringLiteral("/two\nlines.m3u"), "line break"},
    };
    const QStringList before = QDir(playlists).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        testsupport::ReportCapture capture;
        PlaylistFileDialog dialog(nullptr, playlists, true);
        dialog.selectFile(c.path);
        dialog.accept();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        ASSERT_EQ(capture.reports.size(), 1u);
        EXPECT_EQ(capture.reports[0].title, "Playlist Not Saved");
        EXPECT_TRUE(capture.reports[0].message.contains(QLatin1String(c.says))) << capture.reports[0].message.toStdString();
        EXPECT_TRUE(capture.reports[0].module.isEmpty()); // a notice, not an error report
    }
    EXPECT_EQ(QDir(playlists).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), before);
    EXPECT_TRUE(planted.OutsideUntouched());
}

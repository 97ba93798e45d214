// The safe writer of files in outside folders: what a killed write leaves
// behind goes with the folder's next write, and nothing else does; below
// the music folder nothing is written through a folder that is a link.
#include "platform/SafeFileWrite.h"

#include "platform/TagFile.h"
#include "tests/support/KilledWrite.h"
#include "tests/support/PlantedLinks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The program's music folder for one scope.
class ScopedMusicFolder {
public:
    explicit ScopedMusicFolder(const QString& folder)
        : m_previous(SetMusicFolderSource([folder] { return folder; }))
    {
    }
    ~ScopedMusicFolder() { SetMusicFolderSource(std::move(m_previous)); }
    ScopedMusicFolder(const ScopedMusicFolder&) = delete;
    ScopedMusicFolder& operator=(const ScopedMusicFolder&) = delete;

private:
    MusicFolderSource m_previous;
};

} // namespace

// Forty killed writes on a large MP3 once left thirty full-size hidden
// copies beside it. A part a live writer holds (locked) stays; a link of
// a part's name stays and its target is never touched.
TEST(SafeFileWrite, StalePartsGoWithTheFoldersNextWrite)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString music = dir.filePath(QStringLiteral("music"));
    ASSERT_TRUE(QDir().mkpath(music));
    Write(music + QStringLiteral("/.velmora-killed1.part"), QByteArray(4096, 'a'));
    Write(music + QStringLiteral("/.velmora-killed2.part"), QByteArray(4096, 'b'));
    Write(music + QStringLiteral("/.velmora-live.part"), "being written");
    Write(music + QStringLiteral("/.velmora-notes.txt"), "not a part");
    Write(music + QStringLiteral("/song.part"), "not ours");
    Write(dir.filePath(QStringLiteral("outside.bin")), "outside");
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("outside.bin")), music + QStringLiteral("/.velmora-link.part")));

    const int live = ::open(QFile::encodeName(music + QStringLiteral("/.velmora-live.part")).constData(), O_RDONLY);
    ASSERT_GE(live, 0);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);

    QString error;
    ASSERT_TRUE(WriteFileSafely(music + QStringLiteral("/song.txt"), "tag", &error)) << error.toStdString();
    ::close(live);

    QStringList left = QDir(music).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    EXPECT_EQ(left, (QStringList{QStringLiteral(".velmora-link.part"), QStringLiteral(".velmora-live.part"),
                                 QStringLiteral(".velmora-notes.txt"), QStringLiteral("song.part"),
                                 QStringLiteral("song.txt")}));
    EXPECT_TRUE(QFileInfo(music + QStringLiteral("/.velmora-link.part")).isSymLink());
    EXPECT_EQ(Read(dir.filePath(QStringLiteral("outside.bin"))), QByteArray("outside"));
    EXPECT_EQ(Read(music + QStringLiteral("/song.txt")), QByteArray("tag"));

    // Unlocked now, the live writer's part counts as left behind.
    ASSERT_TRUE(RewriteFileSafely(music + QStringLiteral("/song.txt"), "new ", 0, 3, "!", &error)) << error.toStdString();
    EXPECT_EQ(Read(music + QStringLiteral("/song.txt")), QByteArray("new tag!"));
    EXPECT_FALSE(QFile::exists(music + QStringLiteral("/.velmora-live.part")));
}

// A player killed while it saved a song left the part beside the song for
// good when nothing wrote to that folder again. The write's note names the
// part, and the next start removes it; a write still under way (its note
// locked) keeps its part.
TEST(SafeFileWrite, APartAKilledWriteLeftIsRemovedByItsNote)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString music = dir.filePath(QStringLiteral("music"));
    const QString notes = dir.filePath(QStringLiteral("notes"));
    ASSERT_TRUE(QDir().mkpath(music));
    Write(music + QStringLiteral("/song.mp3"), "old song");
    ASSERT_TRUE(testsupport::KillWriteHalfway(music + QStringLiteral("/song.mp3"), notes));
    const auto parts = [&] {
        return QDir(music).entryList({QStringLiteral(".velmora-*.part")}, QDir::Files | QDir::Hidden);
    };
    ASSERT_EQ(parts().size(), 1);
    EXPECT_EQ(Read(music + QStringLiteral("/song.mp3")), QByteArray("old song"));
    ASSERT_EQ(QDir(notes).entryList(QDir::Files).size(), 1);

    // A write under way: its note and part are locked.
    const QString livePart = music + QStringLiteral("/.velmora-live.part");
    Write(livePart, "being written");
    Write(notes + QStringLiteral("/live.note"), QFile::encodeName(livePart));
    const int liveNote = ::open(QFile::encodeName(notes + QStringLiteral("/live.note")).constData(), O_RDONLY);
    ASSERT_GE(liveNote, 0);
    ASSERT_EQ(::flock(liveNote, LOCK_EX), 0);

    SetPartNotesFolder(notes);
    EXPECT_EQ(RemoveNotedStaleParts(), 1);
    SetPartNotesFolder({});
    ::close(liveNote);
    EXPECT_EQ(parts(), QStringList{QStringLiteral(".velmora-live.part")});
    EXPECT_EQ(QDir(notes).entryList(QDir::Files), QStringList{QStringLiteral("live.note")});
    EXPECT_EQ(Read(music + QStringLiteral("/song.mp3")), QByteArray("old song"));
}

// A folder of the music folder replaced by a link to a folder outside it:
// the song's tag and the album's cover were written where the link
// pointed (the tag was read through the link, so its own path check
// passed), and the walk's clean-up removed a part found there. Below the
// music folder no link on the way is followed, however the file was
// reached; the music folder's own path may run through a link.
TEST(SafeFileWrite, NothingOfTheMusicFolderIsWrittenThroughAFolderThatIsALink)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    testsupport::PlantedLinks planted(folder.path());
    ASSERT_TRUE(planted.IsValid());
    const QString song = planted.AlbumLink() + QStringLiteral("/song.mp3");
    {
        const ScopedMusicFolder music(planted.MusicFolder());
        QString error;
        EXPECT_FALSE(WriteMusicFileSafely(planted.AlbumLink() + QStringLiteral("/Album.jpg"), "cover", &error));
        EXPECT_TRUE(error.contains(QStringLiteral("symbolic link"))) << error.toStdString();
        EXPECT_FALSE(RewriteFileSafely(song, "new ", 0, 0, {}, &error));
        Id3TagComponent tag;
        ASSERT_TRUE(tag.OpenTagFile(song));
        tag.SetFrameText(QStringLiteral("TIT2"), QStringLiteral("Planted"));
        EXPECT_FALSE(tag.SaveTagV2(song));
        EXPECT_TRUE(tag.SaveError().contains(QStringLiteral("symbolic link"))) << tag.SaveError().toStdString();
        EXPECT_FALSE(tag.RemoveTag(song));
        EXPECT_FALSE(RemoveStalePart(QFile::encodeName(planted.AlbumLink() + QStringLiteral("/.velmora-stale.part"))));
        EXPECT_TRUE(planted.OutsideUntouched());
    }

    const QString linkedMusic = folder.filePath(QStringLiteral("linked-music"));
    ASSERT_TRUE(QFile::link(planted.MusicFolder(), linkedMusic));
    const ScopedMusicFolder music(linkedMusic);
    QString error;
    EXPECT_TRUE(WriteMusicFileSafely(linkedMusic + QStringLiteral("/Cover.jpg"), "cover", &error)) << error.toStdString();
    EXPECT_EQ(Read(planted.MusicFolder() + QStringLiteral("/Cover.jpg")), QByteArray("cover"));
}

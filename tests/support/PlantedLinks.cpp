/*
 * Lays out target files under outside/, links to them from the player's folders, then records the
 * targets' bytes as a baseline. Snapshot produces both the baseline and the later state, so the
 * two are gathered by the same rules. The constructor's writes and links share one flag: after the
 * first failure the remaining ones are skipped and IsValid is false.
 */
#include "tests/support/PlantedLinks.h"

#include "tests/support/TaggedFixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace testsupport {

namespace {

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

PlantedLinks::PlantedLinks(const QString& root) : m_root(root)
{
    const QString outside = m_root + QStringLiteral("/outside");
    // QFile creates no missing folders, so these come before the writes and links.
    for (const char* sub : {"/outside/victim", "/outside/album", "/Skins/Classic", "/Music", "/Playlists"})
        QDir().mkpath(m_root + QLatin1String(sub));
    bool ok = true;
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp"})
        ok = ok && WriteBytes(VictimFolder() + QLatin1Char('/') + QLatin1String(name), QByteArray("victim ") + name);
    ok = ok && MakePlainMp3(outside + QStringLiteral("/victim.mp3"));
    ok = ok && WriteBytes(outside + QStringLiteral("/victim.m3u"), "#EXTM3U\r\n#EXTINF:1,Victim\r\n/victim.mp3\r\n");
    ok = ok && QFile::copy(outside + QStringLiteral("/victim.mp3"), outside + QStringLiteral("/album/song.mp3"));
    ok = ok && WriteBytes(outside + QStringLiteral("/album/.velmora-stale.part"), "a part no write holds");
    ok = ok && QFile::link(VictimFolder(), SkinsRoot() + QStringLiteral("/.new-Planted"));
    ok = ok && QFile::link(outside + QStringLiteral("/victim.mp3"), SongLink());
    ok = ok && QFile::link(outside + QStringLiteral("/victim.m3u"), PlaylistLink());
    ok = ok && QFile::link(outside + QStringLiteral("/album"), AlbumLink());
    m_planted = Snapshot();
    // Three bitmaps, victim.mp3, victim.m3u, album/song.mp3 and the stale part make 7; planting
    // another target changes this count.
    m_valid = ok && m_planted.size() == 7;
}

QMap<QString, QByteArray> PlantedLinks::Snapshot() const
{
    QMap<QString, QByteArray> files;
    // Hidden is needed for .velmora-stale.part: its leading dot would otherwise leave only 6
    // files.
    QDirIterator it(m_root + QStringLiteral("/outside"), QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // The marker makes a target that can no longer be opened compare as changed.
        files.insert(path, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)"));
    }
    return files;
}

bool PlantedLinks::OutsideUntouched() const { return Snapshot() == m_planted; }

} // namespace testsupport

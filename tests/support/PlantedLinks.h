#pragma once
// One program folder with symbolic links planted where the player writes,
// each pointing at a file or folder outside the program's own folders, as
// someone with write access to the program or music folder could plant
// them:
//   Skins/.new-Planted  -> outside/victim/   (a skin's staging name)
//   Music/song.mp3      -> outside/victim.mp3
//   Music/Album         -> outside/album/    (a song and a stale part in it)
//   Playlists/evil.m3u  -> outside/victim.m3u
// A write that follows any of them changes something under outside/,
// which OutsideUntouched tells.
#include <QByteArray>
#include <QMap>
#include <QString>

namespace testsupport {

class PlantedLinks {
public:
    // Plants the links in the program folder `root`; the song's target is a
    // real MP3 without tags (false from IsValid when the encoder is missing).
    explicit PlantedLinks(const QString& root);

    bool IsValid() const { return m_valid; }
    QString SkinsRoot() const { return m_root + QStringLiteral("/Skins"); }
    QString PlaylistFolder() const { return m_root + QStringLiteral("/Playlists"); }
    QString MusicFolder() const { return m_root + QStringLiteral("/Music"); }
    QString SongLink() const { return m_root + QStringLiteral("/Music/song.mp3"); }
    // A folder of the music folder that is a link: "song.mp3" and
    // ".velmora-stale.part" (a part no write holds) seem to lie in it.
    QString AlbumLink() const { return m_root + QStringLiteral("/Music/Album"); }
    QString PlaylistLink() const { return m_root + QStringLiteral("/Playlists/evil.m3u"); }
    QString VictimFolder() const { return m_root + QStringLiteral("/outside/victim"); }

    // True when every file under outside/ holds the bytes it was planted
    // with, and no file came or went there.
    bool OutsideUntouched() const;

private:
    QMap<QString, QByteArray> Snapshot() const;

    QString m_root;
    QMap<QString, QByteArray> m_planted;
    bool m_valid = false;
};

} // namespace testsupport

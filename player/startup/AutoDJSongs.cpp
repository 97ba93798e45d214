#include "player/startup/AutoDJSongs.h"

std::optional<AutoDJQuery> BuildAutoDJQuery(int mode, const QDate& today)
{
    (void)mode;
    (void)today;
    return std::nullopt;
}

void LoadAutoDJSongs() {}

void LoadPlaylistFile(const QString& path) { (void)path; }

QString DecodePlaylistText(const QByteArray& bytes) { return QString::fromUtf8(bytes); }

QStringList ParseM3uPaths(const QString& text) { (void)text; return {}; }

std::optional<QStringList> ParseB4sPaths(const QString& text) { (void)text; return std::nullopt; }

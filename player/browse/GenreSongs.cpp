#include "player/browse/GenreSongs.h"

bool IsDecadeName(const QString& name) { return !name.isEmpty() && name.at(0).isDigit(); }
QString LyricsMark(const QString&, const QString&) { return {}; }
std::optional<GenreResults> QueryGenreSongs(const QString&, const QString&) { return std::nullopt; }
QString GenreResultCaption(const QString&, const QString&, const QString&, const QString&, const QString&, bool)
{
    return {};
}
QString GenreCountText(int, const QString&) { return {}; }

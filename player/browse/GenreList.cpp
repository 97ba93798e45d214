#include "player/browse/GenreList.h"

void LoadGenreList() {}
GenreButtonText GenreButtonContent(const QString&, const QString&, bool) { return {}; }
QString GenreCountLine(const QString&) { return {}; }

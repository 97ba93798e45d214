#include "player/browse/ArtistHandOver.h"

void OpenArtistAlbumPage(const QString&, QWidget*, bool, const std::function<void()>&,
                         const std::function<void()>&)
{
}

#pragma once
// The small marks beside a song: lyrics ("L"), synchronized lyrics ("SL") and
// video ("V"). Every screen that lists songs shows the same three pictures.
#include <QPixmap>

enum class SongMark { Lyrics, SynchronizedLyrics, Video };

// The mark's picture, 14 by 12 pixels.
QPixmap SongMarkPicture(SongMark mark);

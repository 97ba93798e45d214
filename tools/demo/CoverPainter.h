#pragma once
// Album covers for the demo folder, painted with QPainter: a gradient, a
// few soft circles and the album and artist names. Needs a QGuiApplication
// (fonts); call from the GUI thread.
#include "DemoCatalogue.h"

#include <QByteArray>
#include <QImage>

namespace demo {

constexpr int kCoverSize = 400;

QImage PaintCover(const DemoAlbum& album);

// The picture as JPEG bytes (empty when encoding fails).
QByteArray CoverJpeg(const DemoAlbum& album);

} // namespace demo

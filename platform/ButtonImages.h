#pragma once
// Picture, texture and pointer files of the skinned buttons, loaded once and
// shared by every button that names the same file.
#include <QCursor>
#include <QImage>
#include <QString>

#include <optional>

// Design paths may use backslashes; they name the same file here.
QString NormalizeButtonPath(const QString& path);

// The picture in a file (bmp, jpg, gif, png, ...), null when it cannot be
// read. With a colour key every pixel of that colour becomes transparent.
QImage LoadButtonImage(const QString& path, std::optional<QRgb> colourKey = std::nullopt);

// The hot spot stored in a .cur file's first directory entry, if the file
// is a cursor file.
std::optional<QPoint> ReadCursorHotSpot(const QString& path);

// A pointer from a .cur (or any picture) file; a pointing hand when the file
// cannot be read.
QCursor LoadButtonCursor(const QString& path);

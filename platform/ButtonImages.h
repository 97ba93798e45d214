#pragma once
// Picture, texture and pointer files of the skinned buttons, loaded once and
// shared by every button that names the same file.
#include <QCursor>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

// Design paths may use backslashes; they name the same file here.
QString NormalizeButtonPath(const QString& path);

// The picture in a file (bmp, jpg, gif, png, ...), null when it cannot be
// read. With a colour key every pixel of that colour becomes transparent.
QImage LoadButtonImage(const QString& path, std::optional<QRgb> colourKey = std::nullopt);

// Skin pictures are decoded no larger than this on either side (the whole
// canvas fits), however large the file says it is.
inline constexpr int kMaxSkinPictureSide = 2048;

// A skin picture (background, logo, panel), decoded at most at `drawnSize`
// (when given) and never past kMaxSkinPictureSide, keeping its proportions;
// each file is decoded once and shared. Null when it cannot be read.
QImage LoadSkinImage(const QString& path, QSize drawnSize = {});

// The hot spot stored in a .cur file's first directory entry, if the file
// is a cursor file.
std::optional<QPoint> ReadCursorHotSpot(const QString& path);

// A pointer from a .cur (or any picture) file; a pointing hand when the file
// cannot be read.
QCursor LoadButtonCursor(const QString& path);

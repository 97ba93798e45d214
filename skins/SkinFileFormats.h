#pragma once
// Writers for the file formats the delivered skin needs that Qt cannot
// write itself: GIF (still and animated, up to 255 colours plus one
// transparent), Windows icons and cursors (.ico/.cur with 32-bit images),
// and PCM WAV sounds.
#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QString>

#include <vector>

struct GifFrame {
    QImage image;         // frames of one animation share the first's size
    int delayCs = 10;     // hundredths of a second
};

// A GIF89a file; more than one frame makes an animation that loops forever.
// Pixels with alpha below 128 become transparent.
QByteArray EncodeGif(const std::vector<GifFrame>& frames);

// An .ico file (type 1) or a .cur file (type 2, with the hot spot) holding
// the images (each at most 256 x 256) as 32-bit bitmaps.
QByteArray EncodeIcon(const std::vector<QImage>& images);
QByteArray EncodeCursor(const QImage& image, QPoint hotSpot);
bool WriteCursor(const QString& path, const QImage& image, QPoint hotSpot);

// A mono 16-bit PCM WAV file from samples in -1..1.
QByteArray EncodeWav(const std::vector<float>& samples, int sampleRate);

// Writes bytes to a file through a save-and-rename.
bool WriteFileBytes(const QString& path, const QByteArray& bytes);

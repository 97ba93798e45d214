#pragma once
// The delivered "Classic" skin: every picture, texture, pointer, icon and
// sound the screens read, drawn at build time from one palette and one
// style (the palette in ClassicPalette.h), and the skin's
// Skins rows.
#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

inline constexpr const char* kClassicSkinName = "Classic";

// One delivered file: its path relative to the program folder and how it
// is drawn (pictures) or written (everything else).
struct SkinArtItem {
    QString relativePath;
    std::function<QImage()> draw;           // for still pictures
    std::function<QByteArray()> bytes;      // for gif, ico, cur, wav
};
const std::vector<SkinArtItem>& ClassicSkinItems();

struct SkinArtResult {
    QStringList written;
    QStringList failed;
};
// Writes every item under the program folder.
SkinArtResult GenerateClassicSkinArt(const QString& programFolder);

// The Classic skin's Skins rows (name, value) where the fallbacks would not
// give its look, and seeding them into the main database (existing rows are
// left as the operator edited them).
std::vector<std::pair<QString, QString>> ClassicSkinRows();
// The same rows coloured from another palette (a skin made on the Skins
// page takes them from the colours its operator chose).
namespace classicskin {
struct Palette;
}
std::vector<std::pair<QString, QString>> SkinRowsOfPalette(const classicskin::Palette& palette);
bool SeedClassicSkinRows();

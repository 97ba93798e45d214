/*
 * Builds GIF, icon, cursor and WAV files in memory from images and sound samples, and writes
 * finished bytes to disk. Each encoder appends to a byte array in file order, with numbers written
 * low byte first by two small helpers. For a GIF, each frame is reduced to a palette, its indices
 * are LZW-packed and the result is framed with headers; icons and cursors share one directory
 * writer. An empty array means there was nothing to encode, and the file writer refuses it.
 */
#include "skins/SkinFileFormats.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Writes the low 16 bits, low byte first: 320 (0x0140) becomes 40 01. Higher bits are dropped.
void PutU16(QByteArray& out, int v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

void PutU32(QByteArray& out, quint32 v)
{
    PutU16(out, int(v & 0xFFFF));
    PutU16(out, int(v >> 16));
}

// --- GIF -------------------------------------------------------------------

struct IndexedImage {
    std::vector<QRgb> palette;      // at most 256; index `transparent` unused colour
    std::vector<quint8> pixels;
    // Stays -1 when no entry is reserved for transparency.
    int transparent = -1;
};

int Distance(QRgb a, QRgb b)
{
    const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    // Squared differences weighted towards green, to which the eye is most sensitive. The largest
    // result is 9 * 255 * 255 = 585225, so an int cannot overflow.
    return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

// Exact colours when there are few; otherwise the 255 most used colours of
// a 5-bit-per-channel histogram, each pixel mapped to its nearest.
IndexedImage Quantize(const QImage& source)
{
    // In ARGB32 each pixel is one QRgb, which makes the scan-line casts below valid.
    const QImage img = source.convertToFormat(QImage::Format_ARGB32);
    IndexedImage out;
    const int w = img.width(), h = img.height();
    out.pixels.resize(size_t(w) * size_t(h));
    bool hasTransparent = false;
    QHash<QRgb, int> exact;
    bool tooMany = false;
    for (int y = 0; y < h && !tooMany; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            // GIF knows no partial transparency, so alpha is cut at 128. Such pixels do not use up
            // a colour.
            if (qAlpha(line[x]) < 128) {
                hasTransparent = true;
                continue;
            }
            // Alpha is forced to full, so one colour at alpha 200 and at 255 takes a single entry.
            const QRgb c = line[x] | 0xFF000000u;
            if (!exact.contains(c)) {
                // Stops at the 256th distinct colour: 255 are allowed, which leaves one of the 256
                // indices for transparency.
                if (exact.size() >= 255) {
                    tooMany = true;
                    break;
                }
                exact.insert(c, int(exact.size()));
            }
        }
    }
    if (!tooMany) {
        out.palette.resize(size_t(exact.size()));
        // The hash iterates in no useful order, so each colour is placed by the index it was given
        // when first met.
        for (auto it = exact.begin(); it != exact.end(); ++it)
            out.palette[size_t(it.value())] = it.key();
    } else {
        // One bin for each of the 32 * 32 * 32 reduced colours, holding the sums of red, green and
        // blue and the pixel count. The sums are 64-bit so that large images do not overflow them.
        std::vector<std::array<quint64, 4>> bins(32768, {0, 0, 0, 0});
        for (int y = 0; y < h; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                const QRgb c = line[x];
                if (qAlpha(c) < 128)
                    continue;
                // The top five bits of each channel form the bin number: (255, 128, 8) gives 31,
                // 16 and 1, so 31744 + 512 + 1 = 32257.
                auto& b = bins[size_t(((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3))];
                b[0] += qRed(c); b[1] += qGreen(c); b[2] += qBlue(c); ++b[3];
            }
        }
        std::vector<int> order;
        for (int i = 0; i < 32768; ++i)
            if (bins[size_t(i)][3])
                order.push_back(i);
        std::sort(order.begin(), order.end(), [&](int a, int b) { return bins[size_t(a)][3] > bins[size_t(b)][3]; });
        order.resize(std::min<size_t>(order.size(), 255));
        for (const int i : order) {
            const auto& b = bins[size_t(i)];
            // The entry is the mean of the real colours in the bin, not the bin's corner. Only
            // bins with a count above zero were collected, so the division is valid.
            out.palette.push_back(qRgb(int(b[0] / b[3]), int(b[1] / b[3]), int(b[2] / b[3])));
        }
    }
    // An image without opaque pixels yields no colours; one black entry keeps the palette from
    // being empty.
    if (out.palette.empty())
        out.palette.push_back(qRgb(0, 0, 0));
    if (hasTransparent) {
        // The transparent entry goes last, so the colour indices already given out stay valid.
        // With at most 255 colours before it, its index is at most 255.
        out.transparent = int(out.palette.size());
        out.palette.push_back(qRgb(0, 0, 0));
    }
    // Remembers the answer for each full colour, because the palette search below is costly and
    // colours repeat often.
    QHash<QRgb, int> nearest;
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb c = line[x];
            int index;
            if (qAlpha(c) < 128) {
                index = out.transparent;
            } else if (!tooMany) {
                index = exact.value(c | 0xFF000000u);
            } else {
                const QRgb key = c | 0xFF000000u;
                const auto it = nearest.constFind(key);
                if (it != nearest.constEnd()) {
                    index = *it;
                } else {
                    int best = 0, bestD = INT32_MAX;
                    // Leaves out the transparent entry at the end, so that an opaque dark pixel is
                    // not matched to its black.
                    const int n = int(out.palette.size()) - (hasTransparent ? 1 : 0);
                    for (int i = 0; i < n; ++i) {
                        const int d = Distance(key, out.palette[size_t(i)]);
                        if (d < bestD) { bestD = d; best = i; }
                    }
                    nearest.insert(key, best);
                    index = best;
                }
            }
            out.pixels[size_t(y) * size_t(w) + size_t(x)] = quint8(index);
        }
    }
    return out;
}

int BitsFor(size_t colours)
{
    // Finds the smallest width that can number the colours, at least 1: 4 colours give 2 bits, 5
    // give 3.
    int bits = 1;
    while ((size_t(1) << bits) < colours)
        ++bits;
    return bits;
}

// GIF's variable-length LZW, packed into sub-blocks.
QByteArray LzwEncode(const std::vector<quint8>& pixels, int minCodeSize)
{
    QByteArray packed;
    quint32 bitBuffer = 0;
    int bitCount = 0;
    // Pixel values must be below the clear code. With a minimum size of 2, pixels are 0 to 3,
    // clear is 4, end is 5, the first table entry is 6 and codes start 3 bits wide.
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    int codeSize = minCodeSize + 1;
    int nextCode = endCode + 1;
    QHash<quint32, int> table;
    auto putCode = [&](int code) {
        // Codes are packed from the lowest bit up. At most 7 bits are left over from the last call
        // and a code has at most 12, so 32 bits are enough.
        bitBuffer |= quint32(code) << bitCount;
        bitCount += codeSize;
        while (bitCount >= 8) {
            packed.append(char(bitBuffer & 0xFF));
            bitBuffer >>= 8;
            bitCount -= 8;
        }
    };
    putCode(clearCode);
    if (!pixels.empty()) {
        int prefix = pixels[0];
        // Extends the current run while the table knows it, otherwise emits the run's code and
        // starts anew at this pixel. Pixels 0, 0, 0 with minimum size 2 give clear 4, then 0
        // (entering "0 0" as 6), then 6, then end 5.
        for (size_t i = 1; i < pixels.size(); ++i) {
            const int k = pixels[i];
            // A prefix is below 4096 and a pixel below 256, so the two share the key without
            // colliding.
            const quint32 key = (quint32(prefix) << 8) | quint32(k);
            const auto it = table.constFind(key);
            if (it != table.constEnd()) {
                prefix = *it;
                continue;
            }
            putCode(prefix);
            if (nextCode < 4096) {
                table.insert(key, nextCode++);
                // The decoder adds its entries one code later than this loop, so the width grows
                // only once the number just assigned no longer fits: after entry 8 is added, codes
                // go from 3 to 4 bits.
                if (nextCode > (1 << codeSize) && codeSize < 12)
                    ++codeSize;
            } else {
                // All 4096 codes are used. The clear code must go out at the old width, before the
                // reset, because the decoder still reads at that width.
                putCode(clearCode);
                table.clear();
                codeSize = minCodeSize + 1;
                nextCode = endCode + 1;
            }
            prefix = k;
        }
        putCode(prefix);
    }
    putCode(endCode);
    if (bitCount > 0)
        packed.append(char(bitBuffer & 0xFF));
    QByteArray blocks;
    // Each sub-block starts with its length in one byte, hence the limit of 255; 600 bytes become
    // blocks of 255, 255 and 90.
    for (int at = 0; at < packed.size(); at += 255) {
        const int n = std::min<int>(255, int(packed.size()) - at);
        blocks.append(char(n));
        blocks.append(packed.mid(at, n));
    }
    // A block of length zero ends the image data.
    blocks.append(char(0));
    return blocks;
}

} // namespace

QByteArray EncodeGif(const std::vector<GifFrame>& frames)
{
    if (frames.empty() || frames.front().image.isNull())
        return {};
    // The first frame sets the size of the whole picture; frames of another size are stretched to
    // it without keeping their proportions.
    const QSize size = frames.front().image.size();
    QByteArray out("GIF89a");
    PutU16(out, size.width());
    PutU16(out, size.height());
    out.append(char(0x70)); // no global table, 8-bit colour resolution
    out.append(char(0));
    out.append(char(0));
    // A single picture gets no loop extension, as there is nothing to repeat.
    if (frames.size() > 1) {
        out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16);
        PutU16(out, 0); // loop forever
        out.append(char(0));
    }
    for (const GifFrame& frame : frames) {
        const QImage image = frame.image.size() == size ? frame.image : frame.image.scaled(size);
        const IndexedImage indexed = Quantize(image);
        // GIF requires an LZW minimum code size of at least 2, so even a one-colour frame gets a
        // table of four entries.
        const int bits = std::max(2, BitsFor(indexed.palette.size()));
        // Graphic control: delay, transparency, replace the frame.
        out.append("\x21\xF9\x04", 3);
        // Disposal method 2 clears the frame's area before the next one is drawn, so an earlier
        // frame does not show through transparent pixels. Bit 0 says that the transparent index
        // below is valid.
        out.append(char((indexed.transparent >= 0 ? 0x01 : 0x00) | (2 << 2)));
        PutU16(out, frame.delayCs);
        out.append(char(indexed.transparent >= 0 ? indexed.transparent : 0));
        out.append(char(0));
        // Image descriptor with a local colour table.
        out.append(char(0x2C));
        PutU16(out, 0);
        PutU16(out, 0);
        PutU16(out, size.width());
        PutU16(out, size.height());
        // The high bit announces the local table, and the low bits hold its size as a power of two
        // less one: 3 bits give 0x82 and eight entries.
        out.append(char(0x80 | (bits - 1)));
        // The table must have its full power-of-two length, so a 5-colour palette is padded with
        // three black entries.
        for (int i = 0; i < (1 << bits); ++i) {
            const QRgb c = i < int(indexed.palette.size()) ? indexed.palette[size_t(i)] : qRgb(0, 0, 0);
            out.append(char(qRed(c)));
            out.append(char(qGreen(c)));
            out.append(char(qBlue(c)));
        }
        out.append(char(bits));
        out.append(LzwEncode(indexed.pixels, bits));
    }
    out.append(char(0x3B));
    return out;
}

namespace {

QByteArray IconImageData(const QImage& source)
{
    const QImage img = source.convertToFormat(QImage::Format_ARGB32);
    const int w = img.width(), h = img.height();
    QByteArray out;
    // A bitmap header of 40 bytes, then the colour rows and the mask rows, as icon files hold them
    // without a bitmap file header.
    PutU32(out, 40);
    PutU32(out, quint32(w));
    PutU32(out, quint32(h * 2)); // colour and mask
    PutU16(out, 1);
    PutU16(out, 32);
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, 0);
    // Rows are stored from the bottom up, in the mask below as well.
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < w; ++x)
            PutU32(out, line[x]); // BGRA in memory order
    }
    // One bit per pixel, with rows padded to four bytes: width 16 takes 4 bytes and width 48 takes
    // 8.
    const int maskStride = ((w + 31) / 32) * 4;
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        QByteArray row(maskStride, char(0));
        for (int x = 0; x < w; ++x) {
            if (qAlpha(line[x]) < 128)
                row[x / 8] = char(quint8(row[x / 8]) | (0x80 >> (x % 8)));
        }
        out.append(row);
    }
    return out;
}

QByteArray EncodeIconFile(const std::vector<QImage>& images, int type, QPoint hotSpot)
{
    QByteArray out;
    PutU16(out, 0);
    PutU16(out, type);
    PutU16(out, int(images.size()));
    std::vector<QByteArray> data;
    // Encoded before the directory is written, because each directory entry needs the size of its
    // data.
    for (const QImage& image : images)
        data.push_back(IconImageData(image));
    // Data starts after the 6-byte header and 16 bytes per image, so with two images the first
    // lies at 38.
    quint32 offset = quint32(6 + 16 * images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const QImage& image = images[i];
        // One byte cannot hold 256, and the format reads 0 as 256.
        out.append(char(image.width() >= 256 ? 0 : image.width()));
        out.append(char(image.height() >= 256 ? 0 : image.height()));
        out.append(char(0));
        out.append(char(0));
        // Cursors use these two fields for the hot spot, where icons have the plane count and bit
        // depth.
        if (type == 2) {
            PutU16(out, hotSpot.x());
            PutU16(out, hotSpot.y());
        } else {
            PutU16(out, 1);
            PutU16(out, 32);
        }
        PutU32(out, quint32(data[i].size()));
        PutU32(out, offset);
        offset += quint32(data[i].size());
    }
    for (const QByteArray& d : data)
        out.append(d);
    return out;
}

} // namespace

QByteArray EncodeIcon(const std::vector<QImage>& images)
{
    return EncodeIconFile(images, 1, {});
}

QByteArray EncodeCursor(const QImage& image, QPoint hotSpot)
{
    return EncodeIconFile({image}, 2, hotSpot);
}

QByteArray EncodeWav(const std::vector<float>& samples, int sampleRate)
{
    QByteArray out("RIFF");
    const quint32 dataBytes = quint32(samples.size() * 2);
    // The RIFF size leaves out its own first 8 bytes: 1000 samples make 2000 data bytes, a size
    // field of 2036 and a file of 2044.
    PutU32(out, 36 + dataBytes);
    out.append("WAVEfmt ");
    PutU32(out, 16);
    PutU16(out, 1);               // PCM
    PutU16(out, 1);               // mono
    PutU32(out, quint32(sampleRate));
    PutU32(out, quint32(sampleRate * 2));
    PutU16(out, 2);
    PutU16(out, 16);
    out.append("data");
    PutU32(out, dataBytes);
    for (const float s : samples) {
        // Clamped first, because louder samples would wrap round to the opposite sign in 16 bits.
        // -1.0 becomes -32767, written as 0x8001.
        const float c = std::clamp(s, -1.0f, 1.0f);
        PutU16(out, int(std::lround(c * 32767.0f)) & 0xFFFF);
    }
    return out;
}

bool WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    // Tested before the disk is touched, so a failed encoding does not replace an existing file
    // with an empty one.
    if (bytes.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed write
    // makes commit return false and leaves the old file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

bool WriteCursor(const QString& path, const QImage& image, QPoint hotSpot)
{
    return WriteFileBytes(path, EncodeCursor(image, hotSpot));
}

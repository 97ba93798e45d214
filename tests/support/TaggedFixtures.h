#pragma once
// Tagged MP3 fixtures for the tag tests. Tags are written byte by byte here
// (not through the tag component under test), and read back raw, so that
// tests see exactly which frames and which tag version are in a file.
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPair>
#include <QString>

namespace testsupport {

// A fresh untagged one-second CBR MP3 at `path` (encoded once per run, then
// copied). False when the encoder is missing.
bool MakePlainMp3(const QString& path);

// One raw ID3v2 frame: its four-letter id and its content bytes.
struct RawFrame {
    QByteArray id;
    QByteArray payload;
    QByteArray flags = QByteArray(2, '\0'); // the two flag bytes of the frame header
    qint64 declaredSize = -1;                // the size written; -1: the payload's
};
using RawFrames = QList<RawFrame>;

// Content of a text frame in ISO-8859-1 (encoding byte 0).
QByteArray TextPayload(const QByteArray& latin1);
// Content of a COMM frame: Latin-1, language "eng", description, text.
QByteArray CommentPayload(const QByteArray& description, const QByteArray& text);
// Content of a TXXX frame.
QByteArray UserTextPayload(const QByteArray& description, const QByteArray& text);
// Content of a USLT frame.
QByteArray LyricsPayload(const QByteArray& text);
// Content of an APIC frame (front cover).
QByteArray PicturePayload(const QByteArray& mime, const QByteArray& data);

// A lyrics frame just over the size a frame is read up to, its text all
// `fill`: the frame the tag component leaves alone.
RawFrame OversizedLyricsFrame(char fill = 'L');

// Puts an ID3v2 tag of the given major version (3 or 4) with these frames in
// front of the file's audio, replacing any ID3v2 tag it had.
bool WriteRawId3v2(const QString& path, const RawFrames& frames, int majorVersion = 3);

struct V1Fields {
    QByteArray title, artist, album, year, comment;
    int track = 0;    // 0: plain ID3v1, else ID3v1.1
    int genre = 255;
};
// Appends (or replaces) the 128-byte ID3v1 tag.
bool WriteRawId3v1(const QString& path, const V1Fields& fields);

// The ID3v2 tag at the start of the file: major version (0 when none) and
// its frames in file order, text payloads as stored.
struct RawTag {
    int majorVersion = 0;
    RawFrames frames;
    QList<QByteArray> ids() const;
    // Decoded text of the first frame with this id ("" when absent); for text
    // frames the encoding byte is honoured.
    QString text(const QByteArray& id) const;
    int count(const QByteArray& id) const;
};
RawTag ReadRawId3v2(const QString& path);

// True when the file ends in an ID3v1 tag.
bool HasRawId3v1(const QString& path);

// A small JPEG or PNG picture of one colour.
QByteArray MakePicture(int width, int height, const char* format = "JPG",
                       const QColor& colour = QColor(200, 40, 40));

} // namespace testsupport

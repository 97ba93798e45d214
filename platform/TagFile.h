#pragma once
// The ID3 tag component: reads and writes the ID3v1 fields and ID3v2 frames
// of an MP3 file over TagLib, with the operations the screens and the library
// build call by name (OpenTagFile, GetFrameText, SetFrameText, SaveTagV2, ...).
//
// Contract every caller relies on:
// - A file that does not open, is not an MP3, is truncated or has no tag gives
//   empty texts, 0 counts and false results; nothing throws.
// - Save operations answer false when the file cannot be written (read-only,
//   gone, not opened); the values set stay in the instance. A save writes
//   the new file beside the old one and renames it over it, so a kill
//   half-way leaves the old file whole; a link is never written through,
//   nor a folder below the music folder that is a link (SafeFileWrite.h).
// - A tag whose frames are compressed or encrypted, or that holds more than
//   the parser may read (platform/Id3FrameCheck.h), is not parsed: the file
//   does not open and OpenProblem() says why.
// - A frame over the size limits is left alone: it is not read (its text
//   reads as absent), SetFrameText of its id is refused (but for the rating
//   and the comments), and every save carries it over byte for byte.
//   LargeFramesNote() names it for the operator.
// - ID3v2 is written as version 2.3. TYER/TORY keep exactly the text set;
//   ID3v2.4 tags are read through their equivalents (TDRC/TDOR).
// - Instances that open the same file share one TagLib file object, so a save
//   by one never leaves another writing with stale offsets; what one instance
//   sets is visible to the others until the file is closed by all of them.
//   The shared reader is locked for each call, so two paths of one file may
//   be read on two threads.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>

namespace id3 {

// Frame identifiers with the meaning this system gives them.
inline constexpr const char* kCompilation = "TIT1";   // "Y" marks a compilation
inline constexpr const char* kTitle = "TIT2";
inline constexpr const char* kArtist = "TPE1";
inline constexpr const char* kBand = "TPE2";          // album artist, column BandName
inline constexpr const char* kAlbum = "TALB";
inline constexpr const char* kCDYear = "TYER";        // year of the recording at hand
inline constexpr const char* kSongYear = "TORY";      // year of first release
inline constexpr const char* kTrack = "TRCK";
inline constexpr const char* kGenre = "TCON";
inline constexpr const char* kRating = "TXXX";        // user text, see kRatingDescription
inline constexpr const char* kLyrics = "USLT";
inline constexpr const char* kComment = "COMM";
inline constexpr const char* kPicture = "APIC";

// The one description of the user-text frame that holds the rating (-3..3).
// Every reader and writer of the rating goes through it, so the rating never
// replaces another user-text frame (ReplayGain values and the like).
inline constexpr const char* kRatingDescription = "Velmora Rating";

// Language written into new comment and lyrics frames.
inline constexpr const char* kDefaultLanguage = "eng";

// ID3v1 genre byte that stands for "no genre".
inline constexpr int kNoGenre = 255;

// The ID3v2.4 frame that carries the same value as an ID3v2.3 frame
// ("TYER" -> "TDRC", "TORY" -> "TDOR"); empty when there is none.
QString V24Equivalent(const QString& frameId);

// True for a four-character frame id of capital letters and digits.
bool IsValidFrameId(const QString& frameId);

} // namespace id3

class Id3TagComponent;

// Comment n of the component's comment list (a COMM frame). A handle stays
// safe when the list changes: out-of-range reads give "", writes do nothing.
class Id3Comment {
public:
    QString Description() const;
    QString Text() const;
    QString Language() const;
    void SetDescription(const QString& description);
    void SetText(const QString& text);

private:
    friend class Id3Comments;
    Id3Comment(Id3TagComponent* owner, int index) : owner_(owner), index_(index) {}
    Id3TagComponent* owner_;
    int index_; // 0-based
};

// The comment list of the open file's ID3v2 tag, in tag order.
class Id3Comments {
public:
    int Count() const;
    Id3Comment Item(int n) const;                                 // n from 1
    void Add(const QString& text, const QString& description);  // appends one
    void Clear();

private:
    friend class Id3TagComponent;
    explicit Id3Comments(Id3TagComponent* owner) : owner_(owner) {}
    Id3TagComponent* owner_;
};

// Picture n of the component's picture list (an APIC frame).
class Id3Picture {
public:
    QImage Picture() const;      // null image when the bytes do not decode
    QByteArray Data() const;     // the stored bytes, as embedded
    QString MimeType() const;
    QString Description() const;
    int PictureType() const;     // ID3v2 picture type (3 = front cover)

private:
    friend class Id3Pictures;
    Id3Picture(Id3TagComponent* owner, int index) : owner_(owner), index_(index) {}
    Id3TagComponent* owner_;
    int index_; // 0-based
};

// The picture list of the open file's ID3v2 tag, in tag order.
class Id3Pictures {
public:
    int Count() const;
    Id3Picture Item(int n) const; // n from 1
    // Adds a front-cover picture read from a file; false when it cannot be read.
    bool Add(const QString& picturePath, const QString& description);
    // Adds a front-cover picture from bytes (MIME type guessed from the
    // content when empty); false for empty data.
    bool AddData(const QByteArray& data, const QString& description,
                 const QString& mimeType = {});
    // Replaces the bytes of picture n (from 1); false when n is out of range.
    bool Replace(int n, const QByteArray& data, const QString& mimeType = {});
    bool Remove(int n); // n from 1
    void Clear();

private:
    friend class Id3TagComponent;
    explicit Id3Pictures(Id3TagComponent* owner) : owner_(owner) {}
    Id3TagComponent* owner_;
};

// Where a folder walk met a file, for the file to be opened as it was met.
struct ListedFile {
    int root = -1;            // the walk's root folder, open; -1: none
    qsizetype rootLength = 0; // the bytes of the root's path (with its "/") that begin the file's
    bool canonical = false;   // the root is its own canonical path
    bool isLink = false;      // the file's name itself is a symbolic link
};

class Id3TagComponent {
public:
    Id3TagComponent();
    ~Id3TagComponent();
    Id3TagComponent(const Id3TagComponent&) = delete;
    Id3TagComponent& operator=(const Id3TagComponent&) = delete;

    // Opens the file's tags (the flag is kept for the callers' sake and has
    // no effect). Opening again closes the file opened before. False when the
    // file is missing or not an MP3; later reads then give empty values.
    bool OpenTagFile(const QString& path, bool flag = true);
    // As OpenTagFile, for a file a folder walk listed: it is opened below
    // the walk's root with no link on the way, so that a folder replaced by
    // a link since the listing is not gone through (the file is refused,
    // and OpenProblem says why). A file that is a link itself is followed.
    // Below a canonical root the system is not asked for the file's name,
    // which costs a build of small files a twentieth of its reading time.
    // A listing without a root opens the path as OpenTagFile does.
    bool OpenListedTagFile(const QString& path, const ListedFile& listed);
    // Why the last OpenTagFile refused a file whose tag must not be parsed
    // (a compressed frame, a frame over the size limits); empty otherwise.
    QString OpenProblem() const;
    // Which frames of the open file's tag are too large to be read; empty
    // when none is.
    QString LargeFramesNote() const;
    bool HoldsLargeFrame(const QString& frameId) const;
    void Close();
    bool IsOpen() const;
    QString FileName() const;

    // The text of the frame ("" when absent). "TXXX" is the rating frame
    // (kRatingDescription); "USLT" the first lyrics frame; "COMM" the first
    // comment's text. Multiple values of one frame are joined with "/".
    QString GetFrameText(const QString& frameId) const;
    // Sets the frame's text in the instance (an empty text is kept as an
    // empty frame) until SaveTagV2. False when no file is open or the id is
    // not a frame id.
    bool SetFrameText(const QString& frameId, const QString& text);
    bool HasFrame(const QString& frameId) const;

    bool SaveTagV2(const QString& path); // ID3v2.3, frames, comments, pictures
    bool SaveTagV1(const QString& path); // the ID3v1 fields
    bool SaveTags(const QString& path);  // both, in one replacement of the file
    bool RemoveTag(const QString& path); // every tag, frames and pictures included
    // Why the last save or removal failed, for the operator; empty after one
    // that succeeded.
    QString SaveError() const;

    // ID3v1 fields of the instance; empty (0, 255 for the genre) when absent.
    QString V1Title() const;
    QString V1Artist() const;
    QString V1Album() const;
    QString V1Year() const;
    QString V1Comment() const;
    int V1Track() const;
    int V1Genre() const;
    void SetV1Title(const QString& value);
    void SetV1Artist(const QString& value);
    void SetV1Album(const QString& value);
    void SetV1Year(const QString& value);
    void SetV1Comment(const QString& value);
    void SetV1Track(int value);  // a byte, 0..255
    void SetV1Genre(int value);  // a byte, 0..255

    double DurationSeconds() const; // 0 when unknown
    bool HasV2Tag() const;          // the file carried an ID3v2 tag when opened
    bool HasV1Tag() const;
    int V2Version() const;          // 3 or 4 for the tag read; 0 without one

    Id3Comments Comments() { return Id3Comments(this); }
    Id3Pictures Pictures() { return Id3Pictures(this); }

    // Convenience for cover code: the first picture, as bytes and decoded.
    QByteArray FirstPictureData() const;
    QImage FirstPicture() const;

    struct Shared; // one per open file, shared by the instances that open it
    using SharedPtr = std::shared_ptr<Shared>;

private:
    friend class Id3Comment;
    friend class Id3Comments;
    friend class Id3Picture;
    friend class Id3Pictures;
    bool Open(const QString& path, const ListedFile* listed);
    bool SaveAs(const QString& path, int tagTypes);

    std::shared_ptr<Shared> file_;
    QString path_;
    QString problem_;
    QString saveError_;
};

// The name the rest of the code may prefer.
using TagFile = Id3TagComponent;

// What the operator is told when OpenTagFile, or a save or removal, failed:
// the instance's own reason where it has one, else a plain one.
QString OpenFailureText(const TagFile& tag);
QString SaveFailureText(const TagFile& tag);

#pragma once
// An MP3 whose ID3v2 tag holds frames over the size limits
// (platform/Id3FrameCheck.h): the tag library reads the file through a view
// whose tag lacks them, and a save puts them back byte for byte from the
// file as it was opened, so they are never read whole nor rewritten.
#include "platform/Id3FrameCheck.h"
#include "platform/SafeFileWrite.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include <taglib/tiostream.h>

class FileEnds;

// The file open on `fd` as the tag library is to read it: `parsedTag` in
// place of its first `tagEnd` bytes (none: the file as it stands). Reads by
// position. Owns the descriptor; never writes. `readOnly`: the descriptor
// was opened for reading only, so the library reports the file as such.
std::unique_ptr<TagLib::IOStream> MakeTagView(int fd, const QString& name, QByteArray parsedTag, qint64 tagEnd,
                                              qint64 fileSize, bool readOnly);

// While it lives, the view (made by MakeTagView) takes what `ends` holds of
// its file from memory: the library's parse reads the spans near both ends
// that the checks before it read. `ends` must outlive it; other streams are
// left alone.
class HeldEndsForView {
public:
    HeldEndsForView(TagLib::IOStream* view, const FileEnds& ends);
    ~HeldEndsForView();
    HeldEndsForView(const HeldEndsForView&) = delete;
    HeldEndsForView& operator=(const HeldEndsForView&) = delete;

private:
    TagLib::IOStream* m_view; // null for another stream
};

// The new tag's pieces: `rendered` (an ID3v2.3 tag of the frames the
// library read; empty when it holds none) with the large frames put back
// before its padding, read from `oldFd`, the file the scan looked at.
// Nothing, with `error` set, when a frame cannot be carried into an ID3v2.3
// tag unchanged (an unsynchronised tag, a 2.2 tag, a 2.4 frame with
// grouping or unsynchronisation).
std::optional<std::vector<FilePiece>> TagWithLargeFrames(const QByteArray& rendered, const Id3v2TagScan& scan,
                                                         int oldFd, QString* error);

// The descriptor of a view made by MakeTagView; -1 for another stream.
int TagViewDescriptor(TagLib::IOStream* stream);

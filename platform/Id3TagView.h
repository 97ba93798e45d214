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

// The file open on `fd` as the tag library is to read it: `parsedTag` in
// place of its first `tagEnd` bytes (none: the file as it stands). Reads by
// position. Owns the descriptor; never writes.
std::unique_ptr<TagLib::IOStream> MakeTagView(int fd, const QString& name, QByteArray parsedTag, qint64 tagEnd,
                                              qint64 fileSize);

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

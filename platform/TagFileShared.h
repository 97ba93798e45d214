#pragma once
// What the tag component's two files share: the reader one open file keeps
// for every instance that opens it, and the helpers over it.
#include "platform/Id3FrameCheck.h"
#include "platform/TagFile.h"

#include <QByteArray>
#include <QString>

#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tiostream.h>
#include <taglib/tstring.h>

#include <memory>
#include <mutex>

struct Id3TagComponent::Shared {
    QString key;
    // The file reads through this stream (declared first: it outlives the file).
    std::unique_ptr<TagLib::IOStream> stream;
    // The tag as the frame check found it; its large frames are not read
    // (the stream hides them) and are put back by every save.
    Id3v2TagScan scan;
    std::unique_ptr<TagLib::MPEG::File> file;
    double duration = 0;
    int v2Version = 0;
    // Two paths of one file may be open on two threads (the build reads
    // tags ahead on a worker pool): every use of the reader holds this.
    std::recursive_mutex mutex;
    // Whether the file on disk carries each tag, once a save changed that
    // (-1: as the reader found it). The reader keeps the tags in memory,
    // unsaved changes of the other tag type included.
    int hasV2 = -1;
    int hasV1 = -1;
    // The tag's pictures, counted once (-1: not yet): the build asks of
    // every song, on its one thread, what the read-ahead counted already.
    int pictures = -1;
};

namespace tagfile {

// Embedded pictures larger than this are refused: a cover, not a film.
inline constexpr qint64 kMaxPictureBytes = 16 * 1024 * 1024;

TagLib::String ToTag(const QString& s);
QString FromTag(const TagLib::String& s);
// The MIME type of picture bytes; empty when they are no picture.
QString GuessImageMime(const QByteArray& data);

inline TagLib::ID3v2::Tag* V2(const std::shared_ptr<Id3TagComponent::Shared>& s, bool create)
{
    return s ? s->file->ID3v2Tag(create) : nullptr;
}

inline TagLib::ID3v1::Tag* V1(const std::shared_ptr<Id3TagComponent::Shared>& s, bool create)
{
    return s ? s->file->ID3v1Tag(create) : nullptr;
}

// Ids of the frames looked up by name, made once: a lookup by a literal
// makes an id each time. Only ever read, so threads share them; a frame
// is made with an id of its own, as a copy would count its uses on the
// one shared id from every thread.
namespace frameids {
inline const TagLib::ByteVector kApic("APIC", 4);
inline const TagLib::ByteVector kComm("COMM", 4);
inline const TagLib::ByteVector kUslt("USLT", 4);
inline const TagLib::ByteVector kTdat("TDAT", 4);
inline const TagLib::ByteVector kTime("TIME", 4);
inline const TagLib::ByteVector kTrda("TRDA", 4);
inline const TagLib::ByteVector kTdrc("TDRC", 4);
inline const TagLib::ByteVector kTdor("TDOR", 4);
inline const TagLib::ByteVector kTyer("TYER", 4);
inline const TagLib::ByteVector kTory("TORY", 4);
} // namespace frameids

// The tag's frames of `id`. The library's own lookup adds an empty entry
// for every id the tag lacks; this one only looks. (The empty list given
// then is shared: a caller that copies the list to change the tag checks
// for frames first.)
inline const TagLib::ID3v2::FrameList& FramesOf(const TagLib::ID3v2::Tag* tag, const TagLib::ByteVector& id)
{
    static const TagLib::ID3v2::FrameList none;
    const TagLib::ID3v2::FrameListMap& frames = tag->frameListMap();
    const auto found = frames.find(id);
    return found == frames.end() ? none : found->second;
}

template <typename FrameT>
FrameT* NthFrame(TagLib::ID3v2::Tag* tag, const TagLib::ByteVector& id, int index)
{
    if (!tag || index < 0)
        return nullptr;
    const auto& frames = FramesOf(tag, id);
    if (index >= static_cast<int>(frames.size()))
        return nullptr;
    return dynamic_cast<FrameT*>(frames[index]);
}

// Holds the reader's lock for the scope; nothing without a reader.
class SharedLock {
public:
    explicit SharedLock(const std::shared_ptr<Id3TagComponent::Shared>& s)
    {
        if (s)
            m_lock = std::unique_lock(s->mutex);
    }

private:
    std::unique_lock<std::recursive_mutex> m_lock;
};

} // namespace tagfile

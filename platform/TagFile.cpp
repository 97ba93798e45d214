#include "platform/TagFile.h"

#include "platform/FileEnds.h"
#include "platform/Id3FrameCheck.h"
#include "platform/Id3TagView.h"
#include "platform/MpegFrames.h"
#include "platform/OpenBelow.h"
#include "platform/SafeFileWrite.h"
#include "platform/TagFileShared.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>

#include <taglib/attachedpictureframe.h>
#include <taglib/commentsframe.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2frame.h>
#include <taglib/id3v2framefactory.h>
#include <taglib/id3v2header.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/mpegheader.h>
#include <taglib/mpegproperties.h>
#include <taglib/textidentificationframe.h>
#include <taglib/unknownframe.h>
#include <taglib/unsynchronizedlyricsframe.h>
#include <taglib/xingheader.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tagfile {

TagLib::String ToTag(const QString& s)
{
    return TagLib::String(s.toStdString(), TagLib::String::UTF8);
}

QString FromTag(const TagLib::String& s)
{
    // The library keeps UTF-16 units: text without surrogates or NULs is
    // copied over unit by unit, the rest takes the library's own conversion
    // (which gives nothing for a lone surrogate).
    const auto size = s.size();
    if (size == 0)
        return QString::fromStdString(s.to8Bit(true));
    const wchar_t* units = s.toCWString();
    QString out(static_cast<qsizetype>(size), Qt::Uninitialized);
    QChar* to = out.data();
    for (unsigned i = 0; i < size; ++i) {
        const auto unit = static_cast<quint32>(units[i]);
        if (unit == 0 || (unit >= 0xD800 && unit <= 0xDFFF) || unit > 0xFFFF)
            return QString::fromStdString(s.to8Bit(true));
        to[i] = QChar(static_cast<char16_t>(unit));
    }
    return out;
}

QString GuessImageMime(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&buffer).toLower();
    if (format.isEmpty())
        return {};
    if (format == "jpg" || format == "jpeg")
        return QStringLiteral("image/jpeg");
    return QStringLiteral("image/") + QString::fromLatin1(format);
}

} // namespace tagfile

using namespace tagfile;

namespace {

TagLib::ByteVector FrameIdBytes(const QString& id)
{
    char bytes[4] = {};
    for (int i = 0; i < 4 && i < id.size(); ++i)
        bytes[i] = static_cast<char>(id.at(i).toLatin1());
    return TagLib::ByteVector(bytes, 4);
}

// The id to look frames up by. The ids the readers ask for are made once
// (only ever read, so threads share them); others are made in `made`.
const TagLib::ByteVector& LookupId(const QString& id, std::optional<TagLib::ByteVector>& made)
{
    static const std::vector<TagLib::ByteVector> known = [] {
        std::vector<TagLib::ByteVector> ids;
        for (const char* k : {"TIT1", "TIT2", "TPE1", "TPE2", "TALB", "TYER", "TORY", "TDRC", "TDOR", "TRCK", "TCON"})
            ids.emplace_back(k, 4);
        return ids;
    }();
    if (id.size() == 4) {
        for (const TagLib::ByteVector& k : known) {
            const char* c = k.data();
            if (id[0] == QLatin1Char(c[0]) && id[1] == QLatin1Char(c[1]) && id[2] == QLatin1Char(c[2])
                && id[3] == QLatin1Char(c[3]))
                return k;
        }
    }
    return made.emplace(FrameIdBytes(id));
}

bool IsByteNumber(const TagLib::String& s)
{
    if (s.isEmpty() || s.size() > 3)
        return false;
    for (auto c : s)
        if (c < '0' || c > '9')
            return false;
    return s.toInt() <= 255;
}

// An ID3v2.4 genre may hold several values ("4", "Eurodance"); a number
// followed by a name reads as the 2.3 form "(4)Eurodance" that the genre
// normalisation understands.
QString GenreText(const TagLib::StringList& fields)
{
    QString out;
    QStringList names;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        auto next = it;
        ++next;
        if (IsByteNumber(*it) && next != fields.end())
            out += QLatin1Char('(') + FromTag(*it) + QLatin1Char(')');
        else
            names << FromTag(*it);
    }
    return out + names.join(QLatin1Char('/'));
}

QString JoinFields(const TagLib::StringList& fields)
{
    if (fields.size() == 1)
        return FromTag(fields.front()); // the usual case
    QStringList parts;
    for (const auto& f : fields)
        parts << FromTag(f);
    return parts.join(QLatin1Char('/'));
}

// TagLib rewrites a genre frame while reading it: "(17)Rock" becomes "Rock",
// "(RX)" becomes "RX" and a bracketed word such as "(Live)" vanishes. The
// readers normalise the genre text themselves, so the frame must come back
// as it is stored. The factory reads it under a stand-in id (no genre
// rewrite happens then) and KeepRawGenreFrames names it "TCON" again.
const TagLib::ByteVector kRawGenreId("TCO_", 4); // never a valid frame id

// Frame::Header is protected within Frame; a derived class may name it.
struct FrameHeaderAccess : TagLib::ID3v2::Frame {
    using Header = TagLib::ID3v2::Frame::Header;
};

class RawGenreFrameFactory : public TagLib::ID3v2::FrameFactory {
public:
    static RawGenreFrameFactory* instance()
    {
        static RawGenreFrameFactory factory;
        return &factory;
    }

protected:
    bool updateFrame(FrameHeaderAccess::Header* header) const override
    {
        const bool keep = FrameFactory::updateFrame(header); // also maps 2.2 "TCO"
        if (keep && header->frameID() == "TCON")
            header->setFrameID(TagLib::ByteVector(kRawGenreId.data(), 4)); // its own, see frameids
        return keep;
    }
};

void KeepRawGenreFrames(TagLib::ID3v2::Tag* tag)
{
    const TagLib::ID3v2::FrameList& found = FramesOf(tag, kRawGenreId);
    if (found.isEmpty())
        return;
    const TagLib::ID3v2::FrameList frames = found; // copy: we modify
    for (auto* frame : frames) {
        auto* text = dynamic_cast<TagLib::ID3v2::TextIdentificationFrame*>(frame);
        if (!text)
            continue;
        auto* replacement = new TagLib::ID3v2::TextIdentificationFrame("TCON", text->textEncoding());
        replacement->setText(text->fieldList());
        tag->removeFrame(frame, true);
        tag->addFrame(replacement);
    }
}

// Makes the in-memory year frames carry exactly the text the file holds.
// TagLib reads a 2.3 TYER/TORY as TDRC/TDOR (with TDAT/TIME folded in) and
// would drop or cut a year that is not four digits when writing 2.3 again;
// as plain TYER/TORY frames they are written back unchanged.
// TagLib keeps the 2.3 date frames (TDAT, TIME, TRDA) only as opaque frames
// that it does not write again; as text frames they survive a save.
void KeepV23DateFrames(TagLib::ID3v2::Tag* tag)
{
    for (const TagLib::ByteVector* id : {&frameids::kTdat, &frameids::kTime, &frameids::kTrda}) {
        const TagLib::ID3v2::FrameList& found = FramesOf(tag, *id);
        if (found.isEmpty())
            continue;
        const TagLib::ID3v2::FrameList frames = found; // copy: we modify
        for (auto* frame : frames) {
            auto* unknown = dynamic_cast<TagLib::ID3v2::UnknownFrame*>(frame);
            if (!unknown || unknown->data().size() < 2)
                continue;
            const TagLib::ByteVector data = unknown->data();
            const auto encoding = static_cast<TagLib::String::Type>(data[0] <= 3 ? data[0] : 0);
            TagLib::String text(data.mid(1), encoding);
            text = text.substr(0, text.find(TagLib::String(std::string(1, '\0'))));
            auto* replacement = new TagLib::ID3v2::TextIdentificationFrame(TagLib::ByteVector(id->data(), 4),
                                                                           TagLib::String::Latin1);
            replacement->setText(text);
            tag->removeFrame(frame, true);
            tag->addFrame(replacement);
        }
    }
}

void NormaliseYearFrames(TagLib::ID3v2::Tag* tag)
{
    const bool v23 = tag->header()->majorVersion() < 4;
    const bool hadDate = !FramesOf(tag, frameids::kTdat).isEmpty();
    const std::pair<const TagLib::ByteVector*, const TagLib::ByteVector*> pairs[] = {
        {&frameids::kTdrc, &frameids::kTyer}, {&frameids::kTdor, &frameids::kTory}};
    for (const auto& [v24, v23id] : pairs) {
        const TagLib::ID3v2::FrameList& found = FramesOf(tag, *v24);
        if (found.isEmpty())
            continue;
        const TagLib::ID3v2::FrameList frames = found; // copy: we modify
        for (auto* frame : frames) {
            auto* text = dynamic_cast<TagLib::ID3v2::TextIdentificationFrame*>(frame);
            if (!text)
                continue;
            TagLib::String value = text->toString();
            if (!v23 && value.size() >= 4)
                continue; // a 2.4 timestamp: TagLib writes it as 2.3 year and date
            if (v23 && hadDate && v24 == &frameids::kTdrc && value.size() >= 10
                && value[4] == '-' && value[7] == '-')
                value = value.substr(0, 4); // TDAT stays its own frame
            auto* replacement = new TagLib::ID3v2::TextIdentificationFrame(TagLib::ByteVector(v23id->data(), 4),
                                                                           text->textEncoding());
            replacement->setText(value);
            tag->removeFrame(frame, true);
            tag->addFrame(replacement);
        }
    }
}

// True when the file starts (after any ID3v2 tag) like another container:
// WAV/AVI, WMA/WMV, MPEG video, Ogg, FLAC, MP4, Matroska. MPEG audio frames
// may be found inside those, and an ID3v2 tag written in front of them would
// break the file.
bool IsOtherContainer(const FileEnds& file, qint64 offset)
{
    char bytes[16];
    const qint64 n = file.Read(bytes, offset, sizeof bytes);
    if (n <= 0)
        return false;
    const QByteArray head = QByteArray::fromRawData(bytes, n);
    static const QByteArray asf = QByteArray::fromHex("3026B2758E66CF11A6D900AA0062CE6C");
    static const QByteArray mpegPack = QByteArray::fromHex("000001BA");
    static const QByteArray mpegSequence = QByteArray::fromHex("000001B3");
    static const QByteArray matroska = QByteArray::fromHex("1A45DFA3");
    return head.startsWith("RIFF") || head.startsWith("OggS") || head.startsWith("fLaC")
        || head.startsWith("FORM") || head.startsWith(asf) || head.startsWith(mpegPack)
        || head.startsWith(mpegSequence) || head.startsWith(matroska) || head.mid(4, 4) == "ftyp";
}

// The canonical path of the file open on `fd`, as the system names it:
// one call, where resolving a path reads the link of every folder on the
// way. Empty when the system does not say (no /proc) or the file was
// removed meanwhile.
QString OpenedPathOf(int fd, const struct stat& st)
{
    if (st.st_nlink == 0)
        return {};
    char link[32];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t n = ::readlink(link, target, sizeof target);
    static constexpr char kRemoved[] = " (deleted)";
    constexpr ssize_t kRemovedLength = sizeof kRemoved - 1;
    if (n <= 0 || n >= ssize_t(sizeof target) || target[0] != '/'
        || (n > kRemovedLength && std::memcmp(target + n - kRemovedLength, kRemoved, kRemovedLength) == 0))
        return {};
    return QFile::decodeName(QByteArray(target, n));
}

// The file's canonical path, found as the readers find theirs (a save
// compares it with its reader's), so that the two never differ in how they
// name one file; empty when the file is missing.
QString CanonicalPath(const QString& path)
{
    QString found;
    const int fd = ::open(QFile::encodeName(path).constData(), O_PATH | O_CLOEXEC);
    if (fd >= 0) {
        struct stat st {};
        if (::fstat(fd, &st) == 0)
            found = OpenedPathOf(fd, st);
        ::close(fd);
    }
    return found.isEmpty() ? QFileInfo(path).canonicalFilePath() : found;
}

// The one descriptor a reader works through: opened for writing when the
// file allows it (TagLib then reports the file as writable), without
// waiting on a FIFO, and given back unless a stream took it over.
class ReaderDescriptor {
public:
    // `listed`, when given: the path is opened below the walk's root with
    // no link on the way (the last part followed only when it is a link
    // itself).
    explicit ReaderDescriptor(const QString& path, const ListedFile* listed = nullptr)
    {
        const QByteArray native = QFile::encodeName(path);
        if (listed && native.size() <= listed->rootLength)
            listed = nullptr; // not below the root: by its path
        constexpr int kFlags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
        const auto open = [&](int access, bool followLink) {
            if (!listed)
                return ::open(native.constData(), access | kFlags);
            return OpenBelow(listed->root, native.constData() + listed->rootLength, access | kFlags, followLink);
        };
        const auto openEither = [&](bool followLink) {
            m_fd = open(O_RDWR, followLink);
            m_readOnly = m_fd < 0;
            if (m_fd < 0)
                m_fd = open(O_RDONLY, followLink);
        };
        m_followedLink = listed && listed->isLink;
        openEither(m_followedLink);
        // A file that became a link itself since it was listed is followed,
        // as a listed link is; a folder on the way never is.
        if (m_fd < 0 && errno == ELOOP && listed && !m_followedLink) {
            m_followedLink = true;
            openEither(true);
        }
        m_error = m_fd < 0 ? errno : 0;
        if (m_fd >= 0 && ::fstat(m_fd, &m_stat) != 0)
            Close();
    }
    ~ReaderDescriptor() { Close(); }
    ReaderDescriptor(const ReaderDescriptor&) = delete;
    ReaderDescriptor& operator=(const ReaderDescriptor&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    // Why the open failed (errno); ELOOP for a link on the way.
    int Error() const { return m_error; }
    // The name itself was a link, and was followed.
    bool FollowedLink() const { return m_followedLink; }
    // Open on a plain file (never a FIFO, a device or a folder).
    bool IsPlainFile() const { return m_fd >= 0 && S_ISREG(m_stat.st_mode); }
    int Fd() const { return m_fd; }
    qint64 Size() const { return m_stat.st_size; }
    bool ReadOnly() const { return m_readOnly; }
    // The stream owns the descriptor from now on.
    void HandOver() { m_fd = -1; }

    // The canonical path of the plain file opened; empty when not known.
    QString OpenedPath() const { return IsPlainFile() ? OpenedPathOf(m_fd, m_stat) : QString(); }

private:
    void Close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    int m_fd = -1;
    int m_error = 0;
    bool m_readOnly = false;
    bool m_followedLink = false;
    struct stat m_stat {};
};

} // namespace

namespace {

// By hash: the paths of one music folder share long beginnings, which an
// ordered map would compare again at every step while the lock is held.
using ReaderRegistry = QHash<QString, std::weak_ptr<Id3TagComponent::Shared>>;

// The open readers, split by their path's hash into parts with a lock each:
// a build opens files on every core at once, and under one lock for all of
// them the readers queued for it in turn.
struct alignas(64) RegistryPart {
    std::mutex mutex;
    ReaderRegistry readers;
    qsizetype afterLastSweep = 0;
};
constexpr std::size_t kRegistryParts = 64;

RegistryPart& RegistryPartOf(const QString& key)
{
    static std::array<RegistryPart, kRegistryParts> parts;
    return parts[qHash(key) % kRegistryParts];
}

// Whether the tag library sees the audio between the ends the frame search
// used: after the same ID3v2 tag at the start (or from the start), before
// the same ID3v1 tag (or the end), and no APE tag.
bool SameAudioSpan(TagLib::MPEG::File& file, const MpegFrameSpan& frames, qint64 size)
{
    const bool sameStart = file.hasID3v2Tag()
                               ? frames.audioStart > 0
                                     && qint64(file.ID3v2Tag()->header()->completeTagSize()) == frames.audioStart
                               : frames.audioStart == 0;
    return sameStart && !file.hasAPETag() && frames.audioEnd == (file.hasID3v1Tag() ? size - 128 : size);
}

// The length in milliseconds worked out as the tag library does, from the
// frames found already: a Xing, Info or VBRI header in the first frame
// gives the frame count, else the first frame's bitrate spans the frames.
// The library's own backward hunt for the last frame cost a sixth of a
// library build. Nullopt when the first frame does not parse.
std::optional<int> LengthFromFrames(TagLib::MPEG::File& file, const MpegFrameSpan& frames)
{
    const TagLib::MPEG::Header first(&file, frames.first, false);
    if (!first.isValid() || first.sampleRate() <= 0)
        return std::nullopt;
    file.seek(frames.first);
    const TagLib::MPEG::XingHeader vbr(file.readBlock(first.frameLength()));
    if (vbr.isValid() && first.samplesPerFrame() > 0) {
        const double timePerFrame = first.samplesPerFrame() * 1000.0 / first.sampleRate();
        return static_cast<int>(timePerFrame * vbr.totalFrames() + 0.5);
    }
    if (first.bitrate() <= 0)
        return 0;
    // The library counts up to the frame the last checked one points to.
    const qint64 lastOffset = frames.last + TagLib::MPEG::Header(&file, frames.last, false).frameLength();
    const TagLib::MPEG::Header last(&file, lastOffset, false);
    const qint64 stream = lastOffset - frames.first + last.frameLength();
    return stream > 0 ? static_cast<int>(stream * 8.0 / first.bitrate() + 0.5) : 0;
}

// The file's length in milliseconds; nullopt when the tag library finds no
// MPEG audio in it. Where the library would look for frames elsewhere (a
// tag it found further in, an APE tag, a view in place of the tag), it
// works the length out itself.
std::optional<int> AudioMilliseconds(TagLib::MPEG::File& file, const MpegFrameSpan& frames, bool view,
                                     qint64 size)
{
    if (!view && SameAudioSpan(file, frames, size))
        if (const std::optional<int> length = LengthFromFrames(file, frames))
            return length;
    const TagLib::MPEG::Properties properties(&file, TagLib::AudioProperties::Average);
    if (properties.sampleRate() <= 0)
        return std::nullopt;
    return properties.lengthInMilliseconds();
}

// Reads the tags of the file open on `fd` into a new reader; null when it
// is no MP3 to tag or its tag must not be parsed (`problem` then says why).
// The file is opened once and its ends are read once: the frame check, the
// frame search, the container check and TagLib all read through them.
std::shared_ptr<Id3TagComponent::Shared> ReadShared(ReaderDescriptor& fd, const QString& key,
                                                    QString* problem = nullptr)
{
    if (!fd.IsPlainFile())
        return nullptr;
    const FileEnds ends(fd.Fd(), fd.Size());
    Id3v2TagScan scan = ScanId3v2Tag(ends);
    if (!scan.problem.isEmpty()) {
        if (problem)
            *problem = scan.problem;
        return nullptr;
    }
    // Without MPEG frames near both ends of its audio a file is no MP3, and
    // the tag library would hunt through all of it for one.
    const std::optional<MpegFrameSpan> frames = MpegFramesNearBothEnds(ends);
    if (!frames)
        return nullptr;
    auto shared = std::make_shared<Id3TagComponent::Shared>();
    shared->key = key;
    const bool view = !scan.largeFrames.empty();
    if (view) {
        if (scan.end > fd.Size())
            return nullptr; // cut inside its tag, as below
        shared->stream = MakeTagView(fd.Fd(), key, std::exchange(scan.parsedTag, {}), scan.end, fd.Size(),
                                     fd.ReadOnly());
    } else {
        // The file as it stands, read by position: a stdio stream would put
        // every open and close of a build's many readers through one
        // process-wide list.
        shared->stream = MakeTagView(fd.Fd(), key, {}, 0, fd.Size(), fd.ReadOnly());
    }
    if (!shared->stream->isOpen())
        return nullptr;
    fd.HandOver();
    shared->scan = std::move(scan);
    {
        const HeldEndsForView held(shared->stream.get(), ends);
        shared->file = std::make_unique<TagLib::MPEG::File>(shared->stream.get(), RawGenreFrameFactory::instance(),
                                                            false, TagLib::AudioProperties::Average);
        if (!shared->file->isOpen() || !shared->file->isValid())
            return nullptr;
        // Not an MP3 (a zero-byte or text file, another format): no MPEG audio.
        const std::optional<int> length = AudioMilliseconds(*shared->file, *frames, view, fd.Size());
        if (!length)
            return nullptr;
        shared->duration = *length / 1000.0;
    }
    // A file cut inside its own tag holds no song; writing to it would only
    // make a tag out of the pieces.
    qint64 audioStart = view ? shared->scan.end : 0;
    if (!view && shared->file->hasID3v2Tag()) {
        audioStart = shared->file->ID3v2Tag()->header()->completeTagSize();
        if (audioStart > fd.Size())
            return nullptr;
    }
    if (IsOtherContainer(ends, audioStart))
        return nullptr;
    if (shared->file->hasID3v2Tag()) {
        auto* tag = shared->file->ID3v2Tag();
        shared->v2Version = tag->header()->majorVersion();
        KeepRawGenreFrames(tag);
        NormaliseYearFrames(tag);
        if (shared->v2Version < 4)
            KeepV23DateFrames(tag);
    }
    return shared;
}

// Reads the file at `key` (a canonical path) into a new reader.
std::shared_ptr<Id3TagComponent::Shared> ReadShared(const QString& key)
{
    ReaderDescriptor fd(key);
    return ReadShared(fd, key);
}

// Entries of closed files are swept out when a part has doubled since its
// last sweep: a build keeps many readers open at once, and a sweep per open
// would cost as much as the open itself.
void SweepRegistry(RegistryPart& part)
{
    if (part.readers.size() < 2 * part.afterLastSweep + 16)
        return;
    part.readers.removeIf([](const ReaderRegistry::iterator& it) { return it.value().expired(); });
    part.afterLastSweep = part.readers.size();
}

// Under the part's lock.
std::shared_ptr<Id3TagComponent::Shared> FindShared(RegistryPart& part, const QString& key)
{
    auto& registry = part.readers;
    SweepRegistry(part);
    if (auto found = registry.find(key); found != registry.end()) {
        if (auto shared = found.value().lock())
            return shared;
        registry.erase(found);
    }
    return nullptr;
}

// The reader of the file at `path`: the one open already, found by the
// file's canonical path, or a new one. `listed`: where a folder walk met
// the file; it is opened there or not at all.
std::shared_ptr<Id3TagComponent::Shared> OpenShared(const QString& path, QString* problem,
                                                    const ListedFile* listed = nullptr)
{
    // Opened first: the descriptor names the file, and a new reader reads
    // through it. Where it does not (not opened, not a plain file, no
    // /proc), the path is resolved; only a reader open already can then be
    // given.
    ReaderDescriptor fd(path, listed);
    if (listed && !fd.IsOpen()) {
        if (fd.Error() == ELOOP && problem)
            *problem = QStringLiteral("A folder on the file's path was replaced by a symbolic link while the build "
                                      "ran, and the build does not follow it.");
        return nullptr;
    }
    // Below a canonical root, a file reached with no link at all is named
    // by its path already: the system need not be asked.
    const bool canonical = listed && listed->canonical && !fd.FollowedLink() && fd.IsPlainFile();
    QString key = canonical ? path : fd.OpenedPath();
    if (key.isEmpty())
        key = QFileInfo(path).canonicalFilePath();
    if (key.isEmpty())
        return nullptr;
    RegistryPart& part = RegistryPartOf(key);
    {
        const std::lock_guard lock(part.mutex);
        if (auto shared = FindShared(part, key))
            return shared;
    }
    if (!fd.IsPlainFile())
        return nullptr;
    // Files are read outside the lock, so that several threads can read
    // different files at once; a reader that another thread registered
    // meanwhile wins, so one file still has one reader.
    auto shared = ReadShared(fd, key, problem);
    if (!shared)
        return nullptr;
    const std::lock_guard lock(part.mutex);
    if (auto existing = FindShared(part, key))
        return existing;
    part.readers[key] = shared;
    return shared;
}

} // namespace

namespace id3 {

QString V24Equivalent(const QString& frameId)
{
    if (frameId == QLatin1String("TYER"))
        return QStringLiteral("TDRC");
    if (frameId == QLatin1String("TORY"))
        return QStringLiteral("TDOR");
    return {};
}

bool IsValidFrameId(const QString& frameId)
{
    if (frameId.size() != 4 || frameId.at(0) < u'A' || frameId.at(0) > u'Z')
        return false;
    return std::all_of(frameId.begin() + 1, frameId.end(),
                       [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'); });
}

} // namespace id3

Id3TagComponent::Id3TagComponent() = default;
Id3TagComponent::~Id3TagComponent() = default;

bool Id3TagComponent::OpenTagFile(const QString& path, bool /*flag*/) { return Open(path, nullptr); }

bool Id3TagComponent::OpenListedTagFile(const QString& path, const ListedFile& listed)
{
    return Open(path, listed.root >= 0 ? &listed : nullptr);
}

bool Id3TagComponent::Open(const QString& path, const ListedFile* listed)
{
    Close();
    path_ = path;
    if (path.isEmpty())
        return false;
    // Only a plain file gets a reader (ReadShared looks at what it opened).
    file_ = OpenShared(path, &problem_, listed);
    return file_ != nullptr;
}

void Id3TagComponent::Close()
{
    file_.reset();
    path_.clear();
    problem_.clear();
}

bool Id3TagComponent::IsOpen() const { return file_ != nullptr; }
QString Id3TagComponent::FileName() const { return path_; }

QString Id3TagComponent::GetFrameText(const QString& frameId) const
{
    const SharedLock lock(file_);
    auto* tag = V2(file_, false);
    if (!tag || !id3::IsValidFrameId(frameId))
        return {};
    if (frameId == QLatin1String("TXXX")) {
        auto* frame = TagLib::ID3v2::UserTextIdentificationFrame::find(
            tag, id3::kRatingDescription);
        if (!frame)
            return {};
        TagLib::StringList fields = frame->fieldList();
        if (!fields.isEmpty())
            fields.erase(fields.begin()); // the description
        return JoinFields(fields);
    }
    if (frameId == QLatin1String("USLT")) {
        auto* frame = NthFrame<TagLib::ID3v2::UnsynchronizedLyricsFrame>(tag, frameids::kUslt, 0);
        return frame ? FromTag(frame->text()) : QString();
    }
    if (frameId == QLatin1String("COMM")) {
        auto* frame = NthFrame<TagLib::ID3v2::CommentsFrame>(tag, frameids::kComm, 0);
        return frame ? FromTag(frame->text()) : QString();
    }

    std::optional<TagLib::ByteVector> made;
    const TagLib::ID3v2::FrameList* found = &FramesOf(tag, LookupId(frameId, made));
    if (found->isEmpty()) {
        const QString v24 = id3::V24Equivalent(frameId);
        if (!v24.isEmpty())
            found = &FramesOf(tag, LookupId(v24, made));
    }
    const TagLib::ID3v2::FrameList& frames = *found;
    if (frames.isEmpty())
        return {};
    if (auto* text = dynamic_cast<TagLib::ID3v2::TextIdentificationFrame*>(frames.front())) {
        if (frameId == QLatin1String("TCON"))
            return GenreText(text->fieldList());
        return JoinFields(text->fieldList());
    }
    return FromTag(frames.front()->toString());
}

bool Id3TagComponent::SetFrameText(const QString& frameId, const QString& text)
{
    const SharedLock lock(file_);
    if (!file_ || !id3::IsValidFrameId(frameId))
        return false;
    // A frame left unread is never shadowed by a second one of its id; the
    // rating's and the comments' frames are told apart by their descriptions.
    if (frameId != QLatin1String("TXXX") && frameId != QLatin1String("COMM") && HoldsLargeFrame(frameId))
        return false;
    auto* tag = V2(file_, true);
    const TagLib::String value = ToTag(text);

    if (frameId == QLatin1String("TXXX")) {
        auto* frame = TagLib::ID3v2::UserTextIdentificationFrame::find(
            tag, id3::kRatingDescription);
        if (!frame) {
            frame = new TagLib::ID3v2::UserTextIdentificationFrame(TagLib::String::Latin1);
            frame->setDescription(id3::kRatingDescription);
            tag->addFrame(frame);
        }
        frame->setText(value);
        return true;
    }
    if (frameId == QLatin1String("USLT")) {
        auto* frame = NthFrame<TagLib::ID3v2::UnsynchronizedLyricsFrame>(tag, frameids::kUslt, 0);
        if (!frame) {
            frame = new TagLib::ID3v2::UnsynchronizedLyricsFrame(TagLib::String::Latin1);
            frame->setLanguage(id3::kDefaultLanguage);
            tag->addFrame(frame);
        }
        frame->setText(value);
        return true;
    }
    if (frameId == QLatin1String("COMM")) {
        if (Comments().Count() == 0)
            Comments().Add(text, QString());
        else
            Comments().Item(1).SetText(text);
        return true;
    }
    if (!frameId.startsWith(QLatin1Char('T')))
        return false; // only text frames are set by id

    tag->removeFrames(FrameIdBytes(frameId));
    const QString v24 = id3::V24Equivalent(frameId);
    if (!v24.isEmpty())
        tag->removeFrames(FrameIdBytes(v24));
    // Latin-1 when it fits; TagLib writes UTF-16 for other text in 2.3.
    auto* frame = new TagLib::ID3v2::TextIdentificationFrame(FrameIdBytes(frameId),
                                                             TagLib::String::Latin1);
    frame->setText(value);
    tag->addFrame(frame);
    return true;
}

bool Id3TagComponent::HasFrame(const QString& frameId) const
{
    const SharedLock lock(file_);
    auto* tag = V2(file_, false);
    if (!tag || !id3::IsValidFrameId(frameId))
        return false;
    if (frameId == QLatin1String("TXXX"))
        return TagLib::ID3v2::UserTextIdentificationFrame::find(tag, id3::kRatingDescription);
    if (!tag->frameList(FrameIdBytes(frameId)).isEmpty())
        return true;
    const QString v24 = id3::V24Equivalent(frameId);
    return !v24.isEmpty() && !tag->frameList(FrameIdBytes(v24)).isEmpty();
}

namespace {

// Where the tags of the file on disk lie: an ID3v2 tag at its start and an
// ID3v1 tag in its last 128 bytes.
struct TagLayout {
    qint64 size = 0;
    qint64 v2End = 0;   // bytes of the ID3v2 tag at the start
    bool hasV1 = false;
};

std::optional<TagLayout> ReadLayout(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    TagLayout layout;
    layout.size = file.size();
    const QByteArray head = file.read(10);
    if (head.size() == 10 && head.startsWith("ID3")) {
        qint64 size = 0;
        for (int i = 6; i < 10; ++i)
            size = size << 7 | (uchar(head[i]) & 0x7f);
        layout.v2End = std::min(layout.size, 10 + size + ((uchar(head[5]) & 0x10) ? 10 : 0));
    }
    if (layout.size - layout.v2End >= 128 && file.seek(layout.size - 128))
        layout.hasV1 = file.read(3) == "TAG";
    return layout;
}

QByteArray Bytes(const TagLib::ByteVector& v) { return QByteArray(v.data(), static_cast<qsizetype>(v.size())); }

// Reads the file again after its tags were removed, so that every instance
// sees none.
void Reload(Id3TagComponent::Shared& shared)
{
    if (auto fresh = ReadShared(shared.key)) {
        shared.file.reset(); // before the stream it reads through
        shared.stream = std::move(fresh->stream);
        shared.file = std::move(fresh->file);
        shared.scan = std::move(fresh->scan);
        shared.duration = fresh->duration;
        shared.v2Version = fresh->v2Version;
        shared.hasV2 = shared.hasV1 = -1;
        shared.pictures = -1;
    }
}

} // namespace

QString Id3TagComponent::OpenProblem() const { return problem_; }

QString OpenFailureText(const TagFile& tag)
{
    const QString why = tag.OpenProblem();
    return why.isEmpty() ? QStringLiteral("The song file's tag could not be opened.") : why;
}

QString SaveFailureText(const TagFile& tag)
{
    const QString why = tag.SaveError();
    return why.isEmpty() ? QStringLiteral("The song file could not be written.") : why;
}

QString Id3TagComponent::LargeFramesNote() const
{
    const SharedLock lock(file_);
    return file_ ? ::LargeFramesNote(file_->scan.largeFrames) : QString();
}

bool Id3TagComponent::HoldsLargeFrame(const QString& frameId) const
{
    const SharedLock lock(file_);
    if (!file_)
        return false;
    const QByteArray id = frameId.toLatin1();
    return std::any_of(file_->scan.largeFrames.cbegin(), file_->scan.largeFrames.cend(),
                       [&](const Id3LargeFrame& f) { return f.id == id; });
}

QString Id3TagComponent::SaveError() const { return saveError_; }

bool Id3TagComponent::SaveAs(const QString& path, int tagTypes)
{
    saveError_.clear();
    const auto fail = [this](const QString& why) {
        saveError_ = why;
        return false;
    };
    if (!file_)
        return fail(QStringLiteral("No song file is open."));
    const SharedLock lock(file_);
    if (file_->file->readOnly())
        return fail(QStringLiteral("The song file cannot be written: it is read-only."));
    // The instance writes only the file it opened, and only through a path
    // whose last part is that file itself: a link there is never followed
    // (RewriteFileSafely refuses it), as with every other write.
    if (QFileInfo(path).isSymLink())
        return fail(QStringLiteral("The song file is a symbolic link, and a tag is never written through a link."));
    if (CanonicalPath(path) != file_->key)
        return fail(QStringLiteral("The tag was read from another file."));
    const QString target = QFileInfo(path).absoluteFilePath();
    try {
        const auto layout = ReadLayout(file_->key);
        if (!layout)
            return fail(QStringLiteral("The song file cannot be read."));
        // The new file is written beside the old one and renamed over it:
        // a kill half-way leaves the old file whole. What is not rewritten
        // is copied over as it stands, never read whole.
        std::vector<FilePiece> pieces;
        const qint64 v1Start = layout->hasV1 ? layout->size - 128 : layout->size;
        bool wroteV2 = false;
        if (tagTypes & TagLib::MPEG::File::ID3v2) {
            auto* tag = file_->file->ID3v2Tag(false);
            const QByteArray rendered = tag && !tag->isEmpty() ? Bytes(tag->render(TagLib::ID3v2::v3)) : QByteArray();
            if (file_->scan.largeFrames.empty()) {
                pieces.push_back(FilePiece::Bytes(rendered));
            } else {
                QString why;
                auto head = TagWithLargeFrames(rendered, file_->scan, TagViewDescriptor(file_->stream.get()), &why);
                if (!head)
                    return fail(why);
                pieces = std::move(*head);
            }
            wroteV2 = !rendered.isEmpty() || !file_->scan.largeFrames.empty();
        } else {
            pieces.push_back(FilePiece::Span(0, layout->v2End));
        }
        pieces.push_back(FilePiece::Span(layout->v2End, v1Start));
        QByteArray tail;
        if (tagTypes & TagLib::MPEG::File::ID3v1) {
            auto* tag = file_->file->ID3v1Tag(false);
            if (tag && !tag->isEmpty())
                tail = Bytes(tag->render());
            pieces.push_back(FilePiece::Bytes(tail));
        } else {
            pieces.push_back(FilePiece::Span(v1Start, layout->size));
        }
        QString why;
        if (!RewriteFileSafely(target, pieces, &why))
            return fail(QStringLiteral("The song file could not be written: %1.").arg(why));
        if (tagTypes & TagLib::MPEG::File::ID3v2) {
            file_->hasV2 = wroteV2 ? 1 : 0;
            file_->v2Version = wroteV2 ? 3 : 0;
        }
        if (tagTypes & TagLib::MPEG::File::ID3v1)
            file_->hasV1 = tail.isEmpty() ? 0 : 1;
        return true;
    } catch (...) {
        return fail(QStringLiteral("The song's tag could not be written."));
    }
}

bool Id3TagComponent::SaveTagV2(const QString& path)
{
    return SaveAs(path, TagLib::MPEG::File::ID3v2);
}

bool Id3TagComponent::SaveTagV1(const QString& path)
{
    return SaveAs(path, TagLib::MPEG::File::ID3v1);
}

bool Id3TagComponent::SaveTags(const QString& path)
{
    return SaveAs(path, TagLib::MPEG::File::ID3v1 | TagLib::MPEG::File::ID3v2);
}

bool Id3TagComponent::RemoveTag(const QString& path)
{
    saveError_.clear();
    if (!file_)
        return false;
    const SharedLock lock(file_);
    if (file_->file->readOnly() || CanonicalPath(path) != file_->key) {
        saveError_ = QStringLiteral("The song file cannot be written.");
        return false;
    }
    const QString target = QFileInfo(path).absoluteFilePath();
    try {
        const auto layout = ReadLayout(file_->key);
        QString why;
        if (!layout
            || !RewriteFileSafely(target, {}, layout->v2End, layout->hasV1 ? layout->size - 128 : layout->size, {},
                                  &why)) {
            saveError_ = QStringLiteral("The song file could not be written: %1.").arg(why);
            return false;
        }
        Reload(*file_);
        return true;
    } catch (...) {
        saveError_ = QStringLiteral("The song's tag could not be removed.");
        return false;
    }
}

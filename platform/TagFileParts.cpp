// The tag component's ID3v1 fields, its properties and its comment and
// picture lists.
#include "platform/TagFile.h"

#include "platform/TagFileShared.h"

#include <QFile>

#include <taglib/attachedpictureframe.h>
#include <taglib/commentsframe.h>

#include <algorithm>

using namespace tagfile;

// --- ID3v1 -----------------------------------------------------------------

QString Id3TagComponent::V1Title() const
{
    // The lock spans both the lookup and the conversion, because the tag object belongs to the
    // shared reader and another thread may be using it. The getters pass false to V1, so reading
    // does not create a tag in memory.
    const SharedLock lock(file_);
    auto* t = V1(file_, false);
    return t ? FromTag(t->title()) : QString();
}
QString Id3TagComponent::V1Artist() const
{
    const SharedLock lock(file_);
    auto* t = V1(file_, false);
    return t ? FromTag(t->artist()) : QString();
}
QString Id3TagComponent::V1Album() const
{
    const SharedLock lock(file_);
    auto* t = V1(file_, false);
    return t ? FromTag(t->album()) : QString();
}
QString Id3TagComponent::V1Year() const
{
    const SharedLock lock(file_);
    auto* t = V1(file_, false);
    // Year 0 means no year, so it comes out as an empty string and not as "0".
    return t && t->year() ? QString::number(t->year()) : QString();
}
QString Id3TagComponent::V1Comment() const
{
    const SharedLock lock(file_);
    auto* t = V1(file_, false);
    return t ? FromTag(t->comment()) : QString();
}
int Id3TagComponent::V1Track() const
{
    const SharedLock lock(file_);
    auto* t = V1(file_, false);
    return t ? static_cast<int>(t->track()) : 0;
}
int Id3TagComponent::V1Genre() const
{
    const SharedLock lock(file_);
    auto* t = V1(file_, false);
    // Without a tag the answer is kNoGenre and not 0, because 0 is a real genre in the ID3v1 list.
    return t ? static_cast<int>(t->genreNumber()) : id3::kNoGenre;
}

// The V1 setters pass true to V1, so the first value written creates the tag if it is missing.
// They change only the reader's copy in memory, and without a reader they do nothing.
void Id3TagComponent::SetV1Title(const QString& value)
{
    const SharedLock lock(file_);
    if (auto* t = V1(file_, true))
        t->setTitle(ToTag(value));
}
void Id3TagComponent::SetV1Artist(const QString& value)
{
    const SharedLock lock(file_);
    if (auto* t = V1(file_, true))
        t->setArtist(ToTag(value));
}
void Id3TagComponent::SetV1Album(const QString& value)
{
    const SharedLock lock(file_);
    if (auto* t = V1(file_, true))
        t->setAlbum(ToTag(value));
}
void Id3TagComponent::SetV1Year(const QString& value)
{
    const SharedLock lock(file_);
    // The field holds four characters; a year that is not a number is kept
    // as 0, which reads back as empty.
    bool ok = false;
    // " 1999-05 " is trimmed and cut to "1999" and stored as 1999, while "n/a" fails to convert
    // and is stored as 0.
    const uint year = value.trimmed().left(4).toUInt(&ok);
    if (auto* t = V1(file_, true))
        t->setYear(ok ? year : 0);
}
void Id3TagComponent::SetV1Comment(const QString& value)
{
    const SharedLock lock(file_);
    if (auto* t = V1(file_, true))
        t->setComment(ToTag(value));
}
void Id3TagComponent::SetV1Track(int value)
{
    const SharedLock lock(file_);
    // ID3v1 keeps the track in one byte, so 300 becomes 255 and -1 becomes 0. The clamp must come
    // before the cast, which would turn -1 into a huge number.
    if (auto* t = V1(file_, true))
        t->setTrack(static_cast<uint>(std::clamp(value, 0, 255)));
}
void Id3TagComponent::SetV1Genre(int value)
{
    const SharedLock lock(file_);
    if (auto* t = V1(file_, true))
        t->setGenreNumber(static_cast<uint>(std::clamp(value, 0, 255)));
}

double Id3TagComponent::DurationSeconds() const
{
    const SharedLock lock(file_);
    return file_ ? file_->duration : 0.0;
}
// A hasV2 of 0 or 1 wins over the reader, which may still hold in memory a tag that the file on
// disk no longer has. Only at -1 is the reader itself asked. HasV1Tag works the same way.
bool Id3TagComponent::HasV2Tag() const
{
    const SharedLock lock(file_);
    return file_ && (file_->hasV2 >= 0 ? file_->hasV2 == 1 : file_->file->hasID3v2Tag());
}
bool Id3TagComponent::HasV1Tag() const
{
    const SharedLock lock(file_);
    return file_ && (file_->hasV1 >= 0 ? file_->hasV1 == 1 : file_->file->hasID3v1Tag());
}
int Id3TagComponent::V2Version() const
{
    const SharedLock lock(file_);
    return file_ ? file_->v2Version : 0;
}

// Takes the first APIC frame in tag order, whatever picture type it has. The QByteArray copies the
// bytes, so the result stays valid after the lock is released and the frame is changed or deleted.
QByteArray Id3TagComponent::FirstPictureData() const
{
    const SharedLock lock(file_);
    auto* frame = NthFrame<TagLib::ID3v2::AttachedPictureFrame>(V2(file_, false), frameids::kApic, 0);
    if (!frame)
        return {};
    const TagLib::ByteVector data = frame->picture();
    return QByteArray(data.data(), static_cast<qsizetype>(data.size()));
}

// Decodes from the copied bytes without holding the lock, so a large picture does not keep other
// threads waiting. Bytes that Qt cannot decode give a null image, as does a missing picture.
QImage Id3TagComponent::FirstPicture() const
{
    const QByteArray data = FirstPictureData();
    return data.isEmpty() ? QImage() : QImage::fromData(data);
}

// --- Comments ----------------------------------------------------------------

namespace {
// The index counts from 0, and a missing tag or an index out of range gives null. The frame
// belongs to the tag, so callers must hold the lock for as long as they use the pointer.
TagLib::ID3v2::CommentsFrame* CommentAt(const std::shared_ptr<Id3TagComponent::Shared>& s,
                                        int index)
{
    return NthFrame<TagLib::ID3v2::CommentsFrame>(V2(s, false), frameids::kComm, index);
}
} // namespace

// An Id3Comment holds an owner and an index, not a frame, and looks the frame up again on each
// call. After comments are added or removed the same object may therefore refer to another
// comment, or to none, which reads as empty.
QString Id3Comment::Description() const
{
    const SharedLock lock(owner_ ? owner_->file_ : Id3TagComponent::SharedPtr());
    auto* f = owner_ ? CommentAt(owner_->file_, index_) : nullptr;
    return f ? FromTag(f->description()) : QString();
}
QString Id3Comment::Text() const
{
    const SharedLock lock(owner_ ? owner_->file_ : Id3TagComponent::SharedPtr());
    auto* f = owner_ ? CommentAt(owner_->file_, index_) : nullptr;
    return f ? FromTag(f->text()) : QString();
}
QString Id3Comment::Language() const
{
    const SharedLock lock(owner_ ? owner_->file_ : Id3TagComponent::SharedPtr());
    auto* f = owner_ ? CommentAt(owner_->file_, index_) : nullptr;
    return f ? QString::fromLatin1(f->language().data(), f->language().size()) : QString();
}
// Writing to a comment that does not exist is silently ignored; new ones come from
// Id3Comments::Add.
void Id3Comment::SetDescription(const QString& description)
{
    const SharedLock lock(owner_ ? owner_->file_ : Id3TagComponent::SharedPtr());
    if (auto* f = owner_ ? CommentAt(owner_->file_, index_) : nullptr)
        f->setDescription(ToTag(description));
}
void Id3Comment::SetText(const QString& text)
{
    const SharedLock lock(owner_ ? owner_->file_ : Id3TagComponent::SharedPtr());
    if (auto* f = owner_ ? CommentAt(owner_->file_, index_) : nullptr)
        f->setText(ToTag(text));
}

int Id3Comments::Count() const
{
    const SharedLock lock(owner_ ? owner_->file_ : Id3TagComponent::SharedPtr());
    auto* tag = V2(owner_->file_, false);
    return tag ? static_cast<int>(FramesOf(tag, frameids::kComm).size()) : 0;
}

// Callers count from 1, frames from 0. The number is not checked here: Item(0) gives index -1, for
// which the lookup finds no frame, so the comment reads as empty.
Id3Comment Id3Comments::Item(int n) const { return Id3Comment(owner_, n - 1); }

// Appends a new frame even when one with the same description exists, and creates the tag if
// needed.
void Id3Comments::Add(const QString& text, const QString& description)
{
    const SharedLock lock(owner_ ? owner_->file_ : Id3TagComponent::SharedPtr());
    auto* tag = V2(owner_->file_, true);
    if (!tag)
        return;
    auto* frame = new TagLib::ID3v2::CommentsFrame(TagLib::String::Latin1);
    frame->setLanguage(id3::kDefaultLanguage);
    frame->setDescription(ToTag(description));
    frame->setText(ToTag(text));
    // The tag takes ownership of the frame and deletes it later, so it must not be deleted here.
    tag->addFrame(frame);
}

void Id3Comments::Clear()
{
    const SharedLock lock(owner_ ? owner_->file_ : Id3TagComponent::SharedPtr());
    // Passing false avoids creating a tag only to empty it.
    if (auto* tag = V2(owner_->file_, false))
        tag->removeFrames("COMM");
}

// --- Pictures ----------------------------------------------------------------

namespace {
// Works as CommentAt does: a 0-based index, null when nothing is found, and a pointer to use only
// under the lock.
TagLib::ID3v2::AttachedPictureFrame* PictureAt(
    const std::shared_ptr<Id3TagComponent::Shared>& s, int index)
{
    return NthFrame<TagLib::ID3v2::AttachedPictureFrame>(V2(s, false), frameids::kApic, index);
}
} // namespace

QByteArray Id3Picture::Data() const
{
    const SharedLock lock(owner_ ? owner_->file_ : Id3TagComponent::SharedPtr());
    auto* f = owner_ ? PictureAt(owner_->file_, index_) : nullptr;
    if (!f)
        return {};
    const TagLib::ByteVector data = f->picture();
    return QByteArray(data.data(), static_cast<qsizetype>(data.size()));
}
QImage Id3Picture::Picture() const
{
    const QByteArray data = Data();
    return data.isEmpty() ? QImage() : QImage::fromData(data);
}
QString Id3Picture::MimeType() const
{
    const SharedLock lock(owner_ ? owner_->file_ : Id3TagComponent::SharedPtr());
    auto* f = owner_ ? PictureAt(owner_->file_, index_) : nullptr;
    return f ? FromTag(f->mimeType()) : QString();
}
QString Id3Picture::Description() const
{
    const SharedLock lock(owner_ ? owner_->file_ : Id3TagComponent::SharedPtr());
    auto* f = owner_ ? PictureAt(owner_->file_, index_) : nullptr;
    return f ? FromTag(f->description()) : QString();
}
int Id3Picture::PictureType() const
{
    const SharedLock lock(owner_ ? owner_->file_ : Id3TagComponent::SharedPtr());
    auto* f = owner_ ? PictureAt(owner_->file_, index_) : nullptr;
    // A missing picture also gives 0, which is a valid ID3 picture type ("other"), so 0 does not
    // tell the two apart.
    return f ? static_cast<int>(f->type()) : 0;
}

int Id3Pictures::Count() const
{
    const SharedLock lock(owner_ ? owner_->file_ : Id3TagComponent::SharedPtr());
    if (!owner_->file_)
        return 0;
    // Only a negative value means not counted yet. A count of 0 is kept like any other, so songs
    // without pictures are not counted again.
    if (owner_->file_->pictures < 0) {
        auto* tag = V2(owner_->file_, false);
        owner_->file_->pictures = tag ? static_cast<int>(FramesOf(tag, frameids::kApic).size()) : 0;
    }
    return owner_->file_->pictures;
}

Id3Picture Id3Pictures::Item(int n) const { return Id3Picture(owner_, n - 1); }

// Holds the lock while reading the file and again inside AddData, which works because the mutex is
// recursive.
bool Id3Pictures::Add(const QString& picturePath, const QString& description)
{
    const SharedLock lock(owner_ ? owner_->file_ : Id3TagComponent::SharedPtr());
    QFile file(picturePath);
    // The size is checked before reading, so an oversized file is never loaded into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxPictureBytes)
        return false;
    return AddData(file.readAll(), description);
}

// All refusals come before the tag is created, so a rejected picture does not leave an empty tag
// behind. Exactly 16777216 bytes are still accepted, one more is not. The type is guessed from the
// bytes only when the caller gives none.
bool Id3Pictures::AddData(const QByteArray& data, const QString& description,
                          const QString& mimeType)
{
    const SharedLock lock(owner_ ? owner_->file_ : Id3TagComponent::SharedPtr());
    if (data.isEmpty() || data.size() > kMaxPictureBytes || !owner_->file_)
        return false;
    const QString mime = mimeType.isEmpty() ? GuessImageMime(data) : mimeType;
    if (mime.isEmpty())
        return false; // not a picture
    auto* tag = V2(owner_->file_, true);
    auto* frame = new TagLib::ID3v2::AttachedPictureFrame;
    frame->setTextEncoding(TagLib::String::Latin1);
    frame->setType(TagLib::ID3v2::AttachedPictureFrame::FrontCover);
    frame->setMimeType(ToTag(mime));
    frame->setDescription(ToTag(description));
    frame->setPicture(TagLib::ByteVector(data.constData(), static_cast<unsigned>(data.size())));
    tag->addFrame(frame);
    // The cached count is out of date now; the next Count() counts the frames again.
    owner_->file_->pictures = -1;
    return true;
}

// Changes the existing frame in place, so its description, picture type and position stay as they
// were. The number of pictures does not change either, so the cached count remains right.
bool Id3Pictures::Replace(int n, const QByteArray& data, const QString& mimeType)
{
    const SharedLock lock(owner_ ? owner_->file_ : Id3TagComponent::SharedPtr());
    auto* f = PictureAt(owner_->file_, n - 1);
    if (!f || data.isEmpty() || data.size() > kMaxPictureBytes)
        return false;
    const QString mime = mimeType.isEmpty() ? GuessImageMime(data) : mimeType;
    if (mime.isEmpty())
        return false;
    f->setMimeType(ToTag(mime));
    f->setPicture(TagLib::ByteVector(data.constData(), static_cast<unsigned>(data.size())));
    return true;
}

// Later pictures move down by one: after Remove(1) the former second picture is Item(1). To remove
// several by number, go from the highest to the lowest.
bool Id3Pictures::Remove(int n)
{
    const SharedLock lock(owner_ ? owner_->file_ : Id3TagComponent::SharedPtr());
    auto* f = PictureAt(owner_->file_, n - 1);
    if (!f)
        return false;
    // V2 cannot be null here, since the frame was just found in that tag. The true makes the
    // library delete the frame as well, so f must not be used afterwards.
    V2(owner_->file_, false)->removeFrame(f, true);
    owner_->file_->pictures = -1;
    return true;
}

void Id3Pictures::Clear()
{
    const SharedLock lock(owner_ ? owner_->file_ : Id3TagComponent::SharedPtr());
    if (auto* tag = V2(owner_->file_, false))
        tag->removeFrames("APIC");
    if (owner_->file_)
        owner_->file_->pictures = -1;
}

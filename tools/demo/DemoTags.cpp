/*
 * Stores a demo song's details either inside the MP3 as an ID3v2.3 tag or in a text file beside
 * other media. The caller picks the writer by media kind, and both take their comment from
 * CommentTitle and CommentText, so the two forms carry the same words. WriteId3Tags changes a file
 * in place, so the encoded MP3 must exist first; WriteSideFile only uses the media path to form
 * its own name. Both report failure as a text, and an empty text means success.
 */
#include "DemoTags.h"

#include <QFile>
#include <QSaveFile>

#include <taglib/attachedpictureframe.h>
#include <taglib/commentsframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>

namespace demo {

namespace {

// The encoding must be named, since TagLib takes a plain std::string as Latin-1 and would garble
// accented letters.
TagLib::String ToTagString(const QString& text)
{
    return TagLib::String(text.toStdString(), TagLib::String::UTF8);
}

// Replaces every frame `id` by one text frame (ID3v2.3 stores it as
// Latin-1 or UTF-16, whichever the text needs).
void SetTextFrame(TagLib::ID3v2::Tag* tag, const char* id, const QString& text)
{
    // Adding a frame does not replace one with the same id, so the old ones go first or the tag
    // would hold two.
    tag->removeFrames(id);
    auto* frame = new TagLib::ID3v2::TextIdentificationFrame(id, TagLib::String::Latin1);
    frame->setText(ToTagString(text));
    tag->addFrame(frame);   // the tag owns its frames
}

// The ampersand is replaced first; later, it would escape the ampersands that the other two
// replacements bring in. Quotes can stay, as values are only placed between elements.
QString XmlEncode(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1String("&amp;"))
               .replace(QLatin1Char('<'), QLatin1String("&lt;"))
               .replace(QLatin1Char('>'), QLatin1String("&gt;"));
}

} // namespace

QString CommentTitle() { return QStringLiteral("Velmora demo"); }

QString CommentText(const DemoAlbum& album, const DemoSong& song)
{
    return QStringLiteral("Track %1 of %2 (%3), a synthesised demo song.")
        .arg(song.track).arg(album.album).arg(album.genre);
}

QString WriteId3Tags(const QString& path, const DemoAlbum& album, const DemoSong& song,
                     const QByteArray& jpeg)
{
    // The false skips reading the audio properties, as only the tag is needed.
    TagLib::MPEG::File file(QFile::encodeName(path).constData(), false);
    if (!file.isValid())
        return QStringLiteral("not a readable MP3");
    // With true, TagLib creates the tag when the file has none. The tag belongs to the file object
    // and must not be used after it.
    TagLib::ID3v2::Tag* tag = file.ID3v2Tag(true);
    SetTextFrame(tag, "TIT2", song.title);
    SetTextFrame(tag, "TPE1", song.artist);
    SetTextFrame(tag, "TALB", album.album);
    SetTextFrame(tag, "TPE2", album.band);
    SetTextFrame(tag, "TRCK", QString::number(song.track));
    SetTextFrame(tag, "TCON", album.genre);
    // A v2.4 date frame becomes TYER (and an original date TORY) when the
    // tag is saved as v2.3.
    SetTextFrame(tag, "TDRC", QString::number(album.year));
    // A song from 1979 on the 2016 compilation gets both years; 0 means there is no separate year
    // to write.
    if (song.originalYear != 0 && song.originalYear != album.year)
        SetTextFrame(tag, "TDOR", QString::number(song.originalYear));

    tag->removeFrames("COMM");
    auto* comment = new TagLib::ID3v2::CommentsFrame(TagLib::String::Latin1);
    comment->setLanguage("eng");
    comment->setDescription(ToTagString(CommentTitle()));
    comment->setText(ToTagString(CommentText(album, song)));
    tag->addFrame(comment);

    // Old pictures are removed even when there is no new one, so a song whose album does not embed
    // its cover ends up without any.
    tag->removeFrames("APIC");
    if (!jpeg.isEmpty()) {
        auto* picture = new TagLib::ID3v2::AttachedPictureFrame;
        picture->setMimeType("image/jpeg");
        picture->setType(TagLib::ID3v2::AttachedPictureFrame::FrontCover);
        picture->setDescription("Cover");
        picture->setPicture(TagLib::ByteVector(jpeg.constData(), static_cast<unsigned int>(jpeg.size())));
        tag->addFrame(picture);
    }
    // StripOthers also removes tags of other kinds, such as ID3v1, so that no reader finds older
    // values there.
    if (!file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripOthers, TagLib::ID3v2::v3))
        return QStringLiteral("cannot save the tag");
    return {};
}

QByteArray SideFileText(const DemoAlbum& album, const DemoSong& song, int seconds)
{
    // 75 seconds gives "1:15" and 24 gives "0:24".
    const QString duration = QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    // There is one year field here, so the first-release year wins over the album's, where the MP3
    // tag can hold both. Rating is written as an empty element.
    const std::pair<const char*, QString> fields[] = {
        {"Artist", song.artist},
        {"Title", song.title},
        {"Album", album.album},
        {"Band", album.band},
        {"Track", QString::number(song.track)},
        {"Year", QString::number(song.originalYear ? song.originalYear : album.year)},
        {"Genre", album.genre},
        {"Rating", QString()},
        {"CommentTitle", CommentTitle()},
        {"CommentText", CommentText(album, song)},
        {"Seconds", QString::number(seconds)},
        {"Duration", duration},
    };
    QString text = QStringLiteral("<NonMP3Tag>\r\n");
    // Both texts go into one arg call, which fills the placeholders in a single pass, so a "%1"
    // inside a value stays as it is.
    for (const auto& [element, value] : fields)
        text += QStringLiteral("   <%1>%2</%1>\r\n").arg(QLatin1String(element), XmlEncode(value));
    text += QStringLiteral("</NonMP3Tag>\r\n");
    return text.toUtf8();
}

QString WriteSideFile(const QString& mediaPath, const DemoAlbum& album, const DemoSong& song, int seconds)
{
    // The ending is added to the whole name: "01 - Lantern Song.wma" gets "01 - Lantern
    // Song.wma.tag".
    QSaveFile file(mediaPath + QStringLiteral(".tag"));
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // The result needs no check here: QSaveFile remembers a failed write, and commit then fails
    // and leaves any earlier file in place.
    file.write(SideFileText(album, song, seconds));
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace demo

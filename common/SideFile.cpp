/*
 * Keeps a media file's tag fields in a small XML file beside it, and reads and writes that file.
 * Reading runs from ReadSideFile, which checks the file's kind and size, through
 * ParseSideFileText, which decodes the bytes, escapes loose ampersands and fills a NonMp3Tag field
 * by field. Writing goes the other way: SideFileText turns the tag into XML and WriteSideFile
 * hands it to the safe file writer. The element names are listed once for reading and once for
 * writing, so a new field has to be added to both lists. No state is kept between calls.
 */
#include "common/SideFile.h"

#include "platform/SafeFileWrite.h"

#include "common/TextHelpers.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <array>
#include <vector>

namespace {

// Matches the element name exactly, letter case included. An unknown name leaves the tag
// unchanged, and when an element is repeated the later value replaces the earlier one.
void SetField(NonMp3Tag& tag, QStringView name, const QString& value)
{
    struct Binding {
        const char16_t* name;
        QString NonMp3Tag::*field;
    };
    static const Binding bindings[] = {
        {u"Artist", &NonMp3Tag::Artist},     {u"Title", &NonMp3Tag::Title},
        {u"Album", &NonMp3Tag::Album},       {u"Band", &NonMp3Tag::Band},
        {u"Track", &NonMp3Tag::Track},       {u"Year", &NonMp3Tag::Year},
        {u"Genre", &NonMp3Tag::Genre},       {u"Rating", &NonMp3Tag::Rating},
        {u"CommentTitle", &NonMp3Tag::CommentTitle}, {u"CommentText", &NonMp3Tag::CommentText},
        {u"Seconds", &NonMp3Tag::Seconds},   {u"Duration", &NonMp3Tag::Duration},
        {u"Lyrics", &NonMp3Tag::Lyrics},
    };
    for (const Binding& b : bindings) {
        if (name == QStringView(b.name)) {
            tag.*(b.field) = value;
            return;
        }
    }
}

} // namespace

// The suffix goes after the full name, so "song.ogg" gives "song.ogg.tag" and files differing only
// in extension keep separate side files.
QString SideFilePath(const QString& mediaPath) { return mediaPath + QStringLiteral(".tag"); }

namespace {

// True when an entity or character reference ("&amp;", "&#38;", "&#x26;")
// starts at `at`. Looks only at the reference itself, so escaping a text
// stays linear in its length however many ampersands it holds.
bool IsReferenceAt(QStringView text, qsizetype at)
{
    const QStringView rest = text.mid(at + 1);
    for (const char16_t* name : {u"amp;", u"lt;", u"gt;", u"quot;", u"apos;"})
        if (rest.startsWith(QStringView(name)))
            return true;
    if (!rest.startsWith(QLatin1Char('#')))
        return false;
    // Only a lower-case x marks a hexadecimal reference, as XML requires.
    const bool hex = rest.size() > 1 && rest.at(1) == QLatin1Char('x');
    qsizetype i = hex ? 2 : 1;
    const qsizetype first = i;
    while (i < rest.size()) {
        const char16_t c = rest.at(i).unicode();
        const bool digit = (c >= u'0' && c <= u'9')
                           || (hex && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')));
        if (!digit)
            break;
        ++i;
    }
    // At least one digit and a closing semicolon are needed. For "&#38;" the digits run from 1 to
    // 3 and the semicolon is at 3, so it counts; "&#;" has no digit and does not.
    return i > first && i < rest.size() && rest.at(i) == QLatin1Char(';');
}

} // namespace

// Lets hand-typed text such as "A & B" parse: it becomes "A &amp; B", while an existing "&amp;"
// stays as it is. A name XML does not predefine, such as "&nbsp;", is escaped too and so reads as
// plain text.
QString EscapeStrayAmpersands(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('&') && !IsReferenceAt(text, i)) {
            out.append(QLatin1String("&amp;"));
            continue;
        }
        out.append(c);
    }
    return out;
}

std::optional<NonMp3Tag> ParseSideFileText(const QByteArray& bytes)
{
    const QString text = EscapeStrayAmpersands(DecodeTextBytes(bytes));
    if (text.trimmed().isEmpty())
        return std::nullopt;

    QXmlStreamReader xml(text);
    NonMp3Tag tag;
    // Only 0 (outside the root) or 1 (inside it): readElementText consumes each child up to its
    // end tag, so the EndElement case below sees the root's end alone. The root's name is not
    // checked.
    int depth = 0;
    bool sawRoot = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            return std::nullopt; // no entity declarations from outside
        case QXmlStreamReader::StartElement:
            if (depth == 0) {
                if (sawRoot)
                    return std::nullopt;
                sawRoot = true;
                depth = 1;
            } else {
                // A child of the root: its whole text, descendants included.
                const QString name = xml.name().toString();
                const QString value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                if (xml.hasError())
                    return std::nullopt;
                SetField(tag, name, value);
            }
            break;
        case QXmlStreamReader::EndElement:
            depth = 0;
            break;
        default:
            break;
        }
    }
    // The loop also ends on a parse error, so a file cut off midway is rejected here, with the
    // fields gathered so far.
    if (xml.hasError() || !sawRoot)
        return std::nullopt;
    return tag;
}

// A missing file or a folder of that name returns the result with its initial status. An empty
// file passes the size checks and ends as NotXml.
SideFileRead ReadSideFile(const QString& sideFilePath)
{
    SideFileRead result;
    const QFileInfo info(sideFilePath);
    if (!info.exists() || info.isDir())
        return result;
    if (!info.isFile()) {
        // A pipe or device of that name would block the build on open.
        result.status = SideFileStatus::Unreadable;
        return result;
    }
    if (info.size() > kMaxSideFileBytes) {
        result.status = SideFileStatus::TooLarge;
        return result;
    }
    QFile file(sideFilePath);
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = SideFileStatus::Unreadable;
        return result;
    }
    // Asking for one byte over the limit reveals a file that grew after the size check, without
    // reading it all.
    const QByteArray bytes = file.read(kMaxSideFileBytes + 1);
    if (bytes.size() > kMaxSideFileBytes) {
        result.status = SideFileStatus::TooLarge;
        return result;
    }
    auto tag = ParseSideFileText(bytes);
    if (!tag) {
        result.status = SideFileStatus::NotXml;
        return result;
    }
    result.status = SideFileStatus::Ok;
    result.tag = std::move(*tag);
    return result;
}

// Any status but Ok gives an empty text, so callers cannot tell a missing side file from an
// unreadable one or from empty lyrics.
QString SideFileLyrics(const QString& mediaPath)
{
    const SideFileRead read = ReadSideFile(SideFilePath(mediaPath));
    return read.status == SideFileStatus::Ok ? TrimBlanks(read.tag.Lyrics) : QString();
}

QByteArray SideFileText(const NonMp3Tag& tag)
{
    // Holds pointers into the tag, not copies. These twelve elements are written even when empty;
    // Lyrics is added only when it has text.
    std::vector<std::pair<const char*, const QString*>> fields = {
        {"Artist", &tag.Artist},   {"Title", &tag.Title},       {"Album", &tag.Album},
        {"Band", &tag.Band},       {"Track", &tag.Track},       {"Year", &tag.Year},
        {"Genre", &tag.Genre},     {"Rating", &tag.Rating},     {"CommentTitle", &tag.CommentTitle},
        {"CommentText", &tag.CommentText}, {"Seconds", &tag.Seconds}, {"Duration", &tag.Duration},
    };
    if (!tag.Lyrics.isEmpty())
        fields.emplace_back("Lyrics", &tag.Lyrics);
    // Characters XML cannot carry would make the file unreadable.
    const auto clean = [](const QString& value) {
        QString out;
        // Carriage returns are dropped as well, so a line break of "\r\n" inside a value is stored
        // as "\n". This runs before XMLEncode, on the raw value.
        for (const QChar c : value)
            if (c.unicode() >= 0x20 || c == QLatin1Char('\t') || c == QLatin1Char('\n'))
                out.append(c);
        return out;
    };
    QString text = QStringLiteral("<NonMP3Tag>\r\n");
    for (const auto& [name, value] : fields) {
        const QString element = QString::fromLatin1(name);
        text += QStringLiteral("   <") + element + QLatin1Char('>') + XMLEncode(clean(*value)) + QStringLiteral("</") + element
                + QStringLiteral(">\r\n");
    }
    text += QStringLiteral("</NonMP3Tag>\r\n");
    return text.toUtf8();
}

bool WriteSideFile(const QString& mediaPath, const NonMp3Tag& tag, QString* error)
{
    // The side file lies in the music folder: never written through a link.
    return WriteMusicFileSafely(SideFilePath(mediaPath), SideFileText(tag), error);
}

/*
 * Derives the path of an XML side file from a song path and converts between that file's text and
 * a list of timed lines. Reading passes a path check and a size check, then a streaming parser
 * hands each third-level element to ReadLine, which carries number, time and text over from one
 * line to the next. Writing builds the whole document in memory before the file is touched. The
 * list can also become plain text or replace the rows of the Lyrics table. A reader that fails
 * returns nullopt, not the lines it had gathered so far.
 */
#include "common/SyncLyricsFile.h"

#include "common/Database.h"
#include "common/SqlText.h"
#include "common/TextHelpers.h"
#include "platform/SafeFileWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>
#include <limits>

namespace {

// A number as the side file writes it: decimal digits, perhaps signed or
// with a fraction (rounded half to even), within the given range.
std::optional<qint64> WholeNumber(const QString& text, qint64 low, qint64 high)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    // The range is tested after rounding: "32767.4" still fits a qint16, while "32767.6" becomes
    // 32768 and is refused. In the default rounding mode "2.5" gives 2 and "3.5" gives 4.
    const double rounded = std::nearbyint(value);
    if (rounded < double(low) || rounded > double(high))
        return std::nullopt;
    return qint64(rounded);
}

bool IsStrayText(const QXmlStreamReader& reader)
{
    // Whitespace between elements is not stray, so the indentation that SyncLyricsXml writes reads
    // back without trouble.
    return reader.tokenType() == QXmlStreamReader::Characters && !reader.isWhitespace();
}

// Tokens that make the text no side file wherever they stand inside the root.
bool IsForeign(const QXmlStreamReader& reader)
{
    switch (reader.tokenType()) {
    case QXmlStreamReader::Comment:
    case QXmlStreamReader::ProcessingInstruction:
    case QXmlStreamReader::DTD:
    case QXmlStreamReader::EntityReference:
    case QXmlStreamReader::Invalid:
        return true;
    default:
        return IsStrayText(reader);
    }
}

// The values carried from line to line: a line that lacks one of its
// elements takes the value of the line before.
struct WalkValues {
    // These starting values serve a first line that lacks an element.
    qint32 number = 0;
    qint64 time = 0;
    QString text;
};

// Reads one line element's children; false when the text is no side file.
bool ReadLine(QXmlStreamReader& reader, WalkValues& values, SyncLyricLines& lines)
{
    // Set once the line's time proves unreadable. A LineNumber or LyricLine read before that point
    // stays in values and carries over to later lines; what follows it in the same line is
    // skipped.
    bool dropped = false;
    while (!reader.atEnd()) {
        reader.readNext();
        // Child elements are consumed below up to their own end tags, so an end tag seen here is
        // that of the line itself.
        if (reader.isEndElement()) {
            if (!dropped)
                lines.push_back({values.number, values.time, values.text});
            return true;
        }
        if (IsForeign(reader))
            return false;
        if (!reader.isStartElement())
            continue;
        if (dropped) {
            reader.skipCurrentElement();
            continue;
        }
        const QString name = reader.name().toString();
        // Text inside nested markup is joined into the value instead of raising an error.
        const QString value = reader.readElementText(QXmlStreamReader::IncludeChildElements);
        if (reader.hasError())
            return false;
        if (name == QLatin1String("LineNumber")) {
            const auto number = WholeNumber(value, std::numeric_limits<qint16>::min(),
                                            std::numeric_limits<qint16>::max());
            if (!number)
                return false;
            values.number = qint32(*number);
        } else if (name == QLatin1String("TimeMarker")) {
            const auto time = WholeNumber(value, std::numeric_limits<qint32>::min(),
                                          std::numeric_limits<qint32>::max());
            if (time)
                values.time = *time;
            else
                dropped = true;  // a time that is no number drops the line
        } else if (name == QLatin1String("LyricLine")) {
            values.text = value;
        } else {
            // The order of elements matters here: an unknown one after TimeMarker wipes the time
            // just read, and a following line without a TimeMarker then inherits 0. The line
            // number is kept.
            values.time = 0;
            values.text.clear();
        }
    }
    return false;
}

} // namespace

QString SyncLyricsPath(const QString& songPath)
{
    const qsizetype slash = songPath.lastIndexOf(QLatin1Char('/'));
    // The first test below also covers a name without a dot (-1) and a dot that stands only in a
    // folder name: in "/a.b/song" the dot is at 2 and the last slash at 4.
    const qsizetype dot = songPath.lastIndexOf(QLatin1Char('.'));
    // A name that starts with its only dot (".mp3") has no extension.
    if (dot <= slash + 1 || dot == songPath.size() - 1)
        return {};
    // Such a song would be its own side file, and saving lyrics would overwrite it.
    if (songPath.mid(dot + 1).compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0)
        return {};
    return songPath.left(dot) + QStringLiteral(".xml");
}

bool SyncLyricsFileExists(const QString& songPath)
{
    const QString path = SyncLyricsPath(songPath);
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

std::optional<SyncLyricLines> ParseSyncLyrics(const QByteArray& xml)
{
    if (xml.size() > kSyncLyricsMaxBytes)
        return std::nullopt;
    QXmlStreamReader reader(xml);
    SyncLyricLines lines;
    WalkValues values;
    int depth = 0;
    bool rootSeen = false;
    while (!reader.atEnd()) {
        reader.readNext();
        // A DTD stands before the root, at depth 0, where the IsForeign test below does not apply.
        if (reader.tokenType() == QXmlStreamReader::DTD)
            return std::nullopt;
        // Comments and processing instructions outside the root are let through. A syntax error at
        // depth 0 ends the loop and is caught by hasError after it.
        if (depth > 0 && IsForeign(reader))
            return std::nullopt;
        if (reader.isStartElement()) {
            ++depth;
            rootSeen = true;
            // Level 3 is a line; the names of levels 1 to 3 are not looked at.
            if (depth == 3) {
                if (!ReadLine(reader, values, lines))
                    return std::nullopt;
                // ReadLine has already consumed the line's end tag, so the decrement for end
                // elements never sees it.
                --depth;
            }
        } else if (reader.isEndElement()) {
            --depth;
        }
    }
    if (reader.hasError() || !rootSeen)
        return std::nullopt;
    // A well-formed root without any third-level element gives an empty list, which callers can
    // tell from nullopt.
    return lines;
}

std::optional<SyncLyricLines> ReadSyncLyrics(const QString& songPath)
{
    const QString path = SyncLyricsPath(songPath);
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!QFileInfo(path).isFile() || file.size() > kSyncLyricsMaxBytes || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // One byte over the limit is requested, so that a file that grew after the size check fails
    // the limit in ParseSyncLyrics instead of being cut off unnoticed.
    return ParseSyncLyrics(file.read(kSyncLyricsMaxBytes + 1));
}

QByteArray SyncLyricsXml(const SyncLyricsDocument& document)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.setAutoFormatting(true);
    writer.writeStartDocument(QStringLiteral("1.0"), true);
    writer.writeStartElement(QStringLiteral("SynchronizedLyrics"));
    writer.writeAttribute(QStringLiteral("Title"), document.title);
    writer.writeAttribute(QStringLiteral("Artist"), document.artist);
    writer.writeAttribute(QStringLiteral("Filename"), document.fileName);
    writer.writeStartElement(QStringLiteral("LYRICS"));
    for (const SyncLyricLine& line : document.lines) {
        writer.writeStartElement(QStringLiteral("LINE"));
        writer.writeTextElement(QStringLiteral("LineNumber"), QString::number(line.LineNumber));
        writer.writeTextElement(QStringLiteral("TimeMarker"), QString::number(line.TimeMarker));
        // The writer escapes "&" and "<" itself; text passed through XMLEncode beforehand would be
        // escaped twice.
        writer.writeTextElement(QStringLiteral("LyricLine"), line.LyricLine);
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
    return xml;
}

bool WriteSyncLyrics(const SyncLyricsDocument& document, QString* error)
{
    // fileName holds the song's path, not the side file's; the same value goes into the Filename
    // attribute.
    const QString path = SyncLyricsPath(document.fileName);
    if (path.isEmpty()) {
        if (error)
            *error = QStringLiteral("The song has no file extension to replace.");
        return false;
    }
    return WriteMusicFileSafely(path, SyncLyricsXml(document), error);
}

QStringList SplitPlainLyricsText(const QString& text)
{
    // Spaces are trimmed before control characters go, so a space that
    // stood before a carriage return stays.
    QStringList lines;
    for (const QString& piece : text.split(QLatin1Char('\n'), Qt::KeepEmptyParts))
        lines.append(StripControlChars(TrimBlanks(piece)));
    return lines;
}

QString SyncLyricsPlainText(const SyncLyricLines& lines)
{
    QString text;
    // Because a line feed also ends the last line, SplitPlainLyricsText returns one empty piece
    // more than there were lines: "a" and "b" give "a\nb\n", which splits into "a", "b" and "".
    for (const SyncLyricLine& line : lines)
        text += line.LyricLine + QLatin1Char('\n');
    return text;
}

bool FillLyricsTable(const QString& songPath, const SyncLyricLines& lines)
{
    // Commit is reached only when the delete and every insert succeeded; each failure returns
    // before it.
    DbTransaction transaction(Db::Main);
    if (!ExecuteSQLCommand(QStringLiteral("DELETE FROM Lyrics"), Db::Main))
        return false;
    for (const SyncLyricLine& line : lines) {
        if (!ExecuteSQLCommand(
                QStringLiteral("INSERT INTO Lyrics(LineNumber, FileName, TimeMarker, LyricLine) VALUES (?, ?, ?, ?)"),
                Db::Main, {line.LineNumber, songPath, line.TimeMarker, line.LyricLine}))
            return false;
    }
    return transaction.Commit();
}

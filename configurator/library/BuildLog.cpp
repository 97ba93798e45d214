/*
 * Writes the log of a library build as plain text or XML, one entry at a time. The free functions
 * at the end hand the build's globals to gobjLogFile, and return true without writing when
 * gblnCreateLog is off. Text entries are appended and flushed at once. XML entries collect in a
 * body per section, because each section's start tag carries a count that changes, and the whole
 * document is rewritten from time to time. Open must succeed before entries are accepted;
 * WriteTotals or Close ends the log, and later writes return false.
 */
#include "configurator/library/BuildLog.h"

#include "common/PathHelpers.h"

#include "configurator/library/BuildState.h"

#include "common/Globals.h"
#include "common/Version.h"

#include <QDir>
#include <QSaveFile>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The character range of XML 1.0: it leaves out surrogates, U+FFFE, U+FFFF and the control
// characters below space other than tab, line feed and carriage return.
bool IsXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

// Text for XML content or attribute values. Characters XML cannot carry
// become U+FFFD; carriage returns, and in attributes tabs and line feeds,
// are kept as references so a reader gets them back unchanged.
QString XmlEscape(const QString& text, bool attribute)
{
    QString out;
    out.reserve(text.size() + 8);
    // Working on code points keeps a character above U+FFFF whole; as two surrogate halves it
    // would fail IsXmlChar.
    const auto ucs4 = text.toUcs4();
    for (const char32_t c : ucs4) {
        // The continue in each case moves on to the next character of the loop, so an escaped
        // character skips the tests below.
        switch (c) {
        case '&': out += QLatin1String("&amp;"); continue;
        case '<': out += QLatin1String("&lt;"); continue;
        case '>': out += QLatin1String("&gt;"); continue;
        default: break;
        }
        // A raw carriage return would reach a reader as a line feed.
        if (c == '\r') { out += QLatin1String("&#13;"); continue; }
        // A double quote would end the attribute value, and a parser turns raw tabs and line feeds
        // there into spaces. In element content all three can stand as they are.
        if (attribute) {
            if (c == '"') { out += QLatin1String("&quot;"); continue; }
            if (c == '\t') { out += QLatin1String("&#9;"); continue; }
            if (c == '\n') { out += QLatin1String("&#10;"); continue; }
        }
        if (!IsXmlChar(c)) {
            out += QChar(0xFFFD);
            continue;
        }
        out += QString::fromUcs4(&c, 1);
    }
    return out;
}

// "\x1B", "\u2028".
QString HexEscape(char kind, uint value, int digits)
{
    // The padding fills up and does not cut: 7 with two digits gives "07", while a longer number
    // keeps all its digits.
    return QStringLiteral("\\") + QLatin1Char(kind) + QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

void AppendEscape(QString& out, char32_t c)
{
    switch (c) {
    case '\n': out += QLatin1String("\\n"); return;
    case '\r': out += QLatin1String("\\r"); return;
    case '\t': out += QLatin1String("\\t"); return;
    default: break;
    }
    out += HexEscape(c > 0xFF ? 'u' : 'x', c, c > 0xFF ? 4 : 2);
}

bool IsControl(char32_t c)
{
    // C0, DEL, C1, and the two Unicode line and paragraph separators.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

// The value is escaped but the name is not, so the name must already be a valid XML name. An empty
// value still gives an element, with nothing in it.
QByteArray Element(const char* name, const QString& value)
{
    return "\t\t<" + QByteArray(name) + '>' + XmlEscape(value, false).toUtf8() + "</" + QByteArray(name) + ">\r\n";
}

} // namespace

// Keeps a value on one line of the text log, so a line break inside a file name cannot look like
// the start of another log line. Other characters, backslashes included, pass unchanged.
QString LogLineText(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (const char32_t c : value.toUcs4()) {
        if (IsControl(c))
            AppendEscape(out, c);
        else
            out += QString::fromUcs4(&c, 1);
    }
    return out;
}

// Turns a path's raw bytes into readable text without failing on bytes that are not UTF-8: the
// bytes 41 FF 42 come out as "A\xFFB". Valid characters still go through LogLineText, so control
// characters are escaped too.
QString NativePathText(const QByteArray& nativePath)
{
    QString out;
    qsizetype i = 0;
    while (i < nativePath.size()) {
        const auto lead = static_cast<unsigned char>(nativePath[i]);
        // The top bits of the first byte give the sequence length: 41 gives 1, C3 gives 2, E2
        // gives 3 and F0 gives 4. A byte that cannot start a sequence, such as A9 or FF, gives 0
        // and is escaped below, as is a sequence cut off by the end of the path.
        const int length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
        if (length > 0 && i + length <= nativePath.size()) {
            // Decoded on its own: a sequence that is not valid UTF-8 (an
            // overlong form, a surrogate) does not come back as its bytes.
            const QByteArray sequence = nativePath.mid(i, length);
            const QString text = QString::fromUtf8(sequence);
            // A real U+FFFD in the path survives the round trip, yet is escaped as bytes too, so
            // that character does not appear in the result.
            if (text.toUtf8() == sequence && !text.contains(QChar::ReplacementCharacter)) {
                out += LogLineText(text);
                i += length;
                continue;
            }
        }
        out += HexEscape('x', lead, 2);
        // Moves on by one byte, not by the expected length, since the next byte may begin a valid
        // character: C3 41 gives "\xC3A".
        ++i;
    }
    return out;
}

BuildLog::~BuildLog() { Close(); }

// The library name becomes part of a file name here, which is why Open tests it with
// IsSafePathComponent first.
QString BuildLog::LogFileName(const QString& folder, const QString& library, const QDateTime& created, bool xml)
{
    return QDir(folder).filePath(QStringLiteral("MusicLibraryLog-") + library + QLatin1Char('-')
                                 + created.toString(QStringLiteral("MMddyyyy-HHmmss"))
                                 + (xml ? QStringLiteral(".xml") : QStringLiteral(".txt")));
}

QString BuildLog::CreationText(const QDateTime& created)
{
    return created.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"));
}

// An unknown status gives an empty text; WriteEntry then leaves the line out of a text log and
// writes an empty element in XML.
QString BuildLog::CoverArtText(int status)
{
    switch (status) {
    case 0: return QStringLiteral("Manually Associated");
    case 1: return QStringLiteral("Already Embedded");
    case 2: return QStringLiteral("Successfully Downloaded And Embedded");
    case 3: return QStringLiteral("Attempted Download Unsuccessful");
    default: return {};
    }
}

bool BuildLog::Open(const QString& folder, const QString& library, bool xml, const QDateTime& created,
                    const QString& version)
{
    // Must come before the path and sections change, because closing may still write the earlier
    // log's pending entries to its own file.
    Close();
    if (!IsSafePathComponent(library))
        return false;
    m_xml = xml;
    m_path = LogFileName(folder, library, created, xml);
    // The same object can be opened again, so counts and bodies of an earlier log must not carry
    // over.
    m_added.count = m_updated.count = m_orphaned.count = m_skipped.count = m_coverProblems.count = 0;
    m_unreadFrames.count = 0;
    m_coverProblems.body.clear();
    m_unreadFrames.body.clear();
    m_added.body.clear();
    m_updated.body.clear();
    m_orphaned.body.clear();
    m_skipped.body.clear();
    m_entries = m_pending = 0;

    const QString createdText = CreationText(created);
    if (xml) {
        // Kept as bytes because every rewrite of the document starts with it. The version is not
        // escaped: it stands in an XML comment, where references are not expanded and two hyphens
        // in a row are not allowed.
        m_xmlHead = (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n<MusicLibrary Name=\"")
                     + XmlEscape(library, true) + QStringLiteral("\" LogFileCreated=\"") + XmlEscape(createdText, true)
                     + QStringLiteral("\" LogFileLocation=\"") + XmlEscape(m_path, true)
                     + QStringLiteral("\">\r\n <!--Generated by: Velmora version ") + version
                     + QStringLiteral("-->\r\n"))
                        .toUtf8();
        // Writing the empty document now shows at once whether the file can be created, and starts
        // the m_sinceWrite timer that AddXml reads.
        m_open = WriteXmlFile();
        return m_open;
    }
    m_text.setFileName(m_path);
    // Opened without the Text flag, so the line ends in kCrLf reach the file unchanged on every
    // platform.
    if (!m_text.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    m_open = true;
    return WriteText(QStringLiteral("Music Library Log File") + kCrLf + QStringLiteral("Music Library Name: ") + library
                     + kCrLf + QStringLiteral("Log File Location: ") + LogLineText(m_path) + kCrLf + QStringLiteral("Created On: ")
                     + createdText + kCrLf + QStringLiteral("Generated by: Velmora version ") + version + kCrLf);
}

bool BuildLog::WriteText(const QString& lines)
{
    if (!m_text.isOpen())
        return false;
    const QByteArray bytes = lines.toUtf8();
    // Both results count: a buffered write can succeed and a full disk show up only at the flush.
    // Flushing each time also hands the entry to the system before the build goes on.
    return m_text.write(bytes) == bytes.size() && m_text.flush();
}

// In XML, sectionCount is stored as the section's Count just as given, so it must already include
// this entry to match the entries listed. A text log does not use it.
bool BuildLog::WriteEntry(const BuildLogEntry& e, qint64 sectionCount)
{
    if (!m_open)
        return false;
    // Only an exact "Y" gives YES; a lower-case "y" or an empty value gives NO.
    const QString compilation = e.compilation == QLatin1String("Y") ? QStringLiteral("YES") : QStringLiteral("NO");
    const QString cover = CoverArtText(e.coverArtStatus);
    if (!m_xml) {
        // Starts with a blank line to part the entries. A kind that is neither added nor updated
        // is still written here, without a heading, while XML drops it.
        QString t = kCrLf;
        if (e.kind == kLogAdded)
            t += QStringLiteral("ADDED FILE") + kCrLf;
        else if (e.kind == kLogUpdated)
            t += QStringLiteral("UPDATED FILE") + kCrLf;
        const auto line = [](const char* label, const QString& value) {
            return QLatin1String(label) + LogLineText(value) + kCrLf;
        };
        t += line("    FILENAME: ", e.fileName) + line("    ARTIST: ", e.artist) + line("    TITLE: ", e.title)
             + line("    ALBUM: ", e.album) + line("    BAND: ", e.band) + line("    TRACK: ", e.track)
             + line("    SONG YEAR: ", e.songYear) + line("    CD YEAR: ", e.cdYear) + line("    GENRE: ", e.genre);
        if (!cover.isEmpty())
            t += QStringLiteral("    COVER ART: ") + cover + kCrLf;
        t += QStringLiteral("    COMPILATION ALBUM: ") + compilation + kCrLf;
        return WriteText(t);
    }
    if (e.kind != kLogAdded && e.kind != kLogUpdated)
        return true; // no section takes it
    // Only two kinds get this far, so whatever is not an added file is an updated one.
    const QByteArray name = e.kind == kLogAdded ? "ADDED_FILE" : "UPDATED_FILE";
    QByteArray element = "\t<" + name + " Filename=\"" + XmlEscape(e.fileName, true).toUtf8() + "\">\r\n";
    element += Element("ARTIST", e.artist) + Element("TITLE", e.title) + Element("ALBUM", e.album)
               + Element("BAND", e.band) + Element("TRACK", e.track) + Element("SONG_YEAR", e.songYear)
               + Element("CD_YEAR", e.cdYear) + Element("GENRE", e.genre) + Element("COVER_ART", cover)
               + Element("COMPILATION_ALBUM", compilation);
    element += "\t</" + name + ">\r\n";
    return AddXml(e.kind == kLogAdded ? m_added : m_updated, element, sectionCount);
}

bool BuildLog::WriteOrphan(const QString& fileName, qint64 orphanCount)
{
    if (!m_open)
        return false;
    if (!m_xml)
        return WriteText(kCrLf + QStringLiteral("ORPHANED RECORD") + kCrLf + QStringLiteral("    FILENAME: ")
                         + LogLineText(fileName) + kCrLf);
    return AddXml(m_orphaned,
                  "\t<ORPHANED_RECORD Filename=\"" + XmlEscape(fileName, true).toUtf8() + "\" />\r\n",
                  orphanCount);
}

bool BuildLog::WriteSkipped(const QString& fileName, const QString& reason)
{
    if (!m_open)
        return false;
    if (!m_xml) {
        // Counted here because the text branch does not reach AddXml, which sets the count in XML.
        // WriteTotals needs it for its skipped line.
        ++m_skipped.count;
        return WriteText(kCrLf + QStringLiteral("SKIPPED FILE") + kCrLf + QStringLiteral("    FILENAME: ")
                         + LogLineText(fileName) + kCrLf + QStringLiteral("    REASON: ") + LogLineText(reason) + kCrLf);
    }
    return AddXml(m_skipped,
                  "\t<SKIPPED_FILE Filename=\"" + XmlEscape(fileName, true).toUtf8() + "\" Reason=\""
                      + XmlEscape(reason, true).toUtf8() + "\" />\r\n",
                  m_skipped.count + 1);
}

bool BuildLog::WriteCoverProblem(const QString& fileName, const QString& problem)
{
    return WriteFileNote(m_coverProblems, "COVER ART NOT SAVED", "COVER_ART_NOT_SAVED", fileName, problem);
}

bool BuildLog::WriteUnreadFrames(const QString& fileName, const QString& note)
{
    return WriteFileNote(m_unreadFrames, "TAG FRAMES NOT READ", "TAG_FRAMES_NOT_READ", fileName, note);
}

// Shared by the cover and frame notes: title heads the entry in a text log, element names it in
// XML. The text branch keeps no count, as WriteTotals prints none for these sections.
bool BuildLog::WriteFileNote(Section& section, const char* title, const char* element, const QString& fileName,
                             const QString& reason)
{
    if (!m_open)
        return false;
    if (!m_xml)
        return WriteText(kCrLf + QLatin1String(title) + kCrLf + QStringLiteral("    FILENAME: ") + LogLineText(fileName)
                         + kCrLf + QStringLiteral("    REASON: ") + LogLineText(reason) + kCrLf);
    return AddXml(section,
                  "\t<" + QByteArray(element) + " Filename=\"" + XmlEscape(fileName, true).toUtf8() + "\" Reason=\""
                      + XmlEscape(reason, true).toUtf8() + "\" />\r\n",
                  section.count + 1);
}

// Sets the section's count to the one given instead of adding to it. When the write fails the
// entry stays in the body, so the next rewrite includes it.
bool BuildLog::AddXml(Section& section, const QByteArray& element, qint64 count)
{
    section.body += element;
    section.count = count;
    ++m_entries;
    // Counts the entries since the last successful write. Past kImmediateEntries and within the
    // same second, a log of 800 entries waits at 99 pending (792 is below 800) and is written at
    // 100.
    ++m_pending;
    // Every entry is written while the log is short; after that the file is
    // rewritten about once a second, or sooner when the unwritten part has
    // grown by an eighth, so the total work stays linear in the log's size.
    if (m_entries <= kImmediateEntries || m_sinceWrite.elapsed() >= 1000 || m_pending * 8 >= m_entries)
        return WriteXmlFile();
    // True here means the entry is held in memory; a later entry, Flush or Close brings it to the
    // file.
    return true;
}

// Builds the complete document in a fixed order of sections, whatever order the entries came in.
// The first three sections appear even when empty, as a single closed tag with their count; the
// others appear only once they hold an entry.
QByteArray BuildLog::XmlDocument() const
{
    QByteArray doc = m_xmlHead;
    const auto section = [&doc](const Section& s, bool always) {
        if (!always && s.body.isEmpty())
            return;
        const QByteArray start = '<' + QByteArray(s.name) + " Count=\"" + QByteArray::number(s.count) + '"';
        if (s.body.isEmpty())
            doc += start + " />\r\n";
        else
            doc += start + ">\r\n" + s.body + "</" + QByteArray(s.name) + ">\r\n";
    };
    section(m_added, true);
    section(m_updated, true);
    section(m_orphaned, true);
    section(m_skipped, false);
    section(m_coverProblems, false);
    section(m_unreadFrames, false);
    doc += "</MusicLibrary>\r\n";
    return doc;
}

bool BuildLog::WriteXmlFile()
{
    // QSaveFile writes to a temporary file and replaces the log on commit, so a reader finds a
    // complete document and a failed rewrite leaves the previous one in place.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The result needs no test here, because commit fails after any write error.
    file.write(XmlDocument());
    if (!file.commit())
        return false;
    // Reset only after a successful commit; until then the entries stay pending, and Flush or
    // Close tries them again.
    m_pending = 0;
    m_sinceWrite.start();
    return true;
}

bool BuildLog::Flush()
{
    if (!m_open)
        return false;
    // With nothing pending the file already holds every entry, so no rewrite is needed.
    if (m_xml)
        return m_pending == 0 || WriteXmlFile();
    return m_text.flush();
}

bool BuildLog::WriteTotals(qint64 added, qint64 updated, qint64 orphaned)
{
    if (!m_open)
        return false;
    bool ok = true;
    // Only a text log gets totals from these arguments; in XML the Count of each section serves
    // instead.
    if (!m_xml)
        ok = WriteText(kCrLf + kCrLf + QStringLiteral("TOTAL ADDED FILES: ") + QString::number(added) + kCrLf
                       + QStringLiteral("TOTAL UPDATED FILES: ") + QString::number(updated) + kCrLf
                       + QStringLiteral("TOTAL ORPHANED RECORDS: ") + QString::number(orphaned) + kCrLf
                       + (m_skipped.count > 0 ? QStringLiteral("TOTAL SKIPPED FILES AND FOLDERS: ")
                                                    + QString::number(m_skipped.count) + kCrLf
                                              : QString()));
    // Flush stands first so that it runs even when the totals could not be written. It also
    // reports a failed last XML write, which Close would not.
    ok = Flush() && ok;
    Close();
    return ok;
}

// Can be called again without effect, which lets both WriteTotals and the destructor use it.
void BuildLog::Close()
{
    if (!m_open)
        return;
    if (m_xml && m_pending > 0)
        WriteXmlFile();
    m_text.close();
    m_open = false;
}

bool OpenBuildLog(const QString& folder)
{
    if (!gblnCreateLog)
        return true;
    const bool ok = gobjLogFile.Open(folder, gstrCurrentMusicLibrary, gblnXMLLog, BuildNow(), VersionText());
    gstrLogFileName = gobjLogFile.FileName();
    return ok;
}

bool WriteBuildLogEntry(int kind, const QString& fileName, const QString& artist, const QString& title,
                        const QString& album, const QString& band, const QString& track, const QString& songYear,
                        const QString& cdYear, const QString& genre, int coverArtStatus, const QString& compilation)
{
    if (!gblnCreateLog)
        return true;
    // Any kind other than added takes the updated count; for an unknown kind it does not matter,
    // since WriteEntry then uses no count.
    const qint64 count = kind == kLogAdded ? glngAddedFiles : glngUpdatedFiles;
    return gobjLogFile.WriteEntry(
        {kind, fileName, artist, title, album, band, track, songYear, cdYear, genre, coverArtStatus, compilation}, count);
}

bool WriteOrphanLogEntry(const QString& fileName)
{
    if (!gblnCreateLog)
        return true;
    return gobjLogFile.WriteOrphan(fileName, glngOrphanedRecords);
}

bool WriteSkippedLogEntry(const QString& fileName, const QString& reason)
{
    if (!gblnCreateLog)
        return true;
    return gobjLogFile.WriteSkipped(fileName, reason);
}

bool WriteCoverProblemLogEntry(const QString& fileName, const QString& problem)
{
    if (!gblnCreateLog)
        return true;
    return gobjLogFile.WriteCoverProblem(fileName, problem);
}

bool WriteUnreadFramesLogEntry(const QString& fileName, const QString& note)
{
    if (!gblnCreateLog)
        return true;
    return gobjLogFile.WriteUnreadFrames(fileName, note);
}

bool CloseBuildLog()
{
    if (!gblnCreateLog)
        return true;
    return gobjLogFile.WriteTotals(glngAddedFiles, glngUpdatedFiles, glngOrphanedRecords);
}

bool FlushBuildLog()
{
    // A log that is not open counts as success here, whereas the entry functions and CloseBuildLog
    // return false for it.
    if (!gblnCreateLog || !gobjLogFile.IsOpen())
        return true;
    return gobjLogFile.Flush();
}

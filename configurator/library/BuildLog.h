#pragma once
// The build log: one file per build run in the program folder, plain text
// or XML, listing every added, updated and orphaned row and the totals.
// The XML form is kept in memory and written whole and atomically, after
// every entry while the log is short and in short batches after that, so
// the file on disk is always complete and well-formed.
#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QString>

// Entry kinds of WriteBuildLogEntry.
inline constexpr int kLogAdded = 1;
inline constexpr int kLogUpdated = 2;

struct BuildLogEntry {
    int kind = kLogAdded;
    QString fileName;
    QString artist;
    QString title;
    QString album;
    QString band;
    QString track;
    QString songYear;
    QString cdYear;
    QString genre;
    int coverArtStatus = 0;
    QString compilation;
};

class BuildLog {
public:
    BuildLog() = default;
    ~BuildLog();
    BuildLog(const BuildLog&) = delete;
    BuildLog& operator=(const BuildLog&) = delete;

    // "<folder>/MusicLibraryLog-<library>-MMddyyyy-HHmmss.txt" (or .xml).
    static QString LogFileName(const QString& folder, const QString& library, const QDateTime& created, bool xml);
    // The header's creation time: "MM/dd/yyyy HH:mm:ss".
    static QString CreationText(const QDateTime& created);
    // "Manually Associated" etc.; empty for a status outside 0..3.
    static QString CoverArtText(int status);

    // Creates the file (replacing one of that name) and writes the header.
    // False when the library name cannot be part of a file name or the
    // file cannot be written.
    bool Open(const QString& folder, const QString& library, bool xml, const QDateTime& created,
              const QString& version);
    bool IsOpen() const { return m_open; }
    bool IsXml() const { return m_xml; }
    QString FileName() const { return m_path; }

    // An added or updated file; `sectionCount` becomes the section's Count.
    bool WriteEntry(const BuildLogEntry& entry, qint64 sectionCount);
    // A row removed because its file is gone.
    bool WriteOrphan(const QString& fileName, qint64 orphanCount);
    // A file the build had to leave out, with the reason.
    bool WriteSkipped(const QString& fileName, const QString& reason);
    // A cover file that could not be written (the song's row is kept).
    bool WriteCoverProblem(const QString& fileName, const QString& problem);
    // A listed song whose tag holds frames too large to read, with the note.
    bool WriteUnreadFrames(const QString& fileName, const QString& note);
    // Text form: the totals block, then the file is closed. XML form: the
    // pending entries are written and the log closed.
    bool WriteTotals(qint64 added, qint64 updated, qint64 orphaned);
    // XML form: writes pending entries now (before the log is shown).
    bool Flush();
    // Flushes and closes without totals.
    void Close();

    // Entries written at once while the XML log holds at most this many.
    static constexpr int kImmediateEntries = 64;

private:
    struct Section {
        const char* name;
        qint64 count = 0;
        QByteArray body;
    };
    bool WriteText(const QString& lines);
    bool AddXml(Section& section, const QByteArray& element, qint64 count);
    bool WriteXmlFile();
    bool WriteFileNote(Section& section, const char* title, const char* element, const QString& fileName,
                       const QString& reason);
    QByteArray XmlDocument() const;

    bool m_open = false;
    bool m_xml = false;
    QString m_path;
    QFile m_text;
    QByteArray m_xmlHead;
    Section m_added{"ADDED_FILES", 0, {}};
    Section m_updated{"UPDATED_FILES", 0, {}};
    Section m_orphaned{"ORPHANED_RECORDS", 0, {}};
    Section m_skipped{"SKIPPED_FILES", 0, {}};
    Section m_coverProblems{"COVER_ART_NOT_SAVED", 0, {}};
    Section m_unreadFrames{"TAG_FRAMES_NOT_READ", 0, {}};
    qint64 m_entries = 0;
    qint64 m_pending = 0;
    QElapsedTimer m_sinceWrite;
};

// The run's log state: whether a log is written and in which form (taken
// from the window when the run starts), and the log's path.
inline bool gblnCreateLog = false;
inline bool gblnXMLLog = false;
inline QString gstrLogFileName;
inline BuildLog gobjLogFile;

// Opens this run's log in `folder` for gstrCurrentMusicLibrary at the
// build clock's time and sets gstrLogFileName; true without doing anything
// when gblnCreateLog is off.
bool OpenBuildLog(const QString& folder);
// The entry of an added (1) or updated (2) file, with the run's counters as
// Count. Nothing when gblnCreateLog is off.
bool WriteBuildLogEntry(int kind, const QString& fileName, const QString& artist, const QString& title,
                        const QString& album, const QString& band, const QString& track, const QString& songYear,
                        const QString& cdYear, const QString& genre, int coverArtStatus, const QString& compilation);
// The entry of an orphaned row, with glngOrphanedRecords as Count.
bool WriteOrphanLogEntry(const QString& fileName);
// The entry of a file the build left out.
bool WriteSkippedLogEntry(const QString& fileName, const QString& reason);
// A cover file the build could not write.
bool WriteCoverProblemLogEntry(const QString& fileName, const QString& problem);
// A listed song whose tag holds frames too large to read.
bool WriteUnreadFramesLogEntry(const QString& fileName, const QString& note);
// The run's end of the log: the totals of the text form, the last entries
// of the XML form; the log is closed either way.
bool CloseBuildLog();
// Brings the file on disk up to date before it is shown mid-run.
bool FlushBuildLog();

// The reason logged for a file whose path cannot be stored (IsStorablePath).
inline constexpr const char* kPathCannotBeStored =
    "The file name is not valid UTF-8, so the library could not find the file again.";

// A value as one line of the text log: control characters (a line break in a
// file name among them) are written as escapes ("\n", "\x1B"), so no
// value can split a line or pass for a line of its own.
QString LogLineText(const QString& value);
// A path's bytes as the operator can read them: valid UTF-8 as text, every
// other byte as "\xNN", control characters escaped as LogLineText does.
QString NativePathText(const QByteArray& nativePath);

#include "configurator/library/MusicScan.h"

#include "common/BackgroundCheckpoints.h"
#include "common/ChangeMarker.h"
#include "common/Database.h"
#include "common/Globals.h"
#include "common/FolderLister.h"
#include "common/Mp3CountWalk.h"
#include "common/PathHelpers.h"
#include "configurator/library/BlankTags.h"
#include "configurator/library/BuildState.h"
#include "configurator/library/BuildLog.h"
#include "configurator/library/BuildView.h"
#include "configurator/library/CoverArt.h"
#include "configurator/library/Id3TagReader.h"
#include "configurator/library/NonMp3Songs.h"
#include "configurator/library/RowWriter.h"
#include "common/SideFile.h"
#include "common/WriteFailures.h"
#include "configurator/library/SongRows.h"
#include "configurator/library/TagReadAhead.h"
#include "configurator/library/WalkQueue.h"
#include "platform/FileDescriptor.h"
#include "platform/SafeFileWrite.h"
#include "platform/TagFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>


namespace {

constexpr qint64 kSmallestMp3 = 100;     // bytes; smaller files are passed over
constexpr int kRowsPerTransaction = RowWriter::kRowsPerTransaction; // a cancel keeps every committed batch
const QStringList kMp3Pattern = {QStringLiteral("*.mp3")};
constexpr std::size_t kFilesHandedOverAtOnce = 32; // a folder of many songs reaches the scan in parts
constexpr int kEventIntervalMs = 50; // events (and painting) about twenty times a second

bool HasSuffix(const QString& path, QLatin1String suffix)
{
    return path.endsWith(suffix, Qt::CaseInsensitive);
}

bool IsMp3(const QString& path) { return HasSuffix(path, QLatin1String("MP3")); }

bool IsKnownOtherMedium(const QString& path)
{
    for (const char* s : {"WMA", "WMV", "WAV", "MPG", "AVI"})
        if (HasSuffix(path, QLatin1String(s)))
            return true;
    return HasSuffix(path, QLatin1String("MPEG"));
}

// Whether `root` (ending with "/") is its own canonical path, so that every
// path a walk builds below it is canonical too: the walk enters no linked
// folder, and a file that is a link itself is told apart.
bool IsCanonicalFolder(const QString& root)
{
    QString canonical = QFileInfo(root).canonicalFilePath();
    if (!canonical.endsWith(QLatin1Char('/')))
        canonical += QLatin1Char('/');
    return canonical == root;
}

// The tests' look at the walk after each folder's listing (see
// ScopedFolderListedHook); set only while no scan runs.
std::function<void(const QString& folder)> gFolderListedHook;

// The scan's root folder, held open while the scan runs: the walk's files
// are opened below it with no link on the way, and the covers and tags the
// scan writes are written below it the same way: a folder that became a
// link after it was listed is not gone through.
class RootFolder {
public:
    explicit RootFolder(const QString& root)
        : m_native(QFile::encodeName(root)), m_fd(::open(m_native.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC)),
          m_writes(root, m_fd.Fd())
    {
    }

    // Where the walk met a file below the root, as `entry`; nothing (the
    // file is opened by its path alone) when the root could not be opened.
    ListedFile Listing(const FolderEntry& entry, bool canonical) const
    {
        if (!m_fd.IsOpen())
            return {};
        return {m_fd.Fd(), m_native.size(), canonical, entry.isLink};
    }

private:
    const QByteArray m_native;
    const FileDescriptor m_fd;
    // After the descriptor it writes through, so that it is let go before
    // the descriptor closes (a write of another thread never meets it closed).
    const ScopedWriteRoot m_writes;
};

bool IsGoneError(int error) { return error == ENOENT || error == ENOTDIR; }

QString SystemErrorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Why an MP3 file gives the library nothing, once its tag could not be
// opened or it is too small to hold a song; empty when the file went away
// meanwhile (the next build finds it gone).
QString UnreadMp3Reason(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0)
        return IsGoneError(errno) ? QString() : QStringLiteral("The file cannot be examined: ") + SystemErrorText(errno);
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("The name is that of an MP3 file, but it is no file (a pipe or a device).");
    if (st.st_size == 0)
        return QStringLiteral("The file is empty.");
    if (st.st_size <= kSmallestMp3)
        return QStringLiteral("The file is too small to hold a song (%1 bytes).").arg(st.st_size);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return IsGoneError(errno) ? QString() : QStringLiteral("The file cannot be opened: ") + SystemErrorText(errno);
    ::close(fd);
    return QStringLiteral("The file holds no MP3 audio (it may be damaged, or a file of another kind).");
}

QString ExceptionText(const std::exception& e)
{
    return QStringLiteral("The file could not be processed: ") + QString::fromLocal8Bit(e.what());
}

// Rows of one scan are written in small transactions: fast, and a cancel or
// a crash keeps every batch already committed.
class RowBatch {
public:
    void Touch()
    {
        if (!m_transaction)
            m_transaction.emplace(kLibrariesDB);
        if (++m_rows >= kRowsPerTransaction)
            Commit();
    }
    void Commit()
    {
        if (m_transaction)
            m_transaction->Commit();
        m_transaction.reset();
        m_rows = 0;
    }
    ~RowBatch() { Commit(); }

private:
    std::optional<DbTransaction> m_transaction;
    int m_rows = 0;
};

// One scan of the music path: owns everything the walk and the per-file
// step share (markers, the row batch, the snapshot, the cancel check), so
// nothing outlives it and nothing is left pointing into it.
class MusicScan {
public:
    // `collectSeen`: whether the paths met are kept (Seen), for a
    // verification of the rows afterwards.
    MusicScan(QString root, BuildView& view, bool collectSeen = false)
        : m_root(std::move(root)), m_view(view), m_collectSeen(collectSeen)
    {
    }

    // Reads the library's markers, walks the tree and processes its files.
    void Run()
    {
        m_markers = ReadLibraryMarkers();
        // The MP3 rows are written beside the scan.
        if (std::optional<RowStatements> statements = CurrentRowStatements())
            m_rows.emplace(std::move(*statements));
        Walk();
        SyncRows();
        m_rows.reset();
        m_batch.Commit();
    }

    // Walks the tree and processes its files; stops at a cancel. The walk
    // runs on a thread of its own, so that the first files are processed
    // (and their rows written) while it still lists the folders.
    void Walk()
    {
        TagReadAhead prefetch;
        WalkQueue queue;
        const QMultiHash<QString, ChangeMarker> markers = m_markers; // the walk's copy: the scan changes its own
        QSet<QString> seen;
        {
            // Joined before the read-ahead and the queue go.
            std::jthread walker([&] {
                pthread_setname_np(pthread_self(), "folder walk"); // for profilers and debuggers
                queue.Finish(Collect(queue, prefetch, markers, seen));
                prefetch.Finish();
            });
            // Events run while the scan waits for the walk too.
            const auto cancelled = [&] {
                LetEventsRun();
                if (Cancelled())
                    queue.Stop();
                return Cancelled();
            };
            std::vector<WalkStep> steps;
            while (queue.Take(steps, std::chrono::milliseconds(kEventIntervalMs)) && !cancelled()) {
                for (const WalkStep& step : steps) {
                    if (cancelled())
                        return;
                    TakeStep(step, prefetch);
                }
                steps.clear();
            }
            if (Cancelled())
                return;
        }
        m_seen = std::move(seen);
        m_unlisted = queue.Result().unlistedFolders;
    }

    // One thing the walk met, in its order.
    void TakeStep(const WalkStep& step, TagReadAhead& prefetch)
    {
        switch (step.kind) {
        case WalkStep::Kind::Listed:
            m_listed.insert(step.folder, step.names);
            return;
        case WalkStep::Kind::Unlisted:
            LeaveOut(step.folder, FolderProblemText(step.error));
            return;
        case WalkStep::Kind::File: break;
        }
        const ScanItem& item = step.item;
        const bool mp3 = FileMatchesPattern(item.entry.name, kMp3Pattern);
        if (FileMatchesPattern(item.entry.name, m_patterns)) {
            ReadAheadPtr ahead = prefetch.Take(item.path);
            const ChangeMarker marker = ProcessGuarded(item, ahead);
            if (mp3)
                AddToSnapshot(marker);
            prefetch.Release(std::move(ahead));
        } else if (mp3) {
            AddToSnapshot(item.entry.writeTime);
        }
    }

    // The per-file step for a file met outside a walk.
    void ProcessOne(const QString& path)
    {
        m_filesBelowRoot = path.startsWith(m_root);
        m_markers = ReadLibraryMarkers();
        ScanItem item;
        item.path = path;
        const QByteArray native = QFile::encodeName(path);
        item.storable = IsStorablePath(native);
        const qsizetype slash = native.lastIndexOf('/');
        const FolderListing listing = ListFolder(slash < 0 ? QByteArray(".") : native.left(slash + 1));
        const QByteArray name = native.mid(slash + 1);
        for (const FolderEntry& e : listing.entries)
            if (e.nativeName == name)
                item.entry = e;
        if (item.entry.nativeName.isEmpty())
            return;
        ReadAheadPtr none;
        ProcessGuarded(item, none);
        m_batch.Commit();
    }

    // Whether the walk listed an entry at `path`; nothing when its folder
    // was not listed (completely).
    std::optional<bool> Listed(const QString& path) const
    {
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        if (slash < 0)
            return std::nullopt;
        const auto folder = m_listed.constFind(path.left(slash + 1));
        if (folder == m_listed.cend())
            return std::nullopt;
        return std::binary_search(folder->cbegin(), folder->cend(), QStringView(path).mid(slash + 1),
                                  [](QStringView a, QStringView b) { return a < b; });
    }

    // Where the walk met the item's file, for its tag to be opened there.
    ListedFile Listing(const ScanItem& item) const
    {
        return m_filesBelowRoot ? m_rootFolder.Listing(item.entry, m_canonicalRoot) : ListedFile{};
    }

    const Mp3Snapshot& Snapshot() const { return m_snapshot; }
    bool SnapshotComplete() const { return m_unlisted.isEmpty(); }
    const QSet<QString>& Seen() const { return m_seen; }
    const QStringList& UnlistedFolders() const { return m_unlisted; }
    const std::vector<LeftOutEntry>& LeftOut() const { return m_leftOut; }

private:
    static bool Cancelled() { return gblnCancelBuild; }

    // A file or folder the build leaves out: logged as skipped and named in
    // the build's summary.
    void LeaveOut(const QString& path, const QString& reason)
    {
        WriteSkippedLogEntry(path, reason);
        m_leftOut.push_back({LogLineText(path), reason});
    }

    // An MP3 file that gives the library nothing, with the reason found.
    void LeaveOutUnread(const QString& path)
    {
        if (const QString reason = UnreadMp3Reason(path); !reason.isEmpty())
            LeaveOut(path, reason);
    }

    void LetEventsRun()
    {
        if (m_sinceEvents.isValid() && m_sinceEvents.elapsed() < kEventIntervalMs)
            return;
        // Events may start anything the window allows; never inside a batch.
        FreeDatabase();
        m_sinceEvents.restart();
        m_view.ProcessEvents();
    }

    // On the walk's thread: lists the tree depth first, in the order the
    // per-file step must see the files, hands the MP3 files whose tags will
    // be read to the read-ahead and what it meets to the queue. Touches
    // nothing of the scan's but what is passed in.
    FolderWalkResult Collect(WalkQueue& queue, TagReadAhead& prefetch, const QMultiHash<QString, ChangeMarker>& markers,
                             QSet<QString>& seen) const
    {
        FolderWalkVisitor visitor;
        visitor.between = [&queue] { return !queue.StopAsked(); };
        // Whether paths in the folder at hand can be stored, asked once per
        // folder: a '/' ends any sequence of the file-name encoding, so a
        // path survives the trip through text when its folder and its name do.
        QString lastFolder;
        bool folderStorable = false;
        // A folder's files go to the read-ahead together, and only then to
        // the scan, which must never meet a file before the read-ahead has
        // it: before the walk goes into a subfolder (and may wait for its
        // listing), when many have gathered, and at the end.
        std::vector<TagReadAhead::Entry> toRead;
        std::vector<WalkStep> met;
        const auto handOver = [&] {
            prefetch.Add(std::move(toRead));
            toRead.clear();
            for (WalkStep& step : met)
                queue.Push(std::move(step));
            met.clear();
        };
        visitor.file = [&](const QString& folder, const QByteArray& nativeFolder, const FolderEntry& entry) {
            // What a killed write of a song's tag or cover left beside it.
            if (IsPartFileName(entry.nativeName)) {
                RemoveStalePart(nativeFolder + entry.nativeName);
                return true;
            }
            if (FileMatchesPattern(entry.name, m_patterns) || FileMatchesPattern(entry.name, kMp3Pattern)) {
                if (lastFolder.isNull() || folder != lastFolder) {
                    lastFolder = folder;
                    folderStorable = IsStorablePath(nativeFolder) && QFile::encodeName(folder) == nativeFolder;
                }
                WalkStep step;
                ScanItem& item = step.item;
                item = ScanItem{folder + entry.name, entry, true, {}};
                item.storable = folderStorable && entry.NameRoundTrips();
                if (item.storable) {
                    if (m_collectSeen)
                        seen.insert(item.path);
                } else
                    item.native = nativeFolder + entry.nativeName;
                if (WillReadTag(item, markers)) {
                    // A file not in the library yet gets its new row made on the worker.
                    std::optional<ChangeMarker> newRow;
                    if (!markers.contains(item.path))
                        newRow = item.entry.writeTime;
                    toRead.push_back({item.path, newRow, Listing(item)});
                }
                met.push_back(std::move(step));
                if (met.size() >= kFilesHandedOverAtOnce)
                    handOver();
            }
            return true;
        };
        visitor.descending = handOver;
        visitor.unlisted = [&queue](const QString& folder, int error) {
            WalkStep step;
            step.kind = WalkStep::Kind::Unlisted;
            step.folder = folder;
            step.error = error;
            queue.Push(std::move(step));
        };
        visitor.listed = [&queue](const QString& folder, const FolderListing& listing) {
            if (gFolderListedHook)
                gFolderListedHook(folder);
            if (listing.error != 0)
                return; // a partial listing cannot tell that a name is absent
            WalkStep step;
            step.kind = WalkStep::Kind::Listed;
            step.folder = folder;
            step.names.reserve(static_cast<qsizetype>(listing.entries.size()));
            for (const FolderEntry& e : listing.entries)
                step.names.append(e.name); // sorted, as the listing is
            queue.Push(std::move(step));
        };
        FolderWalkResult walked = WalkFolders(m_root, visitor);
        handOver();
        return walked;
    }

    // Whether the scan will read the file's MP3 tag: a new or changed MP3
    // of more than the smallest size.
    bool WillReadTag(const ScanItem& item, const QMultiHash<QString, ChangeMarker>& markers) const
    {
        return item.storable && item.entry.size > kSmallestMp3 && IsMp3(item.entry.name)
               && FileMatchesPattern(item.entry.name, m_patterns) && !IsUnchanged(markers, item.path, item.entry.writeTime);
    }

    void AddToSnapshot(ChangeMarker marker)
    {
        ++m_snapshot.count;
        m_snapshot.lowTotal += marker.low;
        m_snapshot.highTotal += marker.high;
    }

    bool IsUnchanged(const QString& path, ChangeMarker marker) const { return IsUnchanged(m_markers, path, marker); }
    static bool IsUnchanged(const QMultiHash<QString, ChangeMarker>& markers, const QString& path, ChangeMarker marker)
    {
        for (auto it = markers.constFind(path); it != markers.cend() && it.key() == path; ++it)
            if (*it == marker)
                return true;
        return false;
    }

    bool IsInLibrary(const QString& path) const { return m_markers.contains(path); }

    // A row the scan's thread writes itself (a medium of its side file).
    void RowWritten(const QString& path, ChangeMarker marker)
    {
        SyncRows(); // rows stay in the order of the files
        m_batch.Touch();
        m_markers.replace(path, marker);
    }

    // An MP3 file's row: handed to the writer during a walk, written at
    // once for a file met outside one. The counts grow as the row is
    // handed over, so the log numbers its entries as before; a row that
    // fails is taken off again when the writer tells of it.
    // `prepared`, when given, is the new row made as the tag was read: used
    // when the date texts are still the same.
    void WriteMp3Row(const Id3TagComponent& tag, const QString& path, SongTagFields& f, ChangeMarker marker,
                     bool update, std::optional<PreparedRow>* prepared = nullptr)
    {
        if (!m_rows) {
            m_markers.replace(path, marker);
            m_batch.Touch();
            if (update)
                UpdateSongRecord(tag, path, f, marker);
            else
                InsertSongRecord(tag, path, f, marker);
            return;
        }
        // A walk meets each path once: the markers already answer for every
        // file still to come.
        m_batch.Commit(); // the writer's transaction needs the database
        if (update) {
            m_rows->Update(UpdateRowValues(SongRowFromTag(tag, path, f, marker), CurrentRowTimes()));
            ++glngUpdatedFiles;
            return;
        }
        if (prepared && *prepared && (*prepared)->times == CurrentRowTimes()) {
            ApplyRowDefaults(f);
            m_rows->Insert(std::move((*prepared)->values));
        } else {
            m_rows->Insert(InsertRowValues(SongRowFromTag(tag, path, f, marker), CurrentRowTimes()));
        }
        ++glngAddedFiles;
        CurrentBuildView().ShowSongCount();
    }

    // Every row written and committed, the writer's and the scan's own: the
    // database is free for another writer.
    void FreeDatabase()
    {
        SyncRows();
        m_batch.Commit();
    }

    // Waits for the writer to write and commit every row handed over, and
    // reports what failed as a write of the scan's own would be reported.
    void SyncRows()
    {
        if (!m_rows)
            return;
        for (const RowWriteFailure& failure : m_rows->Wait()) {
            if (failure.commit) {
                ReportFailedWrite(failure.error.text + QStringLiteral(" - SQL Statement: ") + failure.sql);
                continue;
            }
            --(failure.update ? glngUpdatedFiles : glngAddedFiles);
            ReportCommandError(failure.error, failure.sql);
        }
    }

    // Processes one file; a failure on it goes to the log's skipped section
    // with its reason and the scan goes on. Returns the file's marker after
    // the processing (a saved tag changes the file's time).
    ChangeMarker ProcessGuarded(const ScanItem& item, ReadAheadPtr& ahead)
    {
        ChangeMarker marker = item.entry.writeTime;
        try {
            marker = ProcessFile(item, ahead);
        } catch (const std::exception& e) {
            LeaveOut(item.path, ExceptionText(e));
        } catch (...) {
            LeaveOut(item.path, QStringLiteral("The file could not be processed."));
        }
        gintCoverArtStatus = kCoverNothingApplied;
        return marker;
    }

    ChangeMarker ProcessFile(const ScanItem& item, ReadAheadPtr& ahead)
    {
        const QString& path = item.path;
        gintCoverArtStatus = kCoverNothingApplied;
        const bool mp3 = IsMp3(path);
        ChangeMarker marker = item.entry.writeTime;
        if (!mp3) {
            const QString side = SideFilePath(path);
            if (!QFileInfo::exists(side))
                return marker;
            marker = SideFileChangeMarker(side);
        }

        m_view.SetCurrentFile(path);
        if (!item.storable) {
            LeaveOut(NativePathText(item.native), QString::fromLatin1(kPathCannotBeStored));
            return item.entry.writeTime;
        }
        if (IsUnchanged(path, marker)) {
            ShowSongAlreadyInLibrary();
            return item.entry.writeTime;
        }
        const qint64 size = item.entry.size;
        if (IsInLibrary(path)) {
            if (!mp3) {
                RowWritten(path, marker);
                UpdateNonMp3Data(path, m_root);
                return item.entry.writeTime;
            }
            if (size > kSmallestMp3)
                return ProcessMp3(item, true, ahead);
            LeaveOutUnread(path);
            return item.entry.writeTime;
        }
        if (IsKnownOtherMedium(path)) {
            RowWritten(path, marker);
            EnterNonMp3Data(path, m_root);
        } else if (mp3 && size > kSmallestMp3) {
            return ProcessMp3(item, false, ahead);
        } else if (mp3) {
            LeaveOutUnread(path);
        }
        return item.entry.writeTime;
    }

    ChangeMarker ProcessMp3(const ScanItem& item, bool update, ReadAheadPtr& ahead)
    {
        const QString& path = item.path;
        const QString folder = GetFolderFromPath(path);
        const bool triedAhead = ahead && ahead->path == path;
        if (triedAhead && !ahead->problem.isEmpty()) {
            LeaveOut(path, ahead->problem);
            return item.entry.writeTime;
        }
        // Read ahead on the worker pool, or read now. A read-ahead reader is
        // already open on this path: opening it again would only resolve the
        // path once more. A file the read-ahead could not open is not tried
        // again.
        const bool readAhead = triedAhead && ahead->tag;
        Id3TagComponent ownTag;
        if (!readAhead && (triedAhead || !ownTag.OpenListedTagFile(path, Listing(item)))) {
            if (!ownTag.OpenProblem().isEmpty())
                LeaveOut(path, ownTag.OpenProblem());
            else
                LeaveOutUnread(path);
            return item.entry.writeTime;
        }
        Id3TagComponent& tag = readAhead ? *ahead->tag : ownTag;
        // The song is listed; the frames left unread are named once.
        if (const QString note = readAhead ? ahead->largeFramesNote : tag.LargeFramesNote(); !note.isEmpty()) {
            WriteUnreadFramesLogEntry(path, note);
            m_leftOut.push_back({LogLineText(path), note, true});
        }
        SongTagFields f = readAhead ? std::move(ahead->fields) : SongTagFields{};
        const bool hasV2 = readAhead ? ahead->hasV2 : tag.HasV2Tag();
        if (!readAhead) {
            if (hasV2)
                ReadID3v2Tag(tag, f);
            else
                ReadID3v1Tag(tag, f);
        }
        // Only a saved tag (blank fields filled, an ID3v1 tag upgraded)
        // changes the file's time.
        const bool maySaveTag = !hasV2 || (gblnUpdateBlankTags && FieldsToFill(f.Artist, f.Title, f.Album).Any());
        FillBlankTags(tag, path, f.Artist, f.Title, f.Album, f.Track);
        ShowBuildProgress(f.Artist, f.Album, f.Title);
        ShowSongCover(folder, f.Album, &tag);
        if (hasV2 && gblnExtractEmbeddedImages)
            ExtractEmbeddedCover(folder, f.Album, &tag);
        // The web lookup waits on the network and lets events run: no write
        // transaction stays open meanwhile (the player may be updating a
        // play count).
        if (gblnDownloadCoverArt)
            FreeDatabase();
        FindCoverArt(folder, path, f.Artist, f.Album, f.Title, f.BandName, &tag);
        if (!hasV2)
            UpgradeID3v1Tag(tag, path, [this] {
                FreeDatabase();
                m_view.ProcessEvents();
            });
        // After a save the marker is taken again; else the walk's stands, as
        // it was taken before the tag was read.
        const ChangeMarker marker = maySaveTag ? Mp3ChangeMarker(path) : item.entry.writeTime;
        // A row made on the worker holds the fields and the marker as read.
        WriteMp3Row(tag, path, f, marker, update, readAhead && !maySaveTag ? &ahead->newRow : nullptr);
        WriteBuildLogEntry(update ? kLogUpdated : kLogAdded, path, f.Artist, f.Title, f.Album, f.BandName, f.Track,
                           f.SongYear, f.CDYear, f.Genre, gintCoverArtStatus, f.Compilation);
        if (readAhead)
            ahead->fields = std::move(f); // freed with the rest on the worker
        return marker;
    }

    const QString m_root;
    const RootFolder m_rootFolder{m_root};
    // Every path the walk builds below a canonical root is canonical too:
    // the walk enters no linked folder, and opens none on the way.
    const bool m_canonicalRoot = IsCanonicalFolder(m_root);
    bool m_filesBelowRoot = true; // a file met outside a walk may lie elsewhere
    BuildView& m_view;
    const bool m_collectSeen;
    const QStringList m_patterns = MediaFilePatterns();
    RowBatch m_batch;
    std::optional<RowWriter> m_rows; // the MP3 rows of a walk; after m_batch, so it stops first
    QElapsedTimer m_sinceEvents;
    // Every row's path and change marker, read once: the two questions of
    // each file (unchanged? in the library?) are answered without a query.
    QMultiHash<QString, ChangeMarker> m_markers;
    // The music-folder snapshot of the MP3 files met on the way; it stands
    // only when every folder could be listed.
    Mp3Snapshot m_snapshot;
    QSet<QString> m_seen;
    QStringList m_unlisted;
    std::vector<LeftOutEntry> m_leftOut;
    // Every listed folder's entry names, sorted: the cover checks ask these.
    QHash<QString, QStringList> m_listed;
};

// Puts the cover problem sink back however the scan ends.
class CoverProblemsToLog {
public:
    CoverProblemsToLog()
        : m_previous(SetCoverProblemSink(
              [](const QString& path, const QString& problem) { WriteCoverProblemLogEntry(path, problem); }))
    {
    }
    ~CoverProblemsToLog() { SetCoverProblemSink(std::move(m_previous)); }
    CoverProblemsToLog(const CoverProblemsToLog&) = delete;
    CoverProblemsToLog& operator=(const CoverProblemsToLog&) = delete;

private:
    CoverProblemSink m_previous;
};

// Lets the cover checks answer from the scan's listings while it runs.
class CoverChecksFromListings {
public:
    explicit CoverChecksFromListings(const MusicScan& scan)
        : m_previous(SetListedEntryCheck([&scan](const QString& path) { return scan.Listed(path); }))
    {
    }
    ~CoverChecksFromListings() { SetListedEntryCheck(std::move(m_previous)); }
    CoverChecksFromListings(const CoverChecksFromListings&) = delete;
    CoverChecksFromListings& operator=(const CoverChecksFromListings&) = delete;

private:
    ListedEntryCheck m_previous;
};

} // namespace

ScopedFolderListedHook::ScopedFolderListedHook(std::function<void(const QString& folder)> hook)
    : m_previous(std::exchange(gFolderListedHook, std::move(hook)))
{
}

ScopedFolderListedHook::~ScopedFolderListedHook() { gFolderListedHook = std::move(m_previous); }

const QStringList& MediaFilePatterns()
{
    static const QStringList patterns = {QStringLiteral("*.mp3"), QStringLiteral("*.mpg"), QStringLiteral("*.mpeg"),
                                         QStringLiteral("*.wma"), QStringLiteral("*.wmv"), QStringLiteral("*.avi"),
                                         QStringLiteral("*.wav")};
    return patterns;
}

void GetMediaFileInformation(const QString& path, const QString& rootFolder, BuildView& view)
{
    MusicScan scan(QualifyPath(rootFolder), view);
    scan.ProcessOne(path);
}

QString FolderProblemText(int error)
{
    switch (error) {
    case ENAMETOOLONG: return QStringLiteral("The folder's path is too long to be read.");
    case ELOOP: return QStringLiteral("The folder's path runs through a loop of symbolic links.");
    case EACCES:
    case EPERM: return QStringLiteral("The folder may not be read (permission denied).");
    case ENOENT: return QStringLiteral("The folder does not exist (a drive that is not mounted?).");
    case ENOTDIR: return QStringLiteral("The path does not name a folder.");
    default: return QStringLiteral("The folder could not be read: ") + QString::fromLocal8Bit(std::strerror(error));
    }
}

bool ScanMusicPath(const QString& musicPath, BuildView& view, Mp3Snapshot* snapshot, QSet<QString>* seen,
                   QStringList* unlistedFolders, std::vector<LeftOutEntry>* leftOut)
{
    const QString root = QualifyPath(musicPath);
    // The root is tried as the walk will list it, so the reason is the
    // walk's own (a path too long, a loop of links, a missing drive).
    if (const FolderListing rootListing = ListFolder(root); rootListing.error != 0) {
        const LeftOutEntry left{LogLineText(musicPath), FolderProblemText(rootListing.error)};
        view.SetStatus(QStringLiteral("The Music Path cannot be read: ") + left.reason);
        WriteSkippedLogEntry(left.path, left.reason);
        if (leftOut)
            leftOut->push_back(left);
        return false;
    }
    BeginCoverArtBuild();
    // A cover that cannot be written is logged; the song's row stays.
    const CoverProblemsToLog coverProblems;
    MusicScan scan(root, view, seen != nullptr);
    const CoverChecksFromListings coverChecks(scan);
    const BackgroundCheckpoints checkpoints(DatabaseConnection(kLibrariesDB), DatabasePath(kLibrariesDB, false));
    scan.Run();
    if (seen)
        *seen = scan.Seen();
    if (unlistedFolders)
        *unlistedFolders = scan.UnlistedFolders();
    if (leftOut)
        leftOut->insert(leftOut->end(), scan.LeftOut().begin(), scan.LeftOut().end());
    if (snapshot && !gblnCancelBuild && scan.SnapshotComplete())
        *snapshot = scan.Snapshot();
    return true;
}

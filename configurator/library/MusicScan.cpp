#include "configurator/library/MusicScan.h"

#include "common/ChangeMarker.h"
#include "common/Database.h"
#include "common/Globals.h"
#include "common/Mp3CountWalk.h"
#include "common/PathHelpers.h"
#include "configurator/library/BlankTags.h"
#include "configurator/library/BuildLog.h"
#include "configurator/library/BuildView.h"
#include "configurator/library/CoverArt.h"
#include "configurator/library/Id3TagReader.h"
#include "configurator/library/NonMp3Songs.h"
#include "configurator/library/SideFile.h"
#include "configurator/library/SongRows.h"
#include "platform/TagFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

constexpr qint64 kSmallestMp3 = 100;     // bytes; smaller files are passed over
constexpr int kRowsPerTransaction = 200; // a cancel keeps every committed batch
const QStringList kMp3Pattern = {QStringLiteral("*.mp3")};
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

// One entry of a folder as the scan needs it, from a single stat.
struct FolderEntry {
    QString name;
    bool isDir = false;
    bool isLink = false;
    qint64 size = 0;
    ChangeMarker writeTime; // halves of the last-write time (links followed)
};

struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};

// The entries of a folder sorted by name, each examined once. Entries that
// vanish or cannot be examined are left out; nothing when the folder cannot
// be read.
std::optional<std::vector<FolderEntry>> ListFolder(const QString& folder)
{
    std::vector<FolderEntry> entries;
    std::unique_ptr<DIR, DirCloser> dir(opendir(QFile::encodeName(folder).constData()));
    if (!dir)
        return std::nullopt;
    const int fd = dirfd(dir.get());
    while (const dirent* e = readdir(dir.get())) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        struct stat st {};
        if (fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        FolderEntry entry;
        entry.name = QFile::decodeName(e->d_name);
        entry.isLink = S_ISLNK(st.st_mode);
        if (entry.isLink && fstatat(fd, e->d_name, &st, 0) != 0)
            continue; // a dangling link
        entry.isDir = S_ISDIR(st.st_mode);
        entry.size = st.st_size;
        entry.writeTime = SplitHalves(WindowsFileTime(st.st_mtim.tv_sec, st.st_mtim.tv_nsec));
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

// A file's tag, opened and read ahead of the scan.
struct ReadAhead {
    QString path;
    std::shared_ptr<Id3TagComponent> tag; // keeps the reader open meanwhile
    bool hasV2 = false;
    SongTagFields fields;
};

struct ScanState {
    QString root;
    QStringList patterns;
    RowBatch batch;
    QElapsedTimer sinceEvents;
    // Every row's path and change marker, read once: the two questions of
    // each file (unchanged? in the library?) are answered without a query.
    QMultiHash<QString, ChangeMarker> markers;
    // The tag of the file being processed, when it was read ahead.
    std::optional<ReadAhead> current;
    // The entry of the file being processed, and its marker after the
    // processing (a saved tag changes the file's time).
    const FolderEntry* entry = nullptr;
    std::optional<ChangeMarker> finalMarker;
    // The music-folder snapshot of the MP3 files met on the way; it stands
    // only when every folder could be read.
    Mp3Snapshot snapshot;
    bool snapshotComplete = true;
    QSet<QString>* seen = nullptr;
};

ScanState* gScan = nullptr;

// Reads the tags of the files a folder is about to bring in on a small
// worker pool, a few files ahead of the scan. The scan itself stays
// sequential (rows, log and progress keep their order); it only finds each
// file's tag already open and read, as instances of one file share one
// reader.
class TagPrefetch {
public:
    explicit TagPrefetch(QStringList paths) : m_paths(std::move(paths)) { Fill(); }
    ~TagPrefetch()
    {
        for (auto& [path, future] : m_inFlight)
            future.waitForFinished();
    }

    // The read-ahead of `path` (waiting for it); empty when the path was not
    // read ahead or its tag did not open.
    std::optional<ReadAhead> Take(const QString& path)
    {
        std::optional<ReadAhead> result;
        if (!m_inFlight.empty() && m_inFlight.front().first == path) {
            ReadAhead ahead = m_inFlight.front().second.result();
            m_inFlight.pop_front();
            if (ahead.tag)
                result = std::move(ahead);
        }
        Fill();
        return result;
    }

    // Lets the pool close a file's reader: freeing a tag's many small pieces
    // is work the scan's thread need not wait for.
    static void Release(std::optional<ReadAhead> ahead)
    {
        if (ahead && ahead->tag)
            Pool().start([tag = std::move(ahead->tag)]() mutable { tag.reset(); });
    }

private:
    static QThreadPool& Pool()
    {
        static QThreadPool pool;
        static const bool sized = [] {
            pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 4));
            return true;
        }();
        (void)sized;
        return pool;
    }

    static ReadAhead Read(const QString& path)
    {
        ReadAhead ahead;
        ahead.path = path;
        ahead.tag = std::make_shared<Id3TagComponent>();
        if (!ahead.tag->OpenTagFile(path)) {
            ahead.tag.reset();
            return ahead;
        }
        ahead.hasV2 = ahead.tag->HasV2Tag();
        if (ahead.hasV2)
            ReadID3v2Tag(*ahead.tag, ahead.fields);
        else
            ReadID3v1Tag(*ahead.tag, ahead.fields);
        return ahead;
    }

    void Fill()
    {
        const int window = 2 * Pool().maxThreadCount();
        while (m_next < m_paths.size() && static_cast<int>(m_inFlight.size()) < window) {
            const QString path = m_paths[m_next++];
            m_inFlight.emplace_back(path, QtConcurrent::run(&Pool(), [path] { return Read(path); }));
        }
    }

    QStringList m_paths;
    qsizetype m_next = 0;
    std::deque<std::pair<QString, QFuture<ReadAhead>>> m_inFlight;
};

void LetEventsRun(BuildView& view)
{
    if (gScan && gScan->sinceEvents.isValid() && gScan->sinceEvents.elapsed() < kEventIntervalMs)
        return;
    if (gScan) {
        // Events may start anything the window allows; never inside a batch.
        gScan->batch.Commit();
        gScan->sinceEvents.restart();
    }
    view.ProcessEvents();
}

bool IsUnchanged(const QString& path, ChangeMarker marker)
{
    if (!gScan)
        return IsSongUnchanged(path, marker) > 0;
    for (auto it = gScan->markers.constFind(path); it != gScan->markers.cend() && it.key() == path; ++it)
        if (*it == marker)
            return true;
    return false;
}

bool IsInLibrary(const QString& path)
{
    return gScan ? gScan->markers.contains(path) : IsSongInLibrary(path) > 0;
}

void ProcessMp3(const QString& path, const QString& folder, bool update, BuildView& view)
{
    Id3TagComponent tag;
    if (!tag.OpenTagFile(path, true))
        return;
    // Read ahead on the worker pool, or read now.
    const bool readAhead = gScan && gScan->current && gScan->current->path == path;
    SongTagFields f = readAhead ? gScan->current->fields : SongTagFields{};
    const bool hasV2 = readAhead ? gScan->current->hasV2 : tag.HasV2Tag();
    if (hasV2) {
        if (!readAhead)
            ReadID3v2Tag(tag, f);
        FillBlankTags(tag, path, f.Artist, f.Title, f.Album, f.Track);
        ShowBuildProgress(f.Artist, f.Album, f.Title);
        ShowSongCover(folder, f.Album, &tag);
        if (gblnExtractEmbeddedImages)
            ExtractEmbeddedCover(folder, f.Album, &tag);
        FindCoverArt(folder, path, f.Artist, f.Album, f.Title, f.BandName, &tag);
    } else {
        if (!readAhead)
            ReadID3v1Tag(tag, f);
        FillBlankTags(tag, path, f.Artist, f.Title, f.Album, f.Track);
        ShowBuildProgress(f.Artist, f.Album, f.Title);
        ShowSongCover(folder, f.Album, &tag);
        FindCoverArt(folder, path, f.Artist, f.Album, f.Title, f.BandName, &tag);
        UpgradeID3v1Tag(tag, path, [&view] { view.ProcessEvents(); });
    }
    // Saving a tag above changed the file's time: take the marker now.
    const ChangeMarker marker = Mp3ChangeMarker(path);
    if (gScan) {
        gScan->finalMarker = marker;
        gScan->batch.Touch();
        gScan->markers.replace(path, marker);
    }
    if (update)
        UpdateSongRecord(tag, path, f, marker);
    else
        InsertSongRecord(tag, path, f, marker);
    WriteBuildLogEntry(update ? kLogUpdated : kLogAdded, path, f.Artist, f.Title, f.Album, f.BandName, f.Track,
                       f.SongYear, f.CDYear, f.Genre, gintCoverArtStatus, f.Compilation);
}

void ProcessFile(const QString& path, const QString& root, BuildView& view)
{
    const QString folder = GetFolderFromPath(path);
    gintCoverArtStatus = kCoverNothingApplied;

    ChangeMarker marker;
    const bool mp3 = IsMp3(path);
    const FolderEntry* entry = gScan ? gScan->entry : nullptr;
    if (mp3) {
        marker = entry ? entry->writeTime : Mp3ChangeMarker(path);
    } else {
        const QString side = SideFilePath(path);
        if (!QFileInfo::exists(side))
            return;
        marker = SideFileChangeMarker(side);
    }

    view.SetCurrentFile(path);
    if (!IsStorablePath(QFile::encodeName(path))) {
        WriteSkippedLogEntry(path, QStringLiteral("The file name cannot be stored in the Music Library."));
        return;
    }
    if (IsUnchanged(path, marker)) {
        ShowSongAlreadyInLibrary();
        return;
    }
    const qint64 size = entry ? entry->size : QFileInfo(path).size();
    if (IsInLibrary(path)) {
        if (!mp3) {
            if (gScan) {
                gScan->batch.Touch();
                gScan->markers.replace(path, marker);
            }
            UpdateNonMp3Data(path, root);
        } else if (size > kSmallestMp3) {
            ProcessMp3(path, folder, true, view);
        }
        return;
    }
    if (IsKnownOtherMedium(path)) {
        if (gScan) {
            gScan->batch.Touch();
            gScan->markers.replace(path, marker);
        }
        EnterNonMp3Data(path, root);
    } else if (mp3 && size > kSmallestMp3) {
        ProcessMp3(path, folder, false, view);
    }
}

// A file the scan will hand to the per-file step, in walk order.
struct ScanItem {
    QString path;
    FolderEntry entry;
};

// Lists the tree depth first, in the order the per-file step must see the
// files: a folder's entries by name, a sub-folder's files where the
// sub-folder stands. Hidden folders and links to folders are never entered.
// False when cancelled.
bool CollectMediaFiles(const QString& folder, BuildView& view, std::vector<ScanItem>& items)
{
    const auto listed = ListFolder(folder);
    if (!listed) {
        gScan->snapshotComplete = false;
        return true;
    }
    for (const FolderEntry& entry : *listed) {
        LetEventsRun(view);
        if (gblnCancelBuild)
            return false;
        if (entry.isDir) {
            if (entry.name.startsWith(QLatin1Char('.')) || entry.isLink)
                continue;
            if (!CollectMediaFiles(folder + entry.name + QLatin1Char('/'), view, items))
                return false;
            continue;
        }
        if (FileMatchesPattern(entry.name, gScan->patterns) || FileMatchesPattern(entry.name, kMp3Pattern)) {
            items.push_back({folder + entry.name, entry});
            if (gScan->seen)
                gScan->seen->insert(items.back().path);
        }
    }
    return true;
}

// The MP3 files whose tags the scan will read: new or changed ones of more
// than the smallest size.
QStringList Mp3FilesToRead(const std::vector<ScanItem>& items)
{
    QStringList paths;
    for (const ScanItem& item : items) {
        if (item.entry.size <= kSmallestMp3 || !IsMp3(item.entry.name)
            || !FileMatchesPattern(item.entry.name, gScan->patterns))
            continue;
        if (!IsUnchanged(item.path, item.entry.writeTime))
            paths.append(item.path);
    }
    return paths;
}

void AddToSnapshot(ChangeMarker marker)
{
    ++gScan->snapshot.count;
    gScan->snapshot.lowTotal += marker.low;
    gScan->snapshot.highTotal += marker.high;
}

void SearchMediaFolder(const QString& folder, BuildView& view)
{
    std::vector<ScanItem> items;
    if (!CollectMediaFiles(folder, view, items))
        return;
    TagPrefetch prefetch(Mp3FilesToRead(items));
    for (const ScanItem& item : items) {
        LetEventsRun(view);
        if (gblnCancelBuild)
            return;
        const bool mp3 = FileMatchesPattern(item.entry.name, kMp3Pattern);
        if (FileMatchesPattern(item.entry.name, gScan->patterns)) {
            gScan->current = prefetch.Take(item.path);
            gScan->entry = &item.entry;
            gScan->finalMarker.reset();
            GetMediaFileInformation(item.path, gScan->root, view);
            if (mp3)
                AddToSnapshot(gScan->finalMarker.value_or(item.entry.writeTime));
            TagPrefetch::Release(std::exchange(gScan->current, std::nullopt));
            gScan->entry = nullptr;
        } else if (mp3) {
            AddToSnapshot(item.entry.writeTime);
        }
    }
}

} // namespace

const QStringList& MediaFilePatterns()
{
    static const QStringList patterns = {QStringLiteral("*.mp3"), QStringLiteral("*.mpg"), QStringLiteral("*.mpeg"),
                                         QStringLiteral("*.wma"), QStringLiteral("*.wmv"), QStringLiteral("*.avi"),
                                         QStringLiteral("*.wav")};
    return patterns;
}

void GetMediaFileInformation(const QString& path, const QString& rootFolder, BuildView& view)
{
    try {
        ProcessFile(path, rootFolder, view);
    } catch (const std::exception&) {
        // A file that fails half-way is left out of this run; the walk goes on.
    }
    gintCoverArtStatus = kCoverNothingApplied;
}

bool ScanMusicPath(const QString& musicPath, BuildView& view, Mp3Snapshot* snapshot, QSet<QString>* seen)
{
    ScanState state;
    state.root = QualifyPath(musicPath);
    state.patterns = MediaFilePatterns();
    const QFileInfo root(state.root);
    if (!root.isDir() || !root.isReadable()) {
        view.SetStatus(QStringLiteral("The Music Path cannot be read: ") + musicPath);
        return false;
    }
    state.markers = ReadLibraryMarkers();
    state.seen = seen;
    gScan = &state;
    BeginCoverArtBuild();
    // A cover that cannot be written is logged; the song's row stays.
    const CoverProblemSink previousSink = SetCoverProblemSink(
        [](const QString& path, const QString& problem) { WriteCoverProblemLogEntry(path, problem); });
    SearchMediaFolder(state.root, view);
    state.batch.Commit();
    SetCoverProblemSink(previousSink);
    gScan = nullptr;
    if (snapshot && !gblnCancelBuild && state.snapshotComplete)
        *snapshot = state.snapshot;
    return true;
}

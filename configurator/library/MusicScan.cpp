#include "configurator/library/MusicScan.h"

#include "common/Globals.h"
#include "common/PathHelpers.h"
#include "configurator/library/BlankTags.h"
#include "configurator/library/BuildLog.h"
#include "configurator/library/BuildView.h"
#include "common/ChangeMarker.h"
#include "configurator/library/CoverArt.h"
#include "configurator/library/Id3TagReader.h"
#include "configurator/library/NonMp3Songs.h"
#include "configurator/library/SideFile.h"
#include "configurator/library/SongRows.h"
#include "common/Database.h"
#include "platform/TagFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <exception>
#include <optional>

namespace {

constexpr qint64 kSmallestMp3 = 100;     // bytes; smaller files are passed over
constexpr int kRowsPerTransaction = 200; // a cancel keeps every committed batch
constexpr int kEventIntervalMs = 25;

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

struct ScanState {
    QString root;
    QStringList patterns;
    BuildView* view = nullptr;
    RowBatch batch;
    QElapsedTimer sinceEvents;
};

ScanState* gScan = nullptr;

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

void ProcessMp3(const QString& path, const QString& folder, bool update, BuildView& view)
{
    Id3TagComponent tag;
    if (!tag.OpenTagFile(path, true))
        return;
    SongTagFields f;
    if (tag.HasV2Tag()) {
        ReadID3v2Tag(tag, f);
        FillBlankTags(tag, path, f.Artist, f.Title, f.Album, f.Track);
        ShowBuildProgress(f.Artist, f.Album, f.Title);
        ShowSongCover(folder, f.Album, &tag);
        if (gblnExtractEmbeddedImages)
            ExtractEmbeddedCover(folder, f.Album, &tag);
        FindCoverArt(folder, path, f.Artist, f.Album, f.Title, f.BandName, &tag);
    } else {
        ReadID3v1Tag(tag, f);
        FillBlankTags(tag, path, f.Artist, f.Title, f.Album, f.Track);
        ShowBuildProgress(f.Artist, f.Album, f.Title);
        ShowSongCover(folder, f.Album, &tag);
        FindCoverArt(folder, path, f.Artist, f.Album, f.Title, f.BandName, &tag);
        UpgradeID3v1Tag(tag, path, [&view] { view.ProcessEvents(); });
    }
    // Saving a tag above changed the file's time: take the marker now.
    const ChangeMarker marker = Mp3ChangeMarker(path);
    if (gScan)
        gScan->batch.Touch();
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
    if (mp3) {
        marker = Mp3ChangeMarker(path);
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
    if (IsSongUnchanged(path, marker) > 0) {
        ShowSongAlreadyInLibrary();
        return;
    }
    const qint64 size = QFileInfo(path).size();
    if (IsSongInLibrary(path) > 0) {
        if (!mp3) {
            if (gScan)
                gScan->batch.Touch();
            UpdateNonMp3Data(path, root);
        } else if (size > kSmallestMp3) {
            ProcessMp3(path, folder, true, view);
        }
        return;
    }
    if (IsKnownOtherMedium(path)) {
        if (gScan)
            gScan->batch.Touch();
        EnterNonMp3Data(path, root);
    } else if (mp3 && size > kSmallestMp3) {
        ProcessMp3(path, folder, false, view);
    }
}

void SearchMediaFolder(const QString& folder, BuildView& view)
{
    const QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        LetEventsRun(view);
        if (gblnCancelBuild)
            return;
        if (entry.isDir()) {
            // Hidden folders and links to folders are never entered.
            if (entry.fileName().startsWith(QLatin1Char('.')) || entry.isSymLink())
                continue;
            SearchMediaFolder(entry.absoluteFilePath() + QLatin1Char('/'), view);
            continue;
        }
        if (FileMatchesPattern(entry.fileName(), gScan->patterns))
            GetMediaFileInformation(folder + entry.fileName(), gScan->root, view);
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

bool FileMatchesPattern(const QString& name, const QStringList& patterns)
{
    static QHash<QString, QRegularExpression> compiled;
    for (const QString& pattern : patterns) {
        auto it = compiled.find(pattern);
        if (it == compiled.end())
            it = compiled.insert(pattern, QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern.trimmed()),
                                                             QRegularExpression::CaseInsensitiveOption));
        if (it->match(name).hasMatch())
            return true;
    }
    return false;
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

bool ScanMusicPath(const QString& musicPath, BuildView& view)
{
    ScanState state;
    state.root = QualifyPath(musicPath);
    state.patterns = MediaFilePatterns();
    state.view = &view;
    const QFileInfo root(state.root);
    if (!root.isDir() || !root.isReadable()) {
        view.SetStatus(QStringLiteral("The Music Path cannot be read: ") + musicPath);
        return false;
    }
    gScan = &state;
    BeginCoverArtBuild();
    // A cover that cannot be written is logged; the song's row stays.
    const CoverProblemSink previousSink = SetCoverProblemSink(
        [](const QString& path, const QString& problem) { WriteCoverProblemLogEntry(path, problem); });
    SearchMediaFolder(state.root, view);
    state.batch.Commit();
    SetCoverProblemSink(previousSink);
    gScan = nullptr;
    return true;
}

#pragma once
// The folder scan of a library build: walks the music path and brings each
// media file into the current library table (unchanged, updated or added),
// reading MP3 tags or the side file of other media.
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class BuildView;
struct Mp3Snapshot;

// A file or folder the scan had to leave out, for the build's summary: its
// path as the operator can read it (bytes that are not text escaped) and why.
struct LeftOutEntry {
    QString path;
    QString reason;
    bool listed = false; // the song is in the library; a part of its tag could not be read
};

// Why a folder could not be listed, in the operator's words.
QString FolderProblemText(int error);

// The media the scan takes, matched without regard to case.
const QStringList& MediaFilePatterns();

// Walks `musicPath` and processes every media file below it. Returns false
// when the walk could not run (the music path is not a readable folder), so
// that the verification does not mistake a missing drive for deleted songs.
// Honours gblnCancelBuild between entries. A scan that went through the
// whole tree also gives the music-folder snapshot of its MP3 files (the
// same count and sums the snapshot walk would find), so the build need not
// walk the tree a second time.
// `seen`, when given, receives every media file the scan met;
// `unlistedFolders` the folders (ending with "/") whose content an error
// hid, whose rows the verification must keep; `leftOut` the folders that
// could not be read and the files whose names cannot be stored (also when
// the music path itself cannot be read), and the songs listed with tag
// frames too large to read. A failure on one file is logged as
// skipped with its reason; the scan goes on.
bool ScanMusicPath(const QString& musicPath, BuildView& view, Mp3Snapshot* snapshot = nullptr,
                   QSet<QString>* seen = nullptr, QStringList* unlistedFolders = nullptr,
                   std::vector<LeftOutEntry>* leftOut = nullptr);

// Calls `hook` on the scan's folder walk with each folder it listed, before
// the walk goes on with the folder's entries, while the scope lives: tests
// change the tree at that moment, as another program could.
class ScopedFolderListedHook {
public:
    explicit ScopedFolderListedHook(std::function<void(const QString& folder)> hook);
    ~ScopedFolderListedHook();
    ScopedFolderListedHook(const ScopedFolderListedHook&) = delete;
    ScopedFolderListedHook& operator=(const ScopedFolderListedHook&) = delete;

private:
    std::function<void(const QString& folder)> m_previous;
};

// One media file (the per-file step); the scan's root folder is passed on
// to the side-file readers.
void GetMediaFileInformation(const QString& path, const QString& rootFolder, BuildView& view);

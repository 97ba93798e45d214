#pragma once
// The cover of each song during a library build: the preview of the cover it
// already has, the embedded picture saved as a plain picture file beside the
// MP3 (so the player need not read tags while it scrolls), and the web
// lookup for songs that have no cover at all. The album cover file is the
// song folder + AlbumToFileName(album) + ".jpg", the file the player looks
// for beside a song.
#include "configurator/library/CoverLookup.h"

#include <QString>
#include <functional>
#include <optional>

class Id3TagComponent;

// Cover-art status of the file being processed; the per-file step sets it
// to 0 before each file and the build log reports it.
inline constexpr int kCoverNothingApplied = 0;
inline constexpr int kCoverAlreadyThere = 1;
inline constexpr int kCoverDownloaded = 2;
inline constexpr int kCoverNotFound = 3;
inline int gintCoverArtStatus = kCoverNothingApplied;

// Web lookup during this build (chkDownloadCoverArt, set by the build run).
inline bool gblnDownloadCoverArt = false;
// Save embedded pictures as cover files (chkExtractEmbeddedArt, setting
// ExtractEmbeddedImages; kept current by the window).
inline bool gblnExtractEmbeddedImages = false;

inline constexpr const char* kCoverFoundCaption = "SUCCESS!!  Cover Art Found...  Updating Music Library...";
inline constexpr const char* kCoverNotFoundCaption = "Sorry, Unable To Locate Cover Art For This Title...";

// The file-name stem of an album's cover file: "/" becomes "_", "?" is
// removed, blanks trimmed; and, so that the name stays one path component,
// "\" becomes "_", control characters go and the length is bounded. An
// album that leaves nothing gives "" (no cover file).
QString AlbumToFileName(const QString& album);

// Full path of the album cover file in the song folder; "" when the album
// gives no file name.
QString AlbumCoverFilePath(const QString& songFolder, const QString& album);

// Preview of an MP3's existing cover (tag picture first, else the cover
// file); status 1 when it has one. `tag` may be null.
void ShowSongCover(const QString& songFolder, const QString& album, Id3TagComponent* tag);

// Writes the tag's first picture as the album cover file unless that file
// exists. False when a picture was there to write and could not be written
// (a picture that does not decode, a read-only folder); `problem` then says
// why. The song's row is never affected.
bool ExtractEmbeddedCover(const QString& songFolder, const QString& album, Id3TagComponent* tag,
                          QString* problem = nullptr);

// The web lookup for a song without any cover, storing the picture found as
// the album cover file; status 2 or 3. `tag` is null for media without ID3
// tags. The media path and the title are not used.
void FindCoverArt(const QString& songFolder, const QString& mediaPath, const QString& artist, const QString& album,
                  const QString& title, const QString& band, Id3TagComponent* tag);

// Preview of the side picture of a medium without ID3 tags ("clip.wma" ->
// "clip.jpg"; "clip.mpeg" -> "clip..jpg", else "clip.jpg", which sets status 1).
void ShowMediaFileCover(const QString& mediaPath);

// Starts a build's cover work: reads the service settings again and forgets
// which albums the lookup already failed to find. The build run calls it
// before the folder walk.
void BeginCoverArtBuild();
// The same with the lookup's options given (tests, tools).
void BeginCoverArtBuild(const CoverLookupOptions& options);

// Told of a cover file that could not be written (the path and the reason),
// so the build can log it. Returns the previous sink.
using CoverProblemSink = std::function<void(const QString& path, const QString& problem)>;
CoverProblemSink SetCoverProblemSink(CoverProblemSink sink);

// What a build's folder listings say of a path: whether an entry of that
// name was listed in its folder; nothing when the folder was not listed.
// With a check set, a cover file that is neither listed nor written by the
// build since is known to be absent without a file-system call (the
// check per song was a failing stat for most songs). Returns the previous
// check; an empty one asks the file system every time.
using ListedEntryCheck = std::function<std::optional<bool>(const QString& path)>;
ListedEntryCheck SetListedEntryCheck(ListedEntryCheck check);

#pragma once
// The album-cover web lookup of the library build: up to 65 searches of the
// product-search service, each with search words simplified or respelt from
// the song's artist, album and band, stopping at the first product that
// offers a usable picture.
//
// The service address and the developer token are settings. An empty
// address turns the lookup off. The token goes into the request only: it
// never appears in a status line, a log line or an error text.
//
// Candidate pictures and the result live in a work folder that the caller
// owns (a temporary folder removed after the song), never the program folder.
#include "common/CoverService.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CoverView;

// Status texts of the lookup.
inline constexpr const char* kLookingForCoverArt = "Looking For Cover Art Online...";
inline constexpr const char* kRetrievingAlbumCovers = "Retrieving Album Covers...";
inline constexpr const char* kCoverArtFoundOnline = "SUCCESS!! Cover Art Found!";
inline constexpr const char* kCoverLookupOff =
    "Cover Art Not Looked Up Online...  No Cover Art Service Address Has Been Set.";

struct CoverLookupOptions {
    QString serviceAddress;                   // empty: no lookup
    QString token = QString::fromLatin1(kDefaultCoverServiceToken);
    int timeoutMs = 15000;                    // per request
    qint64 answerCap = 2 * 1024 * 1024;       // bytes of one service answer
    qint64 pictureCap = 8 * 1024 * 1024;      // bytes of one picture
    int fetchTries = 10;                      // fetches while the answer is empty
    int retryPauseMs = 250;                   // pause between those fetches
    // Polled between requests and while one runs; default: the build's
    // Cancel (gblnCancelBuild).
    std::function<bool()> cancelled;
};

// The options from the settings CoverServiceAddress and CoverServiceToken
// (a missing or empty token gives the shipped one).
CoverLookupOptions ReadCoverLookupOptions();

// A file name stem for the lookup's own files: "/", "\", "?", "|", "<", ">",
// "*", ":" each become "_", then "''" becomes "'"; control characters go
// and the result is kept short enough for one path component.
QString SafeCoverFileName(const QString& text);

// The text cut so that its UTF-8 form fits `maxBytes`, never inside a
// character.
QString BoundUtf8(const QString& text, int maxBytes);

// Total size of the plain files in the folder that match the name or
// wildcard pattern; 0 when none match.
qint64 GetMatchingFilesSize(const QString& folder, const QString& pattern);

// True when a network interface other than the loopback is up.
bool IsInternetConnected();

// The 65 searches of one lookup, in order: (artist words, title words).
using CoverQuery = std::pair<QString, QString>;
std::vector<CoverQuery> CoverQueryPlan(const QString& artist, const QString& album, const QString& band);

class HttpClient;

// One song's lookup.
class CoverLookup {
public:
    CoverLookup(CoverLookupOptions options, QString workFolder, CoverView& view);
    ~CoverLookup();
    CoverLookup(const CoverLookup&) = delete;
    CoverLookup& operator=(const CoverLookup&) = delete;

    // Runs the searches of CoverQueryPlan in order until one gives a
    // picture; its full path in the work folder, or "".
    QString AttemptCoverArtDownload(const QString& artist, const QString& album, const QString& band);

    // One search: the path of the picture saved for (artist words, album),
    // or "". A request that fails ends the whole lookup (Ended()).
    QString GetWebPage(const QString& artistWords, const QString& titleWords, const QString& album);

    // Downloads an http/https address into the file, replacing it; true
    // when a non-empty answer was saved.
    bool DownloadFile(const QString& url, const QString& path);

    // The request address of one search.
    QUrl RequestUrl(const QString& artistWords, const QString& titleWords) const;

    bool Ended() const { return m_ended; }       // a failed request or Cancel stopped it
    bool Cancelled() const { return m_cancelled; }
    // Why the lookup ended early, without the token; "" otherwise.
    QString EndReason() const { return m_endReason; }

private:
    bool CancelRequested();
    void End(const QString& reason);
    QString Redacted(const QString& text) const;
    QString WorkFile(const QString& name) const;

    CoverLookupOptions m_options;
    QString m_workFolder;
    CoverView& m_view;
    std::unique_ptr<HttpClient> m_http;
    QUrl m_base;
    bool m_ended = false;
    bool m_cancelled = false;
    QString m_endReason;
};

// The lookup with the settings' options and the window's view; the picture
// is saved in `workFolder`.
QString AttemptCoverArtDownload(const QString& artist, const QString& album, const QString& band,
                                const QString& workFolder);

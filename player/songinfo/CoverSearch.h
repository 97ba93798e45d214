#pragma once
// The cover finder's web search: for one artist and album text it reads up
// to three answer pages of the album-cover service and keeps, per product,
// the first of its Large, Medium and Small pictures that decodes and is
// larger than 1000 bytes, up to 24 candidates. AttemptCoverArtDownload tries
// respelt texts one search after another until one finds a candidate.
//
// Candidates are files "Temp<n> - Large.jpg" (Medium, Small) in a folder
// the caller owns (a temporary folder, removed with the finder).
#include "common/CoverService.h"

#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class HttpClient;
struct HttpOptions;

inline constexpr int kMaxCoverCandidates = 24;
inline constexpr int kMaxCoverPages = 3;

inline constexpr const char* kCoverSearchWaiting = "Please Wait...  Looking For Album Cover Images Online...";
inline constexpr const char* kCoverSearchNoMatch =
    "Sorry... No Matching Cover Art Was Found Online.  Please Change Your Search Criteria And Try Again.";
QString CoverSearchFoundSoFar(int count);   // "Please Wait...  Looking ... Online  (3 Found So Far)..."
QString CoverSearchCountLine(int count);    // " 2 Possible Matching CD Covers Found"

struct CoverCandidate {
    int number = 0;     // 1..24
    QString caption;    // the product name, every "&" doubled
    QString path;       // the chosen picture file
    QImage picture;
};

// What the search tells the screen.
struct CoverSearchView {
    std::function<void(const QString&)> status;
    std::function<void(const CoverCandidate&)> placeCandidate;
    std::function<void()> processEvents;  // lets the Stop click and the scroll bar act
};

struct CoverSearchOptions {
    CoverServiceSettings service;
    QString folder;                       // where the candidate files go
    int timeoutMs = 15000;                // per request
    qint64 answerCap = 2 * 1024 * 1024;
    qint64 pictureCap = 8 * 1024 * 1024;
    int fetchTries = 10;                  // fetches while the answer is empty
    std::function<bool()> stopRequested;  // read after each candidate and between searches
};

// "Temp<n> - Large.jpg" and its sisters; size 0 Large, 1 Medium, 2 Small.
QString CoverTempFileName(int number, int size);

// The searches of one attempt sequence, in order (58 when nothing matches).
using CoverQuery = std::pair<QString, QString>;
std::vector<CoverQuery> CoverSearchPlan(const QString& artist, const QString& album, const QString& band);

class CoverSearch {
public:
    CoverSearch(CoverSearchOptions options, CoverSearchView view);
    ~CoverSearch();
    CoverSearch(const CoverSearch&) = delete;
    CoverSearch& operator=(const CoverSearch&) = delete;

    // One search over up to three pages; the caption of the last candidate
    // placed, "" when none (and when the service found nothing).
    QString GetAlbumCovers(const QString& artist, const QString& title);
    // The plan's searches until one places a candidate or a stop request.
    QString AttemptCoverArtDownload(const QString& artist, const QString& album, const QString& band);

    int CandidateCount() const { return m_count; }
    int SearchCalls() const { return m_calls; }
    // Deletes the candidate files of numbers 1..upTo.
    void DeleteCandidateFiles(int upTo) const;

private:
    QByteArray GetWebPage(const QString& artist, const QString& title, int page);
    bool Download(const QString& url, const QString& path);
    HttpOptions RequestOptions(qint64 cap) const;
    bool StopRequested() const;
    void Status(const QString& text) const;

    CoverSearchOptions m_options;
    CoverSearchView m_view;
    std::unique_ptr<HttpClient> m_http;
    QUrl m_base;
    int m_count = 0;
    int m_calls = 0;
};

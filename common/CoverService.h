#pragma once
// What every client of the album-cover web service shares: its settings,
// the request address, the reading of its XML answer and the test a
// downloaded candidate picture must pass. The library build looks up one
// cover per song with it (configurator/library/CoverLookup.h); the player's
// cover finder fills a grid of candidates (player/songinfo/CoverSearch.h).
//
// The developer token is a setting: it goes into the request only and is
// never shown, logged or put into an error text.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QUrl>
#include <optional>
#include <vector>

inline constexpr const char* kCoverServiceAddressSetting = "CoverServiceAddress";
inline constexpr const char* kCoverServiceTokenSetting = "CoverServiceToken";
// The token the system ships with; the setting's value when it holds none.
inline constexpr const char* kDefaultCoverServiceToken = "QX7RKM3TNZ8AHB";
inline constexpr const char* kCoverAffiliateTag = "velmora-20";
// The service's path, added when the address setting names only the host.
inline constexpr const char* kCoverServicePath = "/onca/xml3";

// A candidate picture counts when its file is larger than this.
inline constexpr qint64 kCoverSizeThreshold = 1000;

struct CoverServiceSettings {
    QString address;  // empty: the service is off
    QString token = QString::fromLatin1(kDefaultCoverServiceToken);
};

// The settings CoverServiceAddress and CoverServiceToken (a missing or
// empty token gives the shipped one).
CoverServiceSettings ReadCoverServiceSettings();

// The service's request address for a base address setting: "" when the
// setting is empty or not an http/https address. A trailing "?" is dropped
// and a bare host gets the service path.
QUrl CoverServiceBase(const QString& addressSetting);

// A query value percent-encoded as one value: a space becomes "%20", and
// "&", "#", "=", "+" and "%" are encoded too, so a tag can neither add nor
// cut keys. Letters, digits and "-._~" stay.
QString URLEncode(const QString& text);

// One product search: keys t, dev-t, ArtistSearch, mode, type, keywords,
// keyword-search, page, f in that order, every value encoded on its own.
// Empty when `base` is empty.
QUrl CoverServiceRequest(const QUrl& base, const QString& token, const QString& artist, const QString& title,
                         const QString& type, int page);

// What a client reads of a service answer.
struct CoverProduct {
    QString name;  // ProductName
    QString large, medium, small;
};
struct CoverAnswer {
    bool hasErrorMsg = false;
    int totalPages = 0;                  // 0 when missing or not a number
    std::vector<CoverProduct> products;  // the first Details and every element after it
};

// Nothing for an answer that is empty, not XML or carries a DTD.
std::optional<CoverAnswer> ParseCoverAnswer(const QByteArray& xml);

// The size of a downloaded candidate when it decodes as a picture; 0 when
// it is missing or does not decode (such a file is removed at once, so an
// HTML error page is never kept as a cover).
qint64 UsableCandidateSize(const QString& path, QImage* picture = nullptr);

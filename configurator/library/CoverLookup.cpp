/*
 * Finds a cover picture online for one song by trying a fixed list of search word pairs against
 * the cover service and keeping the first usable picture in the work folder. CoverQueryPlan builds
 * the list, AttemptCoverArtDownload walks it, and GetWebPage runs one search: saved file first,
 * then request, parsing, candidate downloads and the final rename. An empty path means that the
 * search gave nothing, while m_ended stops the searches that remain. CancelRequested latches
 * m_cancelled and ends the lookup too, so one CoverLookup object serves one song.
 */
#include "configurator/library/CoverLookup.h"

#include "common/AlbumNameSimplifiers.h"
#include "common/Globals.h"
#include "common/SettingsStore.h"
#include "common/SqlText.h"
#include "configurator/library/CoverView.h"
#include "common/HttpClient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QNetworkInterface>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <array>
#include <map>
#include <optional>

namespace {

// Longest stem of a file name we make, in UTF-8 bytes: room for the
// " - Medium.jpg" suffixes inside the usual 255-byte name limit.
constexpr int kMaxStemBytes = 200;

// The words the later searches remove, in order; the last removes nothing.
const std::array<QString, 6>& RemovalWords()
{
    static const std::array<QString, 6> words{QStringLiteral("single"),    QStringLiteral("volume"),
                                              QStringLiteral("orchestra"), QStringLiteral("band"),
                                              QStringLiteral("group"),     QString()};
    return words;
}

} // namespace

CoverLookupOptions ReadCoverLookupOptions()
{
    CoverLookupOptions options;
    const CoverServiceSettings settings = ReadCoverServiceSettings();
    // Time limit, size caps and retry counts keep the struct's defaults, and cancelled stays empty
    // until the CoverLookup constructor fills it.
    options.serviceAddress = settings.address;
    options.token = settings.token;
    return options;
}

QString BoundUtf8(const QString& text, int maxBytes)
{
    // No character takes more than three UTF-8 bytes per UTF-16 unit.
    if (text.size() * 3 <= maxBytes || text.toUtf8().size() <= maxBytes)
        return text;
    QString out;
    int bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is taken as one piece so that the cut can't split it. With maxBytes 5,
        // "aéb€" needs 1 + 2 + 1 + 3 = 7 bytes, so the loop keeps "aéb" at 4 bytes and stops
        // before the euro sign.
        const qsizetype width = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QString piece = text.mid(i, width);
        const int size = static_cast<int>(piece.toUtf8().size());
        if (bytes + size > maxBytes)
            break;
        out += piece;
        bytes += size;
        i += width - 1;
    }
    return out;
}

QString SafeCoverFileName(const QString& text)
{
    QString name = StripControlChars(text);
    for (const char c : {'/', '\\', '?', '|', '<', '>', '*', ':'})
        name.replace(QLatin1Char(c), QLatin1Char('_'));
    name.replace(QStringLiteral("''"), QStringLiteral("'"));
    // The cut comes last so that it measures the finished text: "AC/DC: Live" is "AC_DC_ Live" by
    // now. Callers add their suffix to at most 200 bytes.
    return BoundUtf8(name, kMaxStemBytes);
}

qint64 GetMatchingFilesSize(const QString& folder, const QString& pattern)
{
    if (pattern.isEmpty())
        return 0;
    const QDir dir(folder);
    qint64 total = 0;
    // A name without * or ? is looked up directly, so square brackets in it are literal; the QDir
    // name filter below would read them as a character set.
    if (!pattern.contains(QLatin1Char('*')) && !pattern.contains(QLatin1Char('?'))) {
        const QFileInfo info(dir.filePath(pattern));
        return info.isFile() ? info.size() : 0;
    }
    const QFileInfoList entries =
        dir.entryInfoList({pattern}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : entries)
        total += info.size();
    return total;
}

// Sends nothing: a running interface with an address counts as connected, even if the internet
// can't be reached through it.
bool IsInternetConnected()
{
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& ni : interfaces) {
        const auto flags = ni.flags();
        if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning) &&
            !flags.testFlag(QNetworkInterface::IsLoopBack) && !ni.addressEntries().isEmpty())
            return true;
    }
    return false;
}

std::vector<CoverQuery> CoverQueryPlan(const QString& A, const QString& B, const QString& N)
{
    // Twenty respelt searches, seven loops over six removal words and three closing searches make
    // 20 + 42 + 3 = 65, the reserved size. The order is the priority, since the lookup stops at
    // the first picture. Equal pairs are not filtered out.
    std::vector<CoverQuery> plan;
    plan.reserve(65);
    plan.emplace_back(N, B);
    plan.emplace_back(RemoveSoundtrackWord(B), RemoveSoundtrackWord(N));
    plan.emplace_back(SoundtrackToVariousArtists(B), SoundtrackToVariousArtists(N));
    plan.emplace_back(RemoveSoundtrackWord(B), QString());
    plan.emplace_back(SoundtrackToVariousArtists(B), QString());
    plan.emplace_back(QString(), RemoveSoundtrackWord(B));
    plan.emplace_back(QString(), SoundtrackToVariousArtists(B));
    plan.emplace_back(A, RemovePunctuation(B));
    plan.emplace_back(A, PunctuationToSpaces(B));
    plan.emplace_back(A, DigitsToWords(B));
    plan.emplace_back(A, WordsToDigits(B));
    plan.emplace_back(A, RomanToDigits(B));
    plan.emplace_back(A, DigitsToRoman(B));
    plan.emplace_back(A, AmpersandToPlus(B));
    plan.emplace_back(A, ExpandAbbreviations(B));
    plan.emplace_back(A, AndToAmpersand(B));
    plan.emplace_back(A, DigitsToWords(ExpandAbbreviations(B)));
    plan.emplace_back(A, WordsToDigits(ExpandAbbreviations(B)));
    plan.emplace_back(A, DigitsToWords(AndToAmpersand(B)));
    plan.emplace_back(A, WordsToDigits(AndToAmpersand(B)));

    const auto& words = RemovalWords();
    for (const QString& w : words)
        plan.emplace_back(RemoveText(A, w), B);
    for (const QString& w : words)
        plan.emplace_back(A, RemoveText(B, w));
    for (const QString& w : words)
        plan.emplace_back(RemoveText(A, w), RemoveText(B, w));
    for (const QString& w : words)
        plan.emplace_back(RemovePunctuation(RemoveText(A, w)), B);
    for (const QString& w : words)
        plan.emplace_back(A, RemovePunctuation(RemoveText(B, w)));
    for (const QString& w : words)
        plan.emplace_back(RemovePunctuation(RemoveText(A, w)), RemovePunctuation(RemoveText(B, w)));
    for (const QString& w : words)
        plan.emplace_back(RemovePunctuation(RemoveText(B, w)), RemovePunctuation(RemoveText(B, w)));

    plan.emplace_back(QStringLiteral("Various Artists"), B);
    plan.emplace_back(B, B);
    plan.emplace_back(A, A);
    return plan;
}

CoverLookup::CoverLookup(CoverLookupOptions options, QString workFolder, CoverView& view)
    : m_options(std::move(options)),
      m_workFolder(std::move(workFolder)),
      m_view(view),
      m_http(std::make_unique<HttpClient>()),
      m_base(CoverServiceBase(m_options.serviceAddress))
{
    // From here on m_options.cancelled can be called without a test. m_base above is built from
    // m_options, not from the moved-from parameter, which works because m_options is declared, and
    // so initialised, before it.
    if (!m_options.cancelled)
        m_options.cancelled = [] { return gblnCancelBuild; };
}

// Defined here because unique_ptr needs the complete HttpClient to delete it, and the header only
// declares that class.
CoverLookup::~CoverLookup() = default;

bool CoverLookup::CancelRequested()
{
    // Once m_cancelled is set the callback isn't asked again, so a cancel flag that is reset later
    // can't revive this lookup.
    if (!m_cancelled && m_options.cancelled && m_options.cancelled()) {
        m_cancelled = true;
        End(QStringLiteral("cancelled"));
    }
    return m_cancelled;
}

void CoverLookup::End(const QString& reason)
{
    // The first reason wins: a cancel noticed after a failed request leaves the failure text in
    // place.
    if (!m_ended) {
        m_ended = true;
        m_endReason = Redacted(reason);
    }
}

QString CoverLookup::Redacted(const QString& text) const
{
    QString out = text;
    // The token is masked both as plain text and in the encoded form a URL would carry. It must
    // not be empty here, as QString::replace with an empty search text would insert asterisks all
    // through the message.
    if (!m_options.token.isEmpty()) {
        out.replace(m_options.token, QStringLiteral("********"));
        out.replace(URLEncode(m_options.token), QStringLiteral("********"));
    }
    return out;
}

QString CoverLookup::WorkFile(const QString& name) const { return QDir(m_workFolder).filePath(name); }

QUrl CoverLookup::RequestUrl(const QString& artistWords, const QString& titleWords) const
{
    if (m_base.isEmpty())
        return {};
    return CoverServiceRequest(m_base, m_options.token, artistWords.trimmed(), titleWords.trimmed(),
                               QStringLiteral("lite"), 1);
}

bool CoverLookup::DownloadFile(const QString& url, const QString& path)
{
    const QUrl address(url.trimmed());
    if (!IsWebAddress(address))
        return false;
    HttpOptions http;
    http.timeoutMs = m_options.timeoutMs;
    http.maxBytes = m_options.pictureCap;
    http.cancelled = m_options.cancelled;
    const HttpResult result = m_http->Get(address, http);
    // Polls the callback again so that m_cancelled and the end reason get set. Other failures cost
    // only this picture and leave the lookup running.
    if (result.outcome == HttpResult::Outcome::Cancelled)
        CancelRequested();
    if (!result.Ok() || result.body.isEmpty())
        return false;
    // QSaveFile writes to a temporary file and puts it in place in commit(), which returns false
    // after a failed write, so a partly written picture doesn't appear under the path.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(result.body);
    return file.commit();
}

QString CoverLookup::GetWebPage(const QString& artistWords, const QString& titleWords, const QString& album)
{
    if (m_ended || CancelRequested())
        return {};
    const QString P = artistWords.trimmed();
    const QString K = titleWords.trimmed();

    m_view.SetDownloadStatus(QString());
    // A picture already saved under these words is returned before the service address is looked
    // at, so it is found even with the lookup turned off.
    const QString cached = WorkFile(SafeCoverFileName(P + QStringLiteral(" - ") + K) + QStringLiteral(".jpg"));
    if (QFileInfo(cached).isFile())
        return cached;

    const QUrl url = RequestUrl(P, K);
    if (url.isEmpty()) {
        End(QStringLiteral("no cover service address"));
        return {};
    }
    m_view.SetDownloadStatus(QString::fromLatin1(kLookingForCoverArt));

    HttpOptions http;
    http.timeoutMs = m_options.timeoutMs;
    http.maxBytes = m_options.answerCap;
    http.cancelled = m_options.cancelled;
    QByteArray answer;
    // Only an empty answer is fetched again; a failed request ends the lookup at once. The
    // defaults allow 10 fetches with 9 pauses of 250 ms, 2.25 seconds of pausing. std::max keeps
    // one fetch when fetchTries is 0 or less.
    for (int fetch = 1; fetch <= std::max(1, m_options.fetchTries); ++fetch) {
        if (fetch > 1 && !PauseWithEvents(m_options.retryPauseMs, m_options.cancelled)) {
            CancelRequested();
            return {};
        }
        const HttpResult result = m_http->Get(url, http);
        if (result.outcome == HttpResult::Outcome::Cancelled) {
            CancelRequested();
            return {};
        }
        if (!result.Ok()) {
            End(QStringLiteral("cover service request failed: ") + result.error);
            return {};
        }
        answer = result.body;
        if (!answer.isEmpty())
            break;
    }

    const std::optional<CoverAnswer> parsed = ParseCoverAnswer(answer);
    // An unreadable answer or one with an error message costs this search only: m_ended stays
    // false and the next pair is tried.
    if (!parsed || parsed->hasErrorMsg)
        return {};

    const QString stem = SafeCoverFileName(K);
    const std::array<QString, 3> names{stem + QStringLiteral(" - Large.jpg"), stem + QStringLiteral(" - Medium.jpg"),
                                       stem + QStringLiteral(" - Small.jpg")};
    std::array<qint64, 3> sizes{0, 0, 0};
    auto usable = [&] {
        return sizes[0] > kCoverSizeThreshold || sizes[1] > kCoverSizeThreshold || sizes[2] > kCoverSizeThreshold;
    };

    for (const CoverProduct& product : parsed->products) {
        if (usable())
            break;
        m_view.SetDownloadStatus(QString::fromLatin1(kRetrievingAlbumCovers));
        const std::array<QString, 3> urls{product.large, product.medium, product.small};
        std::array<QImage, 3> pictures;
        for (int i = 0; i < 3; ++i) {
            if (CancelRequested())
                break;
            // The three names are shared by the products of one answer. Removing the old file
            // first keeps a failed download from being measured as the previous product's picture.
            QFile::remove(WorkFile(names[i]));
            DownloadFile(urls[i], WorkFile(names[i]));
            sizes[i] = UsableCandidateSize(WorkFile(names[i]), &pictures[i]);
        }
        m_view.ShowCandidateCovers(pictures[0], pictures[1], pictures[2]);
        if (m_cancelled)
            break;
    }
    m_view.SetDownloadStatus(QString());

    int chosen = -1;
    // Large is preferred, then Medium, then Small: if just sizes[1] and sizes[2] pass, chosen
    // becomes 1. After a cancel it stays -1, so the next loop deletes all three candidates.
    if (!m_cancelled) {
        for (int i = 0; i < 3 && chosen < 0; ++i) {
            if (sizes[i] > kCoverSizeThreshold)
                chosen = i;
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (i != chosen)
            QFile::remove(WorkFile(names[i]));
    }
    if (chosen < 0)
        return {};

    m_view.SetDownloadStatus(QString::fromLatin1(kCoverArtFoundOnline));
    m_view.RepaintDownloadStatus();
    // Named after the album, not the title words searched, so a respelt search still saves under
    // the name the caller gave. An existing file is kept, as QFile::rename doesn't overwrite.
    const QString result = WorkFile(SafeCoverFileName(P + QStringLiteral(" - ") + album) + QStringLiteral(".jpg"));
    if (!QFileInfo::exists(result))
        QFile::rename(WorkFile(names[chosen]), result);
    return result;
}

QString CoverLookup::AttemptCoverArtDownload(const QString& artist, const QString& album, const QString& band)
{
    for (const CoverQuery& query : CoverQueryPlan(artist, album, band)) {
        if (m_ended || CancelRequested())
            return {};
        const QString path = GetWebPage(query.first, query.second, album);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

QString AttemptCoverArtDownload(const QString& artist, const QString& album, const QString& band,
                                const QString& workFolder)
{
    // A new object for each call, so the ended state of one song's lookup doesn't carry over to
    // the next.
    CoverLookup lookup(ReadCoverLookupOptions(), workFolder, CurrentCoverView());
    return lookup.AttemptCoverArtDownload(artist, album, band);
}

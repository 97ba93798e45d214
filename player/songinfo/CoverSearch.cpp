/*
 * Searches an online cover service and downloads the pictures it lists as numbered candidate
 * files. AttemptCoverArtDownload walks a fixed plan of respelt texts and runs GetAlbumCovers for
 * one after another until a caption comes back or a stop is asked for. GetAlbumCovers reads the
 * answer pages, downloads three sizes per product and hands the chosen one to the view's
 * callbacks. The candidate count restarts with each search and also numbers the files, so a later
 * search reuses the names of an earlier one.
 */
#include "player/songinfo/CoverSearch.h"

#include "common/AlbumNameSimplifiers.h"
#include "common/HttpClient.h"
#include "common/OpenWebPage.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

QString CoverSearchFoundSoFar(int count)
{
    return QStringLiteral("Please Wait...  Looking For Album Cover Images Online  (%1 Found So Far)...").arg(count);
}

QString CoverSearchCountLine(int count)
{
    return QStringLiteral(" %1 Possible Matching CD Cover%2 Found")
        .arg(count)
        .arg(count == 1 ? QString() : QStringLiteral("s"));
}

// The size indexes the table unchecked and must be 0 to 2; number 3 with size 1 gives "Temp3 -
// Medium.jpg".
QString CoverTempFileName(int number, int size)
{
    static const char* const sizes[] = {" - Large.jpg", " - Medium.jpg", " - Small.jpg"};
    return QStringLiteral("Temp") + QString::number(number) + QString::fromLatin1(sizes[size]);
}

// Builds the list in the order it is searched, the unchanged texts first. There are 20 fixed
// entries, 7 passes over 5 words and 3 closing entries: 20 + 35 + 3 = 58. Nothing is compared or
// dropped, so a respelling that changes nothing stays in as a repeat. D is used by the second and
// third entries alone.
std::vector<CoverQuery> CoverSearchPlan(const QString& A, const QString& B, const QString& D)
{
    std::vector<CoverQuery> plan{
        {A, B},
        {RemoveSoundtrackWord(B), RemoveSoundtrackWord(D)},
        {SoundtrackToVariousArtists(B), SoundtrackToVariousArtists(D)},
        {RemoveSoundtrackWord(B), QString()},
        {SoundtrackToVariousArtists(B), QString()},
        {QString(), RemoveSoundtrackWord(B)},
        {QString(), SoundtrackToVariousArtists(B)},
        {A, RemovePunctuation(B)},
        {A, PunctuationToSpaces(B)},
        {A, DigitsToWords(B)},
        {A, WordsToDigits(B)},
        {A, RomanToDigits(B)},
        {A, DigitsToRoman(B)},
        {A, AmpersandToPlus(B)},
        {A, ExpandAbbreviations(B)},
        {A, AndToAmpersand(B)},
        {A, DigitsToWords(ExpandAbbreviations(B))},
        {A, WordsToDigits(ExpandAbbreviations(B))},
        {A, DigitsToWords(AndToAmpersand(B))},
        {A, WordsToDigits(AndToAmpersand(B))},
    };
    static const char* const words[] = {"single", "volume", "orchestra", "band", "group"};
    // The pass is the outer loop, so one way of removing a word is tried with all five words
    // before the next way begins.
    for (int pass = 1; pass <= 7; ++pass) {
        for (const char* w : words) {
            const QString word = QString::fromLatin1(w);
            const QString a = RemoveText(A, word);
            const QString b = RemoveText(B, word);
            switch (pass) {
            case 1: plan.emplace_back(a, B); break;
            case 2: plan.emplace_back(A, b); break;
            case 3: plan.emplace_back(a, b); break;
            case 4: plan.emplace_back(RemovePunctuation(a), B); break;
            case 5: plan.emplace_back(A, RemovePunctuation(b)); break;
            case 6: plan.emplace_back(RemovePunctuation(a), RemovePunctuation(b)); break;
            default: plan.emplace_back(RemovePunctuation(b), RemovePunctuation(b)); break;
            }
        }
    }
    plan.emplace_back(QStringLiteral("Various Artists"), B);
    plan.emplace_back(B, B);
    plan.emplace_back(A, A);
    return plan;
}

// The base address is read from m_options, not from the parameter, which has been moved from by
// then. This relies on m_options being declared before m_base in the class, since members are
// initialised in declaration order.
CoverSearch::CoverSearch(CoverSearchOptions options, CoverSearchView view)
    : m_options(std::move(options)),
      m_view(std::move(view)),
      m_http(std::make_unique<HttpClient>()),
      m_base(CoverServiceBase(m_options.service.address))
{
}

// Defined here because the header merely declares HttpClient, and unique_ptr needs the full type
// to delete it.
CoverSearch::~CoverSearch() = default;

// Without a stopRequested callback the search never counts as stopped.
bool CoverSearch::StopRequested() const { return m_options.stopRequested && m_options.stopRequested(); }

void CoverSearch::Status(const QString& text) const
{
    if (m_view.status)
        m_view.status(text);
}

// The cancel callback captures this, so the returned options must not outlive the CoverSearch.
HttpOptions CoverSearch::RequestOptions(qint64 cap) const
{
    HttpOptions http;
    http.timeoutMs = m_options.timeoutMs;
    http.maxBytes = cap;
    // Clicks are taken while an answer is awaited, so that Stop Searching
    // (and nothing else: the finder holds the other buttons) acts at once.
    http.cancelled = [this] { return StopRequested(); };
    return http;
}

// All three sizes are tried for each number, since the downloads may have left any of them;
// removing a file that does not exist does no harm.
void CoverSearch::DeleteCandidateFiles(int upTo) const
{
    const QDir folder(m_options.folder);
    for (int n = 1; n <= upTo; ++n)
        for (int size = 0; size < 3; ++size)
            QFile::remove(folder.filePath(CoverTempFileName(n, size)));
}

QByteArray CoverSearch::GetWebPage(const QString& artist, const QString& title, int page)
{
    const QUrl url = CoverServiceRequest(m_base, m_options.service.token, artist, title, QStringLiteral("heavy"), page);
    if (url.isEmpty())
        return {};
    // A fetchTries of 0 or less still allows one fetch, unless a stop was requested before it.
    // Blanks alone count as an empty answer, but a usable body is returned untrimmed.
    const HttpOptions http = RequestOptions(m_options.answerCap);
    // A failed or empty answer is fetched again, up to ten fetches in all;
    // Stop Searching ends the waiting at once.
    for (int fetch = 0; fetch < std::max(1, m_options.fetchTries) && !StopRequested(); ++fetch) {
        const HttpResult result = m_http->Get(url, http);
        if (result.Ok() && !result.body.trimmed().isEmpty())
            return result.body;
    }
    return {};
}

bool CoverSearch::Download(const QString& url, const QString& path)
{
    const QUrl address(url.trimmed());
    if (!IsWebAddress(address))
        return false;
    const HttpResult result = m_http->Get(address, RequestOptions(m_options.pictureCap));
    if (!result.Ok() || result.body.isEmpty())
        return false;
    // QSaveFile puts the data under the final name at commit, and commit fails if a write failed,
    // so a broken download leaves no partial picture at the path.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(result.body);
    return file.commit();
}

QString CoverSearch::GetAlbumCovers(const QString& artist, const QString& title)
{
    ++m_calls;
    Status(QString::fromLatin1(kCoverSearchWaiting));
    m_count = 0;
    QString result;
    const QDir folder(m_options.folder);
    for (int page = 1; page <= kMaxCoverPages; ++page) {
        const std::optional<CoverAnswer> answer = ParseCoverAnswer(GetWebPage(artist, title, page));
        // This can also happen on page 2 or 3; the candidates already placed stay, and the last
        // caption is returned.
        if (!answer)
            return result; // no answer: the status stays as it is
        if (answer->hasErrorMsg) {
            Status(QString::fromLatin1(kCoverSearchNoMatch));
            return {};
        }
        bool stopped = false;
        // A product without a name ends the listing: before the first
        // product its own name counts, later the one just handled.
        const bool unnamedFirst = !answer->products.empty() && answer->products.front().name.isEmpty();
        for (const CoverProduct& product : answer->products) {
            if (unnamedFirst)
                break;
            if (m_view.processEvents)
                m_view.processEvents();
            // Tested before the number is taken, so no candidate is numbered above 24.
            if (m_count + 1 > kMaxCoverCandidates)
                break;
            const int n = ++m_count;
            const QString urls[3] = {product.large, product.medium, product.small};
            qint64 sizes[3] = {0, 0, 0};
            QImage pictures[3];
            for (int size = 0; size < 3; ++size) {
                const QString path = folder.filePath(CoverTempFileName(n, size));
                // Download leaves the path untouched when it fails, and the same name may exist
                // from an earlier search or a rejected product. Without this removal that old
                // picture would be measured as this product's.
                QFile::remove(path);
                Download(urls[size], path);
                sizes[size] = UsableCandidateSize(path, &pictures[size]);
            }
            // "Salt & Pepper" becomes "Salt && Pepper", and this doubled form is also what the
            // search returns.
            QString caption = product.name;
            caption.replace(QLatin1String("&"), QLatin1String("&&"));
            // The largest picture that passes wins, not the one with the most bytes: with 800,
            // 5200 and 2100 bytes against a threshold of 1000, Large fails and Medium is chosen.
            int chosen = -1;
            for (int size = 0; size < 3 && chosen < 0; ++size)
                if (sizes[size] > kCoverSizeThreshold)
                    chosen = size;
            if (chosen < 0) {
                // Gives the number back, so the next product reuses it and the candidates are
                // numbered without gaps.
                --m_count;
            } else {
                Status(CoverSearchFoundSoFar(n));
                if (m_view.placeCandidate)
                    m_view.placeCandidate({n, caption, folder.filePath(CoverTempFileName(n, chosen)), pictures[chosen]});
                result = caption;
            }
            if (m_view.processEvents)
                m_view.processEvents();
            // Read after the product is finished, so its candidate stays and is counted. The flag
            // is needed because the break leaves just the product loop, and the page loop has to
            // end too.
            if (StopRequested()) {
                stopped = true;
                break;
            }
            if (caption.isEmpty())
                break;
        }
        if (stopped || page >= answer->totalPages || m_count >= kMaxCoverCandidates)
            break;
    }
    Status(CoverSearchCountLine(m_count));
    return result;
}

// Returns the last search's caption, even after a stop. Events are processed between searches so
// that a Stop click is also noticed when a search found no products.
QString CoverSearch::AttemptCoverArtDownload(const QString& artist, const QString& album, const QString& band)
{
    QString result;
    for (const CoverQuery& query : CoverSearchPlan(artist, album, band)) {
        result = GetAlbumCovers(query.first, query.second);
        if (m_view.processEvents)
            m_view.processEvents();
        if (StopRequested() || !result.isEmpty())
            break;
    }
    return result;
}

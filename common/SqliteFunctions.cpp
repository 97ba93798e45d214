#include "common/SqliteFunctions.h"

#include <sqlite3.h>

#include <QString>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

int NoCaseCompare(void*, int na, const void* a, int nb, const void* b)
{
    const auto* pa = static_cast<const unsigned char*>(a);
    const auto* pb = static_cast<const unsigned char*>(b);
    // One walk over the common ASCII prefix: the first differing ASCII pair
    // decides, as it does in the Unicode comparison, whatever follows it;
    // only a non-ASCII byte before any difference needs that comparison.
    const int n = na < nb ? na : nb;
    int i = 0;
    // Names of one library often share long starts: equal ASCII bytes are
    // skipped eight at a time.
    for (; i + 8 <= n; i += 8) {
        std::uint64_t wa = 0;
        std::uint64_t wb = 0;
        std::memcpy(&wa, pa + i, 8);
        std::memcpy(&wb, pb + i, 8);
        if (wa != wb || (wa & 0x8080808080808080ULL) != 0)
            break;
    }
    for (; i < n; ++i) {
        int ca = pa[i];
        int cb = pb[i];
        if (ca >= 0x80 || cb >= 0x80)
            break;
        if (ca >= 'A' && ca <= 'Z') ca += 32;
        if (cb >= 'A' && cb <= 'Z') cb += 32;
        if (ca != cb)
            return ca - cb;
    }
    if (i == n)
        return na - nb;
    const QString sa = QString::fromUtf8(reinterpret_cast<const char*>(pa + i), na - i);
    const QString sb = QString::fromUtf8(reinterpret_cast<const char*>(pb + i), nb - i);
    return sa.compare(sb, Qt::CaseInsensitive);
}

// One pattern element: a run of `%`, one `_`, or one character to match.
struct LikeToken {
    enum Kind { AnyRun, AnyOne, Literal } kind;
    QChar c;
};

std::vector<LikeToken> LikeTokens(const QString& p, QChar escape)
{
    std::vector<LikeToken> tokens;
    tokens.reserve(static_cast<size_t>(p.size()));
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar pc = p[i];
        if (!escape.isNull() && pc == escape && i + 1 < p.size()) {
            tokens.push_back({LikeToken::Literal, p[++i]});
        } else if (pc == QLatin1Char('%')) {
            if (tokens.empty() || tokens.back().kind != LikeToken::AnyRun)
                tokens.push_back({LikeToken::AnyRun, {}});
        } else if (pc == QLatin1Char('_')) {
            tokens.push_back({LikeToken::AnyOne, {}});
        } else {
            tokens.push_back({LikeToken::Literal, pc});
        }
    }
    return tokens;
}

// Every element but `%` takes exactly one character, so the last `%` seen
// is the only place worth retrying from: the match is at most pattern
// length times text length steps, whatever a patron types.
bool LikeTokensMatch(const std::vector<LikeToken>& tokens, const QString& t)
{
    const size_t m = tokens.size();
    size_t k = 0;
    qsizetype ti = 0;
    size_t resumeToken = 0;      // the element after the last `%`
    qsizetype resumeText = -1;   // where that `%` stopped taking characters
    while (ti < t.size()) {
        if (k < m && tokens[k].kind == LikeToken::AnyRun) {
            resumeToken = ++k;
            resumeText = ti;
            continue;
        }
        if (k < m && (tokens[k].kind == LikeToken::AnyOne || tokens[k].c == t[ti])) {
            ++k;
            ++ti;
            continue;
        }
        if (resumeText < 0)
            return false;
        // The last `%` takes one more character and the rest tries again.
        k = resumeToken;
        ti = ++resumeText;
    }
    while (k < m && tokens[k].kind == LikeToken::AnyRun)
        ++k;
    return k == m;
}

void LikeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const auto* pat = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const auto* txt = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    if (!pat || !txt) {
        sqlite3_result_null(ctx);
        return;
    }
    QChar escape;
    if (argc == 3) {
        const auto* esc = reinterpret_cast<const char*>(sqlite3_value_text(argv[2]));
        const QString e = esc ? QString::fromUtf8(esc) : QString();
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0];
    }
    sqlite3_result_int(ctx, LikeMatch(QString::fromUtf8(pat), QString::fromUtf8(txt), escape) ? 1 : 0);
}

} // namespace

bool LikeMatch(const QString& pattern, const QString& text, QChar escape)
{
    return LikeTokensMatch(LikeTokens(pattern.toCaseFolded(), escape.isNull() ? escape : escape.toCaseFolded()),
                           text.toCaseFolded());
}

void RegisterVelmoraSqlFunctions(sqlite3* db)
{
    sqlite3_create_collation(db, "NOCASE", SQLITE_UTF8, nullptr, NoCaseCompare);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "like", 2, flags, nullptr, LikeFunction, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, flags, nullptr, LikeFunction, nullptr, nullptr);
}

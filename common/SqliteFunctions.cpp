#include "common/SqliteFunctions.h"

#include <sqlite3.h>

#include <QString>
#include <cstring>

namespace {

bool IsAscii(const char* p, int n)
{
    for (int i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return false;
    return true;
}

int AsciiNoCase(const char* a, int na, const char* b, int nb)
{
    const int n = na < nb ? na : nb;
    for (int i = 0; i < n; ++i) {
        int ca = static_cast<unsigned char>(a[i]);
        int cb = static_cast<unsigned char>(b[i]);
        if (ca >= 'A' && ca <= 'Z') ca += 32;
        if (cb >= 'A' && cb <= 'Z') cb += 32;
        if (ca != cb)
            return ca - cb;
    }
    return na - nb;
}

int NoCaseCompare(void*, int na, const void* a, int nb, const void* b)
{
    const auto* pa = static_cast<const char*>(a);
    const auto* pb = static_cast<const char*>(b);
    if (IsAscii(pa, na) && IsAscii(pb, nb))
        return AsciiNoCase(pa, na, pb, nb);
    const QString sa = QString::fromUtf8(pa, na);
    const QString sb = QString::fromUtf8(pb, nb);
    return sa.compare(sb, Qt::CaseInsensitive);
}

bool LikeFrom(const QString& p, qsizetype pi, const QString& t, qsizetype ti, QChar escape)
{
    while (pi < p.size()) {
        const QChar pc = p[pi];
        if (!escape.isNull() && pc == escape && pi + 1 < p.size()) {
            if (ti >= t.size() || t[ti] != p[pi + 1])
                return false;
            pi += 2;
            ++ti;
            continue;
        }
        if (pc == QLatin1Char('%')) {
            while (pi < p.size() && p[pi] == QLatin1Char('%'))
                ++pi;
            if (pi == p.size())
                return true;
            for (qsizetype k = ti; k <= t.size(); ++k)
                if (LikeFrom(p, pi, t, k, escape))
                    return true;
            return false;
        }
        if (ti >= t.size())
            return false;
        if (pc != QLatin1Char('_') && pc != t[ti])
            return false;
        ++pi;
        ++ti;
    }
    return ti == t.size();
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
    return LikeFrom(pattern.toCaseFolded(), 0, text.toCaseFolded(), 0,
                    escape.isNull() ? escape : escape.toCaseFolded());
}

void RegisterVelmoraSqlFunctions(sqlite3* db)
{
    sqlite3_create_collation(db, "NOCASE", SQLITE_UTF8, nullptr, NoCaseCompare);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "like", 2, flags, nullptr, LikeFunction, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, flags, nullptr, LikeFunction, nullptr, nullptr);
}

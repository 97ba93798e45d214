/*
 * Pure text transforms that double quotes or drop control characters. Each works on its own copy
 * and leaves the caller's text as it was, and none adds the outer single quotes of an SQL literal.
 */
#include "common/SqlText.h"

#include "common/ProgramContext.h"
#include "common/TextHelpers.h"

#include <algorithm>

QString SQLCleanPlayer(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('\''), QLatin1String("''"));
    return out;
}

QString SQLCleanConfigurator(const QString& text) { return TrimBlanks(SQLCleanPlayer(text)); }

QString SQLClean(const QString& text)
{
    return IsConfigurator() ? SQLCleanConfigurator(text) : SQLCleanPlayer(text);
}

QString StripControlChars(const QString& text, int keptCode)
{
    // The code 128 can never equal one below 32, so 0 keeps none. With 10, line feeds stay while a
    // tab (9) goes.
    const int kept = keptCode == 0 ? 128 : keptCode;
    const auto dropped = [kept](QChar c) {
        const ushort u = c.unicode();
        return (u < 32 && u != kept) || u == 127;
    };
    // Most texts hold nothing to drop: they are shared, not copied.
    if (!text.isNull() && std::none_of(text.begin(), text.end(), dropped))
        return text;
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if ((u < 32 && u != kept) || u == 127)
            continue;
        out.append(c);
    }
    return out;
}

QString QuoteIdentifier(const QString& name)
{
    QString inner = name;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    // The name a"b becomes "a""b".
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

/*
 * Converts between stored values, captions, numbers, dates, XML, raw bytes and file names. Several
 * helpers exist in a Player and a Configurator form with different rules, and the plain name picks
 * one at run time through IsConfigurator. The overloads of FormatCaption and XMLEncode that take a
 * non-const reference can change the caller's text as well as return the result, so it matters
 * which overload a call binds to. Text that is no number becomes 0, except in
 * NullToNumberConfigurator, which reports it as nullopt.
 */
#include "common/TextHelpers.h"

#include "common/ProgramContext.h"

#include <QTextDocument>
#include <QObject>
#include <QStringDecoder>
#include <QWidget>

#include <cmath>

QString ReplaceText(const QString& text, const QString& from, const QString& to)
{
    // QString::replace finds an empty search text at every position and would insert the
    // replacement between all characters.
    if (from.isEmpty())
        return text;
    QString out = text;
    out.replace(from, to, Qt::CaseSensitive);
    return out;
}

QString TrimBlanks(const QString& text)
{
    // Only the space character is trimmed; tabs and line breaks stay, unlike with
    // QString::trimmed. A text of nothing but spaces ends with start equal to end and gives "".
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start] == QLatin1Char(' '))
        ++start;
    while (end > start && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

namespace {

QString DropIfCommaFirst(const QString& text)
{
    // A leading comma discards the whole caption, not just the comma: ", Live" gives "".
    return text.startsWith(QLatin1Char(',')) ? QString() : text;
}

} // namespace

QString FormatCaptionPlayer(QString& text)
{
    // This assignment reaches the caller's variable, while the later steps affect only the
    // returned text. Qt widgets show "&&" as one ampersand and take a single "&" as a shortcut
    // mark.
    text = ReplaceText(text, QStringLiteral("&amp;"), QStringLiteral("&&"));
    // A text with "&&" counts as already escaped, so doubling and the comma rule are skipped: "A
    // &amp; B & C" returns "A && B & C".
    if (text.contains(QLatin1String("&&")))
        return TrimBlanks(text);
    return DropIfCommaFirst(TrimBlanks(ReplaceText(text, QStringLiteral("&"), QStringLiteral("&&"))));
}

QString FormatCaptionConfigurator(const QString& text)
{
    // Without an ampersand the comma rule is not applied either: ", Live" stays as it is, but ",
    // Live & Loud" gives "".
    if (!text.contains(QLatin1Char('&')))
        return text;
    return DropIfCommaFirst(ReplaceText(text, QStringLiteral("&"), QStringLiteral("&&")));
}

QString FormatCaption(QString& text)
{
    return IsConfigurator() ? FormatCaptionConfigurator(text) : FormatCaptionPlayer(text);
}

QString FormatCaption(const QString& text)
{
    // The copy protects the caller's text, and being non-const it selects the other overload;
    // passing text itself would call this function again without end.
    QString copy = text;
    return FormatCaption(copy);
}

QString UnformatCaption(const QString& text)
{
    return TrimBlanks(ReplaceText(text, QStringLiteral("&&"), QStringLiteral("&")));
}

QString NullToStringPlayer(const QVariant& value)
{
    return value.isValid() && !value.isNull() ? value.toString() : QString();
}

QString NullToStringConfigurator(const QVariant& value) { return TrimBlanks(NullToStringPlayer(value)); }

QString NullToString(const QVariant& value)
{
    return IsConfigurator() ? NullToStringConfigurator(value) : NullToStringPlayer(value);
}

namespace {

bool IsNull(const QVariant& value) { return !value.isValid() || value.isNull(); }

bool IsNumeric(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// The longest plain decimal number at the start of the text (leading blanks
// and a sign allowed); the rest of the text is ignored.
double LeadingNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    // Guards against a sign or a point alone: "-" and "." give 0, while ".5" gives 0.5. There is
    // no exponent, so "1e5" gives 1 and " -12.5 kg" gives -12.5.
    bool digits = false;
    // isDigit also accepts the digits of other scripts, so the code limit keeps this to 0..9.
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
        ++i;
        digits = true;
    }
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    bool ok = false;
    const double number = text.mid(start, i - start).toDouble(&ok);
    return ok ? number : 0.0;
}

} // namespace

double NullToNumberPlayer(const QVariant& value)
{
    if (IsNull(value))
        return 0.0;
    if (IsNumeric(value))
        return value.toDouble();
    return LeadingNumber(value.toString());
}

std::optional<double> NullToNumberConfigurator(const QVariant& value)
{
    if (IsNull(value))
        return 0.0;
    if (IsNumeric(value))
        return value.toDouble();
    // The whole text must be a number here: "12 kg" gives nullopt, where the Player's version
    // gives 12.
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

double NullToNumber(const QVariant& value)
{
    // The difference between "no number" and a real 0 is lost here; a caller that needs it must
    // use NullToNumberConfigurator directly.
    if (IsConfigurator())
        return NullToNumberConfigurator(value).value_or(0.0);
    return NullToNumberPlayer(value);
}

double TextToNumber(const QString& text)
{
    const QStringView trimmed = QStringView(text).trimmed();
    bool ok = false;
    const qlonglong whole = trimmed.toLongLong(&ok);
    if (ok)
        return double(whole);
    const double value = trimmed.toDouble(&ok);
    // "inf" and "nan" parse successfully, so the isfinite test is what keeps the result finite.
    return ok && std::isfinite(value) ? value : 0.0;
}

QVariant IfEmpty(const QVariant& value, const QVariant& defaultValue)
{
    // A null value stays null and does not take the default; only a text that is present but empty
    // does.
    if (IsNull(value))
        return value;
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
        return defaultValue;
    return value;
}

QString IfEmpty(const QString& value, const QString& defaultValue)
{
    return value.isEmpty() ? defaultValue : value;
}

QString XMLEncode(QString& text)
{
    // The ampersand has to go first. Done last, it would escape the entities just made, and "<"
    // would end as "&amp;lt;". Quote marks are left alone, so the result suits element text rather
    // than attribute values.
    text = ReplaceText(text, QStringLiteral("&"), QStringLiteral("&amp;"));
    text = ReplaceText(text, QStringLiteral("<"), QStringLiteral("&lt;"));
    text = ReplaceText(text, QStringLiteral(">"), QStringLiteral("&gt;"));
    return text;
}

QString XMLEncode(const QString& text)
{
    QString copy = text;
    return XMLEncode(copy);
}

QString TrimNull(const QString& text)
{
    const qsizetype at = text.indexOf(QChar(0));
    return at < 0 ? text : text.left(at);
}

std::optional<QString> CutAtNull(const QString& text)
{
    // Unlike TrimNull, the result tells a text without a null character (nullopt) from one that
    // was cut, even when the cut leaves "".
    const qsizetype at = text.indexOf(QChar(0));
    if (at < 0)
        return std::nullopt;
    return text.left(at);
}

namespace {

// The character a byte stands for in the Windows-1252 code page.
QChar AnsiChar(int code)
{
    if (code < 128)
        return QChar(code);
    // Built once, on first use. If the decoder is not available or does not return exactly 128
    // characters, Latin-1 fills the table, so the index code - 128 stays in range.
    static const QString table = [] {
        QByteArray bytes;
        for (int b = 128; b < 256; ++b)
            bytes.append(static_cast<char>(b));
        QStringDecoder decoder("Windows-1252");
        QString decoded = decoder.isValid() ? decoder.decode(bytes) : QString::fromLatin1(bytes);
        return decoded.size() == 128 ? decoded : QString::fromLatin1(bytes);
    }();
    return table[code - 128];
}

} // namespace

QString TruncateAtNonLetter(const QString& text)
{
    // The lowest code found decides the cut, not the earliest position: "A-B'C" gives "A-B",
    // because the apostrophe (39) is tried before the hyphen (45). Characters outside Windows-1252
    // do not cut the text.
    for (int code = 0; code < 256; ++code) {
        if (code == 32 || (code >= 65 && code <= 90) || (code >= 97 && code <= 123))
            continue;
        const qsizetype at = text.indexOf(AnsiChar(code));
        if (at >= 0)
            return text.left(at);
    }
    return text;
}

namespace {

// Windows-1252 characters of the bytes 0x80..0x9F (the rest is Latin-1);
// the five undefined bytes keep their C1 code.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

QString DecodeTextBytes(const QByteArray& bytes)
{
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    // Stateless makes a multi-byte sequence cut off at the end count as an error instead of being
    // held back for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(data);
    if (!utf8.hasError())
        return text;
    text.clear();
    text.reserve(data.size());
    // One invalid byte sends the whole text down this path, so characters that were valid UTF-8
    // elsewhere in it are also taken byte by byte.
    for (const char c : std::as_const(data)) {
        const auto b = static_cast<unsigned char>(c);
        text.append(b >= 0x80 && b <= 0x9F ? QChar(kCp1252High[b - 0x80]) : QChar(b));
    }
    return text;
}

QString EuropeanDateToUS(const QString& text)
{
    const qsizetype first = text.indexOf(QLatin1Char('.'));
    if (first < 0)
        return text;
    const qsizetype second = text.indexOf(QLatin1Char('.'), first + 1);
    const QString day = text.left(first);
    // A text with a single "." gives an empty month part.
    const QString month = second < 0 ? QString() : text.mid(first + 1, second - first - 1);
    // "31.12.1999" becomes "12/31/1999". The year is simply the last four characters, and neither
    // day nor month is padded or checked.
    const QString year = text.right(4);
    return month + QLatin1Char('/') + day + QLatin1Char('/') + year;
}

QString MakeValidFileName(const QString& text)
{
    // Each character is replaced one for one, so the length stays the same, but different texts
    // can meet in one name: "a/b" and "a:b" both give "a_b".
    QString out = text;
    for (const QChar c : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char(':'), QLatin1Char('*'), QLatin1Char('?'),
                          QLatin1Char('<'), QLatin1Char('>'), QLatin1Char('|')})
        out.replace(c, QLatin1Char('_'));
    return out;
}

bool IsControlArray(const QObject* control)
{
    if (!control)
        return false;
    // A control without this property yields an invalid QVariant, which counts as no index.
    const QVariant index = control->property("Index");
    bool ok = false;
    const int value = index.toInt(&ok);
    return index.isValid() && ok && value >= 0;
}

bool SetVisible(QWidget* control, bool visible)
{
    if (control)
        control->setVisible(visible);
    // Returns the requested state, also for a null control; a widget inside a hidden parent may
    // still not be on screen.
    return visible;
}

QString PlainToolTip(const QString& text)
{
    // Qt tooltips treat text that looks like markup as rich text, so it is converted to show "<b>"
    // literally. Empty text stays empty, because the conversion would wrap it in paragraph tags
    // and the tooltip would no longer count as unset.
    return text.isEmpty() ? QString() : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

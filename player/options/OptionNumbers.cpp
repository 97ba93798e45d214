/*
 * Turns typed text into a bounded whole number in stages: the leading number is gathered as a
 * double, rounded by the caller's rule, then held against the limits. A refusal returns nothing,
 * so callers must test the result before using it.
 */
#include "player/options/OptionNumbers.h"

#include "common/ErrorReport.h"
#include "common/SettingRanges.h"

#include <cmath>

namespace {

bool Skipped(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

} // namespace

double LeadingValue(const QString& text)
{
    QString number;
    bool digits = false, point = false, sign = false;
    for (const QChar c : text) {
        if (Skipped(c))
            continue;
        // A sign counts only before the first digit or point: "- 5" gives -5, while "5-3" stops at
        // the minus and gives 5.
        if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && !sign && !digits && !point) {
            sign = true;
            number += c;
        } else if (c.isDigit() && c.unicode() < 128) {
            // isDigit accepts digits of other scripts too, hence the ASCII limit in the test.
            digits = true;
            number += c;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
            number += c;
        } else {
            break;
        }
    }
    if (!digits)
        return 0.0;
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0.0;
}

std::optional<int> TypedWholeNumber(const QString& text, NumberRounding rounding, int minimum, int maximum)
{
    const double value = LeadingValue(text);
    const double whole = rounding == NumberRounding::Down ? std::floor(value) : std::nearbyint(value);
    // Compared as doubles because casting an out-of-range double to int is undefined. At the
    // default limits "32767.9" passes as 32767 with Down but is refused as 32768 with HalfToEven.
    if (!std::isfinite(whole) || whole < minimum || whole > maximum)
        return std::nullopt;
    return int(whole);
}

QString NumberRangeMessage(const QString& field, int minimum, int maximum)
{
    // The field goes in last, so a "%1" inside its name is not taken for a placeholder.
    return QStringLiteral("Please enter a number from %1 to %2 for '%3'.").arg(minimum).arg(maximum).arg(field);
}

std::optional<int> CheckTypedNumber(const QString& text, const QString& field, NumberRounding rounding, int minimum,
                                    int maximum)
{
    const std::optional<int> value = TypedWholeNumber(text, rounding, minimum, maximum);
    if (!value)
        ShowErrorMessage({.message = NumberRangeMessage(field, minimum, maximum),
                          .title = QStringLiteral("Velmora"),
                          .fatal = false});
    return value;
}

std::optional<int> CheckTypedSetting(const QString& text, const QString& field, NumberRounding rounding,
                                     const QString& setting)
{
    const SettingRange range = SettingRangeOf(setting);
    return CheckTypedNumber(text, field, rounding, range.minimum, range.maximum);
}

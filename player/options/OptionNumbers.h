#pragma once
// Numbers typed into the option pages. A box gives the number its text
// begins with: blanks, tabs and line breaks are skipped wherever they stand,
// reading stops at the first character that cannot continue the number, and
// a text that does not begin with a number gives 0 ("12abc" 12, "" 0).
// The stored settings are 16-bit whole numbers; a value outside its
// setting's range (common/SettingRanges.h) is refused with a message rather
// than stored.
#include <QString>

#include <optional>

// The leading number of the text (0 when there is none).
double LeadingValue(const QString& text);

enum class NumberRounding {
    Down,       // towards minus infinity ("7.9" 7, "-3.5" -4)
    HalfToEven, // "7.5" 8, "6.5" 6
};

// The whole number of a typed text, or nothing when it lies outside
// minimum..maximum.
std::optional<int> TypedWholeNumber(const QString& text, NumberRounding rounding, int minimum = -32768,
                                    int maximum = 32767);

// The message that refuses a typed value for the named field.
QString NumberRangeMessage(const QString& field, int minimum, int maximum);

// TypedWholeNumber, showing NumberRangeMessage (a plain notice) when the
// value is refused.
std::optional<int> CheckTypedNumber(const QString& text, const QString& field, NumberRounding rounding,
                                    int minimum = -32768, int maximum = 32767);

// CheckTypedNumber within the range of the named setting.
std::optional<int> CheckTypedSetting(const QString& text, const QString& field, NumberRounding rounding,
                                     const QString& setting);

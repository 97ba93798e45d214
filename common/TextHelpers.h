#pragma once
// Small, stateless text helpers shared by every program: caption text,
// field values that may be Null, XML escaping, system-filled buffers.
// Every search and replacement is exact and case-sensitive, left to right,
// and never re-examines text that a replacement produced.
//
// Where the player and the Configurator carry different versions, both
// exist under their own names (…Player, …Configurator) and the plain name
// chooses by the running program (CurrentProgram()).
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

class QObject;
class QWidget;

// A tooltip showing text from the library or a tag: Qt reads a tooltip that
// looks like markup as rich text (pictures included), so it is escaped into
// a paragraph that shows exactly the text. Empty stays empty (no tooltip).
QString PlainToolTip(const QString& text);

// Replaces every occurrence of `from` (an empty `from` changes nothing).
QString ReplaceText(const QString& text, const QString& from, const QString& to);
// Trims leading and trailing blanks (code 32 only, not tabs or line ends).
QString TrimBlanks(const QString& text);

// Caption text: "&" escaped as "&&" so that it does not mark an access key.
// Player: every "&amp;" becomes "&&" (the caller's variable receives this
// when passed as a non-const lvalue); a text then holding "&&" is only
// trimmed; otherwise every "&" is doubled and the text trimmed; a result
// beginning with "," becomes "".
QString FormatCaptionPlayer(QString& text);
// Configurator: a text without "&" comes back as it is; otherwise every
// "&" is doubled (also already doubled ones); nothing is trimmed; a result
// beginning with "," becomes "". The caller's value is not changed.
QString FormatCaptionConfigurator(const QString& text);
// By the running program; the non-const overload writes the player's first
// step back into the caller's variable.
QString FormatCaption(QString& text);
QString FormatCaption(const QString& text);

// Every "&&" back to "&" (only when there is one); trimmed either way.
QString UnformatCaption(const QString& text);

// "" for Null (or an invalid value), else the value as text. The player
// does not trim; the Configurator trims blanks.
QString NullToStringPlayer(const QVariant& value);
QString NullToStringConfigurator(const QVariant& value);
QString NullToString(const QVariant& value);

// Player: 0 for Null, else the decimal number that begins the value's text
// (0 when it begins with none).
double NullToNumberPlayer(const QVariant& value);
// Configurator: 0 for Null, else the whole value converted; nothing when
// the value is not a number (the type-mismatch case its callers handle).
std::optional<double> NullToNumberConfigurator(const QVariant& value);
// By the running program; in the Configurator a value that is not a number
// gives 0 (callers that must tell use NullToNumberConfigurator).
double NullToNumber(const QVariant& value);

// The number a text holds whole, blanks around it ignored ("205", " 3.5 "),
// or 0 when it holds none or no finite one. A whole number is read without
// a floating-point parse: a 10,000-song queue's seconds are added up on
// every progress tick and written on every shuffle.
double TextToNumber(const QString& text);

// The default when the value is the empty text, else the value (Null stays
// Null).
QVariant IfEmpty(const QVariant& value, const QVariant& defaultValue);
QString IfEmpty(const QString& value, const QString& defaultValue);

// "&" to "&amp;", then "<" to "&lt;", then ">" to "&gt;"; quotes stay. The
// non-const overload also writes the result into the caller's variable.
QString XMLEncode(QString& text);
QString XMLEncode(const QString& text);

// The part before the first character 0; the whole text when it has none.
QString TrimNull(const QString& text);
// The part before the first character 0; nothing (an invalid argument) for
// a text without one.
std::optional<QString> CutAtNull(const QString& text);
// Cuts the text before one character that is not a letter: of the codes
// 0..255 other than blank, "A".."Z" and "a".."{", the lowest one present
// decides ("Ab-c,d" gives "Ab-c"). Codes 128..255 are the Windows-1252
// characters of those bytes.
QString TruncateAtNonLetter(const QString& text);

// The bytes of a text file as text: UTF-8 without its BOM, or Windows-1252
// when they are not valid UTF-8.
QString DecodeTextBytes(const QByteArray& bytes);

// Day.month.year to month/day/year ("25.12.2006" gives "12/25/2006"); a
// text without "." comes back unchanged.
QString EuropeanDateToUS(const QString& text);

// Configurator only: each of / \ : * ? < > | replaced by "_".
QString MakeValidFileName(const QString& text);

// True when the control belongs to a control array: forms give such
// members the dynamic property "Index" (an int of 0 or more).
bool IsControlArray(const QObject* control);
// Sets the control's visibility and returns the flag.
bool SetVisible(QWidget* control, bool visible);

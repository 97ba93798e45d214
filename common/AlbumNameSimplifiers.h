#pragma once
// Album-name simplifiers. The cover finders retry a web search with the
// album (and sometimes the artist) name passed through these, one after the
// other or two in a row. Every replacement is exact and case-sensitive,
// left to right, never re-examining text a replacement produced. All but
// the two Roman-numeral helpers trim leading and trailing blanks at the end.
// The player and the Configurator use the same versions.
#include <QString>

// ".", ",", "?", "!", "-", "(", ")" removed; then every two blanks become
// one (one pass).
QString RemovePunctuation(const QString& text);
// ".", ",", "?", "!", "-" each become a blank (blanks not collapsed).
QString PunctuationToSpaces(const QString& text);
// "1 " .. "9 ", then "0 " become "One " .. "Nine ", "Zero " ("10 Years"
// gives "1Zero Years").
QString DigitsToWords(const QString& text);
// "One" .. "Nine", then "Zero" become "1" .. "9", "0", also inside words.
QString WordsToDigits(const QString& text);
// "Vol. " to "Volume ", then "&" to "And".
QString ExpandAbbreviations(const QString& text);
// Every occurrence of `word` removed; an empty word removes nothing.
QString RemoveText(const QString& text, const QString& word);
// "And" to "&", also inside words.
QString AndToAmpersand(const QString& text);
// "&" to "+".
QString AmpersandToPlus(const QString& text);
// " Soundtrack" removed, then "Soundtracks" to "Soundtrack".
QString RemoveSoundtrackWord(const QString& text);
// " Soundtrack" to "Various Artists" (glued to the word before it), then
// "Soundtracks" to "Various Artists".
QString SoundtrackToVariousArtists(const QString& text);
// "III" to "3", then "II" to "2"; not trimmed.
QString RomanToDigits(const QString& text);
// "2" to "II", then "3" to "III" (also inside numbers); not trimmed.
QString DigitsToRoman(const QString& text);

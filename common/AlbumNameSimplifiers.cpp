/*
 * Rewrites names by literal text replacement, for trying other spellings of an album. Each helper
 * but RemoveText hands a list of pairs to ReplaceAll, where every pair works on the result of the
 * one before, so the order within a list is part of the behaviour. The helpers share no state and
 * return new text, which lets a caller chain them.
 */
#include "common/AlbumNameSimplifiers.h"

#include "common/TextHelpers.h"

#include <initializer_list>
#include <utility>

namespace {

using Replacement = std::pair<const char*, const char*>;

// Applies the replacements in order, each over the whole text.
QString ReplaceAll(QString text, std::initializer_list<Replacement> replacements)
{
    for (const auto& [from, to] : replacements)
        text = ReplaceText(text, QString::fromUtf8(from), QString::fromUtf8(to));
    return text;
}

} // namespace

QString RemovePunctuation(const QString& text)
{
    // The pair of blanks comes last to close the gaps the removals leave: "A - B" becomes "A  B"
    // and then "A B".
    const QString removed =
        ReplaceAll(text, {{".", ""}, {",", ""}, {"?", ""}, {"!", ""}, {"-", ""}, {"(", ""}, {")", ""}, {"  ", " "}});
    return TrimBlanks(removed);
}

QString PunctuationToSpaces(const QString& text)
{
    // Trimming drops the blank a final mark turns into, so "Hits!" gives "Hits".
    return TrimBlanks(ReplaceAll(text, {{".", " "}, {",", " "}, {"?", " "}, {"!", " "}, {"-", " "}}));
}

QString DigitsToWords(const QString& text)
{
    // The blank after the digit is part of the match: "Volume 2 Live" becomes "Volume Two Live",
    // while a digit ending the text stays.
    return TrimBlanks(ReplaceAll(text, {{"1 ", "One "},
                                        {"2 ", "Two "},
                                        {"3 ", "Three "},
                                        {"4 ", "Four "},
                                        {"5 ", "Five "},
                                        {"6 ", "Six "},
                                        {"7 ", "Seven "},
                                        {"8 ", "Eight "},
                                        {"9 ", "Nine "},
                                        {"0 ", "Zero "}}));
}

QString WordsToDigits(const QString& text)
{
    return TrimBlanks(ReplaceAll(text, {{"One", "1"},
                                        {"Two", "2"},
                                        {"Three", "3"},
                                        {"Four", "4"},
                                        {"Five", "5"},
                                        {"Six", "6"},
                                        {"Seven", "7"},
                                        {"Eight", "8"},
                                        {"Nine", "9"},
                                        {"Zero", "0"}}));
}

QString ExpandAbbreviations(const QString& text)
{
    // "Vol. 2" becomes "Volume 2", but "Vol.2" has no blank to match and stays.
    return TrimBlanks(ReplaceAll(text, {{"Vol. ", "Volume "}, {"&", "And"}}));
}

QString RemoveText(const QString& text, const QString& word)
{
    return TrimBlanks(ReplaceText(text, word, QString()));
}

QString AndToAmpersand(const QString& text) { return TrimBlanks(ReplaceAll(text, {{"And", "&"}})); }

QString AmpersandToPlus(const QString& text) { return TrimBlanks(ReplaceAll(text, {{"&", "+"}})); }

QString RemoveSoundtrackWord(const QString& text)
{
    return TrimBlanks(ReplaceAll(text, {{" Soundtrack", ""}, {"Soundtracks", "Soundtrack"}}));
}

QString SoundtrackToVariousArtists(const QString& text)
{
    return TrimBlanks(ReplaceAll(text, {{" Soundtrack", "Various Artists"}, {"Soundtracks", "Various Artists"}}));
}

// The longer numeral goes first; the other way round "III" would become "2I".
QString RomanToDigits(const QString& text) { return ReplaceAll(text, {{"III", "3"}, {"II", "2"}}); }

QString DigitsToRoman(const QString& text) { return ReplaceAll(text, {{"2", "II"}, {"3", "III"}}); }

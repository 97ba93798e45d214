// Table tests of the shared text, SQL, time and path helpers, in both the
// player's and the Configurator's versions.
#include "common/AlbumNameSimplifiers.h"
#include "common/PathHelpers.h"
#include "common/ProgramContext.h"
#include "common/SqlText.h"
#include "common/TextHelpers.h"
#include "common/TimeHelpers.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

namespace {

struct Case {
    const char* input;
    const char* expected;
};

// Runs a one-argument helper over a table of cases.
void ExpectAll(const char* helper, const std::function<QString(const QString&)>& f, std::initializer_list<Case> cases)
{
    // The helper's name and input go into the message because every case fails at this same line.
    for (const Case& c : cases)
        EXPECT_EQ(f(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << helper << "(\"" << c.input << "\")";
}

// Sets the program profile for one test and restores the player's.
struct ProfileScope {
    explicit ProfileScope(VelmoraProgram p) { SetCurrentProgram(p); }
    // Also runs when a failed ASSERT leaves the test early. It sets the player's profile rather
    // than the previous one, so an inner scope would end an outer one's effect.
    ~ProfileScope() { SetCurrentProgram(VelmoraProgram::Player); }
};

} // namespace

TEST(SqlText, SqlCleanAndStripControlChars)
{
    // Both versions double each single quote for use inside an SQL literal, but only the
    // Configurator's also trims the ends: " it's " becomes " it''s " in the player and "it''s" in
    // the Configurator.
    ExpectAll("SQLCleanPlayer", SQLCleanPlayer, {{"O'Brien's", "O''Brien''s"}, {"", ""}, {" it's ", " it''s "}});
    ExpectAll("SQLCleanConfigurator", SQLCleanConfigurator, {{" it's ", "it''s"}, {"O'Brien's", "O''Brien''s"}});

    // Holds a tab, a newline, DEL (127) and a null character. The null is appended as a QChar so
    // that it becomes part of the string instead of ending it.
    const QString mixed = QStringLiteral("a\tb\nc") + QChar(127) + QStringLiteral("d") + QChar(0) + QStringLiteral("e");
    EXPECT_EQ(StripControlChars(mixed), QStringLiteral("abcde"));
    // The second argument is the code of one control character to keep, here the newline. Passing
    // 0 does not keep the null character, as the next check shows.
    EXPECT_EQ(StripControlChars(mixed, 10), QStringLiteral("ab\ncde"));
    EXPECT_EQ(StripControlChars(mixed, 0), QStringLiteral("abcde"));
    // Letters above code 127 are not control characters and must stay.
    EXPECT_EQ(StripControlChars(QStringLiteral("Grüße, plain")), QStringLiteral("Grüße, plain"));
}

TEST(SqlText, PlainNameFollowsTheProgram)
{
    // No profile is set yet, so this runs with the player's rules; the same call gives the trimmed
    // form once the scope below is in place.
    EXPECT_EQ(SQLClean(QStringLiteral(" it's ")), QStringLiteral(" it''s "));
    ProfileScope configurator(VelmoraProgram::Configurator);
    EXPECT_EQ(SQLClean(QStringLiteral(" it's ")), QStringLiteral("it''s"));
}

TEST(TextHelpers, FormatCaptionPlayer)
{
    // The helper changes the variable it is given, so the lambda passes a copy. A caption that
    // already holds "&&" is taken as formatted and its single "&" stays as it is, which is what
    // makes a second pass harmless.
    ExpectAll("FormatCaptionPlayer", [](const QString& t) { QString v = t; return FormatCaptionPlayer(v); },
              {{"Rock & Roll", "Rock && Roll"},
               {"Rock &amp; Roll", "Rock && Roll"},
               {"  Simon && Garfunkel & Co ", "Simon && Garfunkel & Co"},
               {", The", ""},
               {"   , The", ""},
               {"", ""},
               {"Plain", "Plain"}});

    // The caller's variable receives the "&amp;" step, and a second pass
    // changes nothing.
    QString value = QStringLiteral(" Tom &amp; Jerry ");
    const QString once = FormatCaption(value);
    EXPECT_EQ(value, QStringLiteral(" Tom && Jerry "));
    EXPECT_EQ(once, QStringLiteral("Tom && Jerry"));
    QString again = once;
    EXPECT_EQ(FormatCaption(again), once);

    // A constant cannot receive the intermediate step, so only the returned caption shows the
    // change.
    const QString constant = QStringLiteral("A &amp; B");
    EXPECT_EQ(FormatCaption(constant), QStringLiteral("A && B"));
    EXPECT_EQ(constant, QStringLiteral("A &amp; B"));
}

TEST(TextHelpers, FormatCaptionConfigurator)
{
    // This version doubles each "&" without looking at its neighbours: "A && B" ends with four,
    // and "&amp;" becomes "&&amp;" because it is not decoded first. Formatting twice therefore
    // changes the text again, unlike in the player. Blanks at the ends stay.
    ExpectAll("FormatCaptionConfigurator", FormatCaptionConfigurator,
              {{" No ampersand ", " No ampersand "},
               {"A && B", "A &&&& B"},
               {"Rock &amp; Roll", "Rock &&amp; Roll"},
               {",& x", ""},
               {" & x ", " && x "}});
    ProfileScope configurator(VelmoraProgram::Configurator);
    QString value = QStringLiteral("A &amp; B");
    EXPECT_EQ(FormatCaption(value), QStringLiteral("A &&amp; B"));
    EXPECT_EQ(value, QStringLiteral("A &amp; B")) << "the Configurator leaves the caller's value alone";
}

TEST(TextHelpers, UnformatCaptionXmlAndBuffers)
{
    // Undoes the doubling and trims the ends. A single "&" is left alone.
    ExpectAll("UnformatCaption", UnformatCaption, {{"  Tom && Jerry  ", "Tom & Jerry"}, {" a & b ", "a & b"}});
    // The lambda picks one of the overloads, which a bare function name could not do. Encoding is
    // not repeatable, since "&amp;" becomes "&amp;amp;". Quotes stay as they are, so the result
    // suits element text.
    ExpectAll("XMLEncode", [](const QString& t) { return XMLEncode(t); },
              {{"a<b & c>d", "a&lt;b &amp; c&gt;d"}, {"&amp;", "&amp;amp;"}, {"\"q\" 'a'", "\"q\" 'a'"}});
    QString xml = QStringLiteral("<x>");
    // Given a variable that can be changed, XMLEncode encodes it in place.
    XMLEncode(xml);
    EXPECT_EQ(xml, QStringLiteral("&lt;x&gt;"));

    const QString withNull = QStringLiteral("abc") + QChar(0) + QStringLiteral("xyz");
    EXPECT_EQ(TrimNull(withNull), QStringLiteral("abc"));
    EXPECT_EQ(TrimNull(QStringLiteral("abc")), QStringLiteral("abc"));
    EXPECT_EQ(CutAtNull(withNull), QStringLiteral("abc"));
    // Where TrimNull returns the text unchanged, CutAtNull returns no value, so its caller can
    // tell that no null character was found.
    EXPECT_FALSE(CutAtNull(QStringLiteral("abc")).has_value());

    // The text is cut at the first character that does not pass as a letter. Blanks, hyphens and
    // "{" pass, while a comma or a null character ends the name.
    ExpectAll("TruncateAtNonLetter", TruncateAtNonLetter,
              {{"Arial Black", "Arial Black"}, {"Arial Black,12", "Arial Black"}, {"Ab-c,d", "Ab-c"}, {"Tahoma{x", "Tahoma{x"}});
    EXPECT_EQ(TruncateAtNonLetter(QStringLiteral("Verdana") + QChar(0) + QStringLiteral("junk")), QStringLiteral("Verdana"));
    EXPECT_EQ(TruncateAtNonLetter(QStringLiteral("Caf\u00e9 Sans")), QStringLiteral("Caf")) << "code 233 is not a letter here";

    // Day and month change places when dots separate the parts; text without dots comes back
    // unchanged. With a single dot there is no month to find, so "1.2007" gives "/1/2007".
    ExpectAll("EuropeanDateToUS", EuropeanDateToUS,
              {{"1.2.2007", "2/1/2007"}, {"25.12.2006", "12/25/2006"}, {"2/1/2007", "2/1/2007"}, {"1.2007", "/1/2007"}});
    // Each forbidden character becomes one underscore, so the six at the end give six. Double
    // quotes are kept.
    ExpectAll("MakeValidFileName", MakeValidFileName, {{"AC/DC: \"Best\" *?<>|\\", "AC_DC_ \"Best\" ______"}});
}

TEST(TextHelpers, NullToStringAndNumber)
{
    EXPECT_EQ(NullToStringPlayer(QVariant()), QString());
    EXPECT_EQ(NullToStringPlayer(QStringLiteral("  x  ")), QStringLiteral("  x  "));
    EXPECT_EQ(NullToStringConfigurator(QStringLiteral("  x  ")), QStringLiteral("x"));
    EXPECT_EQ(NullToStringPlayer(42), QStringLiteral("42"));

    struct NumberCase {
        QVariant value;
        double player;
        std::optional<double> configurator;
    };
    // A null value is 0 in both programs, but empty text is not null, and the Configurator finds
    // no number in it. For "12abc" the player takes the leading 12, while the Configurator gives
    // no value instead of part of one.
    const NumberCase cases[] = {
        {QVariant(), 0, 0},
        {QStringLiteral("12abc"), 12, std::nullopt},
        {QStringLiteral("abc"), 0, std::nullopt},
        {QStringLiteral("12"), 12, 12},
        {QStringLiteral(" -3.5"), -3.5, -3.5},
        {QStringLiteral(""), 0, std::nullopt},
        {QVariant(qlonglong(7)), 7, 7},
    };
    for (const NumberCase& c : cases) {
        EXPECT_DOUBLE_EQ(NullToNumberPlayer(c.value), c.player) << c.value.toString().toStdString();
        EXPECT_EQ(NullToNumberConfigurator(c.value), c.configurator) << c.value.toString().toStdString();
    }
    ProfileScope configurator(VelmoraProgram::Configurator);
    // The shared function returns a plain double, so the Configurator's missing value turns into 0
    // here, where the player would give 12.
    EXPECT_DOUBLE_EQ(NullToNumber(QStringLiteral("12abc")), 0.0);
    EXPECT_EQ(NullToString(QStringLiteral(" y ")), QStringLiteral("y"));
}

// A text's number as a whole: whole numbers and decimals alike, blanks
// around them ignored, 0 for anything else.
TEST(TextHelpers, TextToNumberReadsTheWholeText)
{
    // Twenty nines do not fit a 64-bit integer and must still be read as a number, about 1e20.
    // "inf" and "nan" give 0 although they are valid floating-point spellings, so callers get a
    // finite value for them.
    const std::pair<QString, double> cases[] = {
        {QStringLiteral("205"), 205},      {QStringLiteral(" 205 "), 205},  {QStringLiteral("-7"), -7},
        {QStringLiteral("+8"), 8},         {QStringLiteral("007"), 7},      {QStringLiteral("3.5"), 3.5},
        {QStringLiteral("1e3"), 1000},     {QStringLiteral(""), 0},         {QString(), 0},
        {QStringLiteral("12abc"), 0},      {QStringLiteral("abc"), 0},      {QStringLiteral("inf"), 0},
        {QStringLiteral("nan"), 0},        {QStringLiteral("99999999999999999999"), 1e20},
    };
    for (const auto& [text, number] : cases)
        EXPECT_DOUBLE_EQ(TextToNumber(text), number) << text.toStdString();
}

TEST(TextHelpers, IfEmptyAndControls)
{
    EXPECT_EQ(IfEmpty(QString(), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(IfEmpty(QStringLiteral("v"), QStringLiteral("d")), QStringLiteral("v"));
    // The QVariant form replaces empty text but lets a null value through. The next check needs a
    // string that is empty without being null, hence the QLatin1String.
    EXPECT_TRUE(IfEmpty(QVariant(), QVariant(QStringLiteral("d"))).isNull());
    EXPECT_EQ(IfEmpty(QVariant(QString(QLatin1String(""))), QVariant(QStringLiteral("d"))).toString(), QStringLiteral("d"));

    QWidget plain;
    QWidget member;
    // A widget counts as a member of a control array when its "Index" property is 0 or more. A
    // missing property, a negative index and a null pointer all mean that it is not.
    member.setProperty("Index", 0);
    QWidget negative;
    negative.setProperty("Index", -1);
    EXPECT_FALSE(IsControlArray(&plain));
    EXPECT_TRUE(IsControlArray(&member));
    EXPECT_FALSE(IsControlArray(&negative));
    EXPECT_FALSE(IsControlArray(nullptr));
    // The result repeats the requested state, so false after hiding is not a failure.
    EXPECT_TRUE(SetVisible(&plain, true));
    EXPECT_FALSE(plain.isHidden());
    EXPECT_FALSE(SetVisible(&plain, false));
    EXPECT_TRUE(plain.isHidden());
}

TEST(TimeHelpers, SecondsToTimeInBothPrograms)
{
    // The programs differ only for 0 and negative times, where the Configurator shows nothing.
    // Hours appear from 3600 on, and the minutes then take two digits: 3725 is 1 hour, 2 minutes
    // and 5 seconds, so "1:02:05".
    const struct {
        qint32 seconds;
        const char* player;
        const char* configurator;
    } cases[] = {
        {0, "0:00", ""}, {-5, "0:00", ""}, {5, "0:05", "0:05"}, {59, "0:59", "0:59"}, {60, "1:00", "1:00"},
        {754, "12:34", "12:34"}, {3599, "59:59", "59:59"}, {3600, "1:00:00", "1:00:00"},
        {3725, "1:02:05", "1:02:05"}, {36061, "10:01:01", "10:01:01"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SecondsToTimePlayer(c.seconds), QString::fromLatin1(c.player)) << c.seconds;
        EXPECT_EQ(SecondsToTimeConfigurator(c.seconds), QString::fromLatin1(c.configurator)) << c.seconds;
    }
    EXPECT_EQ(SecondsToTime(0), QStringLiteral("0:00"));
    ProfileScope configurator(VelmoraProgram::Configurator);
    EXPECT_EQ(SecondsToTime(0), QString());
}

TEST(PathHelpers, QualifyFolderAndFileExists)
{
    // A separator is added only if the path does not already end in one, so an empty path turns
    // into the root folder.
    ExpectAll("QualifyPath", QualifyPath, {{"/music", "/music/"}, {"/music/", "/music/"}, {"", "/"}});
    ExpectAll("GetFolderFromPathPlayer", GetFolderFromPathPlayer,
              {{"/music/a/song.mp3", "/music/a/"}, {"song.mp3", ""}, {"/music/", "/music/"}});
    // Without a separator in the path, the Configurator returns the whole text where the player
    // returns none, so only the player's empty result can be read as "no folder".
    ExpectAll("GetFolderFromPathConfigurator", GetFolderFromPathConfigurator,
              {{"/music/a/song.mp3", "/music/a/"}, {"song.mp3", "song.mp3"}});

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.txt"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Nothing was written, so the file has no bytes, and it must still count as existing.
    f.close();
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(dir.path()));
    EXPECT_FALSE(FileExists(dir.filePath(QStringLiteral("missing.txt"))));
    EXPECT_FALSE(FileExists(QString()));
    // A FIFO is no file to open: asking must not wait for a writer.
    const QString fifo = dir.filePath(QStringLiteral("pipe.jpg"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(FileExists(fifo));
}

TEST(AlbumNameSimplifiers, ReplacementTables)
{
    // Removing the hyphen from "a  -  b" leaves four blanks, which come back as two: runs of
    // blanks get shorter but do not always shrink to one.
    ExpectAll("RemovePunctuation", RemovePunctuation,
              {{"Hello, World! (Live) - Vol. 2?", "Hello World Live Vol 2"}, {"a  -  b", "a  b"}, {"", ""}});
    ExpectAll("PunctuationToSpaces", PunctuationToSpaces, {{"a.b,c?d!e-f", "a b c d e f"}, {" x. ", "x"}});
    // Only a digit followed by a blank is replaced. In "10 Years" that is the 0 alone, and in
    // "Blink 182" no digit qualifies.
    ExpectAll("DigitsToWords", DigitsToWords, {{"3 Doors Down", "Three Doors Down"}, {"10 Years", "1Zero Years"}, {"Blink 182", "Blink 182"}});
    // Number words are replaced inside other words and at the end of the text too, so this does
    // not exactly reverse DigitsToWords.
    ExpectAll("WordsToDigits", WordsToDigits, {{"Maroon Five", "Maroon 5"}, {"SomeOne", "Some1"}, {"Zero Seven", "0 7"}});
    // The abbreviation is expanded only when a blank follows it, which leaves "Vol.2" alone.
    ExpectAll("ExpandAbbreviations", ExpandAbbreviations, {{"Hits Vol. 2 & More", "Hits Volume 2 And More"}, {"Vol.2", "Vol.2"}});
    // Every occurrence is removed and the ends are trimmed. With nothing to remove, only the
    // trimming remains.
    EXPECT_EQ(RemoveText(QStringLiteral("The Best Of The Doors"), QStringLiteral("The ")), QStringLiteral("Best Of Doors"));
    EXPECT_EQ(RemoveText(QStringLiteral(" abc "), QString()), QStringLiteral("abc"));
    // The match is on letters and not on whole words, so the start of "Andrew" is replaced as
    // well.
    ExpectAll("AndToAmpersand", AndToAmpersand, {{"Simon And Garfunkel", "Simon & Garfunkel"}, {"Andrew", "&rew"}});
    ExpectAll("AmpersandToPlus", AmpersandToPlus, {{"Rock & Roll ", "Rock + Roll"}});
    ExpectAll("RemoveSoundtrackWord", RemoveSoundtrackWord, {{"Titanic Soundtrack", "Titanic"}, {"Soundtracks Of Life", "Soundtrack Of Life"}});
    // The blank before the word goes with it, which joins the title directly to "Various Artists".
    ExpectAll("SoundtrackToVariousArtists", SoundtrackToVariousArtists,
              {{"Titanic Soundtrack", "TitanicVarious Artists"}, {"Soundtracks", "Various Artists"}});
    // The longest group is replaced first, so "IIII" becomes "3I" and not "22". Blanks at the end
    // are kept.
    ExpectAll("RomanToDigits", RomanToDigits, {{"Rocky III", "Rocky 3"}, {"Rocky II ", "Rocky 2 "}, {"IIII", "3I"}});
    // Each digit is converted by itself and 0 has no Roman form: 2, 0, 2, 3 give II, 0, II, III,
    // written together as "II0IIIII".
    ExpectAll("DigitsToRoman", DigitsToRoman, {{"Part 2", "Part II"}, {"2023 ", "II0IIIII "}});
}

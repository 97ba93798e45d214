#include "configurator/library/BlankTags.h"

#include "common/TextHelpers.h"

#include "configurator/library/BuildState.h"

#include "common/ErrorReport.h"
#include "platform/TagFile.h"

#include <algorithm>
#include <vector>

namespace {

enum class Field { Artist, Title, Album, Track };

struct Token {
    qsizetype position; // 1-based, as the pattern is read
    Field field;
    QString separator;
};

QString& ValueOf(BlankTagValues& v, Field f)
{
    switch (f) {
    case Field::Artist: return v.artist;
    case Field::Title: return v.title;
    case Field::Album: return v.album;
    default: return v.track;
    }
}

// The tokens present, in pattern order, each with the text up to the next.
std::vector<Token> Tokens(const QString& pattern)
{
    std::vector<Token> tokens;
    const std::pair<const char*, Field> names[] = {
        {"%A", Field::Artist}, {"%T", Field::Title}, {"%B", Field::Album}, {"%K", Field::Track}};
    for (const auto& [name, field] : names) {
        const qsizetype at = pattern.indexOf(QLatin1String(name));
        if (at >= 0)
            tokens.push_back({at + 1, field, {}});
    }
    std::stable_sort(tokens.begin(), tokens.end(),
                     [](const Token& a, const Token& b) { return a.position < b.position; });
    for (size_t i = 0; i + 1 < tokens.size(); ++i) {
        const qsizetype from = tokens[i].position + 2; // 1-based start of the separator
        tokens[i].separator = pattern.mid(from - 1, tokens[i + 1].position - from);
    }
    return tokens;
}

QString& LastReportedPattern()
{
    static QString pattern;
    return pattern;
}

} // namespace

BlankTagFields FieldsToFill(const QString& artist, const QString& title, const QString& album)
{
    const bool a = artist.isEmpty();
    const bool t = title.isEmpty();
    const bool b = album.isEmpty();
    BlankTagFields f;
    f.artist = a;
    f.title = t;
    f.album = b;
    f.track = a && t && b;
    return f;
}

std::optional<BlankTagValues> ParsePathByPattern(const QString& path, const QString& pattern,
                                                 const BlankTagValues& current)
{
    // A "\" in the pattern stands for a folder boundary, which is "/" here.
    QString form = pattern;
    form.replace(QLatin1Char('\\'), QLatin1Char('/'));
    std::vector<Token> tokens = Tokens(form);
    if (tokens.empty())
        return std::nullopt;

    QString name = path;
    if (name.right(4).compare(QLatin1String(".mp3"), Qt::CaseInsensitive) == 0)
        name.chop(4);

    int levels = 1;
    for (const Token& t : tokens)
        if (!t.separator.isEmpty() && TrimBlanks(t.separator) == QLatin1String("/"))
            ++levels;

    // Back over as many path components as the pattern covers (1-based
    // positions, counted from 1).
    qsizetype position = name.size();
    for (int level = 0; level < levels; ++level) {
        const qsizetype from = position - 2; // 1-based start of the backward search
        const qsizetype slash = from >= 1 ? name.lastIndexOf(QLatin1Char('/'), from - 1) : -1;
        position = slash + 2; // the character after the "/" (1 when there is none)
    }

    BlankTagValues values = current;
    for (const Token& t : tokens) {
        QString& value = ValueOf(values, t.field);
        qsizetype end = 0; // 1-based position where the value ends (exclusive)
        if (t.separator.isEmpty()) {
            end = name.size() + 1;
        } else {
            const qsizetype at = name.indexOf(t.separator, position - 1);
            if (at < 0) {
                position += value.size() + t.separator.size();
                continue; // no value: the field keeps its own
            }
            end = at + 1 == position ? name.size() + 1 : at + 1;
        }
        value = TrimBlanks(name.mid(position - 1, end - position));
        position += value.size() + t.separator.size();
    }
    if (values.track == QLatin1String("255"))
        values.track = QStringLiteral("0");
    return values;
}

void TagFromFilename(Id3TagComponent& tag, const QString& path, QString& artist, QString& title, QString& album,
                     QString& track, const BlankTagFields& fields, const QString& pattern)
{
    if (path.isEmpty() || pattern.isEmpty() || !fields.Any())
        return;
    const auto parsed = ParsePathByPattern(path, pattern, {artist, title, album, track});
    if (!parsed) {
        // Said once per pattern, not once per file of the build.
        if (LastReportedPattern() != pattern) {
            LastReportedPattern() = pattern;
            ShowErrorMessage(UnexpectedFatalErrorMessage(), QStringLiteral("modGlobalConfig"),
                             QStringLiteral("TagFromFilename"), 5,
                             QStringLiteral("The blank tag format \"%1\" holds none of %A, %B, %T and %K.").arg(pattern));
        }
        return;
    }
    if (fields.artist)
        artist = parsed->artist;
    if (fields.album)
        album = parsed->album;
    if (fields.title)
        title = parsed->title;
    if (fields.track)
        track = parsed->track;
    const bool writeArtist = fields.artist && !artist.isEmpty();
    const bool writeAlbum = fields.album && !album.isEmpty();
    const bool writeTitle = fields.title && !title.isEmpty();
    const bool writeTrack = fields.track && !track.isEmpty();

    // Each tag version is set and saved on its own: a save reloads the file,
    // which drops what was set for the other version and not yet saved.
    if (writeArtist) {
        tag.SetFrameText(QString::fromLatin1(id3::kArtist), artist);
        tag.SetFrameText(QString::fromLatin1(id3::kBand), artist);
    }
    if (writeAlbum)
        tag.SetFrameText(QString::fromLatin1(id3::kAlbum), album);
    if (writeTitle)
        tag.SetFrameText(QString::fromLatin1(id3::kTitle), title);
    if (writeTrack)
        tag.SetFrameText(QString::fromLatin1(id3::kTrack), track);
    tag.SaveTagV2(path);

    if (writeArtist)
        tag.SetV1Artist(artist);
    if (writeAlbum)
        tag.SetV1Album(album);
    if (writeTitle)
        tag.SetV1Title(title);
    if (writeTrack) {
        bool ok = false;
        const int number = track.trimmed().toInt(&ok);
        if (ok && number >= 0 && number <= 255)
            tag.SetV1Track(number);
    }
    tag.SaveTagV1(path);
}

void FillBlankTags(Id3TagComponent& tag, const QString& path, QString& artist, QString& title, QString& album,
                   QString& track)
{
    if (!gblnUpdateBlankTags)
        return;
    const BlankTagFields fields = FieldsToFill(artist, title, album);
    if (!fields.Any())
        return;
    TagFromFilename(tag, path, artist, title, album, track, fields, gstrBlankTagFormat);
}

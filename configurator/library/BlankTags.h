#pragma once
// Blank-tag filling: empty artist, title, album and track fields of an MP3
// are parsed out of its path by the operator's pattern ("%A" artist, "%B"
// album, "%T" title, "%K" track, "\" or "/" a folder boundary, other text a
// literal separator) and written back into its tag.
#include <QString>
#include <optional>

class Id3TagComponent;

// The window's explanation of the pattern, beside its text box.
inline constexpr const char* kBlankTagFormatHint =
    "%A - Artist         %B - Album  %T - Title            %K - Track #   \\  -   Folder   ";

// Which fields a fill may change.
struct BlankTagFields {
    bool artist = false;
    bool title = false;
    bool album = false;
    bool track = false;
    bool Any() const { return artist || title || album || track; }
};

// The fields to fill for the blank ones among artist, title and album
// (track only when all three are blank).
BlankTagFields FieldsToFill(const QString& artist, const QString& title, const QString& album);

// The values the pattern gives for a path; a field the pattern does not
// reach keeps its value. Nothing when the pattern holds no token.
struct BlankTagValues {
    QString artist;
    QString title;
    QString album;
    QString track;
};
std::optional<BlankTagValues> ParsePathByPattern(const QString& path, const QString& pattern,
                                                 const BlankTagValues& current);

// Parses the path and, for each field to fill that got a value, sets it in
// `tag` (ID3v1 field and ID3v2 frames) and saves both tag versions through
// that same object, the one the build has open for the file. The caller's
// values of those fields take the parsed values. A pattern without a token
// is reported once per pattern and changes nothing.
void TagFromFilename(Id3TagComponent& tag, const QString& path, QString& artist, QString& title, QString& album,
                     QString& track, const BlankTagFields& fields, const QString& pattern);

// The build's step: nothing unless gblnUpdateBlankTags is set; otherwise
// fills the blank fields with gstrBlankTagFormat as the pattern.
void FillBlankTags(Id3TagComponent& tag, const QString& path, QString& artist, QString& title, QString& album,
                   QString& track);

/*
 * Answers questions about a media file's ID3 tag. Each call opens the file anew and keeps nothing,
 * so fetching both title and text of a comment opens it twice. A failed open short-circuits the
 * condition before the tag's contents are asked for.
 */
#include "common/TagProbes.h"

#include "common/TextHelpers.h"

#include "platform/TagFile.h"

namespace {

enum class CommentPart { Description, Text };

QString FirstComment(const QString& path, CommentPart part)
{
    Id3TagComponent tag; // one instance per probe, released at once
    if (!tag.OpenTagFile(path, true) || tag.Comments().Count() < 1)
        return {};
    // Item counts from 1.
    const Id3Comment first = tag.Comments().Item(1);
    return TrimBlanks(part == CommentPart::Description ? first.Description() : first.Text());
}

} // namespace

bool HasComment(const QString& path)
{
    Id3TagComponent tag;
    return tag.OpenTagFile(path, true) && tag.Comments().Count() >= 1;
}

QString GetCommentTitle(const QString& path)
{
    return FirstComment(path, CommentPart::Description);
}

QString GetCommentText(const QString& path)
{
    return FirstComment(path, CommentPart::Text);
}

bool HasLyrics(const QString& path)
{
    Id3TagComponent tag;
    return tag.OpenTagFile(path, true) && !TrimBlanks(tag.GetFrameText(id3::kLyrics)).isEmpty();
}

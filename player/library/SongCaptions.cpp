/*
 * Turns stored artist names and fields into the form the screens show.
 */
#include "player/library/SongCaptions.h"

#include "common/TextHelpers.h"

QString DisplayArtist(const QString& storedArtist, bool reverseNames)
{
    const qsizetype comma = storedArtist.indexOf(QStringLiteral(", "));
    if (!reverseNames || comma < 0)
        return storedArtist;
    // In "Lanterns, The" the comma is at 8, so "The" starts at 10; a later ", " stays in place.
    return storedArtist.mid(comma + 2) + QLatin1Char(' ') + storedArtist.left(comma);
}

QString PrepareCaption(const QString& field, bool useAllCaps)
{
    const QString caption = FormatCaption(field);
    return useAllCaps ? caption.toUpper() : caption;
}

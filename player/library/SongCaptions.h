#pragma once
// How a song's fields read on the screens: every screen and the queue show
// artists and captions through these.
#include <QString>

// The artist as shown: with ReverseNames, "Lanterns, The" reads "The Lanterns".
QString DisplayArtist(const QString& storedArtist, bool reverseNames);
// A field prepared for a caption: FormatCaption, then upper case with UseAllCaps.
QString PrepareCaption(const QString& field, bool useAllCaps);

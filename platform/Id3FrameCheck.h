#pragma once
// A look at an MP3's ID3v2 frame headers before the tag parser reads it.
// The parser inflates a compressed frame to whatever size the frame
// declares, so a small file can ask for gigabytes; such tags are refused.
#include <QString>

// Largest picture-like frame (APIC, GEOB, PRIV) and largest other frame a
// tag may hold.
inline constexpr qint64 kMaxBinaryFrameBytes = 16 * 1024 * 1024;
inline constexpr qint64 kMaxTextFrameBytes = 4 * 1024 * 1024;

// Why the ID3v2 tag at the start of `path` must not be parsed (a compressed
// or encrypted frame, a frame or tag over the limits); empty when it may,
// or when the file has no ID3v2 tag.
QString Id3v2TagProblem(const QString& path);
// The same through a descriptor open on the file (its offset is left alone).
QString Id3v2TagProblem(int fd);

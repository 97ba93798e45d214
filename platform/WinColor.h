#pragma once
// Colours are stored as Windows colour numbers: red + 256 * green + 65536 * blue.
#include <QColor>
#include <QtGlobal>

inline QColor FromWinColor(qint64 value)
{
    const auto v = static_cast<quint32>(value);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

inline qint64 ToWinColor(const QColor& colour)
{
    return qint64(colour.red()) + 256 * qint64(colour.green()) + 65536 * qint64(colour.blue());
}

// Packs the three channels as R + 256*G + 65536*B.
constexpr qint64 WinRgb(int red, int green, int blue)
{
    return qint64(red & 0xFF) + 256 * qint64(green & 0xFF) + 65536 * qint64(blue & 0xFF);
}

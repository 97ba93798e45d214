#pragma once
// Layouts are designed on a 1024x768 canvas in twips; 15 twips make one pixel.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cmath>

constexpr int kTwipsPerPixel = 15;

// Rounds half to even.
inline int TwipsToPixels(int twips)
{
    return static_cast<int>(std::nearbyint(double(twips) / kTwipsPerPixel));
}

inline int PixelsToTwips(int pixels)
{
    return pixels * kTwipsPerPixel;
}

// Geometry given as design numbers (left, top, width, height in twips).
inline QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

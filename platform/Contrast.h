#pragma once
// Text that reads on its background. A colour rule of the design can put
// text on a background of nearly the same lightness (black text on the
// Classic skin's dark scroll-bar colour); the text then takes a colour that
// stands out. The measure is WCAG's contrast ratio, and 4.5:1 is its
// minimum for normal text.
#include <QColor>

inline constexpr double kMinimumContrast = 4.5;

// WCAG's relative luminance (0 black .. 1 white) and contrast ratio (1..21).
double RelativeLuminance(const QColor& colour);
double ContrastRatio(const QColor& a, const QColor& b);

// The colour a text takes on `background`: `wanted` when it reads, else the
// skin's text colour when that reads, else black or white, whichever
// stands further from the background.
QColor LegibleTextColor(const QColor& wanted, const QColor& background, const QColor& skinText);

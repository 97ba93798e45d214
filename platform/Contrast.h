#pragma once
// Text that reads on its background. A skin's colours can put text on a
// background of nearly the same lightness (black text on the Classic skin's
// dark scroll-bar colour); the text then takes a colour that stands out.
// Contrast is (L1 + 0.05) / (L2 + 0.05) of the lighter and darker colours'
// relative luminance L (0.2126 R + 0.7152 G + 0.0722 B of the linearised sRGB
// channels); text reads at 4.5:1 or more.
#include <QColor>

inline constexpr double kMinimumContrast = 4.5;
// A text shadow stands apart from its text at 3:1, the ratio that marks
// out graphic detail.
inline constexpr double kMinimumShadowContrast = 3.0;

// Relative luminance (0 black .. 1 white) and contrast ratio (1..21), as above.
double RelativeLuminance(const QColor& colour);
// The same of a picture's pixel (its alpha not read), without a power per call.
double PixelLuminance(QRgb pixel);
double ContrastRatio(const QColor& a, const QColor& b);

// The colour a text takes on `background`: `wanted` when it reads, else the
// skin's text colour when that reads, else black or white, whichever
// stands further from the background.
QColor LegibleTextColor(const QColor& wanted, const QColor& background, const QColor& skinText);

// A text that keeps its colour on a background it may not read on (a skin's
// picture under a dialog's texts) gets a plate laid under it: black under a
// light text, white under a dark one. Plates aim a little above the minimum,
// so that the painting's rounding never takes a text below it.
inline constexpr double kPlateContrast = 5.0;

// Whether a text colour stands further from black than from white (a
// plate under it is black).
bool IsLightText(const QColor& text);
// The plate under `text`, as transparent as it can be (its alpha) while the
// text reads at kPlateContrast on `background` seen through it; fully
// transparent where the text reads already. Over a picture, pass its colour
// that the plate must darken most: the lightest beneath a light text, the
// darkest beneath a dark one.
QColor PlateUnderText(const QColor& text, const QColor& background);
// `background` seen through `plate` (a colour with its alpha).
QColor ThroughPlate(const QColor& plate, const QColor& background);

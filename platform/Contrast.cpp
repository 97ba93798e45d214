/*
 * Measures how far two colours stand apart in lightness and picks or builds colours that keep text
 * readable. Each sRGB channel is linearised and weighted into a luminance, and two luminances give
 * a ratio that the text and plate choices compare with fixed limits. Plates are judged as blended
 * over the background, so their alpha counts.
 */
#include "platform/Contrast.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

double Linear(double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

double Luminance(double red, double green, double blue) { return 0.2126 * red + 0.7152 * green + 0.0722 * blue; }

} // namespace

double RelativeLuminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return Luminance(Linear(rgb.redF()), Linear(rgb.greenF()), Linear(rgb.blueF()));
}

double PixelLuminance(QRgb pixel)
{
    // Looked up: a picture's every pixel is weighed.
    static const std::array<double, 256> linear = [] {
        std::array<double, 256> table{};
        for (int v = 0; v < 256; ++v)
            table[std::size_t(v)] = Linear(v / 255.0);
        return table;
    }();
    return Luminance(linear[std::size_t(qRed(pixel))], linear[std::size_t(qGreen(pixel))],
                     linear[std::size_t(qBlue(pixel))]);
}

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor LegibleTextColor(const QColor& wanted, const QColor& background, const QColor& skinText)
{
    if (ContrastRatio(wanted, background) >= kMinimumContrast)
        return wanted;
    if (skinText.isValid() && ContrastRatio(skinText, background) >= kMinimumContrast)
        return skinText;
    // The ratios of one colour against black and against white multiply to 21, so the better of
    // the two is at least about 4.58, above kMinimumContrast.
    const QColor black(Qt::black), white(Qt::white);
    return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

bool IsLightText(const QColor& text) { return ContrastRatio(text, Qt::black) >= ContrastRatio(text, Qt::white); }

QColor ThroughPlate(const QColor& plate, const QColor& background)
{
    const QColor p = plate.toRgb(), b = background.toRgb();
    const int a = p.alpha();
    // Adding 127 rounds to the nearest value: over 0, under 200 and a 128 give (0 + 25400 + 127) /
    // 255 = 100.
    const auto mix = [a](int over, int under) { return (over * a + under * (255 - a) + 127) / 255; };
    return QColor(mix(p.red(), b.red()), mix(p.green(), b.green()), mix(p.blue(), b.blue()));
}

QColor PlateUnderText(const QColor& text, const QColor& background)
{
    QColor plate = IsLightText(text) ? QColor(Qt::black) : QColor(Qt::white);
    // Alpha climbs from 0, so the first plate that passes is the most transparent one.
    for (int alpha = 0; alpha < 255; ++alpha) {
        plate.setAlpha(alpha);
        if (ContrastRatio(text, ThroughPlate(plate, background)) >= kPlateContrast)
            return plate;
    }
    plate.setAlpha(255);
    return plate;
}

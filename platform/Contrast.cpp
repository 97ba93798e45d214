#include "platform/Contrast.h"

#include <algorithm>
#include <cmath>

double RelativeLuminance(const QColor& colour)
{
    const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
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
    const QColor black(Qt::black), white(Qt::white);
    return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

bool IsLightText(const QColor& text) { return ContrastRatio(text, Qt::black) >= ContrastRatio(text, Qt::white); }

QColor ThroughPlate(const QColor& plate, const QColor& background)
{
    const QColor p = plate.toRgb(), b = background.toRgb();
    const int a = p.alpha();
    const auto mix = [a](int over, int under) { return (over * a + under * (255 - a) + 127) / 255; };
    return QColor(mix(p.red(), b.red()), mix(p.green(), b.green()), mix(p.blue(), b.blue()));
}

QColor PlateUnderText(const QColor& text, const QColor& background)
{
    QColor plate = IsLightText(text) ? QColor(Qt::black) : QColor(Qt::white);
    for (int alpha = 0; alpha < 255; ++alpha) {
        plate.setAlpha(alpha);
        if (ContrastRatio(text, ThroughPlate(plate, background)) >= kPlateContrast)
            return plate;
    }
    plate.setAlpha(255);
    return plate;
}

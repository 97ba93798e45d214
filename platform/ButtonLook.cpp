/*
 * Hashes the face-changing fields of a ButtonLook into one cache key, and converts between its
 * border-effect fields and a shown width of 0 to 3. The two width functions are inverses within
 * that range: ApplyBorderWidth(look, 1) stores factor 4, which BorderWidthFromLook reads back as
 * 1.
 */
#include "platform/ButtonLook.h"

#include <functional>

namespace {

void Mix(std::size_t& seed, std::size_t value)
{
    // Shifting the running seed makes the result depend on order, so swapping two colours gives a
    // different key.
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

template <typename T>
void MixValue(std::size_t& seed, const T& value)
{
    Mix(seed, std::hash<T>{}(value));
}

} // namespace

std::size_t SurfaceCacheKey(const ButtonLook& look)
{
    std::size_t seed = 0;
    // A field that changes the drawn face has to be folded in here, otherwise a face cached for
    // its old value would be reused.
    for (int v : {look.shape, look.roundness, look.surface, look.spotlightOffsetY, look.specialEffect,
                  look.specialEffectFactor, look.smoothEdges, look.textureMode, look.textureBevelFactor,
                  look.textureLightIntensity})
        MixValue(seed, v);
    MixValue(seed, look.useAntialiasing);
    for (qint64 c : {look.backColor, look.backColorFocus, look.backColorMouseOver, look.backColorPressed,
                     look.backColorContainer, look.backColorDisabled, look.highlightColor})
        MixValue(seed, c);
    MixValue(seed, look.texture.toStdU16String());
    return seed;
}

int BorderWidthFromLook(const ButtonLook& look)
{
    if (look.specialEffect != 1)
        return 0;
    switch (look.specialEffectFactor) {
    case 2: return 3;
    case 3: return 2;
    case 4: return 1;
    default: return 0;
    }
}

void ApplyBorderWidth(ButtonLook& look, int borderWidth)
{
    switch (borderWidth) {
    case 0:
        look.specialEffect = 0;
        look.useAntialiasing = false;
        break;
    case 1:
    case 2:
    case 3:
        look.specialEffect = 1;
        look.specialEffectFactor = 5 - borderWidth; // the wider border has the smaller factor
        look.smoothEdges = 0;
        look.useAntialiasing = true;
        break;
    default:
        break; // any other width leaves the border as it was
    }
}

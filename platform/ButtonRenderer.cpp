/*
 * Draws skinned buttons into images in two stages. RenderButtonFace supplies the bare face for a
 * look, size, state and pixel ratio from a process-wide cache, and PaintFace builds it in layers
 * when it is absent: container, shadow, bezel, fill or texture, lighting, state tint, outline.
 * RenderButtonImage then lays the picture and caption over that face on each call, so neither is
 * part of the cached result. Outlines come from ButtonShapePath, which keeps bezel, bevel, clip
 * and rim in the same shape.
 */
#include "platform/ButtonRenderer.h"

#include "platform/ButtonImages.h"
#include "platform/Contrast.h"
#include "platform/WinColor.h"

#include <QCache>
#include <QDateTime>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// Clamped because callers pass products of strengths and boosts, which need not stay within 0..1.
QColor WithAlpha(QColor c, double alpha)
{
    c.setAlphaF(std::clamp(alpha, 0.0, 1.0));
    return c;
}

QColor White(double alpha) { return WithAlpha(Qt::white, alpha); }
QColor Black(double alpha) { return WithAlpha(Qt::black, alpha); }

// Linear blend: t = 0 gives a, t = 1 gives b. Alpha is not carried over, so the result is opaque.
QColor Mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// lighter()/darker() do nothing useful on black; lift pure dark colours first
// so that gradients stay visible on every base.
QColor Light(const QColor& c, int percent)
{
    // lighter() multiplies the brightness, so black would stay black. Here 140 percent mixes in
    // (140 - 100) / 400 = 0.1 of white instead.
    if (c.value() < 24)
        return Mix(c, Qt::white, (percent - 100) / 400.0);
    return c.lighter(percent);
}

// The percentage divides the brightness: 125 leaves 80 percent of it, 100 leaves the colour
// unchanged.
QColor Dark(const QColor& c, int percent) { return c.darker(percent); }

// Pixels of the bezel drawn by the border effect: factor 2 thick .. 4 thin.
double BezelWidth(const ButtonLook& look, QSizeF size)
{
    if (look.specialEffect != 1)
        return 0;
    // The lower limit also keeps the division below away from zero.
    const int factor = std::clamp(look.specialEffectFactor, 1, 8);
    const double scale = std::clamp(std::min(size.width(), size.height()) / 40.0, 0.75, 2.0);
    // With a shorter side of 40 the scale is 1, so factors 2, 3 and 4 give 4, 3 and 2 pixels.
    // Small buttons stop at scale 0.75 and large ones at 2, and a bezel that is switched on is at
    // least one pixel wide.
    return std::max(1.0, std::round(8.0 / factor * scale));
}

QRectF Inset(const QRectF& r, double d) { return r.adjusted(d, d, -d, -d); }

// The corner radius shrinks with the inset so that inner and outer corners stay concentric:
// roundness 8 inset by 3 gives 5. Past zero the corner is square.
int InsetRoundness(const ButtonLook& look, double by)
{
    return std::max(0, int(std::lround(look.roundness - by)));
}

// The face outline moved inwards by inset. An inset of half the shorter side or more leaves no
// area, and ButtonShapePath then returns an empty path.
QPainterPath FacePath(const ButtonLook& look, const QRectF& rect, double inset)
{
    return ButtonShapePath(look.shape, Inset(rect, inset), InsetRoundness(look, inset));
}

// --- base fills ---------------------------------------------------------

void FillGradient(QPainter& p, const QPainterPath& path, const QRectF& r, Qt::Orientation o,
                  std::initializer_list<std::pair<double, QColor>> stops)
{
    // The gradient runs across r rather than the path's own bounds, so a path smaller than r shows
    // just its part of the ramp.
    QLinearGradient g = o == Qt::Vertical ? QLinearGradient(r.topLeft(), r.bottomLeft())
                                          : QLinearGradient(r.topLeft(), r.topRight());
    for (const auto& [at, colour] : stops)
        g.setColorAt(at, colour);
    p.fillPath(path, g);
}

// Paints the untextured face for each surface from the base colour c. Highlights, bevels and rims
// are not drawn here; DrawLighting adds them afterwards, for textured faces too.
void FillBase(QPainter& p, const QPainterPath& face, const QRectF& r, const ButtonLook& look, const QColor& c,
              bool pressed)
{
    const Qt::Orientation v = Qt::Vertical;
    switch (look.surface) {
    case kSurfaceFlat:
        p.fillPath(face, c);
        break;
    case kSurfaceRaised:
        FillGradient(p, face, r, v, {{0, Light(c, 112)}, {1, Dark(c, 112)}});
        break;
    case kSurfaceSunken:
        FillGradient(p, face, r, v, {{0, Dark(c, 125)}, {1, Dark(c, 104)}});
        break;
    case kSurfaceSoft:
        FillGradient(p, face, r, v, {{0, Light(c, 110)}, {0.6, c}, {1, Dark(c, 108)}});
        break;
    case kSurfaceVertical:
        FillGradient(p, face, r, v, {{0, Light(c, 140)}, {1, Dark(c, 140)}});
        break;
    case kSurfaceHorizontal:
        FillGradient(p, face, r, Qt::Horizontal, {{0, Light(c, 140)}, {1, Dark(c, 150)}});
        break;
    case kSurfaceBrushed:
        FillGradient(p, face, r, v,
                     {{0, Light(c, 135)}, {0.35, Light(c, 112)}, {0.55, Dark(c, 108)}, {1, Light(c, 118)}});
        break;
    case kSurfaceChrome:
        // The stops at 0.46 and 0.5 lie close together, so light turns to dark within 4 percent of
        // the height and reads as a hard horizon line.
        FillGradient(p, face, r, v,
                     {{0, Light(c, 185)}, {0.46, Light(c, 125)}, {0.5, Dark(c, 170)}, {0.78, Dark(c, 115)},
                      {1, Light(c, 160)}});
        break;
    case kSurfacePillow: {
        // The centre is lifted by 18 percent of the height so the light seems to come from above.
        // The radius follows the longer side, which lets the dark edge reach the ends of a wide
        // button.
        QRadialGradient g(r.center() - QPointF(0, r.height() * 0.18), std::max(r.width(), r.height()) * 0.62);
        g.setColorAt(0, Light(c, 150));
        g.setColorAt(0.7, c);
        g.setColorAt(1, Dark(c, 135));
        p.fillPath(face, g);
        break;
    }
    case kSurfaceConcave:
        FillGradient(p, face, r, v, {{0, Dark(c, 140)}, {0.5, c}, {1, Light(c, 135)}});
        break;
    case kSurfaceGel: {
        QColor s = c;
        // Greys have no hue and report a negative one, so 0 is used; their saturation is zero, so
        // they stay grey. The caps hold the raised saturation and brightness inside the valid
        // range.
        s.setHsvF(c.hsvHueF() < 0 ? 0 : c.hsvHueF(), std::min(1.0f, c.hsvSaturationF() * 1.25f),
                  std::min(1.0f, c.valueF() * 1.05f));
        FillGradient(p, face, r, v, {{0, Dark(s, 125)}, {0.55, s}, {1, Light(s, 125)}});
        break;
    }
    case kSurfaceNeon:
        // The base colour keeps a share of 18 percent at the top and 10 percent at the bottom, so
        // the face is nearly black and the rim carries the colour.
        FillGradient(p, face, r, v, {{0, Mix(c, QColor(10, 12, 16), 0.82)}, {1, Mix(c, QColor(4, 5, 8), 0.9)}});
        break;
    case kSurfaceGlass:
    default:
        FillGradient(p, face, r, v, {{0, Light(c, 118)}, {0.5, c}, {1, Dark(c, 135)}});
        break;
    }
    if (pressed) // a pressed face sits lower: darker overall
        p.fillPath(face, Black(0.12));
}

void DrawTexture(QPainter& p, const QPainterPath& face, const QRectF& r, const QImage& texture, int mode)
{
    p.save();
    // Intersecting keeps a clip the caller may have set, and the save and restore around it drop
    // this one again.
    p.setClipPath(face, Qt::IntersectClip);
    switch (mode) {
    case kTextureTile:
        // The tiles are counted from the painter's origin, not from the corner of r, so a bezel
        // cuts into the first tile instead of shifting the pattern.
        p.fillRect(r, QBrush(texture));
        break;
    case kTextureCenter:
        p.drawImage(QPointF(r.center().x() - texture.width() / 2.0, r.center().y() - texture.height() / 2.0), texture);
        break;
    case kTextureCover: {
        // A 100x100 texture on a 200x50 face grows to 200x200; centred, it overhangs by 75 pixels
        // above and below, and the clip cuts that off.
        const QSizeF s = QSizeF(texture.size()).scaled(r.size(), Qt::KeepAspectRatioByExpanding);
        p.drawImage(QRectF(r.center() - QPointF(s.width() / 2, s.height() / 2), s), texture);
        break;
    }
    case kTextureStretch:
    default:
        p.drawImage(r, texture);
        break;
    }
    p.restore();
}

// Light from the top left: a light band along the upper edges and a shadow
// band along the lower ones, width px, strength 0..1. Inverted when pressed.
void DrawBevel(QPainter& p, const ButtonLook& look, const QRectF& r, double width, double strength, bool pressed,
               const QColor& light)
{
    // A bevel factor or light intensity of zero ends here and leaves the face without relief.
    if (width <= 0 || strength <= 0)
        return;
    const QPainterPath outer = FacePath(look, r, 0);
    const QPainterPath inner = FacePath(look, r, width);
    // When width is half the face or more, the inner path is empty and the ring becomes the whole
    // face.
    const QPainterPath ring = outer.subtracted(inner);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    const QColor top = WithAlpha(light, 0.85 * strength);
    const QColor bottom = Black(0.6 * strength);
    g.setColorAt(0, pressed ? bottom : top);
    // The clear middle stop lets the light fade out before the shadow begins, halfway along the
    // diagonal.
    g.setColorAt(0.5, Qt::transparent);
    g.setColorAt(1, pressed ? top : bottom);
    p.fillPath(ring, g);
}

void DrawGloss(QPainter& p, const ButtonLook& look, const QRectF& r, double strength, double heightShare,
               double margin)
{
    const double m = margin;
    // The spotlight offset moves the whole highlight without resizing it. It may then pass the
    // face's edge, where the clip set by PaintFace cuts it.
    QRectF gloss(r.left() + m, r.top() + m + look.spotlightOffsetY, r.width() - 2 * m, r.height() * heightShare);
    if (gloss.width() <= 0 || gloss.height() <= 0)
        return;
    // A round face gets an ellipse narrowed by 8 percent on each side. A plain rectangle gets
    // rounded gloss corners, with a radius of at least 2.
    QPainterPath path = look.shape == kShapeRound
        ? ButtonShapePath(kShapeRound, gloss.adjusted(r.width() * 0.08, 0, -r.width() * 0.08, 0), 0)
        : ButtonShapePath(look.shape == kShapeRectangle ? kShapeRoundRectangle : look.shape, gloss,
                          std::max(2, InsetRoundness(look, m)));
    QLinearGradient g(gloss.topLeft(), gloss.bottomLeft());
    g.setColorAt(0, White(0.62 * strength));
    g.setColorAt(1, White(0.08 * strength));
    p.fillPath(path, g);
}

// Squashes a circular glow, centred on the bottom edge, into an ellipse that suits wide buttons.
// For a 100x50 face the radius is 55 and the vertical scale 0.8, so the glow reaches 44 pixels up.
void DrawBottomGlow(QPainter& p, const QRectF& r, const QColor& colour, double strength)
{
    QRadialGradient g(QPointF(r.center().x(), r.bottom()), std::max(r.width() * 0.55, r.height() * 0.8));
    g.setColorAt(0, WithAlpha(colour, strength));
    g.setColorAt(1, Qt::transparent);
    p.save();
    // Moving the origin to the glow's centre before scaling, and back after, keeps that centre on
    // the bottom edge.
    p.translate(r.center().x(), r.bottom());
    p.scale(1.0, std::min(1.0, r.height() / std::max(1.0, r.width()) * 1.6));
    p.translate(-r.center().x(), -r.bottom());
    p.fillRect(QRectF(r.left(), r.top() - r.height(), r.width(), r.height() * 3), g);
    p.restore();
}

void DrawBrushedStreaks(QPainter& p, const QRectF& r)
{
    // Seeding from the size makes the streaks repeatable: painting the same size again gives the
    // same pattern rather than a flickering one.
    std::minstd_rand rng(static_cast<unsigned>(r.width() * 131 + r.height()));
    std::uniform_real_distribution<double> alpha(0.0, 0.09);
    for (double y = r.top(); y < r.bottom(); y += 1.0) {
        p.setPen(QPen((rng() & 1) ? White(alpha(rng)) : Black(alpha(rng)), 1.0));
        p.drawLine(QPointF(r.left(), y + 0.5), QPointF(r.right(), y + 0.5));
    }
}

void DrawInnerShadow(QPainter& p, const QRectF& r, double share, double strength)
{
    QLinearGradient g(r.topLeft(), QPointF(r.left(), r.top() + r.height() * share));
    g.setColorAt(0, Black(strength));
    g.setColorAt(1, Qt::transparent);
    // Below the given share the gradient stays at its last, clear colour, so filling the whole of
    // r is harmless. The fill ignores the shape and relies on the caller's clip to keep it off the
    // corners.
    p.fillRect(r, g);
}

void DrawNeonRim(QPainter& p, const ButtonLook& look, const QRectF& r, const QColor& c, bool pressed, bool hover)
{
    const QColor glow = Light(c, 130);
    const double boost = hover ? 1.35 : 1.0;
    // Widest stroke first: i = 6 is 9.6 pixels wide at about 0.05 alpha, i = 1 is 1.6 wide at
    // 0.28. The strokes add up towards the line and so form a halo. Hovering raises each alpha by
    // 35 percent.
    for (int i = 6; i >= 1; --i) {
        p.setPen(QPen(WithAlpha(glow, 0.07 * boost * (7 - i) / 1.5), i * 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(FacePath(look, r, 1.5));
    }
    p.setPen(QPen(WithAlpha(Light(c, pressed ? 110 : 160), 0.95), 1.6));
    p.drawPath(FacePath(look, r, 1.2));
}

// Lighting that lies over the base or the texture.
void DrawLighting(QPainter& p, const ButtonLook& look, const QRectF& r, const QColor& c, bool pressed, bool hover,
                  bool textured)
{
    // Expects the painter to be clipped to the face, because several helpers fill plain rectangles
    // or draw strokes that pass the edge.
    const QColor light = FromWinColor(look.highlightColor);
    const QColor hl = Mix(light, Qt::white, 0.6);
    // Bevel widths and gloss margins grow with the shorter side, within limits: a raised bevel is
    // 2 pixels at 30 and below, 3 at 40, and 5 from 80 upwards.
    const double unit = std::clamp(std::min(r.width(), r.height()) / 40.0, 0.75, 2.0);
    switch (look.surface) {
    case kSurfaceFlat:
        break;
    case kSurfaceRaised:
        DrawBevel(p, look, r, std::round(2.5 * unit), 1.0, pressed, hl);
        break;
    case kSurfaceSunken:
        // The pressed flag is passed inverted, so the dark band is on top at rest. That makes the
        // face look sunken, and pressing flips it.
        DrawBevel(p, look, r, std::round(2 * unit), 0.9, !pressed, hl);
        DrawInnerShadow(p, r, 0.35, 0.35);
        break;
    case kSurfaceSoft:
        p.setPen(QPen(White(pressed ? 0.15 : 0.55), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawPath(FacePath(look, r, 1.0));
        if (pressed)
            DrawInnerShadow(p, r, 0.25, 0.25);
        break;
    case kSurfaceVertical:
    case kSurfaceHorizontal:
        p.setPen(QPen(White(0.30), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawPath(FacePath(look, r, 1.0));
        if (pressed)
            DrawInnerShadow(p, r, 0.3, 0.3);
        break;
    case kSurfaceBrushed:
        // The streaks belong to the plain metal fill; over a texture they would cover its own
        // detail.
        if (!textured)
            DrawBrushedStreaks(p, r);
        DrawBevel(p, look, r, std::round(1.5 * unit), 0.8, pressed, hl);
        break;
    case kSurfaceChrome:
        DrawBevel(p, look, r, std::round(1.5 * unit), 0.9, pressed, hl);
        DrawGloss(p, look, r, pressed ? 0.2 : 0.35, 0.4, 1.5 * unit);
        break;
    case kSurfacePillow:
        DrawBevel(p, look, r, std::round(3 * unit), 0.35, pressed, hl);
        break;
    case kSurfaceConcave:
        DrawBevel(p, look, r, std::round(2 * unit), 0.6, !pressed, hl);
        break;
    case kSurfaceGel:
        // The glow goes first so that the gloss lies on top of it.
        DrawBottomGlow(p, r, Light(c, 190), pressed ? 0.35 : 0.6);
        DrawGloss(p, look, r, pressed ? 0.55 : 1.0, 0.46, 2.5 * unit);
        break;
    case kSurfaceNeon:
        DrawGloss(p, look, r, 0.22, 0.45, 2 * unit);
        // Drawn after the gloss so that the rim stays bright along the upper edge.
        DrawNeonRim(p, look, r, c, pressed, hover);
        break;
    case kSurfaceGlass:
    default:
        DrawBottomGlow(p, r, Light(c, 160), pressed ? 0.2 : 0.35);
        DrawGloss(p, look, r, pressed ? 0.45 : 0.85, 0.5, 1.5 * unit);
        p.setPen(QPen(White(0.35), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawPath(FacePath(look, r, 1.0));
        break;
    }
}

// The border effect: a bezel ring in dark polished metal around the face.
void DrawBezel(QPainter& p, const ButtonLook& look, const QRectF& outer, double width)
{
    // Subtracting the inner outline leaves the middle untouched, so the face can be painted there
    // separately.
    const QPainterPath ring = FacePath(look, outer, 0).subtracted(FacePath(look, outer, width));
    const QColor light = Mix(FromWinColor(look.highlightColor), Qt::white, 0.35);
    QLinearGradient g(outer.topLeft(), outer.bottomLeft());
    g.setColorAt(0, Light(QColor(70, 72, 78), 100));
    g.setColorAt(0.5, QColor(28, 29, 33));
    g.setColorAt(1, QColor(12, 12, 14));
    p.fillPath(ring, g);
    // Hairline light on the top of the ring and the inner edge.
    p.setBrush(Qt::NoBrush);
    QLinearGradient edge(outer.topLeft(), outer.bottomLeft());
    edge.setColorAt(0, WithAlpha(light, 0.75));
    edge.setColorAt(0.45, WithAlpha(light, 0.05));
    edge.setColorAt(1, WithAlpha(light, 0.25));
    p.setPen(QPen(QBrush(edge), 1.0));
    // An inset of half a pixel puts a one-pixel line just inside the outer edge; width - 0.5 below
    // does the same at the inner edge.
    p.drawPath(FacePath(look, outer, 0.5));
    p.setPen(QPen(Black(0.65), 1.0));
    p.drawPath(FacePath(look, outer, width - 0.5));
}

// Makes the greyed look of disabled buttons and their pictures: grey tones at three quarters of
// the former opacity. The input is left unchanged, since scanLine detaches the copy.
QImage Grayscale(const QImage& in)
{
    QImage out = in.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb px = line[x];
            // The weights add up to 32, so grey never exceeds the pixel's alpha, as the
            // premultiplied format demands. Opaque red gives 255 * 11 / 32 = 87, then alpha 191
            // and a stored grey of 65.
            const int g = (qRed(px) * 11 + qGreen(px) * 16 + qBlue(px) * 5) / 32;
            const int a = qAlpha(px) * 3 / 4;
            const int gp = g * 3 / 4; // premultiplied by the lowered alpha
            line[x] = qRgba(gp, gp, gp, a);
        }
    }
    return out;
}

QImage PaintFace(const ButtonLook& look, QSize size, ButtonState state, qreal dpr)
{
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter starts, so that all drawing below uses logical units: a 100x30 button
    // at ratio 1.5 has 150x45 pixels but is still drawn as 100x30.
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // Curved shapes are smoothed whatever the look says; the setting takes effect on rectangles.
    p.setRenderHint(QPainter::Antialiasing, look.useAntialiasing || look.shape != kShapeRectangle);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);

    const QRectF all(0, 0, size.width(), size.height());
    // Without a container colour the corners outside the shape stay transparent and the parent
    // shows through.
    if (look.backColorContainer != kNoColor)
        p.fillRect(all, FromWinColor(look.backColorContainer));

    const bool pressed = state == ButtonState::Pressed;
    const bool hover = state == ButtonState::MouseOver;
    const bool disabled = state == ButtonState::Disabled;

    // Soft drop shadow under raised shapes gives depth on any background.
    const bool smooth = look.smoothEdges != 0;
    // The half pixel keeps the one-pixel outline inside the image. At rest the bottom row is left
    // for the shadow; pressing takes it back. A 100x30 button gives 99x28 at rest and 99x29
    // pressed.
    const QRectF outer = Inset(all, 0.5).adjusted(0, 0, 0, pressed ? 0 : -1);
    if (!pressed && look.surface != kSurfaceSunken && look.surface != kSurfaceConcave && look.surface != kSurfaceFlat)
        p.fillPath(FacePath(look, outer.translated(0, 1), 0), Black(0.28));

    // Measured from the full button size, as in RenderButtonImage, so the content area there
    // matches the bezel drawn here.
    const double bezel = BezelWidth(look, all.size());
    if (bezel > 0)
        DrawBezel(p, look, outer, bezel);

    const QRectF faceRect = Inset(outer, bezel);
    const QPainterPath face = FacePath(look, faceRect, 0);
    const QColor base = FromWinColor(disabled ? look.backColorDisabled : look.backColor);

    const QImage texture = look.texture.isEmpty() ? QImage() : LoadButtonImage(look.texture);
    // A texture that cannot be read gives a null image, and the face falls back to the plain fill.
    const bool textured = !texture.isNull();
    if (textured) {
        // The base colour goes underneath because a centred texture may leave margins and a
        // picture may have transparent pixels.
        p.fillPath(face, base);
        DrawTexture(p, face, faceRect, texture, look.textureMode);
        if (pressed)
            p.fillPath(face, Black(0.15));
    } else {
        FillBase(p, face, faceRect, look, base, pressed);
    }

    p.save();
    // Holds lighting and tints inside the face, so the bezel and the corners keep their own
    // colours.
    p.setClipPath(face, Qt::IntersectClip);
    if (textured) {
        // The texture's own relief: bevel of the given width and light.
        const double strength = std::clamp(look.textureLightIntensity / 40.0, 0.0, 1.0);
        DrawBevel(p, look, faceRect, std::max(0, look.textureBevelFactor), strength, pressed,
                  Mix(FromWinColor(look.highlightColor), Qt::white, 0.6));
    }
    DrawLighting(p, look, faceRect, base, pressed, hover, textured);

    if (hover) {
        // Light up under the pointer: screen-blend the mouse-over colour.
        p.setCompositionMode(QPainter::CompositionMode_Screen);
        // Screen blending can brighten but not darken, so a black mouse-over colour leaves the
        // face as it was.
        p.fillPath(face, WithAlpha(FromWinColor(look.backColorMouseOver), 0.38));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else if (pressed) {
        p.fillPath(face, WithAlpha(FromWinColor(look.backColorPressed), 0.22));
        DrawInnerShadow(p, faceRect, 0.3, 0.35);
    }
    p.restore();

    // Crisp outline for definition; smooth edges keep it softer.
    if (look.surface != kSurfaceNeon) {
        // Runs after the clip has been lifted, because this line follows the outer edge around the
        // bezel as well. The neon surface has its rim instead.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Black(smooth ? 0.3 : 0.55), 1.0));
        p.drawPath(FacePath(look, outer, 0));
    }
    // Painting has to be finished before the pixels are read or handed on.
    p.end();

    // Greying comes last and so takes in everything drawn above, the container fill included.
    if (disabled)
        return Grayscale(image);
    return image;
}

// Identifies one cached face. The look enters as its SurfaceCacheKey hash, and the pixel ratio as
// whole hundredths (1.25 becomes 125) so that comparison is exact.
struct FaceKey {
    std::size_t look;
    qint64 textureStamp; // modification time: a replaced texture file is drawn anew
    int width;
    int height;
    int state;
    int dpr100;
    bool operator==(const FaceKey&) const = default;
};

// QCache finds this by argument type. Keys that compare equal must hash equal, so it may use no
// value that operator== leaves out.
size_t qHash(const FaceKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.look, k.textureStamp, k.width, k.height, k.state, k.dpr100);
}

// Created on first use and shared by all buttons. There is no lock, so faces have to be rendered
// from a single thread. When the 96 MiB budget is exceeded, the least recently used faces are
// dropped.
QCache<FaceKey, QPixmap>& FaceCache()
{
    static QCache<FaceKey, QPixmap> cache(96 * 1024); // cost in KiB
    return cache;
}

QColor TextColour(const ButtonLook& look, ButtonState state)
{
    switch (state) {
    case ButtonState::MouseOver: return FromWinColor(look.foreColorMouseOver);
    case ButtonState::Pressed: return FromWinColor(look.foreColorPressed);
    case ButtonState::Disabled: return FromWinColor(look.foreColorDisabled);
    case ButtonState::Normal:
    default: return FromWinColor(look.foreColor);
    }
}

// A state without its own picture falls back to the normal one; the disabled state uses that one
// too, and DrawPicture greys it.
QString PictureFor(const ButtonLook& look, ButtonState state)
{
    if (state == ButtonState::Pressed && !look.picturePressed.isEmpty())
        return look.picturePressed;
    if (state == ButtonState::MouseOver && !look.pictureMouseOver.isEmpty())
        return look.pictureMouseOver;
    return look.picture;
}

void DrawPicture(QPainter& p, const ButtonLook& look, const QRectF& r, ButtonState state)
{
    const QString path = PictureFor(look, state);
    if (path.isEmpty())
        return;
    // The interior colour serves as colour key, so pixels of exactly that colour let the face show
    // through.
    QImage picture = LoadButtonImage(path, FromWinColor(look.backColorInterior).rgb());
    if (picture.isNull())
        return;
    if (state == ButtonState::Disabled)
        picture = Grayscale(picture);
    QSizeF s = picture.size();
    // Pictures are shrunk to fit but not enlarged: 200x100 in an 80x60 area becomes 80x40. The
    // offsets are added after centring and can move a picture out of the area.
    if (s.width() > r.width() || s.height() > r.height())
        s.scale(r.size(), Qt::KeepAspectRatio);
    const QPointF at(r.center().x() - s.width() / 2 + look.pictureXOffset,
                     r.center().y() - s.height() / 2 + look.pictureYOffset);
    p.drawImage(QRectF(at, s), picture);
}

} // namespace

// Lowers the size step by step until the text fits the box, and returns the font at its smallest
// size if it still does not. A font already at or below that size comes back unchanged.
QFont FitCaptionFont(QFont font, const QRectF& box, int flags, const QString& text)
{
    // Button fonts are set in pixels; other callers may give points.
    const bool pixels = font.pixelSize() > 0;
    const double smallest = pixels ? 8.0 : 6.0;
    double size = pixels ? font.pixelSize() : font.pointSizeF();
    if (size <= 0)
        return font;
    // Captures the font by reference, so each call measures the size set last. Width is checked as
    // well because a single long word cannot be wrapped.
    const auto fits = [&] {
        const QRectF needed = QFontMetricsF(font).boundingRect(box, flags, text);
        return needed.height() <= box.height() && needed.width() <= box.width();
    };
    while (size > smallest && !fits()) {
        // Taking the maximum lands exactly on the smallest size, which ends the loop; 13 pixels
        // reach 8 after at most five steps.
        size = std::max(smallest, size - (pixels ? 1.0 : 0.5));
        if (pixels)
            font.setPixelSize(int(size));
        else
            font.setPointSizeF(size);
    }
    return font;
}

namespace {

// The part of the face a caption may use: inside a round button the
// corners of the rectangle are outside the face.
QRectF CaptionArea(const ButtonLook& look, const QRectF& r)
{
    if (look.shape != kShapeRound)
        return r;
    constexpr double kInscribed = 0.8; // keeps wrapped lines off the rim
    // The height shrinks around the centre while the width stays: a face 50 pixels high leaves 40
    // for text.
    const double h = r.height() * kInscribed;
    return QRectF(r.left(), r.center().y() - h / 2, r.width(), h);
}

// The caption's colour, unless it would hardly stand out from the face
// drawn under it (a pressed two-way button's dark blue on its blue face):
// then the look's own text colour, else black or white. A greyed caption of
// a disabled button keeps its grey.
QColor LegibleCaptionColour(QPainter& p, const ButtonLook& look, ButtonState state, const QRectF& box)
{
    const QColor wanted = TextColour(look, state);
    // The face can be sampled only when the painter draws on a QImage; on another device the
    // look's colour is used as it is.
    const auto* image = dynamic_cast<const QImage*>(p.device());
    if (!image || state == ButtonState::Disabled)
        return wanted;
    const QRectF logical = p.transform().mapRect(box);
    const qreal dpr = image->devicePixelRatio();
    // The transform works in logical units, so the pixel ratio is applied separately: at ratio 2 a
    // box at (10, 5) starts at pixel (20, 10). Intersecting keeps the copy within the image.
    const QRect area = QRectF(logical.topLeft() * dpr, logical.size() * dpr).toAlignedRect().intersected(image->rect());
    if (area.isEmpty())
        return wanted;
    // Smooth scaling to a single pixel averages the area, including a picture already drawn there.
    const QImage face = image->copy(area).scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QColor behind = QColor::fromRgba(face.pixel(0, 0));
    if (behind.alpha() < 128) // a see-through face: the screen behind is not known here
        return wanted;
    return LegibleTextColor(wanted, behind, FromWinColor(look.foreColor));
}

void DrawCaption(QPainter& p, const ButtonLook& look, const QRectF& r, ButtonState state, const QString& caption)
{
    const QString text = DisplayCaption(caption);
    if (text.isEmpty())
        return;
    const QRectF area = CaptionArea(look, r);
    // At 90 percent, a 100 pixel wide area gives a centred box of 90. Zero or less means the full
    // width with no wrapping, and values above 100 count as 100.
    const double share = look.captionWordWrapPercent > 0 ? std::min(100, look.captionWordWrapPercent) / 100.0 : 1.0;
    const double width = area.width() * share;
    QRectF box(area.center().x() - width / 2, area.top(), width, area.height());
    const int flags = Qt::AlignCenter | (look.captionWordWrapPercent > 0 ? Qt::TextWordWrap : 0);
    // A long caption on a small button is set smaller rather than cut.
    p.setFont(FitCaptionFont(ButtonFont(look.font), box, flags, text));
    // The colour is chosen before the shadow is drawn: the choice reads the
    // face under the caption.
    const QColor colour = LegibleCaptionColour(p, look, state, box);
    const QColor shadow = FromWinColor(look.textSetting.shadowColor);
    // A shadow in nearly the caption's own colour (a white caption turned
    // black on a light face, over its black shadow) only smears the letters.
    if (look.textSetting.hasShadow() && ContrastRatio(shadow, colour) >= kMinimumShadowContrast) {
        // A depth of zero still moves the shadow by one pixel; otherwise it would lie hidden under
        // the caption.
        const int depth = std::max(1, look.textSetting.shadowDepth);
        p.setPen(shadow);
        p.drawText(box.translated(depth, depth), flags, text);
    }
    p.setPen(colour);
    p.drawText(box, flags, text);
}

} // namespace

// Builds the outline used for faces, rings and gloss alike. A rectangle without area gives an
// empty path, so insets that eat up the face draw nothing.
QPainterPath ButtonShapePath(int shape, const QRectF& rect, int roundness)
{
    QPainterPath path;
    if (rect.width() <= 0 || rect.height() <= 0)
        return path;
    switch (shape) {
    case kShapeRoundRectangle: {
        // The radius stops at half the shorter side: roundness 30 on a 100x20 button becomes 10,
        // the same outline as a capsule.
        const double radius = std::min<double>(std::max(0, roundness), std::min(rect.width(), rect.height()) / 2);
        path.addRoundedRect(rect, radius, radius);
        break;
    }
    case kShapeCapsule: {
        const double radius = std::min(rect.width(), rect.height()) / 2;
        path.addRoundedRect(rect, radius, radius);
        break;
    }
    case kShapeRound:
        path.addEllipse(rect);
        break;
    case kShapeRectangle:
    default:
        path.addRect(rect);
        break;
    }
    return path;
}

QString DisplayCaption(const QString& caption)
{
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            // A doubled sign stands for one visible "&", and the extra step skips its second half:
            // "Save && E&xit" becomes "Save & Exit". The length check covers an "&" at the very
            // end, which is dropped.
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue; // a lone "&" marks a mnemonic and is not shown
        }
        out += caption[i];
    }
    return out;
}

QFont ButtonFont(const AbmFont& font)
{
    QString face = font.faceName.trimmed();
    if (face.isEmpty())
        face = QStringLiteral("Arial");
    QFont f(face);
    // Height is a point size; draw at 96 dots per inch so the look does not
    // depend on the screen's reported resolution.
    const int points = font.height < 1 ? 10 : font.height;
    // 10 points become 13.33 and round to 13 pixels; 12 points become 16.
    f.setPixelSize(std::max(1, int(std::lround(points * 96.0 / 72.0))));
    // A weight of zero or less counts as normal, and the rest is held to the 100..900 range before
    // the cast.
    f.setWeight(QFont::Weight(std::clamp(font.weight <= 0 ? 400 : font.weight, 100, 900)));
    f.setItalic(font.italic);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QPixmap RenderButtonFace(const ButtonLook& look, QSize size, ButtonState state, qreal dpr)
{
    if (size.isEmpty())
        return {};
    // The file time is read on each call, cached or not, so a changed texture file leads to a new
    // key.
    const qint64 stamp = look.texture.isEmpty()
        ? 0
        : QFileInfo(NormalizeButtonPath(look.texture)).lastModified().toMSecsSinceEpoch();
    const FaceKey key{SurfaceCacheKey(look), stamp, size.width(), size.height(), int(state),
                      int(std::lround(dpr * 100))};
    // The pointer belongs to the cache and may be freed by a later insert, so callers get a copy,
    // which shares the pixel data.
    if (const QPixmap* cached = FaceCache().object(key))
        return *cached;
    QPixmap face = QPixmap::fromImage(PaintFace(look, size, state, dpr));
    // The cost is in KiB at four bytes per pixel: 200x50 pixels cost 39, and tiny faces count as 1
    // rather than nothing. The cache takes ownership of the new object and may delete it at once
    // if it is too large, which is why the local pixmap is returned.
    FaceCache().insert(key, new QPixmap(face), std::max<int>(1, int(face.width() * face.height() * 4 / 1024)));
    return face;
}

QImage RenderButtonImage(const ButtonLook& look, QSize size, ButtonState state, const QString& caption, qreal dpr)
{
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    if (size.isEmpty())
        return image;
    QPainter p(&image);
    p.drawPixmap(0, 0, RenderButtonFace(look, size, state, dpr));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const double bezel = BezelWidth(look, QSizeF(size));
    // Keeps picture and caption two pixels clear of the bezel.
    QRectF content = Inset(QRectF(0, 0, size.width(), size.height()), bezel + 2);
    if (state == ButtonState::Pressed)
        content.translate(1, 1); // the content sinks with the face
    // The picture comes before the caption, so the text lies on top and its colour is chosen
    // against what is really behind it.
    DrawPicture(p, look, content, state);
    DrawCaption(p, look, content, state, caption);
    return image;
}

// Counts the faces held, not their memory cost.
int ButtonFaceCacheCount()
{
    return int(FaceCache().count());
}

// Pixmaps already handed out stay valid, since they are copies with their own share of the data.
void ClearButtonFaceCache()
{
    FaceCache().clear();
}

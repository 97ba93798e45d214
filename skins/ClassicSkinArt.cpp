/*
 * Draws the pictures, animations, cursor, icons and focus sound of the Classic skin in code and
 * writes them below a program folder. BuildItems lists relative paths, each with a closure that
 * draws an image or encodes finished bytes, so nothing is rendered while the list is built.
 * GenerateClassicSkinArt then walks the cached list, runs each closure, encodes images by file
 * suffix and records which paths were written. Most drawing helpers start from Canvas and Smooth
 * and take their colours from the shared palette P; button art then passes through Keyed, and
 * thumbs and indicators through Flat. The random grain uses fixed seeds, so repeated runs give the
 * same noise.
 */
#include "skins/ClassicSkinArt.h"

#include "platform/WinColor.h"
#include "skins/ClassicPalette.h"
#include "skins/SkinFileFormats.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cmath>

namespace {

using classicskin::P;

// `spacing` is the percentage added to the normal letter advance: 8 gives 108 percent, 22 gives
// 122. The size is in pixels, not points, so the lettering keeps its proportion to the fixed
// picture sizes whatever the screen's resolution.
QFont Font(int pixelSize, int weight = QFont::Bold, double spacing = 0)
{
    QFont f(P.face);
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::Weight(weight));
    if (spacing != 0)
        f.setLetterSpacing(QFont::PercentageSpacing, 100 + spacing);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// A new QImage holds undefined memory, so the fill is needed even where a caller paints the whole
// area afterwards. The default leaves the picture fully transparent, which Keyed and Flat rely on
// to find the area outside the drawn shape.
QImage Canvas(int w, int h, const QColor& fill = Qt::transparent)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

// Render hints belong to the painter, not to the image, so a second painter opened on the same
// picture needs this call again.
void Smooth(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// Pictures for the buttons carry no alpha in .bmp: soft edges are laid on
// the panel colour and the rest becomes the transparent key colour (the
// button's interior colour: magenta for skinned buttons, white for the
// option check buttons).
QImage Keyed(const QImage& art, const QColor& under = P.mid, const QColor& key = P.key)
{
    // RGB32 has no alpha, so from here on the key colour alone marks the transparent pixels.
    QImage out(art.size(), QImage::Format_RGB32);
    // Canvas pictures are premultiplied, while the mix below multiplies by alpha itself. Without
    // this conversion to plain ARGB32 the soft edges would be scaled by alpha twice and turn too
    // dark.
    const QImage a = art.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int alpha = qAlpha(src[x]);
            // Pixels with alpha 0 to 39 become exactly the key colour, and the rest are mixed with
            // `under` and not with the key. A blend with the key would leave a coloured fringe,
            // since a button matches the key exactly.
            if (alpha < 40) {
                dst[x] = key.rgb();
                continue;
            }
            const double t = alpha / 255.0;
            // Plain source-over blending, rounded per channel. For the gold red 233 at alpha 128
            // over the panel red 20, t is about 0.502 and the result is 117 + 10 = 127.
            auto mix = [&](int c, int u) { return int(std::lround(c * t + u * (1 - t))); };
            dst[x] = qRgb(mix(qRed(src[x]), under.red()), mix(qGreen(src[x]), under.green()),
                          mix(qBlue(src[x]), under.blue()));
        }
    }
    return out;
}

// Pictures shown outside the button library (slider thumbs, the random
// indicator) are not keyed: they are laid whole on the colour around them.
QImage Flat(const QImage& art, const QColor& under)
{
    // The canvas is opaque before the art is drawn, so the painter blends soft edges with `under`
    // at their full range. There is no alpha threshold here as there is in Keyed.
    QImage out(art.size(), QImage::Format_RGB32);
    out.fill(under);
    QPainter p(&out);
    p.drawImage(0, 0, art);
    return out;
}

// A fine, deterministic grain that keeps large gradients from banding.
void Grain(QImage& img, int strength, quint32 seed)
{
    // The generator is seeded by the caller and read in row order, so a given size, strength and
    // seed reproduce the same grain.
    QRandomGenerator rng(seed);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // bounded() excludes its upper limit: strength 2 draws 0 to 4 and gives -2 to 2. One
            // value serves all three channels, so the grain shifts brightness and hardly touches
            // the hue.
            const int n = int(rng.bounded(2 * strength + 1)) - strength;
            const QRgb c = line[x];
            // Alpha is kept while the colours move, which suits opaque pictures. On a partly
            // transparent premultiplied pixel a colour could rise above its alpha and become
            // invalid, so run this on opaque art, as the callers here do.
            line[x] = qRgba(std::clamp(qRed(c) + n, 0, 255), std::clamp(qGreen(c) + n, 0, 255),
                            std::clamp(qBlue(c) + n, 0, 255), qAlpha(c));
        }
    }
}

// --- Backgrounds ---------------------------------------------------------

QImage Backdrop(int w, int h, const QColor& top, const QColor& bottom, QPointF glow, double glowRadius,
                const QColor& glowColour, quint32 seed)
{
    // Layers go on in order: vertical gradient, glow, pinstripes, vignette, grain. The opaque base
    // colour keeps the result free of alpha, as Grain needs.
    QImage img = Canvas(w, h, bottom);
    QPainter p(&img);
    Smooth(p);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(img.rect(), g);
    QRadialGradient r(glow, glowRadius);
    QColor c = glowColour;
    c.setAlpha(42); // a soft stage light; stronger turns the navy muddy
    r.setColorAt(0, c);
    // The outer stop is fully transparent, and a gradient carries its last colour on past its
    // radius, so the glow adds nothing beyond `glowRadius`.
    c.setAlpha(0);
    r.setColorAt(1, c);
    p.fillRect(img.rect(), r);
    // Fine diagonal pinstripes.
    QColor stripe = P.edge;
    stripe.setAlpha(18);
    p.setPen(QPen(stripe, 1));
    // Each stripe leans right by the full height, so the loop has to begin at -h: that first line
    // ends at the top left corner, and the following ones fill the lower left triangle that a
    // start at 0 would leave bare.
    for (int x = -h; x < w; x += 6)
        p.drawLine(x, h, x + h, 0);
    // Vignette.
    QRadialGradient v(QPointF(w / 2.0, h / 2.0), std::max(w, h) * 0.75);
    // Inside 60 percent of the radius nothing is darkened. For 1024 x 768 the radius is 768, so
    // the centre is clear out to about 461 pixels; a corner lies 640 pixels out, at 0.83, and gets
    // a black of alpha 70.
    v.setColorAt(0.6, QColor(0, 0, 0, 0));
    v.setColorAt(1, QColor(0, 0, 0, 120));
    p.fillRect(img.rect(), v);
    // Painting has to be finished before Grain writes to the pixels directly.
    p.end();
    Grain(img, 2, seed);
    return img;
}

// Logo cuts its backdrop from the top of this picture, so a change to the colours or the glow here
// also changes the logo and its animation.
QImage Background() { return Backdrop(1024, 768, P.high, P.deep, {160, 20}, 600, P.gold, 11); }
QImage Background2() { return Backdrop(1024, 768, P.mid, P.deep, {520, 300}, 620, P.cyan, 12); }

QImage Background3()
{
    // The gold line across the top is painted after Backdrop has returned, so neither vignette nor
    // grain touches it. Its alpha runs 0, 200, 0 from left to right, which makes both ends fade
    // out.
    QImage img = Backdrop(1024, 768, P.mid, P.deep, {512, 0}, 500, P.gold, 13);
    QPainter p(&img);
    QLinearGradient line(0, 0, 1024, 0);
    QColor g = P.gold;
    g.setAlpha(0);
    line.setColorAt(0, g);
    g.setAlpha(200);
    line.setColorAt(0.5, g);
    g.setAlpha(0);
    line.setColorAt(1, g);
    p.fillRect(QRect(0, 0, 1024, 2), line);
    return img;
}

// --- Surfaces and textures ------------------------------------------------

QImage GlassTexture(int w, int h, const QColor& base, const QColor& shine, quint32 seed)
{
    // The look of glass comes from the steep step in the middle: the shade drops from lighter(112)
    // to the base colour between 48 and 52 percent of the height, about 2.5 pixels in a 64 pixel
    // texture, and reads as the edge of a reflection.
    QImage img = Canvas(w, h, base);
    QPainter p(&img);
    Smooth(p);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, base.lighter(150));
    g.setColorAt(0.48, base.lighter(112));
    g.setColorAt(0.52, base);
    g.setColorAt(1, base.darker(140));
    p.fillRect(img.rect(), g);
    QColor s = shine;
    s.setAlpha(90);
    // Two light rows at the top, the second weaker, and one dark row at the bottom make the
    // surface look raised. They are a fixed one pixel high whatever the texture's height.
    p.fillRect(QRect(0, 0, w, 1), s);
    s.setAlpha(40);
    p.fillRect(QRect(0, 1, w, 1), s);
    p.fillRect(QRect(0, h - 1, w, 1), QColor(0, 0, 0, 90));
    p.end();
    Grain(img, 1, seed);
    return img;
}

QImage BrushedTexture(int w, int h, const QColor& base, quint32 seed)
{
    QImage img = Canvas(w, h, base);
    QRandomGenerator rng(seed);
    for (int y = 0; y < h; ++y) {
        // One offset from -8 to 8 is drawn per row and used for the whole row, which gives the
        // horizontal brush lines.
        const int n = int(rng.bounded(17)) - 8;
        // Half a sine wave over the height brightens the middle by up to a quarter. At row 32 of
        // 64 the factor is 1.25, so a base red of 120 becomes 150 before the row's offset is
        // added.
        const double shade = 1.0 + 0.25 * std::sin(y * 3.14159 / h);
        const QColor c = QColor::fromRgb(std::clamp(int(base.red() * shade) + n, 0, 255),
                                         std::clamp(int(base.green() * shade) + n, 0, 255),
                                         std::clamp(int(base.blue() * shade) + n, 0, 255));
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = c.rgb();
    }
    // A neighbouring seed gives the fine grain its own sequence, so it does not start on the
    // numbers that shaped the rows.
    Grain(img, 3, seed + 1);
    return img;
}

QImage WoodTexture(int w, int h)
{
    QImage img = Canvas(w, h);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // The inner sine over y bends the rings into waves and the small third term roughens
            // them. The outer sine stays within -1 and 1, so `t` runs from 0 to 1 and the red from
            // 92 to 142, with no clamp needed.
            const double ring = std::sin(x * 0.05 + 6 * std::sin(y * 0.08) + 0.5 * std::sin(x * 0.31));
            const double t = 0.5 + 0.5 * ring;
            line[x] = qRgb(int(92 + 50 * t), int(52 + 28 * t), int(28 + 14 * t));
        }
    }
    Grain(img, 4, 77);
    return img;
}

QImage CarbonTexture(int w, int h)
{
    QImage img = Canvas(w, h, QColor(18, 19, 22));
    QPainter p(&img);
    for (int y = 0; y < h; y += 4) {
        for (int x = 0; x < w; x += 4) {
            // Cells are 4 x 4 pixels and alternate like a chessboard: the cell at (4, 0) gives 1
            // and is odd, the one at (4, 4) gives 2 and is even. The two kinds shade in opposite
            // directions along the same diagonal, which suggests a weave.
            const bool odd = ((x + y) / 4) % 2;
            QLinearGradient g(x, y, x + 4, y + 4);
            g.setColorAt(0, odd ? QColor(44, 46, 52) : QColor(24, 25, 29));
            g.setColorAt(1, odd ? QColor(26, 27, 31) : QColor(40, 42, 48));
            p.fillRect(QRect(x, y, 4, 4), g);
        }
    }
    return img;
}

QImage SliderBackground()
{
    QImage img = Canvas(400, 28, P.deep);
    QPainter p(&img);
    Smooth(p);
    QLinearGradient g(0, 0, 0, 28);
    g.setColorAt(0, P.deep);
    g.setColorAt(1, P.mid);
    p.fillRect(img.rect(), g);
    QPainterPath groove;
    // The groove keeps 4 pixels free at each end and is centred in the height: 11 above, 6 for
    // itself, 11 below. These numbers are tied to the 400 x 28 canvas.
    groove.addRoundedRect(QRectF(4, 11, 392, 6), 3, 3);
    p.fillPath(groove, QColor(0, 0, 0, 160));
    p.setPen(QPen(P.edge, 1));
    p.drawPath(groove);
    return img;
}

QImage EqBackground(int band)
{
    QImage img = Canvas(30, 350, P.deep);
    QPainter p(&img);
    Smooth(p);
    QLinearGradient g(0, 0, 30, 0);
    g.setColorAt(0, P.deep);
    g.setColorAt(0.5, P.mid);
    g.setColorAt(1, P.deep);
    p.fillRect(img.rect(), g);
    // Level scale: warm at the top, cool at the bottom.
    QLinearGradient level(0, 10, 0, 340);
    // The colour scale spans y 10 to 340, the same stretch as the groove and the tick marks below,
    // so the three have to be moved together.
    level.setColorAt(0, P.gold);
    level.setColorAt(0.5, P.edge);
    level.setColorAt(1, P.cyan.darker(150));
    QPainterPath groove;
    groove.addRoundedRect(QRectF(13, 10, 4, 330), 2, 2);
    p.fillPath(groove, level);
    QColor tick = P.muted;
    tick.setAlpha(120);
    p.setPen(QPen(tick, 1));
    // Eleven ticks stand 33 pixels apart from y 10 to y 340, mirrored on both sides of the groove.
    // Ticks 0, 5 and 10 are longer and mark the top, the middle at y 175 and the bottom.
    for (int i = 0; i <= 10; ++i) {
        const int y = 10 + i * 33;
        const int len = (i % 5 == 0) ? 8 : 4;
        p.drawLine(2, y, 2 + len, y);
        p.drawLine(28 - len, y, 28, y);
    }
    Q_UNUSED(band);
    return img;
}

// --- Glyphs ------------------------------------------------------------------

enum class Glyph { Play, Pause, Restart, Next, Mute, Minimize, Up, Down, Left, Right, Remove, Back, Star };

// Shapes are laid out as fractions of `r` around its centre, so one glyph serves every button
// size. Filled shapes use the brush with no pen; the stroked ones set their own pen. The save and
// restore pair keeps those changes, and the chevron's moved and turned axes, from reaching the
// caller.
void DrawGlyph(QPainter& p, Glyph glyph, const QRectF& r, const QColor& colour)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const double w = r.width(), h = r.height();
    const double cx = r.center().x(), cy = r.center().y();
    auto tri = [&](QPointF a, QPointF b, QPointF c) {
        QPainterPath path;
        path.moveTo(a);
        path.lineTo(b);
        path.lineTo(c);
        path.closeSubpath();
        p.drawPath(path);
    };
    // The path drawn here points up, with y growing downwards. Positive angles turn clockwise, so
    // 90 points right, 180 down and -90 left. The origin moves to the centre first; otherwise the
    // turn would swing the arrow around the picture's corner.
    auto chevron = [&](double angle) {
        p.translate(cx, cy);
        p.rotate(angle);
        QPen pen(colour, w * 0.13, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        QPainterPath path;
        path.moveTo(-w * 0.28, h * 0.14);
        path.lineTo(0, -h * 0.16);
        path.lineTo(w * 0.28, h * 0.14);
        p.drawPath(path);
    };
    switch (glyph) {
    case Glyph::Play:
        tri({cx - w * 0.22, cy - h * 0.3}, {cx - w * 0.22, cy + h * 0.3}, {cx + w * 0.3, cy});
        break;
    case Glyph::Pause:
        p.drawRoundedRect(QRectF(cx - w * 0.24, cy - h * 0.28, w * 0.16, h * 0.56), 2, 2);
        p.drawRoundedRect(QRectF(cx + w * 0.08, cy - h * 0.28, w * 0.16, h * 0.56), 2, 2);
        break;
    case Glyph::Restart:
        p.drawRoundedRect(QRectF(cx - w * 0.3, cy - h * 0.26, w * 0.09, h * 0.52), 1.5, 1.5);
        tri({cx + w * 0.28, cy - h * 0.28}, {cx + w * 0.28, cy + h * 0.28}, {cx - w * 0.2, cy});
        break;
    case Glyph::Next:
        tri({cx - w * 0.28, cy - h * 0.28}, {cx - w * 0.28, cy + h * 0.28}, {cx + w * 0.2, cy});
        p.drawRoundedRect(QRectF(cx + w * 0.21, cy - h * 0.26, w * 0.09, h * 0.52), 1.5, 1.5);
        break;
    // The speaker is a filled outline; the cross beside it is stroked, so the pen is set after the
    // body is drawn, or the body would get an outline too.
    case Glyph::Mute: {
        QPainterPath spk;
        spk.moveTo(cx - w * 0.32, cy - h * 0.1);
        spk.lineTo(cx - w * 0.18, cy - h * 0.1);
        spk.lineTo(cx + w * 0.02, cy - h * 0.3);
        spk.lineTo(cx + w * 0.02, cy + h * 0.3);
        spk.lineTo(cx - w * 0.18, cy + h * 0.1);
        spk.lineTo(cx - w * 0.32, cy + h * 0.1);
        spk.closeSubpath();
        p.drawPath(spk);
        p.setPen(QPen(colour, w * 0.07, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(cx + w * 0.12, cy - h * 0.12), QPointF(cx + w * 0.34, cy + h * 0.12));
        p.drawLine(QPointF(cx + w * 0.12, cy + h * 0.12), QPointF(cx + w * 0.34, cy - h * 0.12));
        break;
    }
    case Glyph::Minimize:
        p.drawRoundedRect(QRectF(cx - w * 0.26, cy + h * 0.08, w * 0.52, h * 0.1), 2, 2);
        break;
    case Glyph::Up: chevron(0); break;
    case Glyph::Down: chevron(180); break;
    case Glyph::Left: chevron(-90); break;
    case Glyph::Right: chevron(90); break;
    case Glyph::Remove:
        p.setPen(QPen(colour, w * 0.12, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(cx - w * 0.2, cy - h * 0.2), QPointF(cx + w * 0.2, cy + h * 0.2));
        p.drawLine(QPointF(cx - w * 0.2, cy + h * 0.2), QPointF(cx + w * 0.2, cy - h * 0.2));
        break;
    case Glyph::Back: {
        p.setPen(QPen(colour, w * 0.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        QPainterPath path;
        path.moveTo(cx + w * 0.26, cy);
        path.lineTo(cx - w * 0.22, cy);
        path.moveTo(cx - w * 0.04, cy - h * 0.2);
        path.lineTo(cx - w * 0.24, cy);
        path.lineTo(cx - w * 0.04, cy + h * 0.2);
        p.drawPath(path);
        break;
    }
    case Glyph::Star: {
        QPainterPath star;
        for (int i = 0; i < 10; ++i) {
            // Ten points 36 degrees apart, starting straight up. Even ones lie on the outer radius
            // of 0.36 of the width, odd ones on the inner radius of 0.16, which gives five tips.
            const double a = -M_PI / 2 + i * M_PI / 5;
            const double rad = (i % 2 ? 0.16 : 0.36) * w;
            const QPointF pt(cx + rad * std::cos(a), cy + rad * std::sin(a));
            // The first point has to open the path with moveTo; a lineTo there would draw an edge
            // from the origin.
            i ? star.lineTo(pt) : star.moveTo(pt);
        }
        star.closeSubpath();
        p.drawPath(star);
        break;
    }
    }
    p.restore();
}

// A round glass button with a glyph; `lit` is the mouse-over/pressed face.
QImage RoundIcon(int size, Glyph glyph, bool lit)
{
    QImage img = Canvas(size, size);
    QPainter p(&img);
    Smooth(p);
    // The 1.5 pixel inset leaves room for the outer half of the outline, which is 2 pixels wide at
    // size 80, so the ring is not cut off at the picture's border.
    const QRectF r(1.5, 1.5, size - 3, size - 3);
    // The light's centre sits at 30 percent of the height, above the middle, so the button seems
    // lit from above.
    QRadialGradient face(QPointF(size * 0.5, size * 0.3), size * 0.75);
    if (lit) {
        face.setColorAt(0, P.goldLight);
        face.setColorAt(0.6, P.gold);
        face.setColorAt(1, P.goldDeep);
    } else {
        face.setColorAt(0, P.high.lighter(130));
        face.setColorAt(0.7, P.high);
        face.setColorAt(1, P.deep);
    }
    p.setPen(QPen(lit ? P.goldLight : P.edge.lighter(120), std::max(1.0, size / 40.0)));
    p.setBrush(face);
    p.drawEllipse(r);
    // Glass highlight across the top half.
    QLinearGradient shine(0, r.top(), 0, r.center().y());
    shine.setColorAt(0, QColor(255, 255, 255, lit ? 110 : 55));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawEllipse(QRectF(r.left() + size * 0.12, r.top() + size * 0.04, r.width() - size * 0.24, r.height() * 0.5));
    // The glyph gets a centred box of 56 percent of the button: for size 80 that is 44.8 pixels
    // with a margin of 17.6. On the lit gold face it is drawn dark, because gold on gold would not
    // show.
    const double g = size * 0.56;
    DrawGlyph(p, glyph, QRectF((size - g) / 2, (size - g) / 2, g, g), lit ? P.deep : P.gold);
    return img;
}

QImage ThumbPicture(const QString& text, bool pressed)
{
    const int w = 72, h = 52;
    QImage img = Canvas(w, h);
    QPainter p(&img);
    Smooth(p);
    QPainterPath pill;
    pill.addRoundedRect(QRectF(2, 2, w - 4, h - 4), 12, 12);
    QLinearGradient g(0, 0, 0, h);
    if (pressed) {
        g.setColorAt(0, P.goldLight);
        g.setColorAt(1, P.goldDeep);
    } else {
        g.setColorAt(0, P.high.lighter(140));
        g.setColorAt(1, P.deep);
    }
    p.fillPath(pill, g);
    p.setPen(QPen(pressed ? P.goldLight : P.gold, 1.5));
    p.drawPath(pill);
    // The smaller type is for captions of more than two characters such as "1990's"; single
    // letters and digits get the large one.
    QFont f = Font(text.size() > 2 ? 17 : 28);
    p.setFont(f);
    p.setPen(pressed ? P.deep : P.text);
    // An empty text stands for the default thumb, which shows a dot instead of a letter.
    p.drawText(QRectF(0, 0, w, h), Qt::AlignCenter, text.isEmpty() ? QStringLiteral("•") : text);
    return img;
}

QImage LedPicture(bool on)
{
    QImage img = Canvas(20, 15);
    QPainter p(&img);
    Smooth(p);
    QRadialGradient g(QPointF(10, 6), 10);
    if (on) {
        g.setColorAt(0, QColor(210, 255, 230));
        g.setColorAt(0.5, P.good);
        g.setColorAt(1, P.good.darker(200));
    } else {
        g.setColorAt(0, P.edge.lighter(140));
        g.setColorAt(1, P.deep);
    }
    p.setBrush(g);
    p.setPen(QPen(on ? P.good.lighter(130) : P.edge, 1));
    p.drawRoundedRect(QRectF(1, 1.5, 18, 12), 6, 6);
    return img;
}

QImage WordButton(int w, int h, const QString& text, bool lit)
{
    QImage img = Canvas(w, h);
    QPainter p(&img);
    Smooth(p);
    QPainterPath body;
    // The corner radius is nearly half the height, which rounds the ends into a pill: 16 for a
    // height of 36. The font size follows the height as well, and comes to 15 pixels there.
    body.addRoundedRect(QRectF(1.5, 1.5, w - 3, h - 3), h / 2.0 - 2, h / 2.0 - 2);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, lit ? P.goldLight : P.high.lighter(130));
    g.setColorAt(1, lit ? P.goldDeep : P.deep);
    p.fillPath(body, g);
    p.setPen(QPen(lit ? P.goldLight : P.gold, 1.2));
    p.drawPath(body);
    p.setFont(Font(int(h * 0.42), QFont::Black, 8));
    p.setPen(lit ? P.deep : P.gold);
    p.drawText(QRectF(0, 0, w, h), Qt::AlignCenter, text);
    return img;
}

// Cover frames: a bezel around the cover; the centre is covered by it.
QImage CoverFrame(int size, int state)
{
    QImage img = Canvas(size, size, P.deep);
    QPainter p(&img);
    Smooth(p);
    // State 0 is the plain frame, 1 the gold one for the pointer over it, and any other value the
    // cyan one for pressed.
    const QColor glow = state == 0 ? P.edge : (state == 1 ? P.gold : P.cyan);
    // The glow is built from six strokes on the same outline, wide and faint first. In the lit
    // states it goes from 9.6 pixels at alpha 28 to 1.6 pixels at alpha 78, so the strokes add up
    // to a bright core with a soft rim.
    for (int i = 6; i >= 1; --i) {
        QColor c = glow;
        c.setAlpha(state == 0 ? 12 : 28 + 10 * (6 - i));
        p.setPen(QPen(c, i * 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(5, 5, size - 10, size - 10), 8, 8);
    }
    QLinearGradient bezel(0, 0, size, size);
    bezel.setColorAt(0, state == 0 ? P.edge.lighter(130) : glow.lighter(120));
    bezel.setColorAt(1, state == 0 ? P.deep : glow.darker(160));
    p.setPen(QPen(QBrush(bezel), 2));
    p.drawRoundedRect(QRectF(4, 4, size - 8, size - 8), 7, 7);
    // Painted last on purpose: the widest glow stroke reaches almost 10 pixels inwards, and this
    // fill cuts it back to a clean edge 8 pixels from the border.
    p.fillRect(QRectF(8, 8, size - 16, size - 16), P.deep);
    return img;
}

// `shine` is the position of a light band that crosses the letters, from 0 to 1; a negative value
// leaves the band out. The letters are a path and not drawn text, so that both gradients can be
// clipped to their shape.
void DrawWordmark(QPainter& p, const QRectF& r, double shine)
{
    const QString word = QStringLiteral("VELMORA");
    QFont f = Font(int(r.height() * 0.56), QFont::Black, 22);
    p.setFont(f);
    QPainterPath path;
    const QFontMetricsF fm(f);
    // The word is centred by its measured advance, which includes the letter spacing, so another
    // type face still ends up in the middle. The baseline sits at 62 percent of the height and
    // leaves room for the line below.
    const double tw = fm.horizontalAdvance(word);
    const QPointF base(r.center().x() - tw / 2, r.top() + r.height() * 0.62);
    path.addText(base, f, word);
    QLinearGradient g(0, r.top(), 0, r.bottom());
    g.setColorAt(0, P.goldLight);
    g.setColorAt(0.55, P.gold);
    g.setColorAt(1, P.goldDeep);
    p.fillPath(path, g);
    if (shine >= 0) {
        // The band starts 30 percent of the width left of the box and ends 30 percent right of it.
        // For a 300 pixel box at 0 its centre goes from -90 to 390, and since it is 80 pixels wide
        // it lies outside the box at both ends.
        const double x = r.left() - r.width() * 0.3 + shine * r.width() * 1.6;
        QLinearGradient s(x - 40, 0, x + 40, 0);
        s.setColorAt(0, QColor(255, 255, 255, 0));
        s.setColorAt(0.5, QColor(255, 255, 255, 200));
        s.setColorAt(1, QColor(255, 255, 255, 0));
        p.fillPath(path, s);
    }
    p.setFont(Font(int(r.height() * 0.13), QFont::DemiBold, 60));
    p.setPen(P.muted);
    p.drawText(QRectF(r.left(), r.top() + r.height() * 0.7, r.width(), r.height() * 0.25), Qt::AlignCenter,
               QStringLiteral("DIGITAL JUKEBOX"));
}

QImage Logo(double shine = -1)
{
    QImage img = Canvas(300, 80, P.mid);
    {
        // The inner block closes the first painter before the next one opens, because an image can
        // have just one active painter. The strip starts 40 pixels in, so the backdrop's glow
        // falls on the logo.
        QImage bg = Background();
        QPainter p(&img);
        p.drawImage(QRect(0, 0, 300, 80), bg, QRect(40, 0, 300, 80));
    }
    QPainter p(&img);
    Smooth(p);
    DrawWordmark(p, QRectF(0, 2, 300, 76), shine);
    return img;
}

std::vector<GifFrame> LogoAnimation()
{
    // Frames 0 to 13 carry the shine from 0 to 1 and frames 14 to 17 show the plain logo. The last
    // one has a delay of 250 against 6 for the others, so the logo rests between two sweeps.
    std::vector<GifFrame> frames;
    for (int i = 0; i < 18; ++i)
        frames.push_back({Logo(i < 14 ? i / 13.0 : -1), i == 17 ? 250 : 6});
    return frames;
}

std::vector<GifFrame> CaptionAnimation(const QString& text, bool bars)
{
    std::vector<GifFrame> frames;
    const int w = 150, h = 40;
    // The text's colour wave advances 0.52 per frame, so twelve frames come to 6.24, just short of
    // a full turn of 2 pi, and the last frame leads almost evenly back to the first. Changing the
    // frame count means changing that step.
    for (int i = 0; i < 12; ++i) {
        // The texture is drawn again for each frame with the same seed, so its grain stands still
        // and only the caption and bars move.
        QImage img = GlassTexture(w, h, P.high, P.goldLight, 5);
        QPainter p(&img);
        Smooth(p);
        double textLeft = 0;
        if (bars) {
            for (int b = 0; b < 4; ++b) {
                // The level stays between 0.35 and 0.95, which gives bars of about 9 to 25 pixels
                // in the 26 available. The offset of 2.3 per bar keeps the four out of step with
                // each other.
                const double level = 0.35 + 0.6 * std::fabs(std::sin((i + b * 2.3) * 0.55));
                const double bh = level * (h - 14);
                p.fillRect(QRectF(8 + b * 6, h - 7 - bh, 4, bh), b % 2 ? P.cyan : P.gold);
            }
            textLeft = 28;
        }
        p.setFont(Font(15, QFont::Black, 6));
        QColor c = P.text;
        c = QColor::fromRgbF(c.redF() * 0.8 + P.gold.redF() * 0.2 * (1 + std::sin(i * 0.52)),
                             c.greenF() * 0.8 + P.gold.greenF() * 0.2 * (1 + std::sin(i * 0.52)),
                             c.blueF() * 0.8 + P.gold.blueF() * 0.2 * (1 + std::sin(i * 0.52)));
        p.setPen(c);
        p.drawText(QRectF(textLeft, 0, w - textLeft, h), Qt::AlignCenter, text);
        frames.push_back({img, 8});
    }
    return frames;
}

// --- Images folder ---------------------------------------------------------

QImage NotFoundCover()
{
    const int s = 300;
    QImage img = Backdrop(s, s, P.high, P.deep, {150, 90}, 220, P.gold, 21);
    QPainter p(&img);
    Smooth(p);
    // The record's centre is above the picture's middle: with a radius of 92 it ends at y 220,
    // clear of the first caption line at 232.
    const QPointF c(150, 128);
    QRadialGradient vinyl(c, 92);
    vinyl.setColorAt(0, QColor(40, 40, 46));
    vinyl.setColorAt(1, QColor(10, 10, 14));
    p.setBrush(vinyl);
    p.setPen(QPen(P.edge, 1.5));
    p.drawEllipse(c, 92, 92);
    QColor groove(255, 255, 255, 14);
    // Without this the brush would still fill each ring. The radii grow, so every filled circle
    // would cover the rings drawn before it.
    p.setBrush(Qt::NoBrush);
    // The rings run from radius 40 to 85 and so stay between the gold label of radius 30 and the
    // rim at 92.
    for (int r = 40; r < 90; r += 5) {
        p.setPen(QPen(groove, 1));
        p.drawEllipse(c, r, r);
    }
    p.setBrush(P.gold);
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, 30, 30);
    p.setBrush(P.deep);
    p.drawEllipse(c, 4, 4);
    p.setFont(Font(22, QFont::Bold, 10));
    p.setPen(P.text);
    p.drawText(QRectF(0, 232, s, 30), Qt::AlignCenter, QStringLiteral("NO COVER"));
    p.setFont(Font(13, QFont::Normal, 20));
    p.setPen(P.muted);
    p.drawText(QRectF(0, 262, s, 20), Qt::AlignCenter, QStringLiteral("ARTWORK NOT FOUND"));
    return img;
}

void DrawThumb(QPainter& p, const QRectF& r, bool up, const QColor& colour)
{
    p.save();
    // The shape is described around the centre of `r`, so the thumb down is the same drawing
    // turned by 180 degrees, which also swaps left and right. The state is restored at the end
    // because RatingPicture draws several thumbs with one painter.
    p.translate(r.center());
    if (!up)
        p.rotate(180);
    const double s = r.width();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // The fist and the raised thumb.
    p.drawRoundedRect(QRectF(-s * 0.22, -s * 0.02, s * 0.5, s * 0.42), s * 0.08, s * 0.08);
    p.drawRoundedRect(QRectF(-s * 0.14, -s * 0.42, s * 0.17, s * 0.5), s * 0.08, s * 0.08);
    p.drawRect(QRectF(-s * 0.4, 0, s * 0.14, s * 0.4));
    p.restore();
}

std::vector<GifFrame> RatingPicture(int count, bool up)
{
    const int cell = 26;
    // Three cells of 26 pixels plus a margin of 4 make 82. The thumbs start at x 2, 28 and 54 and
    // are 24 wide, so the last one ends at 78.
    QImage img = Canvas(cell * 3 + 4, 28);
    QPainter p(&img);
    Smooth(p);
    for (int i = 0; i < 3; ++i) {
        const QRectF r(2 + i * cell, 2, 24, 24);
        // All three thumbs are drawn whatever the rating: those below `count` in green or red, the
        // others in the edge colour, so every rating picture has the same size.
        const bool filled = i < count;
        QColor c = filled ? (up ? P.good : P.bad) : P.edge;
        DrawThumb(p, r, up, c);
    }
    return {{img, 0}};
}

QImage RatingButton(bool up)
{
    QImage img = Canvas(64, 64);
    QPainter p(&img);
    Smooth(p);
    QRadialGradient g(QPointF(32, 22), 44);
    g.setColorAt(0, P.high.lighter(130));
    g.setColorAt(1, P.deep);
    p.setBrush(g);
    p.setPen(QPen(up ? P.good : P.bad, 2));
    p.drawEllipse(QRectF(2, 2, 60, 60));
    DrawThumb(p, QRectF(14, 14, 36, 36), up, up ? P.good : P.bad);
    return Keyed(img);
}

QImage HandPointer()
{
    QImage img = Canvas(32, 32);
    QPainter p(&img);
    Smooth(p);
    QPainterPath hand;
    // The index finger's upper end is the pointer's hot spot, which is passed to EncodeCursor
    // separately in BuildItems.
    hand.addRoundedRect(QRectF(10, 1, 6, 16), 3, 3);          // index finger
    hand.addRoundedRect(QRectF(16, 9, 5, 10), 2.5, 2.5);
    hand.addRoundedRect(QRectF(21, 10, 5, 10), 2.5, 2.5);
    hand.addRoundedRect(QRectF(4, 13, 6, 9), 3, 3);           // thumb
    hand.addRoundedRect(QRectF(8, 14, 19, 14), 5, 5);         // palm
    hand = hand.simplified();
    p.setPen(QPen(QColor(20, 20, 24), 1.4));
    p.setBrush(QColor(252, 250, 245));
    p.drawPath(hand);
    return img;
}

QImage RoundBadge(int size, const QColor& colour, const QString& mark)
{
    QImage img = Canvas(size, size);
    QPainter p(&img);
    Smooth(p);
    QRadialGradient g(QPointF(size * 0.5, size * 0.35), size * 0.7);
    g.setColorAt(0, colour.lighter(135));
    g.setColorAt(1, colour.darker(140));
    p.setBrush(g);
    // The outline grows with the badge but does not go below one pixel: size 48 gives 2, while
    // size 16 would give 0.67 and is raised to 1.
    p.setPen(QPen(colour.darker(180), std::max(1.0, size / 24.0)));
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    p.setFont(Font(int(size * 0.62), QFont::Black));
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, mark);
    return img;
}

std::vector<QImage> IconSizes(const QColor& colour, const QString& mark)
{
    // Each size is drawn afresh and not scaled down from the largest, so the mark and the thin
    // outline stay crisp at 16 pixels.
    return {RoundBadge(16, colour, mark), RoundBadge(32, colour, mark), RoundBadge(48, colour, mark)};
}

QImage OptionCheck()
{
    QImage img = Canvas(24, 24);
    QPainter p(&img);
    Smooth(p);
    p.setPen(QPen(P.goldDeep, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(5, 12.5);
    tick.lineTo(10, 17.5);
    tick.lineTo(19.5, 6.5);
    p.drawPath(tick);
    // Both colours are white here because this picture lies on a white button; the default `under`
    // would mix the tick's soft edge with the dark panel colour and leave a dark fringe.
    return Keyed(img, QColor(255, 255, 255), QColor(255, 255, 255));
}

QString SymbolFor(const QString& name)
{
    // Names are compared whole, so "General" does not catch "GeneralSound" and the order of the
    // entries does not matter. A name missing here gets its first letter, so a new option tile
    // works without an entry.
    static const QList<std::pair<const char*, const char*>> symbols = {
        {"Animation", "\u2726"}, {"AutoDJ", "\u266B"}, {"Credit", "$"}, {"GeneralBehavior", "\u2630"},
        {"GeneralDisplay", "\u25A3"}, {"GeneralSound", "\u266A"}, {"General", "\u2699"},
        {"Keyboard", "\u2328"}, {"LoadSaveSettings", "\u21C5"}, {"MusicLibraries", "\u266C"},
        {"Navigation", "\u279C"}, {"NowPlaying", "\u25B6"}, {"Other", "\u2026"}, {"Password", "\u2731"},
        {"Playback", "\u25BA"}, {"Queue", "\u2261"}, {"Ratings", "\u2605"}, {"ScreenElements", "\u25A6"},
        {"Screensaver", "\u263E"}, {"Skins", "\u25D0"}, {"Videos", "\u25B7"}};
    for (const auto& [key, symbol] : symbols) {
        if (name == QLatin1String(key))
            return QString::fromUtf8(symbol);
    }
    return name.left(1);
}

QString SpacedTitle(const QString& camel)
{
    QString out;
    for (int i = 0; i < camel.size(); ++i) {
        // A blank goes before a capital that follows something other than a capital, which keeps
        // abbreviations together: "AutoDJ" becomes "AUTO DJ" and "LoadSaveSettings" becomes "LOAD
        // SAVE SETTINGS". The test needs the original case, so toUpper comes last.
        if (i > 0 && camel[i].isUpper() && !camel[i - 1].isUpper())
            out += QLatin1Char(' ');
        out += camel[i];
    }
    return out.toUpper();
}

QImage OptionTile(const QString& name)
{
    const int s = 128;
    QImage img = Canvas(s, s);
    QPainter p(&img);
    Smooth(p);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(2, 2, s - 4, s - 4), 18, 18);
    QLinearGradient g(0, 0, 0, s);
    g.setColorAt(0, P.high.lighter(125));
    g.setColorAt(1, P.deep);
    p.fillPath(tile, g);
    p.setPen(QPen(P.gold, 1.5));
    p.drawPath(tile);
    QString symbol = SymbolFor(name);
    QFont f = Font(58, QFont::Bold);
    // If the font reports no glyph for the symbol, the tile shows the name's first letter instead
    // of an empty box. Testing one QChar is enough because each symbol in the table is a single
    // one. `name` must not be empty, as at(0) needs a character.
    if (!QFontMetrics(f).inFont(symbol.at(0)))
        symbol = name.left(1);
    p.setFont(f);
    p.setPen(P.gold);
    p.drawText(QRectF(0, 6, s, 86), Qt::AlignCenter, symbol);
    QFont label = Font(10, QFont::Bold, 6);
    p.setFont(label);
    p.setPen(P.text);
    // The label wraps between words, so the blanks put in by SpacedTitle also decide where a long
    // name such as "LOAD SAVE SETTINGS" can break.
    p.drawText(QRectF(6, 92, s - 12, 30), Qt::AlignCenter | Qt::TextWordWrap, SpacedTitle(name));
    return Keyed(img);
}

// Unlike an option tile this picture is opaque to its corners, since Backdrop fills the whole
// square, so it is not passed through Keyed.
QImage HomeTab(const QString& title, const QString& symbol, const QColor& accent)
{
    const int s = 256;
    QImage img = Backdrop(s, s, P.high, P.deep, {128, 60}, 200, accent, 31);
    QPainter p(&img);
    Smooth(p);
    p.setPen(QPen(accent, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(6, 6, s - 12, s - 12), 24, 24);
    QFont f = Font(110, QFont::Bold);
    QString sym = symbol;
    // The same fallback as in OptionTile, taken from the title. Both `symbol` and `title` need at
    // least one character.
    if (!QFontMetrics(f).inFont(sym.at(0)))
        sym = title.left(1);
    p.setFont(f);
    p.setPen(accent);
    p.drawText(QRectF(0, 20, s, 150), Qt::AlignCenter, sym);
    p.setFont(Font(20, QFont::Black, 10));
    p.setPen(P.text);
    p.drawText(QRectF(0, 176, s, 50), Qt::AlignCenter, title);
    return img;
}

std::vector<GifFrame> Screensaver()
{
    std::vector<GifFrame> frames;
    for (int i = 0; i < 16; ++i) {
        QImage img = Canvas(320, 120, Qt::black);
        QPainter p(&img);
        Smooth(p);
        QRadialGradient glow(QPointF(160, 60), 150);
        QColor c = P.gold;
        // The glow's alpha swings between 10 and 70. Sixteen steps of pi/8 make exactly one full
        // turn, so the glow runs on without a jump when the animation repeats; another frame count
        // needs another step.
        c.setAlpha(int(40 + 30 * std::sin(i * M_PI / 8)));
        glow.setColorAt(0, c);
        glow.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(img.rect(), glow);
        // The light band goes from 0 in the first frame to 1 in the last and is outside the
        // wordmark's box at both ends, so the repeat does not show there either.
        DrawWordmark(p, QRectF(0, 14, 320, 92), i / 15.0);
        frames.push_back({img, 10});
    }
    return frames;
}

std::vector<float> FocusSound()
{
    const int rate = 44100;
    // 45 milliseconds at 44100 samples per second, cut to 1984 whole samples.
    const int n = rate * 45 / 1000;
    std::vector<float> s(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        // The volume rises from zero over 2 milliseconds, about 88 samples, because a sudden start
        // would be heard as a click. The decay then brings it down to under 2 percent by the end,
        // so the cut there is hardly heard.
        const double attack = std::min(1.0, t / 0.002);
        const double env = attack * std::exp(-t / 0.011);
        // The two tones stand 3 to 2, a musical fifth. At most they add up to 1.45 times 0.32,
        // about 0.46, so the samples stay well within -1 and 1.
        s[size_t(i)] = float(0.32 * env * (std::sin(2 * M_PI * 1760 * t) + 0.45 * std::sin(2 * M_PI * 2640 * t)));
    }
    return s;
}

QByteArray ToBytes(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // A negative quality leaves the writer's own default in place.
    if (quality >= 0)
        writer.setQuality(quality);
    // The QByteArray makes this a comparison of the text; two plain char pointers would be
    // compared by address. Bitmaps are reduced to RGB32 so that no alpha channel goes into the
    // file.
    writer.write(format == QByteArray("bmp") ? image.convertToFormat(QImage::Format_RGB32) : image);
    return bytes;
}

// Paths are relative to the program folder and use forward slashes. The closures run long after
// this function has returned, so they capture loop values by copy; a captured reference would
// dangle.
std::vector<SkinArtItem> BuildItems()
{
    std::vector<SkinArtItem> items;
    const QString skin = QStringLiteral("Skins/") + QLatin1String(kClassicSkinName) + QLatin1Char('/');
    // An entry has either `draw` or `bytes` set, and GenerateClassicSkinArt tests `bytes` to tell
    // them apart. Use `picture` for .bmp and .jpg images and `file` for anything that brings its
    // own encoder.
    auto picture = [&](const QString& rel, std::function<QImage()> draw) { items.push_back({rel, std::move(draw), {}}); };
    auto file = [&](const QString& rel, std::function<QByteArray()> bytes) { items.push_back({rel, {}, std::move(bytes)}); };

    // Backgrounds in the forms the screens try (.bmp first; some read .jpg only).
    for (const auto& [name, draw] : std::vector<std::pair<QString, std::function<QImage()>>>{
             {QStringLiteral("Background"), Background}, {QStringLiteral("Background2"), Background2},
             {QStringLiteral("Background3"), Background3}}) {
        // Both forms share one drawing function but are separate entries, so the picture is
        // rendered again for each.
        picture(skin + name + QStringLiteral(".bmp"), draw);
        picture(skin + name + QStringLiteral(".jpg"), draw);
    }
    picture(skin + QStringLiteral("ButtonTextureRectangle.bmp"), [] { return GlassTexture(240, 64, P.high, P.goldLight, 1); });
    picture(skin + QStringLiteral("ButtonTexture.bmp"), [] { return GlassTexture(240, 64, P.mid.lighter(120), P.gold, 2); });
    // The slider backgrounds also as .jpg: a skin update that takes this
    // folder as its graphical-items folder copies the .jpg forms.
    for (const char* ext : {".bmp", ".jpg"}) {
        picture(skin + QStringLiteral("SliderBackground") + QLatin1String(ext), SliderBackground);
        for (int b = 1; b <= 9; ++b)
            picture(skin + QStringLiteral("EQ%1").arg(b) + QLatin1String(ext), [b] { return EqBackground(b); });
    }

    // Slider thumbs: the default, letters, digits (decades show their digit).
    // The thumbs sit on the page slider, whose colour is the skin's
    // ScrollbarColor.
    picture(skin + QStringLiteral("Button.bmp"), [] { return Flat(ThumbPicture(QString(), false), P.mid); });
    picture(skin + QStringLiteral("Button_pr.bmp"), [] { return Flat(ThumbPicture(QString(), true), P.mid); });
    // The list grows to 26 letters, 10 digits and the 20 decades from "1900's" to "2090's": 56
    // keys with a normal and a pressed thumb each, so 112 pictures.
    QStringList keys;
    for (char c = 'A'; c <= 'Z'; ++c)
        keys << QString(QLatin1Char(c));
    for (char c = '0'; c <= '9'; ++c)
        keys << QString(QLatin1Char(c));
    // Decade pages in year order look for the decade's own thumb
    // ("1990's.bmp"); older decades fall back to Button.bmp.
    for (int decade = 1900; decade <= 2090; decade += 10)
        keys << QStringLiteral("%1's").arg(decade);
    for (const QString& k : keys) {
        picture(skin + k + QStringLiteral(".bmp"), [k] { return Flat(ThumbPicture(k, false), P.mid); });
        picture(skin + k + QStringLiteral("_pr.bmp"), [k] { return Flat(ThumbPicture(k, true), P.mid); });
    }

    // Picture buttons: normal, and "2" for mouse-over and pressed.
    const std::vector<std::tuple<QString, int, Glyph>> icons = {
        {QStringLiteral("PageUp"), 80, Glyph::Up},        {QStringLiteral("PageDown"), 80, Glyph::Down},
        {QStringLiteral("PageLeft"), 80, Glyph::Left},    {QStringLiteral("PageRight"), 80, Glyph::Right},
        {QStringLiteral("PageUpSmall"), 48, Glyph::Up},   {QStringLiteral("PageDownSmall"), 48, Glyph::Down},
        {QStringLiteral("PlaySmall"), 44, Glyph::Play},   {QStringLiteral("PauseSmall"), 44, Glyph::Pause},
        {QStringLiteral("RestartSmall"), 44, Glyph::Restart}, {QStringLiteral("NextSongSmall"), 44, Glyph::Next},
        {QStringLiteral("Mute"), 44, Glyph::Mute},        {QStringLiteral("Minimize"), 38, Glyph::Minimize},
        {QStringLiteral("RemoveSong"), 44, Glyph::Remove}, {QStringLiteral("Back"), 56, Glyph::Back}};
    for (const auto& [name, size, glyph] : icons) {
        // Copied into plain variables because a structured binding cannot be captured by a lambda
        // before C++20.
        const int s = size;
        const Glyph g = glyph;
        picture(skin + name + QStringLiteral(".bmp"), [s, g] { return Keyed(RoundIcon(s, g, false)); });
        picture(skin + name + QStringLiteral("2.bmp"), [s, g] { return Keyed(RoundIcon(s, g, true)); });
    }
    picture(skin + QStringLiteral("New.bmp"), [] { return Keyed(WordButton(84, 36, QStringLiteral("NEW"), false)); });
    picture(skin + QStringLiteral("New2.bmp"), [] { return Keyed(WordButton(84, 36, QStringLiteral("NEW"), true)); });
    // The random indicator fills its small box on the Random Mode button.
    picture(skin + QStringLiteral("ON.bmp"), [] { return Flat(LedPicture(true), P.high); });
    picture(skin + QStringLiteral("OFF.bmp"), [] { return Flat(LedPicture(false), P.high); });

    // Cover frames: normal, pointer over it, pressed; the album page's
    // large cover; the four-cover browser's frames.
    for (const char* ext : {".bmp", ".jpg"}) {
        picture(skin + QStringLiteral("AlbumFrameTextureNew") + QLatin1String(ext), [] { return CoverFrame(165, 0); });
        picture(skin + QStringLiteral("AlbumFrameTextureNew2") + QLatin1String(ext), [] { return CoverFrame(165, 1); });
        picture(skin + QStringLiteral("AlbumFrameTextureNewSq") + QLatin1String(ext), [] { return CoverFrame(252, 0); });
        picture(skin + QStringLiteral("AlbumFrameTextureBigNew") + QLatin1String(ext), [] { return CoverFrame(165, 0); });
        picture(skin + QStringLiteral("AlbumFrameTextureBigNew2") + QLatin1String(ext), [] { return CoverFrame(165, 1); });
    }
    // The pressed frame is listed as .bmp alone, outside the loop that gives the other frames both
    // forms.
    picture(skin + QStringLiteral("AlbumFrameTextureNew3.bmp"), [] { return CoverFrame(165, 2); });

    // Logo, still and animated, and the animated captions.
    picture(skin + QStringLiteral("Logo.bmp"), [] { return Logo(); });
    picture(skin + QStringLiteral("Logo.jpg"), [] { return Logo(); });
    // A still picture in GIF form: one frame, with a delay of 0.
    file(skin + QStringLiteral("Logo.gif"), [] { return EncodeGif({{Logo(), 0}}); });
    file(skin + QStringLiteral("LogoAni.gif"), [] { return EncodeGif(LogoAnimation()); });
    file(skin + QStringLiteral("Top20.gif"), [] { return EncodeGif(CaptionAnimation(QStringLiteral("TOP 20"), false)); });
    file(skin + QStringLiteral("NowPlaying.gif"), [] { return EncodeGif(CaptionAnimation(QStringLiteral("NOW PLAYING"), true)); });

    // Option tiles and the home-tab pictures (in Images, and the tiles in
    // the skin too, where a skin may restyle them).
    const QStringList options = {
        QStringLiteral("Animation"), QStringLiteral("AutoDJ"), QStringLiteral("Credit"), QStringLiteral("General"),
        QStringLiteral("GeneralBehavior"), QStringLiteral("GeneralDisplay"), QStringLiteral("GeneralSound"),
        QStringLiteral("Keyboard"), QStringLiteral("LoadSaveSettings"), QStringLiteral("MusicLibraries"),
        QStringLiteral("Navigation"), QStringLiteral("NowPlaying"), QStringLiteral("Other"), QStringLiteral("Password"),
        QStringLiteral("Playback"), QStringLiteral("Queue"), QStringLiteral("Ratings"), QStringLiteral("ScreenElements"),
        QStringLiteral("Screensaver"), QStringLiteral("Skins"), QStringLiteral("Videos")};
    // Each tile is entered twice under the same file name, once for Images and once for the skin's
    // own folder, so a change to OptionTile reaches both.
    for (const QString& o : options) {
        picture(QStringLiteral("Images/Options") + o + QStringLiteral(".bmp"), [o] { return OptionTile(o); });
        picture(skin + QStringLiteral("Options") + o + QStringLiteral(".bmp"), [o] { return OptionTile(o); });
    }
    // The lettering comes from the title argument and not from the file name: Velmora256.bmp, for
    // one, reads STATISTICS. Changing a title leaves the path as it is.
    picture(QStringLiteral("Images/PopularSongs256.bmp"), [] { return HomeTab(QStringLiteral("POPULAR SONGS"), QString::fromUtf8("\u266B"), P.gold); });
    picture(QStringLiteral("Images/Kestro256.bmp"), [] { return HomeTab(QStringLiteral("POPULAR ARTISTS"), QString::fromUtf8("\u2605"), P.cyan); });
    picture(QStringLiteral("Images/NewSongs.bmp"), [] { return HomeTab(QStringLiteral("NEW SONGS"), QString::fromUtf8("\u2726"), P.good); });
    picture(QStringLiteral("Images/Velmora256.bmp"), [] { return HomeTab(QStringLiteral("STATISTICS"), QString::fromUtf8("\u2261"), P.goldLight); });

    // Ratings, pointer, dialog icons, the option check mark.
    for (int n = 1; n <= 3; ++n) {
        // One thumb uses the singular in its file name, two and three the plural: 1ThumbUp.gif,
        // 2ThumbsUp.gif, 3ThumbsUp.gif.
        const QString up = n == 1 ? QStringLiteral("1ThumbUp.gif") : QStringLiteral("%1ThumbsUp.gif").arg(n);
        const QString down = n == 1 ? QStringLiteral("1ThumbDown.gif") : QStringLiteral("%1ThumbsDown.gif").arg(n);
        file(QStringLiteral("Images/") + up, [n] { return EncodeGif(RatingPicture(n, true)); });
        file(QStringLiteral("Images/") + down, [n] { return EncodeGif(RatingPicture(n, false)); });
    }
    picture(QStringLiteral("Images/ThumbsUp.bmp"), [] { return RatingButton(true); });
    picture(QStringLiteral("Images/ThumbsDown.bmp"), [] { return RatingButton(false); });
    // The hot spot (13, 1) is the top middle of the index finger, which HandPointer draws from x
    // 10 to 16 starting at y 1. Move the two together, or clicks will land beside the fingertip.
    file(QStringLiteral("Images/Hand.cur"), [] { return EncodeCursor(HandPointer(), QPoint(13, 1)); });
    file(QStringLiteral("Images/Info.ico"), [] { return EncodeIcon(IconSizes(P.cyan.darker(115), QStringLiteral("i"))); });
    file(QStringLiteral("Images/Error.ico"), [] { return EncodeIcon(IconSizes(P.bad, QStringLiteral("!"))); });
    file(QStringLiteral("Images/Question.ico"), [] { return EncodeIcon(IconSizes(P.goldDeep, QStringLiteral("?"))); });
    picture(QStringLiteral("Images/OptionCheck.bmp"), OptionCheck);
    file(QStringLiteral("Images/Screensaver1.gif"), [] { return EncodeGif(Screensaver()); });
    picture(QStringLiteral("Images/ImageNotFound.jpg"), NotFoundCover);
    picture(QStringLiteral("ImageNotFound.jpg"), NotFoundCover);

    // Textures offered by the look editor.
    picture(QStringLiteral("Textures/Midnight Glass.bmp"), [] { return GlassTexture(240, 64, P.high, P.goldLight, 41); });
    picture(QStringLiteral("Textures/Champagne.bmp"), [] { return GlassTexture(240, 64, P.goldDeep, P.goldLight, 42); });
    picture(QStringLiteral("Textures/Ruby.bmp"), [] { return GlassTexture(240, 64, QColor(120, 20, 36), QColor(255, 190, 190), 43); });
    picture(QStringLiteral("Textures/Emerald.bmp"), [] { return GlassTexture(240, 64, QColor(16, 96, 70), QColor(190, 255, 220), 44); });
    picture(QStringLiteral("Textures/Brushed Steel.bmp"), [] { return BrushedTexture(240, 64, QColor(120, 126, 138), 45); });
    picture(QStringLiteral("Textures/Walnut.bmp"), [] { return WoodTexture(240, 64); });
    picture(QStringLiteral("Textures/Carbon.bmp"), [] { return CarbonTexture(240, 64); });

    // The rate has to match the one FocusSound computes with; a different value would change both
    // the pitch and the length.
    file(QStringLiteral("focus.wav"), [] { return EncodeWav(FocusSound(), 44100); });
    return items;
}

} // namespace

const std::vector<SkinArtItem>& ClassicSkinItems()
{
    // Built on the first call and kept until the program ends, so the reference stays valid and
    // later calls cost nothing. The list holds closures and no pictures, so it takes little
    // memory.
    static const std::vector<SkinArtItem> items = BuildItems();
    return items;
}

// A file that cannot be written does not stop the run: its path goes to `failed` and the loop goes
// on, so a caller has to look at that list to know whether the set is complete. The pictures
// contain text drawn with QFont, so a QGuiApplication must exist before the call.
SkinArtResult GenerateClassicSkinArt(const QString& programFolder)
{
    SkinArtResult result;
    const QDir root(programFolder);
    for (const SkinArtItem& item : ClassicSkinItems()) {
        const QString path = root.filePath(item.relativePath);
        QByteArray bytes;
        // Entries with `bytes` come back already encoded in their own format; the rest return an
        // image that still has to be encoded.
        if (item.bytes) {
            bytes = item.bytes();
        } else {
            // The suffix decides the format: jpg is written at quality 92, and every other suffix
            // gets bitmap data. A picture entry with a new suffix such as .png would need a branch
            // of its own here.
            const QString suffix = QFileInfo(path).suffix().toLower();
            bytes = ToBytes(item.draw(), suffix == QLatin1String("jpg") ? "jpg" : "bmp", suffix == QLatin1String("jpg") ? 92 : -1);
        }
        if (WriteFileBytes(path, bytes))
            result.written << item.relativePath;
        else
            result.failed << item.relativePath;
    }
    return result;
}

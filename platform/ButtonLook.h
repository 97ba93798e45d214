#pragma once
// The whole look of one skinned button as a plain, copyable value. Every field
// holds exactly what was last set through the button API; the renderer reads
// it, the skin code copies it between buttons.
#include <QString>
#include <QtGlobal>

#include <array>
#include <cstddef>

// Button kinds as the skin code passes them when a button is subclassed.
enum ButtonKind : int {
    kButtonPush = 0,   // plain push button
    kButtonCheck = 2,  // flips its value on every click
    kButtonOption = 4, // pressing one releases the others of its container
};

// Shapes: 0 rectangle, 1 rounded rectangle (see roundness), 3 round/elliptic.
// 2 is drawn as a capsule; any other number as a rectangle.
enum ButtonShape : int {
    kShapeRectangle = 0,
    kShapeRoundRectangle = 1,
    kShapeCapsule = 2,
    kShapeRound = 3,
};

// Surfaces 0..12; any other number is drawn as kSurfaceGlass.
enum ButtonSurface : int {
    kSurfaceFlat = 0,
    kSurfaceRaised = 1,      // classic raised bevel
    kSurfaceSunken = 2,      // pressed-in bevel
    kSurfaceSoft = 3,        // soft cushion with a hairline edge
    kSurfaceVertical = 4,    // vertical gradient
    kSurfaceGlass = 5,       // glossy glass (the skins' "Style 1")
    kSurfaceHorizontal = 6,  // horizontal gradient
    kSurfaceBrushed = 7,     // brushed metal
    kSurfaceChrome = 8,      // polished chrome bands
    kSurfacePillow = 9,      // convex radial light
    kSurfaceConcave = 10,    // dished, light at the bottom
    kSurfaceGel = 11,        // saturated gel with bottom glow
    kSurfaceNeon = 12,       // dark glass with glowing rim
    kSurfaceCount = 13,
};

// Sound events of abmEnableSound.
enum ButtonSoundEvent : int {
    kSoundDown = 0,
    kSoundMouseOver = 2,
};

// Texture modes. The skins use 3 (stretch over the whole face).
enum ButtonTextureMode : int {
    kTextureTile = 0,
    kTextureCenter = 1,
    kTextureCover = 2,   // scaled to cover, aspect kept, centred crop
    kTextureStretch = 3,
};

// Stand-in for the "no colour" value of the library (the container colour by
// default: the parent shows through outside the shape).
constexpr qint64 kNoColor = -1;

// The caption font record (the library's LOGFONT): height is taken as a point
// size; weight 400 normal, 700 bold; underline is held but never drawn.
struct AbmFont {
    int height = 10;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charSet = 0;
    QString faceName = QStringLiteral("Arial");

    friend bool operator==(const AbmFont&, const AbmFont&) = default;
};

// The text-setting record: effect 3 is a drop shadow of shadowDepth (1 low,
// 2 high) pixels in shadowColor; use marks the record as to be applied.
// colors holds the record's three colour fields as given (not drawn: the
// fore colours of the button decide the text colour).
struct AbmTextSetting {
    std::array<qint64, 3> colors{0, 0, 0};
    int effect = 0;
    int shadowDepth = 0;
    bool use = false;
    qint64 shadowColor = 0;

    static constexpr int kEffectShadow = 3;
    bool hasShadow() const { return use && effect == kEffectShadow; }

    friend bool operator==(const AbmTextSetting&, const AbmTextSetting&) = default;
};

struct ButtonLook {
    // Shape and surface.
    int shape = kShapeRectangle;
    int roundness = 8;          // corner radius in pixels for shape 1
    int surface = kSurfaceGlass;
    int spotlightOffsetY = 0;   // shifts the surface's highlight down (pixels)

    // Border effect: specialEffect 1 draws a bezel whose width falls with the
    // factor (2 thick, 3 medium, 4 thin).
    int specialEffect = 0;
    int specialEffectFactor = 4;
    int smoothEdges = 0;
    bool useAntialiasing = true;

    // Caption as the library shows it (apart from the control's own text).
    // captionSet is false until a caption is given; the control's text shows.
    QString caption;
    bool captionSet = false;
    int captionWordWrapPercent = 90; // share of the width the text may use

    AbmFont font;
    AbmTextSetting textSetting;

    // Colours (Windows colour numbers).
    qint64 backColor = 0x303030;          // face colour without texture
    qint64 backColorInterior = 0xFF00FF;  // colour key: transparent in pictures
    qint64 backColorFocus = 0x000000;     // focus ring
    qint64 backColorMouseOver = 0x808080; // tint under the pointer
    qint64 backColorPressed = 0xFF0000;   // tint while pressed (blue)
    qint64 backColorContainer = kNoColor; // fill outside the shape
    qint64 backColorDisabled = 0x808080;  // face colour when disabled
    qint64 highlightColor = 0x808080;     // bevel light
    qint64 foreColor = 0xFFFFFF;
    qint64 foreColorMouseOver = 0x00FFFF;
    qint64 foreColorPressed = 0x0000FF;
    qint64 foreColorDisabled = 0xA0A0A0;

    // Texture: texture is empty when the last file could not be loaded.
    QString texture;
    int textureMode = kTextureStretch;
    int textureBevelFactor = 3;
    int textureLightIntensity = 20;

    // Pictures per state, drawn centred and moved by the offsets.
    QString picture;
    QString pictureMouseOver;
    QString picturePressed;
    int pictureXOffset = 0;
    int pictureYOffset = 0;

    // Sounds: played when enabled and a file is set.
    bool soundMouseOverEnabled = false;
    bool soundDownEnabled = false;
    QString soundMouseOver;
    QString soundDown;

    // Pointer file (.cur); empty keeps the ordinary pointer.
    QString cursor;

    friend bool operator==(const ButtonLook&, const ButtonLook&) = default;
};

// Hash over the fields that change the drawn face (no caption, font, fore
// colours, sounds or cursor): buttons with equal keys share cached surfaces.
std::size_t SurfaceCacheKey(const ButtonLook& look);

// The shown border width (0 none .. 3 thick) for the look's border effect,
// and the reverse mapping used by the skin code.
int BorderWidthFromLook(const ButtonLook& look);
void ApplyBorderWidth(ButtonLook& look, int borderWidth);

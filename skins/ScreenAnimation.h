#pragma once
// The cover flight of a touched cover towards the album page's large cover,
// and the tiled background of the cover browser. The flight's frames are a
// plain step table (PlanCoverFlight) so that they can be checked without a
// clock; AnimateScreen paints them one after the other on the screen's
// drawing surface.
#include <QImage>
#include <QRect>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPainter;
class QPixmap;
class QWidget;

// The album page's large cover: the place and size every flight ends at.
inline constexpr int kFlightTargetX = 42;
inline constexpr int kFlightTargetY = 34;
inline constexpr int kFlightTargetSize = 236;

struct FlightMode {
    int startSize;     // the fixed or usual start size
    int step;          // growth per frame (negative: shrinking)
    int pictureSize;   // the animation picture's size
    bool fixedStart;   // the album page's modes do not read the control
};
// The mode table: 1, 2 album page, 3 cover browser, 5 four-cover browser,
// 7 artist screen, 9 lyrics, 10 now playing, 11 new CDs; other modes
// (4, 6, 8, ...) have none and do nothing.
std::optional<FlightMode> CoverFlightMode(int mode);

struct FlightFrame {
    int x = 0;
    int y = 0;
    int size = 0;
    friend bool operator==(const FlightFrame&, const FlightFrame&) = default;
};
struct FlightPlan {
    int steps = 0;
    std::vector<FlightFrame> frames;
    FlightFrame final{kFlightTargetX, kFlightTargetY, kFlightTargetSize};
};
// The frames of a flight from (x0, y0) at startSize; nothing for a mode
// without a row.
std::optional<FlightPlan> PlanCoverFlight(int mode, int startSize, double x0, double y0);

// What a screen registers for its flight: the screen, its animation
// picture (holding the cover, placed at the touched cover) and the picture
// whose width is the start size (unused for the album page's modes).
struct AnimatedScreen {
    QWidget* form = nullptr;
    QLabel* picAniAlbum = nullptr;
    QWidget* startPicture = nullptr;
};
void RegisterAnimatedScreen(int mode, const AnimatedScreen& screen);
void UnregisterAnimatedScreen(int mode);

// Paints the flight of the registered screen of `mode` (index is not read).
// Returns the plan painted; nothing when the mode has no row or no screen.
std::optional<FlightPlan> AnimateScreen(int index, int mode);

// The drawing layer of a screen (its persistent drawing): a transparent
// overlay that the flight paints on; it is cleared when the screen hides.
class ScreenDrawingSurface;
ScreenDrawingSurface* DrawingSurfaceOf(QWidget* form);
void ClearDrawingSurface(QWidget* form);
QImage DrawingSurfaceImage(QWidget* form);

// Fills the form with `picture`, the source's picture, repeated from the
// form's top-left corner. Call from the form's paint event; painter may be
// the one that event already opened. Without a picture it falls back to
// TileBitmap.
void PaintTiledBackground(QWidget* form, QWidget* source, const QPixmap& picture, QPainter* painter = nullptr);
// Copies the source's own drawing (not the controls on it) tile by tile
// over the form: the fallback. The source is left visible.
void TileBitmap(QWidget* form, QWidget* source, QPainter* painter = nullptr);

/*
 * Checks the planned flight of an album cover towards its final place, and the drawing of the
 * flight and of tiled backgrounds. PlanCoverFlight only computes frames, so its tables can be
 * compared exactly, while AnimateScreen paints such a plan on a screen registered before under a
 * number. The painting tests read single pixels back, at places where a wrong position or a
 * missing tile would show another colour.
 */
#include "skins/ScreenAnimation.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

std::vector<int> Sizes(const FlightPlan& plan)
{
    std::vector<int> out;
    for (const FlightFrame& f : plan.frames)
        out.push_back(f.size);
    return out;
}

} // namespace

TEST(PlanCoverFlight, FrameTablesOfEveryMode)
{
    // The step count is the distance to 236 divided by the mode's size step, rounded. Mode 3 grows
    // by 18: (236 - 149) / 18 = 4.83 gives 5 steps. Modes 7, 9 and 10 have one frame more than
    // steps, as they include the end. Modes 1 and 2 begin at 115 and 126 although 0 is passed as
    // the start.
    struct Case {
        int mode;
        int start;
        int steps;
        std::vector<int> sizes;
    };
    const std::vector<Case> cases = {
        {1, 0, 3, {115, 151, 187}},
        {2, 0, 3, {126, 162, 198}},
        {3, 149, 5, {149, 167, 185, 203, 221}},
        {5, 149, 5, {149, 167, 185, 203, 221}},
        {7, 208, 3, {208, 217, 226, 235}},
        {9, 200, 4, {200, 209, 218, 227, 236}},
        {10, 383, 8, {383, 365, 347, 329, 311, 293, 275, 257, 239}},
        {11, 135, 3, {135, 171, 207}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const auto plan = PlanCoverFlight(c.mode, c.start, 500, 400);
        ASSERT_TRUE(plan);
        EXPECT_EQ(plan->steps, c.steps);
        EXPECT_EQ(Sizes(*plan), c.sizes);
        EXPECT_EQ(plan->frames.front(), (FlightFrame{500, 400, c.sizes.front()}));
        EXPECT_EQ(plan->final, (FlightFrame{42, 34, 236}));
    }
    // Modes 7, 9 and 10 already end at the target; the others jump there.
    for (const int mode : {7, 9, 10}) {
        const auto plan = PlanCoverFlight(mode, CoverFlightMode(mode)->startSize, 500, 400);
        EXPECT_EQ(plan->frames.back().x, 42);
        EXPECT_EQ(plan->frames.back().y, 34);
    }
    // Mode 3 has no frame for the end of its last step, so its last planned frame is still short
    // of x = 42.
    EXPECT_NE(PlanCoverFlight(3, 149, 500, 400)->frames.back().x, 42);
}

TEST(PlanCoverFlight, EdgeCases)
{
    for (const int mode : {0, 4, 6, 8, 12})
        EXPECT_FALSE(PlanCoverFlight(mode, 149, 0, 0)) << mode;
    // Within half a step of the end: no steps, one frame at the start.
    const auto same = PlanCoverFlight(3, 236, 100.5, 51.5);
    ASSERT_EQ(same->frames.size(), 1u);
    EXPECT_EQ(same->frames[0], (FlightFrame{100, 52, 236})); // halves to even
    // The start is already larger than 236 and this mode only grows, so there is a plan but it has
    // no frames.
    EXPECT_TRUE(PlanCoverFlight(3, 300, 0, 0)->frames.empty());
    // Positions move in equal steps, rounded half to even.
    const auto plan = PlanCoverFlight(11, 135, 342, 334);
    // From (342, 334) to (42, 34) in 3 steps is 100 per step in both directions, while the size
    // grows by 36.
    EXPECT_EQ(plan->frames[1], (FlightFrame{242, 234, 171}));
    EXPECT_EQ(plan->frames[2], (FlightFrame{142, 134, 207}));
}

TEST(AnimateScreen, PaintsTheFlightOnTheScreensSurface)
{
    QWidget form;
    form.resize(600, 500);
    QLabel ani(&form);
    ani.setGeometry(300, 200, 149, 149);
    QPixmap cover(149, 149);
    cover.fill(Qt::red);
    ani.setPixmap(cover);
    QLabel start(&form);
    start.resize(149, 149);
    form.show();
    // The registration refers to local widgets, so it is taken back at the end of the test before
    // they are destroyed.
    RegisterAnimatedScreen(3, {&form, &ani, &start});
    EXPECT_FALSE(AnimateScreen(0, 4));
    const auto plan = AnimateScreen(7, 3);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->frames.size(), 5u);
    EXPECT_TRUE(ani.isHidden());
    const QImage surface = DrawingSurfaceImage(&form);
    // The final frame is 236 wide and starts at (42, 34), so adding 118 probes its centre.
    EXPECT_EQ(surface.pixelColor(42 + 118, 34 + 118), QColor(Qt::red));
    EXPECT_EQ(surface.pixelColor(400, 450).alpha(), 0); // earlier frames were cleared
    form.hide();
    // Hiding the form drops its drawing surface, and a null image is returned from then on.
    EXPECT_TRUE(DrawingSurfaceImage(&form).isNull());
    UnregisterAnimatedScreen(3);
}

TEST(PaintTiledBackground, RepeatsThePictureFromTheCorner)
{
    QWidget form;
    form.resize(100, 70);
    QLabel source;
    QPixmap tile(30, 20);
    tile.fill(Qt::blue);
    {
        QPainter p(&tile);
        // One yellow pixel marks the corner of the 30 by 20 tile, so each place where a copy
        // starts can be recognised.
        p.fillRect(0, 0, 1, 1, Qt::yellow);
    }
    source.setPixmap(tile);
    QImage canvas(100, 70, QImage::Format_ARGB32);
    canvas.fill(Qt::black);
    {
        QPainter p(&canvas);
        PaintTiledBackground(&form, &source, source.pixmap(), &p);
    }
    EXPECT_EQ(canvas.pixelColor(0, 0), QColor(Qt::yellow));
    // (60, 40) is the corner of the third tile in both directions. (99, 69) lies 9 pixels into the
    // fourth, which the canvas edge cuts off, so the cut tiles are painted too.
    EXPECT_EQ(canvas.pixelColor(60, 40), QColor(Qt::yellow));
    EXPECT_EQ(canvas.pixelColor(99, 69), QColor(Qt::blue));
    EXPECT_FALSE(source.isHidden() && source.isVisible());
}

// Without a picture the source's own drawing is tiled: its colour, not the
// buttons that stand on it.
TEST(PaintTiledBackground, WithoutAPictureTilesTheSourcesOwnDrawing)
{
    QWidget form;
    form.resize(100, 70);
    QWidget source;
    source.resize(30, 20);
    // Without this a plain child widget would not paint its palette colour, and the green and red
    // could not be told apart.
    source.setAutoFillBackground(true);
    QPalette green = source.palette();
    green.setColor(QPalette::Window, Qt::green);
    source.setPalette(green);
    QWidget button(&source);
    button.setGeometry(5, 5, 10, 10);
    button.setAutoFillBackground(true);
    QPalette red = button.palette();
    red.setColor(QPalette::Window, Qt::red);
    button.setPalette(red);
    QImage canvas(100, 70, QImage::Format_ARGB32);
    canvas.fill(Qt::black);
    {
        QPainter p(&canvas);
        PaintTiledBackground(&form, &source, QPixmap(), &p);
    }
    // All three points fall on the button's area within a tile: (37, 27) is (7, 7) of the second
    // tile and (99, 69) is (9, 9) of the fourth. Red there would mean that the button was drawn
    // along.
    for (const QPoint at : {QPoint(7, 7), QPoint(37, 27), QPoint(99, 69)})
        EXPECT_EQ(canvas.pixelColor(at), QColor(Qt::green)) << at.x() << "," << at.y();
}

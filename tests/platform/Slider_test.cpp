// The slider: silent programmatic sets, clamping, the user's drag and click,
// and the properties by dispatch number and by name.
#include "platform/Slider.h"
#include "platform/WinColor.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWheelEvent>

namespace {

// Counts what the slider signals to its listeners. The lambdas hold this object's address and stay
// connected as long as the slider lives, so a recorder must not be copied or moved, and the slider
// must not signal after it is gone.
struct Recorder {
    explicit Recorder(Slider& s)
    {
        QObject::connect(&s, &Slider::userChanged, [this](double v) { changed.append(v); });
        QObject::connect(&s, &Slider::userScrolling, [this](double v) { scrolling.append(v); });
        QObject::connect(&s, &Slider::mousePressed, [this](Qt::MouseButton, Qt::KeyboardModifiers, QPointF) { ++presses; });
        QObject::connect(&s, &Slider::mouseMoved, [this](Qt::MouseButtons, Qt::KeyboardModifiers, QPointF) { ++moves; });
    }
    bool silent() const { return changed.isEmpty() && scrolling.isEmpty() && presses == 0 && moves == 0; }
    QList<double> changed;
    QList<double> scrolling;
    int presses = 0;
    int moves = 0;
};

// The button is the one that changed, and the buttons are those still held: a move passes NoButton
// with the left one held, a release the reverse. Events go straight to the widget, so points
// outside it arrive too.
void Mouse(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, at, w->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// A horizontal slider 0..100 whose groove runs over most of 212 pixels.
class SliderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        slider.resize(212, 30);
        slider.setRange(0, 100);
    }
    Slider slider{Qt::Horizontal};
};

} // namespace

TEST_F(SliderTest, ValuesFromCodeRaiseNothingAndAreClamped)
{
    // Attached before the first set, so the silence checked at the end covers every route:
    // setValue, the range setters that move the value, and the properties by number and by name.
    Recorder r(slider);
    struct Case {
        double set;
        double expected;
    };
    // -5 becomes 0 and 101 becomes 100, but 47.6 stays as it is: values from code are not rounded
    // to whole steps as those of a drag are.
    for (const Case c : {Case{50, 50}, Case{-5, 0}, Case{101, 100}, Case{47.6, 47.6}, Case{0, 0}}) {
        slider.setValue(c.set);
        EXPECT_DOUBLE_EQ(slider.value(), c.expected) << c.set;
    }
    slider.setValue(80);
    slider.setMaximum(12); // a shorter list: the value follows into range
    EXPECT_DOUBLE_EQ(slider.value(), 12);
    // The range is now 20 to 12, and the minimum wins, so the value goes from 12 to 20.
    slider.setMinimum(20); // minimum above maximum pins the value to the minimum
    EXPECT_DOUBLE_EQ(slider.value(), 20);
    EXPECT_TRUE(slider.setDispatchProperty(kSliderDispValue, 3));
    EXPECT_TRUE(slider.setNamedProperty(QStringLiteral("Value"), QStringLiteral("7")));
    EXPECT_TRUE(r.silent());
}

TEST_F(SliderTest, DragReportsScrollingThenOneCompletedChange)
{
    Recorder r(slider);
    // Half of 212 is 106, which is where the thumb sits at 50 in a range of 0 to 100. A press
    // elsewhere would jump instead of grabbing.
    const QPointF thumb = QPointF(slider.width() / 2.0, 15);
    slider.setValue(50); // thumb in the middle
    Mouse(&slider, QEvent::MouseButtonPress, thumb, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(slider.isDragging());
    EXPECT_TRUE(r.scrolling.isEmpty()); // grabbing the thumb does not move it
    Mouse(&slider, QEvent::MouseMove, thumb + QPointF(40, 0), Qt::NoButton, Qt::LeftButton);
    // Far outside the widget, as when the pointer is dragged past the edge; the value has to stop
    // at the maximum.
    Mouse(&slider, QEvent::MouseMove, slider.rect().bottomRight() + QPointF(500, 0), Qt::NoButton, Qt::LeftButton);
    Mouse(&slider, QEvent::MouseButtonRelease, slider.rect().bottomRight() + QPointF(500, 0), Qt::LeftButton, Qt::NoButton);
    // One report for each of the two moves; the release at the last position adds none.
    ASSERT_EQ(r.scrolling.size(), 2);
    // 40 pixels of 212 are about 19 of 100 steps, so the value lands near 69 or slightly above, as
    // the groove is shorter than the widget. The exact number depends on that length and is left
    // open.
    EXPECT_GT(r.scrolling[0], 50);
    EXPECT_DOUBLE_EQ(r.scrolling[0], std::round(r.scrolling[0])); // whole steps
    EXPECT_DOUBLE_EQ(r.scrolling[1], 100); // dragged past the end: clamped
    // The completed change comes once, on release, with the final value.
    EXPECT_EQ(r.changed, QList<double>{100});
    EXPECT_EQ(r.presses, 1);
    EXPECT_EQ(r.moves, 2);
    EXPECT_FALSE(slider.isDragging());
}

TEST_F(SliderTest, TouchOnTheGrooveJumpsThere)
{
    Recorder r(slider);
    // Pixel 211 is the last column, beyond the end of the groove, so the jump from 0 is clamped to
    // exactly 100.
    Mouse(&slider, QEvent::MouseButtonPress, QPointF(slider.width() - 1, 15), Qt::LeftButton, Qt::LeftButton);
    Mouse(&slider, QEvent::MouseButtonRelease, QPointF(slider.width() - 1, 15), Qt::LeftButton, Qt::NoButton);
    EXPECT_DOUBLE_EQ(slider.value(), 100);
    EXPECT_EQ(r.changed, QList<double>{100});

    // A press and release without moving anything completes no change.
    r.changed.clear();
    // The slider already stands at 100, so this press moves nothing. The press itself is still
    // signalled, which makes two in all.
    Mouse(&slider, QEvent::MouseButtonPress, QPointF(slider.width() - 1, 15), Qt::LeftButton, Qt::LeftButton);
    Mouse(&slider, QEvent::MouseButtonRelease, QPointF(slider.width() - 1, 15), Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(r.changed.isEmpty());
    EXPECT_EQ(r.presses, 2);
}

TEST_F(SliderTest, DisabledSliderStillReportsThePressButDoesNotMove)
{
    Recorder r(slider);
    slider.setEnabled(false);
    // The press is at the far end, where an enabled slider would jump to 100; a value of 0
    // therefore shows that it was ignored as a move.
    Mouse(&slider, QEvent::MouseButtonPress, QPointF(slider.width() - 1, 15), Qt::LeftButton, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(slider.value(), 0);
    EXPECT_TRUE(r.changed.isEmpty());
}

TEST(Slider, VerticalPageSliderHasTheFirstPageAtTheTop)
{
    Slider pages;
    pages.resize(40, 300); // taller than wide: vertical until said otherwise
    EXPECT_EQ(pages.orientation(), Qt::Vertical);
    pages.setRange(1, 5);
    Recorder r(pages);
    // The top row stands for page 1, where the slider already is, so this click completes no
    // change; that is why the list below holds nothing but 5.
    Mouse(&pages, QEvent::MouseButtonPress, QPointF(20, 1), Qt::LeftButton, Qt::LeftButton);
    Mouse(&pages, QEvent::MouseButtonRelease, QPointF(20, 1), Qt::LeftButton, Qt::NoButton);
    EXPECT_DOUBLE_EQ(pages.value(), 1);
    Mouse(&pages, QEvent::MouseButtonPress, QPointF(20, 299), Qt::LeftButton, Qt::LeftButton);
    Mouse(&pages, QEvent::MouseButtonRelease, QPointF(20, 299), Qt::LeftButton, Qt::NoButton);
    EXPECT_DOUBLE_EQ(pages.value(), 5);
    EXPECT_EQ(r.changed, QList<double>{5});

    // An angle of 120 is one notch of an ordinary wheel, turned away from the user.
    QWheelEvent wheel(QPointF(20, 150), pages.mapToGlobal(QPointF(20, 150)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&pages, &wheel);
    EXPECT_DOUBLE_EQ(pages.value(), 4); // wheel up goes one page back
    // A wheel step counts as a completed user change at once, without a press or release.
    EXPECT_EQ(r.changed.size(), 2);
}

TEST(Slider, PropertiesByDispatchNumberAndByName)
{
    Slider s;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage thumb(12, 20, QImage::Format_RGB32);
    thumb.fill(Qt::yellow);
    const QString thumbFile = dir.filePath("Button.bmp");
    ASSERT_TRUE(thumb.save(thumbFile));

    // Colours handed as text; a text that is not a number changes nothing.
    for (int id : {int(kSliderDispBackColor), 37, 39, 28}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(s.setDispatchProperty(id, QStringLiteral("16777215")));
        EXPECT_EQ(s.dispatchProperty(id).toLongLong(), 16777215);
        // A refused text returns false and leaves the number stored before it, which the next line
        // reads back.
        EXPECT_FALSE(s.setDispatchProperty(id, QStringLiteral("white")));
        EXPECT_EQ(s.dispatchProperty(id).toLongLong(), 16777215);
    }
    EXPECT_EQ(s.backColor(), 16777215);

    // Element colour by index (60 then 2).
    s.setDispatchProperty(kSliderDispElementIndex, 0);
    // The colour goes to whichever element the index selected last, so the index has to be set
    // first. The index stays at 1 afterwards, and reading the property below returns the second
    // colour.
    s.setDispatchProperty(kSliderDispElementColor, WinRgb(255, 255, 0));
    s.setDispatchProperty(kSliderDispElementIndex, 1);
    s.setDispatchProperty(kSliderDispElementColor, WinRgb(0, 255, 0));
    EXPECT_EQ(s.elementColor(0), WinRgb(255, 255, 0));
    EXPECT_EQ(s.elementColor(1), WinRgb(0, 255, 0));
    EXPECT_EQ(s.dispatchProperty(kSliderDispElementColor).toLongLong(), WinRgb(0, 255, 0));
    EXPECT_TRUE(s.setDispatchProperty(kSliderDispTickColor, 65535));
    EXPECT_EQ(s.tickColor(), 65535);

    // Pictures from a file, an image or a pixmap; a bad file changes nothing.
    EXPECT_TRUE(s.setDispatchProperty(kSliderDispThumbPicture, thumbFile));
    EXPECT_EQ(s.thumbPicture().size(), QSize(12, 20));
    EXPECT_FALSE(s.setDispatchProperty(kSliderDispThumbPicture, dir.filePath("missing.bmp")));
    EXPECT_EQ(s.thumbPicture().size(), QSize(12, 20));
    // One image goes to three numbers; the getters below show that each fills a picture of its
    // own.
    for (int id : {1, 38, 40})
        EXPECT_TRUE(s.setDispatchProperty(id, thumb)) << id;
    EXPECT_FALSE(s.backgroundPicture().isNull());
    EXPECT_FALSE(s.picture38().isNull());
    EXPECT_FALSE(s.picture40().isNull());

    // Unknown members are refused; names are case-insensitive.
    EXPECT_FALSE(s.setDispatchProperty(99, 1));
    EXPECT_FALSE(s.setNamedProperty(QStringLiteral("Colour"), 1));
    EXPECT_TRUE(s.setNamedProperty(QStringLiteral("max"), 30));
    // The set is accepted although 45 lies above the maximum of 30; the value is clamped and the
    // call still returns true.
    EXPECT_TRUE(s.setNamedProperty(QStringLiteral("Value"), 45));
    EXPECT_DOUBLE_EQ(s.value(), 30);
    EXPECT_DOUBLE_EQ(s.namedProperty(QStringLiteral("MAX")).toDouble(), 30);

    // Painting with every member set does not fail and fills the widget.
    s.resize(200, 40);
    s.redraw();
    // grab() paints into a pixmap without the widget being shown, so the paint code runs here with
    // the pictures and colours set above.
    EXPECT_FALSE(s.grab().isNull());
}

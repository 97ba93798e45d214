/*
 * Sends real mouse events to a shown button and checks when a held left press turns into a right
 * press. The long-press handling is installed on the application object, so the button needs no
 * code for it and only records what arrives.
 */
#include "common/PlayerSettings.h"
#include "player/looks/LongPress.h"
#include "player/looks/LooksState.h"
#include "tests/support/ScopedOptions.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class PressRecorder : public QPushButton {
public:
    QList<Qt::MouseButton> presses;
    int clicks = 0;
    PressRecorder() { connect(this, &QPushButton::clicked, this, [this] { ++clicks; }); }

protected:
    // The base class still gets the press; without it the button would never emit clicked.
    void mousePressEvent(QMouseEvent* e) override
    {
        presses << e->button();
        QPushButton::mousePressEvent(e);
    }
};

class LongPressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetLooksState();
        // A short delay keeps the tests quick; the 80 ms waits below are well past it.
        gintLongPressMs = 30;
        looks::InstallLongPress(QCoreApplication::instance());
        button.resize(80, 30);
        button.show();
    }
    void TearDown() override { ResetLooksState(); }

    testsupport::ScopedOptions options;
    PressRecorder button;
};

TEST_F(LongPressTest, AHeldTouchIsARightPressAndDoesNotClick)
{
    options.Set(gblnTouchscreen, true);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
    // qWait keeps the event loop running, so that a timer can fire while the button is held.
    QTest::qWait(80);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(button.presses, (QList<Qt::MouseButton>{Qt::LeftButton, Qt::RightButton}));
    EXPECT_EQ(button.clicks, 0);

    // A short tap stays a click.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(button.clicks, 1);
}

TEST_F(LongPressTest, NothingWithoutTheTouchScreenOrWhenTheFingerMoves)
{
    options.Set(gblnTouchscreen, false);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::qWait(80);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(button.presses.contains(Qt::RightButton));

    options.Set(gblnTouchscreen, true);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
    // The new point is still inside the 80 by 30 button, so it is the movement that cancels the
    // press, not leaving the button.
    QTest::mouseMove(&button, QPoint(60, 20));
    QTest::qWait(80);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(60, 20));
    EXPECT_FALSE(button.presses.contains(Qt::RightButton));
}

} // namespace

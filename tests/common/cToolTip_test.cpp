// The balloon tip: once per control index, what Create and the setters pass
// on to the tip window, and showing while the pointer rests on the control.
#include "common/cToolTip.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class ToolTipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        glngLastToolTipIndex = 0;
        gobjToolTip = new cToolTip(&page);
        gobjToolTip->setStyle(1);
        gobjToolTip->setIcon(1);
        for (auto*& b : buttons)
            b = new QPushButton(&page);
    }
    void TearDown() override { glngLastToolTipIndex = 0; }

    QWidget page;
    std::array<QPushButton*, 3> buttons{};
};

void Send(QWidget* w, QEvent::Type type)
{
    if (type == QEvent::Enter) {
        QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(w, &e);
    } else {
        QEvent e(type);
        QApplication::sendEvent(w, &e);
    }
}

} // namespace

TEST_F(ToolTipTest, ShownOncePerControlIndex)
{
    ShowBalloonTip(buttons[0], 3, 4, "Song one", "Title &One", 1);
    BalloonTipWindow* first = gobjToolTip->tipWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(gobjToolTip->parentControl(), buttons[0]);
    EXPECT_EQ(first->title(), "Title &One");
    EXPECT_EQ(first->text(), "Song one");
    EXPECT_TRUE(first->isBalloon());

    // The same index again: nothing happens, even with other texts.
    ShowBalloonTip(buttons[0], 9, 9, "Other", "Other", 1);
    EXPECT_EQ(gobjToolTip->tipWindow(), first);
    EXPECT_EQ(first->title(), "Title &One");

    ShowBalloonTip(buttons[1], 0, 0, "Song two", "Two", 2);
    ASSERT_NE(gobjToolTip->tipWindow(), nullptr);
    EXPECT_EQ(gobjToolTip->parentControl(), buttons[1]);
    EXPECT_EQ(gobjToolTip->tipWindow()->title(), "Two");
    EXPECT_EQ(glngLastToolTipIndex, 2);

    // Destroy keeps the last index: the same control is not served again.
    gobjToolTip->Destroy();
    EXPECT_EQ(gobjToolTip->tipWindow(), nullptr);
    ShowBalloonTip(buttons[1], 0, 0, "Song two", "Two", 2);
    EXPECT_EQ(gobjToolTip->tipWindow(), nullptr);
    EXPECT_EQ(glngLastToolTipIndex, 2);
}

TEST_F(ToolTipTest, WhatCreateAndTheSettersSend)
{
    cToolTip tip;
    EXPECT_EQ(tip.DelayTime(), 100);
    EXPECT_EQ(tip.VisibleTime(), 10000000);

    tip.setForeColor(0);
    tip.setBackColor(0);
    tip.Create(buttons[0]);
    ASSERT_NE(tip.tipWindow(), nullptr);
    EXPECT_FALSE(tip.tipWindow()->textColour().has_value()); // Create never sends a colour of 0
    EXPECT_FALSE(tip.tipWindow()->backColour().has_value());
    EXPECT_FALSE(tip.tipWindow()->isBalloon());

    // With the icon 0 a title is kept but not sent; the next Create sends it.
    tip.setTitle("Album");
    EXPECT_EQ(tip.Title(), "Album");
    EXPECT_EQ(tip.tipWindow()->title(), "");
    tip.setIcon(1);
    EXPECT_EQ(tip.tipWindow()->title(), "Album");
    EXPECT_EQ(tip.tipWindow()->icon(), 1);

    // The setters send at once, 0 included.
    tip.setForeColor(0);
    EXPECT_EQ(tip.tipWindow()->textColour(), 0);
    tip.setBackColor(0x00FFFF);
    EXPECT_EQ(tip.tipWindow()->backColour(), 0x00FFFF);
    tip.setTipText("Now");
    EXPECT_EQ(tip.tipWindow()->text(), "Now");

    // Style and Centered wait for the next Create.
    tip.setStyle(1);
    tip.setCentered(true);
    EXPECT_FALSE(tip.tipWindow()->isBalloon());
    tip.Create(buttons[1]);
    EXPECT_TRUE(tip.tipWindow()->isBalloon());
    EXPECT_TRUE(tip.tipWindow()->isCentred());
    EXPECT_EQ(tip.tipWindow()->title(), "Album");
}

TEST_F(ToolTipTest, ShowsWhileThePointerRests)
{
    page.resize(300, 200);
    buttons[0]->setGeometry(10, 10, 100, 40);
    page.show();
    cToolTip tip;
    tip.setStyle(1);
    tip.setCentered(true);
    tip.setDelayTime(0);
    tip.setTipText("Song");
    tip.Create(buttons[0]);

    Send(buttons[0], QEvent::Enter);
    QCoreApplication::processEvents();
    ASSERT_NE(tip.tipWindow(), nullptr);
    EXPECT_TRUE(tip.tipWindow()->isVisible());
    EXPECT_GT(tip.tipWindow()->width(), 20);

    Send(buttons[0], QEvent::Leave);
    EXPECT_FALSE(tip.tipWindow()->isVisible());
    // Another control's events do nothing.
    Send(buttons[1], QEvent::Enter);
    QCoreApplication::processEvents();
    EXPECT_FALSE(tip.tipWindow()->isVisible());
}

// A tip beside its control leaves the controls above and below in view,
// lets a touch through, and has no corners outside its outline to be
// drawn black where no compositor blends them.
TEST_F(ToolTipTest, StandsBesideItsControlAndLetsTouchesThrough)
{
    page.resize(600, 300);
    buttons[0]->setGeometry(300, 40, 250, 40);
    buttons[1]->setGeometry(300, 84, 250, 40);
    page.show();
    cToolTip tip;
    tip.setStyle(1);
    tip.setTipText("Artist: Band\nAlbum: Album\nYear: 2001\nLength: 3:10");
    tip.setTitle("Song");
    tip.setIcon(1);
    tip.Create(buttons[0]);
    BalloonTipWindow* window = tip.tipWindow();
    window->showFor(buttons[0], buttons[0]->mapToGlobal(QPoint(100, 20)));

    const QRect below(buttons[1]->mapToGlobal(QPoint(0, 0)), buttons[1]->size());
    const QRect own(buttons[0]->mapToGlobal(QPoint(0, 0)), buttons[0]->size());
    EXPECT_FALSE(window->geometry().intersects(below));
    EXPECT_FALSE(window->geometry().intersects(own));
    EXPECT_EQ(window->tail(), BalloonTipWindow::Tail::Right);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowTransparentForInput);
    EXPECT_FALSE(window->testAttribute(Qt::WA_TranslucentBackground));
    ASSERT_FALSE(window->mask().isEmpty());
    EXPECT_FALSE(window->mask().contains(QPoint(0, 0))) << "the rounded corner is cut away";
    EXPECT_TRUE(window->mask().contains(window->rect().center()));
}

// The album page's slots change their songs: a tip made for a slot goes
// with its song, and the slot's next tip describes the new one.
TEST_F(ToolTipTest, AForgottenControlGetsANewTip)
{
    ShowBalloonTip(buttons[0], 0, 0, "Old album", "Old song", 2);
    ForgetBalloonTip(buttons[1]); // another control: kept
    EXPECT_NE(gobjToolTip->tipWindow(), nullptr);
    ForgetBalloonTip(buttons[0]);
    EXPECT_EQ(gobjToolTip->tipWindow(), nullptr);
    ShowBalloonTip(buttons[0], 0, 0, "New album", "New song", 2);
    ASSERT_NE(gobjToolTip->tipWindow(), nullptr);
    EXPECT_EQ(gobjToolTip->tipWindow()->title(), "New song");
    EXPECT_EQ(gobjToolTip->tipWindow()->text(), "New album");
}

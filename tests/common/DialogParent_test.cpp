// A dialog opened from a widget inside a scaling scene becomes a window of
// its own; elsewhere it keeps its owner.
#include "common/DialogParent.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QWidget>

#include <gtest/gtest.h>

TEST(DialogParent, OwnWindowOnlyForWidgetsInsideAScene)
{
    EXPECT_EQ(DialogParent(nullptr), nullptr);

    QWidget plain;
    QWidget plainChild(&plain);
    EXPECT_EQ(DialogParent(&plain), &plain);
    EXPECT_EQ(DialogParent(&plainChild), &plainChild);

    QGraphicsScene scene;
    auto* screen = new QWidget;
    auto* button = new QWidget(screen);
    scene.addWidget(screen); // the scene's proxy owns the screen
    EXPECT_EQ(DialogParent(screen), nullptr);
    EXPECT_EQ(DialogParent(button), nullptr);
}

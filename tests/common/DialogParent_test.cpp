// A dialog opened from a widget inside a scaling scene becomes a window of
// its own; elsewhere it keeps its owner.
#include "common/DialogParent.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMenu>
#include <QScreen>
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

// A screen's menu opened near the screen's corner is a window of its own,
// moved to fit the screen, and so are its submenus.
TEST(DialogParent, MenuOfASceneScreenFitsTheScreen)
{
    QGraphicsScene scene;
    auto* screen = new QWidget;
    screen->resize(800, 600);
    scene.addWidget(screen);
    QGraphicsView view(&scene);
    view.resize(800, 600);
    view.show();

    QMenu menu(screen);
    for (int i = 0; i < 12; ++i)
        menu.addAction(QStringLiteral("An item long enough to need some room %1").arg(i));
    QMenu* sub = menu.addMenu(QStringLiteral("More"));
    sub->addAction(QStringLiteral("Last"));

    MenuAsOwnWindow(&menu);
    const QRect area = view.screen()->geometry();
    menu.popup(area.bottomRight() - QPoint(5, 5));
    ASSERT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.graphicsProxyWidget(), nullptr);
    EXPECT_TRUE(area.contains(menu.geometry())) << "menu at " << menu.geometry().x() << "," << menu.geometry().y();
    sub->popup(menu.geometry().topLeft());
    EXPECT_EQ(sub->graphicsProxyWidget(), nullptr);
    sub->close();
    menu.close();
}

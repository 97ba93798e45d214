// Drop-down lists open within the screen, inside the main window's scaling
// scene as on their own, with the current entry in view.
#include "platform/ReachableLists.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QWidget* OpenList(QComboBox& box)
{
    box.showPopup();
    QWidget* list = box.view()->window();
    EXPECT_TRUE(list->isVisible());
    return list;
}

} // namespace

TEST(ReachableLists, LongListsStayOnTheScreenWithTheCurrentEntryInView)
{
    InstallReachableLists();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The key list at the top of the screen and a short list at its foot,
    // hosted in a scaling scene as the player hosts its screens.
    QGraphicsScene scene; // owns the canvas
    auto* canvas = new QWidget;
    canvas->resize(screen.size());
    QComboBox& keys = *new QComboBox(canvas);
    QComboBox& prices = *new QComboBox(canvas);
    for (int i = 0; i < 58; ++i)
        keys.addItem(QStringLiteral("PageDown %1").arg(i));
    for (int i = 1; i <= 25; ++i)
        prices.addItem(QString::number(i));
    keys.setGeometry(200, 40, 100, 30);
    prices.setGeometry(200, screen.height() - 40, 60, 30);
    keys.setCurrentIndex(40);
    prices.setCurrentIndex(2);
    scene.addWidget(canvas);
    QGraphicsView view(&scene);
    view.setGeometry(screen);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    for (QComboBox* box : {&keys, &prices}) {
        QWidget* list = OpenList(*box);
        const QRect place = list->geometry();
        EXPECT_TRUE(screen.contains(place)) << box->count();
        const QRect current = box->view()->visualRect(box->view()->currentIndex());
        EXPECT_TRUE(box->view()->viewport()->rect().contains(current)) << box->count();
        // Every entry shows whole beside the scroll bar.
        EXPECT_GE(box->view()->viewport()->width(), box->view()->sizeHintForColumn(0)) << box->count();
        const QRect boxPlace(box->mapToGlobal(QPoint(0, 0)), box->size());
        if (box == &prices)
            EXPECT_LE(place.bottom(), boxPlace.top()) << "the list at the foot opens upward";
        else
            EXPECT_GE(place.top(), boxPlace.bottom()) << "the list at the top opens downward";
        box->hidePopup();
    }
}

// Drop-down lists open within the screen, inside the main window's scaling
// scene as on their own, with the current entry in view, and their rows
// stand apart.
#include "platform/ReachableLists.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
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

// The option pages' lists are set in the box's Tahoma, whose line is hardly
// taller than its letters: a row as high as the line (or as the scene's
// smaller font) runs a descender into the capitals of the row below. Blank
// lines part the rows' letters, in the scaling scene as the player has it.
TEST(ReachableLists, RowsOfALongListStandApart)
{
    InstallReachableLists();
    QGraphicsScene scene; // owns the page
    auto* page = new QWidget;
    page->resize(400, 600);
    QComboBox& box = *new QComboBox(page);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(14.25);
    font.setBold(true);
    box.setFont(font);
    box.setStyleSheet(QStringLiteral("background: #ffffff; color: #000000;"));
    const QStringList keys{QStringLiteral("Insert"), QStringLiteral("PageDown"), QStringLiteral("PageUp"),
                           QStringLiteral("Shift"), QStringLiteral("Spacebar"), QStringLiteral("Tab")};
    box.addItems(keys);
    box.setGeometry(20, 20, 160, 30);
    scene.addWidget(page);
    QGraphicsView window(&scene);
    window.setGeometry(0, 0, 400, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    box.setCurrentIndex(int(keys.size()) - 1); // the highlight away from the rows looked at
    OpenList(box);
    QAbstractItemView* view = box.view();
    const QImage rows = view->viewport()->grab().toImage();
    const auto inked = [&](int y) {
        for (int x = 0; x < rows.width(); ++x)
            if (qGray(rows.pixel(x, y)) < 128)
                return true;
        return false;
    };
    ASSERT_GE(view->viewport()->height(), view->visualRect(box.model()->index(4, 0)).bottom());
    for (int i = 0; i + 2 < int(keys.size()); ++i) {
        const QRect upper = view->visualRect(box.model()->index(i, 0));
        const QRect lower = view->visualRect(box.model()->index(i + 1, 0));
        int lastInk = upper.top(), firstInk = lower.bottom();
        for (int y = upper.top(); y <= upper.bottom(); ++y)
            if (inked(y))
                lastInk = y;
        for (int y = lower.bottom(); y >= lower.top(); --y)
            if (inked(y))
                firstInk = y;
        EXPECT_GE(firstInk - lastInk - 1, 2) << keys[i].toStdString() << " over " << keys[i + 1].toStdString();
    }
    box.hidePopup();
}

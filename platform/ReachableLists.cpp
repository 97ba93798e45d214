#include "platform/ReachableLists.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

namespace {

// Places an open list within the screen. A box inside the main window's
// scaling scene is not bound to the screen by the box itself, so the list
// is placed here: widened to its longest entry (a key name beside the wide
// scroll bar), below the box, above it when the room below is short, else
// cut to the larger room, with the current entry scrolled into view.
class ListPlacer : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* container = qobject_cast<QWidget*>(watched))
                Place(container);
        return false;
    }

private:
    static void Place(QWidget* container)
    {
        auto* view = container->findChild<QAbstractItemView*>();
        auto* box = qobject_cast<QComboBox*>(container->parentWidget());
        const QScreen* screen = container->screen();
        if (!view || !view->model() || !box || !screen)
            return;
        // In the scaling scene the list does not take the box's font: its
        // rows would be measured for the scene's smaller font and drawn in
        // the box's, one entry's letters running into the next.
        const QRect room = screen->availableGeometry();
        QRect place = container->geometry();
        if (view->font() != box->font()) {
            const int frameHeight = container->height() - view->viewport()->height();
            view->setFont(box->font());
            const int rows = std::min(view->model()->rowCount(view->rootIndex()), box->maxVisibleItems());
            if (rows > 0)
                place.setHeight(rows * view->sizeHintForRow(0) + frameHeight);
        }
        const int frame = container->width() - view->viewport()->width();
        const int need = view->sizeHintForColumn(0) + std::max(frame, kListScrollBarWidth + 4) + 8;
        place.setWidth(std::min(std::max(place.width(), need), room.width()));
        if (place.right() > room.right())
            place.moveRight(room.right());
        if (place.left() < room.left())
            place.moveLeft(room.left());
        const QRect boxPlace(box->mapToGlobal(QPoint(0, 0)), box->size());
        const int below = room.bottom() - boxPlace.bottom();
        const int above = boxPlace.top() - room.top();
        if (place.height() > below) {
            if (place.height() <= above) {
                place.moveBottom(boxPlace.top() - 1);
            } else if (above > below) {
                place.setHeight(above);
                place.moveBottom(boxPlace.top() - 1);
            } else {
                place.moveTop(boxPlace.bottom() + 1);
                place.setHeight(below);
            }
        }
        container->setGeometry(place);
        view->scrollTo(view->currentIndex(), QAbstractItemView::EnsureVisible);
    }
};

class ReachableListsStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_ScrollBarExtent && IsInDropDownList(widget))
            return kListScrollBarWidth;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
    // A row as high as the font's line: Tahoma's line is hardly taller
    // than its letters, so a descender would touch the capitals below.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        QSize needed = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_ItemViewItem && option && IsInDropDownList(widget)) {
            const int line = option->fontMetrics.height();
            needed.setHeight(std::max(needed.height(), line + std::max(4, line / 4)));
        }
        return needed;
    }
    void polish(QWidget* widget) override
    {
        QProxyStyle::polish(widget);
        if (widget->inherits("QComboBoxPrivateContainer"))
            widget->installEventFilter(&m_placer);
    }
    using QProxyStyle::polish;

private:
    ListPlacer m_placer;
};

} // namespace

bool IsInDropDownList(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w->inherits("QComboBoxPrivateContainer"))
            return true;
    return false;
}

void InstallReachableLists()
{
    QApplication::setStyle(new ReachableListsStyle);
}

/*
 * Plans and paints the flight of a cover to the album page's place, and tiles a form's background.
 * Screens register their widgets under a mode number; AnimateScreen looks up that entry, has
 * PlanCoverFlight compute the frames and draws them on a transparent child widget laid over the
 * form. The overlay is made on first request, lets the mouse through and is emptied when its form
 * hides. A flight runs synchronously, with no delay between frames.
 */
#include "skins/ScreenAnimation.h"

#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <cmath>

class ScreenDrawingSurface : public QWidget {
public:
    explicit ScreenDrawingSurface(QWidget* form) : QWidget(form)
    {
        setObjectName(QStringLiteral("drawingSurface"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(form->rect());
        form->installEventFilter(this);
        hide();
    }

    void clear()
    {
        layer_ = QImage();
        hide();
    }

    void drawStretched(const QPixmap& picture, const QRect& rect)
    {
        QWidget* form = parentWidget();
        // A new form size replaces the layer and drops what was on it. At the same size, drawing
        // goes over the old content, which is why AnimateScreen clears before each frame.
        if (layer_.size() != form->size()) {
            layer_ = QImage(form->size(), QImage::Format_ARGB32_Premultiplied);
            layer_.fill(Qt::transparent);
        }
        QPainter p(&layer_);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(rect, picture);
        setGeometry(form->rect());
        show();
        raise();
    }

    QImage image() const { return layer_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (layer_.isNull())
            return;
        QPainter p(this);
        p.drawImage(0, 0, layer_);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parentWidget()) {
            // A resize only adjusts the overlay; layer_ keeps its old size until the next
            // drawStretched. The filter returns false, so the form still handles both events
            // itself.
            if (event->type() == QEvent::Hide)
                clear();
            else if (event->type() == QEvent::Resize)
                setGeometry(parentWidget()->rect());
        }
        return false;
    }

private:
    QImage layer_;
};

namespace {

// The entries hold plain pointers and own nothing, so a screen has to unregister before its
// widgets are deleted. Registering a mode again replaces its entry.
QHash<int, AnimatedScreen>& Screens()
{
    static QHash<int, AnimatedScreen> screens;
    return screens;
}

int RoundHalfEven(double v) { return int(std::nearbyint(v)); }

} // namespace

std::optional<FlightMode> CoverFlightMode(int mode)
{
    switch (mode) {
    case 1: return FlightMode{115, 36, 115, true};
    case 2: return FlightMode{126, 36, 115, true};
    case 3: return FlightMode{149, 18, 149, false};
    case 5: return FlightMode{149, 18, 149, false};
    case 7: return FlightMode{208, 9, 208, false};
    case 9: return FlightMode{200, 9, 200, false};
    case 10: return FlightMode{383, -18, 383, false};
    case 11: return FlightMode{135, 36, 135, false};
    default: return std::nullopt;
    }
}

std::optional<FlightPlan> PlanCoverFlight(int mode, int startSize, double x0, double y0)
{
    const auto m = CoverFlightMode(mode);
    if (!m)
        return std::nullopt;
    FlightPlan plan;
    const int s0 = m->fixedStart ? m->startSize : startSize;
    // Mode 3 from 149: 87 / 18 = 4.83 gives 5 steps and the sizes 149, 167, 185, 203, 221. Mode 10
    // shrinks from 383: -147 / -18 = 8.17 gives 8 steps and nine sizes down to 239.
    plan.steps = RoundHalfEven(double(kFlightTargetSize - s0) / double(m->step));
    const int left = RoundHalfEven(x0);
    const int top = RoundHalfEven(y0);
    const double dx = kFlightTargetX - left;
    const double dy = kFlightTargetY - top;
    const bool albumPage = mode == 1 || mode == 2;
    int k = 0;
    for (int size = s0; m->step > 0 ? size <= kFlightTargetSize : size >= kFlightTargetSize; size += m->step, ++k) {
        // The album page's modes end one frame sooner: mode 1 yields 115, 151 and 187 but drops
        // 223, because 223 + 36 passes 236.
        if (albumPage && size + 36 > kFlightTargetSize)
            break;
        FlightFrame f;
        // A start size less than half a step from the target rounds to 0 steps; dividing by it
        // must be avoided, so the frame stays at the start place.
        if (plan.steps == 0) {
            f.x = left;
            f.y = top;
        } else {
            f.x = RoundHalfEven(left + dx / plan.steps * k);
            f.y = RoundHalfEven(top + dy / plan.steps * k);
        }
        f.size = size;
        plan.frames.push_back(f);
    }
    return plan;
}

void RegisterAnimatedScreen(int mode, const AnimatedScreen& screen)
{
    Screens().insert(mode, screen);
}

void UnregisterAnimatedScreen(int mode)
{
    Screens().remove(mode);
}

ScreenDrawingSurface* DrawingSurfaceOf(QWidget* form)
{
    if (!form)
        return nullptr;
    // The class declares no Q_OBJECT, so the object name is what identifies the overlay; no other
    // direct child widget of the form may use it.
    if (auto* s = form->findChild<ScreenDrawingSurface*>(QStringLiteral("drawingSurface"), Qt::FindDirectChildrenOnly))
        return s;
    return new ScreenDrawingSurface(form);
}

void ClearDrawingSurface(QWidget* form)
{
    if (auto* s = DrawingSurfaceOf(form))
        s->clear();
}

QImage DrawingSurfaceImage(QWidget* form)
{
    auto* s = DrawingSurfaceOf(form);
    return s ? s->image() : QImage();
}

std::optional<FlightPlan> AnimateScreen(int /*index: not read*/, int mode)
{
    const auto m = CoverFlightMode(mode);
    if (!m || !Screens().contains(mode))
        return std::nullopt;
    const AnimatedScreen screen = Screens().value(mode);
    if (!screen.form || !screen.picAniAlbum)
        return std::nullopt;
    const int startSize = (!m->fixedStart && screen.startPicture) ? screen.startPicture->width() : m->startSize;
    // pos() counts from the label's parent while the overlay draws in form coordinates; the two
    // agree when the label sits directly on the form.
    const QPoint at = screen.picAniAlbum->pos();
    auto plan = PlanCoverFlight(mode, startSize, at.x(), at.y());
    const QPixmap picture = screen.picAniAlbum->pixmap();
    ScreenDrawingSurface* surface = DrawingSurfaceOf(screen.form);
    for (const FlightFrame& f : plan->frames) {
        screen.picAniAlbum->hide();
        surface->clear();
        surface->drawStretched(picture, QRect(f.x, f.y, f.size, f.size));
        // repaint() paints at once. With update() the requests would wait for the event loop,
        // which does not run here, and the single frames would be lost.
        surface->repaint();
    }
    surface->clear();
    surface->drawStretched(picture, QRect(plan->final.x, plan->final.y, plan->final.size, plan->final.size));
    surface->repaint();
    return plan;
}

void PaintTiledBackground(QWidget* form, QWidget* source, const QPixmap& tile, QPainter* painter)
{
    if (!form)
        return;
    if (tile.isNull()) {
        TileBitmap(form, source, painter);
        return;
    }
    std::optional<QPainter> own;
    if (!painter) {
        own.emplace(form);
        painter = &*own;
    }
    painter->save();
    // Anchors the tiles at the form's corner whatever brush origin the caller's painter had; save
    // and restore hand its state back unchanged.
    painter->setBrushOrigin(0, 0);
    painter->fillRect(form->rect(), QBrush(tile));
    painter->restore();
}

void TileBitmap(QWidget* form, QWidget* source, QPainter* painter)
{
    if (!form || !source)
        return;
    const int w = source->width();
    const int h = source->height();
    // An empty source has nothing to copy, and a zero step would keep the loops below from ending.
    if (w <= 0 || h <= 0)
        return;
    // The source's own image: a panel's buttons are windows of their own.
    QPixmap image(source->size());
    image.fill(Qt::transparent);
    source->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    std::optional<QPainter> own;
    if (!painter) {
        own.emplace(form);
        painter = &*own;
    }
    for (int y = 0; y < form->height(); y += h) {
        for (int x = 0; x < form->width(); x += w)
            painter->drawPixmap(x, y, image, 0, 0, w, h);
    }
}

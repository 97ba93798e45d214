/*
 * Draws a slider and turns touches, wheel turns and keys into a value within its range. Setters
 * called by the program clamp the value and emit nothing, while user input runs through userSet,
 * which snaps to the step and emits userScrolling during a drag and userChanged at its end.
 * thumbLength sets the ends of grooveRect, which places thumbRect and is read backwards by
 * valueAt, so drawing and hit testing agree. Properties can also be reached by name or dispatch
 * number, both ending in the same setters and getters.
 */
#include "platform/Slider.h"

#include "platform/ButtonImages.h"
#include "platform/WinColor.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// A number from a number or a text; nothing from any other text.
std::optional<qint64> ToNumber(const QVariant& v)
{
    // Text is tried as a whole number first, which keeps large integers exact; only then as a
    // real, rounded half away from zero: " 12.6 " gives 13 and "-2.5" gives -3.
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
        bool ok = false;
        const QString text = v.toString().trimmed();
        const qint64 whole = text.toLongLong(&ok);
        if (ok)
            return whole;
        const double real = text.toDouble(&ok);
        if (ok && std::isfinite(real))
            return qint64(std::llround(real));
        return std::nullopt;
    }
    bool ok = false;
    const double real = v.toDouble(&ok);
    if (!ok || !std::isfinite(real))
        return std::nullopt;
    return qint64(std::llround(real));
}

std::optional<double> ToReal(const QVariant& v)
{
    bool ok = false;
    const double real = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
    // The texts "nan" and "inf" convert with ok true, so the finite test is what turns them away.
    if (!ok || !std::isfinite(real))
        return std::nullopt;
    return real;
}

std::optional<QPixmap> ToPixmap(const QVariant& v)
{
    // An empty pixmap and nullopt mean different things to the caller: the first clears the
    // picture, the second refuses the value and leaves the picture as it was.
    if (v.isNull() || !v.isValid())
        return QPixmap();
    if (v.canConvert<QPixmap>() && v.typeId() == QMetaType::QPixmap)
        return v.value<QPixmap>();
    if (v.typeId() == QMetaType::QImage)
        return QPixmap::fromImage(v.value<QImage>());
    if (v.typeId() == QMetaType::QString) {
        if (v.toString().isEmpty())
            return QPixmap();
        const QImage image = LoadButtonImage(v.toString());
        // A file that gives no image is refused, so the picture shown before stays.
        if (image.isNull())
            return std::nullopt;
        return QPixmap::fromImage(image);
    }
    return std::nullopt;
}

QColor WithAlpha(QColor c, double a)
{
    c.setAlphaF(float(std::clamp(a, 0.0, 1.0)));
    return c;
}

// Dispatch numbers and their property names.
struct DispatchName {
    int id;
    const char* name;
};

// Each name must be one that setNamedProperty and namedProperty know, in any letter case;
// otherwise its number is answered with false or an empty value.
constexpr DispatchName kDispatchNames[] = {
    {kSliderDispBackColor, "BackColor"},
    {kSliderDispPicture, "Picture"},
    {kSliderDispElementColor, "ElementColor"},
    {kSliderDispTickColor, "TickColor"},
    {kSliderDispTrackColor, "TrackColor"},
    {kSliderDispThumbPicture, "ThumbPicture"},
    {kSliderDispThumbBorderColor, "ThumbBorderColor"},
    {kSliderDispPicture38, "Picture38"},
    {kSliderDispGrooveBorderColor, "GrooveBorderColor"},
    {kSliderDispPicture40, "Picture40"},
    {kSliderDispValue, "Value"},
    {kSliderDispElementIndex, "ElementIndex"},
};

} // namespace

Slider::Slider(QWidget* parent) : QWidget(parent)
{
    // Moves arrive without a button held too, so mouseMoved is also emitted while the pointer only
    // passes over.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

Slider::Slider(Qt::Orientation orientation, QWidget* parent) : Slider(parent)
{
    orientation_ = orientation;
}

Qt::Orientation Slider::orientation() const
{
    // Until an orientation is set, the shape decides at each call: 40 by 200 is vertical, a square
    // is horizontal, and a resize can turn the slider.
    if (orientation_)
        return *orientation_;
    return height() > width() ? Qt::Vertical : Qt::Horizontal;
}

void Slider::setOrientation(Qt::Orientation orientation)
{
    orientation_ = orientation;
    update();
}

void Slider::setInvertedAppearance(bool inverted)
{
    inverted_ = inverted;
    update();
}

double Slider::clamp(double value) const
{
    // std::clamp needs its lower bound not above the upper one. With minimum 50 and maximum 10, as
    // can stand between setMinimum and setMaximum, the range shrinks to the single value 50.
    const double hi = std::max(minimum_, maximum_);
    return std::clamp(value, minimum_, hi);
}

double Slider::snap(double value) const
{
    if (step_ <= 0)
        return clamp(value);
    // Steps count from the minimum, not from zero: with minimum 1 and step 2, 4.2 becomes 5. The
    // clamp comes last, so a maximum off the grid can still be reached: range 0 to 10 with step 4
    // rounds 10 up to 12, then back to 10.
    return clamp(minimum_ + std::round((value - minimum_) / step_) * step_);
}

void Slider::setValue(double value)
{
    // A NaN would pass through the clamp and then fail every later comparison.
    if (!std::isfinite(value))
        return;
    // Clamped but not snapped, so the program may set a value between two steps; the next user
    // action snaps it.
    const double v = clamp(value);
    if (v == value_)
        return;
    value_ = v;
    update();
}

void Slider::setMinimum(double minimum)
{
    setRange(minimum, maximum_);
}

void Slider::setMaximum(double maximum)
{
    setRange(minimum_, maximum);
}

void Slider::setRange(double minimum, double maximum)
{
    // One bound that is not finite refuses both, so the old range stays whole.
    if (!std::isfinite(minimum) || !std::isfinite(maximum))
        return;
    minimum_ = minimum;
    maximum_ = maximum;
    // The value may move here without a signal, so a caller that tracks it must read it again.
    value_ = clamp(value_);
    update();
}

void Slider::setStep(double step)
{
    // Zero means no snapping, and the wheel and arrow keys then move by a twentieth of the range.
    // With 0.0 as the first argument, std::max turns a NaN into 0 as well.
    step_ = std::max(0.0, step);
}

void Slider::setPageStep(double pageStep)
{
    pageStep_ = std::max(0.0, pageStep);
}

void Slider::setBackColor(qint64 colour)
{
    // Colours are stored as the number given, so the getter returns it unchanged; FromWinColor
    // converts them while painting.
    backColor_ = colour;
    update();
}

void Slider::setTickColor(qint64 colour)
{
    tickColor_ = colour;
    update();
}

void Slider::setElementIndex(int index)
{
    // Stored unchecked; elementColor and setElementColor test the range when the index is used.
    elementIndex_ = index;
}

qint64 Slider::elementColor(int index) const
{
    // An index out of range reads as 0, the same as a stored 0.
    return index >= 0 && index < int(elementColors_.size()) ? elementColors_[size_t(index)] : 0;
}

void Slider::setElementColor(int index, qint64 colour)
{
    if (index < 0 || index >= int(elementColors_.size()))
        return;
    elementColors_[size_t(index)] = colour;
    update();
}

void Slider::setTrackColor(qint64 colour)
{
    trackColor_ = colour;
    update();
}

void Slider::setThumbBorderColor(qint64 colour)
{
    thumbBorderColor_ = colour;
    update();
}

void Slider::setGrooveBorderColor(qint64 colour)
{
    grooveBorderColor_ = colour;
    update();
}

void Slider::setTickCount(int count)
{
    tickCount_ = std::max(0, count);
    update();
}

void Slider::setBackgroundPicture(const QPixmap& picture)
{
    background_ = picture;
    update();
}

void Slider::setThumbPicture(const QPixmap& picture)
{
    thumb_ = picture;
    update();
}

void Slider::setPicture38(const QPixmap& picture)
{
    // No repaint, as paintEvent does not draw this picture; the same holds for setPicture40.
    picture38_ = picture;
}

void Slider::setPicture40(const QPixmap& picture)
{
    picture40_ = picture;
}

bool Slider::setDispatchProperty(int dispatchId, const QVariant& value)
{
    // Numbers are turned into names, so both ways in share the conversions of setNamedProperty.
    for (const DispatchName& d : kDispatchNames) {
        if (d.id == dispatchId)
            return setNamedProperty(QString::fromLatin1(d.name), value);
    }
    return false;
}

QVariant Slider::dispatchProperty(int dispatchId) const
{
    for (const DispatchName& d : kDispatchNames) {
        if (d.id == dispatchId)
            return namedProperty(QString::fromLatin1(d.name));
    }
    return {};
}

bool Slider::setNamedProperty(const QString& name, const QVariant& value)
{
    // Names match without regard to case or outer spaces. The result true means that the name is
    // known and the value converted, not that it was kept as given: Value may still be clamped.
    const QString n = name.trimmed().toLower();
    // These three helpers convert first and call the setter only on success, so a refused value
    // leaves the property untouched.
    auto colour = [&](auto setter) {
        const std::optional<qint64> c = ToNumber(value);
        if (!c)
            return false;
        (this->*setter)(*c);
        return true;
    };
    auto picture = [&](auto setter) {
        const std::optional<QPixmap> p = ToPixmap(value);
        if (!p)
            return false;
        (this->*setter)(*p);
        return true;
    };
    auto real = [&](auto setter) {
        const std::optional<double> r = ToReal(value);
        if (!r)
            return false;
        (this->*setter)(*r);
        return true;
    };
    if (n == u"backcolor")
        return colour(&Slider::setBackColor);
    if (n == u"tickcolor")
        return colour(&Slider::setTickColor);
    if (n == u"trackcolor")
        return colour(&Slider::setTrackColor);
    if (n == u"thumbbordercolor")
        return colour(&Slider::setThumbBorderColor);
    if (n == u"groovebordercolor")
        return colour(&Slider::setGrooveBorderColor);
    if (n == u"elementcolor") {
        const std::optional<qint64> c = ToNumber(value);
        if (!c)
            return false;
        // Goes to the element chosen by an earlier ElementIndex, so the order of the two calls
        // matters: ElementIndex 1 followed by ElementColor colours the knob.
        setElementColor(elementIndex_, *c);
        return true;
    }
    if (n == u"elementindex") {
        const std::optional<qint64> i = ToNumber(value);
        if (!i)
            return false;
        setElementIndex(int(*i));
        return true;
    }
    if (n == u"picture")
        return picture(&Slider::setBackgroundPicture);
    if (n == u"thumbpicture")
        return picture(&Slider::setThumbPicture);
    if (n == u"picture38")
        return picture(&Slider::setPicture38);
    if (n == u"picture40")
        return picture(&Slider::setPicture40);
    if (n == u"value")
        return real(&Slider::setValue);
    if (n == u"min")
        return real(&Slider::setMinimum);
    if (n == u"max")
        return real(&Slider::setMaximum);
    if (n == u"step")
        return real(&Slider::setStep);
    if (n == u"tickcount") {
        const std::optional<qint64> i = ToNumber(value);
        if (!i)
            return false;
        setTickCount(int(*i));
        return true;
    }
    if (n == u"enabled") {
        // toBool has no failure to report: an empty text, "0" and "false" give false, other texts
        // give true.
        setEnabled(value.toBool());
        return true;
    }
    if (n == u"visible") {
        setVisible(value.toBool());
        return true;
    }
    return false;
}

QVariant Slider::namedProperty(const QString& name) const
{
    const QString n = name.trimmed().toLower();
    if (n == u"backcolor") return backColor_;
    if (n == u"tickcolor") return tickColor_;
    if (n == u"trackcolor") return trackColor_;
    if (n == u"thumbbordercolor") return thumbBorderColor_;
    if (n == u"groovebordercolor") return grooveBorderColor_;
    if (n == u"elementcolor") return elementColor(elementIndex_);
    if (n == u"elementindex") return elementIndex_;
    if (n == u"picture") return background_;
    if (n == u"thumbpicture") return thumb_;
    if (n == u"picture38") return picture38_;
    if (n == u"picture40") return picture40_;
    if (n == u"value") return value_;
    if (n == u"min") return minimum_;
    if (n == u"max") return maximum_;
    if (n == u"step") return step_;
    if (n == u"tickcount") return tickCount_;
    // Enabled and visible report the effective state, so they can read false after being set true
    // while a parent is disabled or hidden.
    if (n == u"enabled") return isEnabled();
    if (n == u"visible") return isVisible();
    return {};
}

void Slider::redraw()
{
    // Paints before it returns, where the setters only schedule a repaint.
    repaint();
}

QSize Slider::sizeHint() const
{
    // With no orientation set, the hint follows the widget's present shape.
    return orientation() == Qt::Vertical ? QSize(36, 200) : QSize(200, 36);
}

QSize Slider::minimumSizeHint() const
{
    return QSize(16, 16);
}

// --- geometry ---------------------------------------------------------

double Slider::thumbLength() const
{
    const bool vertical = orientation() == Qt::Vertical;
    const double cross = vertical ? width() : height();
    const double along = vertical ? height() : width();
    if (!thumb_.isNull()) {
        // The picture is fitted into the widget with its proportions kept: 40 by 80 on a vertical
        // slider of 30 by 300 becomes 30 by 60, a length of 60.
        const QSizeF s = QSizeF(thumb_.size()).scaled(vertical ? QSizeF(cross, along) : QSizeF(along, cross),
                                                      Qt::KeepAspectRatio);
        return std::min(along, vertical ? s.height() : s.width());
    }
    // The inner max keeps the bounds in order on short sliders: a length of 30 would give an upper
    // bound of 10, below the 12.
    return std::clamp(cross * 0.9, 12.0, std::max(12.0, along / 3));
}

QRectF Slider::grooveRect() const
{
    const QRectF r = rect();
    const bool vertical = orientation() == Qt::Vertical;
    const double cross = vertical ? r.width() : r.height();
    const double thickness = std::clamp(cross * 0.22, 4.0, 14.0);
    // Half a thumb stays free at each end, so the thumb remains inside the widget at both limits.
    // A plain vertical slider of 36 by 200 has a thumb of 32.4, a margin of 16.2 and a groove
    // 167.6 long.
    const double margin = thumbLength() / 2;
    if (vertical)
        return QRectF(r.center().x() - thickness / 2, margin, thickness, std::max(0.0, r.height() - 2 * margin));
    return QRectF(margin, r.center().y() - thickness / 2, std::max(0.0, r.width() - 2 * margin), thickness);
}

QRectF Slider::thumbRect() const
{
    const bool vertical = orientation() == Qt::Vertical;
    const QRectF g = grooveRect();
    const double span = maximum_ - minimum_;
    // An empty or reversed range puts the thumb at the start instead of dividing by zero or less.
    double t = span > 0 ? (value_ - minimum_) / span : 0;
    // The minimum lies at the top or left unless inverted: 2.5 in 0 to 10 sits at 0.25 of the
    // groove, inverted at 0.75.
    if (inverted_)
        t = 1 - t;
    const double len = thumbLength();
    if (vertical) {
        const double cy = g.top() + t * g.height();
        const double w = thumb_.isNull() ? std::max(10.0, width() * 0.9) : width();
        return QRectF(width() / 2.0 - w / 2, cy - len / 2, w, len);
    }
    const double cx = g.left() + t * g.width();
    const double h = thumb_.isNull() ? std::max(10.0, height() * 0.9) : height();
    return QRectF(cx - len / 2, height() / 2.0 - h / 2, len, h);
}

double Slider::valueAt(QPointF position) const
{
    const QRectF g = grooveRect();
    const bool vertical = orientation() == Qt::Vertical;
    const double len = vertical ? g.height() : g.width();
    // The groove has no length when the thumb fills the widget, and there is nothing to divide by.
    if (len <= 0)
        return minimum_;
    double t = vertical ? (position.y() - g.top()) / len : (position.x() - g.left()) / len;
    // A drag may leave the widget; the clamp then holds the value at the nearer end.
    t = std::clamp(t, 0.0, 1.0);
    if (inverted_)
        t = 1 - t;
    // Reverses thumbRect: with the groove starting at 16.2 and 167.6 long, y = 100 is halfway,
    // which gives 5 in 0 to 10. The result is not yet snapped.
    return minimum_ + t * (maximum_ - minimum_);
}

// --- user input -------------------------------------------------------

void Slider::userSet(double value, bool completed)
{
    const double v = snap(value);
    const bool changed = v != value_;
    // Stored before the signals, so a slot that calls value() sees the new one.
    value_ = v;
    if (changed)
        update();
    if (completed) {
        // At the end of a drag the value is usually stored already and changed is false, so the
        // value at the press decides. Press at 3, drag to 7, release: 7 differs from 3 and
        // userChanged(7) goes out. A drag back to 3 ends without it.
        if (v != pressValue_ || changed)
            emit userChanged(value_);
    } else if (changed) {
        emit userScrolling(value_);
    }
}

void Slider::mousePressEvent(QMouseEvent* event)
{
    emit mousePressed(event->button(), event->modifiers(), event->position());
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    // Must be taken before the groove branch below, where userSet already moves the value.
    pressValue_ = value_;
    dragging_ = true;
    const QRectF thumb = thumbRect();
    const bool vertical = orientation() == Qt::Vertical;
    if (thumb.contains(event->position())) {
        // Keep the grab point under the finger.
        const QPointF centre = thumb.center();
        // With the thumb centre at 100 and a press at 108 the offset is 8, and a move to 128 then
        // counts as 120. Without it the thumb would jump by 8 on the first move.
        grabOffset_ = vertical ? event->position().y() - centre.y() : event->position().x() - centre.x();
    } else {
        // A touch on the groove jumps there and goes on as a drag.
        grabOffset_ = 0;
        userSet(valueAt(event->position()), false);
    }
    event->accept();
}

void Slider::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved(event->buttons(), event->modifiers(), event->position());
    if (!dragging_)
        return;
    const bool vertical = orientation() == Qt::Vertical;
    // Only the coordinate along the slider is corrected; valueAt ignores the other.
    const QPointF p = vertical ? event->position() - QPointF(0, grabOffset_) : event->position() - QPointF(grabOffset_, 0);
    userSet(valueAt(p), false);
}

void Slider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !dragging_)
        return;
    dragging_ = false;
    // Takes the value of the last drag step rather than the release position, and reports the drag
    // as completed.
    userSet(value_, true);
}

void Slider::wheelEvent(QWheelEvent* event)
{
    if (!isEnabled())
        return;
    // Qt reports 120 for one notch of an ordinary wheel, so 240 gives 2, while a smaller delta
    // such as 40 gives 0 and moves nothing.
    const int notches = event->angleDelta().y() / 120;
    if (notches == 0)
        return;
    // Each wheel event counts as a complete action. With the value before it as reference, a turn
    // against the end of the range changes nothing and emits nothing.
    pressValue_ = value_;
    const double stepSize = step_ > 0 ? step_ : (maximum_ - minimum_) / 20;
    // Up means towards the minimum on a vertical page slider, as a list scrolls.
    const double direction = orientation() == Qt::Vertical ? -1 : 1;
    // One notch up on a vertical slider at 50 with step 5 gives 45, or 55 when inverted; on a
    // horizontal one it gives 55.
    userSet(value_ + direction * notches * stepSize * (inverted_ ? -1 : 1), true);
    event->accept();
}

void Slider::keyPressEvent(QKeyEvent* event)
{
    if (!isEnabled())
        return;
    // Same reference as for the wheel: a key that cannot move the value emits no signal.
    pressValue_ = value_;
    const double stepSize = step_ > 0 ? step_ : (maximum_ - minimum_) / 20;
    double target = value_;
    switch (event->key()) {
    case Qt::Key_Left:
    // Left and Up lower the value whatever the orientation, and unlike the wheel the keys ignore
    // inversion.
    case Qt::Key_Up: target -= stepSize; break;
    case Qt::Key_Right:
    case Qt::Key_Down: target += stepSize; break;
    case Qt::Key_PageUp: target -= pageStep_; break;
    case Qt::Key_PageDown: target += pageStep_; break;
    case Qt::Key_Home: target = minimum_; break;
    case Qt::Key_End: target = maximum_; break;
    // Returns before userSet, so keys not handled here go to the base class and leave the value
    // alone.
    default: QWidget::keyPressEvent(event); return;
    }
    userSet(target, true);
}

// --- painting ---------------------------------------------------------

void Slider::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QRectF all = rect();
    const bool vertical = orientation() == Qt::Vertical;
    const bool enabled = isEnabled();

    // The picture is stretched over the whole widget without keeping its proportions, and replaces
    // the back colour.
    if (!background_.isNull())
        p.drawPixmap(all, background_, QRectF(background_.rect()));
    else
        p.fillRect(all, FromWinColor(backColor_));

    // Groove: recessed channel with the filled part in element colour 0.
    const QRectF g = grooveRect();
    const double radius = (vertical ? g.width() : g.height()) / 2;
    QPainterPath groove;
    groove.addRoundedRect(g, radius, radius);
    const QColor track = FromWinColor(trackColor_);
    // The gradient runs across the groove, not along it; dark on one side and light on the other
    // makes it look sunken.
    QLinearGradient channel = vertical ? QLinearGradient(g.topLeft(), g.topRight()) : QLinearGradient(g.topLeft(), g.bottomLeft());
    channel.setColorAt(0, track.darker(160));
    channel.setColorAt(1, track.lighter(125));
    p.fillPath(groove, channel);

    const QRectF thumb = thumbRect();
    // The fill reaches from the minimum's end to the middle of the thumb, so an inverted slider
    // fills from the bottom or the right.
    QRectF filled = g;
    if (vertical) {
        if (inverted_)
            filled.setTop(thumb.center().y());
        else
            filled.setBottom(thumb.center().y());
    } else if (inverted_) {
        filled.setLeft(thumb.center().x());
    } else {
        filled.setRight(thumb.center().x());
    }
    QColor fill = FromWinColor(elementColors_[0]);
    if (!enabled)
        fill = QColor(110, 110, 110);
    QPainterPath filledPath;
    filledPath.addRoundedRect(filled, radius, radius);
    QLinearGradient fillGrad = vertical ? QLinearGradient(g.topLeft(), g.topRight()) : QLinearGradient(g.topLeft(), g.bottomLeft());
    fillGrad.setColorAt(0, fill.lighter(130));
    fillGrad.setColorAt(1, fill.darker(115));
    // Cut to the groove's outline, since a short fill has smaller corners than the groove and
    // would stick out at its rounded end.
    p.fillPath(filledPath.intersected(groove), fillGrad);
    p.setPen(QPen(WithAlpha(FromWinColor(grooveBorderColor_), 0.8), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(groove);

    // Ticks beside the groove.
    if (tickCount_ > 0) {
        p.setPen(QPen(FromWinColor(tickColor_), 1.0));
        // A count of 4 draws five ticks, at 0, 0.25, 0.5, 0.75 and 1, so both ends are marked.
        // They do not depend on the step.
        for (int i = 0; i <= tickCount_; ++i) {
            const double t = double(i) / tickCount_;
            if (vertical) {
                const double y = g.top() + t * g.height();
                // Each tick is two strokes that stop 3 pixels short of the groove on either side.
                p.drawLine(QPointF(1, y), QPointF(g.left() - 3, y));
                p.drawLine(QPointF(g.right() + 3, y), QPointF(width() - 1, y));
            } else {
                const double x = g.left() + t * g.width();
                p.drawLine(QPointF(x, 1), QPointF(x, g.top() - 3));
                p.drawLine(QPointF(x, g.bottom() + 3), QPointF(x, height() - 1));
            }
        }
    }

    // Thumb: the picture, or a polished knob in element colour 1.
    if (!thumb_.isNull()) {
        // Fitted again and centred, so the picture keeps its proportions even where the thumb
        // rectangle has others.
        const QSizeF s = QSizeF(thumb_.size()).scaled(thumb.size(), Qt::KeepAspectRatio);
        p.setOpacity(enabled ? 1.0 : 0.5);
        p.drawPixmap(QRectF(thumb.center() - QPointF(s.width() / 2, s.height() / 2), s), thumb_, QRectF(thumb_.rect()));
        p.setOpacity(1.0);
        // The knob and its border colour are not drawn when there is a picture.
        return;
    }
    const QRectF knob = thumb.adjusted(1, 1, -1, -1);
    const double kr = std::min(knob.width(), knob.height()) * 0.3;
    QPainterPath knobPath;
    knobPath.addRoundedRect(knob, kr, kr);
    // The shadow is drawn before the knob and 1.5 pixels lower, so just its lower edge shows.
    p.fillPath(knobPath.translated(0, 1.5), QColor(0, 0, 0, 90));
    QColor face = FromWinColor(elementColors_[1]);
    if (!enabled)
        face = QColor(140, 140, 140);
    QLinearGradient kg(knob.topLeft(), knob.bottomLeft());
    kg.setColorAt(0, face.lighter(115));
    kg.setColorAt(0.5, face);
    kg.setColorAt(1, face.darker(135));
    p.fillPath(knobPath, kg);
    // Grip lines across the knob.
    p.setPen(QPen(QColor(0, 0, 0, 70), 1.0));
    const QPointF c = knob.center();
    // Three lines, 3 pixels apart around the centre, at right angles to the direction of travel.
    for (int i = -1; i <= 1; ++i) {
        if (vertical)
            p.drawLine(QPointF(c.x() - knob.width() * 0.25, c.y() + i * 3), QPointF(c.x() + knob.width() * 0.25, c.y() + i * 3));
        else
            p.drawLine(QPointF(c.x() + i * 3, c.y() - knob.height() * 0.25), QPointF(c.x() + i * 3, c.y() + knob.height() * 0.25));
    }
    p.setPen(QPen(FromWinColor(thumbBorderColor_), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(knobPath);
}

void PlaceSliderBetween(Slider& slider, const QRect& buttonAbove, const QRect& buttonBelow)
{
    // QRect::bottom() is the last row inside the rectangle, so the next one is free. A button at y
    // 10 with height 30 ends at row 39 and the slider starts at 40; with the lower button at 240
    // it becomes 200 high. Buttons that touch or overlap give height 0, and x and width stay as
    // they were.
    const int top = buttonAbove.bottom() + 1;
    slider.setGeometry(slider.x(), top, slider.width(), std::max(0, buttonBelow.top() - top));
}

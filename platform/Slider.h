#pragma once
// The slider control of the screens (volume, song position, page scrolling,
// equalizer bands). Properties are settable by name and by the dispatch
// numbers the screens use. A value set from code never raises a signal: only
// the user's drag, click, wheel or key does.
#include <QPixmap>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <array>
#include <optional>

// Dispatch numbers of the slider's members.
enum SliderDispatch : int {
    kSliderDispBackColor = -501,   // widget background
    kSliderDispPicture = 1,        // background picture
    kSliderDispElementColor = 2,   // colour of the element chosen by 60
    kSliderDispTickColor = 7,      // tick marks
    kSliderDispTrackColor = 28,    // the empty groove
    kSliderDispPicture38 = 38,     // picture member 38 (held)
    kSliderDispThumbPicture = 32,  // thumb picture
    kSliderDispThumbBorderColor = 37,
    kSliderDispGrooveBorderColor = 39,
    kSliderDispPicture40 = 40,     // picture member 40 (held)
    kSliderDispValue = 45,
    kSliderDispElementIndex = 60,  // 0: filled part of the groove, 1: thumb face
};

class Slider : public QWidget {
    Q_OBJECT
public:
    explicit Slider(QWidget* parent = nullptr);
    explicit Slider(Qt::Orientation orientation, QWidget* parent = nullptr);

    // Orientation: until set, a slider taller than wide is vertical.
    Qt::Orientation orientation() const;
    void setOrientation(Qt::Orientation orientation);
    // Vertical sliders have the minimum at the top unless inverted.
    bool invertedAppearance() const { return inverted_; }
    void setInvertedAppearance(bool inverted);

    // Range and value; the value is clamped to [minimum, maximum]. Setting
    // any of them from code raises no signal.
    double value() const { return value_; }
    void setValue(double value);
    double minimum() const { return minimum_; }
    void setMinimum(double minimum);
    double maximum() const { return maximum_; }
    void setMaximum(double maximum);
    void setRange(double minimum, double maximum);
    // User changes snap to multiples of the step from the minimum (0: none).
    double step() const { return step_; }
    void setStep(double step);
    double pageStep() const { return pageStep_; }
    void setPageStep(double pageStep);

    // Colours as Windows colour numbers.
    qint64 backColor() const { return backColor_; }
    void setBackColor(qint64 colour);
    qint64 tickColor() const { return tickColor_; }
    void setTickColor(qint64 colour);
    int elementIndex() const { return elementIndex_; }
    void setElementIndex(int index);
    qint64 elementColor(int index) const;
    void setElementColor(int index, qint64 colour);
    qint64 trackColor() const { return trackColor_; }
    void setTrackColor(qint64 colour);
    qint64 thumbBorderColor() const { return thumbBorderColor_; }
    void setThumbBorderColor(qint64 colour);
    qint64 grooveBorderColor() const { return grooveBorderColor_; }
    void setGrooveBorderColor(qint64 colour);

    // Ticks: count of intervals marked along the groove (0: none).
    int tickCount() const { return tickCount_; }
    void setTickCount(int count);

    // Pictures. Null pixmaps clear them.
    QPixmap backgroundPicture() const { return background_; }
    void setBackgroundPicture(const QPixmap& picture);
    QPixmap thumbPicture() const { return thumb_; }
    void setThumbPicture(const QPixmap& picture);
    QPixmap picture38() const { return picture38_; }
    void setPicture38(const QPixmap& picture);
    QPixmap picture40() const { return picture40_; }
    void setPicture40(const QPixmap& picture);

    // By dispatch number. Colours and numbers may come as numbers or as
    // text; a text that is not a number changes nothing. Pictures come as
    // QPixmap, QImage or a file path. Returns whether the member exists and
    // the value was taken.
    bool setDispatchProperty(int dispatchId, const QVariant& value);
    QVariant dispatchProperty(int dispatchId) const;
    // By name: "BackColor", "TickColor", "ElementIndex", "ElementColor",
    // "TrackColor", "ThumbBorderColor", "GrooveBorderColor", "Picture",
    // "ThumbPicture", "Picture38", "Picture40", "Value", "Min", "Max",
    // "Step", "TickCount", "Enabled", "Visible". Case-insensitive.
    bool setNamedProperty(const QString& name, const QVariant& value);
    QVariant namedProperty(const QString& name) const;

    // Repaints at once (the control's Redraw).
    void redraw();

    // Whether the user is dragging the thumb now.
    bool isDragging() const { return dragging_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A completed user change (release after a drag, a click, wheel or key).
    void userChanged(double value);
    // The value while the user drags the thumb.
    void userScrolling(double value);
    // Mouse press and move over the slider (widget coordinates).
    void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF position);
    void mouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPointF position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    double clamp(double value) const;
    double snap(double value) const;
    double valueAt(QPointF position) const;
    QRectF grooveRect() const;
    QRectF thumbRect() const;
    double thumbLength() const;
    void userSet(double value, bool completed);

    std::optional<Qt::Orientation> orientation_;
    bool inverted_ = false;
    double value_ = 0;
    double minimum_ = 0;
    double maximum_ = 10;
    double step_ = 1;
    double pageStep_ = 1;
    qint64 backColor_ = 0x1E1A18;
    qint64 tickColor_ = 0x908880;
    int elementIndex_ = 0;
    std::array<qint64, 2> elementColors_{0xE0A020, 0xF0F0F0};
    qint64 trackColor_ = 0x0E0C0B;
    qint64 thumbBorderColor_ = 0x605850;
    qint64 grooveBorderColor_ = 0x000000;
    int tickCount_ = 0;
    QPixmap background_;
    QPixmap thumb_;
    QPixmap picture38_;
    QPixmap picture40_;
    bool dragging_ = false;
    double pressValue_ = 0;
    double grabOffset_ = 0;
};

// Fits a vertical slider into the gap between the two buttons that turn its
// pages, so its thumb never slides under them.
void PlaceSliderBetween(Slider& slider, const QRect& buttonAbove, const QRect& buttonBelow);

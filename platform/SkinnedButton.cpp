/*
 * Keeps a button's integer value, Qt's checked flag and the drawn face in step. Clicks reach
 * nextCheckState and outside setChecked calls reach checkStateSet; both lead to setValue, which
 * copies the value into the checked flag and releases the other option buttons of the container.
 * Painting asks currentState for one of four faces, renders it on first need and keeps it until
 * invalidate or a resize drops it. The buttons find each other through one static, unlocked list,
 * so they belong to the GUI thread.
 */
#include "platform/SkinnedButton.h"

#include "platform/ButtonImages.h"
#include "platform/ButtonRenderer.h"
#include "platform/ButtonSound.h"
#include "platform/WinColor.h"

#include <QEnterEvent>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Every live button, so that an option button can find the others of its
// container (the container need not be the parent).
QList<SkinnedButton*>& AllButtons()
{
    static QList<SkinnedButton*> buttons;
    return buttons;
}

SkinnedButton::SoundPlayer& SoundHook()
{
    static SkinnedButton::SoundPlayer hook;
    return hook;
}

} // namespace

SkinnedButton::SkinnedButton(QWidget* parent) : QAbstractButton(parent)
{
    init();
}

SkinnedButton::SkinnedButton(const QString& text, QWidget* parent) : QAbstractButton(parent)
{
    setText(text);
    init();
}

SkinnedButton::~SkinnedButton()
{
    // buttonsInContainer dereferences each listed pointer, so a destroyed button must leave the
    // list here.
    AllButtons().removeOne(this);
}

void SkinnedButton::init()
{
    AllButtons().append(this);
    // A touch screen has no keyboard focus to show.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover, true);
}

void SkinnedButton::setLook(const ButtonLook& look)
{
    if (look == look_)
        return;
    // Compared before look_ is overwritten; afterwards both sides would be equal and the pointer
    // would never change.
    const bool cursorChanged = look.cursor != look_.cursor;
    look_ = look;
    if (cursorChanged) {
        if (look_.cursor.isEmpty())
            unsetCursor();
        else
            setCursor(LoadButtonCursor(look_.cursor));
    }
    invalidate();
}

void SkinnedButton::changeLook(const std::function<void(ButtonLook&)>& edit)
{
    // The edit works on a copy because setLook compares with look_; edited in place, the two would
    // match and setLook would return without a repaint.
    ButtonLook changed = look_;
    edit(changed);
    setLook(changed);
}

bool SkinnedButton::setTextureFile(const QString& path)
{
    const bool loaded = !path.isEmpty() && !LoadButtonImage(path).isNull();
    changeLook([&](ButtonLook& l) { l.texture = loaded ? path : QString(); });
    invalidate(); // the same path may name a file the skin editor replaced
    return loaded;
}

bool SkinnedButton::setPictureFile(ButtonState state, const QString& path)
{
    // An empty path removes the picture; an unreadable file keeps the one
    // shown (the colour key does not decide whether a file can be read).
    if (!path.isEmpty() && LoadButtonImage(path).isNull())
        return false;
    changeLook([&](ButtonLook& l) {
        switch (state) {
        case ButtonState::MouseOver: l.pictureMouseOver = path; break;
        case ButtonState::Pressed: l.picturePressed = path; break;
        // Normal and Disabled both land here, so they share one picture.
        default: l.picture = path; break;
        }
    });
    invalidate(); // the same path may name a file the skin editor replaced
    return true;
}

void SkinnedButton::setCursorFile(const QString& path)
{
    // Written straight into look_, since setLook would skip loading the pointer again when the
    // path is unchanged.
    look_.cursor = path;
    if (path.isEmpty())
        unsetCursor(); // as setLook: no file, the ordinary pointer
    else
        setCursor(LoadButtonCursor(path));
}

void SkinnedButton::setKind(int kind)
{
    kind_ = kind;
    syncing_ = true;
    setCheckable(kind == kButtonCheck || kind == kButtonOption);
    setAutoExclusive(false); // groups follow the container, not the parent
    syncing_ = false;
    // The value survives a change of kind, so the checked flag is brought back in line with it
    // last.
    syncChecked();
}

void SkinnedButton::setContainer(QWidget* container)
{
    // Held in a QPointer, which turns null when the container is destroyed; its buttons then
    // belong to no group.
    container_ = container;
}

void SkinnedButton::setValue(int value)
{
    const bool pressedBefore = value_ != 0;
    // Stored before syncChecked, because setChecked may emit toggled and a slot there may read
    // value().
    value_ = value;
    syncChecked();
    if (value != 0 && kind_ == kButtonOption)
        releaseOthersInContainer();
    // Only a crossing of zero changes the face: 1 to 5 keeps it, 5 to 0 drops it.
    if (pressedBefore != (value != 0))
        invalidate();
}

void SkinnedButton::syncChecked()
{
    if (!isCheckable())
        return;
    // Tells checkStateSet that this change came from value_, so it does not feed back into
    // setValue.
    syncing_ = true;
    setChecked(value_ != 0);
    syncing_ = false;
}

void SkinnedButton::releaseOthersInContainer()
{
    if (!container_)
        return;
    for (SkinnedButton* other : buttonsInContainer(container_)) {
        // Setting 0 releases nobody in turn, so the calls between buttons go no deeper than this.
        if (other != this && other->kind_ == kButtonOption && other->value_ != 0)
            other->setValue(0);
    }
}

QList<SkinnedButton*> SkinnedButton::buttonsInContainer(const QWidget* container)
{
    QList<SkinnedButton*> found;
    if (!container)
        return found;
    for (SkinnedButton* b : AllButtons()) {
        if (b->container_ == container)
            found.append(b);
    }
    return found;
}

void SkinnedButton::nextCheckState()
{
    // A push button matches neither branch and keeps its value when clicked.
    if (kind_ == kButtonCheck)
        setValue(value_ != 0 ? 0 : 1);
    else if (kind_ == kButtonOption)
        setValue(1); // pressing a pressed option button keeps it pressed
}

void SkinnedButton::checkStateSet()
{
    // setChecked() from outside: take it as the value.
    if (syncing_)
        return;
    const int wanted = isChecked() ? 1 : 0;
    // Compared as pressed or not, so setChecked(true) on a value of 5 leaves the 5 and does not
    // flatten it to 1.
    if ((value_ != 0) != (wanted != 0))
        setValue(wanted);
}

QString SkinnedButton::shownCaption() const
{
    return look_.captionSet ? look_.caption : text();
}

ButtonState SkinnedButton::currentState() const
{
    // The order decides: a disabled button with value 1 shows Disabled, and a pressed one under
    // the pointer shows Pressed.
    if (!isEnabled())
        return ButtonState::Disabled;
    if (isDown() || value_ != 0)
        return ButtonState::Pressed;
    if (hovered_)
        return ButtonState::MouseOver;
    return ButtonState::Normal;
}

QImage SkinnedButton::renderState(ButtonState state, QSize size) const
{
    // Renders afresh, past the cached faces. A default QSize is invalid and stands for the current
    // size.
    return RenderButtonImage(look_, size.isValid() ? size : this->size(), state, shownCaption());
}

QSize SkinnedButton::sizeHint() const
{
    const QFontMetrics metrics(ButtonFont(look_.font));
    const QSize text = metrics.size(Qt::TextShowMnemonic, shownCaption());
    // A text of 40 by 16 gives 72 by 36, widened to 80 by 36.
    return QSize(std::max(80, text.width() + 32), std::max(36, text.height() + 20));
}

void SkinnedButton::setSoundPlayer(SoundPlayer player)
{
    SoundHook() = std::move(player);
}

void SkinnedButton::playSound(const QString& path)
{
    // A sound file that is not there plays nothing.
    if (path.isEmpty() || !QFileInfo(NormalizeButtonPath(path)).isFile())
        return;
    // The normalized path serves only the check above; the player receives the path as it was
    // given.
    if (SoundHook())
        SoundHook()(path);
    else
        PlayButtonSoundFile(path);
}

void SkinnedButton::invalidate()
{
    for (QPixmap& face : faces_)
        face = QPixmap();
    update();
}

void SkinnedButton::paintEvent(QPaintEvent*)
{
    const ButtonState state = currentState();
    const int i = int(state);
    const QString caption = shownCaption();
    const qreal dpr = devicePixelRatioF();
    // The look is not part of this test, so a change of look must go through invalidate to be
    // seen. Only the face of the current state is rendered.
    if (faces_[i].isNull() || faces_[i].deviceIndependentSize().toSize() != size() || faceCaptions_[i] != caption
        || !qFuzzyCompare(faces_[i].devicePixelRatio(), dpr)) {
        faces_[i] = QPixmap::fromImage(RenderButtonImage(look_, size(), state, caption, dpr));
        faceCaptions_[i] = caption;
    }
    QPainter p(this);
    p.drawPixmap(0, 0, faces_[i]);
    if (hasFocus()) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(FromWinColor(look_.backColorFocus), 1.0, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawPath(ButtonShapePath(look_.shape, QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5), look_.roundness - 3));
    }
}

void SkinnedButton::enterEvent(QEnterEvent* event)
{
    // Set on a disabled button too, so that one enabled under the pointer shows MouseOver at once.
    hovered_ = true;
    if (isEnabled() && look_.soundMouseOverEnabled)
        playSound(look_.soundMouseOver);
    update();
    QAbstractButton::enterEvent(event);
}

void SkinnedButton::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void SkinnedButton::mousePressEvent(QMouseEvent* event)
{
    // Played before the base class handles the press, so it starts ahead of slots on pressed().
    if (event->button() == Qt::LeftButton && isEnabled() && look_.soundDownEnabled)
        playSound(look_.soundDown);
    QAbstractButton::mousePressEvent(event);
}

void SkinnedButton::resizeEvent(QResizeEvent* event)
{
    // Qt repaints after a resize by itself; dropping all four also frees faces of states not now
    // shown.
    for (QPixmap& face : faces_)
        face = QPixmap();
    QAbstractButton::resizeEvent(event);
}

void SkinnedButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QAbstractButton::changeEvent(event);
}

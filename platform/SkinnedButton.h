#pragma once
// The skinned 3-D button: a QAbstractButton painted from a ButtonLook, with
// push, check and option kinds. Rendered faces are cached per size, look and
// state so that hover repaints only blit a pixmap.
#include "platform/ButtonLook.h"

#include <QAbstractButton>
#include <QImage>
#include <QPixmap>
#include <QPointer>

#include <array>
#include <functional>

enum class ButtonState : int { Normal = 0, MouseOver = 1, Pressed = 2, Disabled = 3 };

class SkinnedButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit SkinnedButton(QWidget* parent = nullptr);
    explicit SkinnedButton(const QString& text, QWidget* parent = nullptr);
    ~SkinnedButton() override;

    // The whole look. setLook repaints; texture, pictures and cursor are
    // taken as given (use the setters below to load files with checking).
    const ButtonLook& look() const { return look_; }
    void setLook(const ButtonLook& look);
    // Changes some fields of the look in place and repaints once.
    void changeLook(const std::function<void(ButtonLook&)>& edit);

    // Loads a texture; an unreadable file leaves the texture empty. Returns
    // whether the file was loaded.
    bool setTextureFile(const QString& path);
    // Pictures: an empty path removes the picture, an unreadable file keeps
    // the previous one. Returns success.
    bool setPictureFile(ButtonState state, const QString& path);
    // Pointer from a .cur file (hot spot from its header); a file that cannot
    // be read gives a pointing hand, an empty path the ordinary pointer.
    void setCursorFile(const QString& path);

    // Kind (push 0, check 2, option 4) and the container whose option
    // buttons form one group.
    int kind() const { return kind_; }
    void setKind(int kind);
    QWidget* container() const { return container_; }
    void setContainer(QWidget* container);

    // Value: any non-zero value shows pressed; the getter gives back exactly
    // what was set. Setting a non-zero value on an option button releases
    // the others of its container.
    int value() const { return value_; }
    void setValue(int value);

    // The caption drawn: the library caption when one was set, else text().
    QString shownCaption() const;

    // Draws the button in a given state into an image of its current size
    // (or of size when given); used by the gallery and by tests.
    QImage renderState(ButtonState state, QSize size = {}) const;
    ButtonState currentState() const;
    bool isHovered() const { return hovered_; }

    QSize sizeHint() const override;

    // Program-wide sound player for the hover and press sounds; it receives
    // the file path and must not block. The default plays through GStreamer.
    using SoundPlayer = std::function<void(const QString& path)>;
    static void setSoundPlayer(SoundPlayer player);
    static void playSound(const QString& path);

    // Every option button registered with a container (for tests and tools).
    static QList<SkinnedButton*> buttonsInContainer(const QWidget* container);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void nextCheckState() override;
    void checkStateSet() override;

private:
    void init();
    void invalidate();
    void releaseOthersInContainer();
    void syncChecked();

    ButtonLook look_;
    int kind_ = kButtonPush;
    int value_ = 0;
    bool hovered_ = false;
    bool syncing_ = false;
    QPointer<QWidget> container_;
    // Composed images per ButtonState at the current size, with the caption
    // they show (setText is not virtual, so a changed caption is noticed here).
    mutable std::array<QPixmap, 4> faces_;
    mutable std::array<QString, 4> faceCaptions_;
};

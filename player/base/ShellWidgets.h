#pragma once
// Small widgets of the main window: a picture box (a panel that shows a
// picture at its top-left corner, over its back colour; key releases go on
// to the screen or window around it) and a label that reports presses and
// clicks.
#include "player/base/ScreenBase.h"

#include <QLabel>
#include <QPixmap>
#include <QWidget>

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    // Loads the file as the panel's picture; an unreadable file keeps the
    // previous picture and answers false.
    bool loadPicture(const QString& path);
    void setPicture(const QPixmap& picture);
    QPixmap picture() const { return picture_; }
    void setBackColor(qint64 winColor);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    QColor back_;
};

class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent = nullptr);
    explicit ClickLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void pressed(Qt::MouseButton button);
    void released(Qt::MouseButton button);
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class SkinnedButton;

// A skinned button named for its control, placed by design numbers (left,
// top, width, height in twips).
SkinnedButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, const QRect& twips);

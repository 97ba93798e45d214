#pragma once
// A tip attached to one control: a balloon (or plain rectangle) with an
// optional title and title icon, shown while the pointer rests on the
// control. One shared instance follows the pointer from control to control.
#include <QColor>
#include <QObject>
#include <QPainterPath>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <optional>

// The tip window itself. It holds what it was last told (title, icon,
// colours, text); an unset colour draws in the platform's tip colours.
class BalloonTipWindow : public QWidget {
    Q_OBJECT
public:
    BalloonTipWindow(bool balloon, bool centred);

    bool isBalloon() const { return m_balloon; }
    bool isCentred() const { return m_centred; }
    void setTitle(int icon, const QString& title);
    QString title() const { return m_title; }
    int icon() const { return m_icon; }
    void setText(const QString& text);
    QString text() const { return m_text; }
    void setTextColour(qint64 winColour);
    std::optional<qint64> textColour() const { return m_textColour; }
    void setBackColour(qint64 winColour);
    std::optional<qint64> backColour() const { return m_backColour; }

    // Shows the tip: centred under the control, or beside it at the
    // pointer's height so the controls above and below stay in view;
    // under the pointer only when neither side has room.
    void showFor(QWidget* control, const QPoint& pointerGlobal);

protected:
    void paintEvent(QPaintEvent* event) override;

public:
    // Where the tail sits: on top under a point, or on the side that faces
    // the control the tip stands beside.
    enum class Tail { Top, Left, Right };
    Tail tail() const { return m_tail; }

private:
    void Relayout();
    QPainterPath Outline() const;
    QRect Body() const;
    QColor Back() const;
    QColor Fore() const;

    bool m_balloon;
    bool m_centred;
    int m_icon = 0;
    QString m_title;
    QString m_text;
    std::optional<qint64> m_textColour;
    std::optional<qint64> m_backColour;
    Tail m_tail = Tail::Top;
    int m_tailAt = 16; // where the tail meets its edge (x on top, y on a side)
};

class cToolTip : public QObject {
    Q_OBJECT
public:
    explicit cToolTip(QObject* parent = nullptr);
    ~cToolTip() override;

    // 1 balloon, anything else a rectangle; takes effect at the next Create.
    int Style() const { return m_style; }
    void setStyle(int value) { m_style = value; }
    bool Centered() const { return m_centered; }
    void setCentered(bool value) { m_centered = value; }

    // Builds the tip window for the control, replacing any earlier one.
    void Create(QWidget* ParentHwnd);

    // 0 none, 1 information, 2 warning, 3 error.
    int Icon() const { return m_icon; }
    void setIcon(int value);
    // Colours are Windows colour numbers; 0 is the platform's default.
    qint64 ForeColor() const { return m_foreColor; }
    void setForeColor(qint64 value);
    QString Title() const { return m_title; }
    void setTitle(const QString& value);
    qint64 BackColor() const { return m_backColor; }
    void setBackColor(qint64 value);
    QString TipText() const { return m_tipText; }
    void setTipText(const QString& value);

    void Destroy();

    // Milliseconds; take effect at the next Create.
    int VisibleTime() const { return m_visibleTime; }
    void setVisibleTime(int value) { m_visibleTime = value; }
    int DelayTime() const { return m_delayTime; }
    void setDelayTime(int value) { m_delayTime = value; }

    BalloonTipWindow* tipWindow() const { return m_tip; }
    QWidget* parentControl() const { return m_parent; }
    // Shows the tip now, as when the pointer has rested long enough.
    void ShowNow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Hide();

    qint64 m_backColor = 0;
    QString m_title;
    qint64 m_foreColor = 0;
    int m_icon = 0;
    bool m_centered = false;
    int m_style = 0;
    QString m_tipText;
    int m_visibleTime = 10000000;
    int m_delayTime = 100;
    QPointer<BalloonTipWindow> m_tip;
    QPointer<QWidget> m_parent;
    QTimer m_delayTimer;
    QTimer m_visibleTimer;
};

// The player's shared tip and the index of the control it last served
// (the album page's song-title buttons are 1 to 8).
inline QPointer<cToolTip> gobjToolTip;
inline int glngLastToolTipIndex = 0;

// Points the shared tip at a control; does nothing when the control index
// is the one served last. The pointer position plays no part.
void ShowBalloonTip(QWidget* control, int x, int y, const QString& text, const QString& title, int index);
// The control now shows something else: a tip made for it goes, and the
// next ShowBalloonTip makes a new one.
void ForgetBalloonTip(QWidget* control);

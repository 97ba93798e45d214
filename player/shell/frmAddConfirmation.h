#pragma once
// The added-to-queue pop-up: a small white borderless window centred on
// the screen with the message in red over its black shadow. It closes on
// its second one-second tick or at once when touched.
#include <QDialog>

#include <functional>

class ClickLabel;
class QLabel;
class QTimer;

class frmAddConfirmation : public QDialog {
    Q_OBJECT
public:
    explicit frmAddConfirmation(const QString& message, QWidget* parent = nullptr);

    void Timer1_Timer();
    void Form_Click();
    int ticks() const { return ticks_; }

    QWidget* Shape1 = nullptr;
    ClickLabel* Image1 = nullptr;
    ClickLabel* lblMessage = nullptr;
    QLabel* lblMessage2 = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int ticks_ = 0;
};

// Shows the pop-up modally; returns when it has closed. Tests replace the
// presenter to step the window without waiting.
void ShowAddConfirmation(const QString& message);
void SetAddConfirmationPresenter(std::function<void(frmAddConfirmation&)> presenter);

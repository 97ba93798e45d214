#pragma once
// The added-to-queue pop-up: a small white borderless window centred on
// the screen with the message in red over its black shadow. It closes on
// its second one-second tick or at once when touched.
#include "player/base/ScreenBase.h"

#include <functional>

class ClickLabel;
class QLabel;
class QTimer;

class frmAddConfirmation : public ScreenBase {
    Q_OBJECT
public:
    explicit frmAddConfirmation(const QString& message, QWidget* parent = nullptr);

    void Timer1_Timer();
    void Form_Click();
    int ticks() const { return ticks_; }
    // 0 while it shows, Accepted once it has closed.
    static constexpr int Accepted = 1;
    int result() const { return result_; }

    QWidget* Shape1 = nullptr;
    ClickLabel* Image1 = nullptr;
    ClickLabel* lblMessage = nullptr;
    QLabel* lblMessage2 = nullptr;
    QTimer* Timer1 = nullptr;

signals:
    // The window has closed (ShowAddConfirmation's wait ends).
    void finished();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void done(int result);
    int ticks_ = 0;
    int result_ = 0;
};

// Shows the pop-up modally; returns when it has closed. It asks nothing
// (it closes itself or on a touch), so it is no prompt: a test steps the
// window itself through a ScopedAddConfirmationPresenter.
void ShowAddConfirmation(const QString& message);

// Replaces how the pop-up is shown for one scope and puts back the previous
// way when it ends, also after a failed assertion.
class ScopedAddConfirmationPresenter {
public:
    explicit ScopedAddConfirmationPresenter(std::function<void(frmAddConfirmation&)> presenter);
    ~ScopedAddConfirmationPresenter();
    ScopedAddConfirmationPresenter(const ScopedAddConfirmationPresenter&) = delete;
    ScopedAddConfirmationPresenter& operator=(const ScopedAddConfirmationPresenter&) = delete;

private:
    std::function<void(frmAddConfirmation&)> m_previous;
};

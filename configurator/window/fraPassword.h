#pragma once
// The Configurator's "Password" frame: sets or clears the operator
// password that guards the player's protected buttons. The password is
// typed masked, twice, and stored only as its salted hash.
#include <QWidget>

class QLabel;
class QLineEdit;
class SkinnedButton;

class fraPassword : public QWidget {
    Q_OBJECT
public:
    explicit fraPassword(QWidget* parent = nullptr);

    void cmdSetPassword_Click();
    void cmdClearPassword_Click();

    QLineEdit* txtPassword = nullptr;
    QLineEdit* txtConfirmPassword = nullptr;
    SkinnedButton* cmdSetPassword = nullptr;
    SkinnedButton* cmdClearPassword = nullptr;
    QLabel* lblPasswordStatus = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowState();
};

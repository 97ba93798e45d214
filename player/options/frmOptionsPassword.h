#pragma once
// The password page: setting (on the keyboard, masked) and clearing the
// operator password, and the twelve actions it guards.
#include "player/options/OptionPage.h"

#include <array>

class frmOptionsPassword : public OptionPage {
    Q_OBJECT
public:
    explicit frmOptionsPassword(QWidget* parent = nullptr);
    ~frmOptionsPassword() override;

    void cmdPassword_Click();
    void cmdClearPassword_Click();
    void cmdPasswordSelectAll_Click();
    void cmdPasswordSelectNone_Click();
    bool cmdOK_Click();
    // The keyboard stored the new password; `problem` says why it did not.
    void PasswordSet(const QString& problem = QString());

    SkinnedButton* cmdPassword = nullptr;
    SkinnedButton* cmdClearPassword = nullptr;
    SkinnedButton* cmdPasswordSelectAll = nullptr;
    SkinnedButton* cmdPasswordSelectNone = nullptr;
    std::array<SkinnedButton*, 13> cmdPasswordElement{}; // 1..12
    ShadowLabel lblPasswordSuccess;

protected:
    void LoadValues() override;
    void SkinPageButtons() override;

private:
    void ShowResult(const QString& text);
    void ShowAgain();
};

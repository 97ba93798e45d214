/*
 * Declares a page whose clicks change a CreditChain that Show draws, while SaveCreditOptions reads
 * the controls themselves.
 */
#pragma once
// The credit page: credit mode, up to four credit keys with the credits a
// press gives, and the three prices.
#include "player/options/CreditOptions.h"
#include "player/options/OptionPage.h"

#include <array>

class QComboBox;

class frmOptionsCredit : public OptionPage {
    Q_OBJECT
public:
    explicit frmOptionsCredit(QWidget* parent = nullptr);

    void LoadCreditData();
    void cmdCreditMode_Click();
    void cmdCreditKey_Click(int n);
    void cmdOK_Click();
    void SaveCreditOptions();

    SkinnedButton* cmdCreditMode = nullptr;
    ShadowLabel lblCreditMode;
    // Indexed by key number 1 to 4 like the arrays below; slot 0 stays null.
    std::array<SkinnedButton*, 5> cmdCreditKey{};
    std::array<ShadowLabel, 5> lblKey{};
    std::array<ShadowLabel, 5> lblKeyKey{};
    std::array<ShadowLabel, 5> lblKeyCredits{};
    std::array<QComboBox*, 5> cboKey{};
    std::array<QComboBox*, 5> cboKeyCredits{};
    ShadowLabel lblCreditsPerSong, lblCreditsPerTopSong, lblCreditsPerPlayNow;
    QComboBox* cboCreditsPerSong = nullptr;
    QComboBox* cboCreditsPerTopSong = nullptr;
    QComboBox* cboCreditsPerPlayNow = nullptr;

protected:
    void LoadValues() override { LoadCreditData(); }

private:
    void Show(const CreditChain& chain);
    // Holds the on and live states between clicks: LoadCreditData rebuilds it, the two click
    // handlers change it, and Show draws it.
    CreditChain m_chain;
};

/*
 * Builds the credit page and carries its values between the controls, the settings and the running
 * player. Loading rereads the credit settings, fills the lists from the globals and builds m_chain
 * from the on/off flags. A click on the mode button or a key button goes to the chain, and Show
 * then redraws the page from it. Saving reads the controls rather than the chain, writes the
 * settings first, and updates the player only if that write was taken. Key rows run from 1 to 4,
 * with slot 0 of each array left as filler.
 */
#include "player/options/frmOptionsCredit.h"

#include "common/PlayerSettings.h"
#include "common/SettingRanges.h"
#include "common/SettingsStore.h"
#include "platform/SkinnedButton.h"
#include "player/base/KeyNames.h"
#include "player/base/PlayerInput.h"
#include "player/options/OptionPages.h"
#include "player/shell/ProgramServices.h"
#include "player/base/ScreenInterface.h"
#include "player/shell/modMDIHost.h"
#include "skins/SkinButton.h"

#include <QComboBox>

namespace {

// Every whole number the setting takes, as the list's entries.
QStringList Numbers(const QString& setting)
{
    // Both ends are included, so a range of 0 to 3 gives the four entries "0" to "3". A minimum
    // above the maximum gives an empty list.
    const SettingRange range = SettingRangeOf(setting);
    QStringList list;
    for (int i = range.minimum; i <= range.maximum; ++i)
        list << QString::number(i);
    return list;
}

// Selects the entry equal to the text; none when the list has no such entry.
void ShowText(QComboBox* list, const QString& text)
{
    // findText answers -1 when nothing matches, and setCurrentIndex(-1) clears the selection, so
    // both cases end in a blank list. MatchFixedString ignores case.
    list->setCurrentIndex(text.isEmpty() ? -1 : list->findText(text, Qt::MatchFixedString));
}

} // namespace

frmOptionsCredit::frmOptionsCredit(QWidget* parent)
    : OptionPage(parent, {.form = QStringLiteral("frmOptionsCredit"),
                          .backButton = QStringLiteral("cmdBack12"),
                          .title = QStringLiteral("Credit Mode")})
{
    cmdCreditMode = AddCheck(QStringLiteral("cmdCreditMode"), {1980, 1920, 450, 450});
    lblCreditMode = AddLabel(QStringLiteral("Label18"), QStringLiteral("Label3"), QStringLiteral("Enable Credit Mode?"),
                             {2520, 1980, 3600, 375});
    connect(cmdCreditMode, &QAbstractButton::clicked, this, &frmOptionsCredit::cmdCreditMode_Click);
    // Slot 0 is filler in these four tables, so the key number n indexes them directly.
    static const int kButtonTops[] = {0, 2700, 3360, 4020, 4680};
    static const int kLabelTops[] = {0, 2760, 3390, 4020, 4680};
    static const int kListTops[] = {0, 2715, 3345, 3975, 4620};
    // Key 1 takes shadow number 0 and keys 2 to 4 take 5 to 7. The second label of key 2 is
    // therefore named lblKey5, which cannot clash with the first names lblKey1 to lblKey4.
    static const int kShadowIndex[] = {0, 0, 5, 6, 7};
    // "Credits:" starts clear of the key list's right edge (6915 + 1500).
    constexpr int kCreditsLeft = 8490;
    for (int n = 1; n <= 4; ++n) {
        cmdCreditKey[size_t(n)] = AddCheck(QStringLiteral("cmdCreditKey%1").arg(n), {2220, kButtonTops[n], 450, 450});
        // n is captured by value because the loop variable is gone by the time a click arrives.
        connect(cmdCreditKey[size_t(n)], &QAbstractButton::clicked, this, [this, n] { cmdCreditKey_Click(n); });
        const int shadow = kShadowIndex[n];
        lblKey[size_t(n)] = AddLabel(QStringLiteral("lblKey%1").arg(n), QStringLiteral("lblKey%1").arg(shadow),
                                     QStringLiteral("Enable Credit Key %1?").arg(n), {2760, kLabelTops[n], 3000, 450}, 14.25, kOptionOff);
        lblKeyKey[size_t(n)] = AddLabel(QStringLiteral("lblKeyKey%1").arg(n), QStringLiteral("lblKeyKey%1").arg(shadow),
                                        QStringLiteral("Key:"), {6180, kLabelTops[n], 660, 450}, 14.25, kOptionOff);
        cboKey[size_t(n)] = AddList(QStringLiteral("cboKey%1").arg(n), {6915, kListTops[n], 1500, 465});
        cboKey[size_t(n)]->addItems(CreditKeyNames());
        // The width is 9840 - 8490 = 1350, so the caption ends exactly where the credits list
        // begins.
        lblKeyCredits[size_t(n)] = AddLabel(QStringLiteral("lblKeyCredits%1").arg(n), QStringLiteral("lblKeyCredits%1").arg(shadow),
                                            QStringLiteral("Credits:"), {kCreditsLeft, kLabelTops[n], 9840 - kCreditsLeft, 450}, 14.25, kOptionOff);
        cboKeyCredits[size_t(n)] = AddList(QStringLiteral("cboKeyCredits%1").arg(n), {9840, kListTops[n], 975, 465});
        // The range is looked up per key: row 2 offers the numbers allowed for CreditKey2Credits.
        cboKeyCredits[size_t(n)]->addItems(Numbers(QStringLiteral("CreditKey%1Credits").arg(n)));
    }
    lblCreditsPerSong = AddLabel(QStringLiteral("lblCreditsPerSong"), QStringLiteral("Label6"),
                                 QStringLiteral("Credits Needed To Add Song To Queue:"), {3060, 5820, 6120, 450}, 14.25, kOptionOff);
    cboCreditsPerSong = AddList(QStringLiteral("cboCreditsPerSong"), {9840, 5805, 915, 465});
    cboCreditsPerSong->addItems(Numbers(QStringLiteral("CreditsPerSong")));
    lblCreditsPerTopSong = AddLabel(QStringLiteral("lblCreditsPerTopSong"), QStringLiteral("Label5"),
                                    QStringLiteral("Credits Per Song Added To TOP of Queue:"), {3060, 6480, 6120, 450}, 14.25, kOptionOff);
    cboCreditsPerTopSong = AddList(QStringLiteral("cboCreditsPerTopSong"), {9840, 6405, 915, 465});
    cboCreditsPerTopSong->addItems(Numbers(QStringLiteral("CreditsPerTopSong")));
    lblCreditsPerPlayNow = AddLabel(QStringLiteral("lblCreditsPerPlayNow"), QStringLiteral("Label4"),
                                    QStringLiteral("Credits Per Play NOW!!:"), {3060, 7080, 5220, 450}, 14.25, kOptionOff);
    cboCreditsPerPlayNow = AddList(QStringLiteral("cboCreditsPerPlayNow"), {9840, 7020, 915, 465});
    cboCreditsPerPlayNow->addItems(Numbers(QStringLiteral("CreditsPerPlayNow")));
    connect(cmdSave, &QAbstractButton::clicked, this, &frmOptionsCredit::cmdOK_Click);
}

void frmOptionsCredit::LoadCreditData()
{
    // Must come before the arrays below, which copy the globals as they stand at that moment.
    LoadCreditSettings();
    const std::array<bool, 5> enabled{false, gblnCreditKey1Enabled, gblnCreditKey2Enabled, gblnCreditKey3Enabled,
                                      gblnCreditKey4Enabled};
    const std::array<int, 5> codes{0, gintCreditKey1, gintCreditKey2, gintCreditKey3, gintCreditKey4};
    const std::array<QString, 5> credits{QString(), gstrCreditKey1Credits, gstrCreditKey2Credits,
                                         gstrCreditKey3Credits, gstrCreditKey4Credits};
    for (int n = 1; n <= 4; ++n) {
        // The stored key code is turned into its list text first, because ShowText finds entries
        // by text and not by code.
        ShowText(cboKey[size_t(n)], CreditKeyEntry(codes[size_t(n)]));
        ShowText(cboKeyCredits[size_t(n)], credits[size_t(n)]);
    }
    ShowText(cboCreditsPerSong, QString::number(gintCreditsPerSong));
    ShowText(cboCreditsPerTopSong, QString::number(gintCreditsPerTopSong));
    ShowText(cboCreditsPerPlayNow, QString::number(gintCreditsPerPlayNow));
    // Replaces whatever earlier clicks left in the chain with the loaded flags, then draws the
    // page from it.
    m_chain = CreditChain::Loaded(gblnCreditMode, enabled);
    Show(m_chain);
}

// Draws all four rows and the prices on each call, not just the clicked button, so that every
// change a click made in the chain reaches the controls.
void frmOptionsCredit::Show(const CreditChain& chain)
{
    SetButtonValue(cmdCreditMode, chain.creditMode);
    for (int n = 1; n <= 4; ++n) {
        const CreditKeyRow& row = chain.rows[size_t(n)];
        SetButtonValue(cmdCreditKey[size_t(n)], row.buttonOn);
        // On, enabled, caption live and lists live are separate flags of a row; do not derive one
        // from another here.
        cmdCreditKey[size_t(n)]->setEnabled(row.buttonEnabled);
        lblKey[size_t(n)].SetLive(row.keyLabelLive);
        lblKeyKey[size_t(n)].SetLive(row.listsLive);
        lblKeyCredits[size_t(n)].SetLive(row.listsLive);
        SetBoxLive(cboKey[size_t(n)], row.listsLive);
        SetBoxLive(cboKeyCredits[size_t(n)], row.listsLive);
    }
    // The braces copy the labels, which works because a ShadowLabel reaches its widgets through
    // the front and shadow pointers.
    for (const ShadowLabel& label : {lblCreditsPerSong, lblCreditsPerTopSong, lblCreditsPerPlayNow})
        label.SetLive(chain.pricesLive);
    for (QComboBox* list : {cboCreditsPerSong, cboCreditsPerTopSong, cboCreditsPerPlayNow})
        SetBoxLive(list, chain.pricesLive);
}

void frmOptionsCredit::cmdCreditMode_Click()
{
    // The chain gets the button's state as it reads when the click arrives. Show then writes the
    // chain's answer back to the buttons, this one included.
    m_chain.ClickCreditMode(IsPressed(cmdCreditMode));
    Show(m_chain);
    PlayerActivity(true);
}

void frmOptionsCredit::cmdCreditKey_Click(int n)
{
    // n indexes the array unchecked, so it must be 1 to 4, as the constructor's connections pass
    // it.
    m_chain.ClickKey(n, IsPressed(cmdCreditKey[size_t(n)]));
    Show(m_chain);
    PlayerActivity(true);
}

void frmOptionsCredit::cmdOK_Click()
{
    SaveCreditOptions();
    // SaveCreditOptions returns nothing, so the display is refreshed after a refused save as well.
    UpdateCreditsDisplay();
}

void frmOptionsCredit::SaveCreditOptions()
{
    CreditValues values;
    values.creditMode = IsPressed(cmdCreditMode);
    for (int n = 1; n <= 4; ++n) {
        values.keyEnabled[size_t(n)] = IsPressed(cmdCreditKey[size_t(n)]);
        // Key and credits are read for keys that are off too, so their choices are stored along
        // with the off state.
        values.keyCode[size_t(n)] = KeyNameToCode(cboKey[size_t(n)]->currentText());
        // Credits stay text, as in the globals they are loaded from; a list without a selection
        // gives an empty string.
        values.keyCredits[size_t(n)] = cboKeyCredits[size_t(n)]->currentText();
    }
    // A price list showing nothing keeps the price in force.
    const auto price = [](QComboBox* list, int current) {
        // The entries were made by QString::number, so toInt can read each of them.
        return list->currentIndex() < 0 ? current : list->currentText().toInt();
    };
    values.perSong = price(cboCreditsPerSong, gintCreditsPerSong);
    values.perTopSong = price(cboCreditsPerTopSong, gintCreditsPerTopSong);
    values.perPlayNow = price(cboCreditsPerPlayNow, gintCreditsPerPlayNow);
    // Stored first: the player takes up nothing the settings file refused.
    if (SaveSettings(CreditSettingWrites(values)) == SettingsSave::NotStored)
        return;
    // Must precede the timer call, which reads gblnCreditMode rather than values.creditMode.
    ApplyCreditValues(values);
    if (auto* services = ScreenOf<ProgramServices>())
        services->SetCreditTimerEnabled(gblnCreditMode);
}

/*
 * Models the credit page's key rows and carries the credit values between the settings store and
 * the globals. A CreditChain is made by Loaded when the page opens and then changed by
 * ClickCreditMode and ClickKey, which pass the effect of a switch on to the rows after it. It
 * touches neither globals nor settings. Saving goes through CreditValues: CreditSettingWrites
 * gives the texts to store and ApplyCreditValues sets the globals that LoadCreditSettings fills
 * from the store. Key numbers run from 1 to 4 throughout, and slot 0 of each five-element array is
 * unused.
 */
#include "player/options/CreditOptions.h"

#include "common/PlayerSettings.h"
#include "common/SettingsCatalogue.h"
#include "common/SettingsStore.h"
#include "player/base/KeyNames.h"

namespace {

// Slot 0 is null so that the index equals the key number. Loops over this array and the two below
// must start at 1, as they dereference the entries unchecked.
std::array<bool*, 5> EnabledFlags()
{
    return {nullptr, &gblnCreditKey1Enabled, &gblnCreditKey2Enabled, &gblnCreditKey3Enabled, &gblnCreditKey4Enabled};
}
std::array<int*, 5> KeyCodes()
{
    return {nullptr, &gintCreditKey1, &gintCreditKey2, &gintCreditKey3, &gintCreditKey4};
}
std::array<QString*, 5> KeyCredits()
{
    return {nullptr, &gstrCreditKey1Credits, &gstrCreditKey2Credits, &gstrCreditKey3Credits, &gstrCreditKey4Credits};
}

} // namespace

const QStringList& CreditKeyNames()
{
    // Built on the first call and shared afterwards: 22 named keys, 9 digits, "0" and 26 letters
    // make the 58 entries. The 0 comes after the 9, as on a keyboard's number row.
    static const QStringList names = [] {
        QStringList list{"F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "Alt", "Backspace", "Ctrl",
                         "Delete", "End", "Enter", "Home", "Insert", "PageDown", "PageUp", "Shift", "Spacebar"};
        for (char c = '1'; c <= '9'; ++c)
            list << QString(QChar(c));
        list << QStringLiteral("0");
        for (char c = 'A'; c <= 'Z'; ++c)
            list << QString(QChar(c));
        return list;
    }();
    return names;
}

// Returns the list's own spelling rather than the one from KeyCodeToName, so the result can be
// matched exactly against the entries of a key list.
QString CreditKeyEntry(int code)
{
    const QString name = KeyCodeToName(code);
    if (name.isEmpty())
        return {};
    for (const QString& entry : CreditKeyNames())
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return {};
}

CreditChain CreditChain::Loaded(bool creditMode, const std::array<bool, 5>& keyEnabled)
{
    CreditChain chain;
    chain.creditMode = creditMode;
    for (int n = 1; n <= 4; ++n) {
        CreditKeyRow& row = chain.rows[size_t(n)];
        row.buttonOn = keyEnabled[size_t(n)];
        row.listsLive = row.buttonOn;
        // Each key decides whether the next row can be used. With keys 1 and 2 on, rows 2 and 3
        // become enabled and row 4 stays disabled. Key 4 has no successor, and without this test
        // the index would run past the array.
        if (n < 4) {
            chain.rows[size_t(n + 1)].buttonEnabled = row.buttonOn;
            chain.rows[size_t(n + 1)].keyLabelLive = row.buttonOn;
        }
    }
    // Row 1 has no key before it, so credit mode decides for it. This has to follow the loop,
    // which has already filled the row from the stored switch.
    if (creditMode) {
        chain.rows[1] = {.buttonOn = true, .buttonEnabled = true, .keyLabelLive = true, .listsLive = true};
        chain.pricesLive = true;
    } else {
        chain.rows[1].buttonEnabled = false;
        chain.rows[1].keyLabelLive = false;
        chain.pricesLive = false;
    }
    return chain;
}

// Switching on starts the chain: key 1 goes on by itself and key 2 becomes available. Switching
// off clears all four rows, so no key stays on without credit mode.
void CreditChain::ClickCreditMode(bool on)
{
    creditMode = on;
    if (on) {
        rows[1] = {.buttonOn = true, .buttonEnabled = true, .keyLabelLive = true, .listsLive = true};
        rows[2].buttonEnabled = true;
        rows[2].keyLabelLive = true;
    } else {
        for (int n = 1; n <= 4; ++n)
            rows[size_t(n)] = {};
    }
    pricesLive = on;
}

// Numbers outside 1 to 4 are ignored. Switching key 2 on makes row 3 available; switching it off
// clears rows 3 and 4.
void CreditChain::ClickKey(int n, bool on)
{
    if (n < 1 || n > 4)
        return;
    // Only these two fields change, so a key just switched off keeps its button enabled and can be
    // switched on again.
    rows[size_t(n)].buttonOn = on;
    rows[size_t(n)].listsLive = on;
    if (on) {
        if (n < 4) {
            rows[size_t(n + 1)].buttonEnabled = true;
            rows[size_t(n + 1)].keyLabelLive = true;
        }
    } else {
        for (int m = n + 1; m <= 4; ++m)
            rows[size_t(m)] = {};
    }
}

// The writes are grouped by kind, not by key: the mode, four switches, four codes, four credit
// texts and three prices, 1 + 4 + 4 + 4 + 3 = 16.
std::vector<std::pair<QString, QString>> CreditSettingWrites(const CreditValues& values)
{
    std::vector<std::pair<QString, QString>> writes;
    writes.emplace_back(QStringLiteral("CreditMode"), SettingText(values.creditMode));
    for (int n = 1; n <= 4; ++n)
        writes.emplace_back(QStringLiteral("CreditKey%1Enabled").arg(n), SettingText(values.keyEnabled[size_t(n)]));
    for (int n = 1; n <= 4; ++n)
        writes.emplace_back(QStringLiteral("CreditKey%1").arg(n), QString::number(values.keyCode[size_t(n)]));
    for (int n = 1; n <= 4; ++n)
        writes.emplace_back(QStringLiteral("CreditKey%1Credits").arg(n), values.keyCredits[size_t(n)]);
    writes.emplace_back(QStringLiteral("CreditsPerSong"), QString::number(values.perSong));
    writes.emplace_back(QStringLiteral("CreditsPerTopSong"), QString::number(values.perTopSong));
    writes.emplace_back(QStringLiteral("CreditsPerPlayNow"), QString::number(values.perPlayNow));
    return writes;
}

void ApplyCreditValues(const CreditValues& values)
{
    gblnCreditMode = values.creditMode;
    for (int n = 1; n <= 4; ++n) {
        *EnabledFlags()[size_t(n)] = values.keyEnabled[size_t(n)];
        *KeyCodes()[size_t(n)] = values.keyCode[size_t(n)];
        *KeyCredits()[size_t(n)] = values.keyCredits[size_t(n)];
    }
    gintCreditsPerSong = values.perSong;
    gintCreditsPerTopSong = values.perTopSong;
    gintCreditsPerPlayNow = values.perPlayNow;
}

// The setting names are put together in the same way as in CreditSettingWrites, so a change to one
// needs the same change in the other.
void LoadCreditSettings()
{
    const auto readBool = [](const QString& name, bool& variable) {
        if (const auto value = ConvertBooleanSetting(ReadSetting(name)))
            variable = *value;
    };
    const auto readInt = [](const QString& name, int& variable) {
        if (const auto value = ConvertIntegerSetting(ReadSetting(name)))
            variable = *value;
    };
    readBool(QStringLiteral("CreditMode"), gblnCreditMode);
    for (int n = 1; n <= 4; ++n)
        readBool(QStringLiteral("CreditKey%1Enabled").arg(n), *EnabledFlags()[size_t(n)]);
    for (int n = 1; n <= 4; ++n)
        readInt(QStringLiteral("CreditKey%1").arg(n), *KeyCodes()[size_t(n)]);
    for (int n = 1; n <= 4; ++n)
        *KeyCredits()[size_t(n)] = ReadSetting(QStringLiteral("CreditKey%1Credits").arg(n));
    readInt(QStringLiteral("CreditsPerSong"), gintCreditsPerSong);
    readInt(QStringLiteral("CreditsPerTopSong"), gintCreditsPerTopSong);
    readInt(QStringLiteral("CreditsPerPlayNow"), gintCreditsPerPlayNow);
    // A price of 0 counts as not set. These tests follow the reads, so they also catch a global
    // that was 0 and whose setting did not convert.
    if (gintCreditsPerSong == 0)
        gintCreditsPerSong = 1;
    if (gintCreditsPerTopSong == 0)
        gintCreditsPerTopSong = 2;
    if (gintCreditsPerPlayNow == 0)
        gintCreditsPerPlayNow = 3;
}

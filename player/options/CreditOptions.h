#pragma once
// The credit page's rules: the key list, the chain of key rows (a key can be
// switched on only while the one before it is on, key 1 only in credit
// mode) and the sixteen writes of a save.
#include <QString>
#include <QStringList>

#include <array>
#include <utility>
#include <vector>

// The 58 key names of each key list, in list order.
const QStringList& CreditKeyNames();
// The list entry for a stored key code (names compared without case);
// empty when the code has no entry.
QString CreditKeyEntry(int code);

// What one key row shows.
struct CreditKeyRow {
    bool buttonOn = false;
    bool buttonEnabled = false;
    bool keyLabelLive = false;    // "Enable Credit Key n?"
    bool listsLive = false;       // both lists enabled, "Key:" and "Credits:" white
};

struct CreditChain {
    bool creditMode = false;
    std::array<CreditKeyRow, 5> rows{}; // 1..4
    bool pricesLive = false;

    // The page as it opens from the stored switches.
    static CreditChain Loaded(bool creditMode, const std::array<bool, 5>& keyEnabled);
    void ClickCreditMode(bool on);
    void ClickKey(int n, bool on);
};

struct CreditValues {
    bool creditMode = false;
    std::array<bool, 5> keyEnabled{};
    std::array<int, 5> keyCode{};
    std::array<QString, 5> keyCredits{};
    int perSong = 1;
    int perTopSong = 2;
    int perPlayNow = 3;
};

std::vector<std::pair<QString, QString>> CreditSettingWrites(const CreditValues& values);
void ApplyCreditValues(const CreditValues& values);
// Reads the credit settings into the globals (a value that does not convert
// leaves its global) and puts 0 prices to their defaults 1, 2 and 3.
void LoadCreditSettings();

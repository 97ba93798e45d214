/*
 * Shows and saves the on/off switch and the six mapped keys, driven by one table that ties each
 * key's setting, global and controls together. LoadValues rereads the settings into the globals
 * and selects the matching list entries; cmdOK_Click turns the entries back into codes, stores
 * them, and only then updates the globals. MappedKeyNames supplies the choices for all six lists,
 * and MappedKeyEntry translates a stored code into one of them.
 */
#include "player/options/frmOptionsKeyboardMappings.h"

#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "platform/SkinnedButton.h"
#include "player/base/KeyNames.h"
#include "player/base/PlayerInput.h"
#include "player/options/OptionChecks.h"
#include "player/options/OptionPages.h"
#include "skins/SkinButton.h"

#include <QComboBox>
#include <QLabel>

#include <array>

namespace {

// One mapped key. The pointer lets loading and saving loop over globals that have separate names;
// control is the stem of the object names, as in cboMuteKey and lblMuteKey.
struct MappedKey {
    const char* setting;
    int* variable;
    const char* control;
    const char* caption;
};

// Row i belongs to lblKeys[i], cboKeys[i] and codes[i]. The loops are written for exactly six
// rows, so adding one means changing their bounds and the arrays too.
const MappedKey kKeys[6] = {
    {"PlayPauseKey", &gintPlayPauseKey, "PlayPauseKey", "Play/Pause Key:"},
    {"RestartSongKey", &gintRestartSongKey, "RestartSongKey", "Restart Song Key:"},
    {"NextSongKey", &gintNextSongKey, "NextSongKey", "Next Song Key:"},
    {"VolumeUpKey", &gintVolumeUpKey, "VolumeUpKey", "Volume Up Key:"},
    {"VolumeDownKey", &gintVolumeDownKey, "VolumeDownKey", "Volume Down Key:"},
    {"MuteKey", &gintMuteKey, "MuteKey", "Mute On/Off Key:"},
};

} // namespace

// Built once, on the first call, and returned by reference afterwards. It holds 61 entries: F3 to
// F12, fifteen named keys and signs, ten digits and 26 letters.
const QStringList& MappedKeyNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (int f = 3; f <= 12; ++f)
            list << QStringLiteral("F%1").arg(f);
        list << QStringLiteral("Alt") << QStringLiteral("Backspace") << QStringLiteral("Ctrl") << QStringLiteral("Delete")
             << QStringLiteral("End") << QStringLiteral("Enter") << QStringLiteral("Home") << QStringLiteral("Insert")
             << QStringLiteral("PageDown") << QStringLiteral("PageUp") << QStringLiteral("Shift")
             << QStringLiteral("Spacebar") << QStringLiteral("+") << QStringLiteral("-") << QStringLiteral("*");
        for (char c = '1'; c <= '9'; ++c)
            list << QString(QLatin1Char(c));
        list << QStringLiteral("0");
        for (char c = 'A'; c <= 'Z'; ++c)
            list << QString(QLatin1Char(c));
        return list;
    }();
    return names;
}

// Goes from code to name to list entry. It returns the list's own spelling, so the case-sensitive
// findText in LoadValues matches even if the name's case differs. A code outside 1 to 255, or a
// name not in the list, gives an empty string.
QString MappedKeyEntry(int code)
{
    if (code <= 0 || code > 255)
        return {};
    const QString name = KeyCodeToName(code);
    for (const QString& entry : MappedKeyNames())
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return {};
}

frmOptionsKeyboardMappings::frmOptionsKeyboardMappings(QWidget* parent)
    : OptionPage(parent, {.form = QStringLiteral("frmOptionsKeyboardMappings"),
                          .backButton = QStringLiteral("cmdBack4"),
                          .title = QStringLiteral("Keyboard Mappings"),
                          .titleTwips = {2235, 420, 9135, 615}})
{
    cmdKeyboard = AddCheck(QStringLiteral("cmdKeyboard"), {3000, 1920, 450, 450});
    AddLabel(QStringLiteral("lblKeyboard"), QStringLiteral("lblKeyboard2"), QStringLiteral("Turn Keyboard Mappings On?"),
             {3540, 1950, 4755, 450});
    // Rows are 600 apart, and the last caption sits 15 higher: 2715 + 3000 - 15 = 5700, beside its
    // list at 5655.
    for (int i = 0; i < 6; ++i) {
        const QString control = QLatin1String(kKeys[i].control);
        lblKeys[size_t(i)] = AddLabel(QStringLiteral("lbl") + control, QStringLiteral("lbl") + control + QStringLiteral("2"),
                                      QLatin1String(kKeys[i].caption), {3540, 2715 + 600 * i - (i == 5 ? 15 : 0), 3000, 450},
                                      14.25, kOptionOff);
        lblKeys[size_t(i)].FitOneLine();
        cboKeys[size_t(i)] = AddList(QStringLiteral("cbo") + control, {6480, 2655 + 600 * i, 2400, 465});
        cboKeys[size_t(i)]->addItems(MappedKeyNames());
    }
    auto notice = AddLabel(QStringLiteral("lblNotice"), QStringLiteral("lblNotice2"),
                           QStringLiteral("(Please Be Advised That Turning This Feature On Will Disable   Keyboard Quick "
                                          "Scrolling -- And, Be Careful Not To Duplicate   Any Of The Credit Mode Key "
                                          "Mappings Either!! )"),
                           {1140, 6480, 11175, 1095}, 14.25, kOptionTitle);
    // The caption and its shadow are separate labels, so both need the alignment or the shadow
    // would drift from the text.
    notice.front->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    notice.shadow->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    connect(cmdKeyboard, &QAbstractButton::clicked, this, &frmOptionsKeyboardMappings::cmdKeyboard_Click);
    connect(cmdSave, &QAbstractButton::clicked, this, &frmOptionsKeyboardMappings::cmdOK_Click);
}

void frmOptionsKeyboardMappings::LoadValues()
{
    // The globals are refreshed from the settings first, because the controls below are filled
    // from them.
    ReadBooleanSettings({{"KeyboardMappings", &gblnKeyboardMappings}});
    for (const MappedKey& key : kKeys)
        ReadIntegerSettings({{key.setting, key.variable}});
    SetButtonValue(cmdKeyboard, gblnKeyboardMappings);
    for (int i = 0; i < 6; ++i) {
        const QString entry = MappedKeyEntry(*kKeys[i].variable);
        // A code without an entry leaves the list blank, and saving then stores 0 for it.
        cboKeys[size_t(i)]->setCurrentIndex(entry.isEmpty() ? -1 : cboKeys[size_t(i)]->findText(entry));
    }
    // Called directly to grey or enable the rows, since they must follow the value just given to
    // the button.
    cmdKeyboard_Click();
}

// Changes only the look. The lists keep their selections while greyed, so saving with the switch
// off still stores the chosen keys.
void frmOptionsKeyboardMappings::cmdKeyboard_Click()
{
    const bool on = IsPressed(cmdKeyboard);
    for (int i = 0; i < 6; ++i) {
        SetBoxLive(cboKeys[size_t(i)], on);
        lblKeys[size_t(i)].SetLive(on);
    }
    PlayerActivity(true);
}

bool frmOptionsKeyboardMappings::cmdOK_Click()
{
    std::array<int, 6> codes{};
    SettingWrites writes = {{QStringLiteral("KeyboardMappings"), SettingText(IsPressed(cmdKeyboard))}};
    for (int i = 0; i < 6; ++i) {
        QComboBox* list = cboKeys[size_t(i)];
        // A blank list becomes 0, which MappedKeyEntry turns back into a blank on the next load.
        // The codes are kept in the array so that the globals later get exactly the numbers that
        // were stored.
        codes[size_t(i)] = list->currentIndex() < 0 ? 0 : KeyNameToCode(list->currentText());
        writes.emplace_back(QLatin1String(kKeys[i].setting), QString::number(codes[size_t(i)]));
    }
    // Stored first: the keys do nothing the settings file refused.
    if (!StoreOptionSettings(writes))
        return false;
    // Reached only after a successful store; a refused one returns above with the globals
    // unchanged.
    gblnKeyboardMappings = IsPressed(cmdKeyboard);
    for (int i = 0; i < 6; ++i)
        *kKeys[i].variable = codes[size_t(i)];
    return true;
}

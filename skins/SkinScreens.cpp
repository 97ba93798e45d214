/*
 * Re-skins the screens by running their registered routines in enum order. A pass first settles
 * whether the skin changed, plans its steps from that, then looks up each step's routine in one
 * shared registry and passes over empty slots. The button counter and the reloaded skin rows must
 * be ready before the first routine runs.
 */
#include "skins/SkinScreens.h"

#include "common/ProgramContext.h"
#include "platform/ButtonApi.h"
#include "skins/SkinButton.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinPaths.h"
#include "skins/SkinTable.h"

#include <QAbstractButton>
#include <QCoreApplication>

#include <array>
#include <vector>

namespace {

// A local static is built at the first call, so a routine can be registered at any point of
// start-up.
std::array<ScreenSkinRoutine, size_t(SkinStep::Count)>& Registry()
{
    static std::array<ScreenSkinRoutine, size_t(SkinStep::Count)> routines;
    return routines;
}

void LetPendingEventsRun()
{
    // User input stays queued, so a click cannot start another action in the middle of a re-skin.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Steps before which pending paint events run, so the screen shows each
// step as it is built.
bool YieldsBefore(SkinStep step)
{
    switch (step) {
    case SkinStep::Artists:
    case SkinStep::OptionsMenu:
    case SkinStep::Albums:
    case SkinStep::Genres:
    case SkinStep::AlbumSelected:
    case SkinStep::Lyrics:
    case SkinStep::Queue:
    case SkinStep::Search:
    case SkinStep::Top20:
    case SkinStep::EQ:
    case SkinStep::History:
    case SkinStep::NewTracks:
    case SkinStep::Home:
        return true;
    default:
        return false;
    }
}

} // namespace

void RegisterScreenSkin(SkinStep step, ScreenSkinRoutine routine)
{
    Registry()[size_t(step)] = std::move(routine);
}

void ClearScreenSkins()
{
    for (auto& r : Registry())
        r = nullptr;
}

bool HasScreenSkin(SkinStep step)
{
    return bool(Registry()[size_t(step)]);
}

bool SkinChangedByConfiguration()
{
    // The comparison is exact: names that differ only in case count as a change.
    return gstrLoadedConfigSkin != gstrPreviousSkin;
}

std::vector<SkinStep> PlanSkinSteps(bool fromSkinsScreen, bool skinChanged)
{
    std::vector<SkinStep> steps = {SkinStep::MDIHostBackgrounds, SkinStep::MDIHostLogo,
                                   SkinStep::OptionsSkinBackground, SkinStep::MDIHostSkin};
    if (!skinChanged)
        return steps;
    // The place in the enum decides both order and membership: whatever stands from Artists up to
    // Count belongs to the full pass. An unchanged skin gives 4 steps, a changed one 22 after a
    // configuration load and 21 from the skins screen.
    for (int s = int(SkinStep::Artists); s < int(SkinStep::Count); ++s) {
        if (SkinStep(s) == SkinStep::LoadSaveSettings && fromSkinsScreen)
            continue;
        steps.push_back(SkinStep(s));
    }
    return steps;
}

void ApplySkinToAllScreens(bool fromSkinsScreen)
{
    const bool changed = fromSkinsScreen || SkinChangedByConfiguration();
    gintSkinButtonCount = changed ? 1 : 0;
    // Another program (the Configurator) may have edited the skin meanwhile.
    InvalidateSkinTable();
    for (const SkinStep step : PlanSkinSteps(fromSkinsScreen, changed)) {
        if (YieldsBefore(step))
            LetPendingEventsRun();
        // Looked up after the pending events have run, so a routine they add or replace is the one
        // called.
        const ScreenSkinRoutine& routine = Registry()[size_t(step)];
        if (routine)
            routine(false);
    }
    ShowStatus(QStringLiteral("Settings Loaded Successfully"));
    gintSkinButtonCount = 0;
}

void SkinLoadSaveSettingsButtons(const LoadSaveSettingsButtons& b)
{
    if (b.cmdBack5) {
        SkinButton(b.form, b.cmdBack5, false, std::nullopt, 3, 3, 0, 0, 0);
        abmSetPicture(b.cmdBack5, SkinFile(QStringLiteral("Back.bmp")));
        abmSetPictureMouseOver(b.cmdBack5, SkinFile(QStringLiteral("Back2.bmp")));
        abmSetPicturePressed(b.cmdBack5, SkinFile(QStringLiteral("Back2.bmp")));
    }
    const std::pair<QAbstractButton*, const char*> buttons[] = {
        {b.cmdOK, "Save Current Settings"},
        {b.cmdDelete, "Delete Selected Configuration"},
        {b.cmdLoad, "Load Selected Configuration"},
    };
    for (const auto& [button, caption] : buttons) {
        if (!button)
            continue;
        // Border, font and shadow come from the shared values as last loaded, so the caller must
        // load the skin's values first; size 11 and bold are fixed here.
        SkinRectangleButton(b.form, button,
                            {.caption = QString::fromLatin1(caption),
                             .borderWidth = gintRectBorderWidth,
                             .font = gstrCmdArtistsTextFont,
                             .fontSize = 11,
                             .bold = true,
                             .italic = false,
                             .shadowMode = gintShadowMode,
                             .shape = 0,
                             .style = 5});
    }
}

qint64 SavedSettingsListTextColor(qint64 sliderBackColor)
{
    // Red sits in the lowest byte of a colour number, so 65535 (0x00FFFF) is full red plus full
    // green.
    return sliderBackColor == 16777215 ? 0 : 65535;
}

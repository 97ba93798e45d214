#pragma once
// Re-applying the skin to every screen. Each screen adds its skin routine
// to a registry when it is built; ApplySkinToAllScreens runs them in the
// fixed order below. Screens not built yet are simply absent.
#include <functional>
#include <QString>

class QAbstractButton;
class QWidget;

// The steps of a full re-skin, in the order they run.
enum class SkinStep : int {
    // Always (step 2).
    MDIHostBackgrounds,
    MDIHostLogo,
    OptionsSkinBackground,
    MDIHostSkin,
    // When the skin changed (step 3).
    Artists,
    LoadSaveSettings,   // only when the configuration loader called
    OptionsMenu,
    OptionsSkin,
    Albums,
    Albums3,
    Genres,
    AlbumSelected,
    Lyrics,
    Queue,
    Search,
    SearchResults,
    Top20,
    EQ,
    History,
    NewTracks,
    NewTracks2,
    Home,
    Count
};

// A screen's skin routine; it receives the subclass flag (always false
// here). Steps without a flag (backgrounds, logo) ignore it.
using ScreenSkinRoutine = std::function<void(bool subclass)>;

// Adds (or replaces) the routine of a step; an empty routine removes it.
void RegisterScreenSkin(SkinStep step, ScreenSkinRoutine routine);
void ClearScreenSkins();
bool HasScreenSkin(SkinStep step);

// Re-applies the active skin. fromSkinsScreen is true when the skins
// screen's "Save Changes" calls, false for a settings-configuration load.
// A configuration load re-skins every screen only when its ActiveSkin
// (gstrLoadedConfigSkin) differs from the skin before the load
// (gstrPreviousSkin); the skins screen always re-skins every screen.
void ApplySkinToAllScreens(bool fromSkinsScreen);

// The steps ApplySkinToAllScreens runs for the given situation, in order
// (what the routine above does, for tests and the options screens).
std::vector<SkinStep> PlanSkinSteps(bool fromSkinsScreen, bool skinChanged);
bool SkinChangedByConfiguration();

// The load/save settings screen's part of a re-skin after a configuration
// load: its back button and its three buttons. The caller (that screen's
// registered routine) sets its background, frame colour and list colours.
struct LoadSaveSettingsButtons {
    QWidget* form = nullptr;
    QAbstractButton* cmdBack5 = nullptr;
    QAbstractButton* cmdOK = nullptr;
    QAbstractButton* cmdDelete = nullptr;
    QAbstractButton* cmdLoad = nullptr;
};
void SkinLoadSaveSettingsButtons(const LoadSaveSettingsButtons& buttons);
// Text colour of the saved-configurations list for the page slider's back
// colour: black on exactly white, yellow otherwise (colour numbers).
qint64 SavedSettingsListTextColor(qint64 sliderBackColor);

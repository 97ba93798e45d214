#include "player/shell/modMDIHost.h"

void ClearStatus() {}
QString StatusText() { return {}; }
void ShowAddedToQueueMessage(const QString&) {}
void UpdateCreditsDisplay() {}
void AddSuccessTick() {}
void SetSplashStatusSink(std::function<void(const QString&)>) {}
void ArrangeNavButtons() {}
void EnableMDIHostButtons() {}
void DisableMDIHostButtons() {}
void ResetMDIHostButtons() {}
void ShowSortBar(bool) {}
void PressSortButton(int) {}
void PressNavButton(int) {}
void ShowBackButton(bool) {}
void ApplyMDIHostSkin(bool) {}
void LoadMDIHostSkinValues() {}
void ApplyMDIHostVisibility() {}
void ApplyVolumeLabelLook() {}
void ApplyTimeLabelLook() {}
void SkinMDIHostButtons(bool) {}
void ApplyMDIHostBackgrounds() {}
void ApplySliderBackgrounds() {}
void ApplyMDIHostLogo() {}

#include "player/shell/Navigation.h"

#include "player/shell/ShellState.h"

void PushScreenHistory(const QString& name)
{
    if (lstScreens.isEmpty() || lstScreens.front() != name)
        lstScreens.prepend(name);
}

void PopScreenHistory()
{
    if (!lstScreens.isEmpty())
        lstScreens.removeFirst();
}

std::vector<int> SlidePositions(bool) { return {}; }
void SetSlideObserver(std::function<void(QWidget*, int)>) {}
void PlaceScreen(QWidget*, int, int) {}
void SlideScreenIn(QWidget*, bool) {}
bool IsScreenVisible(const QString&) { return false; }
void HideOtherScreens(const QString&) {}
void HideAllScreens() {}
bool ShowScreen(const QString&, bool, const std::function<void()>&) { return false; }
void ShowArtistsScreen() {}
void ShowAlbumCoversScreen() {}
void ShowGenresScreen() {}
void ShowSearchScreen() {}
void ShowQueueScreen() {}
void ShowEqualizerScreen() {}
void ShowHistoryScreen() {}
void ShowOptionsScreen() {}
QString CoverBrowserName() { return {}; }
bool InvokeScreen(const QString&, const char*) { return false; }
bool InvokeScreen(const QString&, const char*, int) { return false; }
QWidget* ScreenControl(const QString&, const QString&) { return nullptr; }

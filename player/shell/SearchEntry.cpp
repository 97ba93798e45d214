// The Search navigation button: returns the keyboard screen to search mode
// (another area may have left it asking for a password or a name), restores
// the search options and the last search target, then shows it.
#include "player/shell/Navigation.h"

#include "player/base/ScreenInterface.h"
#include "player/base/ScreenRegistry.h"
#include "player/shell/KeyboardScreen.h"
#include "skins/SkinTable.h"

void ShowSearchScreen()
{
    QWidget* form = Screen(ScreenId::Search);
    KeyboardScreen* keyboard = ScreenOf<KeyboardScreen>();
    if (!form || !form->isHidden() || !keyboard)
        return;
    const QString caption = ReadActiveSkinSetting(QStringLiteral("cmdEnterCaption"));
    keyboard->EnterSearchMode(caption.isEmpty() ? QStringLiteral("Search") : caption);
    ShowScreen(ScreenId::Search);
}

// The look menus of the main window, which lies below this area and cannot
// name the menus itself: its tables live here and are installed into its
// hook when the program loads.
#include "player/looks/ButtonLookMenu.h"
#include "player/looks/LookMenuInstall.h"
#include "player/base/ScreenInterface.h"
#include "player/shell/LookMenus.h"
#include "platform/ButtonApi.h"
#include "skins/SkinPaths.h"

#include <QAbstractButton>

namespace looks {
namespace {

LookGroup NavGroup()
{
    LookGroup group;
    for (int i = 1; i <= 8; ++i)
        group.buttons << ButtonRef{QStringLiteral("cmdNav"), i};
    group.buttons << ButtonRef{QStringLiteral("togRandom")};
    for (int i = 1; i <= 3; ++i)
        group.buttons << ButtonRef{QStringLiteral("cmdSortBy"), i};
    for (const char* name : {"cmdMinimize", "cmdClose", "cmdRestart", "cmdPause", "cmdNext", "cmdMute"})
        group.buttons << ButtonRef{QLatin1String(name)};
    return group;
}

// The picture buttons of the navigation group get their faces back after a
// copy: normal, mouse-over and pressed.
void RestoreNavPictures(QAbstractButton* target)
{
    struct Faces {
        const char* button;
        const char* normal;
        const char* over;
    };
    static constexpr Faces kFaces[] = {{"cmdMinimize", "Minimize.bmp", "Minimize2.bmp"},
                                       {"cmdRestart", "RestartSmall.bmp", "RestartSmall2.bmp"},
                                       {"cmdPause", "PauseSmall.bmp", "PauseSmall2.bmp"},
                                       {"cmdNext", "NextSongSmall.bmp", "NextSongSmall2.bmp"},
                                       {"cmdMute", "Mute.bmp", "Mute.bmp"}};
    for (const Faces& f : kFaces) {
        if (target->objectName() != QLatin1String(f.button))
            continue;
        abmSetPicture(target, SkinFile(QLatin1String(f.normal)));
        abmSetPictureMouseOver(target, SkinFile(QLatin1String(f.over)));
        abmSetPicturePressed(target, SkinFile(QLatin1String(f.over)));
    }
}

LookGroup Group(std::initializer_list<const char*> names)
{
    LookGroup group;
    for (const char* name : names)
        group.buttons << ButtonRef{QLatin1String(name)};
    return group;
}

QAbstractButton* AsButton(QWidget* w) { return qobject_cast<QAbstractButton*>(w); }

} // namespace

const ButtonMenuTable& MainWindowNavTable()
{
    static const ButtonMenuTable table = [] {
        ButtonMenuTable t;
        t.form = QStringLiteral("mdiHost");
        t.keyRule = KeyRule::ArrayTest;
        t.groups = {NavGroup()};
        t.shapeContainer = QStringLiteral("Picture2");
        t.afterCopy = RestoreNavPictures;
        return t;
    }();
    return table;
}

const ButtonMenuTable& MainWindowBarTable()
{
    static const ButtonMenuTable table = [] {
        ButtonMenuTable t;
        t.form = QStringLiteral("mdiHost");
        t.keyRule = KeyRule::ArrayTest;
        t.groups = {Group({"cmdBack", "cmdTop20", "cmdNowPlaying", "cmdLyrics", "cmdNew"})};
        t.shapeContainer = QStringLiteral("Picture2");
        return t;
    }();
    return table;
}

namespace {

class LookMenusOfTheLooks final : public LookMenus {
public:
    void ShowNavButtonMenu(QWidget* button, const QString& captionKey, bool textHidden) override
    {
        ShowButtonLookMenu(MainWindowNavTable(), AsButton(button), captionKey, textHidden);
    }
    // The top bar's captions are stored with the skin too, so that they
    // come back at the next start.
    void ShowBarButtonMenu(QWidget* button, const QString& captionKey, bool textHidden) override
    {
        ShowButtonLookMenu(MainWindowBarTable(), AsButton(button), captionKey, textHidden);
    }
    void ShowNowPlayingButtonMenu(QWidget* button, const QString& captionKey, bool textHidden) override
    {
        ShowBarButtonMenu(button, captionKey, textHidden);
    }
};

} // namespace

LookMenus& MainWindowLookMenus()
{
    static LookMenusOfTheLooks menus;
    return menus;
}

} // namespace looks

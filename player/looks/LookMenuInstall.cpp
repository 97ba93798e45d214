// The look menus of the areas below this one (the main window and the
// queue screen), which cannot name the menus themselves: their tables live
// here and are installed into those areas' hooks when the program loads.
#include "player/looks/ButtonLookMenu.h"
#include "player/looks/LabelLookMenu.h"
#include "player/looks/LookMenuInstall.h"
#include "player/queue/QueueSeams.h"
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

// The queue screen's two label menus: the label and its shadow twin (the
// label's name followed by "2").
LabelMenuTable QueueLabelTable(const QString& label, const QString& menu, const QString& caption,
                               const QString& keyPrefix)
{
    const QString twin = label + QLatin1Char('2');
    LabelMenuTable table{menu, caption, {}};
    const auto item = [&](const QString& suffix, const QString& text, LabelAction action, const QString& element,
                          const QString& key) {
        LabelItem i;
        i.name = menu + suffix;
        i.caption = text;
        i.action = action;
        i.element = element;
        i.key = key;
        return i;
    };
    table.items.push_back(item(QStringLiteral("TextColor"), QStringLiteral("Text Color"), LabelAction::Color, label,
                               keyPrefix + QStringLiteral("TextColor")));
    table.items.push_back(item(QStringLiteral("ShadowColor"), QStringLiteral("Shadow Color"), LabelAction::Color, twin,
                               keyPrefix + QStringLiteral("ShadowColor")));
    LabelItem font = item(QStringLiteral("Font"), QStringLiteral("Font"), LabelAction::Font, label, keyPrefix);
    font.followers = {LookTarget{twin, QString(), 0}};
    table.items.push_back(font);
    return table;
}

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

const ButtonMenuTable& QueueTable()
{
    static const ButtonMenuTable table = [] {
        ButtonMenuTable t;
        t.form = QStringLiteral("frmQueue");
        t.groups = {Group({"cmdClearQueue", "cmdCreatePlaylist", "cmdOpenPlaylist", "cmdQueueDown", "cmdQueueUp",
                           "cmdRemove", "cmdShuffleQueue", "cmdQueuePageUp", "cmdQueuePageDown"})};
        return t;
    }();
    return table;
}

const LabelMenuTable& QueueSongsRemainingLabelTable()
{
    static const LabelMenuTable table = QueueLabelTable(QStringLiteral("Label1"), QStringLiteral("mnuSongsRemainingLabel"),
                                                        QStringLiteral("SongsRemainingLabel"),
                                                        QStringLiteral("SongRemainingLabel"));
    return table;
}

const LabelMenuTable& QueueSongsRemainingCountTable()
{
    static const LabelMenuTable table =
        QueueLabelTable(QStringLiteral("lblSongCount"), QStringLiteral("mnuSongsRemainingCount"),
                        QStringLiteral("SongsRemainingCount"), QStringLiteral("SongRemainingCount"));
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
    void ShowQueueButtonMenu(QWidget* button, const QString& captionKey, bool pictureOnly) override
    {
        ShowButtonLookMenu(QueueTable(), AsButton(button), captionKey, pictureOnly);
    }
    void ShowQueueLabelMenu(QWidget* form, const QString& label) override
    {
        ShowLabelLookMenu(form, label == QLatin1String("Label1") ? QueueSongsRemainingLabelTable()
                                                                 : QueueSongsRemainingCountTable());
    }
};

LookMenusOfTheLooks gLookMenus;

} // namespace

void InstallLookMenus()
{
    RegisterScreenInterface<LookMenus>(&gLookMenus);
}

namespace {
const bool gInstalled = (InstallLookMenus(), true);
} // namespace

} // namespace looks

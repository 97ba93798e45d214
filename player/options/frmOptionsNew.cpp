/*
 * Builds the options menu and opens the page behind a chosen tile. The constructor lays out
 * fifteen tiles in three rows of five and three wide buttons below them, then hooks the menu into
 * the skin and restyle steps, which the destructor unhooks. A tile press goes through
 * cmdOptions_Click, which makes the page, fills it, slides it in and hides the menu. Showing the
 * menu again reloads the general settings.
 */
#include "player/options/frmOptionsNew.h"

#include "common/OpenWebPage.h"
#include "common/PlayerSettings.h"
#include "common/ProgramContext.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "platform/Twips.h"
#include "platform/WinColor.h"
#include "player/base/CaptionRestyle.h"
#include "player/base/PlayerInput.h"
#include "player/options/OptionPage.h"
#include "player/options/OptionPages.h"
#include "player/options/OptionsMenuSetup.h"
#include "player/shell/Navigation.h"
#include "player/shell/ProgramServices.h"
#include "player/base/ScreenInterface.h"
#include "player/base/ScreenRegistry.h"
#include "player/shell/modMDIHost.h"
#include "skins/SkinScreens.h"

#include <QFrame>
#include <QShowEvent>

namespace {

// Left edges in twips, 2460 apart: a tile is 2280 wide, which leaves a gap of 180.
constexpr int kTileLefts[5] = {540, 3000, 5460, 7920, 10380};
constexpr int kFirstRowTops[5] = {240, 225, 225, 225, 240};

} // namespace

frmOptionsNew::frmOptionsNew(QWidget* parent) : ScreenBase(parent, 13410, 9990)
{
    setObjectName(QStringLiteral("frmOptionsNew"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, FromWinColor(0xC0C0C0));
    setPalette(palette);
    setAutoFillBackground(true);

    frmMain = new QFrame(this);
    frmMain->setObjectName(QStringLiteral("frmMain"));
    frmMain->setGeometry(TwipsRect(360, 75, 12465, 8790));
    // The frame is decoration only and must not take clicks meant for what lies around it.
    frmMain->setAttribute(Qt::WA_TransparentForMouseEvents);
    frmMain->setProperty("borderColor", qint64(0xFF8080));

    // Tiles count from 1 and fill row by row. Tile 8 gives column 7 % 5 = 2 and row 7 / 5 = 1, so
    // it stands at left 5460, top 2880.
    for (int tile = 1; tile <= 15; ++tile) {
        const int column = (tile - 1) % 5;
        const int row = (tile - 1) / 5;
        const int top = row == 0 ? kFirstRowTops[column] : row == 1 ? 2880 : 5520;
        auto* button = new SkinnedButton(this);
        button->setObjectName(QStringLiteral("cmdOptions%1").arg(tile));
        button->setProperty("Tag", QString());
        button->setGeometry(TwipsRect(kTileLefts[column], top, 2280, 2500));
        connect(button, &QAbstractButton::clicked, this, [this, tile] { cmdOptions_Click(tile); });
        // Stored under the tile's own number, which leaves slot 0 null; loops over the array have
        // to start at 1.
        cmdOptions[size_t(tile)] = button;
    }
    // Makes one wide button. The three lefts are 4080 apart, the width of 3960 plus a gap of 120.
    const auto wide = [this](const QString& name, int left, void (frmOptionsNew::*handler)()) {
        auto* button = new SkinnedButton(this);
        button->setObjectName(name);
        button->setGeometry(TwipsRect(left, 8160, 3960, 615));
        connect(button, &QAbstractButton::clicked, this, handler);
        return button;
    };
    cmdStats = wide(QStringLiteral("cmdStats"), 540, &frmOptionsNew::cmdStats_Click);
    cmdWebsite = wide(QStringLiteral("cmdWebsite"), 4620, &frmOptionsNew::cmdWebsite_Click);
    cmdRefresh = wide(QStringLiteral("cmdRefresh"), 8700, &frmOptionsNew::cmdRefresh_Click);
    frmMain->lower();

    abmContainerSubclass(this);
    // Built with the main window: the settings in memory are the ones in
    // force, and reading the stored ones back here would undo any that
    // differ. The stored ones are read when the operator opens the menu.
    SkinOptionsMenu(*this, true);
    // This callback and the next capture this, so both are replaced by empty ones in the
    // destructor.
    RegisterScreenSkin(SkinStep::OptionsMenu, [this](bool) { ShowOptionsMenu(*this, false); });
    RegisterRestyleStep(RestyleStep::OptionsMenu, [this] {
        for (int i = 1; i < int(cmdOptions.size()); ++i)
            ApplyCaseAndSounds(cmdOptions[size_t(i)], false);
    });
}

frmOptionsNew::~frmOptionsNew()
{
    RegisterScreenSkin(SkinStep::OptionsMenu, {});
    RegisterRestyleStep(RestyleStep::OptionsMenu, {});
    abmContainerUnsubclass(this);
}

void frmOptionsNew::showEvent(QShowEvent* event)
{
    ScreenBase::showEvent(event);
    // Spontaneous show events come from the window system, such as when a minimized window is
    // restored. They are not an opening of the menu, so the settings in memory are left alone.
    if (!event->spontaneous())
        LoadGeneralOptions();
}

OptionPage* frmOptionsNew::cmdOptions_Click(int tile)
{
    // The range is tested first, because it keeps the array index valid and off the null slot 0.
    if (tile < 1 || tile > 15 || !cmdOptions[size_t(tile)]->isEnabled())
        return nullptr;
    OptionPage* page = MakeOptionPage(tile, parentWidget());
    if (!page)
        return nullptr;
    // The page is loaded and prepared before it slides in, so it does not appear with unfilled
    // controls. The menu is hidden last, and stays up if no page was made.
    page->Load();
    page->Prepare();
    page->SlideIn();
    PlayerActivity(true);
    ClearStatus();
    hide();
    return page;
}

void frmOptionsNew::cmdStats_Click()
{
    if (QWidget* home = Screen(QStringLiteral("frmHome")))
        SlideScreenIn(home, false);
    // The menu closes even when no home screen is registered.
    hide();
    ResetMDIHostButtons();
    PlayerActivity(true);
}

void frmOptionsNew::cmdRefresh_Click()
{
    ShowStatus(QStringLiteral("Please Wait... Refreshing Velmora..."));
    if (auto* services = ScreenOf<ProgramServices>())
        services->RefreshLibraryScreens();
    ClearStatus();
    PlayerActivity(true);
}

void frmOptionsNew::cmdWebsite_Click()
{
    OpenWebPage(this);
    PlayerActivity(true);
}

/*
 * Builds a page with two check boxes and ties each one to a setting name and a global flag.
 * LoadValues and SaveAnimationOptions must pair the same box, name and flag, or a box would show
 * one flag and save another.
 */
#include "player/options/frmOptionsAnimation.h"

#include "common/PlayerSettings.h"
#include "platform/SkinnedButton.h"
#include "player/base/PlayerInput.h"
#include "player/options/OptionChecks.h"
#include "player/options/OptionPages.h"

#include <QAbstractButton>

frmOptionsAnimation::frmOptionsAnimation(QWidget* parent)
    : OptionPage(parent, {.form = QStringLiteral("frmOptionsAnimation"),
                          .backButton = QStringLiteral("cmdBack8"),
                          .title = QStringLiteral("Animation")})
{
    chkAniCovers = AddCheck(QStringLiteral("chkAniCovers"), {3780, 2100, 450, 450});
    AddLabel(QStringLiteral("lblAniCovers"), QStringLiteral("lblAniCovers2"), QStringLiteral("Enable CD Covers Animation?"),
             {4320, 2160, 4800, 375}).FitOneLine();
    chkAniScreens = AddCheck(QStringLiteral("chkAniScreens"), {3780, 3000, 450, 450});
    AddLabel(QStringLiteral("lblAniScreens"), QStringLiteral("lblAniScreens2"),
             QStringLiteral("Enable Screen Transitions Animation?"), {4320, 3060, 5600, 450}).FitOneLine();
    // The result of the save is dropped here, so PlayerActivity runs after a failed save too. Code
    // that needs the outcome calls SaveAnimationOptions itself and reads its return value.
    connect(cmdSave, &QAbstractButton::clicked, this, [this] {
        SaveAnimationOptions();
        PlayerActivity(true);
    });
}

void frmOptionsAnimation::LoadValues()
{
    // The page shows the flags in force, not the stored rows.
    ShowBoundChecks({{chkAniCovers, "AnimateCovers", &gblnAnimateCovers},
                     {chkAniScreens, "AnimateScreens", &gblnAnimateScreens}});
}

bool frmOptionsAnimation::SaveAnimationOptions()
{
    return SaveBoundChecks({{chkAniCovers, "AnimateCovers", &gblnAnimateCovers},
                     {chkAniScreens, "AnimateScreens", &gblnAnimateScreens}});
}

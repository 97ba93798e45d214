/*
 * Lays out a master check box for video playback and four for the places videos appear, and ties
 * them to settings and global flags. Loading and saving pass the same pairing of button, setting
 * name and flag, so the two tables must stay in step. While the master is off, the four places are
 * unchecked and disabled. Clicks on the boxes store nothing; that waits for the save button.
 */
#include "player/options/frmOptionsVideos.h"

#include "common/PlayerSettings.h"
#include "platform/SkinnedButton.h"
#include "player/base/PlayerInput.h"
#include "player/options/OptionChecks.h"
#include "player/options/OptionPages.h"
#include "skins/SkinButton.h"

namespace {

// Slot 0 is an empty filler so that the index matches the 1-based numbers in the control names.
const char* const kCaptions[] = {"", "Display Videos In Full Screen On Second Monitor?",
                                 "Display Videos On Now Playing Screen?", "Display Videos On Artists List Screen?",
                                 "Display Videos On Queue Screen?"};

} // namespace

frmOptionsVideos::frmOptionsVideos(QWidget* parent)
    : OptionPage(parent, {.form = QStringLiteral("frmOptionsVideos"),
                          .backButton = QStringLiteral("cmdBack10"),
                          .title = QStringLiteral("Videos")})
{
    chkVideoPlayback = AddCheck(QStringLiteral("chkVideoPlayback"), {3060, 2100, 450, 450});
    AddLabel(QStringLiteral("lblVideoPlayback"), QStringLiteral("lblVideoPlayback2"), QStringLiteral("Allow Video Playback?"),
             {3600, 2160, 4800, 375}).FitOneLine();
    static const int kWidths[] = {0, 7500, 7500, 5595, 5595};
    static const int kHeights[] = {0, 450, 450, 750, 450};
    // Rows sit 960 apart: for i = 3 the box is at 3000 + 960 * 2 = 4920 and its label 60 lower, at
    // 4980. That label's height of 750 still fits within the pitch.
    for (int i = 1; i <= 4; ++i) {
        chkVideos[size_t(i)] = AddCheck(QStringLiteral("chkVideos%1").arg(i), {3780, 3000 + 960 * (i - 1), 450, 450});
        lblKey[size_t(i)] = AddLabel(QStringLiteral("lblKey%1").arg(i), QStringLiteral("lblKey2_%1").arg(i),
                                     QLatin1String(kCaptions[i]), {4320, 3060 + 960 * (i - 1), kWidths[i], kHeights[i]});
    }
    connect(chkVideoPlayback, &QAbstractButton::clicked, this, &frmOptionsVideos::chkVideoPlayback_Click);
    for (int i = 1; i <= 4; ++i)
        connect(chkVideos[size_t(i)], &QAbstractButton::clicked, this, [] { PlayerActivity(true); });
    connect(cmdSave, &QAbstractButton::clicked, this, [this] {
        SaveVideoOptions();
        PlayerActivity(true);
    });
}

void frmOptionsVideos::LoadValues()
{
    ShowBoundChecks({{chkVideoPlayback, "AllowVideoPlayback", &gblnAllowVideoPlayback},
                     {chkVideos[1], "VideoFullScreen", &gblnVideoFullScreen},
                     {chkVideos[2], "VideoNowPlaying", &gblnVideoNowPlaying},
                     {chkVideos[3], "VideoArtists", &gblnVideoArtists},
                     {chkVideos[4], "VideoQueue", &gblnVideoQueue}});
    // Runs after the boxes show their stored values, since it unchecks the four places whatever
    // was stored for them.
    if (!gblnAllowVideoPlayback)
        LockPlaces(false);
}

void frmOptionsVideos::LockPlaces(bool allowed)
{
    for (int i = 1; i <= 4; ++i) {
        chkVideos[size_t(i)]->setEnabled(allowed);
        // Only locking touches the values, so switching playback off and on again leaves all four
        // places enabled but unchecked.
        if (!allowed)
            SetButtonValue(chkVideos[size_t(i)], false);
        lblKey[size_t(i)].SetLive(allowed);
    }
}

void frmOptionsVideos::chkVideoPlayback_Click()
{
    LockPlaces(IsPressed(chkVideoPlayback));
    PlayerActivity(true);
}

bool frmOptionsVideos::SaveVideoOptions()
{
    return SaveBoundChecks({{chkVideoPlayback, "AllowVideoPlayback", &gblnAllowVideoPlayback},
                     {chkVideos[1], "VideoFullScreen", &gblnVideoFullScreen},
                     {chkVideos[2], "VideoNowPlaying", &gblnVideoNowPlaying},
                     {chkVideos[3], "VideoArtists", &gblnVideoArtists},
                     {chkVideos[4], "VideoQueue", &gblnVideoQueue}});
}

// The album page's actions: the queue actions on the selected track and on
// the whole album, the track order toggle, VIEW ALL TITLES, the album grid's
// cell.
#include "player/albumpage/frmAlbumSelected.h"

#include "common/Database.h"
#include "common/ErrorReport.h"
#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "common/TextHelpers.h"
#include "platform/AudioControl.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "player/albumpage/AlbumPage.h"
#include "player/albumpage/AlbumPageState.h"
#include "player/playback/PlaybackEngine.h"
#include "player/playback/PlaybackState.h"
#include "player/queue/AddToQueue.h"
#include "player/queue/Credits.h"
#include "player/queue/QueueDisplay.h"
#include "player/queue/QueueShuffle.h"
#include "player/queue/QueueStore.h"
#include "player/shell/modMDIHost.h"
#include "player/startup/Inactivity.h"
#include "player/startup/StartupState.h"
#include "skins/SkinTable.h"

#include <QLabel>

#include <cmath>

namespace {

constexpr int kCommentWideTwips = 4275;

// Stops whichever audio player sounds (a video is left to the skip).
void StopPlayingPlayers()
{
    if (!gRor3ez1)
        return;
    for (int player = 0; player <= 1; ++player)
        if (gRor3ez1->GetPlayerStatus(player) == 1) {
            gRor3ez1->StopSound(player);
            gblnPlaying = false;
        }
}

bool BothPlayersSound()
{
    return gRor3ez1 && gRor3ez1->GetPlayerStatus(1) == 1 && gRor3ez1->GetPlayerStatus(0) == 1;
}

} // namespace

// Starts the head of the queue when nothing plays (with the slider's volume
// unless muted). True when it did.
bool frmAlbumSelected::StartPlaybackIfIdle()
{
    if (gblnPlaying || QueueCount() == 0)
        return false;
    PlaySong();
    if (!gblnMuted && gRor3ez1)
        for (int player = 0; player <= 1; ++player)
            gRor3ez1->SetPlayerVolume(player, static_cast<int>(std::nearbyint(VolumeSliderValue())));
    return true;
}

// The end every one-track action shares: back to the browse screen when
// wanted, the idle reset, and then the notice, so that the reset does not
// wipe it before the main window's timer clears it.
void frmAlbumSelected::FinishQueueAction(const QString& notice)
{
    if (gblnReturnAfterPlay)
        ReturnToBrowseScreen();
    ResetInactivity(true);
    if (!notice.isEmpty())
        ShowAddedToQueueMessage(notice);
}

void frmAlbumSelected::cmdPlay_Click()
{
    const QString fileName = SlotFileName(mintSelectedSlot);
    if (!ChargeCredits(kChargeAdd, fileName))
        return;
    AddSongToQueue(fileName, false);
    if (gblnAutoShuffle)
        ShuffleQueue();
    else
        RefreshQueue();
    StartPlaybackIfIdle();
    HideActionButtons();
    SetCommentWidth(kCommentWideTwips);
    const QString notice = QueueCount() > 1 ? kAddedToQueueText : QString();
    ReleaseTrackButtons();
    lblComments->clear();
    lblComments2->clear();
    FinishQueueAction(notice);
}

void frmAlbumSelected::cmdAddToTop_Click()
{
    const QString fileName = SlotFileName(mintSelectedSlot);
    if (!ChargeCredits(kChargeTop, fileName))
        return;
    AddSongToQueue(fileName, true);
    StartPlaybackIfIdle();
    RefreshQueue();
    HideActionButtons();
    SetCommentWidth(kCommentWideTwips);
    const QString notice = QueueCount() > 1 ? kAddedToTopText : QString();
    ReleaseTrackButtons();
    FinishQueueAction(notice);
}

void frmAlbumSelected::cmdPlayNow_Click()
{
    const bool crossFade = gblnCrossFade;
    const QString fileName = SlotFileName(mintSelectedSlot);
    if (!ChargeCredits(kChargePlayNow, fileName))
        return;
    AddSongToQueue(fileName, true);
    gblnCrossFade = false;
    StopPlayingPlayers();
    RefreshQueue();
    ReleaseTrackButtons();
    lblComments->clear();
    lblComments2->clear();
    NextSong();
    HideActionButtons();
    SetCommentWidth(kCommentWideTwips);
    const QString notice = QueueCount() > 1 ? kAddedToTopText : QString();
    gblnCrossFade = crossFade;
    FinishQueueAction(notice);
}

void frmAlbumSelected::cmdPlayAlbum_Click()
{
    const std::optional<ListingQuery> query =
        WholeAlbumQuery(gstrCurrentMusicLibrary, gstrSelectedArtist, gstrSelectedBandName, gstrSelectedAlbum);
    std::optional<Recordset> rs = query ? GetRecordset(query->sql, kLibrariesDB, query->params) : std::nullopt;

    if (gstrFromRandom == QLatin1String("Y") && !BothPlayersSound())
        RemoveUpNextSong();

    if (rs) {
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            const QString fileName = NullToString(rs->Field(QStringLiteral("FileName")));
            if (!gblnAllowRepeats && QueueHasFile(fileName)) {
                ShowErrorMessage({.message = WholeAlbumDuplicateMessage(
                                      NullToString(rs->Field(QStringLiteral("Artist"))),
                                      NullToString(rs->Field(QStringLiteral("Title")))),
                                  .icon = MessageIcon::Information,
                                  .title = QStringLiteral("Song Already In Queue"),
                                  .fatal = false});
                continue;
            }
            if (!ChargeCredits(kChargeAdd, fileName))
                continue;
            AppendQueueEntry(QueueEntryFromLibraryRow(&*rs, fileName));
        }
    }
    StartPlaybackIfIdle();
    RefreshQueue();
    cmdPlayAlbum->hide();
    if (gblnReturnAfterPlay)
        ReturnToBrowseScreen();
    ResetInactivity(true);
}

// ---- Track order and all titles ---------------------------------------------

void frmAlbumSelected::cmdOrderBy_Click()
{
    gblnListByTrack = !gblnListByTrack;
    // The album the page opened with, not its caption (which may be in capitals
    // or carry doubled ampersands).
    const Listing listing = CurrentListing();
    std::optional<QString> band;
    if (!gstrSelectedBandName.isEmpty())
        band = gstrSelectedBandName;
    DisplayAlbumTitles(gstrSelectedArtist, listing.album, band);
    abmSetCaption(cmdOrderBy, OrderByCaption());
    ResetInactivity(true);
}

void frmAlbumSelected::cmdViewAllTitles_Click()
{
    lblAllTopAlbum->setText(QStringLiteral("0"));
    QString order = gstrOrderAlbumsBy;
    DisplayAllAlbums(gstrSelectedArtist, order);
    DisplayArtistTitles(gstrSelectedArtist);
    ResetInactivity(true);
}

void frmAlbumSelected::ShowAlbum(int index)
{
    const int row = TrimBlanks(lblAllTopAlbum->text()).toInt() * 3 + index;
    if (row < 1 || row > static_cast<int>(lstAlbums.size()))
        return;
    lblAllTopAlbum->setText(QStringLiteral("0"));
    const AlbumListRow album = lstAlbums[static_cast<size_t>(row - 1)];
    gstrSelectedArtist = album.Artist;
    gstrSelectedAlbum = album.Album;
    gstrSelectedFileName = album.FileName;
    gstrSelectedBandName = album.BandName;
    gstrSelectedYear = album.CDYear;
    DisplaySelectedAlbum(gstrSelectedArtist, gstrSelectedAlbum, gstrSelectedFileName, true, gstrSelectedBandName,
                         gstrSelectedYear);
    DisplayOtherAlbums(gstrSelectedArtist, gstrSelectedAlbum);
}

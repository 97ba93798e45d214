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
#include "player/queue/QueueNotices.h"
#include "player/queue/QueueShuffle.h"
#include "player/queue/QueueStore.h"
#include "player/shell/QueueAction.h"
#include "player/shell/modMDIHost.h"
#include "player/base/PlayerInput.h"
#include "player/library/LibraryState.h"
#include "player/queue/QueueState.h"
#include "skins/SkinTable.h"

#include <QLabel>

#include <cmath>

namespace {

constexpr int kCommentWideTwips = 4275;

} // namespace

// The end every one-track action shares: back to the browse screen when
// wanted, then the idle reset and the notice (ShowQueueNotice), so that the
// reset does not wipe the notice before the main window's timer clears it.
void frmAlbumSelected::FinishQueueAction(const QueueActionResult& result)
{
    if (gblnReturnAfterPlay)
        ReturnToBrowseScreen();
    ShowQueueNotice(result);
}

// ADD (kChargeAdd), ADD TO TOP (kChargeTop) and PLAY NOW!! (kChargePlayNow)
// of the selected track, through the one queue action.
void frmAlbumSelected::QueueSelectedTrack(int kind)
{
    if (mintSelectedSlot < 1)
        return; // nothing selected (a page turn or a letter jump let it go)
    // Of the page's actions only ADD SONG TO QUEUE consults AutoShuffle.
    const QueueActionResult result =
        QueueSong(kind, SlotFileName(mintSelectedSlot), ShuffleRule::AutoShuffleAfterAdd);
    if (!result.queued)
        return;
    HideActionButtons();
    SetCommentWidth(kCommentWideTwips);
    ReleaseTrackButtons();
    if (kind != kChargeTop) {
        lblComments->clear();
        lblComments2->clear();
    }
    FinishQueueAction(result);
}

void frmAlbumSelected::cmdPlay_Click()
{
    QueueSelectedTrack(kChargeAdd);
}

void frmAlbumSelected::cmdAddToTop_Click()
{
    QueueSelectedTrack(kChargeTop);
}

void frmAlbumSelected::cmdPlayNow_Click()
{
    QueueSelectedTrack(kChargePlayNow);
}

void frmAlbumSelected::cmdPlayAlbum_Click()
{
    // The album's rows as the page finds them: by band name only where the
    // band differs from the artist (an album opened from an artist's page
    // carries the artist as its band).
    std::optional<QString> band;
    if (!m_selection.bandName.isEmpty())
        band = m_selection.bandName;
    std::optional<Recordset> rs = AlbumListingRows(m_selection.artist, m_selection.album, band);

    // Each track goes through the one queue action (charge, random pre-pick,
    // add, start when idle), with the album's own duplicate message first
    // and no added-to-queue notice. The album goes in as one change of the
    // queue.
    if (rs) {
        const PlayQueue::Batch oneChange(ThePlayQueue());
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            // Songs hidden from the lists are part of the album too.
            if (!SongFileIsThere(*rs))
                continue;
            const QString fileName = NullToString(rs->Field(QStringLiteral("FileName")));
            if (!gblnAllowRepeats && QueueHasFile(fileName)) {
                ShowQueueMessage({.message = WholeAlbumDuplicateMessage(
                                      NullToString(rs->Field(QStringLiteral("Artist"))),
                                      NullToString(rs->Field(QStringLiteral("Title")))),
                                  .icon = MessageIcon::Information,
                                  .title = QStringLiteral("Song Already In Queue"),
                                  .fatal = false});
                continue;
            }
            QueueSong(kChargeAdd, fileName);
        }
    }
    cmdPlayAlbum->hide();
    if (gblnReturnAfterPlay)
        ReturnToBrowseScreen();
    PlayerActivity(true);
}

// ---- Track order and all titles ---------------------------------------------

void frmAlbumSelected::cmdOrderBy_Click()
{
    gblnListByTrack = !gblnListByTrack;
    // The album the page opened with, not its caption (which may be in capitals
    // or carry doubled ampersands).
    const Listing listing = CurrentListing();
    std::optional<QString> band;
    if (!m_selection.bandName.isEmpty())
        band = m_selection.bandName;
    DisplayAlbumTitles(m_selection.artist, listing.album, band);
    abmSetCaption(cmdOrderBy, OrderByCaption());
    PlayerActivity(true);
}

void frmAlbumSelected::cmdViewAllTitles_Click()
{
    ResetGridTop();
    QString order = gstrOrderAlbumsBy;
    const QString artist = m_selection.artist;
    DisplayAllAlbums(artist, order);
    DisplayArtistTitles(artist);
    PlayerActivity(true);
}

void frmAlbumSelected::ShowAlbum(int index)
{
    const int row = m_position.gridTop * 3 + index;
    if (row < 1 || row > static_cast<int>(lstAlbums.size()))
        return;
    ResetGridTop();
    // The grid belongs to the artist on the page, who stays selected (an
    // album listed by its band name holds another artist's songs).
    const AlbumListRow album = lstAlbums[static_cast<size_t>(row - 1)];
    m_selection.album = album.Album;
    m_selection.fileName = album.FileName;
    m_selection.bandName = album.BandName;
    m_selection.year = album.CDYear;
    const AlbumSelection shown = m_selection;
    DisplaySelectedAlbum(shown.artist, shown.album, shown.fileName, true, shown.bandName, shown.year);
    DisplayOtherAlbums(shown.artist, shown.album);
}

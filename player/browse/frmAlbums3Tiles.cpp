// frmAlbums3: what a tile does when touched or hovered, its song listing
// and the cover fly.
#include "player/browse/frmAlbums3.h"

#include "common/PlayerSettings.h"
#include "common/ProgramContext.h"
#include "common/TextHelpers.h"
#include "platform/SkinnedButton.h"
#include "platform/Slider.h"
#include "player/base/PlayerInput.h"
#include "player/browse/BrowseSkin.h"
#include "player/browse/CoverCaptionLooks.h"
#include "player/shell/Navigation.h"
#include "player/shell/ShellState.h"
#include "player/shell/modMDIHost.h"
#include "player/base/PlayerClock.h"
#include "skins/CoverRendering.h"
#include "skins/ScreenAnimation.h"
#include "skins/SkinEditing.h"
#include "skins/SkinPaths.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

constexpr qint64 kTrackNormal = 0xFFFFFF; // white
// Colours here hold red in the lowest byte and blue in the highest, the reverse of the usual web
// order.
constexpr qint64 kTrackHovered = 0x00FFFF; // yellow (red and green)

} // namespace

// ---- Song listings ---------------------------------------------------------------------------

void frmAlbums3::DisplayAlbumTitles3(const QString& artist, const QString& album, int tile)
{
    for (int k = 1; k <= kTileTracks; ++k)
        for (QLabel* label : {lblAlbumTrack[tile][k], lblAlbumTrack2[tile][k], lblAlbumTrackHid[tile][k],
                              lblAlbumTrack2Hid[tile][k]}) {
            label->hide();
            label->clear();
            SetTag(label, QString());
        }
    cmdAlbumPageUp[tile]->hide();
    cmdAlbumPageDown[tile]->hide();
    imgNew1[tile]->hide();
    lblAlbumTop[tile]->setText(QStringLiteral("1"));
    const TileTrackList list =
        ListTileTracks(artist, album, {gblnDisplayNew, gintDisplayNewDays, PlayerNow().date()});
    // Stored before the window is shown, because ShowTrackWindow reads the songs from here.
    m_tracks.at(size_t(tile - 1)) = list.tracks;
    ShowTrackWindow(tile, TrackWindowAt(1, int(list.tracks.size())));
    // Only lines that have a song are shown: 3 for three songs, 8 for twelve. All four label sets
    // are switched on alike; whether the frame is visible decides which set is seen.
    for (int k = 1; k <= kTileTracks && k <= int(list.tracks.size()); ++k)
        for (QLabel* label : {lblAlbumTrack[tile][k], lblAlbumTrack2[tile][k], lblAlbumTrackHid[tile][k],
                              lblAlbumTrack2Hid[tile][k]})
            label->show();
    imgNew1[tile]->setVisible(list.showNew);
}

void frmAlbums3::ShowTrackWindow(int tile, const TrackWindow& window)
{
    const std::vector<TileTrack>& tracks = lstAlbum(tile);
    lblAlbumTop[tile]->setText(QString::number(window.top));
    for (int k = 1; k <= kTileTracks; ++k) {
        const size_t j = size_t(window.top + k - 2);
        // The list has ended. Lines after this keep the text they had, which after a fresh fill is
        // none.
        if (j >= tracks.size())
            break;
        // The labels show plain text: the caption form's "&&" reads "&".
        const QString text = UnformatCaption(TileTrackCaption(tracks[j]));
        for (QLabel* label : {lblAlbumTrack[tile][k], lblAlbumTrack2[tile][k], lblAlbumTrackHid[tile][k],
                              lblAlbumTrack2Hid[tile][k]})
            label->setText(text);
        // The white labels carry the bare title as their tag, apart from the caption text; the
        // shadows get none.
        SetTag(lblAlbumTrack[tile][k], tracks[j].title);
        SetTag(lblAlbumTrackHid[tile][k], tracks[j].title);
    }
    cmdAlbumPageUp[tile]->setVisible(window.upVisible);
    cmdAlbumPageDown[tile]->setVisible(window.downVisible);
}

int frmAlbums3::TopOf(int Index) const
{
    // Text that is no number reads as 0 and is lifted to 1. A top of at least 1 keeps the index
    // sum, top + k - 2, from going below zero.
    return std::max(1, lblAlbumTop[Index]->text().toInt());
}

void frmAlbums3::cmdAlbumPageDown_Click(int tile)
{
    // The songs move while the labels stay, so a line left yellow would mark a different song
    // after the scroll.
    ResetTrackCaptionColors();
    ShowTrackWindow(tile, ScrollTrackWindow(TopOf(tile), int(lstAlbum(tile).size()), +1));
}

void frmAlbums3::cmdAlbumPageUp_Click(int tile)
{
    ResetTrackCaptionColors();
    ShowTrackWindow(tile, ScrollTrackWindow(TopOf(tile), int(lstAlbum(tile).size()), -1));
}

void frmAlbums3::ResetTrackCaptionColors()
{
    // Covers the lines inside and outside the frames, as either set may be the one in view. The
    // shadows keep their black.
    for (int i = 1; i <= kFourCoverTiles; ++i)
        for (int k = 1; k <= kTileTracks; ++k) {
            SetElementColor(lblAlbumTrack[i][k], kElementForeColor, kTrackNormal);
            SetElementColor(lblAlbumTrackHid[i][k], kElementForeColor, kTrackNormal);
        }
}

void frmAlbums3::lblAlbumTrack_MouseMove(int tile, int k, bool outside)
{
    // With one-click play the lines are not coloured and make no sound under the pointer.
    if (gblnOneClickPlay)
        return;
    const TrackLabels& set = outside ? lblAlbumTrackHid : lblAlbumTrack;
    // The whole set of this tile is recoloured, so the line the pointer came from turns white in
    // the same pass.
    for (int n = 1; n <= kTileTracks; ++n)
        SetElementColor(set[tile][n], kElementForeColor, n == k ? kTrackHovered : kTrackNormal);
    // Moves keep arriving while the pointer rests on one line; comparing with the last position
    // keeps the sound from repeating.
    if (k != intLastHoverTrack && gblnMouseOverSound)
        PlayFocusSound();
    intLastHoverTrack = k;
}

void frmAlbums3::lblAlbumTrack_Click(int tile, int k, bool outside)
{
    if (!Tile(tile).filled)
        return;
    // The touched song itself goes to the album page, not its caption.
    const std::vector<TileTrack>& tracks = lstAlbum(tile);
    const size_t position = size_t(TopOf(tile) + k - 2);
    if (position >= tracks.size())
        return;
    // Copied out of the list, so the name still holds if the tile is filled again while the album
    // page opens.
    const QString fileName = tracks[position].fileName;
    // Only the listing inside a frame flies the cover.
    const bool fly = gblnAnimateCovers && !outside;
    if (fly) {
        HideAlbumTiles();
        DrawFlyingCover(tile);
        AnimateScreen(k, 5);
    }
    const AlbumSelection selection = SelectionOf(tile);
    if (gblnMouseClickSound)
        PlayFocusSound();
    // The album page lists in track order, the order of the tile's list.
    gblnListByTrack = true;
    m_opened = selection;
    OpenAlbumPage(selection, [&](AlbumPageScreen& page) { page.ShowTrack(fileName); });
    ResetMDIHostButtons();
    if (fly)
        ShowAlbumTiles();
}

// ---- Tiles -----------------------------------------------------------------------------------

void frmAlbums3::TileHover(int Index, bool overCover)
{
    // Moves arrive constantly, so the frames are redrawn only when the pointer reaches another
    // tile: all go back to normal, then this one lights up.
    if (Index != intLastHoverTile) {
        SetAllFrames(m_frameNormal);
        SetFrameTexture(Index, m_frameHover);
    }
    intLastHoverTile = Index;
    // Over the cover the pointer has left the song lines, so their highlight goes. Over the frame
    // it stays, as the lines lie within the frame.
    if (overCover)
        ResetTrackCaptionColors();
    PlayerActivity(false);
}

void frmAlbums3::ResetAlbumTileFrames()
{
    // Zero means no tile is lit. Setting it back lets the same tile light up again when the
    // pointer returns, since TileHover acts only on a change.
    if (intLastHoverTile != 0) {
        SetAllFrames(m_frameNormal);
        intLastHoverTile = 0;
    }
    ResetTrackCaptionColors();
    PlayerActivity(false);
}

// A touch on the bare frame opens the album without the fly; the cover and the captions go through
// lblCaption_Click, which flies the cover first.
void frmAlbums3::frmAlbum_Click(int Index)
{
    OpenAlbumTile(Index);
}

void frmAlbums3::picAlbum_Click(int Index)
{
    lblCaption_Click(Index);
}

void frmAlbums3::lblCaption_Click(int Index)
{
    // OpenAlbumTile checks this too, but only after the fly; an empty tile must stop before the
    // page is hidden.
    if (!Tile(Index).filled)
        return;
    const bool fly = gblnAnimateCovers;
    // The order matters: the tiles are hidden, the cover is drawn in its place and flown, the
    // album page opens, and only then are the tiles given back.
    if (fly) {
        HideAlbumTiles();
        DrawFlyingCover(Index);
        AnimateScreen(Index, 5);
    }
    OpenAlbumTile(Index);
    if (fly)
        ShowAlbumTiles();
}

void frmAlbums3::picAlbum_MouseDown(int Index, Qt::MouseButton button)
{
    PlayerActivity(false);
    // The album menu needs an album, so an empty tile shows none.
    if (button != Qt::RightButton || !gblnShowMenus || !Tile(Index).filled)
        return;
    ShowAlbumMenu(Index);
}

// The tile number goes unused: the menu asks only whether an artist or an album caption was
// pressed, so no check for a filled tile is needed.
void frmAlbums3::lblCaption_MouseDown(int Index, bool artist, Qt::MouseButton button)
{
    Q_UNUSED(Index);
    PlayerActivity(false);
    if (button == Qt::RightButton && gblnShowMenus)
        ShowCaptionMenu(artist);
}

void frmAlbums3::OpenAlbumTile(int Index)
{
    if (!Tile(Index).filled)
        return;
    m_opened = SelectionOf(Index);
    if (gblnMouseClickSound)
        PlayFocusSound();
    OpenAlbumPage(m_opened);
    ResetMDIHostButtons();
}

// ---- Pointer events --------------------------------------------------------------------------

bool frmAlbums3::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = qobject_cast<QWidget*>(watched);
    // The pointer on the pager has left the tiles, so their highlights go. The event is then
    // passed on, so the buttons and slider still work as usual.
    if (control == cmdPageUp || control == cmdPageDown || control == sldArtists) {
        if (event->type() == QEvent::MouseMove)
            ResetAlbumTileFrames();
        else if (event->type() == QEvent::MouseButtonPress && control != sldArtists)
            cmdPage_MouseDown(static_cast<SkinnedButton*>(control), static_cast<QMouseEvent*>(event)->button());
        return ScreenBase::eventFilter(watched, event);
    }
    if (control && control->property("SlotPart").isValid() && HandleTileEvent(control, event))
        return true;
    return ScreenBase::eventFilter(watched, event);
}

bool frmAlbums3::HandleTileEvent(QWidget* control, QEvent* event)
{
    const int i = control->property("Index").toInt();
    const int k = control->property("Track").toInt();
    const auto part = Part(control->property("SlotPart").toInt());
    // A missing Index property reads as 0 and ends here, before any tile array is used.
    if (i < 1 || i > kFourCoverTiles)
        return false;
    const bool track = part == Part::Track || part == Part::TrackOutside;
    switch (event->type()) {
    case QEvent::Enter:
        // The covers sound on the pointer's arrival, as the twelve-cover browser's do.
        if (part == Part::Cover && gblnMouseOverSound && Tile(i).filled)
            PlayFocusSound();
        return false;
    case QEvent::MouseMove:
        if (part == Part::Frame || part == Part::Cover)
            TileHover(i, part == Part::Cover);
        else if (track)
            lblAlbumTrack_MouseMove(i, k, part == Part::TrackOutside);
        PlayerActivity(false);
        return false;
    // The press is kept from the widget, and only a left press is remembered as the possible start
    // of a click.
    case QEvent::MouseButtonPress: {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        if (part == Part::Cover)
            picAlbum_MouseDown(i, button);
        else if (part == Part::Caption || part == Part::CaptionCopy)
            lblCaption_MouseDown(i, control == lblArtist[i] || control == lblArtistHid[i], button);
        m_pressedControl = button == Qt::LeftButton ? control : nullptr;
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Qt sends the release to the widget that was pressed, wherever the pointer is by then.
        // The position test lets a user cancel a touch by sliding off before letting go.
        const bool click = mouse->button() == Qt::LeftButton && m_pressedControl == control &&
                           control->rect().contains(mouse->position().toPoint());
        // Cleared before the click is acted on, because opening may run an animation first and the
        // same press must not count twice.
        m_pressedControl = nullptr;
        if (!click)
            return true;
        switch (part) {
        case Part::Frame: frmAlbum_Click(i); break;
        case Part::Cover: picAlbum_Click(i); break;
        case Part::Caption: lblCaption_Click(i); break;
        case Part::Track: lblAlbumTrack_Click(i, k, false); break;
        case Part::TrackOutside: lblAlbumTrack_Click(i, k, true); break;
        case Part::CaptionCopy: break; // the outside copies open nothing
        }
        return true;
    }
    default:
        return false;
    }
}

// ---- The cover fly ---------------------------------------------------------------------------

void frmAlbums3::HideAlbumTiles()
{
    // Starts afresh, so states noted for an earlier fly are not given back after this one.
    m_hiddenByFly.clear();
    const auto hide = [this](QWidget* w) {
        // Asked relative to the form, because isVisible would answer no for each widget while the
        // form itself is off the screen.
        m_hiddenByFly.emplace_back(w, w->isVisibleTo(this));
        w->hide();
    };
    for (QWidget* w : {static_cast<QWidget*>(sldArtists), static_cast<QWidget*>(cmdPageDown),
                       static_cast<QWidget*>(cmdPageUp)})
        hide(w);
    // Only the outside lines need hiding here; those inside a frame go out of view when the frame
    // is hidden below.
    for (int n = 1; n <= kTileTracks; ++n)
        for (int i = 1; i <= kFourCoverTiles; ++i) {
            hide(lblAlbumTrackHid[i][n]);
            hide(lblAlbumTrack2Hid[i][n]);
        }
    for (int i = 1; i <= kFourCoverTiles; ++i) {
        hide(cmdAlbumPageDown[i]);
        hide(cmdAlbumPageUp[i]);
    }
    for (int i = 1; i <= kFourCoverTiles; ++i) {
        hide(picAlbum[i]);
        hide(frmAlbum[i]);
        for (QLabel* label : SlotCaptions(i))
            hide(label);
    }
}

void frmAlbums3::ShowAlbumTiles()
{
    ClearDrawingSurface(this);
    picAniAlbum->hide();
    // Widgets get their noted state back instead of all being shown, so arrows that were hidden
    // before the fly stay hidden. The guarded pointer skips a widget destroyed in the meantime.
    for (const auto& [widget, visible] : m_hiddenByFly)
        if (widget)
            widget->setVisible(visible);
    m_hiddenByFly.clear();
}

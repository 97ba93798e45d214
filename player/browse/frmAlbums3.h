#pragma once
// The four-cover browser: four albums a page, each tile with its cover,
// artist and album captions, NEW badge and a listing of the album's songs,
// eight at a time with arrows to scroll it. Page buttons, a slider and the
// letter keys move through the albums of the cover order in force. A
// touched tile opens its album page; a touched song opens the album page at
// that song. The rows of a page come from CoverPages, the listings from
// TileTracks; this form puts them on its widgets.
#include "player/browse/CoverBrowser.h"
#include "player/browse/TileTracks.h"

#include <QPointer>

#include <array>
#include <memory>
#include <utility>
#include <vector>

struct ButtonLabelsMenu;

class frmAlbums3 : public CoverBrowser, public FourCoverBrowser {
    Q_OBJECT
public:
    explicit frmAlbums3(QWidget* parent = nullptr);
    ~frmAlbums3() override;

    // CoverBrowserScreen. This browser has no automatic page turn.
    void PopulateCovers(bool /*firstLoad*/) override { PopulateAlbums3(); }
    void RestoreCoversPage() override { RestoreAlbums3Page(); }
    void StartPageTurning(int /*intervalMs*/) override {}
    void StopPageTurning() override {}
    bool PageTurning() const override { return false; }
    void ResetLetterSlider() override;
    QWidget* BrowserWidget() override { return this; }
    void HideFlyingCover() override { HideFly(); }
    void ParkFlyingCover() override { ParkFly(); }

    // Skin and set-up.
    void ApplyAlbums3Skin(bool firstLoad);
    void ApplyAlbums3Background();
    void SkinAlbums3Buttons(bool firstLoad);
    void ApplyAlbums3Scrollbar();
    void PopulateAlbums3();
    void RestoreAlbums3Page();

    // Page fill: a page (from 1), or four rows from a start row.
    void ScrollAlbums(int nPage, bool ShowLabels = true) override;
    void ScrollAlbumsFromRow(int Index, bool ShowLabels = true) override;
    // Fills tile i's song listing (an empty artist and album clear it).
    void DisplayAlbumTitles3(const QString& artist, const QString& album, int tile);

    // Paging.
    void cmdPage_MouseDown(SkinnedButton* button, Qt::MouseButton mouseButton);
    void sldArtists_Scroll();

    // Song listings (tile 1 to 4, caption 1 to 8).
    void cmdAlbumPageDown_Click(int tile);
    void cmdAlbumPageUp_Click(int tile);
    void ResetTrackCaptionColors();
    void lblAlbumTrack_Click(int tile, int k, bool outside);
    void lblAlbumTrack_MouseMove(int tile, int k, bool outside);

    // Tiles (Index 1 to 4).
    void TileHover(int Index, bool overCover);
    void ResetAlbumTileFrames();
    void frmAlbum_Click(int Index);
    void picAlbum_Click(int Index);
    void lblCaption_Click(int Index);
    void picAlbum_MouseDown(int Index, Qt::MouseButton button);
    void lblCaption_MouseDown(int Index, bool artist, Qt::MouseButton button);
    void OpenAlbumTile(int Index);

    // The cover fly.
    void HideAlbumTiles();
    void ShowAlbumTiles();

    // What a tile holds after the last fill.
    const CoverSlot& Tile(int Index) const { return Slot(Index); }
    const std::vector<TileTrack>& lstAlbum(int Index) const { return m_tracks.at(size_t(Index - 1)); }
    int TopOf(int Index) const;
    int HoveredTile() const { return intLastHoverTile; }
    int LastHoverTrack() const { return intLastHoverTrack; }
    // The selection the last opening handed to the album page.
    const AlbumSelection& OpenedSelection() const { return m_opened; }

    // Track captions [tile][position 1..8]: in the frame, outside it, and
    // their shadows (lblAlbum1Track, lblAlbum1TrackHid, ...).
    using TrackLabels = std::array<std::array<QLabel*, kTileTracks + 1>, 5>;
    TrackLabels lblAlbumTrack{};
    TrackLabels lblAlbumTrack2{};
    TrackLabels lblAlbumTrackHid{};
    TrackLabels lblAlbumTrack2Hid{};
    std::array<QLabel*, 5> lblAlbumTop{};
    std::array<SkinnedButton*, 5> cmdAlbumPageUp{};
    std::array<SkinnedButton*, 5> cmdAlbumPageDown{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void BuildSlotExtras(int i, QLabel* frame, QPoint frameAt) override;

private:
    enum class Part {
        Frame = kSlotFrame,
        Cover = kSlotCover,
        Caption = kSlotCaption,
        CaptionCopy = kSlotCaptionCopy,
        Track = kFirstFormPart,
        TrackOutside
    };
    void BuildControls();
    void BuildTrackCaptions(int i, QWidget* frame, QPoint frameAt);
    void BuildTileArrows(int i, QPoint frameAt);
    bool HandleTileEvent(QWidget* control, QEvent* event);

    void RenderTiles(const CoverRows& rows, bool showLabels);
    void RenderTile(int i, const CoverSlot& slot, bool showLabels);
    void ClearTile(int i);
    void SetTileVisible(int i, bool filled);
    void ShowTrackWindow(int tile, const TrackWindow& window);
    CoverCaptionRules CaptionRules() const;

    std::array<std::vector<TileTrack>, kFourCoverTiles> m_tracks{};
    AlbumSelection m_opened;
    int intLastHoverTile = 0;
    int intLastHoverTrack = 0;
    // Visibility of what the fly hid, given back afterwards.
    std::vector<std::pair<QPointer<QWidget>, bool>> m_hiddenByFly;
    std::unique_ptr<ButtonLabelsMenu> m_buttonMenu;
};

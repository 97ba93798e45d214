#pragma once
// The four-cover browser: four albums a page, each tile with its cover,
// artist and album captions, NEW badge and a listing of the album's songs,
// eight at a time with arrows to scroll it. Page buttons, a slider and the
// letter keys move through the albums of the cover order in force. A
// touched tile opens its album page; a touched song opens the album page at
// that song. The rows of a page come from CoverPages, the listings from
// TileTracks; this form puts them on its widgets.
#include "player/base/ScreenBase.h"
#include "player/browse/CoverPages.h"
#include "player/browse/TileTracks.h"
#include "player/shell/AlbumPageScreen.h"
#include "player/shell/CoverBrowserScreen.h"

#include <QPixmap>
#include <QPointer>

#include <array>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class Slider;
class SkinnedButton;
struct ButtonLabelsMenu;

class frmAlbums3 : public ScreenBase, public FourCoverBrowser {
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
    void HideFlyingCover() override;
    void ParkFlyingCover() override;

    // Skin and set-up.
    void ApplyAlbums3Skin(bool firstLoad);
    void ApplyAlbums3Background();
    void SkinAlbums3Buttons(bool firstLoad);
    void ApplyAlbums3Scrollbar();
    void PopulateAlbums3();
    void RestoreAlbums3Page();

    // Page fill: a page (from 1), or four rows from a start row.
    void ScrollAlbums(int nPage, bool ShowLabels = true);
    void ScrollAlbumsFromRow(int Index, bool ShowLabels = true);
    int ShownPage() const;
    // Fills tile i's song listing (an empty artist and album clear it).
    void DisplayAlbumTitles3(const QString& artist, const QString& album, int tile);

    // Paging.
    void cmdPageDown_Click();
    void cmdPageUp_Click();
    void cmdPage_MouseDown(SkinnedButton* button, Qt::MouseButton mouseButton);
    void sldArtists_Change();
    void sldArtists_Scroll();
    void Form_KeyPress(int charCode);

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
    // Shows the album page filled for the selection; this screen hides.

    // The cover fly.
    void HideAlbumTiles();
    void DrawAnimatedTileCover(int Index);
    void ShowAlbumTiles();

    // The album menu's items, on the album of the last right click.
    void mnuEditSongsInfo_Click();
    void mnuChangeAlbumCover_Click();
    void mnuChangeAlbumCoverLocal_Click();
    void mnuCompilation_Click();

    // What a tile holds after the last fill.
    const CoverSlot& Tile(int Index) const { return m_tiles.at(size_t(Index - 1)); }
    const std::vector<TileTrack>& lstAlbum(int Index) const { return m_tracks.at(size_t(Index - 1)); }
    int TopOf(int Index) const;
    int HoveredTile() const { return intLastHoverTile; }
    int LastHoverTrack() const { return intLastHoverTrack; }
    const AlbumSelection& MenuSelection() const { return m_menuSelection; }
    // The selection the last opening handed to the album page.
    const AlbumSelection& OpenedSelection() const { return m_opened; }

    // Tile controls, index 1 to 4 (element 0 unused).
    std::array<QLabel*, 5> frmAlbum{};
    std::array<QLabel*, 5> picAlbum{};
    std::array<QLabel*, 5> imgNew1{};
    std::array<QLabel*, 5> lblArtist{};
    std::array<QLabel*, 5> lblArtist2{};
    std::array<QLabel*, 5> lblAlbum{};
    std::array<QLabel*, 5> lblAlbum2{};
    std::array<QLabel*, 5> lblArtistHid{};
    std::array<QLabel*, 5> lblArtistHid2{};
    std::array<QLabel*, 5> lblAlbumHid{};
    std::array<QLabel*, 5> lblAlbumHid2{};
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

    SkinnedButton* cmdPageUp = nullptr;
    SkinnedButton* cmdPageDown = nullptr;
    Slider* sldArtists = nullptr;
    QLabel* lblPage = nullptr;
    QLabel* picAniAlbum = nullptr;

    QMenu* mnuAlbumCovers = nullptr;
    QAction* mnuEditSongsInfo = nullptr;
    QAction* mnuChangeAlbumCover = nullptr;
    QAction* mnuChangeAlbumCoverLocal = nullptr;
    QAction* mnuCompilation = nullptr;
    QMenu* mnuArtistLabel = nullptr;
    QMenu* mnuAlbumLabel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Part { Frame, Cover, Caption, CaptionCopy, Track, TrackOutside };
    void BuildControls();
    void BuildTile(int i);
    void BuildTrackCaptions(int i, QWidget* frame, QPoint frameAt);
    void BuildMenus();
    void Watch(QWidget* control, int i, Part part, int k = 0);
    bool HandleTileEvent(QWidget* control, QEvent* event);

    void RenderTiles(const CoverRows& rows, bool showLabels);
    void RenderTile(int i, const CoverSlot& slot, bool showLabels);
    void ClearTile(int i);
    void SetTileVisible(int i, bool filled);
    void SetPagingVisible(bool visible);
    std::vector<QLabel*> TileCaptions(int i) const;
    void ShowTrackWindow(int tile, const TrackWindow& window);
    CoverCaptionRules CaptionRules() const;
    void LoadFrameTextures();
    void SetFrameTexture(int i, const QPixmap& texture);
    AlbumSelection SelectionOf(int Index) const;
    void PlayFocusSound() const;

    std::array<CoverSlot, kFourCoverTiles> m_tiles{};
    std::array<std::vector<TileTrack>, kFourCoverTiles> m_tracks{};
    AlbumSelection m_menuSelection;
    AlbumSelection m_opened;
    bool m_pagingVisible = false;
    int intLastHoverTile = 0;
    int intLastHoverTrack = 0;
    QWidget* m_pressedControl = nullptr;
    QString m_textureSkin;
    QPixmap m_frameNormal, m_frameHover;
    // Visibility of what the fly hid, given back afterwards.
    std::vector<std::pair<QPointer<QWidget>, bool>> m_hiddenByFly;
    std::unique_ptr<ButtonLabelsMenu> m_buttonMenu;
};

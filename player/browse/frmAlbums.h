#pragma once
// The CD cover browser: twelve album covers a page in one of three orders,
// with NEW badges, framed covers that light up under the pointer, page
// arrows, a page slider whose thumb shows the page's letter or decade, a
// letter jump from the keyboard and the screen saver's automatic page turn.
// A touched cover opens its album on the album page. What a page shows is
// worked out by CoverPages; this form puts it on its widgets.
#include "player/base/ScreenBase.h"
#include "player/browse/CoverPages.h"
#include "player/browse/CoverPrefetch.h"
#include "player/shell/AlbumPageScreen.h"
#include "player/shell/CoverBrowserScreen.h"
#include "player/shell/CoverFinderScreen.h"

#include <QPixmap>

#include <array>

class QLabel;
class QMenu;
class QAction;
class QTimer;
class Slider;
class SkinnedButton;

class frmAlbums : public ScreenBase, public TwelveCoverBrowser, public CoverBrowserRefresh {
    Q_OBJECT
public:
    explicit frmAlbums(QWidget* parent = nullptr);
    ~frmAlbums() override;

    // CoverBrowserScreen
    void PopulateCovers(bool firstLoad) override { PopulateAlbums(firstLoad); }
    void RestoreCoversPage() override { RestoreAlbumsPage(); }
    void StartPageTurning(int intervalMs) override;
    void StopPageTurning() override;
    bool PageTurning() const override;
    void ResetLetterSlider() override;
    QWidget* BrowserWidget() override { return this; }
    void HideFlyingCover() override;
    void ParkFlyingCover() override;

    // CoverBrowserRefresh: the cover finder and the multi-song editor
    // redraw the page they were opened from.
    void CoverChanged(const QString& coverFile, int page) override;
    void RedrawPage(int page) override;

    // Set-up and skin.
    void ApplyAlbumsSkin(bool firstLoad);
    void PopulateAlbums(bool firstLoad);
    void RestoreAlbumsPage();

    // Page fill: a page (from 1), or the twelve rows from a start row.
    void ScrollAlbums(int page, bool showLabels = true);
    void ScrollAlbumsFromRow(int startRow, bool showLabels = true);
    int ShownPage() const;

    // Paging.
    void cmdPageDown_Click();
    void cmdPageUp_Click();
    void sldArtists_Change();
    void sldArtists_Scroll();
    void Form_KeyPress(int charCode);
    void tmrScroll_Timer();

    // Slot feedback and opening (Index 1 to 12).
    void FrameHover(int Index);
    void ResetAlbumSlotFrames();
    void PressAlbumSlot(int Index);
    void ReleaseAlbumSlot(int Index);
    void OpenWithAnimation(int Index);
    void OpenFromFrame(int Index);
    void OpenAlbumSlot(int Index);
    void CoverRightClick(int Index);
    // The look menu of the artist (or album) captions of every slot.
    void CaptionRightClick(bool artist);
    // Opens the album page for a selection (the page is filled, shown and
    // put on the screen history; this browser hides).

    // The values a slot holds after the last fill.
    const CoverSlot& Slot(int Index) const { return m_slots.at(size_t(Index - 1)); }
    // The selection the album menu acts on (set by a right click).
    const AlbumSelection& MenuSelection() const { return m_menuSelection; }
    CoverPrefetch& Prefetch() { return m_prefetch; }
    int HoveredSlot() const { return mintHoveredAlbumSlot; }

    // Slot controls, index 1 to 12 (element 0 unused).
    std::array<QLabel*, 13> frmAlbum{};
    std::array<QLabel*, 13> picAlbum{};
    std::array<QLabel*, 13> imgNew1{};
    std::array<QLabel*, 13> lblArtist{};
    std::array<QLabel*, 13> lblArtist2{};
    std::array<QLabel*, 13> lblAlbum{};
    std::array<QLabel*, 13> lblAlbum2{};
    std::array<QLabel*, 13> lblArtistHid{};
    std::array<QLabel*, 13> lblArtistHid2{};
    std::array<QLabel*, 13> lblAlbumHid{};
    std::array<QLabel*, 13> lblAlbumHid2{};

    SkinnedButton* cmdPageUp = nullptr;
    SkinnedButton* cmdPageDown = nullptr;
    Slider* sldArtists = nullptr;
    QLabel* lblPage = nullptr;
    std::array<QLabel*, 2> lblCurrLetter{};
    QLabel* picAniAlbum = nullptr;
    QTimer* tmrScroll = nullptr;

    QMenu* mnuAlbumCovers = nullptr;
    QAction* mnuEditSongsInfo = nullptr;
    QAction* mnuChangeAlbumCover = nullptr;
    QAction* mnuChangeAlbumCoverLocal = nullptr;
    QAction* mnuCompilation = nullptr;
    // The caption look menus ("Artist Label", "Album Label").
    QMenu* mnuArtistLabel = nullptr;
    QMenu* mnuAlbumLabel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Part { Frame, Cover, Caption, CaptionCopy };
    void BuildControls();
    void BuildSlot(int i);
    void BuildMenu();
    QLabel* SlotLabel(QWidget* parent, const char* name, int i, int x, int y, int w, int h, bool shadow);
    void Watch(QWidget* control, int i, Part part);
    bool HandleSlotEvent(QWidget* control, QEvent* event);

    void RenderPage(const CoverPage& page, bool showLabels);
    void RenderSlot(int i, const CoverSlot& slot, bool showLabels);
    void HideSlot(int i);
    void SetCaptions(int i, const QString& artist, const QString& album);
    void SetSlotVisible(int i, bool filled);
    void SetPagingVisible(bool visible);
    void MoveLetterLabels(double topTwips, const QString& caption);
    CoverCaptionRules CaptionRules() const;
    void StartPrefetch(bool nextPage);

    // Frame pictures: normal, hover, pressed, released.
    void LoadFrameTextures();
    void SetFrameTexture(int i, const QPixmap& texture);
    void HideAlbumSlots();
    void ShowAlbumSlots();
    void DrawAnimatedCover(int Index);
    AlbumSelection SelectionOf(int Index, bool withYear) const;
    CoverFinderRequest FinderRequest() const;

    std::array<CoverSlot, kCoverSlots> m_slots{};
    AlbumSelection m_menuSelection;
    CoverPrefetch m_prefetch;
    bool m_pagingVisible = false;
    int mintHoveredAlbumSlot = 0;
    int m_pressedSlot = 0;
    QWidget* m_pressedControl = nullptr;
    QString m_textureSkin;
    QPixmap m_frameNormal, m_frameHover, m_framePressed, m_frameReleased;
};

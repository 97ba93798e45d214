#pragma once
// The CD cover browser: twelve album covers a page in one of three orders,
// with NEW badges, framed covers that light up under the pointer, page
// arrows, a page slider whose thumb shows the page's letter or decade, a
// letter jump from the keyboard and the screen saver's automatic page turn.
// A touched cover opens its album on the album page. What a page shows is
// worked out by CoverPages; this form puts it on its widgets.
#include "player/browse/CoverBrowser.h"
#include "player/browse/CoverPrefetch.h"

#include <QPixmap>

#include <array>

class QTimer;

class frmAlbums : public CoverBrowser, public TwelveCoverBrowser {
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
    void HideFlyingCover() override { HideFly(); }
    void ParkFlyingCover() override { ParkFly(); }

    // Set-up and skin.
    void ApplyAlbumsSkin(bool firstLoad);
    void PopulateAlbums(bool firstLoad);
    void RestoreAlbumsPage();

    // Page fill: a page (from 1), or the twelve rows from a start row.
    void ScrollAlbums(int page, bool showLabels = true) override;
    void ScrollAlbumsFromRow(int startRow, bool showLabels = true) override;

    // Paging.
    void sldArtists_Scroll();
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

    CoverPrefetch& Prefetch() { return m_prefetch; }
    int HoveredSlot() const { return mintHoveredAlbumSlot; }

    std::array<QLabel*, 2> lblCurrLetter{};
    QTimer* tmrScroll = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void TurnToPage(int page, bool forward) override;
    void LoadMoreTextures() override;

private:
    enum class Part { Frame = kSlotFrame, Cover = kSlotCover, Caption = kSlotCaption, CaptionCopy = kSlotCaptionCopy };
    void BuildControls();
    bool HandleSlotEvent(QWidget* control, QEvent* event);

    void RenderPage(const CoverPage& page, bool showLabels);
    void RenderSlot(int i, const CoverSlot& slot, bool showLabels);
    void HideSlot(int i);
    void SetSlotVisible(int i, bool filled);
    void MoveLetterLabels(double topTwips, const QString& caption);
    CoverCaptionRules CaptionRules() const;
    void StartPrefetch(bool nextPage);
    void HideAlbumSlots();
    void ShowAlbumSlots();

    CoverPrefetch m_prefetch;
    int mintHoveredAlbumSlot = 0;
    int m_pressedSlot = 0;
    QPixmap m_framePressed, m_frameReleased;
};

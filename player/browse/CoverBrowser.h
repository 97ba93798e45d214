#pragma once
// The cover browser both cover screens are: a page of album slots (twelve
// covers on frmAlbums, four tiles with song listings on frmAlbums3), each
// with its frame, cover, NEW badge and artist and album captions (and their
// copies outside the frame), page arrows, a page slider, the letter jump,
// the album menu and the opening of the album page. A layout table says
// where the slots stand; the two forms add what only they have.
#include "player/base/ScreenId.h"
#include "player/base/ScreenBase.h"
#include "player/browse/CoverPages.h"
#include "player/shell/AlbumPageScreen.h"
#include "player/shell/CoverBrowserScreen.h"
#include "player/shell/CoverFinderScreen.h"

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class Slider;
class SkinnedButton;

// Where a browser's slots stand and how they look, in pixels of the screen.
struct CoverBrowserLayout {
    ScreenId screen = ScreenId::None;
    QString formName;
    std::vector<QPoint> coverAt; // the covers' top-left corners, slot 1 first
    int coverSide = 149;
    int frameInset = 8;          // the frame starts this far above and left of the cover
    QSize frameSize;
    QRect artistAt;              // the captions, in the frame
    QRect albumAt;
    Qt::Alignment captionAlign = Qt::AlignHCenter | Qt::AlignVCenter;
    int artistPoints = 8;
    int albumPoints = 8;
    // The badge: on the frame (at badgeAt in it) or on the screen at the
    // cover's corner (badgeAt from the cover's top-left).
    bool badgeOnFrame = false;
    QRect badgeAt;
    QString frameTexture;      // skin pictures of a frame and a hovered one
    QString frameTextureHover;
    qint32* pageCount = nullptr; // the browser's page count global
};

class CoverBrowser : public ScreenBase {
    Q_OBJECT
public:
    ~CoverBrowser() override;

    int Slots() const { return int(m_slots.size()); }
    // The values slot i (from 1) holds after the last fill.
    const CoverSlot& Slot(int i) const { return m_slots.at(size_t(i - 1)); }
    int ShownPage() const;
    // The selection the album menu acts on (set by a right click).
    const AlbumSelection& MenuSelection() const { return m_menuSelection; }

    // Page fill: a page (from 1), or a page from a start row (from 1).
    virtual void ScrollAlbums(int page, bool showLabels = true) = 0;
    virtual void ScrollAlbumsFromRow(int startRow, bool showLabels = true) = 0;

    // Paging.
    void cmdPageDown_Click();
    void cmdPageUp_Click();
    void sldArtists_Change();
    void Form_KeyPress(int charCode);

    // The album menu's items, on the album of the last right click.
    void mnuEditSongsInfo_Click();
    void mnuChangeAlbumCover_Click();
    void mnuChangeAlbumCoverLocal_Click();
    void mnuCompilation_Click();

    // After an edit changed covers or album names: the lists are read again
    // when songs changed, the page count follows, and `page` (or, for 0, the
    // page shown) is drawn again with fresh covers.
    void RedrawAfterEdit(int page, bool songsChanged);

    // Slot controls, index 1 to Slots() (element 0 unused).
    std::vector<QLabel*> frmAlbum, picAlbum, imgNew1;
    std::vector<QLabel*> lblArtist, lblArtist2, lblAlbum, lblAlbum2;
    std::vector<QLabel*> lblArtistHid, lblArtistHid2, lblAlbumHid, lblAlbumHid2;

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
    // The caption look menus ("Artist Label", "Album Label").
    QMenu* mnuArtistLabel = nullptr;
    QMenu* mnuAlbumLabel = nullptr;

protected:
    CoverBrowser(QWidget* parent, CoverBrowserLayout layout);

    // Builds every slot's frame, cover, badge and captions (calling
    // BuildSlotExtras for each), the page controls (the forms place them)
    // and the album menu.
    void BuildSlots();
    virtual void BuildSlotExtras(int /*i*/, QLabel* /*frame*/, QPoint /*frameAt*/) {}
    void BuildPager(QRect upTwips, QRect downTwips, Qt::Orientation orientation, QRect sliderTwips);
    // Marks a control of slot i for the form's event filter.
    void Watch(QWidget* control, int i, int part, int k = 0);
    // The parts every slot has, as the forms' event filters number them;
    // a form's own parts follow from kFirstFormPart.
    enum SlotPart : int { kSlotFrame, kSlotCover, kSlotCaption, kSlotCaptionCopy, kFirstFormPart };
    // Marks every slot's frame, cover, captions and caption copies.
    void WatchSlotParts();

    // A page turn by the arrows; the twelve-cover browser also moves its
    // cover caches.
    virtual void TurnToPage(int page, bool forward);

    // Skin and fill helpers.
    void LoadFrameTextures();
    virtual void LoadMoreTextures() {}
    void SetFrameTexture(int i, const QPixmap& texture);
    void SetAllFrames(const QPixmap& texture);
    void SetPagingVisible(bool visible);
    void ShowPageCount(int albums);
    void StoreSlot(int i, const CoverSlot& slot);
    void ClearSlot(int i);
    void SetCaptions(int i, const QString& artistCaption, const QString& albumCaption);
    // The skin's caption looks, then the shown captions fitted again from
    // the font the looks give them.
    void ApplyCaptionLooks();
    void TagSlot(int i, const CoverSlot& slot);
    std::vector<QLabel*> SlotCaptions(int i) const;
    void ShowAlbumMenu(int i);
    void ShowCaptionMenu(bool artist);
    void PlayFocusSound() const;

    // Opening: the album of a slot as the album page takes it; the page is
    // filled (then `onPage` may place it), shown and put on the screen
    // history, and this browser hides.
    AlbumSelection SelectionOf(int i) const;
    void OpenAlbumPage(const AlbumSelection& selection,
                       const std::function<void(AlbumPageScreen&)>& onPage = {});

    void HideFly();
    void ParkFly();
    void DrawFlyingCover(int i);

    const CoverBrowserLayout& Layout() const { return m_layout; }
    void keyPressEvent(QKeyEvent* event) override;

    QPixmap m_frameNormal, m_frameHover;
    QString m_textureSkin;
    bool m_pagingVisible = false;
    QWidget* m_pressedControl = nullptr;

private:
    QLabel* CaptionLabel(QWidget* parent, const char* name, int i, QRect at, bool shadow, int points);
    void BuildSlot(int i);
    void BuildMenu();
    CoverFinderRequest FinderRequest() const;

    CoverBrowserLayout m_layout;
    std::vector<CoverSlot> m_slots;
    AlbumSelection m_menuSelection;
};

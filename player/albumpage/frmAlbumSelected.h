#pragma once
// The album page: one album's tracks (or all songs of an artist) eight to a
// page, the selection of a track and the queue actions on it. What the page
// decides lives in AlbumTitles; this form shows it and wires the handlers.
#include "player/albumpage/AlbumPageLooks.h"
#include "player/albumpage/AlbumTitles.h"
#include "player/base/ScreenBase.h"
#include "player/shell/AlbumPageScreen.h"

#include <QString>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

struct QueueActionResult;
class ClickLabel;
class QAbstractButton;
class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class SkinnedButton;

// A control array indexed from 1, as the page numbers its slots and cells.
template <class T, int N>
struct ControlArray {
    std::array<T*, N> items{};
    T* operator()(int index) const { return items.at(static_cast<size_t>(index - 1)); }
    T*& at(int index) { return items.at(static_cast<size_t>(index - 1)); }
    static constexpr int lbound() { return 1; }
    static constexpr int ubound() { return N; }
};

class frmAlbumSelected : public ScreenBase, public AlbumPageScreen {
    Q_OBJECT
public:
    explicit frmAlbumSelected(QWidget* parent = nullptr);
    ~frmAlbumSelected() override;

    // AlbumPageScreen
    void FillForAlbum(const AlbumSelection& selection) override;
    void FillForArtist(const QString& artist) override;
    void ShowTrack(const QString& fileName) override;
    QWidget* PageWidget() override { return this; }
    AlbumSelection CurrentSelection() const override { return m_selection; }
    // The page's selection: the album it opened (the artist alone for an
    // artist's songs), which its strip, grid, actions and track menu act on.
    void SetSelection(const AlbumSelection& selection) { m_selection = selection; }
    // The album the cover menu acts on, set by a right press on a cover; the
    // page's own selection stays.
    const AlbumSelection& MenuSelection() const { return m_menuSelection; }

    // Track slots 1 to 8.
    ControlArray<SkinnedButton, 8> cmdTitle;
    ControlArray<QLabel, 8> lblTrack;
    ControlArray<QLabel, 8> lblTrack2;
    ControlArray<QLabel, 8> lblSongInfo;    // never shown: the balloon tip's text
    ControlArray<QLabel, 8> lblSongComment; // never shown: the comment on selection
    ControlArray<QLabel, 8> picLyrics;
    ControlArray<QLabel, 8> picLyricsSynch;
    ControlArray<QLabel, 8> picVideo;
    ControlArray<QWidget, 8> picRatings;
    ControlArray<QLabel, 8> imgRatings;

    // Action and list buttons.
    SkinnedButton* cmdPlay = nullptr;      // "ADD SONG TO QUEUE"
    SkinnedButton* cmdPlayNow = nullptr;   // "PLAY NOW!!"
    SkinnedButton* cmdAddToTop = nullptr;  // "ADD SONG TO TOP OF QUEUE"
    SkinnedButton* cmdPlayAlbum = nullptr; // "ADD ENTIRE ALBUM TO QUEUE"
    SkinnedButton* cmdViewAllTitles = nullptr;
    SkinnedButton* cmdOrderBy = nullptr;
    SkinnedButton* cmdPageUp = nullptr;
    SkinnedButton* cmdPageDown = nullptr;

    // Captions and notices.
    QLabel* lblComments = nullptr;
    QLabel* lblComments2 = nullptr;
    QLabel* lblAddSuccess = nullptr;
    QLabel* lblAddSuccess2 = nullptr;
    QLabel* lblAlbumTitle = nullptr;
    QLabel* lblAlbumTitle2 = nullptr;
    QLabel* lblArtist = nullptr;
    QLabel* lblArtist2 = nullptr;
    QLabel* lblYear = nullptr;
    QLabel* lblYear2 = nullptr;
    QLabel* lblArtistSmall = nullptr;
    QLabel* lblArtistSmall2 = nullptr;

    // Where the page stands: the title list's page, its pages and the
    // top-track counter, the strip's offset and the grid's top row.
    struct Position {
        int page = 1;
        int maxPage = 0;
        int topTrack = 0;
        int stripTop = 0;
        int gridTop = 0;
    };
    const Position& CurrentPosition() const { return m_position; }

    // Views: the selected album (cover, captions) or the artist's albums.
    QWidget* picSelected = nullptr;
    QWidget* picAll = nullptr;
    QLabel* picAlbumSelected = nullptr;      // the big cover; its tag is the cover source
    QWidget* picFrmAlbumSelected = nullptr;  // the cover's frame box
    QLabel* imgAlbumSelectedFrame = nullptr; // the frame image inside it

    // The strip of the artist's other albums (places 1 to 3) and the grid
    // of all the artist's albums (places 1 to 9). A cover's "Tag" property
    // holds a song file of its album, a caption's "Tag" the CD year.
    ControlArray<ClickLabel, 3> picAlbum;
    ControlArray<QWidget, 3> picFrmAlbum;
    ControlArray<QLabel, 3> frmAlbum;
    ControlArray<QLabel, 3> lblAlbum, lblAlbum2, lblAlbumHid, lblAlbumHid2;
    ControlArray<ClickLabel, 9> picAllAlbum;
    ControlArray<QWidget, 9> picFrmAllAlbum;
    ControlArray<QLabel, 9> frmAllAlbum;
    ControlArray<QLabel, 9> lblAllAlbum, lblAllAlbum2, lblAllAlbumHid, lblAllAlbumHid2;
    QLabel* picAniAlbum = nullptr;  // the flying cover's picture
    SkinnedButton* cmdMoreAlbums = nullptr;   // strip forward
    SkinnedButton* cmdMoreAlbums2 = nullptr;  // strip back
    SkinnedButton* cmdAllPageDown = nullptr;
    SkinnedButton* cmdAllPageUp = nullptr;
    SkinnedButton* cmdOrderAlbumsBy = nullptr;

    // The album covers' menu and the buttons' menu (song entries first).
    QMenu* mnuAlbumCovers = nullptr;
    QAction *mnuEditSongsInfo = nullptr, *mnuChangeAlbumCover = nullptr, *mnuChangeAlbumCoverLocal = nullptr,
            *mnuCompilation = nullptr;
    QMenu* mnuButtonLabels = nullptr;
    QAction *mnuEditTags = nullptr, *mnuDeleteSong = nullptr;

    // The hidden title list and the artist's album list.
    std::vector<TitleListRow> lstTitles;
    std::vector<AlbumListRow> lstAlbums;

    // The slot selected last (1 to 8); 0 once the selection is let go.
    int mintSelectedSlot = 0;

    // The song file of a slot (the track button's tag), kept raw.
    QString SlotFileName(int slot) const;
    void SetSlotFileName(int slot, const QString& fileName);
    // The file of the big cover (its tag).
    QString CoverSource() const { return m_coverSource; }
    void SetCoverSource(const QString& file) { m_coverSource = file; }
    // What the page lists now, for the order toggle.
    struct Listing {
        QString artist;
        std::optional<QString> album;
        std::optional<QString> band;
    };
    Listing CurrentListing() const { return m_listing; }
    void SetCurrentListing(const Listing& listing) { m_listing = listing; }

    // Handlers other screens call.
    void cmdTitle_Click(int Index);
    void cmdPlay_Click();
    void cmdAddToTop_Click();
    void cmdPlayNow_Click();
    void cmdPlayAlbum_Click();
    void cmdPageDown_Click();
    void cmdPageUp_Click();
    void cmdOrderBy_Click();
    void cmdViewAllTitles_Click();
    // Renders the title list's current page ("Down" or "Up").
    void ScrollList(const QString& sDirection);
    // Renders the slots from a start row (from 1) of lstTitles.
    void ScrollListToLetter(int startRow);
    // A typed character: jumps to the first title beginning with it.
    void Form_KeyPress(int keyAscii);
    // Back to the browse screen the page was opened from.
    void ReturnToBrowseScreen();
    // Opens the album of grid cell index (1 to 9).
    void ShowAlbum(int index);

    // Strip and grid.
    // Fills the strip places from lstAlbums: the first three albums after
    // `offset` other than the one on display.
    void ShowStrip(const QString& selectedAlbum, int offset);
    void ScrollAlbums();         // fills the grid places from the grid's top row
    void HideStripPlaces();
    void HideGridPlaces();
    void cmdMoreAlbums_Click();
    void cmdMoreAlbums2_Click();
    void cmdAllPageDown_Click();
    void cmdAllPageUp_Click();
    void cmdOrderAlbumsBy_Click();
    void ShowStripAlbum(int index);
    void ShowGridAlbum(int index);
    // A click on a strip or grid cover, on its frame or on its caption:
    // the cover's flight when AnimateCovers is on, then the album opens.
    void picAlbum_Click(int index);
    void picAllAlbum_Click(int index);
    void picFrmAlbum_Click(int index);
    // Pointer feedback of the strip and grid places. The pointer entering a
    // place's cover or frame lights its frame (with the focus sound when
    // MouseOverSound is on), entering its caption lights it silently; each
    // set remembers the place it lit, so moves within one place do nothing.
    void AlbumFrame_MouseMove(bool grid, int index);
    void AlbumCaption_MouseMove(bool grid, int index);
    int HoveredAlbum(bool grid) const { return grid ? mintHoveredGridAlbum : mintHoveredStripAlbum; }
    // Takes the hover light off the strip's (the grid's) frames when one is
    // lit; always restarts the idle counters.
    void ResetStripAlbumFrames();
    void ResetGridAlbumFrames();
    // A left press sinks the cover and its caption by 30 twips under the
    // pressed frame; the release raises them again under the hover frame.
    void PressStripAlbum(int place);
    void PressGridAlbum(int place);
    void ReleaseStripAlbum(int place);
    void ReleaseGridAlbum(int place);
    // Right presses (Button 2) on the covers: the selection, then the menu.
    void picAlbumSelected_MouseDown(int Button);
    void picAlbum_MouseDown(int Index, int Button);
    void picAllAlbum_MouseDown(int Index, int Button);
    // A press on one of the page's thirteen command buttons: the right
    // button opens the button's look menu.
    void CommandButton_MouseDown(QWidget* button, int Button);
    // The look menu of a command button: an edited caption is stored under
    // captionKey; noText leaves out the text entries (the arrows).
    void ShowButtonMenu(QAbstractButton* button, const QString& captionKey, bool noText = false);
    // A press on a caption of a label group (artist, album title, album
    // captions, track numbers): the right button opens the group's menu.
    void Label_MouseDown(QWidget* label, int Button);

    // The album menu's and the button menu's song entries.
    void mnuEditSongsInfo_Click();
    void mnuChangeAlbumCover_Click();
    void mnuChangeAlbumCoverLocal_Click();
    void mnuCompilation_Click();
    void mnuEditTags_Click();
    void mnuDeleteSong_Click();

    // The page's skin: background, buttons, the label groups' stored looks,
    // the cover frames and the track slots. subclass registers the buttons
    // with the button library (once, when the page is built).
    void ApplyAlbumSelectedSkin(bool subclass = false);

    // Mouse handlers of the track buttons: the right-click menu and the
    // balloon tip (x, y in twips from the button's corner).
    void cmdTitle_MouseDown(int Index, int Button);
    void cmdTitle_MouseMove(int Index, int X, int Y);

    // Slot rendering: a title list row (from 1); a missing row, or one
    // whose caption comes out empty, empties the slot.
    void RenderTrackSlot(int slot, int row);
    // Shows one slot's content; empties the slot (and hides page down).
    void ShowTrackSlot(int slot, const TrackSlotContent& content);
    void EmptyTrackSlot(int slot);
    // Releases all eight track buttons.
    void ReleaseTrackButtons();
    // Lets the selected track go (a page turn, the letter jump): the buttons
    // released, no slot selected, the comments cleared and wide again, the
    // action buttons hidden.
    void ReleaseSelection();
    // Sets both comment labels' width in twips.
    void SetCommentWidth(int twips);
    int CommentWidth() const;
    // Hides ADD SONG TO QUEUE, PLAY NOW!! and ADD SONG TO TOP OF QUEUE.
    void HideActionButtons();
    // The title list's paging.
    int Page() const { return m_position.page; }
    int MaxPage() const { return m_position.maxPage; }
    int TopTrack() const { return m_position.topTrack; }
    void SetPage(int page) { m_position.page = page; }
    void SetMaxPage(int pages) { m_position.maxPage = pages; }
    void SetTopTrack(int counter) { m_position.topTrack = counter; }
    // The grid's top row (0 at the first), set back to 0 whenever the
    // page lists albums afresh.
    void ResetGridTop() { m_position.gridTop = 0; }
    // A track button's pressed state.
    bool IsSlotPressed(int slot) const;
    void SetSlotPressed(int slot, bool pressed);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildAlbumPlaces();
    void BuildAlbumMenus();
    void WireAlbumPlaces();
    void FillPlace(bool grid, int place, const AlbumListRow& row, const QString& order);
    void HidePlace(bool grid, int place);
    void PopupAlbumCovers();
    void SelectAlbumFromCover(const QString& file, const AlbumListRow* row);
    // The skin's steps.
    void SetUpAlbumSelectedButtons(bool subclass);
    void ApplyAlbumSelectedLabels();
    void ApplyPlaceLooks();
    void SetUpAlbumSelectedTrackButtons(bool subclass);
    albumpage::WorkingFont m_workingFont;
    QString m_stripAlbum;  // the album on display, which the strip leaves out
    int mintHoveredStripAlbum = 0;
    int mintHoveredGridAlbum = 0;
    void SetAllFramesNormal(bool grid);
    void PressAlbum(bool grid, int place);
    void ReleaseAlbum(bool grid, int place);
    // Mouse events of the places' frames and captions and of the controls
    // that clear a lit frame; true when the event was the place's.
    bool AlbumPlaceEvent(QObject* watched, QEvent* event);
    void BuildControls();
    void BuildTrackSlot(int slot);
    void WireHandlers();
    // Queue action steps shared by the three one-track actions.
    void FinishQueueAction(const QueueActionResult& result);
    void QueueSelectedTrack(int kind);

    QString m_coverSource;
    AlbumSelection m_selection;
    AlbumSelection m_menuSelection;
    int m_menuSlot = 0; // the track slot (1 to 8) whose menu was opened last
    Listing m_listing;
    std::array<QString, 8> m_slotFiles;
    Position m_position;
};

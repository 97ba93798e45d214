#pragma once
// The results screen: six results a page from the list of its owner (the
// keyboard's search or the genre screen), with covers and rating pictures,
// page buttons and slider, the sort bar, PLAY / PLAY NEXT / PLAY NOW!!,
// the playlist of the results and CHANGE SEARCH.
#include "player/base/ScreenBase.h"
#include "player/search/ResultsPage.h"
#include "player/shell/SearchResultsScreen.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

class ClickLabel;
class QFrame;
class QLabel;
class QMenu;
class PictureBox;
class SkinnedButton;
class Slider;
namespace looks {
struct ButtonMenuTable;
}

// The results screen's look menu "mnuButtons" (mnuButtonLabels is the
// results' song menu here): a right press opens it on CHANGE SEARCH, the
// sort buttons, the action buttons and the page buttons (no text items on
// those). Apply-to-all from an action or page button restyles those six;
// from CHANGE SEARCH or a sort button all ten.
const looks::ButtonMenuTable& SearchResultsLooks();

class frmSearchResults : public ScreenBase, public SearchResultsScreen {
    Q_OBJECT
public:
    explicit frmSearchResults(QWidget* parent = nullptr);
    ~frmSearchResults() override;

    // SearchResultsScreen.
    void ShowResults(ResultsOwner& owner, const ResultsHeader& header) override;
    QWidget* Window() override { return this; }

    // Draws page p of the current results.
    void ScrollSearchResults(int page);
    // Writes every result to a playlist file of the path's kind (m3u, b4s);
    // false when it could not be written (the patron has been told).
    bool CreatePlaylist(const QString& path);

    // Handlers.
    void cmdSearchResultsPageDown_Click();
    void cmdSearchResultsPageUp_Click();
    void sldSearchResults_Change(double value);
    void cmdSearchResults_Click(int index);
    void picCDCover_Click(int index);
    void cmdSearchSortBy_Click(int index);
    void cmdSearchResults_MouseDown(int index, Qt::MouseButton button);
    void cmdPlaySearch_Click();
    void cmdAddToTopSearch_Click();
    void cmdPlayNowSearch_Click();
    void cmdChangeSearch_Click();
    void cmdCreatePlaylistSearch_Click();
    void mnuEditTags_Click();
    void mnuChangeAlbumCover_Click();
    void mnuChangeAlbumCoverLocal_Click();

    // The screen's skin: button looks, page pictures, slider and backgrounds.
    void ApplySearchResultsSkin(bool subClass);

    // The current owner's rows, all built (none before the first showing).
    std::vector<SearchResultRow> Rows() const;
    // The page, the pages and the count the screen shows.
    const ResultsPageState& PageState() const { return m_page; }
    int CurrentPage() const { return m_page.page; }

    QLabel* lblSearchResults = nullptr;
    QLabel* lblSearchResults2 = nullptr;
    QLabel* lblRecordCount = nullptr;
    QLabel* lblRecordCount2 = nullptr;
    QLabel* lblRecordDisplay = nullptr;
    QLabel* lblRecordDisplay2 = nullptr;
    std::array<QLabel*, 5> lblLegend{}; // 1..4
    std::array<SkinnedButton*, 7> cmdSearchResults{}; // 1..6
    std::array<ClickLabel*, 7> picCDCover{};          // 1..6
    std::array<QLabel*, 7> picRatings{};              // 1..6
    SkinnedButton* cmdSearchResultsPageUp = nullptr;
    SkinnedButton* cmdSearchResultsPageDown = nullptr;
    Slider* sldSearchResults = nullptr;
    PictureBox* picSortBy = nullptr;
    std::array<SkinnedButton*, 4> cmdSearchSortBy{}; // 1..3
    SkinnedButton* cmdPlaySearch = nullptr;
    SkinnedButton* cmdAddToTopSearch = nullptr;
    SkinnedButton* cmdPlayNowSearch = nullptr;
    SkinnedButton* cmdCreatePlaylistSearch = nullptr;
    SkinnedButton* cmdChangeSearch = nullptr;
    QFrame* frmMain = nullptr;        // the frame shape around the screen
    QMenu* mnuButtonLabels = nullptr; // the results' song menu
    QMenu* mnuButtons = nullptr;      // the look menu (SearchResultsLooks)

    // The slot whose edit menu was opened last (1..6, 0 none).
    int glngMenuButtonIndex = 0;

private:
    void DrawSlot(int slot, const SearchResultRow* row, bool firstDraw);
    void QueueSelected(int kind);
    void FinishQueueAction();
    void ReturnAfterPlay();
    std::optional<SearchResultRow> RowOfSlot(int slot) const;
    // The rows of the page shown.
    std::vector<SearchResultRow> PageRows() const;

    ResultsOwner* m_owner = nullptr;
    ResultsPageState m_page;
    bool m_songs = true;
    bool m_decade = false;
};

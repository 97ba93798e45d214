#pragma once
// The History screen: the songs played, latest first, ten a page, read a
// page at a time from the History table. A touched entry can be queued
// again, removed; the history can be cleared, sorted by a column of the
// list strip and saved as a playlist.
#include "player/base/ScreenBase.h"
#include "player/charts/ChartsWidgets.h"
#include "player/charts/History.h"
#include "player/queue/QueueRowWidgets.h"
#include "player/shell/HistoryScreen.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QFrame;
class QLabel;
class QTableWidget;
class SkinnedButton;
class Slider;

class frmHistory : public ScreenBase, public HistoryScreen {
    Q_OBJECT
public:
    explicit frmHistory(QWidget* parent = nullptr);
    ~frmHistory() override;

    // HistoryScreen
    void LoadHistory() override;

    // The page named by lblPage, from the table as it is now.
    void ShowHistoryPage();
    void ClearHistorySelection();
    void ShowHistoryItemButtons();
    void HideHistoryPanels();

    void cmdHistoryPageDown_Click();
    void cmdHistoryPageUp_Click();
    void sldArtists_Change();
    void lblOverlay_Click(int index);
    void lstHistory_ColumnClick(int column);
    void cmdPlayHistory_Click();
    void cmdPlayNowHistory_Click();
    void cmdHistoryRemove_Click();
    void cmdHistoryClear_Click();
    void cmdHistoryPlaylist_Click();

    // intSelectedEntry: the chosen entry's position (0 before the first).
    qint64 SelectedEntry() const { return m_selectedPosition; }
    qint64 EntryCount() const { return m_count; }
    // The entries the panels show now (panel k shows element k-1).
    const std::vector<HistoryEntry>& ShownEntries() const { return m_shown; }

    // Panels, index 1..10 (element 0 unused).
    std::array<QFrame*, 11> frmFollowedBy{};
    std::array<QFrame*, 11> shpHighlight{};
    std::array<QLabel*, 11> picFollowedBy{};
    std::array<QLabel*, 11> lblOverlay{};
    std::array<LabelPair, 11> lblFBNum, lblFBArtist, lblFollowedByArtist, lblFBTitle, lblFollowedByTitle, lblFBAlbum,
        lblFollowedByAlbum, lblFBYear, lblFollowedByYear, lblFBTime, lblFollowedByTime;
    LabelPair lblHistoryCount;
    QLabel* lblPage = nullptr;
    QLabel* lblMaxPage = nullptr;
    Slider* sldArtists = nullptr;
    SkinnedButton* cmdHistoryPageUp = nullptr;
    SkinnedButton* cmdHistoryPageDown = nullptr;
    SkinnedButton* cmdPlayHistory = nullptr;
    SkinnedButton* cmdPlayNowHistory = nullptr;
    SkinnedButton* cmdHistoryPlaylist = nullptr;
    SkinnedButton* cmdHistoryRemove = nullptr;
    SkinnedButton* cmdHistoryClear = nullptr;
    QTableWidget* lstHistory = nullptr;
    QFrame* frmMain = nullptr;
    ChartsButtonMenu menu;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPanels();
    void BuildButtons();
    void SetPanelVisible(int k, bool visible);
    void FillPanel(int k, const HistoryEntry& entry, qint64 position);
    void QueueChosen(int kind, int chargeKind);
    void MovePage(qint64 page);

    qint64 m_count = 0;
    std::vector<HistoryEntry> m_shown;
    qint64 m_selectedPosition = 0;
    std::optional<HistoryEntry> m_selected;
};

// The screen's skin; first true at its load.
void ApplyHistorySkin(bool first);

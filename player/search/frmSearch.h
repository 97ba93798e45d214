#pragma once
// The on-screen keyboard "Song Search": 37 character keys, Space,
// Backspace, Clear, Enter and Cancel, the search target and the search
// filters. It takes search text (mode 1), names (modes 2, 3, 6) and the
// operator password (modes 4, 5); what Enter does per mode is in
// KeyboardModes and SongSearch.
#include "player/base/ScreenBase.h"
#include "player/search/KeyboardModes.h"
#include "player/search/SongSearch.h"
#include "player/shell/KeyboardScreen.h"
#include "player/shell/SearchResultsScreen.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class PictureBox;
class SkinnedButton;
namespace looks {
struct ButtonMenuTable;
}

class frmSearch : public ScreenBase, public KeyboardScreen, public ResultsOwner {
    Q_OBJECT
public:
    explicit frmSearch(QWidget* parent = nullptr);
    ~frmSearch() override;

    // KeyboardScreen.
    void ShowKeyboard(int mode, const QString& prompt = {}) override;
    void ClearEntry() override { cmdClear_Click(); }
    void SelectSearchTarget(int index) override { cmdSearchFor_Click(index); }
    void Enter() override { cmdEnter_Click(); }
    QString EnteredText() const override;
    void EnterSearchMode(const QString& enterCaption) override;
    void PromptForPassword(int operation) override;

    // ResultsOwner: the search's own results.
    int SourceNumber() const override { return 1; }
    int RowCount() const override { return lstResults.Count(); }
    std::vector<SearchResultRow> RowsAt(int first, int count) const override
    {
        return SearchResultRows(lstResults, first, count);
    }
    void SelectSong(const SearchResultRow& row) override;
    QString SelectedFileName() const override;
    void Resort() override;
    ScreenId OwnerScreen() const override { return ScreenId::Search; }
    void ShowOwnerScreen() override;

    // Readies the screen for a mode without showing it: empties the text,
    // masks it in the password modes, sets both prompt labels (an empty
    // prompt keeps them), shows or hides Cancel and names the Enter key.
    void PrepareMode(int mode, const QString& prompt);

    // The filter state the buttons show, as one search request.
    SearchRequest CurrentRequest() const;

    // Handlers.
    void cmdClear_Click();
    void cmdSearchFor_Click(int index);
    void cmdKey_Click(int index);
    void cmdSpace_Click();
    void cmdBackspace_Click();
    void cmdEnter_Click();
    void cmdCancel_Click();
    void cmdType_Click(int index);
    void cmdWholeWord_Click();
    void cmdWithLyrics_Click();
    void cmdAnyRating_Click();
    void cmdRatings_Click(int index);
    void cmdNewSongs_Click();
    void txtNewDays_Change();

    // The screen's skin: background, the buttons' looks, the rating
    // filter back to any rating, the days box and Cancel hidden.
    void ApplySearchSkin(bool subClass);

    QLabel* lblHeader = nullptr;
    QLabel* lblHeader2 = nullptr;
    QLineEdit* txtSearch = nullptr;
    QFrame* frmMain = nullptr; // the frame shape around the screen
    // Character keys by index 0..43 (indices 11, 22-24, 34-36 are unused).
    std::array<SkinnedButton*, 44> cmdKey{};
    SkinnedButton* cmdBackspace = nullptr;
    SkinnedButton* cmdSpace = nullptr;
    SkinnedButton* cmdClear = nullptr;
    SkinnedButton* cmdEnter = nullptr;
    SkinnedButton* cmdCancel = nullptr;
    PictureBox* picSearchFor = nullptr;
    std::array<SkinnedButton*, 3> cmdSearchFor{}; // index 1, 2 at [1], [2]
    PictureBox* picSearchType = nullptr;
    std::array<SkinnedButton*, 4> cmdType{};      // 1..3
    PictureBox* fraRatings = nullptr;
    std::array<SkinnedButton*, 6> cmdRatings{};   // 1..5
    SkinnedButton* cmdAnyRating = nullptr;
    SkinnedButton* cmdWithLyrics = nullptr;
    SkinnedButton* cmdNewSongs = nullptr;
    QLineEdit* txtNewDays = nullptr;
    SkinnedButton* cmdWholeWord = nullptr;
    QMenu* mnuButtonLabels = nullptr; // the look menu (SearchLooks)

    // The search's results (never shown here) and the song last chosen
    // from them.
    SearchResults lstResults;
    const SearchResultRow& ChosenSong() const { return m_chosenSong; }

protected:
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    SearchResultRow m_chosenSong;

    void Type(const QString& text);
    void FocusEntry();
    void SetSearchFiltersVisible(bool visible);
    void SetPrompt(const QString& text);
    void RunSearch(const SearchRequest& request, bool firstShow);
    void CompleteName(int mode);
    void CompleteNewPassword();
    void CompletePassword();
    void ShowReturnScreen(int mode);

    std::optional<SearchRequest> m_lastRequest;
    NewPasswordEntry m_newPassword;
};

// The caption of key index (0..43); empty for an index with no key.
QString KeyboardKeyCaption(int index);

// The keyboard's look menu: a right press opens it on every key, the
// editing and action keys, the filters and the media-type and rating
// buttons. Apply-to-all restyles the key group (the 37 keys, Clear,
// Backspace, Enter, Space; Cancel copies onto it without being part of it)
// or the option group (media types, ratings and the filters).
const looks::ButtonMenuTable& SearchLooks();

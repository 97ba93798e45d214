/*
 * Connects the genre screen to the registered results screen. ShowGenreResults passes on a header
 * and an owner object; the rows stay in the genre screen and are fetched through the owner's
 * RowsAt. The owner stores no state and looks frmGenres up by name on each call, so a missing
 * genre screen gives empty answers and ignored requests.
 */
#include "player/browse/GenreResultsScreen.h"

#include "player/browse/BrowseState.h"
#include "player/browse/frmGenres.h"
#include "player/shell/Navigation.h"
#include "player/base/ScreenInterface.h"
#include "player/base/ScreenRegistry.h"

#include <algorithm>

namespace {

// The genre screen as the owner of the results screen's rows.
class GenreResultsOwner final : public ResultsOwner {
public:
    int SourceNumber() const override { return 2; }
    int RowCount() const override
    {
        const frmGenres* genres = Genres();
        return genres ? int(genres->lstResults.size()) : 0;
    }
    std::vector<SearchResultRow> RowsAt(int first, int count) const override
    {
        const frmGenres* genres = Genres();
        if (!genres)
            return {};
        const auto& rows = genres->lstResults;
        // Both ends are clamped, so a short last page or a start past the end needs no check by
        // the caller: with 13 rows, a request for 6 from index 12 returns one row and a start of
        // 20 returns none. A negative count acts as 0.
        first = std::clamp(first, 0, int(rows.size()));
        const int last = std::clamp(first + std::max(count, 0), first, int(rows.size()));
        return {rows.begin() + first, rows.begin() + last};
    }
    void SelectSong(const SearchResultRow& row) override
    {
        if (frmGenres* genres = Genres())
            genres->chosenSong = row;
    }
    QString SelectedFileName() const override
    {
        const frmGenres* genres = Genres();
        return genres ? genres->chosenSong.FileName : QString();
    }
    void Resort() override
    {
        // Sorting again means running the genre button's click handler once more for the selected
        // index, not reordering the rows held here.
        if (frmGenres* genres = Genres())
            genres->cmdGenre_Click(gintSelectedGenreIndex);
    }
    QString ScreenName() const override { return QStringLiteral("frmGenres"); }
    void ShowOwnerScreen() override
    {
        if (frmGenres* genres = Genres()) {
            PlaceScreen(genres, 0);
            genres->show();
            genres->raise();
        }
    }

private:
    static frmGenres* Genres() { return ScreenAs<frmGenres>(QStringLiteral("frmGenres")); }
};

// Hands a genre presentation to the registered results screen.
class RegisteredResultsView final : public GenreResultsView {
public:
    void ShowGenreResults(const GenreResults& results) override
    {
        if (auto* screen = ScreenOf<SearchResultsScreen>())
            screen->ShowResults(m_owner, GenreResultsHeader(results));
    }
    QWidget* Window() override
    {
        auto* screen = ScreenOf<SearchResultsScreen>();
        return screen ? screen->Window() : nullptr;
    }

private:
    // Part of the static view below, so the owner passed to ShowResults lives until the program
    // ends.
    GenreResultsOwner m_owner;
};

} // namespace

GenreResultsView& GenreResultsScreen()
{
    // Built on the first call and shared by every caller; the results screen itself is looked up
    // anew at each use, so it may be registered later.
    static RegisteredResultsView registered;
    return registered;
}

ResultsHeader GenreResultsHeader(const GenreResults& results)
{
    // Rows, first-page buttons, range text and page count are not carried over in the header.
    ResultsHeader header;
    header.songs = true;
    header.decade = results.decade;
    header.count = results.songCount;
    header.countText = results.countText;
    header.title = results.title;
    header.sortBarVisible = results.sortBarVisible;
    header.sortBarHeight = results.sortBarHeight;
    header.pressedSortButton = results.pressedSortButton;
    header.createPlaylistVisible = results.createPlaylistVisible;
    header.staticLegend = results.staticLegend;
    header.syncLegend = results.syncLegend;
    header.pagingVisible = results.pagingVisible;
    header.changeCaption = QStringLiteral("CHANGE GENRE/ DECADE");
    return header;
}

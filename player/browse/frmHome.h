#pragma once
// The home page: welcome line, four picture tabs (statistics, popular songs,
// popular artists, new songs) that slide their panel in, and the PLAY,
// PLAY NEXT and PLAY NOW!! actions for a touched song.
#include "player/base/ScreenBase.h"
#include <QPixmap>
#include <QWidget>

#include <array>
#include <vector>

class QFrame;
class QLabel;
class SkinnedButton;

class frmHome : public ScreenBase {
    Q_OBJECT
public:
    explicit frmHome(QWidget* parent = nullptr);
    ~frmHome() override;

    void Form_Load();
    void cmdFrame_Click(int index);
    void cmdPopularSong_Click(int index);
    void cmdNewSong_Click(int index);
    void cmdPopularArtist_Click(int index);
    void cmdPlay_Click();
    void cmdAddToTop_Click();
    void cmdPlayNow_Click();
    void cmdGoToArtist_Click();

    QLabel* lblWelcome = nullptr;
    QLabel* lblWelcome2 = nullptr;
    // Tabs 1..4 (element 0 unused): 1 Popular Songs, 2 Popular Artists,
    // 3 New Songs, 4 Statistics.
    std::array<SkinnedButton*, 5> cmdFrame{};
    QWidget* picStatistics = nullptr;
    QWidget* picPopularSongs = nullptr;
    QWidget* picPopularArtists = nullptr;
    QWidget* picNewSongs = nullptr;
    std::array<SkinnedButton*, 11> cmdPopularSong{};
    std::array<SkinnedButton*, 11> cmdPopularArtist{};
    std::array<SkinnedButton*, 11> cmdNewSong{};
    SkinnedButton* cmdPlay = nullptr;
    SkinnedButton* cmdAddToTop = nullptr;
    SkinnedButton* cmdPlayNow = nullptr;
    SkinnedButton* cmdGoToArtist = nullptr;
    QFrame* frmMain = nullptr;

    // Statistics values, each with its shadow twin.
    QLabel* lblCurrentLibrary = nullptr;
    QLabel* lblCurrentLibrary2 = nullptr;
    QLabel* lblTotalCount = nullptr;
    QLabel* lblTotalCount2 = nullptr;
    QLabel* lblTotalArtists = nullptr;
    QLabel* lblTotalArtists2 = nullptr;
    QLabel* lblTotalCDs = nullptr;
    QLabel* lblTotalCDs2 = nullptr;
    QLabel* lblTotalGenres = nullptr;
    QLabel* lblTotalGenres2 = nullptr;
    QLabel* lblThumbsUp = nullptr;
    QLabel* lblThumbsUp2 = nullptr;
    QLabel* lblThumbsDown = nullptr;
    QLabel* lblThumbsDown2 = nullptr;
    QLabel* lblNoRatings = nullptr;
    QLabel* lblNoRatings2 = nullptr;
    QLabel* lblLaunch = nullptr;
    QLabel* lblLaunch2 = nullptr;

    // Pictures drawn under the form's controls.

    // The song selection: list 1 popular songs, 2 newest songs, 0 none.
    bool SelectionBusy = false;
    int SelectedSongIndex = 0;
    int SelectedSongList = 0;
    int SelectedArtistIndex = 0;

protected:

private:
    void buildControls();
    void selectSong(int index, int list);
    void queueAction(int creditKind);
    void buildListPanel(QWidget*& panel, std::array<SkinnedButton*, 11>& buttons, const QString& panelName,
                        const QString& buttonName, const QString& heading, int headingHeight, int shadowTop);
    void buildStatisticsPanel();
};

// The home page's skin and its steps.
void ApplyHomeSkin(bool first);
void ApplyHomeBackgrounds();
void SkinHomeTabs(bool first);
void SkinHomeActionButtons(bool first);
// The list buttons of one list (1 popular songs, 2 popular artists, 3 newest
// songs): skinned when first, all shown, then filled (at the first set-up
// the list waits for the tab that shows its panel).
void SkinHomeListButtons(int list, bool first);

// The Left positions (twips) a tab's panel passes while it slides in: from
// 10580 down to 2580 by the step (it then rests at 2550).
std::vector<int> HomeSlidePositions(int step);

// "Welcome To Velmora " and the version text (major.minor, then .revision
// when it is not 0).
QString HomeWelcomeText(int major, int minor, int revision);

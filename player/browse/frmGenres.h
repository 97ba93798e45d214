#pragma once
// The genre and decade screen: twelve buttons a page (name and song count),
// page buttons and a page slider. A touched genre or decade lists its songs
// on the results screen.
#include "player/browse/BrowseSkin.h"
#include "player/browse/BrowseState.h"
#include "player/base/ScreenBase.h"
#include "player/search/SearchState.h"

#include <QWidget>

#include <array>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class Slider;
class SkinnedButton;
class QAbstractButton;

class frmGenres : public ScreenBase {
    Q_OBJECT
public:
    explicit frmGenres(QWidget* parent = nullptr);
    ~frmGenres() override;

    // Shows a page (1-based).
    void ScrollGenres(int page);
    // Lists the songs of genre button index on the results screen; the
    // results screen's sort buttons call it again with the same index.
    void cmdGenre_Click(int index);


    // Handlers.
    void Form_Load();
    void cmdGenre_MouseDown(int index, Qt::MouseButton button);
    void cmdGenrePageDown_Click();
    void cmdGenrePageUp_Click();
    void cmdGenrePageDown_MouseDown(Qt::MouseButton button);
    void cmdGenrePageUp_MouseDown(Qt::MouseButton button);
    void sldArtists_Change();
    void sldArtists_Scroll();

    // Genre buttons, index 1..12 (element 0 unused).
    std::array<SkinnedButton*, 13> cmdGenre{};
    SkinnedButton* cmdGenrePageUp = nullptr;
    SkinnedButton* cmdGenrePageDown = nullptr;
    Slider* sldArtists = nullptr;
    QLabel* lblPage = nullptr;
    QLabel* lblMaxPage = nullptr;
    QFrame* frmMain = nullptr;

    // The songs of the genre or decade chosen last (never shown).
    std::vector<SearchResultRow> lstResults;
    // The song last chosen from genre results (kept and read by the
    // results screen).
    SearchResultRow chosenSong;

    // The look editor's button menu.
    ButtonLabelsMenu menu;

    // The frame look items the look menus of other screens also check.
    QAction* mnuFrameBorderVisible = nullptr;
    QAction* mnuMainBackgroundTranparent = nullptr;

protected:

private:
    void buildControls();
    void setButtonText(int index, const QString& name, const QString& count);
    friend void ApplyGenreButtonLook(bool skinButtons);
};

// The genre screen's set-up and its steps. Built hidden, the screen skins
// its buttons at once and reads the genre list when first shown.
void ApplyGenresSkin(bool skinButtons);
// The genre list filled, also when the screen has not been shown yet.
const std::vector<GenreListRow>& FilledGenreList();
void LoadGenresDefaultFont();
void ApplyGenresBackground();
void SetUpGenrePaging(bool skinButtons);
void ApplyGenreButtonLook(bool skinButtons);

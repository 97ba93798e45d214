#pragma once
// The options menu: fifteen picture tiles, one per option page (tile 14 is
// reserved), and three wide buttons for the home page, the maker's web
// page and a refresh of the library screens. Loaded with the main window
// and kept; a tile makes its page afresh and hides the menu.
#include "player/base/ScreenBase.h"

#include <array>

class QFrame;
class SkinnedButton;
class OptionPage;

class frmOptionsNew : public ScreenBase {
    Q_OBJECT
public:
    explicit frmOptionsNew(QWidget* parent = nullptr);
    ~frmOptionsNew() override;

    // Opens the tile's page; returns it (nullptr for tile 14 or a tile
    // without a page).
    OptionPage* cmdOptions_Click(int tile);
    void cmdStats_Click();
    void cmdRefresh_Click();
    void cmdWebsite_Click();

    std::array<SkinnedButton*, 16> cmdOptions{}; // 1..15
    SkinnedButton* cmdStats = nullptr;
    SkinnedButton* cmdWebsite = nullptr;
    SkinnedButton* cmdRefresh = nullptr;
    QFrame* frmMain = nullptr;

protected:
    // Each opening re-reads the general settings the tiles and pages show.
    void showEvent(QShowEvent* event) override;
};

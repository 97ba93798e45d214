#pragma once
// The Top 20 screen: the twenty most-played songs of the current library
// as numbered song buttons with cover, indicators and rating, the queue
// actions on the touched song, add all and clearing the play counts.
#include "player/base/ScreenBase.h"
#include "player/charts/ChartsWidgets.h"
#include "player/queue/QueueRowWidgets.h"
#include "player/shell/Top20Screen.h"

#include <array>

class QFrame;
class QLabel;
class SkinnedButton;

class frmTop20 : public ScreenBase, public Top20Screen {
    Q_OBJECT
public:
    explicit frmTop20(QWidget* parent = nullptr);
    ~frmTop20() override;

    // Top20Screen
    void GetTop20() override;

    void cmdTop20_Click(int index);
    void cmdTop20_MouseDown(int index, Qt::MouseButton button);
    void cmdTop20Play_Click();
    void cmdTop20AddToTop_Click();
    void cmdTop20PlayNow_Click();
    void cmdTop20PlayAll_Click();
    void cmdTop20ClearTop20_Click();
    void mnuEditSongInfo_Click();
    // The look editor's popup for an action button (text items shown).
    void ShowButtonMenu(QWidget* button, const QString& captionKey, const QString& textureKey, bool textHidden);

    int SelectedSlot() const { return m_selected; }
    // The song file of a place ("" when it shows none).
    QString SlotKey(int index) const;

    std::array<SkinnedButton*, 20> cmdTop20{};
    std::array<LabelPair, 20> lblOrder{};
    std::array<QLabel*, 20> picCDCover{};
    std::array<QLabel*, 20> picLyrics{};
    std::array<QLabel*, 20> picLyricsSynch{};
    std::array<QLabel*, 20> picVideo{};
    std::array<QLabel*, 20> picRatings{};
    LabelPair Label11; // the title and its shadow (Label12)
    SkinnedButton* cmdTop20PlayAll = nullptr;
    SkinnedButton* cmdTop20ClearTop20 = nullptr;
    SkinnedButton* cmdTop20Play = nullptr;
    SkinnedButton* cmdTop20AddToTop = nullptr;
    SkinnedButton* cmdTop20PlayNow = nullptr;
    QFrame* frmMain = nullptr;
    ChartsButtonMenu menu;

private:
    void BuildSlots();
    void BuildActions();
    void EmptySlot(int i);
    void FillSlot(int i, const struct Top20Song& song);
    void HideSongActions();
    void TidyButtons();
    void ReleaseSongButtons();
    void QueueSelected(int kind);

    int m_selected = 0;
};

// The look menu: "Edit Song Info" first; the twenty song buttons form one
// group, the five action buttons another.
const looks::ButtonMenuTable& Top20Looks();

// The screen's skin; first true at its load.
void ApplyTop20Skin(bool first);

#pragma once
// The equalizer screen: nine band sliders that act on both MP3 players at
// once, a Reset to flat, and named presets (saved through the on-screen
// keyboard's preset-name mode).
#include "player/base/ScreenBase.h"
#include "player/nowplaying/EqualizerPresets.h"

#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class Slider;
class SkinnedButton;

class frmEQ : public ScreenBase {
    Q_OBJECT
public:
    explicit frmEQ(QWidget* parent = nullptr);
    ~frmEQ() override;

    // Applies the nine sliders to both players.
    void SetEQ();
    // Refills the preset list; nothing is selected afterwards.
    void GetPresets();
    // Selects the entry of that name (none when the list has no such entry).
    void SelectPreset(const QString& name);
    QString SelectedPreset() const;
    EQBands Bands() const;

    void cmdResetEQ_Click();
    void cmdLoadPreset_Click();
    void cmdSavePreset_Click();
    void cmdDeletePreset_Click();
    void lstPresets_Click();
    // The look menu's items (the chosen colour or font applied and stored).
    void mnuSliderColors_Click();
    void mnuTickColor_Click();
    void mnuLabelColor_Click();
    void mnuLabelFont_Click();
    // What the items do with the chosen colour or font: applied to all nine
    // and stored in the active skin.
    void ApplySlidersColor(qint64 colour);
    void ApplyTickColor(qint64 colour);
    void ApplyLabelsColor(qint64 colour);
    void ApplyLabelsFont(const QFont& font);

    std::array<Slider*, 9> EQ{};
    std::array<QLabel*, 9> lbl{};
    std::array<QLabel*, 9> lblShadow{};
    SkinnedButton* cmdResetEQ = nullptr;
    SkinnedButton* cmdLoadPreset = nullptr;
    SkinnedButton* cmdSavePreset = nullptr;
    SkinnedButton* cmdDeletePreset = nullptr;
    QListWidget* lstPresets = nullptr;
    QCheckBox* chkEQ = nullptr;
    QLabel* lblNote = nullptr;
    QLabel* lblPresets = nullptr;
    QFrame* Line1 = nullptr;
    QFrame* frmMain = nullptr;
    QMenu* mnuColor = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSliders();
    void buildPresets();
    void buildMenu();
    void ResetEQ();
    void SetSliders(const EQBands& bands);
    void ShowColorMenu();
};

// The equalizer screen while it exists (nullptr before its load).
frmEQ* EqualizerForm();
// The screen's skin; first true at its load (the buttons are registered).
void ApplyEQSkin(bool first);

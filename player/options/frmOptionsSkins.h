#pragma once
// The skins page: the active skin, its three animation switches, and the
// skin details for creating a skin from a folder of pictures (its name
// typed on the keyboard), modifying one, and deleting one.
#include "player/options/OptionPage.h"

#include <QColor>
#include <QFont>

#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QFrame;
class QLineEdit;

class frmOptionsSkins : public OptionPage {
    Q_OBJECT
public:
    explicit frmOptionsSkins(QWidget* parent = nullptr);
    ~frmOptionsSkins() override;

    void ApplyOptionsSkinSkin(bool subclass);
    void SetOptionsSkinBackground();
    void FillSkinList();
    void lstSkins_Change();
    void chkAnimate_Click(int i);
    bool cmdOK_Click();
    void cmdNewSkin_Click();
    // What the keyboard's Enter in the new-skin mode does with the name.
    void EnterNewSkinMode(const QString& name);
    void cmdEditSkin_Click();
    void cmdDefaultFont_Click();
    void cmdScrollbarColor_Click();
    void cmdScrollbarButtons_Click();
    void cmdUpdateSkin_Click();
    void cmdDeleteSkin_Click();
    void ShowHideSkinDetails(bool show);
    bool DetailsShown() const;
    qint64 SwatchColor() const;

    QComboBox* lstSkins = nullptr;
    ShadowLabel lblSelected;
    std::array<SkinnedButton*, 4> chkAnimate{};   // 1..3
    std::array<ShadowLabel, 4> lblAnimate{};
    SkinnedButton* cmdEditSkin = nullptr;
    SkinnedButton* cmdDeleteSkin = nullptr;
    SkinnedButton* cmdNewSkin = nullptr;
    QFrame* lnSkin1 = nullptr;
    QFrame* lnSkin2 = nullptr;
    ShadowLabel lblSkinName, lblScrollbarColor, lblSkinFont, lblScrollbarButtons;
    QLineEdit* txtName = nullptr;
    SkinnedButton* cmdScrollbarColor = nullptr;
    QLineEdit* txtDefaultFont = nullptr;
    SkinnedButton* cmdDefaultFont = nullptr;
    QLineEdit* txtScrollbarButtons = nullptr;
    SkinnedButton* cmdScrollbarButtons = nullptr;
    SkinnedButton* cmdUpdateSkin = nullptr;
    bool blnSkinChanged = false;
    bool blnAnimateChanged = false;

protected:
    void LoadValues() override;
    void SkinPageButtons() override {}

private:
    void txtDefaultFont_Change();
    void txtScrollbarButtons_Change();
    void EnableNewSkinSave();
    bool CreateSkin();
    void UpdateSkin();
    void SetSwatchColor(qint64 colour);
    void ReadAnimateChecks();
    // The three switches as the page shows them, stored for the skin.
    bool StoreAnimateRows(const QString& skin);
    void SelectSkin(const QString& name);
    QString SelectedFolder() const;
};

#pragma once
// The load / save settings page: named settings configurations saved,
// loaded and deleted at once (the page has no Save Changes button).
#include "player/options/OptionPage.h"

class QListWidget;

class frmOptionsLoadSaveSettings : public OptionPage {
    Q_OBJECT
public:
    explicit frmOptionsLoadSaveSettings(QWidget* parent = nullptr);
    ~frmOptionsLoadSaveSettings() override;

    void GetSettingsList();
    // The keyboard's Enter in the settings-name mode.
    void SaveSettingsConfiguration(const QString& name);
    void cmdOK_Click();
    void cmdLoad_Click();
    void cmdDelete_Click();
    // The selected entry's file, or empty.
    QString SelectedFile() const;

    SkinnedButton* cmdDelete = nullptr;
    SkinnedButton* cmdLoad = nullptr;
    QListWidget* lstSavedSettings = nullptr;

protected:
    void LoadValues() override;
    void SkinPageButtons() override;

private:
    void ColourList();
    void ShowAgain();
};

#pragma once
// The music libraries page: which library table the player uses.
#include "player/options/OptionPage.h"

class QListWidget;

class frmOptionsMusicLibraries : public OptionPage {
    Q_OBJECT
public:
    explicit frmOptionsMusicLibraries(QWidget* parent = nullptr);
    void GetMusicLibraries();
    bool cmdOK_Click();
    void Prepare() override;

    QListWidget* lstAutoDJLibraries = nullptr;

protected:
    void LoadValues() override { GetMusicLibraries(); }
};

#pragma once
// The animation page: cover animation and screen transitions.
#include "player/options/OptionPage.h"

class frmOptionsAnimation : public OptionPage {
    Q_OBJECT
public:
    explicit frmOptionsAnimation(QWidget* parent = nullptr);
    bool SaveAnimationOptions();

    SkinnedButton* chkAniCovers = nullptr;
    SkinnedButton* chkAniScreens = nullptr;

protected:
    void LoadValues() override;
};

#pragma once
// The videos page: whether videos play and where they are shown.
#include "player/options/OptionPage.h"

#include <array>

class frmOptionsVideos : public OptionPage {
    Q_OBJECT
public:
    explicit frmOptionsVideos(QWidget* parent = nullptr);
    void chkVideoPlayback_Click();
    bool SaveVideoOptions();

    SkinnedButton* chkVideoPlayback = nullptr;
    std::array<SkinnedButton*, 5> chkVideos{}; // 1..4
    std::array<ShadowLabel, 5> lblKey{};

protected:
    void LoadValues() override;

private:
    void LockPlaces(bool allowed);
};

#pragma once
// The ratings page: the now-playing rating buttons, ratings on song-title
// buttons, and the lowest rating random mode and the Auto DJ accept.
#include "player/options/OptionPage.h"

class QComboBox;

// The seven entries of the minimum list and the rating of an entry.
const QStringList& RatingsMinEntries();
int RatingsMinValue(int index);   // 0 -> 3 ... 6 -> -3
int RatingsMinIndex(int rating);  // outside -3..3 -> 0

class frmOptionsRatings : public OptionPage {
    Q_OBJECT
public:
    explicit frmOptionsRatings(QWidget* parent = nullptr);
    void cmdRatingsMin_Click();
    bool SaveRatingsOptions();

    SkinnedButton* cmdRatingsDisplay = nullptr;
    SkinnedButton* cmdRatingsDisplay2 = nullptr;
    SkinnedButton* cmdRatingsMin = nullptr;
    QComboBox* cmbRatingsMin = nullptr;

protected:
    void LoadValues() override;
};

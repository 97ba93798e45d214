#pragma once
// The new-songs screen: the songs added lately, ten song buttons a page
// with their covers, the queue actions on the touched song, the switch to
// the new CDs and the song menu (song editor, cover finder).
#include "player/charts/NewTracksList.h"
#include "player/charts/NewTracksForm.h"
#include "player/shell/CoverFinderScreen.h"

#include <array>

class ClickLabel;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class SkinnedButton;
class Slider;

class frmNewTracks : public NewTracksForm {
    Q_OBJECT
public:
    explicit frmNewTracks(QWidget* parent = nullptr);
    ~frmNewTracks() override;

    // After a load: page 1, page count, slider, paging and the empty notice.
    void ShowNewList(const NewTracksLoad& load);
    void ScrollTracks(qint64 page);
    void ShowPage(qint64 page) override { ScrollTracks(page); }

    void cmdNewTrack_Click(int index);
    void picCDCover_Click(int index);
    void cmdNewTrack_MouseDown(int index, Qt::MouseButton button);
    void cmdPlaySearch_Click();
    void cmdAddToTopSearch_Click();
    void cmdPlayNow_Click();
    void sldSearchResults_Change();
    void sldSearchResults_Scroll();
    void cmdViewCDs_Click();
    void mnuEditTags_Click();
    void mnuChangeAlbumCover_Click();
    void mnuChangeAlbumCoverLocal_Click();

    // The selected song's file ("" before a touch).
    QString SelectedFile() const { return m_selectedFile; }
    // What the song menu hands the cover finder.
    const CoverFinderRequest& MenuSong() const { return m_menuSong; }

    // Members 1 to 10 (0 unused).
    std::array<SkinnedButton*, kNewSongsPerPage + 1> cmdNewTrack{};
    std::array<ClickLabel*, kNewSongsPerPage + 1> picCDCover{};
    Slider* sldSearchResults = nullptr;
    SkinnedButton* cmdViewCDs = nullptr;
    QMenu* mnuButtonLabels = nullptr;
    QAction* mnuEditTags = nullptr;
    QAction* mnuChangeAlbumCover = nullptr;
    QAction* mnuChangeAlbumCoverLocal = nullptr;

protected:
    qint64 RowCount() const override;
    QString RowArtist(qint64 row) const override;
    void OnSliderTracking() override;

private:
    void BuildSlots();
    void BuildMenu();
    void ReleaseSongButtons();
    void HideActions();
    void QueueSelected(int kind);
    QString ButtonFile(int index) const;

    QString m_selectedFile;
    int m_menuIndex = 0;
    CoverFinderRequest m_menuSong;
};

// The screen's skin; first true at its load.
void ApplyNewTracksSkin(bool first);

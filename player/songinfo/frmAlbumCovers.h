#pragma once
// The cover finder "Change Album Cover": the album's current cover, a grid
// of candidates found on the album-cover service (CoverSearch.h) or a local
// picture, and the apply step (CoverApply.h) that makes the chosen picture
// the cover of every song of the album.
#include "player/base/ScreenBase.h"
#include "player/shell/CoverFinderScreen.h"

#include <QTemporaryDir>
#include <memory>
#include <vector>

class ClickLabel;
class QFrame;
class QLabel;
class QLineEdit;
class QScrollBar;
class SkinnedButton;
struct CoverCandidate;

class frmAlbumCovers : public ScreenBase, public CoverFinderScreen {
    Q_OBJECT
public:
    explicit frmAlbumCovers(QWidget* parent = nullptr);
    ~frmAlbumCovers() override;

    void FindCoverOnline(const CoverFinderRequest& request) override;
    void UseLocalCover(const CoverFinderRequest& request, const QString& picturePath) override;

    // Fills the fields and the current cover and shows the screen; searches
    // unless gblnNoAutoCoverSearch is set (which it clears).
    void StartMe(const CoverFinderRequest& request);

    void cmdAlbumCoversGetCover_Click();
    void cmdAlbumCoversCancel_Click();
    void cmdAlbumCoversClear_Click();
    void cmdAlbumCoversUseLocal_Click();
    void cmdAlbumCoversOK_Click();
    void imgAlbum_Click(int index);

    // Empties the grid, the new cover and the candidate files.
    void ResetPictures();
    int CandidateCount() const { return static_cast<int>(imgAlbum.size()) - 1; }
    bool IsSearching() const { return m_searching; }
    // Where the candidate files of the current search live ("" before one).
    QString CandidateFolder() const;

    // The screen the finder goes back to for a txtCallingForm text.
    static QString ReturnScreenName(const QString& callingForm);

    QLineEdit *txtArtist, *txtTitle, *txtCallingForm;
    QLabel *lblArtistToUpdate, *lblAlbumToUpdate, *lblBand, *lblImageFile;
    QLabel *imgCurrent, *imgNew, *lblCurrent, *lblNew, *lblSelectFromBelow;
    QFrame *shpCurrent, *shpNew;
    QWidget *Picture2, *Picture1;
    QScrollBar* VScroll1;
    // Grid entries from 1; member 0 is the hidden template.
    std::vector<ClickLabel*> imgAlbum;
    std::vector<QLabel*> lblTop;
    std::vector<QFrame*> shpSelection;
    SkinnedButton *cmdAlbumCoversClear, *cmdAlbumCoversGetCover, *cmdAlbumCoversOK, *cmdAlbumCoversUseLocal,
        *cmdAlbumCoversCancel;

private:
    void PlaceCandidate(const CoverCandidate& candidate);
    bool ShowNewCover(const QString& path);
    void SetNewCoverVisible(bool visible);
    void SetSearchButtons(bool searching);
    void ReturnToCallingScreen();
    void DeleteCandidateFiles();

    std::unique_ptr<QTemporaryDir> m_candidates;
    QString m_fileName;   // the song the finder was opened for
    int m_coverPage = 0;
    bool m_searching = false;
    bool m_applying = false;
    // Each search's number; an opening of the finder for another album moves
    // it on, so that a search still running stops and its pictures and texts
    // are dropped rather than shown for the new album.
    int m_searchNumber = 0;
    bool m_searchWaits = false;  // the new album's search starts when the old one has ended
};

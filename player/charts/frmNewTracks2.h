#pragma once
// The new-CDs screen: the CDs added lately, eight covers a page in frames
// that light up under the pointer; a touched cover (flying first, when
// AnimateCovers is on) opens its album page; the switch to the new songs.
#include "player/charts/NewTracksList.h"
#include "player/charts/NewTracksForm.h"

#include <QHash>

#include <array>

class ClickLabel;
class QFrame;
class QLabel;
class SkinnedButton;
class Slider;

class frmNewTracks2 : public NewTracksForm {
    Q_OBJECT
public:
    explicit frmNewTracks2(QWidget* parent = nullptr);
    ~frmNewTracks2() override;

    void ShowNewList(const NewTracksLoad& load);
    void ScrollAlbums(qint64 page);
    void ShowPage(qint64 page) override { ScrollAlbums(page); }
    void ResetAlbumFrames();
    void HideAlbumSlots();
    void DrawAnimatedCover(int index);
    void OpenAlbumSlot(int index);
    void ShowAlbumSlots();

    void picAlbum_Click(int index);
    void picAlbum_MouseMove(int index);
    void sldArtists_Change();
    void sldArtists_Scroll();
    void cmdViewSongs_Click();
    void Form_MouseMove() override;

    int HighlightedSlot() const { return mintHighlightedSlot; }

    // Members 1 to 8 (0 unused).
    std::array<QFrame*, kNewCDsPerPage + 1> frmAlbum{};
    std::array<QLabel*, kNewCDsPerPage + 1> imgFrame{};
    std::array<ClickLabel*, kNewCDsPerPage + 1> picAlbum{};
    std::array<LabelPair, kNewCDsPerPage + 1> lblArtist{}; // shadow lblArtist2
    std::array<LabelPair, kNewCDsPerPage + 1> lblAlbum{};  // shadow lblAlbum2
    QLabel* picAniAlbum = nullptr;
    Slider* sldArtists = nullptr;
    SkinnedButton* cmdViewSongs = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    qint64 RowCount() const override;
    QString RowArtist(qint64 row) const override;
    void PageButtonTail() override;
    void OnSliderTracking() override;

private:
    void BuildSlots();
    void SetSlotVisible(int i, bool visible);

    int mintHighlightedSlot = 0;
    QHash<QWidget*, bool> m_beforeFly;
};

// The screen's skin; first true at its load.
void ApplyNewTracks2Skin(bool first);

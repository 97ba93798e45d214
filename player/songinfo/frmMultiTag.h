#pragma once
// The multi-song editor "Multiple Song Update": one band's songs (of one
// album when given) listed, and the artist, album, band, year, genre,
// compilation mark and rating written to all of them at once. The listing
// and the update live in MultiSongUpdate.h; this form wires the controls.
#include "player/base/ScreenId.h"
#include "player/base/ScreenBase.h"
#include "player/shell/SongEditorScreen.h"
#include "player/songinfo/EditorGenreBox.h"
#include "player/songinfo/MultiSongUpdate.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class SkinnedButton;

class frmMultiTag : public ScreenBase, public MultiSongEditorScreen {
    Q_OBJECT
public:
    // Columns of lstSongs.
    enum Column { ColArtist, ColTitle, ColAlbum, ColBand, ColTrack, ColYear, ColGenre, ColFileName, ColRating };

    explicit frmMultiTag(QWidget* parent = nullptr);
    ~frmMultiTag() override;

    void EditAlbumSongs(const QString& band, const QString& album, ScreenId returnTo,
                        int coverPage = 0) override;

    // Lists the songs and prefills the fields from the last listed one.
    void StartMe(const QString& band, const QString& album);
    void UpdateRatingLabel();

    void cmdMultiTagUpdate_Click();
    void cmdMultiTagCancel_Click();
    void cmdAddGenre_Click();
    void cmdEditGenre_Click();
    void cmdDeleteGenre_Click();
    void cmdThumbsUp_Click();
    void cmdThumbsDown_Click();
    void lstSongs_DblClick();

    // The screen the editor goes back to: the one that opened it (None:
    // the twelve-cover browser).
    static ScreenId ReturnScreen(ScreenId caller);

    QLineEdit *txtArtist, *txtAlbum, *txtBand, *txtYear;
    QComboBox* lstGenre;
    QCheckBox* chkCompilation;
    QLabel *lblArtist, *lblRatingNumber, *imgRating, *imgAlbumCover;
    QTreeWidget* lstSongs;
    SkinnedButton *cmdMultiTagUpdate, *cmdMultiTagCancel, *cmdAddGenre, *cmdEditGenre, *cmdDeleteGenre;
    SkinnedButton *cmdThumbsDown, *cmdThumbsUp;
    int mintAlbumsPage = 0;

    // The screen that opened the editor, shown again when it closes.
    ScreenId Caller() const { return m_caller; }

    // What the fields hold now; the update writes what differs from what
    // they showed when the editor opened.
    MultiSongFields CurrentFields() const;

private:
    ScreenId m_caller = ScreenId::None;
    void ReturnToCallingScreen();
    void ShowPrefill(QLineEdit* field, const std::optional<QString>& value);
    void FitYearFont();
    std::optional<EditorGenreBox> m_genres;
    QString m_band;  // the band the editor was opened for
    MultiSongFields m_shown;
    bool m_ratingStepped = false;
    bool m_updating = false;
};

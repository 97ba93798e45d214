#pragma once
// The single-song editor "Individual Song Update": a song's library fields,
// tags, lyrics, comment, rating and the custom genres. The save rules live
// in SongSave.h; this form wires the controls to them.
#include "player/base/ScreenBase.h"
#include "player/shell/SongEditorScreen.h"
#include "player/songinfo/EditorGenreBox.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class SkinnedButton;

class frmTag : public ScreenBase, public SongEditorScreen {
    Q_OBJECT
public:
    explicit frmTag(QWidget* parent = nullptr);
    ~frmTag() override;

    void EditSong(const QString& fileName, const QString& returnTo) override;
    void EditListedSong(const SongEditorRow& row, const QString& returnTo) override;

    // What the openers fill (the library openers through EditSong, the
    // multi-song editor directly): back to the design state first.
    void ResetFields();
    // The library row's comment; an MP3's tag comment read next replaces it.
    void ShowStoredComment(const QString& title, const QString& text);
    void ReadTagExtras(bool libraryOpener);  // lyrics and comment from the file
    void ShowEditor(const QString& returnTo);
    void UpdateRatingLabel();

    void cmdTagSave_Click();
    void cmdTagCancel_Click();
    void cmdAddGenre_Click();
    void cmdEditGenre_Click();
    void cmdDeleteGenre_Click();
    void cmdThumbsUp_Click();
    void cmdThumbsDown_Click();
    void cmdSynchro_Click();
    void txtLyrics_Change();
    QString SongPath() const;

    QLineEdit *txtArtist, *txtTitle, *txtAlbum, *txtBand, *txtTrack, *txtYear, *txtSongYear;
    QLineEdit *txtCommentTitle, *txtCallingForm;
    QPlainTextEdit *txtCommentText, *txtLyrics;
    QComboBox* lstGenre;
    QCheckBox* chkComp;
    QLabel *lblRatingNumber, *imgRating, *lblFilename, *imgAlbum, *lblSynchDisabled;
    SkinnedButton *cmdTagSave, *cmdTagCancel, *cmdAddGenre, *cmdEditGenre, *cmdDeleteGenre, *cmdSynchro;
    SkinnedButton *cmdThumbsDown, *cmdThumbsUp;

private:
    void ShowSynchro(bool visible);
    std::optional<EditorGenreBox> m_genres;
    bool m_saving = false;
};

#pragma once
// The single-song editor "Individual Song Update": a song's library fields,
// tags, lyrics, comment, rating and the custom genres. The save rules live
// in SongSave.h; this form wires the controls to them.
#include "player/base/ScreenId.h"
#include "player/base/ScreenBase.h"
#include "player/shell/SongEditorScreen.h"
#include "player/songinfo/EditorGenreBox.h"
#include "player/songinfo/SongSave.h"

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

    bool EditSong(const QString& fileName, ScreenId returnTo) override;
    void EditListedSong(const SongEditorRow& row, ScreenId returnTo) override;

    // What the openers fill (the library openers through EditSong, the
    // multi-song editor directly): back to the design state first.
    void ResetFields();
    // The library row's comment; an MP3's tag comment read next replaces it.
    void ShowStoredComment(const QString& title, const QString& text);
    void ReadTagExtras(bool libraryOpener);  // lyrics and comment from the file
    void ShowEditor(ScreenId returnTo);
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
    // What the fields hold, as the save takes them.
    SongEditValues CurrentValues() const;

    QLineEdit *txtArtist, *txtTitle, *txtAlbum, *txtBand, *txtTrack, *txtYear, *txtSongYear;
    QLineEdit* txtCommentTitle;
    QPlainTextEdit *txtCommentText, *txtLyrics;
    QComboBox* lstGenre;
    QCheckBox* chkComp;
    QLabel *lblRatingNumber, *imgRating, *lblFilename, *imgAlbum, *lblSynchDisabled;
    SkinnedButton *cmdTagSave, *cmdTagCancel, *cmdAddGenre, *cmdEditGenre, *cmdDeleteGenre, *cmdSynchro;
    SkinnedButton *cmdThumbsDown, *cmdThumbsUp;

    // The screen the editor returns to: the one that opened it, but the
    // save sends the new-songs screen's editor to the album page it rebuilt.
    static ScreenId ReturnScreen(ScreenId caller, bool saved);
    // The screen that opened the editor, shown again when it closes.
    ScreenId Caller() const { return m_caller; }

private:
    ScreenId m_caller = ScreenId::None;
    void ShowSynchro(bool visible);
    std::optional<EditorGenreBox> m_genres;
    SongEditValues m_opened;  // the fields as the opener filled them
    bool m_saving = false;
};

#pragma once
// The Configurator's "Playlists" frame: writes one playlist per artist of
// the selected music library into a folder, as M3U or B4S.
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class SkinnedButton;

class fraPlaylists : public QWidget {
    Q_OBJECT
public:
    explicit fraPlaylists(QWidget* parent = nullptr);

    // Writes the playlists of the current library (gstrCurrentMusicLibrary)
    // and shows how it went in lblPlaylistStatus.
    void cmdCreatePlaylists_Click();

    QComboBox* cboPlaylistType = nullptr;   // "M3U Playlist", "B4S Playlist"
    QLineEdit* txtPlaylistFolder = nullptr; // defaults to the program folder's Playlists
    SkinnedButton* cmdCreatePlaylists = nullptr;
    QLabel* lblPlaylistStatus = nullptr;
};

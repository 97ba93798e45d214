#pragma once
// The song editor as the screens that open it see it. The editor fills
// itself from the song's library row and tag, and when it is saved or
// cancelled shows the screen named by callingForm again.
#include <QString>

class SongEditorScreen {
public:
    virtual ~SongEditorScreen() = default;
    // Opens the editor on the song of the current library with that file
    // name; callingForm is the screen's name ("frmTop20", "frmNewTracks"...).
    virtual void EditSong(const QString& fileName, const QString& callingForm) = 0;
};

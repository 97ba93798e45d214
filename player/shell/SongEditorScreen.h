#pragma once
// The single-song editor as other screens open it: filled from the
// library row of one file, it returns to the named screen when it closes.
#include <QString>

class SongEditorScreen {
public:
    virtual ~SongEditorScreen() = default;
    // Opens the editor on the song whose library FileName is exactly
    // `fileName`; `returnScreen` is shown again when the editor closes
    // ("frmSearch", "frmGenres").
    virtual void EditSong(const QString& fileName, const QString& returnScreen) = 0;
};

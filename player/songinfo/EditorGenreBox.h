#pragma once
// The genre box both song editors show: the editors' genre list (blank
// entry first) in a combo box, and the custom-genre commands behind its
// add, edit and delete buttons, which ask their question over the editor
// and load the list again.
#include "player/songinfo/GenreList.h"

#include <QString>

#include <vector>

class QComboBox;
class QWidget;

class EditorGenreBox {
public:
    explicit EditorGenreBox(QComboBox* box) : m_box(box) {}

    // Fills the box; `selectText` is chosen when listed, nothing otherwise.
    void Load(const QString& selectText);
    // Chooses the song's genre as the library matches it (without regard to
    // case); an unlisted genre is added to the box and chosen, the blank
    // entry only for an empty one.
    void Select(const QString& genre);
    // No entry chosen: the multi-song editor's songs each keep their own.
    void SelectNone();

    void AskAdd(QWidget* editor);
    // A cancelled or empty answer leaves the genre as it is.
    void AskEdit(QWidget* editor);
    void DeleteSelected();

private:
    QComboBox* m_box;
    std::vector<GenreEntry> m_genres;
};

#include "player/songinfo/EditorGenreBox.h"

#include "player/songinfo/GenreQuestion.h"
#include "player/songinfo/SongSave.h"

#include <QComboBox>

void EditorGenreBox::Load(const QString& selectText)
{
    m_genres = LoadGenreEntries();
    m_box->clear();
    for (const GenreEntry& entry : m_genres)
        m_box->addItem(entry.text, entry.number);
    m_box->setCurrentIndex(FindGenreEntry(m_genres, selectText));
}

void EditorGenreBox::Select(const QString& genre)
{
    if (genre.trimmed().isEmpty()) {
        m_box->setCurrentIndex(0);
        return;
    }
    int index = MatchGenreEntry(m_genres, genre);
    if (index < 0) {
        // A genre the table does not list (read from a tag, or renamed
        // since) is offered as it is, so a save keeps it rather than
        // writing a blank genre the operator never chose.
        m_genres.push_back({genre, kGenreByteCustom});
        m_box->addItem(genre, kGenreByteCustom);
        index = static_cast<int>(m_genres.size()) - 1;
    }
    m_box->setCurrentIndex(index);
}

void EditorGenreBox::SelectNone()
{
    m_box->setCurrentIndex(-1);
}

void EditorGenreBox::AskAdd(QWidget* editor)
{
    const auto answer = AskGenreName(editor, QStringLiteral("Please enter a name for the new custom genre:"), QString());
    if (!answer)
        return;
    AddGenre(*answer);
    Load(*answer);
}

void EditorGenreBox::AskEdit(QWidget* editor)
{
    const QString old = m_box->currentText();
    const auto answer = AskGenreName(editor, QStringLiteral("Edit the selected genre:"), old);
    if (!answer || answer->isEmpty())
        return;
    EditGenre(old, *answer);
    Load(*answer);
}

void EditorGenreBox::DeleteSelected()
{
    DeleteGenre(m_box->currentText());
    Load(QString());
}

#include "player/songinfo/EditorGenreBox.h"

#include "player/songinfo/GenreQuestion.h"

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
    const int index = genre.isEmpty() ? 0 : FindGenreEntry(m_genres, genre);
    m_box->setCurrentIndex(index < 0 ? 0 : index);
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

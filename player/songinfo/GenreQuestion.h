#pragma once
// The editors' genre questions ("Please enter a name for the new custom
// genre:", "Edit the selected genre:"): the platform's input box titled
// "Velmora"; nothing when cancelled. Tests answer them for one scope.
#include <QString>
#include <functional>
#include <optional>

class QWidget;

using GenreAsker = std::function<std::optional<QString>(const QString& prompt, const QString& initial)>;

std::optional<QString> AskGenreName(QWidget* parent, const QString& prompt, const QString& initial);

class ScopedGenreAnswers {
public:
    explicit ScopedGenreAnswers(GenreAsker asker);
    ~ScopedGenreAnswers();
    ScopedGenreAnswers(const ScopedGenreAnswers&) = delete;
    ScopedGenreAnswers& operator=(const ScopedGenreAnswers&) = delete;

private:
    GenreAsker m_previous;
};

#include "player/songinfo/GenreQuestion.h"
#include "common/DialogParent.h"

#include <QInputDialog>

namespace {
GenreAsker& Asker()
{
    static GenreAsker asker;
    return asker;
}
} // namespace

std::optional<QString> AskGenreName(QWidget* parent, const QString& prompt, const QString& initial)
{
    if (Asker())
        return Asker()(prompt, initial);
    bool ok = false;
    const QString answer =
        QInputDialog::getText(DialogParent(parent), QStringLiteral("Velmora"), prompt, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return answer;
}

ScopedGenreAnswers::ScopedGenreAnswers(GenreAsker asker) : m_previous(Asker()) { Asker() = std::move(asker); }
ScopedGenreAnswers::~ScopedGenreAnswers() { Asker() = std::move(m_previous); }

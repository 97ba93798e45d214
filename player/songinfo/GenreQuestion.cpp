/*
 * Hands a genre question to AskText under one fixed title.
 */
#include "player/songinfo/GenreQuestion.h"

#include "player/base/Prompts.h"

std::optional<QString> AskGenreName(QWidget* parent, const QString& prompt, const QString& initial)
{
    return AskText(parent, QStringLiteral("Velmora"), prompt, initial);
}

#pragma once
// The editors' genre questions ("Please enter a name for the new custom
// genre:", "Edit the selected genre:"): the input box titled "Velmora"
// (player/base/Prompts.h); nothing when cancelled.
#include <QString>
#include <optional>

class QWidget;

std::optional<QString> AskGenreName(QWidget* parent, const QString& prompt, const QString& initial);

#pragma once
// Which page each tile of the options menu opens. The program's assembly
// registers each page's factory by tile; the menu makes the page afresh on
// every visit and the page's back button destroys it.
#include <QString>

#include <functional>

class OptionPage;
class QWidget;

using OptionPageFactory = std::function<OptionPage*(QWidget* parent)>;

void RegisterOptionPage(int tile, const QString& form, OptionPageFactory factory);
bool HasOptionPage(int tile);
QString OptionPageForm(int tile);
// Makes the tile's page (not yet loaded or shown); nullptr for an empty tile.
OptionPage* MakeOptionPage(int tile, QWidget* parent);
// The open page of that form, or nullptr.
OptionPage* OpenOptionPage(const QString& form);

#pragma once
// Which page each tile of the options menu opens. Pages register their
// factory by tile from their own file; the menu makes the page afresh on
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

struct OptionPageRegistration {
    OptionPageRegistration(int tile, const QString& form, OptionPageFactory factory)
    {
        RegisterOptionPage(tile, form, std::move(factory));
    }
};

#define VELMORA_REGISTER_OPTION_PAGE(tile, FormClass)                                                          \
    static const OptionPageRegistration gOptionPageRegistration_##FormClass(                                  \
        tile, QStringLiteral(#FormClass), [](QWidget* parent) -> OptionPage* { return new FormClass(parent); })

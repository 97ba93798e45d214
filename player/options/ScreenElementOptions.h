#pragma once
// The screen-elements page's rules: the 35 toggles in their panes, the
// stored settings and the two toggles that ask before they are unticked.
#include <QString>

#include <map>
#include <span>
#include <utility>
#include <vector>

enum class ElementPane : int { Navigation = 1, Playback = 2, Queue = 3, Other = 4 };

struct ScreenElement {
    ElementPane pane;
    int index;          // within the pane, 1-based
    const char* caption;
    const char* setting;
    bool* variable;
    int leftTwips;      // inside the pane
    int topTwips;
};

// The 35 toggles in save order (Navigation, Playback, Queue, Other; index order).
std::span<const ScreenElement> ScreenElements();
// Control name of a toggle ("cmdNavigation9").
QString ScreenElementControl(const ScreenElement& element);

// The warning asked before a toggle is unticked; empty when none is asked
// (Options and Power Off only).
QString ScreenElementWarning(ElementPane pane, int index);

// Reads the 35 settings into their globals (missing or empty: shown).
void LoadScreenElementGlobals();
// The writes of a save, in order, from the toggle states (keyed as
// ScreenElementControl); a toggle not given is off.
std::vector<std::pair<QString, QString>> ScreenElementWrites(const std::map<QString, bool>& ticked);
// The globals set to the toggle states, once they are stored.
void ApplyScreenElements(const std::map<QString, bool>& ticked);

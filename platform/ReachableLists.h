#pragma once
// Drop-down lists a patron's finger reaches. The default style opens a list
// laid over the box with the current entry on it, so a long list (the 58
// keys) runs off the top and the bottom of the screen. With this style a
// list opens below its box, or above it when the room below is short, is
// capped to the screen with its current entry scrolled into view, and has
// a scroll bar wide enough for a finger: a touch beside its handle turns a
// page. Its rows leave a gap between one entry's letters and the next's.
class QWidget;

inline constexpr int kListScrollBarWidth = 32;

// Puts the style in place for the whole program (once, after the
// application object is made).
void InstallReachableLists();

// Whether the widget is part of a drop-down's open list.
bool IsInDropDownList(const QWidget* widget);

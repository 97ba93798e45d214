#pragma once
// The caption case and button sounds the General options page re-applies
// after a save that changed UseAllCaps or a sound switch. Each screen
// registers the step that restyles its own buttons and captions; the page
// runs the steps in their order and touches no other screen's widgets.
#include <QString>

#include <functional>

class QLabel;
class SkinnedButton;

enum class RestyleStep : int {
    MainWindow,      // the navigation, bar and transport buttons
    OptionsMenu,     // the option tiles
    Artists,         // the artist buttons of a page
    Albums,          // the twelve-cover browser's page buttons
    Albums3,         // the four-cover browser's page buttons
    AlbumsCaptions,  // the twelve-cover browser's cover captions
    Albums3Captions, // the four-cover browser's cover captions
    Count
};

// Adds (or replaces) a screen's step; an empty routine removes it.
void RegisterRestyleStep(RestyleStep step, std::function<void()> routine);
// Runs a step; nothing when no screen registered it.
void RunRestyleStep(RestyleStep step);
bool HasRestyleStep(RestyleStep step);

// Proper case: the first letter of every word upper case, the rest lower.
QString ProperCase(const QString& text);
// A restyled button caption: control characters removed, trimmed, upper or
// proper case, then " cd" and " Cd" made " CD".
QString RestyledCaption(const QString& caption, bool upper);
// A cover caption after the restyle: upper case with UseAllCaps on, else
// proper case.
QString RecasedCoverCaption(const QString& caption, bool allCaps);

// Re-cases a button's caption in the button library (upper or proper) and
// sets its mouse-over and press sounds from MouseOverSound and
// MouseClickSound; a missing button is passed over.
void ApplyCaseAndSounds(SkinnedButton* button, bool upper);
// Re-cases a cover caption by UseAllCaps and passes the new text on to the
// caption's copies (its shadow and the second caption set).
void RecaseCoverCaption(QLabel* caption, std::initializer_list<QLabel*> copies);

#pragma once
// Captions read whole: a label whose text does not fit its box with the
// label's own word wrap gets a smaller font, half a point at a time from the
// size it was designed with, down to a floor (the way button captions
// shrink). Text still too long at the floor (a long artist name) ends in
// an ellipsis rather than being clipped mid-letter; a wrapped caption ends
// in it on the last line that fits.
#include <QString>

class QLabel;

inline constexpr double kCaptionFloorPoints = 8.0;

// Sets `text` on the label (and on its shadow copy, when given) in the
// largest size from the label's own size down to `floorPoints` at which it
// fits. The label's own size is the one it had before its first fit, or
// the one a look gave it since. True when the whole text fits.
bool FitLabelText(QLabel* label, const QString& text, QLabel* shadow = nullptr,
                  double floorPoints = kCaptionFloorPoints);

// As FitLabelText, starting from `points` instead of the label's own size:
// for a label whose size a rule sets for each text (the lyrics banner's by
// the line's length).
bool FitLabelTextFrom(QLabel* label, const QString& text, double points, QLabel* shadow = nullptr,
                      double floorPoints = kCaptionFloorPoints);

// Whether the label's text fits its box with its font and word wrap.
bool LabelTextFits(const QLabel& label);

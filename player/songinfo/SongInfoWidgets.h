#pragma once
// Widgets the song editors and the cover finder share: caption labels with
// their black shadow copies, the white-on-slider-colour fields, the fixed
// look of their command buttons, the skin background, and the return to
// the screen that opened them.
#include <QColor>
#include <QRect>
#include <QString>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPixmap;
class QWidget;
class SkinnedButton;

// A caption label (and its shadow, named name + "2", offset by the given
// twips) in bold Tahoma of the given size and colour.
QLabel* MakeCaption(QWidget* parent, const QString& name, const QString& text, const QRect& twips,
                    double pointSize, QColor colour, int shadowDx = 30, int shadowDy = 15);
// Shows or hides a caption with its shadow.
void SetCaptionVisible(QWidget* parent, QLabel* caption, bool visible);

// The colour the fields take: the artist screen's slider's back colour.
QColor EditorFieldColour();
// A bold Tahoma field, white text on the field colour.
void StyleField(QWidget* field, double pointSize = 11.25);
QLineEdit* MakeField(QWidget* parent, const QString& name, const QRect& twips);

// A command button with the editors' fixed look (white Tahoma, yellow when
// pointed at, red when pressed, black shadow).
SkinnedButton* MakeEditorButton(QWidget* parent, const QString& name, const QString& caption, const QRect& twips,
                                int fontSize = 9, int shadowDepth = 2);

// The rating caption's picture on `picture` (cleared for 0); a caption
// that is no rating leaves the picture as it is.
void ShowRatingPicture(const QLabel* rating, QLabel* picture);
// Steps the rating caption by `step` (held at -3..3) and shows its picture.
void StepRatingCaption(QLabel* rating, QLabel* picture, int step);
// Skins an editor's two thumbs buttons from the active skin under their own
// names, each with its one picture for every state.
void SkinThumbsButtons(QWidget* editor, SkinnedButton* up, SkinnedButton* down);

// The active skin's "Background2" picture (bmp, jpg, then gif); null when none.
QPixmap EditorBackground();

// The text fields of an editor show their Cut/Copy/Paste menu only for a
// right click made on them: the right click that chose the editor from a
// menu on the screen before must not open one in the field that is now
// under the pointer.
void GuardFieldContextMenus(QWidget* editor);

// Hides every screen, then shows `name` at (0, 0) when it is built.
void ReturnToScreen(const QString& name);

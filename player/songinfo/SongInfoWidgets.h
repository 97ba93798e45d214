#pragma once
// Widgets the song editors and the cover finder share: caption labels with
// their black shadow copies, the white-on-slider-colour fields, the fixed
// look of their command buttons, the skin background, and the layout rows
// their screens are built from.
#include "platform/SkinnedButton.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstddef>
#include <span>
#include <utility>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPixmap;
class QWidget;

// A caption label (and its shadow, named name + "2", offset by the given
// twips) in bold Tahoma of the given size and colour.
QLabel* MakeCaption(QWidget* parent, const QString& name, const QString& text, const QRect& twips,
                    double pointSize, QColor colour, int shadowDx = 30, int shadowDy = 15);
// Shows or hides a caption with its shadow.
void SetCaptionVisible(QWidget* parent, QLabel* caption, bool visible);

// An editor's window: its name and title, light grey where the skin gives
// no background picture, and marked as operator work so that the idle
// switches wait while it is shown.
void SetUpEditorWindow(QWidget* editor, const QString& name, const QString& title);

// A row of an editor's caption table (twips).
struct CaptionRow {
    const char* name;
    const char* text;
    QRect twips;
};
// The captions in table order, all of one size and colour, each shadow
// `shadow` twips lower right.
void AddCaptions(QWidget* parent, std::span<const CaptionRow> rows, double pointSize, QColor colour,
                 QPoint shadow = {30, 15});

// The colour the fields take: the artist screen's slider's back colour.
QColor EditorFieldColour();
// A bold Tahoma field, white text on the field colour.
void StyleField(QWidget* field, double pointSize = 11.25);
QLineEdit* MakeField(QWidget* parent, const QString& name, const QRect& twips);
// The genre list "lstGenre", a field that takes no typing.
QComboBox* MakeGenreList(QWidget* editor, const QRect& twips);
QCheckBox* MakeCheckBox(QWidget* parent, const QString& name, const QRect& twips);

// A row of an editor's field table: the member it fills, its name, its place.
template <class Form>
struct EditorFieldRow {
    QLineEdit* Form::*field;
    const char* name;
    QRect twips;
};
// The fields in table order (the table is their tab order).
template <class Form, std::size_t N>
void AddEditorFields(Form* form, const EditorFieldRow<Form> (&rows)[N])
{
    for (const EditorFieldRow<Form>& row : rows)
        form->*row.field = MakeField(form, QLatin1String(row.name), row.twips);
}

// A command button with the editors' fixed look (white Tahoma, yellow when
// pointed at, red when pressed, black shadow).
SkinnedButton* MakeEditorButton(QWidget* parent, const QString& name, const QString& caption, const QRect& twips,
                                int fontSize = 9, int shadowDepth = 2);

// A row of an editor's command button table: the member it fills, its
// name, caption and place, the handler of its click and its look.
template <class Form>
struct EditorButtonRow {
    SkinnedButton* Form::*button;
    const char* name;
    const char* caption;
    QRect twips;
    void (Form::*click)();
    int fontSize = 9;
    int shadowDepth = 2;
};
// The buttons in table order (the table is their tab order).
template <class Form, std::size_t N>
void AddEditorButtons(Form* form, const EditorButtonRow<Form> (&rows)[N])
{
    for (const EditorButtonRow<Form>& row : rows) {
        SkinnedButton* button = MakeEditorButton(form, QLatin1String(row.name), QLatin1String(row.caption), row.twips,
                                                 row.fontSize, row.shadowDepth);
        QObject::connect(button, &QAbstractButton::clicked, form, row.click);
        form->*row.button = button;
    }
}

// A picture in a box: the frame shape `frameName` at `frameTwips` and the
// picture `pictureName` 30 twips inside it.
QLabel* MakeFramedPicture(QWidget* editor, const QString& frameName, const QString& pictureName,
                          const QRect& frameTwips);

// The rating as the editors keep it: the hidden number "lblRatingNumber"
// ("0") and its picture "imgRating", in that order.
std::pair<QLabel*, QLabel*> MakeRatingWidgets(QWidget* editor, const QRect& pictureTwips);

// The rating caption's picture on `picture` (cleared for 0); a caption
// that is no rating leaves the picture as it is.
void ShowRatingPicture(const QLabel* rating, QLabel* picture);
// Steps the rating caption by `step` (held at -3..3) and shows its picture.
void StepRatingCaption(QLabel* rating, QLabel* picture, int step);
// An editor's two thumbs buttons, Down at `downTwips` and Up beside it (in
// that order), skinned from the active skin under their own names, each
// with its one picture for every state.
std::pair<SkinnedButton*, SkinnedButton*> MakeThumbsButtons(QWidget* editor, QPoint downTwips);

// The active skin's "Background2" picture (bmp, jpg, then gif); null when none.
QPixmap EditorBackground();

// The text fields of an editor show their Cut/Copy/Paste menu only for a
// right click made on them: the right click that chose the editor from a
// menu on the screen before must not open one in the field that is now
// under the pointer.
void GuardFieldContextMenus(QWidget* editor);

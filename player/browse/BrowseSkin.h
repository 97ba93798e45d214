#pragma once
// Pieces the three browse screens share: the page buttons' pictures, the
// slider's thumb and colour, frame rectangles, shadow label pairs, the look
// editor's button menu, and the key and idle hand-offs.
#include "player/looks/ButtonLookMenu.h"

#include <QString>

#include <functional>

class QAbstractButton;
class QAction;
class QFrame;
class QKeyEvent;
class QLabel;
class QMenu;
class QWidget;
class Slider;
class SkinnedButton;

// Skins the two page buttons from their stored looks (registering them with
// the button library when skinButtons: the first time) and gives them the skin's
// pictures: PageUp.bmp with PageUp2.bmp pressed, PageDown.bmp for both;
// hover pictures are the normal ones in touch-screen mode, else PageUp2.bmp
// and PageDown2.bmp.
void SkinPageButtons(QWidget* form, SkinnedButton* up, SkinnedButton* down, bool skinButtons);

// The slider's thumb from the skin's picture for a page key (Button.bmp,
// or Button_pr.bmp while dragged, when the skin has none).
void SetSliderThumb(Slider* slider, const QString& key, bool pressed);
// The skin's ScrollbarColor as the slider's back colour; an empty or
// non-numeric value leaves the colour as it was.
void ApplySliderColor(Slider* slider, const QString& colourText);

// A frame rectangle (a shape that ignores the mouse).
QFrame* MakeFrameShape(QWidget* parent, const QString& name, int leftTwips, int topTwips, int widthTwips,
                       int heightTwips, qint64 colour, int widthPixels);
// Border colour of a frame shape as a colour number ("BorderColor").
void SetFrameBorderColor(QFrame* frame, qint64 colour);
qint64 FrameBorderColor(const QFrame* frame);

// A transparent label at a place in twips.
QLabel* MakeLabel(QWidget* parent, const QString& name, int leftTwips, int topTwips, int widthTwips,
                  int heightTwips, const QString& text = {});
// Sets a label and its shadow twin to one text.
void SetShadowPair(QLabel* label, QLabel* shadow, const QString& text);

// The Tag of a control (its "Tag" property).
QString TagOf(const QWidget* control);
void SetTag(QWidget* control, const QString& tag);

// The button's caption both for the button library and its own text.
void SetButtonCaption(SkinnedButton* button, const QString& caption);

// The look editor's button menu of a browse screen: the one look menu with
// the screen's table (its groups for "Apply This Button's Settings To All
// Similar Buttons"); the text items are hidden for the page buttons.
struct ButtonLabelsMenu {
    QWidget* form = nullptr;
    const looks::ButtonMenuTable* table = nullptr;

    void Build(QWidget* form, const looks::ButtonMenuTable& table);
    // Opens the menu for the button and waits until it closes; a chosen
    // group copy has run when it returns.
    void Run(QAbstractButton* button, bool textItems);
};

// The character code a key press types (letters upper case), or -1.
int KeyAsciiOf(const QKeyEvent* event);

// Loads a picture file into a label scaled to it; false when unreadable.
bool LoadPicture(QLabel* label, const QString& path);

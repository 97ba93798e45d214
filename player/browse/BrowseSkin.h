#pragma once
// Pieces the three browse screens share: the page buttons' pictures, the
// slider's thumb and colour, frame rectangles, shadow label pairs, the look
// editor's button menu, and the key and idle hand-offs.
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

// Skins the two page buttons (when skinButtons) and gives them the skin's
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

// The look editor's button menu of a screen: the text items (hidden for
// picture-only page buttons) and "Apply This Button's Settings To All
// Similar Buttons", which sets applyToAll.
struct ButtonLabelsMenu {
    QMenu* mnuButtonLabels = nullptr;
    QAction* mnuButtonFont = nullptr;
    QAction* mnuTextColor = nullptr;
    QAction* mnuTextColorMouseOver = nullptr;
    QAction* mnuTextColorPressed = nullptr;
    QAction* mnuTextShadowColor = nullptr;
    QAction* mnuShadowDepth = nullptr;
    QAction* mnuBreak2 = nullptr;
    QAction* mnuBreak2a = nullptr;
    QAction* mnuBreak3 = nullptr;
    QAction* mnuApplyToAll = nullptr;
    bool applyToAll = false;
    QAbstractButton* target = nullptr;

    void Build(QWidget* form);
    void ShowTextItems(bool visible);
    // Clears the choice, targets the button, opens the menu and waits until
    // it closes; true when "apply to all" was chosen. The target is cleared.
    bool Run(QAbstractButton* button, bool textItems);
};
// How the menu is opened (tests replace it; the default pops it up at the
// pointer and waits).
using MenuRunner = std::function<void(QMenu*)>;
void SetButtonMenuRunner(MenuRunner runner);

// The character code a key press types (letters upper case), or -1.
int KeyAsciiOf(const QKeyEvent* event);

// Loads a picture file into a label scaled to it; false when unreadable.
bool LoadPicture(QLabel* label, const QString& path);

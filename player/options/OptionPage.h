#pragma once
// The frame every option page is built on: the page window at (0, 0) in the
// screen host, the skin's background, the back button with its two skin
// pictures and its small look menu, the "Save Changes" button's look, the
// frame rectangle, captions with their black shadow copies, and the slide
// out back to the options menu. A page derives from OptionPage, builds its
// own controls in its constructor and fills them in LoadValues(); the
// options menu makes the page afresh on each visit (OptionPages.h), calls
// Load(), Prepare() and SlideIn(), and the back button destroys it.
#include "player/base/ScreenBase.h"

#include <QRect>
#include <QString>

#include <functional>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class SkinnedButton;

// Colours of a caption that is usable or switched off, and of a box.
inline constexpr qint64 kOptionLive = 0xFFFFFF;
inline constexpr qint64 kOptionOff = 0x808080;
inline constexpr qint64 kOptionBoxOff = 0xC0C0C0;
inline constexpr qint64 kOptionTitle = 0x00FFFF;
// The text colour of a window's title bar, which some captions take.
inline constexpr qint64 kCaptionTextColour = 0xFFFFFF;

// A caption: the front label and its black copy a few twips lower right.
// Only the front label changes colour.
struct ShadowLabel {
    QLabel* front = nullptr;
    QLabel* shadow = nullptr;
    void SetLive(bool live) const;
    void SetColor(qint64 colour) const;
    void SetText(const QString& text) const;
    void SetVisible(bool visible) const;
    // Keeps the caption on one line: the font shrinks (to 8 points at
    // least) until the text fits the label's width.
    void FitOneLine() const;
    QString Text() const;
    qint64 Color() const;
};

// One row of a page's layout table: the member it fills (which also says
// what it is: a caption, a check button, a push button, a text box or a
// list), the control's name, the caption's shadow name or the button's
// caption, its place in twips, and for a button the handler of its click.
// The rows are built in table order, so the table is the page's tab order.
template <class Page>
struct OptionControl {
    ShadowLabel Page::*label = nullptr;
    SkinnedButton* Page::*check = nullptr;
    SkinnedButton* Page::*button = nullptr;
    QLineEdit* Page::*box = nullptr;
    QComboBox* Page::*list = nullptr;
    const char* name = "";
    const char* shadow = "";  // a caption's shadow label
    const char* text = "";    // a caption's text or a button's caption
    QRect twips;
    double points = 14.25;    // a caption's, a box's or a list's font size
    qint64 colour = kOptionLive;
    void (Page::*click)() = nullptr;
};

struct OptionPageSpec {
    QString form;                                       // "frmOptionsCredit"
    QString backButton;                                 // "cmdBack12"
    QString saveButton = QStringLiteral("cmdOK");
    QString saveCaption = QStringLiteral("Save Changes");
    QRect saveTwips{9690, 8100, 2925, 615};
    QString title;
    QRect titleTwips{2235, 495, 9135, 975};
    int heightTwips = 10155;
    // The Skins page tries Background2 as .bmp, .jpg and .gif; the others
    // only .jpg.
    bool anyBackgroundFormat = false;
};

class OptionPage : public ScreenBase {
    Q_OBJECT
public:
    OptionPage(QWidget* parent, OptionPageSpec spec);
    ~OptionPage() override;

    const OptionPageSpec& Spec() const { return m_spec; }

    // The frame's load steps, then the page's LoadValues().
    void Load();
    // What the menu readies before the page is placed (tile preparation).
    virtual void Prepare() {}
    // Places the page: the slide from the left (AnimateScreens on) or at
    // (0, 0) at once.
    void SlideIn();
    // The back sequence: back button and frame hidden, the slide out, the
    // options menu shown at (0, 0), the page destroyed later.
    void SlideOutOptionPage();
    void cmdBack_Click();
    // Pages have no key handler: the operator types into them, so mapped
    // keys and F2 do nothing here (credit keys count before any window sees
    // them, ClaimedKeys.h).
    void Form_KeyUp(int, int) override {}

    // The back button's look menu.
    void ShowButtonMenu();

    SkinnedButton* cmdBack = nullptr;
    SkinnedButton* cmdSave = nullptr;
    QFrame* frmMain = nullptr;
    ShadowLabel lblTitle;
    QMenu* mnuButtonLabels = nullptr;

protected:
    virtual void LoadValues() {}
    // Re-skins the page's own buttons (the Save button and the check
    // buttons are done by the frame).
    virtual void SkinPageButtons() {}
    // Hooks of the slides: the general page shows its first pane after the
    // slide in and hides its panes before the slide out.
    virtual void AfterSlideIn() {}
    virtual void BeforeSlideOut() {}
    // A step of the slide out (the general page repaints more).
    virtual void SlideStepPainted() {}

    // Builders of the page's controls, at design places in twips.
    ShadowLabel AddLabel(const QString& name, const QString& shadowName, const QString& text, const QRect& twips,
                         double pointSize = 14.25, qint64 colour = kOptionLive, int shadowOffset = 30,
                         QWidget* container = nullptr);
    SkinnedButton* AddCheck(const QString& name, const QRect& twips, QWidget* container = nullptr);
    SkinnedButton* AddButton(const QString& name, const QString& caption, const QRect& twips,
                             QWidget* container = nullptr);
    QLineEdit* AddBox(const QString& name, const QRect& twips, double pointSize = 14.25);
    QComboBox* AddList(const QString& name, const QRect& twips, double pointSize = 14.25);
    // Builds the rows of a layout table into the page's members.
    template <class Page>
    void AddControls(Page* page, const std::vector<OptionControl<Page>>& rows);
    void OnClick(SkinnedButton* button, std::function<void()> handler);
    // Skins a push button with the Save button's look.
    void SkinPushButton(SkinnedButton* button, const QString& caption, bool subclass, int fontSize = 11);
    void SetBackground2();
    // A pane at the panes' place (2580, 1620, 10035 x 6375 twips).
    QWidget* AddPane(const QString& name);

public:
    static constexpr int kPaneLeft = 2580;
    // Gives a pane the picture of the file; an unreadable file changes nothing.
    static void SetPanePicture(QWidget* pane, const QString& path);

protected:

    std::vector<SkinnedButton*> m_checks;

private:
    void BuildFrame();
    void SkinBackButton();
    OptionPageSpec m_spec;
};

// A box (text box or list) drawn usable (white, enabled) or switched off
// (silver, disabled); `greyText` also greys the box's text when off.
void SetBoxLive(QWidget* box, bool live, bool greyText = false);
bool BoxLive(const QWidget* box);
// Pressed state of a check or option button.
bool IsPressed(const SkinnedButton* button);
// The skin's frame colour (MainBorderColor) on a frame rectangle.
void ApplyFrameColor(QFrame* frame);
qint64 FrameColor(const QFrame* frame);

template <class Page>
void OptionPage::AddControls(Page* page, const std::vector<OptionControl<Page>>& rows)
{
    for (const OptionControl<Page>& row : rows) {
        const QString name = QLatin1String(row.name);
        if (row.label)
            page->*row.label = AddLabel(name, QLatin1String(row.shadow), QString::fromUtf8(row.text), row.twips,
                                        row.points, row.colour);
        else if (row.check)
            page->*row.check = AddCheck(name, row.twips);
        else if (row.button)
            page->*row.button = AddButton(name, QString::fromUtf8(row.text), row.twips);
        else if (row.box)
            page->*row.box = AddBox(name, row.twips, row.points);
        else if (row.list)
            page->*row.list = AddList(name, row.twips, row.points);
        SkinnedButton* clickable = row.check ? page->*row.check : row.button ? page->*row.button : nullptr;
        if (clickable && row.click)
            OnClick(clickable, [page, click = row.click] { (page->*click)(); });
    }
}

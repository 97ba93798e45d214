/*
 * Builds the shared frame of an option page and runs it from construction to removal. The
 * constructor makes the frame's own controls, a derived page adds more through the Add functions,
 * and Load skins them before the values are filled in. SlideIn and SlideOutOptionPage then move
 * the page and call its hooks at fixed points. Colours that must be read back are kept as dynamic
 * properties beside the style sheets, so the two have to be set together.
 */
#include "player/options/OptionPage.h"

#include "common/SettingsStore.h"
#include "common/PlayerSettings.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "platform/Twips.h"
#include "platform/WinColor.h"
#include "player/base/OperatorWork.h"
#include "player/base/PlayerInput.h"
#include "player/shell/Navigation.h"
#include "player/base/ScreenRegistry.h"
#include "player/looks/ButtonLookMenu.h"
#include "skins/SkinButton.h"
#include "skins/SkinEditing.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinPaths.h"
#include "skins/SkinPictures.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>

namespace {

QString LabelStyle(qint64 colour)
{
    return QStringLiteral("color: %1; background: transparent;").arg(FromWinColor(colour).name());
}

QFont TahomaBold(double pointSize)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(pointSize);
    font.setBold(true);
    return font;
}

// The back button's look menu: border, shape, texture and style only, keys
// by the button's name alone (three pages share the cmdBack5 keys).
const looks::ButtonMenuTable& OptionPageLooks()
{
    // Built on the first call and kept for the program's life, so the menu made in the constructor
    // and the one shown on a right click use the same table.
    static const looks::ButtonMenuTable table = [] {
        looks::ButtonMenuTable t;
        t.form = QStringLiteral("OptionPage");
        t.keyRule = looks::KeyRule::NameOnly;
        t.items = looks::MenuItems::LookOnly;
        t.editCaption = false;
        t.applyToAll = false;
        return t;
    }();
    return table;
}

} // namespace

// --- ShadowLabel ----------------------------------------------------------------

void ShadowLabel::SetLive(bool live) const
{
    SetColor(live ? kOptionLive : kOptionOff);
}

void ShadowLabel::SetColor(qint64 colour) const
{
    if (!front)
        return;
    front->setStyleSheet(LabelStyle(colour));
    // Color() reads this property, since the style sheet holds the colour only as text.
    front->setProperty("foreColor", colour);
    // A greyed caption belongs to a switched-off control.
    front->setEnabled(colour != kOptionOff);
}

void ShadowLabel::SetText(const QString& text) const
{
    if (front)
        front->setText(text);
    if (shadow)
        shadow->setText(text);
}

void ShadowLabel::SetVisible(bool visible) const
{
    if (shadow)
        shadow->setVisible(visible);
    if (front)
        front->setVisible(visible);
}

void ShadowLabel::FitOneLine() const
{
    if (!front)
        return;
    // The size is tested before half a point is taken off, so a caption starting at 14.25 points
    // passes 13.75 and 13.25 and can end at 7.75. The label must already have its final width and
    // text.
    QFont font = front->font();
    while (font.pointSizeF() > 8 && QFontMetrics(font).horizontalAdvance(front->text()) > front->width())
        font.setPointSizeF(font.pointSizeF() - 0.5);
    // The shadow takes the size found for the front label; with a different font the two copies
    // would no longer line up.
    for (QLabel* label : {front, shadow}) {
        if (!label)
            continue;
        label->setWordWrap(false);
        label->setFont(font);
    }
}

QString ShadowLabel::Text() const
{
    return front ? front->text() : QString();
}

qint64 ShadowLabel::Color() const
{
    return front ? front->property("foreColor").toLongLong() : 0;
}

// --- Helpers ----------------------------------------------------------------------

void SetBoxLive(QWidget* box, bool live, bool greyText)
{
    if (!box)
        return;
    box->setEnabled(live);
    const qint64 back = live ? 0xFFFFFF : kOptionBoxOff;
    // Text stays black on a switched-off box unless the caller asked for grey.
    const qint64 text = live || !greyText ? 0x000000 : kOptionOff;
    box->setStyleSheet(QStringLiteral("background: %1; color: %2;")
                           .arg(FromWinColor(back).name(), FromWinColor(text).name()));
    // BoxLive compares this property with white, so a box restyled elsewhere without it would be
    // misjudged.
    box->setProperty("backColor", back);
}

bool BoxLive(const QWidget* box)
{
    // A box that never went through SetBoxLive has no backColor, which reads as 0 and counts as
    // not live. isEnabled is also false while a parent is disabled, so a white box in a disabled
    // pane is not live either.
    return box && box->isEnabled() && box->property("backColor").toLongLong() == 0xFFFFFF;
}

bool IsPressed(const SkinnedButton* button)
{
    return button && button->value() != 0;
}

void ApplyFrameColor(QFrame* frame)
{
    if (!frame)
        return;
    bool ok = false;
    // A skin value that is missing or not a number leaves the frame in the colour it already has.
    // That needs a borderColor property set beforehand, as BuildFrame does; otherwise the fallback
    // is 0, black.
    const qint64 colour = ReadSkinSetting(gstrActiveSkin, QStringLiteral("MainBorderColor")).toLongLong(&ok);
    const qint64 border = ok ? colour : frame->property("borderColor").toLongLong();
    frame->setProperty("borderColor", border);
    frame->setStyleSheet(QStringLiteral("QFrame { border: 3px solid %1; background: transparent; }")
                             .arg(FromWinColor(border).name()));
    frame->show();
}

qint64 FrameColor(const QFrame* frame)
{
    return frame ? frame->property("borderColor").toLongLong() : 0;
}

// --- OptionPage ---------------------------------------------------------------------

OptionPage::OptionPage(QWidget* parent, OptionPageSpec spec) : ScreenBase(parent, 13410, spec.heightTwips), m_spec(std::move(spec))
{
    // OpenOptionPage finds pages by this object name, so it has to equal the form name the page
    // was registered under.
    setObjectName(m_spec.form);
    // Closing the window does not destroy the page; SlideOutOptionPage does that itself with
    // deleteLater.
    setAttribute(Qt::WA_DeleteOnClose, false);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, FromWinColor(0x404040));
    setPalette(palette);
    setAutoFillBackground(true);
    BuildFrame();
    mnuButtonLabels = looks::ButtonLookMenuOf(this, OptionPageLooks());
    // Changes not saved yet live only on the page: the idle switches wait
    // while it is open.
    MarkOperatorWorkScreen(this);
}

OptionPage::~OptionPage()
{
    // Counterpart of abmContainerSubclass in Load. It runs for a page that was never loaded as
    // well.
    abmContainerUnsubclass(this);
}

void OptionPage::BuildFrame()
{
    frmMain = new QFrame(this);
    frmMain->setObjectName(QStringLiteral("frmMain"));
    frmMain->setGeometry(TwipsRect(360, 75, 12405, 8790));
    // The frame spans the back button and other controls, so it lets the mouse through and is
    // lowered behind its siblings further down.
    frmMain->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Set before ApplyFrameColor, which falls back on it when the skin names no usable colour.
    frmMain->setProperty("borderColor", qint64(0xFF8080));
    ApplyFrameColor(frmMain);
    frmMain->lower();

    const QRect& t = m_spec.titleTwips;
    lblTitle = AddLabel(QStringLiteral("Label2"), QStringLiteral("Label1"), m_spec.title, t, 24, kOptionTitle, 45);
    // AddLabel aligns to the left, so both copies are centred again here; changing only one would
    // pull the shadow away from its caption.
    lblTitle.front->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblTitle.shadow->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    cmdBack = new SkinnedButton(this);
    cmdBack->setObjectName(m_spec.backButton);
    cmdBack->setGeometry(TwipsRect(480, 180, 1200, 1200));
    cmdBack->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cmdBack, &QAbstractButton::clicked, this, &OptionPage::cmdBack_Click);
    // The flag is tested at each right click, so a change to it takes effect on a page that is
    // already open.
    connect(cmdBack, &QWidget::customContextMenuRequested, this, [this] {
        if (gblnShowMenus)
            ShowButtonMenu();
    });

    const QRect& s = m_spec.saveTwips;
    // Made with AddButton, so it is not in m_checks and Load skins it separately. Unlike the back
    // button, it gets no click handler here.
    cmdSave = AddButton(m_spec.saveButton, m_spec.saveCaption, s);
}

void OptionPage::ShowButtonMenu()
{
    looks::ShowButtonLookMenu(OptionPageLooks(), cmdBack, QString(), true);
}

ShadowLabel OptionPage::AddLabel(const QString& name, const QString& shadowName, const QString& text,
                                 const QRect& twips, double pointSize, qint64 colour, int shadowOffset,
                                 QWidget* container)
{
    QWidget* host = container ? container : this;
    ShadowLabel label;
    // The shadow is created first because later siblings stack above earlier ones; in the other
    // order the black copy would cover the caption. With twips at (100, 200) and an offset of 30
    // the shadow stands at (130, 230).
    label.shadow = new QLabel(text, host);
    label.shadow->setObjectName(shadowName);
    label.shadow->setGeometry(TwipsRect(twips.x() + shadowOffset, twips.y() + shadowOffset, twips.width(), twips.height()));
    label.front = new QLabel(text, host);
    label.front->setObjectName(name);
    label.front->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    for (QLabel* l : {label.shadow, label.front}) {
        // Plain text keeps characters such as "<" in a caption from being read as markup.
        l->setTextFormat(Qt::PlainText);
        l->setFont(TahomaBold(pointSize));
        l->setWordWrap(true);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    label.shadow->setStyleSheet(LabelStyle(0));
    // Goes through SetColor rather than a bare style sheet so that Color() has a value from the
    // start.
    label.SetColor(colour);
    return label;
}

SkinnedButton* OptionPage::AddCheck(const QString& name, const QRect& twips, QWidget* container)
{
    auto* button = new SkinnedButton(container ? container : this);
    button->setObjectName(name);
    button->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    // Load skins exactly the buttons in this list, so a check button has to be added before Load
    // runs.
    m_checks.push_back(button);
    return button;
}

SkinnedButton* OptionPage::AddButton(const QString& name, const QString& caption, const QRect& twips,
                                     QWidget* container)
{
    auto* button = new SkinnedButton(caption, container ? container : this);
    button->setObjectName(name);
    button->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return button;
}

QLineEdit* OptionPage::AddBox(const QString& name, const QRect& twips, double pointSize)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    box->setFont(TahomaBold(pointSize));
    SetBoxLive(box, true);
    return box;
}

QComboBox* OptionPage::AddList(const QString& name, const QRect& twips, double pointSize)
{
    auto* list = new QComboBox(this);
    list->setObjectName(name);
    list->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    list->setFont(TahomaBold(pointSize));
    list->setEditable(false);
    SetBoxLive(list, true);
    return list;
}

void OptionPage::SkinPushButton(SkinnedButton* button, const QString& caption, bool subclass, int fontSize)
{
    // Border width, font and shadow mode come from the skin globals as they stand at the call, so
    // a button skinned before a skin change keeps the old look until it is skinned again.
    ButtonSkinValues look;
    look.caption = caption;
    look.borderWidth = gintRectBorderWidth;
    look.font = gstrCmdArtistsTextFont;
    look.fontSize = fontSize;
    look.bold = true;
    look.shadowMode = gintShadowMode;
    look.shape = 0;
    look.style = 5;
    SkinRectangleButton(this, button, look, {.subclass = subclass, .buttonType = 0});
}

void OptionPage::SetBackground2()
{
    const QStringList candidates = m_spec.anyBackgroundFormat ? SkinPictureCandidates(QStringLiteral("Background2"))
                                                              : QStringList{SkinFile(QStringLiteral("Background2.jpg"))};
    const QPixmap picture = FirstLoadablePicture(candidates);
    // With no loadable picture the present background stays, at first the grey palette from the
    // constructor.
    if (!picture.isNull())
        SetBackground(picture);
}

QWidget* OptionPage::AddPane(const QString& name)
{
    auto* pane = new QWidget(this);
    pane->setObjectName(name);
    pane->setGeometry(TwipsRect(kPaneLeft, 1620, 10035, 6375));
    // A plain child widget does not paint its palette's window brush by itself; without this
    // neither the grey nor the brush from SetPanePicture would show.
    pane->setAutoFillBackground(true);
    QPalette palette = pane->palette();
    palette.setColor(QPalette::Window, FromWinColor(0x404040));
    pane->setPalette(palette);
    return pane;
}

void OptionPage::SetPanePicture(QWidget* pane, const QString& path)
{
    QPixmap picture;
    if (path.isEmpty() || !picture.load(path))
        return;
    QPalette palette = pane->palette();
    // A picture brush repeats, so a picture smaller than the pane is tiled and a larger one is cut
    // off, not scaled.
    palette.setBrush(QPalette::Window, QBrush(picture));
    pane->setPalette(palette);
}

void OptionPage::SkinBackButton()
{
    SkinButton(this, cmdBack, true, std::nullopt, 3, 3, 0, 0, 0);
    cmdBack->setPictureFile(ButtonState::Normal, SkinFile(QStringLiteral("Back.bmp")));
    cmdBack->setPictureFile(ButtonState::MouseOver, SkinFile(QStringLiteral("Back2.bmp")));
    cmdBack->setPictureFile(ButtonState::Pressed, SkinFile(QStringLiteral("Back2.bmp")));
}

void OptionPage::Load()
{
    // Load has to be called after construction: only then do SkinPageButtons and LoadValues reach
    // the derived page's versions. LoadValues comes last, so values are set on buttons that are
    // already skinned.
    abmContainerSubclass(this);
    gintSkinButtonCount = 0;
    SetBackground2();
    SkinBackButton();
    SkinPushButton(cmdSave, m_spec.saveCaption, true);
    ApplyFrameColor(frmMain);
    // A check button may sit in a pane, so its own parent is passed as the container, not the
    // page.
    for (SkinnedButton* check : m_checks)
        SkinOptionCheckButton(check->parentWidget(), check, true);
    SkinPageButtons();
    LoadValues();
}

void OptionPage::SlideIn()
{
    if (gblnAnimateScreens) {
        // The page is 13410 twips wide, so at -15000 its right edge is at -1590 and it is shown
        // out of sight.
        PlaceScreen(this, -15000, 0);
        show();
        raise();
        for (const int left : SlidePositions(false)) {
            PlaceScreen(this, left, 0);
            // repaint draws at once; update would only queue a paint, and the steps would not be
            // seen because this loop does not return to the event loop.
            repaint();
        }
        AfterSlideIn();
        PlaceScreen(this, 0, 0);
        repaint();
    } else {
        // Called before show, so what the hook changes is already in place when the page first
        // appears.
        AfterSlideIn();
        PlaceScreen(this, 0, 0);
        show();
    }
    raise();
}

void OptionPage::SlideOutOptionPage()
{
    BeforeSlideOut();
    cmdBack->hide();
    frmMain->hide();
    if (gblnAnimateScreens) {
        // Runs from 0 to -15000 inclusive, 16 positions, the last of them wholly outside the left
        // edge.
        for (int left = 0; left >= -15000; left -= 1000) {
            PlaceScreen(this, left, 0);
            raise();
            repaint();
            SlideStepPainted();
        }
    }
    // The menu is shown before the page is hidden, so no gap opens between them.
    if (QWidget* menu = Screen(ScreenId::OptionsNew)) {
        PlaceScreen(menu, 0, 0);
        menu->show();
    }
    // The object outlives this call, so the mark tells OpenOptionPage to pass over it.
    setProperty("closing", true);
    hide();
    // This runs inside the back button's clicked signal; deleting the page directly would destroy
    // the button while it is still emitting.
    deleteLater();
}

void OptionPage::cmdBack_Click()
{
    SlideOutOptionPage();
    // Still runs on a live object, because deleteLater waits for the event loop.
    PlayerActivity(true);
}

void OptionPage::OnClick(SkinnedButton* button, std::function<void()> handler)
{
    // With the page as context the connection ends when the page is destroyed, so a handler that
    // captured it is not called afterwards. The lambda drops the signal's checked argument.
    connect(button, &QAbstractButton::clicked, this, [handler = std::move(handler)] { handler(); });
}

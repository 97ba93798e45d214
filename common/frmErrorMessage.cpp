/*
 * Builds and shows one frameless dialog that serves as error report, plain message, scrolling list
 * or Yes/No question. The free functions at the end create it, fill it through FillMessage or
 * FillQuestion, centre it and run it modally or beside the window. Construction places the
 * controls and puts them in their design state; filling then changes texts, sizes and visibility,
 * and the text plates are laid last because they depend on all of these. A question's answer
 * travels through the global gintQuestionAnswer. One modeless dialog is remembered and reused
 * while it is visible.
 */
#include "common/frmErrorMessage.h"

#include "common/ContactSettings.h"
#include "common/ErrorReportText.h"
#include "common/FormatButton.h"
#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "common/ProgramContext.h"
#include "platform/ButtonApi.h"
#include "platform/Contrast.h"
#include "platform/SkinnedButton.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QFontMetrics>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>


// A plate under one of the dialog's texts. The skin's background may be a
// light picture where the texts are white, yellow and cyan: each text keeps
// its colour over a plate as dark as the picture beneath it needs.
class TextPlate : public QWidget {
public:
    TextPlate(QWidget* parent, QLabel* label) : QWidget(parent), m_label(label)
    {
        // The plate lies over other widgets, so mouse events must pass through it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Directly beneath its label the plate is still above the background picture, which the
        // dialog creates before the labels.
        stackUnder(label);
        // It stays hidden until LayTextPlates has given it a place and a colour.
        hide();
    }
    QLabel* Label() const { return m_label; }
    void SetColour(const QColor& colour)
    {
        m_colour = colour;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_colour);
        p.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
    }

private:
    static constexpr qreal kRadius = 4;
    // Not owned: plate and label are both children of the dialog, which deletes them.
    QLabel* m_label;
    QColor m_colour;
};

namespace {

const QColor kBackColour(192, 192, 255);

// The red frame drawn around the dialog's edge.
class BorderShape : public QWidget {
public:
    BorderShape(QWidget* parent, QColor colour, int width) : QWidget(parent), colour_(colour), width_(width)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QPen pen(colour_, width_);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        // The pen is centred on the line it draws, so the rectangle is inset by half its width.
        // With a width of 4 the inset is 2 and the whole stroke stays inside the widget instead of
        // being clipped.
        const qreal half = width_ / 2.0;
        p.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
    }

private:
    QColor colour_;
    int width_;
};

// The built-in background: deep blue fading to violet, under the yellow,
// white and cyan texts of the dialog.
QPixmap BuiltInBackground(QSize size)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0.0, QColor(20, 24, 72));
    gradient.setColorAt(0.6, QColor(40, 16, 88));
    gradient.setColorAt(1.0, QColor(12, 8, 40));
    p.fillRect(pixmap.rect(), gradient);
    return pixmap;
}

QStyle::StandardPixmap StandInPicture(int kind)
{
    switch (kind) {
    case 1: return QStyle::SP_MessageBoxCritical;
    case 2: return QStyle::SP_MessageBoxInformation;
    case 3: return QStyle::SP_MessageBoxQuestion;
    default: return QStyle::SP_MessageBoxWarning;
    }
}

// An empty result means the kind has no file of its own; SetErrorPicture then goes straight to the
// standard picture. That is the case for kind 0, the design state.
QString PictureFileName(int kind)
{
    switch (kind) {
    case 1: return QStringLiteral("Error.ico");
    case 2: return QStringLiteral("Info.ico");
    case 3: return QStringLiteral("Question.ico");
    default: return {};
    }
}

// A skin name becomes one folder name: nothing that leaves the skins folder.
bool IsSinglePathComponent(const QString& name)
{
    // The name is appended to the Skins folder, so an empty name or "." would mean that folder
    // itself and ".." its parent.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    return true;
}

// A skin's background may be a small tile that the screens repeat: it is
// repeated here too from the corner, so the white and yellow texts never
// stand on the light window colour around a single copy. A picture as
// large as the area shows as before, once from the corner.
QPixmap TiledBackground(const QPixmap& tile, QSize size)
{
    QPixmap pixmap(size);
    // Fills the area first so that transparent parts of the tile show the dialog's own colour
    // rather than uninitialised pixels.
    pixmap.fill(kBackColour);
    QPainter p(&pixmap);
    // A brush made from a pixmap repeats it from the top left corner, so a 100 pixel tile in a 250
    // pixel area is drawn two and a half times across.
    p.fillRect(pixmap.rect(), QBrush(tile));
    return pixmap;
}

// Where a label draws its text, in its own coordinates.
QRect DrawnTextRect(const QLabel& label)
{
    const QRect room = label.contentsRect();
    const int flags = int(label.alignment()) | (label.wordWrap() ? int(Qt::TextWordWrap) : 0);
    // The text is measured in a room 100000 high so that wrapping alone decides its height. The
    // result is then bounded by the label: a text needing 140 pixels in a label 100 high counts as
    // 100, which is all that gets drawn.
    const QSize need = QFontMetrics(label.font())
                           .boundingRect(QRect(0, 0, room.width(), 100000), flags, label.text())
                           .size()
                           .boundedTo(room.size());
    return QStyle::alignedRect(label.layoutDirection(), label.alignment(), need, room);
}

// The colour in `area` of `picture` that a plate under a text must change
// most: the lightest under a light text, the darkest under a dark one.
QColor HardestBackground(const QImage& picture, const QRect& area, bool lightText)
{
    // When the area misses the picture, or the picture is null, this is empty and the loops do not
    // run. The result is then black for a light text and white for a dark one.
    const QRect inside = area & picture.rect();
    QRgb hardest = lightText ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    double hardestLight = lightText ? -1 : 2;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            const double light = PixelLuminance(pixel);
            // The comparison is strict, so among equally light pixels the first one found is kept.
            if (lightText ? light > hardestLight : light < hardestLight) {
                hardestLight = light;
                hardest = pixel;
            }
        }
    return QColor(hardest);
}

QPixmap LoadPicture(const QString& path)
{
    QPixmap pixmap;
    // A missing file, a folder or an unreadable picture all end in a null pixmap, which the
    // callers test before falling back.
    if (!path.isEmpty() && QFileInfo(path).isFile())
        pixmap.load(path);
    return pixmap;
}

void SetButtonFrame(SkinnedButton* button, const QString& name, int left, int top, int width, int height)
{
    button->setObjectName(name);
    button->setGeometry(TwipsRect(left, top, width, height));
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QColor& colour, qreal pointSize)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    // Messages come from callers and may hold characters such as "<"; plain text keeps them from
    // being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TranslucentBackground);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(pointSize);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

QWidget* DialogParent()
{
    // The new dialog belongs to the active window, unless that window is itself one of these
    // dialogs: a child is deleted with its parent, so closing the first dialog would take the
    // second with it.
    QWidget* active = QApplication::activeWindow();
    return qobject_cast<frmErrorMessage*>(active) ? nullptr : active;
}

void CentreOnScreen(QWidget* window)
{
    // Without a parent the primary screen is used; with no screen at all the window stays where it
    // is.
    QScreen* screen = window->parentWidget() ? window->parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

QPointer<frmErrorMessage>& ModelessDialog()
{
    // The guarded pointer turns null by itself when the dialog is deleted on close, so callers
    // need only test it.
    static QPointer<frmErrorMessage> dialog;
    return dialog;
}

// Shows a dialog modally and removes it afterwards (unless something else
// already did, for example a fatal close of every window).
void ExecAndUnload(frmErrorMessage* raw)
{
    // The guard becomes null if the dialog is destroyed while exec runs, and deleting a null
    // pointer does nothing. The raw pointer must not be used after exec.
    QPointer<frmErrorMessage> dialog(raw);
    dialog->exec();
    delete dialog.data();
}

} // namespace

QString SupportNoteText()
{
    return QStringLiteral("Please report this error to technical support by copying and pasting the text in the "
                          "box above into an email and sending it to ")
           + SupportEmailAddress() + QStringLiteral(".  We apologize for the inconvenience.");
}

frmErrorMessage::frmErrorMessage(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmErrorMessage"));
    // The controls must exist before Form_Load, which styles the buttons and gives the background
    // label its picture.
    BuildControls();
    Form_Load();
}

// Undoes the abmContainerSubclass call made in Form_Load.
frmErrorMessage::~frmErrorMessage() { abmContainerUnsubclass(this); }

void frmErrorMessage::BuildControls()
{
    setWindowTitle(QStringLiteral("Velmora"));
    setFixedSize(TwipsToPixels(6480), TwipsToPixels(6465));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kBackColour);
    setPalette(palette);

    // Created first because later siblings stack above earlier ones, which keeps the picture
    // beneath everything else.
    imgBG = new QLabel(this);
    imgBG->setObjectName(QStringLiteral("imgBG"));
    // Far larger than the dialog, which clips it. The picture therefore still covers the window
    // whatever height FitQuestion chooses.
    imgBG->setGeometry(TwipsRect(60, 60, 15360, 11520));
    imgBG->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Shape1 = new BorderShape(this, QColor(255, 0, 0), 4);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(TwipsRect(30, 30, 6435, 6420));

    imgError = new QLabel(this);
    imgError->setObjectName(QStringLiteral("imgError"));
    imgError->setGeometry(TwipsRect(240, 240, 900, 900));
    imgError->setScaledContents(true);

    lblTitle = MakeLabel(this, QStringLiteral("lblTitle"), QString::fromLatin1(kErrorDialogTitle),
                         QColor(255, 255, 0), 15.75);
    lblTitle->setGeometry(TwipsRect(1380, 240, 4935, 1035));

    lblMessage = MakeLabel(this, QStringLiteral("lblMessage"), QString::fromLatin1(kErrorDialogMessage),
                           QApplication::palette().color(QPalette::HighlightedText), 9);
    // This height reaches down behind txtError, which is created later and so covers the lower
    // part. The full height is used when no error text is shown.
    lblMessage->setGeometry(TwipsRect(240, 1380, 6015, 3615));

    txtError = new QTextEdit(this);
    txtError->setObjectName(QStringLiteral("txtError"));
    txtError->setGeometry(TwipsRect(180, 2820, 6135, 1995));
    txtError->setReadOnly(true);
    txtError->setAcceptRichText(false);
    txtError->setLineWrapMode(QTextEdit::WidgetWidth);
    QFont boxFont(QStringLiteral("Arial"));
    boxFont.setPointSize(9);
    txtError->setFont(boxFont);

    lblCutAndPaste = MakeLabel(this, QStringLiteral("lblCutAndPaste"), SupportNoteText(), QColor(0, 255, 255), 9);
    lblCutAndPaste->setGeometry(TwipsRect(240, 4920, 6015, 675));

    for (QLabel* label : {lblTitle, lblMessage, lblCutAndPaste})
        m_plates.push_back(new TextPlate(this, label));

    cmdCopy = new SkinnedButton(this);
    SetButtonFrame(cmdCopy, QStringLiteral("cmdCopy"), 180, 5820, 1815, 495);
    cmdYes = new SkinnedButton(this);
    // Yes overlaps the right end of the Copy button (180 + 1815 = 1995, beyond 1860). This works
    // because the fill methods never show both at once.
    SetButtonFrame(cmdYes, QStringLiteral("cmdYes"), 1860, 5820, 1215, 495);
    cmdNo = new SkinnedButton(this);
    SetButtonFrame(cmdNo, QStringLiteral("cmdNo"), 3420, 5820, 1215, 495);
    cmdOK = new SkinnedButton(this);
    SetButtonFrame(cmdOK, QStringLiteral("cmdOK"), 5100, 5820, 1215, 495);

    connect(cmdCopy, &QAbstractButton::clicked, this, &frmErrorMessage::cmdCopy_Click);
    connect(cmdYes, &QAbstractButton::clicked, this, &frmErrorMessage::cmdYes_Click);
    connect(cmdNo, &QAbstractButton::clicked, this, &frmErrorMessage::cmdNo_Click);
    connect(cmdOK, &QAbstractButton::clicked, this, &frmErrorMessage::cmdOK_Click);

    // The form sees the keys before its controls do.
    for (QWidget* child : {static_cast<QWidget*>(txtError), static_cast<QWidget*>(cmdCopy),
                           static_cast<QWidget*>(cmdYes), static_cast<QWidget*>(cmdNo), static_cast<QWidget*>(cmdOK)})
        child->installEventFilter(this);
    // The text box's viewport is a widget of its own and receives its events separately, so it
    // needs its own filter.
    txtError->viewport()->installEventFilter(this);

    // Comes last because it touches every control created above, the plates included.
    ResetToDesign();
}

void frmErrorMessage::Form_Load()
{
    abmContainerSubclass(this);
    FormatButton(this, cmdOK, QStringLiteral("OK"), 0, 0);
    FormatButton(this, cmdCopy, QStringLiteral("Copy Error Text"), 0, 0);
    FormatButton(this, cmdYes, QStringLiteral("Yes"), 0, 0);
    FormatButton(this, cmdNo, QStringLiteral("No"), 0, 0);
    LoadBackground();
    // The plates were already laid while the controls were built, but no background was loaded
    // then to measure against.
    LayTextPlates();
    // Each new dialog starts the shared answer at No, so a question that ends without Yes counts
    // as No.
    gintQuestionAnswer = kAnswerNo;
}

// Undoes whatever an earlier fill changed, including the sizes set by FitList and FitQuestion, so
// that a visible dialog can be filled again. FillMessage relies on this state, since empty
// arguments leave the current texts standing.
void frmErrorMessage::ResetToDesign()
{
    setFixedSize(TwipsToPixels(6480), TwipsToPixels(6465));
    Shape1->setGeometry(TwipsRect(30, 30, 6435, 6420));
    lblMessage->setGeometry(TwipsRect(240, 1380, 6015, 3615));
    txtError->setGeometry(TwipsRect(180, 2820, 6135, 1995));
    cmdYes->move(TwipsToPixels(1860), TwipsToPixels(5820));
    cmdNo->move(TwipsToPixels(3420), TwipsToPixels(5820));
    setWindowTitle(QStringLiteral("Velmora"));
    lblTitle->setText(QString::fromLatin1(kErrorDialogTitle));
    lblMessage->setText(QString::fromLatin1(kErrorDialogMessage));
    SetErrorPicture(0);
    txtError->clear();
    txtError->setVisible(true);
    lblCutAndPaste->setVisible(false);
    cmdCopy->setVisible(true);
    cmdYes->setVisible(false);
    cmdNo->setVisible(false);
    cmdOK->setVisible(true);
    cmdOK->setFocus();
    LayTextPlates();
}

// This member hides the free function of the same name, so the call inside needs the leading "::".
void frmErrorMessage::FormatButton(QWidget* FormHwnd, QWidget* hwnd, const QString& sCaption, int shape,
                                   int ButtonType, bool SubClass, int FontSize)
{
    // The Configurator's dialog takes the shared look; the player's never
    // sends the text shadow and colours.
    ::FormatButton(FormHwnd, hwnd, sCaption, shape, ButtonType, SubClass, FontSize,
                   IsConfigurator() ? ButtonTextEffect::ProgramDefault : ButtonTextEffect::Plain);
}

void frmErrorMessage::LoadBackground()
{
    // Stays empty when the built-in background is used, so it names a file only if that file was
    // really loaded.
    m_backgroundFile.clear();
    // The Configurator does not load the player's settings; it reads the
    // active skin's name from the settings store.
    QString skin = gstrActiveSkin.trimmed();
    if (skin.isEmpty())
        skin = ReadSettingQuietly(QStringLiteral("ActiveSkin")).trimmed();
    // A missing or unsuitable skin name skips the file search and ends at the built-in background.
    if (IsSinglePathComponent(skin)) {
        const QDir skinFolder(QDir(ProgramFolder()).filePath(QStringLiteral("Skins/") + skin));
        // The order matters: the first of these that loads wins, and a file that exists but cannot
        // be read lets the next one be tried.
        for (const char* name : {"Background.bmp", "Background.jpg", "Background.gif"}) {
            const QString path = skinFolder.filePath(QString::fromLatin1(name));
            const QPixmap picture = LoadPicture(path);
            if (!picture.isNull()) {
                imgBG->setPixmap(TiledBackground(picture, imgBG->size()));
                m_backgroundFile = path;
                return;
            }
        }
    }
    imgBG->setPixmap(BuiltInBackground(imgBG->size()));
}

void frmErrorMessage::SetErrorPicture(int kind)
{
    m_errorPictureFile.clear();
    // The kind is recorded even when its file is missing; the file name is recorded only after a
    // successful load.
    m_errorPictureKind = kind;
    const QString name = PictureFileName(kind);
    if (!name.isEmpty()) {
        const QString path = QDir(ProgramFolder()).filePath(QStringLiteral("Images/") + name);
        const QPixmap picture = LoadPicture(path);
        if (!picture.isNull()) {
            imgError->setPixmap(picture);
            m_errorPictureFile = path;
            return;
        }
    }
    // No file: the standard picture of that kind stands in.
    imgError->setPixmap(style()->standardIcon(StandInPicture(kind)).pixmap(imgError->size()));
}

// Chooses between three layouts: a module name makes an error report, details without a module
// make a list, and neither leaves a plain message. When both are given the report wins and the
// details are not shown. Expects a dialog in its design state.
void frmErrorMessage::FillMessage(const ErrorMessageArgs& args)
{
    if (!args.message.isEmpty())
        lblMessage->setText(args.message);
    if (!args.title.isEmpty()) {
        lblTitle->setText(args.title);
        setWindowTitle(args.title);
    }
    // Any other icon number keeps the picture already there, which in the design state is the
    // warning.
    if (args.icon == 1 || args.icon == 2)
        SetErrorPicture(args.icon);

    const bool report = !args.module.isEmpty();
    const bool list = !report && !args.details.isEmpty();
    if (report) {
        const ErrorReportFacts facts = CurrentErrorReportFacts();
        txtError->setPlainText(BuildErrorReportText(facts, args.module, args.procedure, args.number,
                                                    args.description, args.codeLine));
        // Setting plain text replaces the whole document with its formatting, so the labels can
        // only be made bold afterwards.
        for (const QString& label : ErrorReportLabels(facts.configurator))
            BoldErrorLabel(label);
        lblCutAndPaste->setText(SupportNoteText());
    } else if (list) {
        // Measures the message, so it must run after the message text has been set.
        FitList();
        txtError->setPlainText(args.details);
    }
    txtError->setVisible(report || list);
    lblCutAndPaste->setVisible(report);
    cmdCopy->setVisible(report || list);
    cmdYes->setVisible(false);
    cmdNo->setVisible(false);
    cmdOK->setVisible(true);
    cmdOK->setFocus();
    // Runs last because the plates follow the final text, position and visibility of their labels.
    LayTextPlates();
}

void frmErrorMessage::FillQuestion(const QString& message, const QString& title)
{
    if (!message.isEmpty())
        lblMessage->setText(message);
    if (!title.isEmpty()) {
        lblTitle->setText(title);
        setWindowTitle(title);
    }
    SetErrorPicture(3);
    txtError->setVisible(false);
    lblCutAndPaste->setVisible(false);
    cmdCopy->setVisible(false);
    cmdOK->setVisible(false);
    cmdYes->setVisible(true);
    cmdNo->setVisible(true);
    cmdYes->setFocus();
    // Needs the final message text, and must come before the plates because it resizes the message
    // label.
    FitQuestion();
    LayTextPlates();
}

void frmErrorMessage::FitList()
{
    // The message stands whole above the list, and the list takes the room
    // from there down to the buttons: however long, it is read by scrolling.
    const int gap = TwipsToPixels(60);
    // Ends a little above the buttons, whose top is at 5820.
    const int bottom = TwipsToPixels(5700);
    const int lowest = bottom - TwipsToPixels(1200); // the list keeps a few lines at least
    const int text = QFontMetrics(lblMessage->font())
                         .boundingRect(QRect(0, 0, lblMessage->width(), 100000),
                                       int(lblMessage->alignment()) | Qt::TextWordWrap, lblMessage->text())
                         .height();
    // At 15 twips to the pixel the message starts at 92, the gap is 4, bottom is 380 and lowest is
    // 300. A text 30 high gives top 126, a label 30 high and a list of 254. A text 400 high is
    // held at top 300, which leaves the list 80.
    const int top = std::min(lblMessage->y() + std::max(text, 1) + gap, lowest);
    lblMessage->resize(lblMessage->width(), top - gap - lblMessage->y());
    txtError->setGeometry(txtError->x(), top, txtError->width(), bottom - top);
}

void frmErrorMessage::FitQuestion()
{
    // A question has no error text: the box closes up under its message
    // instead of standing mostly empty.
    const int gap = TwipsToPixels(300);
    const int text = QFontMetrics(lblMessage->font())
                         .boundingRect(QRect(0, 0, lblMessage->width(), 100000),
                                       int(lblMessage->alignment()) | Qt::TextWordWrap, lblMessage->text())
                         .height();
    const int design = TwipsToPixels(3615);
    lblMessage->resize(lblMessage->width(), std::min(std::max(text, 1), design));
    // QRect's bottom() is the last row inside the rectangle, hence the + 1. At 15 twips to the
    // pixel a label at 92 that is 30 high has bottom 121, and with a gap of 20 the buttons start
    // at 142.
    const int buttonsTop = lblMessage->geometry().bottom() + 1 + gap;
    for (SkinnedButton* button : {cmdYes, cmdNo})
        button->move(button->x(), buttonsTop);
    const int height = std::min(buttonsTop + cmdYes->height() + gap, TwipsToPixels(6465));
    setFixedSize(width(), height);
    // 45 twips is the design difference between dialog and frame height (6465 - 6420), so the red
    // frame keeps its distance from the lower edge.
    Shape1->resize(Shape1->width(), height - TwipsToPixels(45));
}

// Gives each label a plate sized to its drawn text and coloured for the worst spot of the picture
// behind it. Must be called again after a change to the background or to a label's text, place or
// visibility.
void frmErrorMessage::LayTextPlates()
{
    constexpr int kPadX = 6, kPadY = 2;
    const QImage behind = imgBG->pixmap().toImage();
    for (TextPlate* plate : m_plates) {
        const QLabel* label = plate->Label();
        const QRect text = DrawnTextRect(*label).translated(label->pos());
        // The padding is clipped to the dialog, so a plate never reaches past its edge.
        const QRect area = text.adjusted(-kPadX, -kPadY, kPadX, kPadY) & rect();
        const QColor colour = label->palette().color(label->foregroundRole());
        // The area is in dialog coordinates while the picture starts at imgBG's corner, so it is
        // shifted before the pixels are read.
        const QColor under = PlateUnderText(
            colour, HardestBackground(behind, area.translated(-imgBG->pos()), IsLightText(colour)));
        plate->setGeometry(area);
        plate->SetColour(under);
        // isVisibleTo asks whether the label would show once the dialog does; isVisible would be
        // false for every label here before the dialog is first shown.
        plate->setVisible(label->isVisibleTo(this) && !label->text().isEmpty() && under.alpha() > 0);
    }
}

void frmErrorMessage::BoldErrorLabel(const QString& label) { ::BoldErrorLabel(txtError, label); }

void frmErrorMessage::cmdCopy_Click()
{
    QGuiApplication::clipboard()->setText(txtError->toPlainText());
    QMessageBox::information(this, QStringLiteral("Velmora"), QString::fromLatin1(kErrorTextCopiedNotice),
                             QMessageBox::Ok);
}

void frmErrorMessage::cmdOK_Click() { Unload(); }

void frmErrorMessage::cmdYes_Click()
{
    // Set before Unload, because AskQuestionDialog reads the answer once the modal loop has ended
    // and does not look at the dialog's result code.
    gintQuestionAnswer = kAnswerYes;
    Unload();
}

void frmErrorMessage::cmdNo_Click()
{
    gintQuestionAnswer = kAnswerNo;
    if (IsConfigurator() && gblnStartingUp) {
        // The question came up over the splash; bring it back.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String("frmSplash"))
                window->show();
    }
    Unload();
}

void frmErrorMessage::Unload()
{
    // A dialog shown beside the window goes away once its handler is done;
    // a modal one returns to its caller, who removes it.
    if (testAttribute(Qt::WA_DeleteOnClose))
        close();
    else
        done(QDialog::Accepted);
}

// Returns true only for the two Enter keys, which tells eventFilter to stop the event before the
// focused control sees it.
bool frmErrorMessage::HandleKey(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        cmdOK_Click();
        return true;
    }
    return false;
}

bool frmErrorMessage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && HandleKey(static_cast<QKeyEvent*>(event)))
        return true;
    // Other keys go on to the control, so the text box can still be scrolled and its text selected
    // from the keyboard.
    return QDialog::eventFilter(watched, event);
}

void frmErrorMessage::keyPressEvent(QKeyEvent* event)
{
    // Enter acts as OK; every other key (Escape too) is ignored.
    HandleKey(event);
    // The base class is deliberately not called: QDialog's own handler would close the dialog on
    // Escape.
    event->accept();
}

// ---------------------------------------------------------------------------

void ShowErrorDialog(const ErrorMessageArgs& args)
{
    // A fatal report ends the program when the presenter returns, so it is
    // always read before that, even where reports are shown beside the window.
    const bool modal = args.modal || args.fatal;
    if (modal) {
        auto* dialog = new frmErrorMessage(DialogParent());
        dialog->FillMessage(args);
        CentreOnScreen(dialog);
        // Returns only after the dialog has been closed and deleted.
        ExecAndUnload(dialog);
        return;
    }

    QPointer<frmErrorMessage>& open = ModelessDialog();
    if (open && open->isVisible()) {
        // The earlier report is still on screen, so its texts and sizes are cleared before the new
        // one is filled in. The dialog keeps its position.
        open->ResetToDesign();
    } else {
        open = new frmErrorMessage(DialogParent());
        // Makes Unload close the dialog rather than end a modal loop, and has Qt delete it
        // afterwards, which also clears the remembered pointer.
        open->setAttribute(Qt::WA_DeleteOnClose);
        CentreOnScreen(open);
    }
    open->FillMessage(args);
    open->show();
    open->raise();
    // Paints at once instead of waiting for the event loop, so the report can be read even if the
    // caller carries on working.
    open->repaint();
}

int AskQuestionDialog(const QString& message, const QString& title, const QuestionStillAsked& stillAsked)
{
    auto* dialog = new frmErrorMessage(DialogParent());
    dialog->FillQuestion(message, title);
    CentreOnScreen(dialog);
    // Lives on the stack for the length of the call, so the polling ends with it.
    QTimer check;
    // An empty function means there is no condition to watch, and the question waits for the user.
    if (stillAsked) {
        // Answered No for the patron once the question no longer holds.
        dialog->setProperty(kClosesByItselfProperty, true);
        check.setInterval(kQuestionCheckMs);
        // The dialog is the connection's context object, so the lambda cannot run after the dialog
        // is gone. Capturing stillAsked by reference is enough because ExecAndUnload returns
        // before this function does.
        QObject::connect(&check, &QTimer::timeout, dialog, [dialog, &stillAsked] {
            if (!stillAsked())
                dialog->cmdNo_Click();
        });
        check.start();
    }
    ExecAndUnload(dialog);
    // Only an explicit Yes counts; whatever else the global holds is returned as No.
    return gintQuestionAnswer == kAnswerYes ? kAnswerYes : kAnswerNo;
}

// Until this has run, the presenters set here do not lead to this dialog.
void InstallErrorDialog()
{
    SetErrorPresenter(ShowErrorDialog);
    SetQuestionPresenter(AskQuestionDialog);
}

frmErrorMessage* OpenModelessErrorDialog()
{
    // The caller gets a borrowed pointer, or null when no modeless dialog is visible. The dialog
    // deletes itself on close, so the pointer should not be kept.
    const QPointer<frmErrorMessage>& open = ModelessDialog();
    return open && open->isVisible() ? open.data() : nullptr;
}

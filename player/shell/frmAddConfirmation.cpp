/*
 * Shows a message window that blocks its caller until a click or about two seconds have passed.
 * ShowAddConfirmation builds the window on the stack and either hands it to an installed presenter
 * or shows it and waits in a local event loop. Clicks and the timer both end in done(), whose
 * finished() signal releases that loop.
 */
#include "player/shell/frmAddConfirmation.h"

#include "platform/Twips.h"
#include "player/base/ShellWidgets.h"
#include "skins/SkinPaths.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

namespace {

// Returned by reference, so that the scoped presenter can swap the stored function in place.
std::function<void(frmAddConfirmation&)>& Presenter()
{
    static std::function<void(frmAddConfirmation&)> presenter;
    return presenter;
}

QFont MessageFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(11.25);
    font.setBold(true);
    return font;
}

} // namespace

frmAddConfirmation::frmAddConfirmation(const QString& message, QWidget* parent)
    : ScreenBase(parent, 0, 0, Qt::Window | Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName(QStringLiteral("frmAddConfirmation"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(TwipsToPixels(4575), TwipsToPixels(1800));
    setStyleSheet(QStringLiteral("frmAddConfirmation { background: white; }"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    Shape1 = new QWidget(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    // The right and bottom edges, 4545 and 1770, become a width of 4515 and a height of 1740.
    Shape1->setGeometry(TwipsRect(30, 30, 4545 - 30, 1770 - 30));
    Shape1->setStyleSheet(QStringLiteral("#Shape1 { border: 4px solid #0000FF; background: transparent; }"));
    Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);

    Image1 = new ClickLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(TwipsRect(300, 300, 930, 1230));
    Image1->setScaledContents(true);
    Image1->setPixmap(QPixmap(SkinFile(QStringLiteral("Logo.gif"))));

    // Created before lblMessage and set 15 twips right and down, so this black copy lies beneath
    // the red text as its shadow.
    lblMessage2 = new QLabel(this);
    lblMessage2->setObjectName(QStringLiteral("lblMessage2"));
    lblMessage2->setGeometry(TwipsRect(1395, 495, 3075, 1080));
    lblMessage = new ClickLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setGeometry(TwipsRect(1380, 480, 3075, 1080));
    for (QLabel* label : {static_cast<QLabel*>(lblMessage), lblMessage2}) {
        label->setText(message);
        // Markup characters in the message appear as typed.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(MessageFont());
    }
    lblMessage->setStyleSheet(QStringLiteral("color: #FF0000; background: transparent;"));
    lblMessage2->setStyleSheet(QStringLiteral("color: #000000; background: transparent;"));

    connect(Image1, &ClickLabel::clicked, this, &frmAddConfirmation::Form_Click);
    connect(lblMessage, &ClickLabel::clicked, this, &frmAddConfirmation::Form_Click);

    // The countdown starts at construction, not when the window is shown.
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmAddConfirmation::Timer1_Timer);
    Timer1->start();

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void frmAddConfirmation::Timer1_Timer()
{
    ++ticks_;
    // The first tick, at one second, only counts; the second closes the window.
    if (ticks_ > 1)
        done(Accepted);
}

void frmAddConfirmation::Form_Click()
{
    done(Accepted);
}

void frmAddConfirmation::done(int result)
{
    // A zero result_ means still open. A click after the timeout, or a second click, stops here,
    // so finished() is emitted once.
    if (result_ != 0)
        return;
    result_ = result;
    Timer1->stop();
    hide();
    emit finished();
}

void frmAddConfirmation::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Form_Click();
}

void ShowAddConfirmation(const QString& message)
{
    frmAddConfirmation window(message);
    if (Presenter())
        Presenter()(window);
    else {
        // Modal: the rest of the program waits until it closes.
        QEventLoop wait;
        QObject::connect(&window, &frmAddConfirmation::finished, &wait, &QEventLoop::quit);
        window.show();
        // A quit sent before exec() is lost, so entering the loop with the window already closed
        // would wait forever.
        if (window.result() == 0)
            wait.exec();
    }
}

// The previous presenter is kept for the destructor to put back, so nested scopes must end in
// reverse order of their creation.
ScopedAddConfirmationPresenter::ScopedAddConfirmationPresenter(std::function<void(frmAddConfirmation&)> presenter)
    : m_previous(std::move(Presenter()))
{
    Presenter() = std::move(presenter);
}

ScopedAddConfirmationPresenter::~ScopedAddConfirmationPresenter()
{
    Presenter() = std::move(m_previous);
}

/*
 * Builds a fixed-size help window whose text pane shows local pages, and decides itself where each
 * clicked link goes. The constructor creates and connects the controls, centres the window and
 * then runs Form_Load, which takes the home page from gblnMainHelpPage and shows it. Home and
 * links to other local pages pass through Navigate, which tests that the file exists first. Back
 * relies on the history the pane keeps.
 */
#include "common/frmHelp.h"

#include "common/FormatButton.h"
#include "common/OpenWebPage.h"
#include "common/ProgramContext.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "platform/Twips.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>

QString HelpPagePath(bool mainPage)
{
    return QDir(ProgramFolder()).filePath(QString::fromLatin1(mainPage ? kMainHelpPage : kSecondHelpPage));
}

frmHelp::frmHelp(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Velmora - Help"));
    setFixedSize(TwipsToPixels(11610), TwipsToPixels(7155));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(palette);

    cmdBack = new SkinnedButton(this);
    cmdBack->setObjectName(QStringLiteral("cmdBack"));
    cmdBack->setGeometry(TwipsRect(120, 120, 1095, 435));
    cmdHome = new SkinnedButton(this);
    cmdHome->setObjectName(QStringLiteral("cmdHome"));
    cmdHome->setGeometry(TwipsRect(1380, 120, 1095, 435));
    WebBrowser1 = new QTextBrowser(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setGeometry(TwipsRect(120, 660, 11355, 5775));
    // With this off the pane only emits anchorClicked; otherwise it would also follow the link
    // itself, past the choices made in WebBrowser1_AnchorClicked.
    WebBrowser1->setOpenLinks(false);
    cmdClose = new SkinnedButton(this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(TwipsRect(5040, 6600, 1575, 435));

    connect(cmdBack, &QAbstractButton::clicked, this, &frmHelp::cmdBack_Click);
    connect(cmdHome, &QAbstractButton::clicked, this, &frmHelp::cmdHome_Click);
    connect(cmdClose, &QAbstractButton::clicked, this, &frmHelp::cmdClose_Click);
    connect(WebBrowser1, &QTextBrowser::anchorClicked, this, &frmHelp::WebBrowser1_AnchorClicked);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    // Comes last because it formats the buttons and loads a page into the pane created above.
    Form_Load();
}

frmHelp::~frmHelp() { abmContainerUnsubclass(this); }

void frmHelp::Form_Load()
{
    abmContainerSubclass(this);
    FormatButton(this, cmdClose, QStringLiteral("Close"));
    FormatButton(this, cmdBack, QStringLiteral("Back"));
    FormatButton(this, cmdHome, QStringLiteral("Home"));
    // The flag is read once, so changing it later does not alter where Home leads in a window
    // already built.
    m_home = QUrl::fromLocalFile(HelpPagePath(gblnMainHelpPage));
    Navigate(m_home);
}

void frmHelp::Navigate(const QUrl& url)
{
    // toLocalFile leaves out the fragment, so a link to a place inside a page is tested by the
    // page's file alone. A missing file gives a message in the pane, and source() stays at the
    // page before it.
    if (url.isLocalFile() && !QFileInfo(url.toLocalFile()).isFile()) {
        WebBrowser1->setPlainText(QStringLiteral("The help page cannot be found:\n") + url.toLocalFile());
        return;
    }
    WebBrowser1->setSource(url);
}

void frmHelp::WebBrowser1_AnchorClicked(const QUrl& url)
{
    // Web addresses go to the desktop's browser; pages and anchors of the
    // program folder stay here; anything else is not followed.
    if (IsWebAddress(url)) {
        OpenWebAddress(url.toString());
        return;
    }
    // A relative link is resolved against the page shown: "b.html" on "/help/a.html" gives
    // "/help/b.html".
    const QUrl target = WebBrowser1->source().resolved(url);
    if (!target.isLocalFile())
        return;
    // Comparing without fragments tells a jump inside the page from a change of page; the jump
    // only scrolls.
    const QUrl current = WebBrowser1->source().adjusted(QUrl::RemoveFragment);
    if (target.adjusted(QUrl::RemoveFragment) == current && target.hasFragment())
        WebBrowser1->scrollToAnchor(target.fragment());
    else
        Navigate(target);
}

void frmHelp::cmdHome_Click() { Navigate(m_home); }

void frmHelp::cmdBack_Click()
{
    if (WebBrowser1->isBackwardAvailable())
        WebBrowser1->backward();
}

void frmHelp::cmdClose_Click() { close(); }

#include "player/search/frmSearch.h"

#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "platform/Twips.h"
#include "player/search/KeyboardModes.h"
#include "player/search/SearchState.h"
#include "player/shell/ScreenRegistry.h"
#include "player/shell/ShellWidgets.h"
#include "player/shell/modMDIHost.h"
#include "player/startup/Inactivity.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

VELMORA_REGISTER_SCREEN(frmSearch);

namespace {

constexpr int kKeyCount = 36;
constexpr int kKeysPerRow = 10;
constexpr int kKeyWidth = 1185;
constexpr int kKeyHeight = 900;
constexpr int kKeyGap = 90;
constexpr int kKeysLeft = 360;
constexpr int kKeysTop = 2400;

QRect KeyRect(int row, int column, int span = 1)
{
    return QRect(kKeysLeft + column * (kKeyWidth + kKeyGap), kKeysTop + row * (kKeyHeight + kKeyGap),
                 kKeyWidth * span + kKeyGap * (span - 1), kKeyHeight);
}

} // namespace

QString KeyboardKeyCaption(int index)
{
    if (index < 26)
        return QString(QChar(u'A' + index));
    return QString(QChar(u'0' + (index - 26)));
}

frmSearch::frmSearch(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSearch"));
    resize(TwipsRect(0, 0, kScreenHostWidthTwips, kScreenHostHeightTwips).size());
    setAutoFillBackground(true);
    QPalette look = palette();
    look.setColor(QPalette::Window, QColor(12, 20, 48));
    setPalette(look);

    lblHeader2 = new QLabel(this);
    lblHeader2->setObjectName(QStringLiteral("lblHeader2"));
    lblHeader2->setGeometry(TwipsRect(375, 375, 12600, 600));
    lblHeader = new QLabel(this);
    lblHeader->setObjectName(QStringLiteral("lblHeader"));
    lblHeader->setGeometry(TwipsRect(360, 360, 12600, 600));
    for (QLabel* label : {lblHeader2, lblHeader}) {
        label->setTextFormat(Qt::PlainText);
        QFont font(QStringLiteral("Arial"), 16, QFont::Bold);
        label->setFont(font);
    }
    lblHeader2->setStyleSheet(QStringLiteral("color: black"));
    lblHeader->setStyleSheet(QStringLiteral("color: white"));

    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setGeometry(TwipsRect(360, 1200, 12600, 840));
    txtSearch->setFont(QFont(QStringLiteral("Arial"), 22, QFont::Bold));
    txtSearch->setFocusPolicy(Qt::NoFocus);

    for (int i = 0; i < kKeyCount; ++i) {
        const int row = i < 30 ? i / kKeysPerRow : 3;
        const int column = i < 30 ? i % kKeysPerRow : i - 30;
        SkinnedButton* key = MakeButton(this, QStringLiteral("cmdKey"), KeyboardKeyCaption(i), KeyRect(row, column));
        key->setProperty("Index", i);
        connect(key, &SkinnedButton::clicked, this, [this, i] { cmdKey_Click(i); });
        cmdKey.push_back(key);
    }
    cmdSpace = MakeButton(this, QStringLiteral("cmdSpace"), QStringLiteral("Space"), KeyRect(3, 6, 2));
    cmdBackspace = MakeButton(this, QStringLiteral("cmdBackspace"), QStringLiteral("Back"), KeyRect(3, 8, 2));
    cmdClear = MakeButton(this, QStringLiteral("cmdClear"), QStringLiteral("Clear"), KeyRect(4, 0, 3));
    cmdCancel = MakeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), KeyRect(4, 4, 2));
    cmdEnter = MakeButton(this, QStringLiteral("cmdEnter"), QStringLiteral("Enter"), KeyRect(4, 7, 3));
    connect(cmdSpace, &SkinnedButton::clicked, this, &frmSearch::cmdSpace_Click);
    connect(cmdBackspace, &SkinnedButton::clicked, this, &frmSearch::cmdBackspace_Click);
    connect(cmdClear, &SkinnedButton::clicked, this, &frmSearch::cmdClear_Click);
    connect(cmdEnter, &SkinnedButton::clicked, this, &frmSearch::cmdEnter_Click);
    connect(cmdCancel, &SkinnedButton::clicked, this, &frmSearch::cmdCancel_Click);
    hide();
}

void frmSearch::PrepareMode(int mode, const QString& prompt)
{
    gintKeyboardMode = mode;
    txtSearch->clear();
    txtSearch->setEchoMode(mode == 4 ? QLineEdit::Password : QLineEdit::Normal);
    if (!prompt.isEmpty()) {
        lblHeader->setText(prompt);
        lblHeader2->setText(prompt);
    }
    cmdCancel->setVisible(mode != 4 && mode != 1);
    abmSetCaption(cmdEnter, QStringLiteral("Enter"));
}

void frmSearch::Type(const QString& text)
{
    if (txtSearch->echoMode() == QLineEdit::Normal && gintKeyboardMode == 4)
        return; // "INCORRECT PASSWORD" stays until Clear
    txtSearch->setText(txtSearch->text() + text);
    ResetInactivity(false);
}

void frmSearch::cmdKey_Click(int index)
{
    Type(KeyboardKeyCaption(index));
}

void frmSearch::cmdSpace_Click()
{
    Type(QStringLiteral(" "));
}

void frmSearch::cmdBackspace_Click()
{
    QString text = txtSearch->text();
    text.chop(1);
    txtSearch->setText(text);
    ResetInactivity(false);
}

void frmSearch::cmdClear_Click()
{
    if (gintKeyboardMode == 4)
        txtSearch->setEchoMode(QLineEdit::Password);
    txtSearch->clear();
    ResetInactivity(true);
}

void frmSearch::cmdEnter_Click()
{
    switch (gintKeyboardMode) {
    case 4:
        if (txtSearch->echoMode() == QLineEdit::Password && CompletePasswordCheck(txtSearch->text())) {
            EnableMDIHostButtons();
        } else {
            txtSearch->setEchoMode(QLineEdit::Normal);
            txtSearch->setText(QStringLiteral("INCORRECT PASSWORD"));
            cmdClear->show();
            EnableMDIHostButtons();
        }
        break;
    case 5:
        StoreNewOperatorPassword(txtSearch->text());
        break;
    default: break;
    }
    ResetInactivity(false);
}

void frmSearch::cmdCancel_Click()
{
    ResetInactivity(true);
}

void frmSearch::keyReleaseEvent(QKeyEvent* event)
{
    // The keyboard screen takes typed letters itself; they are no credit
    // or transport keys here.
    const QString text = event->text();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        cmdEnter_Click();
    else if (event->key() == Qt::Key_Backspace)
        cmdBackspace_Click();
    else if (!text.isEmpty() && text.at(0).isPrint())
        Type(text.toUpper());
    event->accept();
}

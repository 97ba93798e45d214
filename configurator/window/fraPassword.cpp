/*
 * Builds a frame of two masked entries, two buttons and a status label, and hands the input to the
 * shared password functions. The label has two sources: ShowState derives it from the stored
 * setting when the frame is built or shown, while a click replaces it with the outcome of that
 * change. Both click handlers empty the entries, whatever the outcome.
 */
#include "configurator/window/fraPassword.h"

#include "common/OperatorPassword.h"
#include "common/SettingsStore.h"
#include "platform/SkinnedButton.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QLineEdit>

namespace {

QLineEdit* MaskedEntry(QWidget* parent, const QString& name, int top)
{
    // The parent owns the entry, so nothing here deletes it. Only the top differs between the two
    // entries, 900 and 1380, the same values as their captions, which keeps each pair on one row.
    auto* entry = new QLineEdit(parent);
    entry->setObjectName(name);
    entry->setEchoMode(QLineEdit::Password);
    entry->setGeometry(TwipsRect(2880, top, 3600, 360));
    return entry;
}

} // namespace

fraPassword::fraPassword(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fraPassword"));
    auto* heading = new QLabel(
        QStringLiteral("The operator password guards Options, Power Off and the other protected buttons of Velmora."), this);
    heading->setObjectName(QStringLiteral("lblPasswordHint"));
    heading->setWordWrap(true);
    heading->setGeometry(TwipsRect(120, 120, 7800, 600));

    (new QLabel(QStringLiteral("New Password:"), this))->setGeometry(TwipsRect(120, 900, 2640, 360));
    txtPassword = MaskedEntry(this, QStringLiteral("txtPassword"), 900);
    (new QLabel(QStringLiteral("Confirm Password:"), this))->setGeometry(TwipsRect(120, 1380, 2640, 360));
    txtConfirmPassword = MaskedEntry(this, QStringLiteral("txtConfirmPassword"), 1380);

    cmdSetPassword = new SkinnedButton(QStringLiteral("Set Password"), this);
    cmdSetPassword->setObjectName(QStringLiteral("cmdSetPassword"));
    cmdSetPassword->setGeometry(TwipsRect(2880, 1920, 1680, 480));
    connect(cmdSetPassword, &SkinnedButton::clicked, this, [this] { cmdSetPassword_Click(); });
    cmdClearPassword = new SkinnedButton(QStringLiteral("Clear Password"), this);
    cmdClearPassword->setObjectName(QStringLiteral("cmdClearPassword"));
    cmdClearPassword->setGeometry(TwipsRect(4800, 1920, 1680, 480));
    connect(cmdClearPassword, &SkinnedButton::clicked, this, [this] { cmdClearPassword_Click(); });

    lblPasswordStatus = new QLabel(this);
    lblPasswordStatus->setObjectName(QStringLiteral("lblPasswordStatus"));
    lblPasswordStatus->setTextFormat(Qt::PlainText);
    lblPasswordStatus->setGeometry(TwipsRect(120, 2640, 7800, 360));
    ShowState();
}

void fraPassword::ShowState()
{
    // The stored setting, not the player's copy in memory: the Configurator
    // never loads that, and the player may have changed the password since.
    lblPasswordStatus->setText(ReadSetting(QStringLiteral("Password")).isEmpty()
                                   ? QStringLiteral("No password is set.")
                                   : QStringLiteral("A password is set."));
}

void fraPassword::showEvent(QShowEvent* event)
{
    // Reading the setting again at each show also replaces the message an earlier click left
    // behind.
    ShowState();
    QWidget::showEvent(event);
}

void fraPassword::cmdSetPassword_Click()
{
    // The texts are passed on before the entries are cleared, and the result is kept so that the
    // message can follow the clearing. Whether the two entries are acceptable is decided in
    // SetOperatorPassword, not here.
    const PasswordChange change = SetOperatorPassword(txtPassword->text(), txtConfirmPassword->text());
    // Never leave the typed password in the window.
    txtPassword->clear();
    txtConfirmPassword->clear();
    lblPasswordStatus->setText(PasswordChangeMessage(change));
}

void fraPassword::cmdClearPassword_Click()
{
    // Clearing the password needs no input, but half-typed text is dropped here too, so it cannot
    // be set by a later click.
    txtPassword->clear();
    txtConfirmPassword->clear();
    lblPasswordStatus->setText(PasswordChangeMessage(ClearOperatorPassword()));
}

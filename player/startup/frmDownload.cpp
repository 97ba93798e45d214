/*
 * Runs an update check in a small frameless window and mirrors its signals there: texts go to the
 * label, percentages to a bar that appears once a download starts. CheckForNewVersion creates,
 * wires and starts the check. Finished hides the window, tells when nothing was fetched, emits
 * Done and then either calls FatalExit or schedules the window's deletion.
 */
#include "player/startup/frmDownload.h"

#include "common/ErrorReport.h"
#include "player/startup/UpdateVersionFile.h"
#include "platform/Twips.h"
#include "platform/WinColor.h"

#include <QLabel>
#include <QProgressBar>

frmDownload::frmDownload(QWidget* parent) : ScreenBase(parent, 6000, 1500, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmDownload"));
    setStyleSheet(QStringLiteral("background: %1;").arg(FromWinColor(0x404040).name()));
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setTextFormat(Qt::PlainText);
    lblStatus->setWordWrap(true);
    lblStatus->setStyleSheet(QStringLiteral("color: white; font: bold 10pt 'Tahoma';"));
    lblStatus->setGeometry(TwipsRect(240, 180, 5520, 600));
    prgDownload = new QProgressBar(this);
    prgDownload->setObjectName(QStringLiteral("prgDownload"));
    prgDownload->setGeometry(TwipsRect(240, 900, 5520, 300));
    prgDownload->setRange(0, 100);
    prgDownload->hide();
}

void frmDownload::CheckForNewVersion(UpdateCheck::Addresses addresses)
{
    // m_check is not reset, so a second call on the same window does nothing.
    if (m_check)
        return;
    m_check = new UpdateCheck(std::move(addresses), this);
    connect(m_check, &UpdateCheck::StatusText, lblStatus, &QLabel::setText);
    connect(m_check, &UpdateCheck::DownloadStarted, this, [this](const QString& text) {
        lblStatus->setText(text);
        prgDownload->show();
    });
    connect(m_check, &UpdateCheck::Progress, this, [this](double percent) { prgDownload->setValue(int(percent)); });
    connect(m_check, &UpdateCheck::Finished, this, &frmDownload::Finished);
    if (parentWidget())
        move((parentWidget()->width() - width()) / 2, (parentWidget()->height() - height()) / 2);
    show();
    raise();
    // Started last, so that a signal sent from within Start already finds its slots connected and
    // the window shown.
    m_check->Start();
}

void frmDownload::Finished(UpdateCheck::Outcome outcome)
{
    hide();
    if (outcome == UpdateCheck::Outcome::NothingNew || outcome == UpdateCheck::Outcome::NotSetUp)
        ShowErrorMessage({.message = outcome == UpdateCheck::Outcome::NotSetUp
                                         ? QString::fromLatin1(kUpdateCheckNotSetUp)
                                         : QStringLiteral("No new updates are currently available."),
                          .icon = MessageIcon::Information,
                          .title = QStringLiteral("Velmora"),
                          .fatal = false});
    emit Done(outcome);
    if (outcome == UpdateCheck::Outcome::QuitToInstall) {
        FatalExit(0);
        return;
    }
    // Deferred because this slot runs inside a signal of m_check, a child of the window; deleting
    // at once would destroy the sender in the middle of its emission.
    deleteLater();
}

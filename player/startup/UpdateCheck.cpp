/*
 * Runs the update check as a chain of network replies and questions. Start fetches the version
 * file, trying again until an answer, the last try or the deadline; a newer version leads to the
 * download question, the folder choice and the archive download. The archive goes through a
 * QSaveFile, so it gets its final name only after the checks in ArchiveFinished pass. Each path
 * ends in Finish, which emits Finished once per Start. The functions at the end tie these signals
 * to the splash and resume its timer.
 */
#include "player/startup/UpdateCheck.h"

#include "common/ErrorReport.h"
#include "common/PathHelpers.h"
#include "common/ProgramContext.h"
#include "common/SettingsStore.h"
#include "player/base/Prompts.h"
#include "player/startup/UpdateVersionFile.h"
#include "player/startup/frmSplash.h"

#include <QDateTime>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

// The limit is applied while the bytes arrive, so an oversized answer is cut off and not first
// collected whole.
constexpr qint64 kMaxVersionFileBytes = 64 * 1024;
const QString kArchiveFallbackName = QStringLiteral("VelmoraSetup.zip");

// Used on the configured addresses and again on a reply's final address, so a redirect cannot end
// at another scheme such as file or ftp.
bool IsWebAddress(const QUrl& url)
{
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

qint64 NowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

UpdateCheck::Addresses UpdateCheck::AddressesFromSettings()
{
    return {ReadSetting(QStringLiteral("UpdateVersionFileURL")).trimmed(),
            ReadSetting(QStringLiteral("UpdateSetupFileURL")).trimmed()};
}

UpdateCheck::UpdateCheck(Addresses addresses, QObject* parent)
    : QObject(parent), m_addresses(std::move(addresses)), m_network(std::make_unique<QNetworkAccessManager>())
{
}

UpdateCheck::~UpdateCheck()
{
    if (m_reply)
        m_reply->abort();
}

void UpdateCheck::Start()
{
    // Cleared so that Finish can report again when the same object is started a second time.
    m_finished = false;
    m_outcome = Outcome::NothingNew;
    emit StatusText(QStringLiteral("Please Wait...  Checking To See If New Version Is Available..."));
    if (!IsWebAddress(QUrl(m_addresses.versionFile))) {
        // Finished on the next turn of the event loop, as a real check would.
        QTimer::singleShot(0, this, [this] { Finish(Outcome::NotSetUp); });
        return;
    }
    // A setting of zero or less still gives one try.
    m_triesLeft = std::max(1, versionTries);
    m_deadlineMs = NowMs() + totalTimeoutMs;
    FetchVersionFile();
}

void UpdateCheck::FetchVersionFile()
{
    // All tries share one deadline. If the first fails after 4000 of 15000 ms, the next gets a
    // timeout of 11000. The check for zero matters because a transfer timeout of 0 means no
    // timeout at all.
    const qint64 remaining = m_deadlineMs - NowMs();
    if (m_triesLeft <= 0 || remaining <= 0) {
        Finish(Outcome::NothingNew);
        return;
    }
    --m_triesLeft;
    QNetworkRequest request{QUrl(m_addresses.versionFile)};
    request.setTransferTimeout(int(remaining));
    m_reply = m_network->get(request);
    QNetworkReply* reply = m_reply;
    // The abort makes the reply finish with an error, so an oversized answer counts as a failed
    // try and the next one may follow.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kMaxVersionFileBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { VersionFileAnswered(reply); });
}

void UpdateCheck::VersionFileAnswered(QNetworkReply* reply)
{
    // The reply is still emitting its signal here, so it may only be deleted once control is back
    // in the event loop.
    reply->deleteLater();
    QByteArray answer;
    if (reply->error() == QNetworkReply::NoError && IsWebAddress(reply->url()))
        answer = reply->readAll();
    // Only a failed or blank answer is tried again. Text that is not a valid version file goes on
    // to OfferNewVersion and ends as NothingNew.
    if (answer.trimmed().isEmpty()) {
        FetchVersionFile();
        return;
    }
    OfferNewVersion(answer);
}

void UpdateCheck::OfferNewVersion(const QByteArray& answer)
{
    const VersionFileInfo info = ParseVersionFile(answer);
    if (!OffersNewVersion(info, RunningVersionText())) {
        Finish(Outcome::NothingNew);
        return;
    }
    // Kept because the download text and the final question name the version after info is gone.
    m_serverVersion = info.currentVersion;
    if (AskQuestion(NewVersionQuestion(info), QString::fromLatin1(kNewVersionTitle)) != kAnswerYes) {
        Finish(Outcome::Declined);
        return;
    }
    // A cancelled dialog becomes an empty string, so cancelling and choosing nothing both end as
    // Declined.
    const QString folder =
        ChooseFolder(nullptr, {.title = QStringLiteral("Select The Folder To Download The New Setup File To:"),
                               .folder = ProgramFolder(),
                               .filter = QString()})
            .value_or(QString());
    if (folder.isEmpty()) {
        Finish(Outcome::Declined);
        return;
    }
    StartDownload(folder);
}

void UpdateCheck::StartDownload(const QString& chosen)
{
    const QString folder = QualifyPath(chosen);
    const QUrl url(m_addresses.setupFile);
    if (!IsWebAddress(url)) {
        FailDownload(QStringLiteral("No address is set for the setup file."));
        return;
    }
    // Only the path is used, so a query stays out of the file name: "/files/Setup.zip?id=7" gives
    // "Setup.zip".
    QString name = GetFileNameFromURL(url.path());
    if (!IsSafePathComponent(name))
        name = kArchiveFallbackName;
    m_target = QDir(folder).filePath(name);
    // QSaveFile writes to a temporary file beside the target. A file already there stays untouched
    // until commit succeeds.
    m_file = std::make_unique<QSaveFile>(m_target);
    if (!m_file->open(QIODevice::WriteOnly)) {
        // The text must be read before the reset destroys the file object that holds it.
        const QString reason = m_file->errorString();
        m_file.reset();
        FailDownload(QStringLiteral("The setup file cannot be written to ") + folder + QStringLiteral(": ") + reason);
        return;
    }
    m_received = 0;
    m_progress = 0.0;
    m_step = 0.0;
    emit DownloadStarted(DownloadingText(m_serverVersion, folder));

    QNetworkRequest request{url};
    request.setTransferTimeout(downloadTimeoutMs);
    m_reply = m_network->get(request);
    // The size is known only when the headers arrive. Without one the step stays 0 and the bar
    // does not move.
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        m_step = DownloadProgressStep(m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    });
    connect(m_reply, &QNetworkReply::readyRead, this, &UpdateCheck::ArchiveBytesArrived);
    connect(m_reply, &QNetworkReply::finished, this, &UpdateCheck::ArchiveFinished);
}

void UpdateCheck::ArchiveBytesArrived()
{
    if (!m_reply || !m_file)
        return;
    const QByteArray bytes = m_reply->readAll();
    // Tested before the bytes are counted or written, so the file never grows past the limit. The
    // abort leads to ArchiveFinished, which reports the failure.
    if (m_received + bytes.size() > maxArchiveBytes) {
        m_reply->abort();
        return;
    }
    // Chunks are counted rounded up, so progress does not depend on how the network splits the
    // data. Going from 1500 to 2100 bytes moves from 2 chunks to 3, which is one step.
    const qint64 chunksBefore = (m_received + 1023) / 1024;
    m_received += bytes.size();
    if (m_file->write(bytes) != bytes.size()) {
        m_reply->abort();
        return;
    }
    const qint64 chunks = (m_received + 1023) / 1024;
    if (chunks > chunksBefore && m_progress < 100.0) {
        // The cap is needed because the last chunk counts in full: 200000 bytes give a step of
        // 0.512 and 196 chunks, which would add up to 100.352.
        m_progress = std::min(100.0, m_progress + double(chunks - chunksBefore) * m_step);
        emit Progress(m_progress);
    }
}

void UpdateCheck::ArchiveFinished()
{
    QNetworkReply* reply = m_reply;
    if (!reply)
        return;
    reply->deleteLater();
    // Takes in bytes still waiting in the reply, as the size comparison below needs the full
    // count.
    ArchiveBytesArrived();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    QString reason;
    // The order matters: commit is the last condition, so the file gets its final name only when
    // the error, address, status and length checks have all passed.
    if (reply->error() != QNetworkReply::NoError)
        reason = reply->errorString();
    else if (!IsWebAddress(reply->url()))
        reason = QStringLiteral("The server sent the download elsewhere.");
    else if (status != 200)
        reason = QStringLiteral("The server answered with status %1.").arg(status);
    else if (!length.isValid() || length.toLongLong() <= 0)
        reason = QStringLiteral("The server did not say how large the setup file is.");
    else if (length.toLongLong() != m_received)
        reason = QStringLiteral("The setup file arrived incomplete (%1 of %2 bytes).")
                     .arg(m_received)
                     .arg(length.toLongLong());
    else if (!m_file || !m_file->commit())
        reason = QStringLiteral("The setup file could not be saved: ") +
                 (m_file ? m_file->errorString() : QString());
    if (!reason.isEmpty()) {
        FailDownload(reason);
        return;
    }
    m_file.reset();
    const QString folder = QFileInfo(m_target).absolutePath() + QLatin1Char('/');
    emit Progress(100.0);
    const int answer = AskQuestion(DownloadSuccessQuestion(m_serverVersion, folder),
                                   QString::fromLatin1(kDownloadSuccessTitle));
    Finish(answer == kAnswerYes ? Outcome::QuitToInstall : Outcome::InstallDeclined);
}

void UpdateCheck::FailDownload(const QString& reason)
{
    if (m_file) {
        m_file->cancelWriting();
        m_file.reset();
    }
    // Cleared so that DownloadedFile does not name a file that was never saved.
    m_target.clear();
    ReportDownloadFailure(reason);
    Finish(Outcome::DownloadFailed);
}

void UpdateCheck::Finish(Outcome outcome)
{
    // Later calls are ignored, so the first outcome stands. The flag and the outcome are set
    // before the signals, and a receiver that asks LastOutcome gets the right answer.
    if (m_finished)
        return;
    m_finished = true;
    m_outcome = outcome;
    if (outcome == Outcome::NothingNew)
        emit StatusText(QStringLiteral("No new updates are available..."));
    else if (outcome == Outcome::NotSetUp)
        emit StatusText(QString::fromLatin1(kUpdateCheckNotSetUp));
    emit Finished(outcome);
}

void ReportDownloadFailure(const QString& reason)
{
    ShowErrorMessage({.message = QStringLiteral("The new version could not be downloaded.\n\n") + reason,
                      .icon = MessageIcon::Information,
                      .title = QStringLiteral("Velmora"),
                      .fatal = false});
}

void FollowDownloadOnSplash(UpdateCheck& check, frmSplash& splash)
{
    QObject::connect(&check, &UpdateCheck::StatusText, &splash, &frmSplash::SetStatusText);
    QObject::connect(&check, &UpdateCheck::DownloadStarted, &splash, &frmSplash::ShowDownloadStatus);
    // The whole file is in before the install question is asked.
    QObject::connect(&check, &UpdateCheck::Progress, &splash, [&splash](double percent) {
        if (percent >= 100.0)
            splash.EndDownloadStatus();
    });
    // A failed download may end before reaching 100 percent, so the status row is closed here as
    // well.
    QObject::connect(&check, &UpdateCheck::Finished, &splash, [&splash](UpdateCheck::Outcome outcome) {
        if (outcome == UpdateCheck::Outcome::DownloadFailed)
            splash.EndDownloadStatus();
    });
}

void CheckForNewVersionAtStartup(frmSplash& splash)
{
    auto* check = new UpdateCheck(UpdateCheck::AddressesFromSettings(), &splash);
    FollowDownloadOnSplash(*check, splash);
    // The check is deleted later because it is still emitting Finished. FollowDownloadOnSplash
    // connected first, so its handler has closed the status row before the timer starts.
    QObject::connect(check, &UpdateCheck::Finished, &splash, [&splash, check](UpdateCheck::Outcome outcome) {
        check->deleteLater();
        if (outcome == UpdateCheck::Outcome::QuitToInstall) {
            FatalExit(0);
            return;
        }
        splash.Timer1->start();
    });
    check->Start();
}

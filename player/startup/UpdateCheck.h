#pragma once
// The update check: fetches the version file, offers a newer version,
// downloads the setup archive into a folder the operator picks and offers
// to quit so it can be installed. Runs asynchronously with a total time
// limit, so start-up never hangs on an unreachable server; the archive is
// never opened or run.
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;

class UpdateCheck : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        NothingNew,      // no answer, or no newer version
        NotSetUp,        // no update address is configured: nothing was asked
        Declined,        // No to the offer, or no folder chosen
        DownloadFailed,  // reported; no file left behind
        InstallDeclined, // downloaded; No to quitting
        QuitToInstall,   // downloaded; Yes to quitting
    };
    Q_ENUM(Outcome)

    struct Addresses {
        QString versionFile; // UpdateVersionFileURL
        QString setupFile;   // UpdateSetupFileURL
    };
    // The addresses from the settings.
    static Addresses AddressesFromSettings();

    explicit UpdateCheck(Addresses addresses, QObject* parent = nullptr);
    ~UpdateCheck() override;

    int versionTries = 10;
    int totalTimeoutMs = 15000;     // the version file, all tries together
    int downloadTimeoutMs = 600000; // the archive
    qint64 maxArchiveBytes = 512LL * 1024 * 1024;

    void Start();
    Outcome LastOutcome() const { return m_outcome; }
    QString ServerVersion() const { return m_serverVersion; }
    // The file written by a successful download.
    QString DownloadedFile() const { return m_target; }

signals:
    void StatusText(const QString& text);
    void DownloadStarted(const QString& text);
    void Progress(double percent);
    void Finished(UpdateCheck::Outcome outcome);

private:
    void FetchVersionFile();
    void VersionFileAnswered(QNetworkReply* reply);
    void OfferNewVersion(const QByteArray& answer);
    void StartDownload(const QString& folder);
    void ArchiveBytesArrived();
    void ArchiveFinished();
    void FailDownload(const QString& reason);
    void Finish(Outcome outcome);

    Addresses m_addresses;
    std::unique_ptr<QNetworkAccessManager> m_network;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QSaveFile> m_file;
    qint64 m_received = 0;
    double m_progress = 0.0;
    double m_step = 0.0;
    int m_triesLeft = 0;
    qint64 m_deadlineMs = 0;
    QString m_serverVersion;
    QString m_target;
    Outcome m_outcome = Outcome::NothingNew;
    bool m_finished = false;
};

// Reports a failed download (not fatal).
void ReportDownloadFailure(const QString& reason);

class frmSplash;

// The splash's copy of the check, run when AutoCheckNewVersion is on: its
// texts go to the splash's status label, a download shows the splash at
// once, and unless the operator quits to install, the splash's start timer
// runs again so the start-up continues.
void CheckForNewVersionAtStartup(frmSplash& splash);
// The check's texts and its download's status row on the splash.
void FollowDownloadOnSplash(UpdateCheck& check, frmSplash& splash);

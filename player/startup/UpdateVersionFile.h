#pragma once
// What the update check reads and says: the server's version file, the
// version comparison and the texts of its questions.
#include <QByteArray>
#include <QString>

struct VersionFileInfo {
    bool readable = false;   // the answer was a well-formed XML document
    bool hasErrorMsg = false; // the server offers nothing
    QString currentVersion;
    QString releaseDate;
    QString newFeatures;
};

// Reads the version file: any root element with optional ErrorMsg,
// CurrentVersion, ReleaseDate and NewFeatures children. No DTD is
// accepted and answers over 64 KiB are not read.
VersionFileInfo ParseVersionFile(const QByteArray& answer);

// The program's own version, "8.1.0".
QString RunningVersionText();
// True when `server` is a later version than `running`, compared part by
// part as numbers ("10.0.0" is later than "8.1.9"); an empty or
// unreadable server text is never later.
bool IsNewerVersion(const QString& server, const QString& running);
// True when the file offers a version later than the running one.
bool OffersNewVersion(const VersionFileInfo& info, const QString& running);

QString NewVersionQuestion(const VersionFileInfo& info);
inline const char* kNewVersionTitle = "A New Version Of Velmora Is Available!";
// What the check says when no update address is configured.
inline const char* kUpdateCheckNotSetUp = "The update check is not set up: no update address is configured.";
QString DownloadingText(const QString& version, const QString& folder);
QString DownloadSuccessQuestion(const QString& version, const QString& folder);
inline const char* kDownloadSuccessTitle = "Download Successful!";

// The text after the last "/" (the whole address when there is none).
QString GetFileNameFromURL(const QString& address);
// Percent of the progress bar one 1024-byte chunk is worth, to four
// decimals; 0 for an unknown or zero length.
double DownloadProgressStep(qint64 contentLength);

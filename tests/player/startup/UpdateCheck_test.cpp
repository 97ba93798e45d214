/*
 * Runs the update check from start to outcome against an HTTP server inside the test process, so
 * real sockets, files and signals are involved. Each test puts raw replies in `http.answers`,
 * picks with ReportCapture how questions are answered, then calls Run(), which returns the outcome
 * once Finished has fired. Replies and `folder` have to be set before Run(), since they are read
 * while the check is under way. What happened is then read from the captured questions and
 * reports, the server's hit counts and the download folder.
 */
#include "player/startup/UpdateCheck.h"
#include "player/base/Prompts.h"
#include "player/startup/UpdateVersionFile.h"
#include "player/startup/frmDownload.h"
#include "player/startup/frmSplash.h"

#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::ReportCapture;
using testsupport::TempProgramFolder;
using Outcome = UpdateCheck::Outcome;

namespace {

// Answers each path with raw bytes, so a test can leave out headers.
class RawHttpServer : public QObject {
public:
    RawHttpServer()
    {
        // No port is given, so the system picks a free one; Url() reads it back, which works only
        // once listen() has run.
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting sockets, so the queue is
            // emptied each time.
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray request = socket->readAll();
                    // The request line reads "GET /CurrentVersion.xml HTTP/1.1", so the piece at
                    // index 1 is the path. It keeps its leading slash, and the keys of `answers`
                    // and `hits` need one too.
                    const QByteArray path = request.split(' ').value(1);
                    ++hits[path];
                    socket->write(answers.value(path, Status(404, "gone")));
                    // Closes only after the written bytes have gone out; the disconnected signal
                    // then frees the socket.
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString Url(const char* path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(QLatin1String(path));
    }
    // With `withLength` false the client is not told the body's size, and only the closing
    // connection marks its end.
    static QByteArray Status(int status, const QByteArray& body, bool withLength = true)
    {
        QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + " X\r\nConnection: close\r\n";
        if (withLength)
            out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        return out + "\r\n" + body;
    }
    QTcpServer server;
    QHash<QByteArray, QByteArray> answers;
    QHash<QByteArray, int> hits;
};

QByteArray VersionXml(const char* version)
{
    return QByteArray("<Velmora><CurrentVersion>") + version +
           "</CurrentVersion><ReleaseDate>May 1</ReleaseDate><NewFeatures>More</NewFeatures></Velmora>";
}

class UpdateCheckTest : public ::testing::Test {
protected:
    Outcome Run(UpdateCheck& check)
    {
        // The spy has to exist before Start(), because a check may finish inside that call. In
        // that case wait() is skipped: it counts only new signals and would run into its timeout.
        QSignalSpy finished(&check, &UpdateCheck::Finished);
        check.Start();
        if (finished.isEmpty())
            EXPECT_TRUE(finished.wait(10000));
        return check.LastOutcome();
    }
    std::unique_ptr<UpdateCheck> Check()
    {
        auto check = std::make_unique<UpdateCheck>(
            UpdateCheck::Addresses{http.Url("/CurrentVersion.xml"), http.Url("/VelmoraSetup.zip")});
        // Half of the 10 seconds Run() waits, so a stuck check should end by its own limit first.
        check->totalTimeoutMs = 5000;
        return check;
    }
    TempProgramFolder program;
    RawHttpServer http;
    QTemporaryDir downloads;
    // Initialised from `downloads`, so it must stay declared after it. Tests overwrite it to steer
    // the folder question; an empty string stands for a cancelled dialog.
    QString folder = downloads.path();
    // The folder question answers `folder` as it is when asked.
    const ScopedPrompts prompts{[this] {
        PromptAnswers answers;
        answers.folder = [this](QWidget*, const FileQuestion&) {
            return folder.isEmpty() ? std::nullopt : std::optional<QString>(folder);
        };
        return answers;
    }()};
};

} // namespace

TEST_F(UpdateCheckTest, WithoutAnAddressTheCheckSaysItIsNotSetUp)
{
    UpdateCheck check({});
    // Yes is the prepared answer, so an empty question list proves that nothing was asked, not
    // that an offer was declined.
    ReportCapture capture(kAnswerYes);
    QSignalSpy status(&check, &UpdateCheck::StatusText);
    EXPECT_EQ(Run(check), Outcome::NotSetUp);
    EXPECT_TRUE(capture.questions.empty());
    ASSERT_FALSE(status.isEmpty());
    EXPECT_EQ(status.last().value(0).toString(), QString::fromLatin1(kUpdateCheckNotSetUp));

    // The on-demand check tells the operator, rather than "no new updates".
    auto* window = new frmDownload(); // it deletes itself when done
    QSignalSpy done(window, &frmDownload::Done);
    window->CheckForNewVersion({});
    // wait() needs a signal that arrives after it begins, so Done has to come from the event loop
    // and not from inside CheckForNewVersion().
    ASSERT_TRUE(done.wait(5000));
    ASSERT_EQ(capture.reports.size(), 1u);
    EXPECT_EQ(capture.reports[0].message, QString::fromLatin1(kUpdateCheckNotSetUp));
    EXPECT_FALSE(capture.reports[0].fatal);
}

TEST_F(UpdateCheckTest, OlderSameOrUnreadableVersionsOfferNothing)
{
    ReportCapture capture(kAnswerYes);
    // The third body names a high version but carries ErrorMsg, which overrules it; the fourth is
    // not XML. Together with the 8.2.0 offers below, this list needs a running version of at least
    // 8.1.0 and below 8.2.0.
    for (const QByteArray& body : {VersionXml("8.1.0"), VersionXml("7.9.9"), QByteArray("<x><ErrorMsg/><CurrentVersion>9.0.0</CurrentVersion></x>"), QByteArray("garbage")}) {
        http.answers["/CurrentVersion.xml"] = RawHttpServer::Status(200, body);
        auto check = Check();
        EXPECT_EQ(Run(*check), Outcome::NothingNew) << body.constData();
    }
    EXPECT_TRUE(capture.questions.empty());
}

TEST_F(UpdateCheckTest, AnUnreachableServerGivesUpWithinItsTries)
{
    // The server does answer here, with status 200 and an empty body. That counts as a failed try,
    // so three tries give three hits before the check gives up.
    http.answers["/CurrentVersion.xml"] = RawHttpServer::Status(200, "");
    auto check = Check();
    check->versionTries = 3;
    EXPECT_EQ(Run(*check), Outcome::NothingNew);
    EXPECT_EQ(http.hits["/CurrentVersion.xml"], 3);
}

TEST_F(UpdateCheckTest, DownloadWritesTheArchiveAndOffersToQuit)
{
    const QByteArray archive(3000, 'z');
    http.answers["/CurrentVersion.xml"] = RawHttpServer::Status(200, VersionXml("10.0.0"));
    http.answers["/VelmoraSetup.zip"] = RawHttpServer::Status(200, archive);
    ReportCapture capture(kAnswerYes);
    auto check = Check();
    QSignalSpy progress(check.get(), &UpdateCheck::Progress);
    EXPECT_EQ(Run(*check), Outcome::QuitToInstall);
    // The first question offers the download, the second comes after the file is saved and asks
    // about quitting. Yes to both leads to QuitToInstall.
    ASSERT_EQ(capture.questions.size(), 2u);
    EXPECT_TRUE(capture.questions[1].startsWith(QStringLiteral("The setup file for version 10.0.0 was successfully")));
    QFile file(QDir(folder).filePath(QStringLiteral("VelmoraSetup.zip")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), archive);
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_DOUBLE_EQ(progress.last().at(0).toDouble(), 100.0);
}

TEST_F(UpdateCheckTest, FailedDownloadsAreReportedAndLeaveNoFile)
{
    http.answers["/CurrentVersion.xml"] = RawHttpServer::Status(200, VersionXml("8.2.0"));
    const std::pair<const char*, QByteArray> cases[] = {
        {"404", RawHttpServer::Status(404, "missing")},
        {"no length", RawHttpServer::Status(200, QByteArray(2000, 'a'), false)},
        {"short body", QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 5000\r\n\r\n") + QByteArray(100, 'a')},
    };
    for (const auto& [name, answer] : cases) {
        http.answers["/VelmoraSetup.zip"] = answer;
        // A new capture for each case keeps the counts at one instead of adding up over the loop.
        ReportCapture capture(kAnswerYes);
        auto check = Check();
        EXPECT_EQ(Run(*check), Outcome::DownloadFailed) << name;
        EXPECT_EQ(capture.reports.size(), 1u) << name;
        EXPECT_EQ(capture.questions.size(), 1u) << name; // never "Download Successful!"
        // Hidden files are listed as well, so a partial file left under a dot name would also fail
        // the test.
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty()) << name;
    }
}

TEST_F(UpdateCheckTest, AnUnwritableFolderIsReported)
{
    http.answers["/CurrentVersion.xml"] = RawHttpServer::Status(200, VersionXml("8.2.0"));
    http.answers["/VelmoraSetup.zip"] = RawHttpServer::Status(200, "abc");
    // The server's reply is good and only the target path is missing, so the failure has to come
    // from writing the file.
    folder = downloads.filePath(QStringLiteral("does/not/exist"));
    ReportCapture capture(kAnswerYes);
    auto check = Check();
    EXPECT_EQ(Run(*check), Outcome::DownloadFailed);
    EXPECT_EQ(capture.reports.size(), 1u);
}

TEST_F(UpdateCheckTest, NoOrNoFolderDeclines)
{
    http.answers["/CurrentVersion.xml"] = RawHttpServer::Status(200, VersionXml("8.2.0"));
    {
        ReportCapture capture(kAnswerNo);
        auto check = Check();
        EXPECT_EQ(Run(*check), Outcome::Declined);
    }
    ReportCapture capture(kAnswerYes);
    // Yes to the offer but no folder chosen ends the same way as No. The hit count below covers
    // both runs, as the server lives for the whole test.
    folder.clear();
    auto check = Check();
    EXPECT_EQ(Run(*check), Outcome::Declined);
    EXPECT_EQ(http.hits["/VelmoraSetup.zip"], 0);
}

// The splash shows the download's two-line status while the file comes in
// and puts the row back before the install question.
TEST_F(UpdateCheckTest, TheSplashShowsTheDownloadStatusWhileItRuns)
{
    http.answers["/CurrentVersion.xml"] = RawHttpServer::Status(200, VersionXml("10.0.0"));
    http.answers["/VelmoraSetup.zip"] = RawHttpServer::Status(200, QByteArray(3000, 'z'));
    ReportCapture capture(kAnswerYes);
    frmSplash splash;
    splash.Collapse();
    const QRect before = splash.lblInitializing->geometry();
    auto check = Check();
    FollowDownloadOnSplash(*check, splash);
    QRect during;
    bool shownDuring = false;
    int heightDuring = 0;
    // Connected after FollowDownloadOnSplash() because direct slots run in connection order: the
    // splash has already changed when these values are taken.
    QObject::connect(check.get(), &UpdateCheck::DownloadStarted, [&] {
        during = splash.lblInitializing->geometry();
        shownDuring = splash.lblInitializing->isVisible();
        heightDuring = splash.height();
    });
    EXPECT_EQ(Run(*check), Outcome::QuitToInstall);
    EXPECT_EQ(before.height(), 16);
    EXPECT_TRUE(shownDuring);
    EXPECT_EQ(during, QRect(8, 128, 499, 32));
    EXPECT_EQ(heightDuring, 219);
    EXPECT_TRUE(splash.lblInitializing->text().startsWith(QStringLiteral("Downloading Setup File For Version 10.0.0")));
    // The row returns to a fixed place, 14 high at y 144, and not to the 16-high geometry stored
    // in `before`.
    EXPECT_EQ(splash.lblInitializing->geometry(), QRect(8, 144, 499, 14));
}

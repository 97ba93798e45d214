#include "configurator/window/BuildRun.h"

#include "common/DamagedDatabase.h"
#include "common/Database.h"
#include "common/ErrorReport.h"
#include "common/Globals.h"
#include "common/LibraryNames.h"
#include "common/Mp3CountWalk.h"
#include "common/ProgramContext.h"
#include "common/ScopeExit.h"
#include "common/SettingsStore.h"
#include "configurator/library/BuildLog.h"
#include "configurator/library/BuildState.h"
#include "configurator/library/Compaction.h"
#include "configurator/library/CoverArt.h"
#include "configurator/library/LibraryVerification.h"
#include "configurator/library/MusicFolderWatch.h"
#include "configurator/library/MusicScan.h"
#include "configurator/window/BuildWindowView.h"
#include "configurator/window/ConfiguratorState.h"
#include "configurator/window/DamagedLibraries.h"
#include "configurator/window/frmStartUp.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"

#include <QVersionNumber>

#include <stdexcept>

namespace {

bool gRunActive = false;
bool gMusicPathRead = true;

const QString kCannotLocate = QStringLiteral(
    "Velmora could not locate the Music Library specified.  Please double check that the Library Path is correct and "
    "the file exists.");

void ShowPlain(const QString& text) { ShowErrorMessage({.message = text, .icon = MessageIcon::BuiltIn, .fatal = false}); }

void ShowVersionNotice()
{
    ShowErrorMessage({.message = QStringLiteral("You will need to upgrade the SQLite database library on your computer before you can Build or "
                       "Update your Music Library.\n\nYour currently installed version of this library is:\n\n")
            + GetMDACVersion() + QStringLiteral("\n\n and you need to have version:\n\n") + MinimumDatabaseVersion()
            + QStringLiteral("\n\ninstalled, at a minimum.\n\nPlease install a current SQLite package for your "
                             "system.\n\nThanks!!"), .icon = MessageIcon::Information, .title = QStringLiteral("For Your Information..."), .fatal = false});
}

// The row count of the current library; nullopt when the query failed.
std::optional<qint64> CountRows()
{
    const QString table = LibraryTableSql(gstrCurrentMusicLibrary);
    if (table.isEmpty()) {
        ShowErrorMessage({.message = QStringLiteral("An unexpected problem occurred while trying to access the Music Library."),
                          .module = QStringLiteral("modGlobalConfig"),
                          .procedure = QStringLiteral("GetRecordset"),
                          .number = kErrCommandText,
                          .description = QStringLiteral("no such table: ") + gstrCurrentMusicLibrary,
                          .icon = MessageIcon::Error,
                          .title = QStringLiteral("Music Library Error..."),
                          .fatal = false});
        return std::nullopt;
    }
    const auto rs = GetRecordset(QStringLiteral("SELECT Count(*) FROM ") + table, Db::Libraries);
    if (!rs || !rs->IsOpen() || rs->Eof())
        return std::nullopt;
    return rs->Field(0).toLongLong();
}

void EnterBuildingState(frmStartUp& w)
{
    w.EnterBusyState();
    glngAddedFiles = 0;
    glngUpdatedFiles = 0;
    glngOrphanedRecords = 0;
}

void ShowBuildFrame(frmStartUp& w)
{
    w.setWindowTitle(QStringLiteral("Velmora Configurator - Building/Updating Music Library... "));
    w.lblBuildFile->setText(QStringLiteral("Current File:"));
    for (QWidget* c : std::initializer_list<QWidget*>{w.lblAlbum, w.lblArtist, w.lblTitle, w.lblBuildAlbum,
                                                      w.lblBuildArtist, w.lblBuildTitle, w.imgBuildAlbumCover})
        c->hide();
    w.fraBuild->show();
    w.fraBuildOptions->hide();
    if (w.chkBlankTags->isChecked())
        WriteSetting(QStringLiteral("BlankTagFormat"), w.txtBlankTagFormat->text());
    w.repaint();
}

void FinishWindow(frmStartUp& w, qint64 count)
{
    w.ApplySongCount(count);
    w.lblSongCount->setText(QStringLiteral("Currently %1 Songs In Selected Music Library").arg(count));
}

// Back to the options frame after a run that was neither cancelled nor
// stopped: compacts the databases and shows the log when one was written.
void RestoreWindow(frmStartUp& w, qint64 count)
{
    CompactDatabase();
    w.fraBuild->hide();
    w.fraBuildOptions->show();
    w.setWindowTitle(frmStartUp::NormalTitle());
    w.lblDownloadStatus->setText(QStringLiteral("Music Library Build/Update Complete"));
    // The log button has its own place in the button row, so the AutoLaunch
    // choice stays in reach after a run that wrote a log.
    if (gblnCreateLog) {
        w.ShowLogFile(gstrLogFileName);
        w.fraBuildOptions->repaint();
    }
    w.SetLibraryControlsEnabled(true);
    w.cmdLaunch->setEnabled(count > 0);
    w.cmdOK->setEnabled(count > 0);
}

// The lines of a summary list: the first few entries, then how many more.
QString SummaryList(const std::vector<LeftOutEntry>& entries)
{
    constexpr std::size_t kListed = 20;
    QString list;
    for (std::size_t i = 0; i < entries.size() && i < kListed; ++i)
        list += entries[i].path + QStringLiteral("\n    ") + entries[i].reason + QStringLiteral("\n");
    if (entries.size() > kListed)
        list += QStringLiteral("... and %1 more (see the build log).\n").arg(entries.size() - kListed);
    return list;
}

// Tells the operator what the build could not read: the music path itself,
// the folders and file names it left out, and the songs it listed without
// a part of their tag (also written to the log).
void ReportLeftOut(frmStartUp& w, bool scanned, const std::vector<LeftOutEntry>& entries)
{
    std::vector<LeftOutEntry> leftOut;
    std::vector<LeftOutEntry> partly;
    for (const LeftOutEntry& e : entries)
        (e.listed ? partly : leftOut).push_back(e);
    if (leftOut.empty() && partly.empty())
        return;
    QString message;
    if (!scanned) {
        w.lblDownloadStatus->setText(QStringLiteral("The Music Path could not be read: nothing was added or updated"));
        message = QStringLiteral("Velmora Configurator could not read the Music Path, so nothing was added, updated "
                                 "or removed:\n\n") + SummaryList(leftOut);
    } else {
        QStringList counts;
        if (!leftOut.empty()) {
            counts << (leftOut.size() == 1 ? QStringLiteral("1 file or folder left out")
                                           : QStringLiteral("%1 files or folders left out").arg(leftOut.size()));
            message = QStringLiteral("The Music Library was built, but these files and folders had to be left out; "
                                     "the songs of a folder that could not be read keep their rows:\n\n")
                      + SummaryList(leftOut);
        }
        if (!partly.empty()) {
            counts << (partly.size() == 1 ? QStringLiteral("1 song with part of its tag unread")
                                          : QStringLiteral("%1 songs with part of their tag unread").arg(partly.size()));
            message += QString(message.isEmpty() ? QString() : QStringLiteral("\n"))
                       + QStringLiteral("These songs were listed, but a part of their tag is too large to read; it "
                                        "stays in the song file as it is:\n\n")
                       + SummaryList(partly);
        }
        w.lblDownloadStatus->setText(QStringLiteral("Music Library Build/Update Complete - %1 (see the list)")
                                         .arg(counts.join(QStringLiteral(", "))));
    }
    ShowErrorMessage({.message = message, .icon = MessageIcon::Information,
                      .title = QStringLiteral("Not Everything Could Be Read"), .fatal = false});
}

void Run(frmStartUp& w, QString& step)
{
    step = QStringLiteral("0");
    gMusicPathRead = true;
    gblnBuildInProgress = true;
    gblnCancelBuild = false;
    // A check that stops the run before the window enters its building
    // state leaves it idle.
    ScopeExit idleUnlessStarted([] { gblnBuildInProgress = false; });

    step = QStringLiteral("1");
    if (QVersionNumber::fromString(GetMDACVersion()) < QVersionNumber::fromString(MinimumDatabaseVersion())) {
        ShowVersionNotice();
        return;
    }

    step = QStringLiteral("3");
    gstrMusicPath = w.txtMusic->text();
    if (!gstrMusicPath.endsWith(QLatin1Char('/')))
        gstrMusicPath += QLatin1Char('/');
    step = QStringLiteral("4");
    if (gstrMusicPath == QLatin1String("/") && w.txtMusic->text().isEmpty()) {
        ShowPlain(kCannotLocate);
        return;
    }
    step = QStringLiteral("5");
    if (gstrMainDBPath.isEmpty()) {
        ShowPlain(QStringLiteral("The Library Path has not been specified.  Please enter the location where your Music "
                                 "Library file is located in the Library Path text box."));
        return;
    }
    step = QStringLiteral("6");
    // A library database still damaged (kept at the start's question) is
    // named again with the offer to set it aside; a No builds nothing.
    if (IsDamagedDatabase(Db::Libraries, DamageCheck::Quick)) {
        if (!OfferToReplaceDamagedLibraries(DamageCheck::Quick))
            return;
        w.GetMusicLibraries();
    }
    const std::optional<qint64> rowsBefore = CountRows();
    if (!rowsBefore) {
        return;
    }
    step = QStringLiteral("12");
    if (!DatabaseConnection(kLibrariesDB)) {
        ShowPlain(kCannotLocate);
        return;
    }
    EnterBuildingState(w);
    idleUnlessStarted.Release();

    step = QStringLiteral("13");
    gblnCreateLog = w.chkLogFile->isChecked();
    gblnXMLLog = w.lstLogType->currentText() == QLatin1String("XML File");
    if (gblnCreateLog) {
        step = gblnXMLLog ? QStringLiteral("14a") : QStringLiteral("14b");
        if (!OpenBuildLog(ProgramFolder()))
            throw std::runtime_error("The build log " + gstrLogFileName.toStdString() + " cannot be written.");
    }

    step = QStringLiteral("15");
    ShowBuildFrame(w);

    step = QStringLiteral("16");
    gblnDownloadCoverArt = w.chkDownloadCoverArt->isChecked();
    BuildWindowView view(w);
    BuildInputFilter onlyCancel(w.cmdCancel);
    Mp3Snapshot scanSnapshot{-1, 0, 0};
    QSet<QString> seen;
    QStringList unlisted;
    std::vector<LeftOutEntry> leftOut;
    // The paths met are kept only for the verification below.
    const bool scanned = ScanMusicPath(gstrMusicPath, view, &scanSnapshot, *rowsBefore > 0 ? &seen : nullptr,
                                       &unlisted, &leftOut);
    gMusicPathRead = scanned;
    view.Flush();
    std::optional<Mp3Snapshot> snapshot;
    if (scanned && scanSnapshot.count >= 0)
        snapshot = scanSnapshot;

    step = QStringLiteral("18");
    // A library that was empty before holds only rows of files the scan
    // just met: there is nothing to verify.
    if (!gblnCancelBuild && scanned && *rowsBefore > 0) {
        w.lblBuildFile->setText(QStringLiteral("Verifying File:"));
        w.lblDownloadStatus->setText(QStringLiteral("Verifying All Songs In Music Library..."));
        w.lblDownloadStatus->repaint();
        CleanLibrary(&seen, &unlisted);
        view.Flush();
    }

    step = QStringLiteral("21");
    CloseBuildLog();

    step = QStringLiteral("22");
    if (gblnCancelBuild)
        return;
    abmSetCaption(w.cmdCancel, QStringLiteral("Close"));

    step = QStringLiteral("23");
    const auto count = CountRows();
    if (!count)
        return;
    step = QStringLiteral("24");
    FinishWindow(w, *count);
    step = QStringLiteral("25");
    RestoreWindow(w, *count);

    step = QStringLiteral("27");
    // A Cancel click made while the verification ran (it lets no events
    // run) is handled now, while the run is still in progress: it resets
    // the window, and the run still ends as a complete one.
    view.ProcessEvents();
    // The scan counted the MP3 files as it went. A scan that could not read
    // every folder gives no snapshot, and another walk would meet the same
    // folders: the stored snapshot stays until a build reads them all.
    if (snapshot)
        WriteMp3Snapshot(*snapshot);
    gblnBuildInProgress = false;
    ReportLeftOut(w, scanned, leftOut);
    if (gblnAutoLaunch)
        w.cmdLaunch_Click();
}

} // namespace

bool BuildRunActive() { return gRunActive; }

bool LastBuildReadMusicPath() { return gMusicPathRead; }

void UpdateDatabase(frmStartUp& window)
{
    // Never re-enter: a second request while a run unwinds is refused.
    if (gRunActive)
        return;
    {
        gRunActive = true;
        ScopeExit runEnds([] { gRunActive = false; });
        QString step = QStringLiteral("0");
        try {
            Run(window, step);
        } catch (const std::exception& e) {
            ShowErrorMessage({.message = UnexpectedFatalErrorMessage(),
                              .module = QStringLiteral("frmStartUp"),
                              .procedure = QStringLiteral("UpdateDatabase"),
                              .number = 0,
                              .description = QString::fromLocal8Bit(e.what()),
                              .codeLine = step});
        }
    }
    // A close asked from inside the run (AutoLaunch, the window's close
    // button) happens now that the run has returned.
    window.CloseIfRequested();
}

// The Configurator's frames as the operator reads them: in the design font,
// every caption whole and clear of the boxes beside it, the build's
// progress with long names, and the log frame's hint true to its menu.
#include "common/SettingsStore.h"
#include "configurator/window/frmStartUp.h"
#include "platform/DesignFonts.h"
#include "tests/support/ReadableText.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestPaths.h"

#include <QAction>
#include <QFile>
#include <QFontInfo>
#include <QMenu>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Opens the Configurator's start-up window on a temporary program folder, brings its frames into
// view and fails the test for captions found cut or texts found faint. Check judges whatever the
// window shows at that moment and saves a picture of it, so a test shows its frame and fills its
// labels before calling it. The log test works differently: it triggers the Print action of the
// log's own menu and catches the text in a function set in place of the printer.
class ReadableFrames : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so no test goes on to use a window
        // that was never built.
        ASSERT_TRUE(folder.IsValid()) << folder.Error().toStdString();
        WriteSetting(QStringLiteral("MusicPath"), QStringLiteral("/srv/music/Collections/Jazz and Blues/Live"));
        window = std::make_unique<frmStartUp>();
        window->show();
    }
    void Check(const QString& name)
    {
        // The failures are not fatal, so one run lists all faults of a frame and still saves its
        // picture.
        for (const QString& fault : CutCaptions(*window) + FaintTexts(*window))
            ADD_FAILURE() << name.toStdString() << ": " << fault.toStdString();
        // The blanks are taken out of a copy of the name: "Music Libraries" is saved as
        // frmStartUp-MusicLibraries.png.
        EXPECT_TRUE(window->grab().save(OutputFolder(QStringLiteral("configurator")) + QStringLiteral("/frmStartUp-")
                                        + QString(name).replace(QLatin1Char(' '), QString()) + QStringLiteral(".png")));
    }

    // Members are destroyed in reverse order, so the window goes first, while its program folder
    // still exists.
    TempProgramFolder folder{VelmoraProgram::Configurator};
    ReportCapture capture;
    std::unique_ptr<frmStartUp> window;
};

} // namespace

TEST_F(ReadableFrames, EveryFrameReadsWholeInTheDesignFont)
{
    // QFontInfo names the font really in use after substitution, so both sides are compared as
    // they appear on the screen.
    EXPECT_EQ(QFontInfo(window->font()).family().toStdString(), QFontInfo(DesignWindowFont()).family().toStdString());
    for (const QString& frame : {QStringLiteral("Music Libraries"), QStringLiteral("Album Covers"),
                                 QStringLiteral("Options"), QStringLiteral("Playlists"), QStringLiteral("Password")}) {
        window->ShowFrame(frame);
        Check(frame);
    }
    const QString log = folder.FilePath(QStringLiteral("BuildLog.txt"));
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Added: /srv/music/Nadia Quellmoor/Smoke & Velvet.mp3\n");
    // Closing writes out the buffered line, so the window finds it in the file.
    file.close();
    window->ShowLogFile(log);
    window->ShowFrame(QStringLiteral("Log File"));
    Check(QStringLiteral("Log File"));
}

TEST_F(ReadableFrames, TheBuildProgressShowsLongNamesWhole)
{
    window->EnterBusyState();
    // No build runs here: the panels are switched by hand and the labels filled directly.
    window->fraBuildOptions->hide();
    window->fraBuild->show();
    window->lblCurrentFile->setText(QStringLiteral(
        "/srv/music/Collections/Jazz and Blues/Nadia Quellmoor and the Lindell Street Orchestra/"
        "Blue Hour at Lindell's (Live at the Harbour Ballroom)/07 - Smoke & Velvet.mp3"));
    for (QLabel* label : {window->lblBuildArtist, window->lblBuildTitle, window->lblBuildAlbum})
        label->show();
    window->lblBuildArtist->setText(QStringLiteral("Nadia Quellmoor and the Lindell Street Orchestra"));
    window->lblBuildTitle->setText(QStringLiteral("Smoke & Velvet"));
    window->lblBuildAlbum->setText(QStringLiteral("Blue Hour at Lindell's (Live at the Harbour Ballroom)"));
    Check(QStringLiteral("Build"));
}

// The hint over the log says to print it from the document's right-click
// menu; that menu holds Print, which hands the log to the printer.
TEST_F(ReadableFrames, TheLogsMenuPrintsTheLog)
{
    const auto* hint = window->findChild<QLabel*>(QStringLiteral("lblLogHint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->text().contains(QStringLiteral("select Print")));
    window->wbLogFile->setPlainText(QStringLiteral("Songs Added: 4"));
    QString printed;
    window->SetLogPrinter([&](QTextDocument& log) { printed = log.toPlainText(); });
    const std::unique_ptr<QMenu> menu = window->LogFileMenu(QPoint(10, 10));
    QAction* print = nullptr;
    // Matching only the start of the text also accepts a caption that goes on after "Print".
    for (QAction* action : menu->actions())
        if (action->text().startsWith(QStringLiteral("Print")))
            print = action;
    ASSERT_NE(print, nullptr);
    print->trigger();
    EXPECT_EQ(printed, QStringLiteral("Songs Added: 4"));
}

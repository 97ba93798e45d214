// The error, message and question dialog: report text, bold labels, the
// clipboard copy, the answers, the fatal path and the Configurator's
// modeless, reused dialog.
#include "common/ErrorReport.h"
#include "common/ErrorReportText.h"
#include "common/FormatButton.h"
#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "common/ProgramContext.h"
#include "common/SystemInfo.h"
#include "common/frmErrorMessage.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "platform/WinColor.h"
#include "tests/common/ModalDriver.h"
#include "tests/support/ScopedOptions.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

using testsupport::WhenModal;

namespace {

// Fixed facts let the report tests compare whole lines without depending on the machine they run
// on. The leading false is the configurator flag that ConfiguratorFacts() turns on.
ErrorReportFacts PlayerFacts()
{
    return {false, "Velmora", "8.1.0", "Debian GNU/Linux 12 (bookworm)", "1024x768", "3.40.1"};
}

// Starts from the player's facts and changes what differs, so the version, system and database
// values stay equal in both kinds of report. The resolution is cleared because the Configurator's
// report has no line for it.
ErrorReportFacts ConfiguratorFacts()
{
    ErrorReportFacts facts = PlayerFacts();
    facts.configurator = true;
    facts.application = "Velmora Configurator";
    facts.screenResolution.clear();
    return facts;
}

// Bold state of every character of the box, as a string of 'B' and '.'.
QString BoldMap(QTextEdit* box)
{
    QString map;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        // A block's length counts its paragraph separator, hence the minus one: the block "Bad"
        // has length 4 and the loop visits positions 0 to 2.
        for (int i = 0; i < block.length() - 1; ++i) {
            QTextCursor cursor(box->document());
            cursor.setPosition(block.position() + i);
            // charFormat() describes the character before the cursor position, so the cursor has
            // to end one past character i. Reading it at i itself would give the format of the
            // character before.
            cursor.setPosition(block.position() + i + 1, QTextCursor::KeepAnchor);
            map += cursor.charFormat().fontWeight() >= QFont::Bold ? QLatin1Char('B') : QLatin1Char('.');
        }
        // Line breaks go between blocks and not after the last one, which is how ExpectedBoldMap()
        // joins its lines. The two maps can then be compared as plain strings.
        if (block.next().isValid())
            map += QLatin1Char('\n');
    }
    return map;
}

// The expected map: each line's label and its blank bold, the rest normal.
QString ExpectedBoldMap(const QString& text)
{
    QString map;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int l = 0; l < lines.size(); ++l) {
        // For "Module: modX" the separator is found at 6, so labelEnd is 8 and the map reads
        // "BBBBBBBB....". Only the first ": " counts, so one inside a value stays normal. Each
        // line must hold a ": ", because a miss (-1) would still give a labelEnd of 1.
        const qsizetype labelEnd = lines[l].indexOf(QLatin1String(": ")) + 2;
        for (qsizetype i = 0; i < lines[l].size(); ++i)
            map += i < labelEnd ? QLatin1Char('B') : QLatin1Char('.');
        if (l + 1 < lines.size())
            map += QLatin1Char('\n');
    }
    return map;
}

// Delivers the key straight to the target and returns once it is handled, so neither focus nor an
// event loop is needed. Key_Return carries the text "\r"; other keys, Key_Enter included, carry
// none.
void PressKey(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Return ? QStringLiteral("\r") : QString());
    QApplication::sendEvent(target, &press);
}

// Runs the real dialogs against a temporary program folder and records exit codes instead of
// ending the process. A test that needs the Configurator's behaviour switches the program itself,
// and TearDown() switches it back to the player.
class ErrorDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here makes the test body be skipped, so no test runs with an unusable
        // program folder.
        ASSERT_TRUE(folder.isValid());
        SetProgramFolder(folder.path());
        SetCurrentProgram(VelmoraProgram::Player);
        previousPresenter = SetErrorPresenter(ShowErrorDialog);
        previousQuestion = SetQuestionPresenter(AskQuestionDialog);
        // A fatal report would otherwise end the test program. Recording the code lets a test
        // check both that the end was requested and how often.
        previousExit = SetExitHook([this](int code) { exitCodes.push_back(code); });
        options.Set(gblnSettingsApplied, false);
        options.Set(gblnUseSkins, false);
        options.Set(gblnStartingUp, false);
        options.Set(gstrSettingsDBPath, QString());
    }

    void TearDown() override
    {
        // A Configurator dialog can stay open after the call that showed it, for instance when an
        // assertion leaves a test early. It is removed here so that the next test does not find
        // and reuse it.
        if (frmErrorMessage* open = OpenModelessErrorDialog())
            delete open;
        SetErrorPresenter(previousPresenter);
        SetQuestionPresenter(previousQuestion);
        SetExitHook(previousExit);
        SetCurrentProgram(VelmoraProgram::Player);
        SetProgramFolder({});
    }

    // The assertion returns from this helper only; the calling test is marked as failed but goes
    // on. The format is named explicitly, so the picture is written as an icon whatever the name's
    // ending.
    void WriteIcon(const QString& name)
    {
        QDir(folder.path()).mkpath("Images");
        QImage icon(32, 32, QImage::Format_ARGB32);
        icon.fill(Qt::red);
        ASSERT_TRUE(icon.save(QDir(folder.path()).filePath("Images/" + name), "ICO"));
    }

    testsupport::ScopedOptions options;
    QTemporaryDir folder;
    std::vector<int> exitCodes;
    // These three hold what the setters returned in SetUp(), and TearDown() hands them back. The
    // exit hook in particular captures this fixture and must not outlive it.
    ErrorPresenter previousPresenter;
    QuestionPresenter previousQuestion;
    ExitHook previousExit;
};

} // namespace

TEST(ErrorReportText, PlayerReportHasNineLinesInOrder)
{
    const QString text = BuildErrorReportText(PlayerFacts(), "modX", "Proc", 5, "Bad");
    const QStringList lines = text.split('\n');
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines, QStringList({"Application: Velmora", "Version: 8.1.0",
                                  "Operating System: Debian GNU/Linux 12 (bookworm)", "Screen Resolution: 1024x768",
                                  "MDAC Version: 3.40.1", "Module: modX", "Procedure: Proc", "Error Number: 5",
                                  "Error Description: Bad"}));
    // The lines are joined by single '\n' characters with none at the end; a trailing one would
    // show up as a tenth, empty entry in the split above.
    EXPECT_FALSE(text.endsWith('\n'));
    EXPECT_FALSE(text.contains('\r'));
}

TEST(ErrorReportText, ConfiguratorReportEndsWithCodeLine)
{
    // The count stays at nine because one line goes and another comes: without the resolution the
    // description moves from index 8 to index 7, and the code line takes index 8.
    const QStringList lines = BuildErrorReportText(ConfiguratorFacts(), "modY", "P", -2147217900, "Oops").split('\n');
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines.first(), "Application: Velmora Configurator");
    EXPECT_FALSE(lines.join('\n').contains("Screen Resolution:"));
    EXPECT_EQ(lines[7], "Error Description: Oops");
    EXPECT_EQ(lines[8], "Code Line: 0");
    // Without the last argument the code line reads 0, as checked above; with it, the text is
    // carried over unchanged.
    EXPECT_EQ(BuildErrorReportText(ConfiguratorFacts(), "m", "p", 1, "d", "120").split('\n').last(), "Code Line: 120");
    EXPECT_EQ(ErrorReportLabels(true).last(), "Code Line:");
}

TEST(ErrorReportText, BoldErrorLabelMarksOnlyTheFirstOccurrence)
{
    QTextEdit box;
    // The label has 7 characters, but 8 become bold, since the blank after it is included. The
    // second "Module:" belongs to the value, so the remaining 9 characters stay normal.
    box.setPlainText("Module: Module: x");
    BoldErrorLabel(&box, "Module:");
    EXPECT_EQ(BoldMap(&box), "BBBBBBBB.........");
    // A label that does not occur changes nothing.
    QTextEdit other;
    other.setPlainText("Application: Velmora");
    BoldErrorLabel(&other, "Code Line:");
    // "Application: Velmora" is 20 characters long, so the expected map is 20 dots.
    EXPECT_EQ(BoldMap(&other), QString(20, '.'));
}

TEST(SystemInfo, ResolutionClasses)
{
    struct Case {
        int w, h, cls;
        const char* text;
    };
    // One pixel too many in either direction moves a screen to the next class: 640x481 already
    // counts as 800, and 801x600 as 1024. The text names the class and not the measured size, so
    // 1280x1024 is reported as "1024x768".
    for (const Case c : {Case{640, 480, 640, "640x480"}, Case{640, 481, 800, "800x600"}, Case{800, 600, 800, "800x600"},
                         Case{801, 600, 1024, "1024x768"}, Case{1280, 1024, 1024, "1024x768"}}) {
        EXPECT_EQ(ResolutionClassFor(c.w, c.h), c.cls) << c.w << "x" << c.h;
        EXPECT_EQ(ResolutionClassText(c.cls), c.text);
    }
    // The real screen differs between machines, so the expected text is built from the class found
    // in the global after the call instead of from a fixed size.
    gintResolutionClass = 0;
    const QString text = GetScreenResolution();
    EXPECT_EQ(text, ResolutionClassText(gintResolutionClass));
}

TEST(SystemInfo, OsVersionNamesDistributionAndKernel)
{
    OsFacts facts;
    facts.osRelease = "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nVERSION_ID=\"12\"\n";
    facts.kernelName = "Linux";
    facts.kernelRelease = "6.1.0-18-amd64";
    facts.kernelBuild = "#1 SMP PREEMPT_DYNAMIC";
    // The name comes from PRETTY_NAME and not from NAME, and the version from VERSION_ID, both
    // without their quotes. The parts are joined by a comma and two blanks.
    EXPECT_EQ(FormatOSVersion(facts),
              "Debian GNU/Linux 12 (bookworm),  Version 12,  Kernel Linux 6.1.0-18-amd64,  Build #1 SMP PREEMPT_DYNAMIC");

    OsFacts kernelOnly = facts;
    // Without the release text, "Linux" stands in for the name and the version part disappears
    // together with its separator, while the kernel parts stay. With no facts at all the result is
    // still a readable text.
    kernelOnly.osRelease.clear();
    EXPECT_EQ(FormatOSVersion(kernelOnly), "Linux,  Kernel Linux 6.1.0-18-amd64,  Build #1 SMP PREEMPT_DYNAMIC");
    EXPECT_EQ(FormatOSVersion(OsFacts{}), "Linux (Unknown)");
    // The value depends on the machine, so only its presence can be checked.
    EXPECT_FALSE(GetOSVersion().isEmpty());
}

TEST_F(ErrorDialogTest, ReportShowsBoldLabelsAndCopiesTheSameText)
{
    QString shownText, boldMap, expectedMap, copied, notice;
    // The starting values are the opposite of what is expected below, so the test also fails if
    // the handler never runs.
    bool boxVisible = false, noteVisible = false, copyVisible = false, yesVisible = true;
    QString title, message;
    // The handler has to be set up before ShowErrorMessage(), which does not return until the
    // modal dialog is closed. Whatever the checks need is copied out here, while the dialog is
    // still open.
    WhenModal<frmErrorMessage>([&](frmErrorMessage* dialog) {
        shownText = dialog->txtError->toPlainText();
        boldMap = BoldMap(dialog->txtError);
        expectedMap = ExpectedBoldMap(shownText);
        boxVisible = dialog->txtError->isVisible();
        noteVisible = dialog->lblCutAndPaste->isVisible();
        copyVisible = dialog->cmdCopy->isVisible();
        yesVisible = dialog->cmdYes->isVisible();
        title = dialog->lblTitle->text();
        message = dialog->lblMessage->text();
        // Clicking Copy opens a message box that blocks in turn, so its handler is registered
        // before the click. The clipboard is read while the notice is up, which shows that the
        // text is already there when the user is told so.
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            notice = box->text();
            copied = QGuiApplication::clipboard()->text();
            box->accept();
        });
        dialog->cmdCopy->click();
        dialog->cmdOK->click();
    });
    // After the message come module, procedure, number, description, icon, title and the fatal
    // flag. The empty title makes the dialog keep its own.
    ShowErrorMessage("Something broke", "modX", "Proc", 5, "Bad", 0, {}, false);

    const QStringList lines = shownText.split('\n');
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[5], "Module: modX");
    EXPECT_EQ(lines[8], "Error Description: Bad");
    // Both maps come from the text the box really showed, so the check covers the nine labels
    // without listing the machine's version or resolution.
    EXPECT_EQ(boldMap, expectedMap);
    EXPECT_EQ(copied, shownText);
    EXPECT_EQ(notice, kErrorTextCopiedNotice);
    EXPECT_TRUE(boxVisible && noteVisible && copyVisible);
    EXPECT_FALSE(yesVisible);
    EXPECT_EQ(message, "Something broke");
    EXPECT_EQ(title, kErrorDialogTitle); // no title given: the default one stays
    EXPECT_TRUE(exitCodes.empty());      // fatal = false: the caller goes on
}

TEST_F(ErrorDialogTest, PlainMessageHidesTheReport)
{
    bool boxVisible = true, noteVisible = true, copyVisible = true, okVisible = false;
    QString title, message;
    WhenModal<frmErrorMessage>([&](frmErrorMessage* dialog) {
        boxVisible = dialog->txtError->isVisible();
        noteVisible = dialog->lblCutAndPaste->isVisible();
        copyVisible = dialog->cmdCopy->isVisible();
        okVisible = dialog->cmdOK->isVisible();
        title = dialog->lblTitle->text();
        message = dialog->lblMessage->text();
        dialog->cmdOK->click();
    });
    // With no module, procedure, number or description there is nothing to report, so the box, its
    // note and the Copy button are hidden. The empty message is replaced by the dialog's standard
    // one.
    ShowErrorMessage({}, {}, {}, {}, {}, 0, "Notice", false);
    EXPECT_FALSE(boxVisible || noteVisible || copyVisible);
    EXPECT_TRUE(okVisible);
    EXPECT_EQ(title, "Notice");
    EXPECT_EQ(message, kErrorDialogMessage);
}

// A notice with a long list (Update Skin's pictures that were not copied)
// was cut off in the message label with no way to read the rest. The list
// stands in the box below the message, whole, and scrolls.
TEST_F(ErrorDialogTest, APlainMessagesListIsShownWholeInABoxThatScrolls)
{
    QStringList lines;
    // Ninety lines are far more than the box can show at once, so the scroll range checked below
    // must be above zero.
    for (int i = 1; i <= 90; ++i)
        lines << QStringLiteral("Picture%1.bmp  (not in the folder)").arg(i);
    QString shown;
    bool boxVisible = false, noteVisible = true, overlaps = true;
    int scrollRange = 0, messageRoom = 0, messageNeeds = 1;
    WhenModal<frmErrorMessage>([&](frmErrorMessage* dialog) {
        messageRoom = dialog->lblMessage->height();
        // Wrapped text needs a height that depends on the width, so the label is asked what it
        // needs at its present width. That is compared with the height it was given.
        messageNeeds = dialog->lblMessage->heightForWidth(dialog->lblMessage->width());
        shown = dialog->txtError->toPlainText();
        boxVisible = dialog->txtError->isVisible();
        noteVisible = dialog->lblCutAndPaste->isVisible();
        // Checks both borders of the list box: it may reach neither up into the message nor down
        // into the OK button.
        overlaps = dialog->lblMessage->geometry().intersects(dialog->txtError->geometry())
                   || dialog->txtError->geometry().intersects(dialog->cmdOK->geometry());
        scrollRange = dialog->txtError->verticalScrollBar()->maximum();
        dialog->cmdOK->click();
    });
    // The sixty characters without a break make the message long and awkward to wrap, which puts
    // pressure on the room above the list.
    const QString folder = QStringLiteral("/srv/jukebox/skins/graphical items/") + QString(60, QLatin1Char('x'));
    ShowErrorMessage({.message = QStringLiteral("Skin - 'Night' was NOT fully updated.\r\n\r\n90 of the 91 pictures "
                                                "could not be copied from '%1'; the skin keeps its old ones for those "
                                                "listed below.\r\nDon't forget to click the 'Apply Changes' button.")
                                     .arg(folder),
                      .title = QStringLiteral("Velmora"),
                      .fatal = false,
                      .details = lines.join(QLatin1Char('\n'))});
    EXPECT_EQ(shown, lines.join(QLatin1Char('\n')));
    EXPECT_TRUE(boxVisible);
    EXPECT_FALSE(noteVisible);
    EXPECT_FALSE(overlaps);
    // Two pixels of difference are tolerated; with a needed height of 80, a label of 78 passes and
    // one of 77 fails.
    EXPECT_GE(messageRoom + 2, messageNeeds) << "the message above the list is cut";
    EXPECT_GT(scrollRange, 0);

    // The next plain message has its design layout and no list again.
    bool again = true;
    WhenModal<frmErrorMessage>([&](frmErrorMessage* dialog) {
        again = dialog->txtError->isVisible();
        dialog->cmdOK->click();
    });
    ShowErrorMessage({.message = QStringLiteral("Done."), .title = QStringLiteral("Velmora"), .fatal = false});
    EXPECT_FALSE(again);
}

TEST_F(ErrorDialogTest, FatalReportEndsThroughTheExitHookAfterTheDialog)
{
    bool dialogClosedBeforeExit = false;
    WhenModal<frmErrorMessage>([&](frmErrorMessage* dialog) {
        // The order is checked here: no exit has been requested while the dialog is still open.
        // Together with the single entry after the call, this places the exit after the dialog.
        EXPECT_TRUE(exitCodes.empty());
        dialog->cmdOK->click();
        dialogClosedBeforeExit = true;
    });
    ReportUnexpectedError("modX", "Proc", 5, "Bad"); // the player's standard report: fatal
    EXPECT_TRUE(dialogClosedBeforeExit);
    // The number of requests matters here, not the code: a second entry would mean that the end
    // was asked for twice.
    ASSERT_EQ(exitCodes.size(), 1u);
}

TEST_F(ErrorDialogTest, QuestionAnswers)
{
    struct Case {
        const char* name;
        std::function<void(frmErrorMessage*)> act;
        int answer;
    };
    // Enter means No, even when the key goes to the Yes button, so a hasty key press cannot
    // confirm a deletion. Both the main key (Key_Return) and the keypad key (Key_Enter) are
    // covered.
    const std::vector<Case> cases{
        {"Yes", [](frmErrorMessage* d) { d->cmdYes->click(); }, kAnswerYes},
        {"No", [](frmErrorMessage* d) { d->cmdNo->click(); }, kAnswerNo},
        {"Enter", [](frmErrorMessage* d) { PressKey(d, Qt::Key_Return); }, kAnswerNo},
        {"Enter on Yes", [](frmErrorMessage* d) { PressKey(d->cmdYes, Qt::Key_Enter); }, kAnswerNo},
    };
    for (const Case& c : cases) {
        bool yesShown = false, okShown = true, boxShown = true;
        QString title;
        WhenModal<frmErrorMessage>([&](frmErrorMessage* dialog) {
            yesShown = dialog->cmdYes->isVisible() && dialog->cmdNo->isVisible();
            okShown = dialog->cmdOK->isVisible();
            boxShown = dialog->txtError->isVisible() || dialog->cmdCopy->isVisible();
            title = dialog->lblTitle->text();
            // If Escape closed the dialog or answered No, the "Yes" case would not get kAnswerYes,
            // so that case shows that the key has no effect.
            PressKey(dialog, Qt::Key_Escape); // ignored
            c.act(dialog);
        });
        EXPECT_EQ(AskQuestion("Delete it?", "Velmora"), c.answer) << c.name;
        EXPECT_TRUE(yesShown) << c.name;
        EXPECT_FALSE(okShown || boxShown) << c.name;
        EXPECT_EQ(title, "Velmora") << c.name;
    }
    // A question hands its answer back to the caller, and neither Yes nor No requests the end of
    // the program.
    EXPECT_TRUE(exitCodes.empty());
}

TEST_F(ErrorDialogTest, PicturesPerIconKind)
{
    WriteIcon("Error.ico");
    WriteIcon("Question.ico"); // Info.ico stays missing
    struct Case {
        int icon;
        int kind;
        QString file;
    };
    // The path keeps its trailing slash, so the cases can append a file name directly.
    const QString images = QDir(folder.path()).filePath("Images/");
    // Icons 0 and 3 both give kind 0 without a file. Icon 2 keeps its kind although its picture is
    // missing, and only the file name stays empty.
    for (const Case& c : {Case{0, 0, {}}, Case{3, 0, {}}, Case{1, 1, images + "Error.ico"}, Case{2, 2, {}}}) {
        int kind = -1;
        // An empty name is a valid result here, so the start value has to be something else to
        // tell "no file" from "handler never ran".
        QString file = "unset";
        bool hasPicture = false;
        WhenModal<frmErrorMessage>([&](frmErrorMessage* dialog) {
            kind = dialog->errorPictureKind();
            file = dialog->errorPictureFile();
            hasPicture = !dialog->imgError->pixmap().isNull();
            dialog->cmdOK->click();
        });
        ShowErrorMessage("m", {}, {}, {}, {}, c.icon, {}, false);
        EXPECT_EQ(kind, c.kind) << c.icon;
        EXPECT_EQ(file, c.file) << c.icon;
        EXPECT_TRUE(hasPicture) << c.icon; // a missing file still shows a picture
    }
    QString questionFile;
    WhenModal<frmErrorMessage>([&](frmErrorMessage* dialog) {
        questionFile = dialog->errorPictureFile();
        dialog->cmdNo->click();
    });
    // A question takes its own picture without being given an icon number.
    AskQuestion("q");
    EXPECT_EQ(questionFile, images + "Question.ico");
}

TEST_F(ErrorDialogTest, ConfiguratorShowsReportsBesideItsWindowAndReusesOneDialog)
{
    SetCurrentProgram(VelmoraProgram::Configurator);
    ReportUnexpectedError("modBuild", "UpdateDatabase", 5, "Bad"); // returns at once, not fatal
    // The pointer is kept so that the second message can be shown to reuse this very dialog.
    frmErrorMessage* first = OpenModelessErrorDialog();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isModal());
    EXPECT_EQ(first->lblMessage->text(), "Velmora Configurator cannot continue due to an unexpected fatal error.");
    const QStringList lines = first->txtError->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines.first(), "Application: Velmora Configurator");
    // The standard report passes no code line, so the default 0 appears.
    EXPECT_EQ(lines.last(), "Code Line: 0");
    EXPECT_EQ(BoldMap(first->txtError), ExpectedBoldMap(first->txtError->toPlainText()));

    // Everything from the first report has to give way: the message is replaced, the title returns
    // to the default and the report box disappears. The fatal flag is left out, and no exit may
    // follow.
    ShowErrorMessage("Second notice", {}, {}, {}, {}, 0, {});
    EXPECT_EQ(OpenModelessErrorDialog(), first);
    EXPECT_EQ(first->lblMessage->text(), "Second notice");
    EXPECT_EQ(first->lblTitle->text(), kErrorDialogTitle);
    EXPECT_FALSE(first->txtError->isVisible());
    EXPECT_TRUE(exitCodes.empty());

    PressKey(first, Qt::Key_Return); // Enter acts as OK
    // From here on the dialog no longer counts as open, so a later message would not be put into a
    // window that is closing.
    EXPECT_EQ(OpenModelessErrorDialog(), nullptr);
    // Carries out pending deleteLater() requests now, since no event loop follows in this test.
    // The pointer first must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ErrorDialogTest, ConfiguratorFatalReportIsReadBeforeTheEnd)
{
    SetCurrentProgram(VelmoraProgram::Configurator);
    bool wasModal = false;
    // The Configurator's ordinary reports return at once; a fatal one has to wait for OK, or the
    // program would end before the text could be read. wasModal turns true only if this handler
    // runs.
    WhenModal<frmErrorMessage>([&](frmErrorMessage* dialog) {
        wasModal = true;
        dialog->cmdOK->click();
    });
    ShowErrorMessage("Fatal", "modX", "P", 1, "d", 0, {}, true);
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(exitCodes.size(), 1u);
}

TEST_F(ErrorDialogTest, ConfiguratorNoBringsTheSplashBackWhileStarting)
{
    SetCurrentProgram(VelmoraProgram::Configurator);
    // The splash is brought back in the starting phase, so the flag has to be set before the
    // question is asked.
    options.Set(gblnStartingUp, true);
    QWidget splash;
    // The splash is tied to the dialog by this object name alone; no pointer is passed. It is
    // never shown by the test, so being visible at the end means the dialog's code showed it.
    splash.setObjectName("frmSplash");
    WhenModal<frmErrorMessage>([](frmErrorMessage* dialog) { dialog->cmdNo->click(); });
    EXPECT_EQ(AskQuestion("Watch?"), kAnswerNo);
    EXPECT_TRUE(splash.isVisible());
}

TEST(FormatButton, GivesTheDialogLookAndShadowByProgramRule)
{
    testsupport::ScopedOptions options;
    struct Case {
        VelmoraProgram program;
        bool settingsApplied;
        bool useSkins;
        ButtonTextEffect effect;
        bool shadow;
        int size;
    };
    // In these rows the default effect gives the player a shadow with settings applied and skins
    // off, and the Configurator one with skins on. Plain gives none. A size of 12 is requested
    // each time, but the Configurator's buttons come out at 9.
    const std::vector<Case> cases{
        {VelmoraProgram::Player, false, true, ButtonTextEffect::ProgramDefault, false, 12},
        {VelmoraProgram::Player, true, false, ButtonTextEffect::ProgramDefault, true, 12},
        {VelmoraProgram::Player, true, true, ButtonTextEffect::Plain, false, 12},
        {VelmoraProgram::Configurator, true, false, ButtonTextEffect::ProgramDefault, false, 9},
        {VelmoraProgram::Configurator, false, true, ButtonTextEffect::ProgramDefault, true, 9},
    };
    for (const Case& c : cases) {
        SetCurrentProgram(c.program);
        options.Set(gblnSettingsApplied, c.settingsApplied);
        options.Set(gblnUseSkins, c.useSkins);
        QWidget form;
        abmContainerSubclass(&form);
        // The form owns the button and deletes it at the end of each round, so every case starts
        // with a new one.
        auto* button = new SkinnedButton(&form);
        FormatButton(&form, button, "OK", 1, 0, true, 12, c.effect);
        EXPECT_EQ(abmGetCaption(button), "OK");
        EXPECT_EQ(abmGetShape(button), 1);
        EXPECT_EQ(abmGetSurface(button), 5);
        EXPECT_EQ(abmGetBackColor(button), WinRgb(255, 0, 0));
        EXPECT_EQ(abmGetBackColorMouseOver(button), WinRgb(0, 0, 255));
        EXPECT_EQ(abmGetBackColorPressed(button), WinRgb(0, 128, 0));
        EXPECT_EQ(abmGetForeColorMouseOver(button), WinRgb(255, 255, 0));
        EXPECT_EQ(abmGetCaptionWordWrapPerc(button), 100);
        EXPECT_EQ(abmGetFontText(button).height, c.size);
        EXPECT_EQ(abmGetFontText(button).faceName, "Arial");
        EXPECT_EQ(abmGetTextSettingOnPos(button).hasShadow(), c.shadow);
    }
    // This test has no fixture to restore the program, and the setting is global, so it would
    // otherwise carry over into later tests.
    SetCurrentProgram(VelmoraProgram::Player);
}

TEST(FormatButton, ANonButtonIsReported)
{
    QString module, procedure;
    const ErrorPresenter previous = SetErrorPresenter([&](const ErrorMessageArgs& a) {
        module = a.module;
        procedure = a.procedure;
    });
    // The player's standard report is fatal, so an empty hook keeps it from ending the test
    // program.
    const ExitHook previousExit = SetExitHook([](int) {});
    QWidget form;
    // Declared after its parent and therefore destroyed first. In the opposite order the form
    // would try to delete an object that lives on the stack.
    QWidget notAButton(&form);
    FormatButton(&form, &notAButton, "OK");
    EXPECT_EQ(module, "modGlobal");
    EXPECT_EQ(procedure, "FormatButton");
    // The presenter captures local variables by reference, so it has to be replaced before they go
    // out of scope.
    SetErrorPresenter(previous);
    SetExitHook(previousExit);
}

TEST_F(ErrorDialogTest, BackgroundComesFromTheActiveSkinInFileOrder)
{
    const QDir root(folder.path());
    root.mkpath("Skins/Night");
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(root.filePath("Skins/Night/Background.jpg")));
    struct Case {
        const char* skin;
        QString file;
    };
    // "../Skins/Night" would lead from the Skins folder to the picture that exists, yet no file
    // may be taken: a skin is chosen by name, not by path. In the cases without a file the dialog
    // still has a background picture.
    for (const Case& c : {Case{"Night", root.filePath("Skins/Night/Background.jpg")}, Case{"Missing", {}},
                          Case{"../Skins/Night", {}}, Case{"", {}}}) {
        options.Set(gstrActiveSkin, c.skin);
        // The background is chosen during construction, so the active skin has to be set first and
        // the dialog need not be shown.
        frmErrorMessage dialog;
        EXPECT_EQ(dialog.backgroundFile(), c.file) << c.skin;
        EXPECT_FALSE(dialog.imgBG->pixmap().isNull()) << c.skin;
    }
}

// The help window, the folder browser and the web page opener.
#include "common/BrowseForFolder.h"
#include "common/ErrorReport.h"
#include "common/OpenWebPage.h"
#include "common/ProgramContext.h"
#include "common/frmHelp.h"
#include "platform/SkinnedButton.h"
#include "tests/common/ModalDriver.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <gtest/gtest.h>

using testsupport::WhenModal;

namespace {

QString StaticAssets()
{
    return testsupport::SourceFolder(QStringLiteral("assets/static"));
}

// Returns nothing because ASSERT_TRUE can only be used in a void function. The file is flushed and
// closed when the local QFile is destroyed.
void WriteFile(const QString& path, const QString& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

// Sets up a program folder with two start pages, the first of which links to a third. The headings
// differ, so a test can tell from the visible text which page is loaded.
class HelpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetProgramFolder(folder.path());
        WriteFile(folder.filePath("Velmora Help.html"),
                  "<html><body><h1>Main</h1><a href=\"Other.html\">other</a></body></html>");
        WriteFile(folder.filePath("Velmora Help2.html"), "<html><body><h1>Second</h1></body></html>");
        WriteFile(folder.filePath("Other.html"), "<html><body><h1>Other</h1></body></html>");
    }
    void TearDown() override
    {
        SetProgramFolder({});
        // The flag is global and decides which page a new help window opens, so it must not carry
        // over into the next test.
        gblnMainHelpPage = false;
    }
    QTemporaryDir folder;
};

} // namespace

TEST_F(HelpTest, OpensThePageTheFlagChoosesWithBackHomeAndClose)
{
    for (bool main : {true, false}) {
        // The window reads the flag while it is constructed, so the flag is set first and each
        // round builds a new window.
        gblnMainHelpPage = main;
        frmHelp help;
        EXPECT_EQ(help.windowTitle(), "Velmora - Help");
        EXPECT_EQ(help.WebBrowser1->source().toLocalFile(), HelpPagePath(main));
        EXPECT_TRUE(help.WebBrowser1->toPlainText().contains(main ? "Main" : "Second"));
        EXPECT_EQ(help.cmdBack->shownCaption(), "Back");
        EXPECT_EQ(help.cmdClose->shownCaption(), "Close");
    }

    gblnMainHelpPage = true;
    frmHelp help;
    const QUrl home = help.WebBrowser1->source();
    help.cmdBack_Click(); // no earlier page: nothing happens
    EXPECT_EQ(help.WebBrowser1->source(), home);

    // Emitting the signal stands in for a mouse click on the link. The address is relative, so it
    // has to be resolved against the page that is open.
    emit help.WebBrowser1->anchorClicked(QUrl("Other.html"));
    EXPECT_TRUE(help.WebBrowser1->toPlainText().contains("Other"));
    help.cmdBack_Click();
    EXPECT_EQ(help.WebBrowser1->source(), home);
    // Leaves the start page again, as otherwise Home would have nothing to change and the check
    // would pass without it.
    emit help.WebBrowser1->anchorClicked(QUrl("Other.html"));
    help.cmdHome_Click();
    EXPECT_EQ(help.WebBrowser1->source(), home);

    // Shown first, so that being invisible afterwards is the result of closing.
    help.show();
    help.cmdClose_Click();
    EXPECT_FALSE(help.isVisible());
}

TEST_F(HelpTest, AMissingPageSaysSo)
{
    // This is the page used while gblnMainHelpPage is false, the value TearDown() leaves behind.
    QFile::remove(folder.filePath("Velmora Help2.html"));
    frmHelp help;
    EXPECT_TRUE(help.WebBrowser1->toPlainText().contains("cannot be found"));
}

TEST(HelpPages, ShippedPagesExistAndTheirLinksResolve)
{
    const QDir assets(StaticAssets());
    for (const char* name : {kMainHelpPage, kSecondHelpPage}) {
        QFile file(assets.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QString html = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(html.contains("<h1>")) << name;
        const QRegularExpression href("href=\"([^\"]+)\"");
        const QRegularExpression anchor("name=\"([^\"]+)\"");
        QStringList anchors;
        // Anchors are collected before any link is checked, because a link may point to an anchor
        // further down the page.
        for (auto m = anchor.globalMatch(html); m.hasNext();)
            anchors << m.next().captured(1);
        // A link such as "#top" must match an anchor named "top". Any other link is taken as a
        // file beside the page, after percent decoding, so "Velmora%20Help2.html" is looked up
        // with a blank.
        for (auto m = href.globalMatch(html); m.hasNext();) {
            const QString link = m.next().captured(1);
            if (link.startsWith('#'))
                EXPECT_TRUE(anchors.contains(link.mid(1))) << name << " " << link.toStdString();
            else
                EXPECT_TRUE(QFileInfo::exists(assets.filePath(QUrl::fromPercentEncoding(link.toUtf8()))))
                    << name << " " << link.toStdString();
        }
    }
}

TEST(BrowseForFolder, OpensAtTheStartFolderAndReturnsTheChoice)
{
    QTemporaryDir root;
    QDir(root.path()).mkpath("Buttons/Inner");
    const QString start = QDir(root.path()).filePath("Buttons");

    // This dialog is only configured, never run, so its start state can be inspected. It opens in
    // the parent folder with the start folder selected; accepting at once therefore returns the
    // start folder itself.
    QFileDialog probe;
    ConfigureFolderBrowser(probe, "Scrollbar Buttons Folder", start);
    EXPECT_EQ(QDir(probe.directory()).absolutePath(), QDir(root.path()).absolutePath());
    EXPECT_EQ(probe.selectedFiles().value(0), start);

    // QFileDialog declares accept() as protected, so it is called by name through the meta-object
    // system.
    WhenModal<QFileDialog>([](QFileDialog* d) { QMetaObject::invokeMethod(d, "accept"); });
    const QString chosen = BrowseForFolder(nullptr, "Scrollbar Buttons Folder", start);
    EXPECT_EQ(chosen, start);
    EXPECT_FALSE(chosen.endsWith('/'));
    EXPECT_FALSE(chosen.contains(QChar(0)));
    // The choice is also remembered in this global, not just returned.
    EXPECT_EQ(gstrBrowseStartFolder, start);

    // Cancelling gives an empty string, even though a start folder was passed.
    WhenModal<QFileDialog>([](QFileDialog* d) { d->reject(); });
    EXPECT_EQ(BrowseForFolder(nullptr, "t", start), "");
}

TEST(OpenWebPage, OnlyWebAddressesReachTheBrowser)
{
    QStringList notices;
    std::vector<QUrl> opened;
    const ErrorPresenter previous = SetErrorPresenter([&](const ErrorMessageArgs& a) {
        EXPECT_FALSE(a.fatal);
        EXPECT_TRUE(a.module.isEmpty());
        notices << a.message;
    });
    // The opener captures this variable by reference, so assigning to it later changes what the
    // following calls report.
    WebOpenResult answer = WebOpenResult::Opened;
    const WebPageOpener previousOpener = SetWebPageOpener([&](const QUrl& url) {
        opened.push_back(url);
        return answer;
    });

    OpenWebPage(nullptr); // the default address of the setting
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(IsWebAddress(opened[0]));
    EXPECT_TRUE(notices.isEmpty());

    // The list covers wrong schemes, an empty address and a web scheme without a host. Each gives
    // exactly one notice, and the count after the loop shows that none of them got as far as the
    // opener.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "ftp://host/x", "", "http://"}) {
        notices.clear();
        EXPECT_FALSE(OpenWebAddress(bad)) << bad;
        EXPECT_EQ(notices, QStringList{"Web Page Could Not Be Opened"}) << bad;
    }
    EXPECT_EQ(opened.size(), 1u);

    notices.clear();
    // Both results make the call return false but lead to different notices, which are collected
    // here in order.
    answer = WebOpenResult::NoBrowser;
    EXPECT_FALSE(OpenWebAddress("https://example.org/"));
    answer = WebOpenResult::Failed;
    EXPECT_FALSE(OpenWebAddress("HTTPS://example.org/"));
    EXPECT_EQ(notices, QStringList({"Could not find any associated Internet Browsers", "Web Page Could Not Be Opened"}));

    // Both replacements refer to local variables and have to be removed before the test returns.
    SetWebPageOpener(previousOpener);
    SetErrorPresenter(previous);
}

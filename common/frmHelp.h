#pragma once
// The help window: the program folder's help pages in a browser pane with
// Back, Home and Close.
#include <QDialog>
#include <QString>
#include <QUrl>

class QTextBrowser;
class SkinnedButton;

// Chooses the page: true "Velmora Help.html" (the Configurator's Help
// button sets it while the window is open), false "Velmora Help2.html".
inline bool gblnMainHelpPage = false;

inline constexpr const char* kMainHelpPage = "Velmora Help.html";
inline constexpr const char* kSecondHelpPage = "Velmora Help2.html";

// The help page's path in the program folder for the flag.
QString HelpPagePath(bool mainPage);

class frmHelp : public QDialog {
    Q_OBJECT
public:
    explicit frmHelp(QWidget* parent = nullptr);
    ~frmHelp() override;

    void cmdBack_Click();
    void cmdHome_Click();
    void cmdClose_Click();

    QUrl homePage() const { return m_home; }

    SkinnedButton* cmdBack = nullptr;
    SkinnedButton* cmdHome = nullptr;
    QTextBrowser* WebBrowser1 = nullptr;
    SkinnedButton* cmdClose = nullptr;

private:
    void Form_Load();
    void Navigate(const QUrl& url);
    void WebBrowser1_AnchorClicked(const QUrl& url);

    QUrl m_home;
};

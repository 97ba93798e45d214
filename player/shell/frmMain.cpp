#include "player/shell/frmMain.h"

#include "player/shell/ScreenRegistry.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
QPointer<frmMain>& Instance()
{
    static QPointer<frmMain> instance;
    return instance;
}

void DeleteMainWindowAtExit()
{
    delete Instance().data();
}
} // namespace

frmMain::frmMain(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("mdiHost"));
    setWindowTitle(QStringLiteral("Velmora"));
    mdiClient_ = new QWidget(this);
    mdiClient_->setObjectName(QStringLiteral("mdiClient"));
    SetScreenHost(mdiClient_);
}

frmMain::~frmMain()
{
    ForgetBuiltScreens();
}

void frmMain::MDIForm_Load()
{
    loaded_ = true;
}

frmMain& MainWindow()
{
    if (!Instance()) {
        Instance() = new frmMain();
        static bool routineAdded = false;
        if (!routineAdded) {
            qAddPostRoutine(DeleteMainWindowAtExit);
            routineAdded = true;
        }
    }
    return *Instance();
}

frmMain* MainWindowIfExists()
{
    return Instance();
}

frmMain& LoadMainWindow()
{
    frmMain& window = MainWindow();
    if (!window.isLoaded())
        window.MDIForm_Load();
    return window;
}

void UnloadMainWindow()
{
    delete Instance().data();
}

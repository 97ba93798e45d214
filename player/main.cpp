// Velmora, the player: starting it means opening the splash, whose checks
// load the hidden worker form and with it the whole player.
#include "common/Database.h"
#include "common/ProgramContext.h"
#include "common/frmErrorMessage.h"
#include "platform/DesignFonts.h"
#include "platform/ReachableLists.h"
#include "player/base/KeyRepeatGuard.h"
#include "player/startup/PlayerAssembly.h"
#include "player/startup/SingleStart.h"
#include "player/startup/frmSplash.h"
#include "player/startup/TerminationRequest.h"
#include "player/startup/frmVelmora.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int gSignalPipe[2] = {-1, -1};

void OnTerminate(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(gSignalPipe[1], &byte, 1);
}

// SIGTERM and SIGINT shut the player down like Power Off without its
// question: the worker form closes every window and the databases. The
// handler only writes a byte; the request is acted on from the event loop.
// Installed before anything slow (the application object takes a while to
// build), so that an early signal is kept in the socket instead of ending
// the player by its default action.
void InstallTerminationHandler()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gSignalPipe) != 0)
        return;
    struct sigaction action {};
    action.sa_handler = OnTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void WatchTerminationRequests(QApplication& app)
{
    if (gSignalPipe[0] < 0)
        return;
    auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [notifier] {
        notifier->setEnabled(false);
        char byte = 0;
        [[maybe_unused]] const auto got = ::read(gSignalPipe[0], &byte, 1);
        RequestTermination();
    });
}

} // namespace

int main(int argc, char** argv)
{
    InstallTerminationHandler();
    QApplication app(argc, argv);
    LoadDesignFonts();
    InstallReachableLists();
    SetCurrentProgram(VelmoraProgram::Player);
    WatchTerminationRequests(app);
    // Messages and questions are shown on the screen, where the patron and
    // the operator see them; without a display they go to the log.
    if (QApplication::platformName() != QLatin1String("offscreen"))
        InstallErrorDialog();
    // One player per program folder: a second start (the Configurator's
    // Launch while the player runs) brings the running one forward.
    const SingleStart single(ProgramFolder());
    if (single.HandedOver()) {
        CloseAllConnections();
        return 0;
    }
    TidyKilledWrites();
    GuardMusicFolderWrites();
    InstallKeyRepeatGuard();
    AssemblePlayer();

    auto* splash = new frmSplash();
    splash->Form_Load();
    // A request while the splash opened (before the event loop ran) ends here.
    const int code = TerminationRequested() ? 0 : app.exec();
    if (WorkerForm())
        UnloadWorkerForm();
    CloseAllConnections();
    return code;
}

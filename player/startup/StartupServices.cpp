// The start-up's side of ProgramServices: the option screens reach the
// background services through it.
#include "common/PlayerSettings.h"
#include "player/startup/StartupServices.h"

#include "player/browse/BrowseState.h"
#include "player/browse/frmGenres.h"
#include "player/shell/ProgramServices.h"
#include "player/base/ScreenInterface.h"
#include "player/base/ScreenRegistry.h"
#include "player/startup/AutoDJSongs.h"
#include "player/startup/HomeScreen.h"
#include "player/startup/ShutDown.h"
#include "player/shell/WindowFrame.h"
#include "player/startup/frmDownload.h"
#include "player/startup/frmVelmora.h"

#include <QTimer>

namespace {

class StartupServices final : public ProgramServices {
public:
    // The leading :: selects the free function. Without it the name would find this member first,
    // and the call would repeat itself without end.
    void RefreshLibraryScreens() override { ::RefreshLibraryScreens(); }
    void CheckForNewVersion() override
    {
        auto* window = new frmDownload(ScreenHost());
        window->CheckForNewVersion();
    }
    void DisplayWindowFrame() override { ::DisplayWindowFrame(true); }
    void LoadAutoDJSongs() override { ::LoadAutoDJSongs(); }
    void SetCreditTimerEnabled(bool enabled) override
    {
        // With no worker form, or a form without its credit timer, the request is dropped. Nothing
        // is remembered here, so a timer created later does not learn of it.
        if (frmVelmora* worker = WorkerForm(); worker && worker->tmrCredit) {
            if (enabled)
                worker->tmrCredit->start();
            else
                worker->tmrCredit->stop();
        }
    }
    void SetScreenSaverTimerEnabled(bool enabled) override
    {
        // The same rule as for the credit timer: a missing form or timer makes this a no-op.
        if (frmVelmora* worker = WorkerForm(); worker && worker->tmsScreensaver) {
            if (enabled)
                worker->tmsScreensaver->start();
            else
                worker->tmsScreensaver->stop();
        }
    }
    QStringList GenreList() const override
    {
        QStringList genres;
        // Each call builds a fresh list, one entry per row in the order FilledGenreList gives
        // them.
        for (const GenreListRow& row : FilledGenreList())
            genres << row.Genre;
        return genres;
    }
    // Returned by value, so a caller that changes its list leaves List2 as it is.
    QStringList ArtistList() const override { return List2; }
    void ShowHomeScreen(bool refresh) override { ::ShowHomeScreen(refresh); }
    void ShutDown() override { ::ShutDown(); }
    void UnloadWorkerForm() override { ::UnloadWorkerForm(); }
};

} // namespace

ProgramServices& StartupProgramServices()
{
    // Built on the first call and kept until the program ends. Callers share this one object and
    // must not delete it.
    static StartupServices services;
    return services;
}

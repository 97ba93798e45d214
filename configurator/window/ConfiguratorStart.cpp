/*
 * Shows the splash unless headless, lets its Form_Load do the start-up work, then runs the Qt
 * event loop and returns its exit code.
 */
#include "configurator/window/ConfiguratorStart.h"

#include "common/ErrorReport.h"
#include "common/frmErrorMessage.h"
#include "configurator/window/BuildRun.h"
#include "configurator/window/frmSplash.h"
#include "configurator/window/frmStartUp.h"

#include <QApplication>

int RunConfigurator(bool buildAtOnce, bool headless)
{
    if (!headless)
        InstallErrorDialog();
    frmSplash splash(buildAtOnce, headless);
    QObject::connect(&splash, &frmSplash::finished, &splash, [headless, buildAtOnce](frmStartUp* window) {
        // Status 1 needs both an asked build and an unread music path; a headless run without a
        // build ends with 0.
        if (headless) {
            window->RequestClose();
            // An asked build that could not read the music path is a failure.
            QCoreApplication::exit(buildAtOnce && !LastBuildReadMusicPath() ? 1 : 0);
        }
    });
    if (!headless)
        splash.show();
    splash.Form_Load();
    return QApplication::exec();
}

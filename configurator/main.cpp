// Velmora Configurator: prepares music libraries for the player.
#include "common/Database.h"
#include "common/ProgramContext.h"
#include "configurator/window/ConfiguratorStart.h"
#include "platform/DescriptorTable.h"
#include "platform/DesignFonts.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // A build holds hundreds of song files open at once.
    ReserveDescriptorTable(1024);
    QApplication app(argc, argv);
    LoadDesignFonts();
    // The dialogs too (library name, folder, file) read in the design font.
    QApplication::setFont(DesignWindowFont());
    QApplication::setApplicationName(QStringLiteral("Velmora Configurator"));
    SetCurrentProgram(VelmoraProgram::Configurator);
    TidyKilledWrites();
    GuardMusicFolderWrites();
    const bool buildAtOnce = argc > 1 && QString::fromLocal8Bit(argv[1]).trimmed() == QLatin1String("Y");
    const bool headless = QApplication::platformName() == QLatin1String("offscreen");
    const int code = RunConfigurator(buildAtOnce, headless);
    CloseAllConnections();
    return code;
}

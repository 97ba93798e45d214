// Velmora Configurator: prepares music libraries for the player.
#include "common/Database.h"
#include "common/Globals.h"
#include "common/ProgramContext.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SetCurrentProgram(VelmoraProgram::Configurator);
    InitDatabasePaths();
    const bool ok = GetRecordset(QStringLiteral("SELECT Count(*) FROM Settings"), kSettingsDB).has_value();
    CloseAllConnections();
    return ok ? 0 : 1;
}

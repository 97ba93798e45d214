// Velmora, the player.
#include "common/Database.h"
#include "common/Globals.h"
#include "common/ProgramContext.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SetCurrentProgram(VelmoraProgram::Player);
    InitDatabasePaths();
    if (!CheckDatabaseExists(gstrMainDBPath))
        return 1;
    CloseAllConnections();
    return 0;
}

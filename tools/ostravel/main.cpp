// The synchronized-lyrics editor: velmora-ostravel SONG.mp3
#include "common/Database.h"
#include "common/ProgramContext.h"
#include "platform/AudioControl.h"
#include "platform/DesignFonts.h"
#include "tools/ostravel/frmOstravel.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    LoadDesignFonts();
    QApplication::setApplicationName(QStringLiteral("Velmora Synchronized Lyrics"));
    SetCurrentProgram(VelmoraProgram::Tool);
    InitDatabasePaths();
    const QStringList arguments = QApplication::arguments().mid(1);
    if (arguments.size() != 1) {
        QMessageBox::information(nullptr, QApplication::applicationName(),
                                 QStringLiteral("Start the editor with the path of one MP3 file."));
        return 2;
    }
    AudioControl audio;
    frmOstravel window(SessionForSong(arguments.front()), &audio);
    window.show();
    window.cmdPlay_Click();
    const int code = app.exec();
    CloseAllConnections();
    return code;
}

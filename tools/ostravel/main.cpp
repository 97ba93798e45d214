// The synchronized-lyrics editor: velmora-ostravel SONG.mp3
#include "common/Database.h"
#include "common/frmErrorMessage.h"
#include "common/ProgramContext.h"
#include "platform/AudioControl.h"
#include "platform/DesignFonts.h"
#include "tools/ostravel/frmOstravel.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace {

// A reason the editor cannot start goes to standard error, and to a message
// box when there is a display to show one on.
int Refuse(const QString& message)
{
    std::fprintf(stderr, "velmora-ostravel: %s\n", message.toLocal8Bit().constData());
    if (QApplication::platformName() != QLatin1String("offscreen")) {
        // The message may name the song's file: shown as it stands, never as markup.
        QMessageBox box(QMessageBox::Warning, QApplication::applicationName(), message);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    LoadDesignFonts();
    QApplication::setApplicationName(QStringLiteral("Velmora Synchronized Lyrics"));
    SetCurrentProgram(VelmoraProgram::Tool);
    InitDatabasePaths();
    TidyKilledWrites();
    GuardMusicFolderWrites();
    // Questions (save the marks before closing?) are asked on the screen.
    if (QApplication::platformName() != QLatin1String("offscreen"))
        InstallErrorDialog();
    const QStringList arguments = QApplication::arguments().mid(1);
    if (arguments.size() != 1)
        return Refuse(QStringLiteral("Start the editor with the path of one MP3 file."));
    AudioControl audio;
    if (InitOstravelAudio(audio) != AudioControl::Ok)
        return Refuse(QStringLiteral("The audio output could not be opened."));
    if (const QString problem = SongProblem(audio, arguments.front()); !problem.isEmpty())
        return Refuse(problem);
    frmOstravel window(SessionForSong(arguments.front()), &audio);
    window.show();
    window.cmdPlay_Click();
    const int code = app.exec();
    CloseAllConnections();
    return code;
}

// Build step: fills a program folder with everything the programs read at
// run time (seeded databases, folders, skins, pictures, sounds).
#include "common/Database.h"
#include "common/ProgramContext.h"
#include "common/Schema.h"
#include "skins/ClassicSkinArt.h"

#include <QGuiApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QTextStream>

namespace {

// Copies the static assets (help pages and the like) over the folder.
bool CopyStaticFiles(const QString& from, const QString& to)
{
    if (from.isEmpty() || !QDir(from).exists())
        return true;
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        QDir().mkpath(QFileInfo(target).path());
        QFile::remove(target);
        if (!QFile::copy(source, target))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Pictures with text need a GUI application (offscreen in the build).
    QGuiApplication app(argc, argv);
    SetCurrentProgram(VelmoraProgram::Tool);
    QTextStream err(stderr);
    if (argc < 2) {
        err << "usage: velmora-assemble <program folder> [static assets folder]\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir dir;
    for (const char* sub : {"", "Skins", "Images", "Textures", "Playlists"})
        dir.mkpath(QDir(folder).filePath(QString::fromLatin1(sub)));
    QString error;
    if (!EnsureDatabases(folder, &error)) {
        err << "velmora-assemble: cannot create the databases: " << error << "\n";
        return 1;
    }
    // The delivered skin: its pictures, sounds and Skins rows.
    const SkinArtResult art = GenerateClassicSkinArt(folder);
    if (!art.failed.isEmpty()) {
        err << "velmora-assemble: cannot write " << art.failed.join(QStringLiteral(", ")) << "\n";
        return 1;
    }
    InitDatabasePaths(folder);
    const bool seeded = SeedClassicSkinRows();
    CloseAllConnections();
    if (!seeded) {
        err << "velmora-assemble: cannot seed the Classic skin\n";
        return 1;
    }
    if (argc > 2 && !CopyStaticFiles(QString::fromLocal8Bit(argv[2]), folder)) {
        err << "velmora-assemble: cannot copy the static assets\n";
        return 1;
    }
    return 0;
}

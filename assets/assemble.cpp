// Build step: fills a program folder with everything the programs read at
// run time (seeded databases, folders, skins, pictures, sounds).
#include "common/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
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
    return 0;
}

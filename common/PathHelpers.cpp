#include "common/PathHelpers.h"

#include "common/ProgramContext.h"

#include <QFile>
#include <QFileInfo>

QString QualifyPath(const QString& path)
{
    return path.endsWith(kPathSeparator) ? path : path + kPathSeparator;
}

QString GetFolderFromPathPlayer(const QString& path)
{
    const qsizetype at = path.lastIndexOf(kPathSeparator);
    return at < 0 ? QString() : path.left(at + 1);
}

QString GetFolderFromPathConfigurator(const QString& path)
{
    const qsizetype at = path.lastIndexOf(kPathSeparator);
    return at < 0 ? path : QualifyPath(path.left(at));
}

QString GetFolderFromPath(const QString& path)
{
    return IsConfigurator() ? GetFolderFromPathConfigurator(path) : GetFolderFromPathPlayer(path);
}

bool FileExists(const QString& path)
{
    if (path.isEmpty() || QFileInfo(path).isDir())
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

bool IsSafePathComponent(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 32 || c.unicode() == 127)
            return false;
    }
    return true;
}

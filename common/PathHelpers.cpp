#include "common/PathHelpers.h"

#include "common/ProgramContext.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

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
    // Only a regular file is opened: opening a FIFO would wait for a writer.
    if (path.isEmpty() || !QFileInfo(path).isFile())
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

bool FileMatchesPattern(const QString& name, const QStringList& patterns)
{
    thread_local QHash<QString, QRegularExpression> compiled;
    for (const QString& pattern : patterns) {
        // "*.ext", the common case, is a suffix test.
        if (pattern.startsWith(QLatin1String("*.")) && !pattern.contains(QLatin1Char('?'))
            && pattern.indexOf(QLatin1Char('*'), 1) < 0) {
            if (name.endsWith(QStringView(pattern).mid(1), Qt::CaseInsensitive))
                return true;
            continue;
        }
        auto it = compiled.find(pattern);
        if (it == compiled.end())
            it = compiled.insert(pattern, QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern.trimmed()),
                                                             QRegularExpression::CaseInsensitiveOption));
        if (it->match(name).hasMatch())
            return true;
    }
    return false;
}

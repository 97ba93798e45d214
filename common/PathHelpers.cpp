/*
 * Cuts and joins path text, judges names meant as one path component and matches file names
 * against wildcards. Apart from FileExists, which opens the file, the functions work on the text
 * alone. GetFolderFromPath chooses between two cutting rules by the running program, and these
 * disagree on a path without a separator.
 */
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

// "/music/a.mp3" gives "/music/", and "a.mp3" gives "".
QString GetFolderFromPathPlayer(const QString& path)
{
    const qsizetype at = path.lastIndexOf(kPathSeparator);
    return at < 0 ? QString() : path.left(at + 1);
}

// For "/a.mp3" the text before the separator is empty and QualifyPath makes it "/", so the root
// survives.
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
    // Opening is the real test of read permission; the file closes when `file` goes out of scope.
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

// The order of the tests decides the fault reported: ".." is a DotName, while "../x" is a
// Separator.
PathComponentFault PathComponentFaultOf(const QString& name)
{
    if (name.isEmpty())
        return PathComponentFault::Empty;
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return PathComponentFault::DotName;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return PathComponentFault::Separator;
    for (const QChar c : name) {
        // A tab (9) is refused, a space (32) is allowed.
        if (c.unicode() < 32 || c.unicode() == 127)
            return PathComponentFault::ControlCharacter;
    }
    return PathComponentFault::None;
}

QString PathComponentFaultText(PathComponentFault fault, const QString& subject)
{
    switch (fault) {
    case PathComponentFault::None: return {};
    case PathComponentFault::Empty: return subject + QStringLiteral(" is empty.");
    case PathComponentFault::DotName: return subject + QStringLiteral(" cannot be \".\" or \"..\".");
    case PathComponentFault::Separator:
        return subject + QStringLiteral(" cannot contain a slash (/) or a backslash (\\).");
    case PathComponentFault::ControlCharacter: return subject + QStringLiteral(" cannot contain control characters.");
    }
    return {};
}

bool IsSafePathComponent(const QString& name)
{
    return PathComponentFaultOf(name) == PathComponentFault::None;
}

// An empty pattern list matches nothing.
bool FileMatchesPattern(const QString& name, const QStringList& patterns)
{
    // One cache per thread, so no lock is needed. Entries stay for the life of the thread, which
    // suits a small, fixed set of patterns.
    thread_local QHash<QString, QRegularExpression> compiled;
    for (const QString& pattern : patterns) {
        // "*.ext", the common case, is a suffix test.
        if (pattern.startsWith(QLatin1String("*.")) && !pattern.contains(QLatin1Char('?'))
            && pattern.indexOf(QLatin1Char('*'), 1) < 0) {
            // The dot stays in the suffix: "*.mp3" tests for ".mp3", so "Song.MP3" matches and
            // "songmp3" does not.
            if (name.endsWith(QStringView(pattern).mid(1), Qt::CaseInsensitive))
                return true;
            continue;
        }
        auto it = compiled.find(pattern);
        // The expression is anchored at both ends: "a?.mp3" matches "a1.mp3" but not "ba1.mp3".
        if (it == compiled.end())
            it = compiled.insert(pattern, QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern.trimmed()),
                                                             QRegularExpression::CaseInsensitiveOption));
        if (it->match(name).hasMatch())
            return true;
    }
    return false;
}

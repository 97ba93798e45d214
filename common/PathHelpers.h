#pragma once
// Path text helpers. Paths are in this system's form, with "/" between
// folders (kPathSeparator).
#include <QString>
#include <QStringList>

inline constexpr QChar kPathSeparator = QLatin1Char('/');

// The path with "/" appended unless it already ends with one; "" gives "/".
QString QualifyPath(const QString& path);
// Player: the text up to and including the last "/"; "" when there is none.
QString GetFolderFromPathPlayer(const QString& path);
// Configurator: QualifyPath of the text before the last "/"; a path
// without "/" comes back unchanged.
QString GetFolderFromPathConfigurator(const QString& path);
// By the running program.
QString GetFolderFromPath(const QString& path);
// True when the path names a file that opens for reading (opened and closed
// at once); false for a folder, a missing or unreadable file, or "".
bool FileExists(const QString& path);

// One path component: not empty, no "/" or "\", no control characters,
// not "." or "..". Names from outside (skins, libraries, covers) must pass
// before they become part of a path.
bool IsSafePathComponent(const QString& name);
// What keeps a name from being one path component (the first found, in
// this order), so that a refusal can say what is wrong with the name.
enum class PathComponentFault { None, Empty, DotName, Separator, ControlCharacter };
PathComponentFault PathComponentFaultOf(const QString& name);
// What a refusal says of such a fault, of a name the operator knows as
// `subject` ("The skin name"); empty for None.
QString PathComponentFaultText(PathComponentFault fault, const QString& subject);

// The system's file-name match: "*" and "?" wildcards, letters without
// regard to case; true when any of the patterns matches.
bool FileMatchesPattern(const QString& name, const QStringList& patterns);

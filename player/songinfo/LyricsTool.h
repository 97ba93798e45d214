#pragma once
// Starting the lyrics tool for one song: the companion program (beside the
// player, else in the program folder), with the song's path as its one
// argument, not waited for.
#include <QString>
#include <QStringList>
#include <functional>

using ProgramLauncher = std::function<bool(const QString& program, const QStringList& arguments)>;

bool StartLyricsTool(const QString& songPath);

// Tests put in a recording launcher for one scope.
class ScopedLyricsToolLauncher {
public:
    explicit ScopedLyricsToolLauncher(ProgramLauncher launcher);
    ~ScopedLyricsToolLauncher();
    ScopedLyricsToolLauncher(const ScopedLyricsToolLauncher&) = delete;
    ScopedLyricsToolLauncher& operator=(const ScopedLyricsToolLauncher&) = delete;

private:
    ProgramLauncher m_previous;
};

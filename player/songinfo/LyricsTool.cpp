/*
 * Starts a companion program for one song through a single launcher function, which a scoped
 * object can swap and restore.
 */
#include "player/songinfo/LyricsTool.h"

#include "common/ProgramContext.h"

#include <QProcess>

namespace {

bool StartDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

ProgramLauncher& Launcher()
{
    static ProgramLauncher launcher = StartDetached;
    return launcher;
}

} // namespace

bool StartLyricsTool(const QString& songPath)
{
    return Launcher()(CompanionProgram(QStringLiteral("velmora-ostravel")), {songPath});
}

ScopedLyricsToolLauncher::ScopedLyricsToolLauncher(ProgramLauncher launcher) : m_previous(Launcher())
{
    Launcher() = std::move(launcher);
}

// Nested scopes must end in reverse order, or an older launcher comes back.
ScopedLyricsToolLauncher::~ScopedLyricsToolLauncher() { Launcher() = std::move(m_previous); }

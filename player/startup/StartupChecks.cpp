#include "player/startup/StartupChecks.h"

QString SplashVersionText(int major, int minor, int revision)
{
    if (revision == 0)
        return QStringLiteral("%1.%2").arg(major).arg(minor);
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(revision);
}

QString StartTimeText(const QDateTime& when) { return when.toString(); }

void ReadStartupPaths() {}

bool CheckLibrary() { return true; }

namespace {
ProgramLauncher& Launcher()
{
    static ProgramLauncher launcher;
    return launcher;
}
} // namespace

ProgramLauncher SetProgramLauncher(ProgramLauncher launcher)
{
    ProgramLauncher previous = std::move(Launcher());
    Launcher() = std::move(launcher);
    return previous;
}

bool StartConfigurator(const QStringList& args) { (void)args; return false; }

/*
 * Forks a child whose 256 KiB write meets a 64 KiB file-size limit, and checks that SIGXFSZ ended
 * it.
 */
#include "tests/support/KilledWrite.h"

#include "platform/SafeFileWrite.h"

#include <QByteArray>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

bool KillWriteHalfway(const QString& target, const QString& notesFolder)
{
    const QByteArray data(256 * 1024, 'p');
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        SetPartNotesFolder(notesFolder);
        // Past this size a write ends the process, as a kill would.
        const rlimit limit{64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, SIG_DFL);
        WriteFileSafely(target, data);
        ::_exit(0);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}

} // namespace testsupport

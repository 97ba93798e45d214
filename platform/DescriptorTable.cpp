#include "platform/DescriptorTable.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

void ReserveDescriptorTable(int descriptors)
{
    rlimit limit {};
    if (descriptors < 2 || ::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return;
    const auto highest = static_cast<int>(std::min<rlim_t>(limit.rlim_cur, static_cast<rlim_t>(descriptors)) - 1);
    const int probe = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (probe < 0)
        return;
    // A descriptor at the top of the range makes the table that large.
    if (highest > probe) {
        const int top = ::fcntl(probe, F_DUPFD_CLOEXEC, highest);
        if (top >= 0)
            ::close(top);
    }
    ::close(probe);
}

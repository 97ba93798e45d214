#include "platform/OpenBelow.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

// Both ways (the system's resolution and the part-by-part one) open what
// lies below the folder with no link on the way, follow a link as the last
// part only when asked, and say ELOOP for a link they refuse.
TEST(OpenBelow, GoesThroughNoLinkOnTheWayAndFollowsTheLastPartOnlyWhenAsked)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(root + "a/b"));
    QFile file(root + "a/b/file");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QFile::link(root + "a/b", root + "a/linked"));
    ASSERT_TRUE(QFile::link(root + "a/b/file", root + "a/b/filelink"));
    const int folder = ::open(QFile::encodeName(root).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    const struct {
        const char* relative;
        int flags;
        bool followLast;
        int error; // 0: opens
    } cases[] = {
        {"a/b/file", O_RDONLY, false, 0},
        {"a//b/file", O_RDONLY, false, 0},
        {"a/b", O_RDONLY | O_DIRECTORY, false, 0},
        {"a/linked/file", O_RDONLY, false, ELOOP},
        {"a/linked/file", O_RDONLY, true, ELOOP},
        {"a/linked", O_RDONLY | O_DIRECTORY, false, ELOOP},
        {"a/linked", O_PATH | O_DIRECTORY, false, ELOOP},
        {"a/b/filelink", O_RDONLY, false, ELOOP},
        {"a/b/filelink", O_RDONLY, true, 0},
        {"a/b/missing", O_RDONLY, false, ENOENT},
        {"a/b/file/x", O_RDONLY, false, ENOTDIR},
    };
    for (const auto way : {&OpenBelow, &OpenBelowPartByPart}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(way == &OpenBelow ? "system: " : "part by part: ") + c.relative);
            errno = 0;
            const int fd = way(folder, c.relative, c.flags, c.followLast);
            const int error = fd < 0 ? errno : 0;
            if (fd >= 0)
                ::close(fd);
            EXPECT_EQ(error, c.error);
        }
    }
    ::close(folder);
}

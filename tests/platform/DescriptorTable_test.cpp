#include "platform/DescriptorTable.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

// The table's size as the kernel reports it ("FDSize").
int TableSize()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("FDSize:"))
            return line.mid(7).trimmed().toInt();
    return -1;
}

qsizetype OpenDescriptors() { return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size(); }

} // namespace

// The table is grown to the size asked (within the soft limit) and no
// descriptor is left open.
TEST(DescriptorTable, GrowsTheTableWithoutKeepingADescriptor)
{
    rlimit limit {};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    if (limit.rlim_cur < 512)
        GTEST_SKIP() << "the soft limit of open files is below 512";
    const qsizetype before = OpenDescriptors();
    ReserveDescriptorTable(512);
    EXPECT_GE(TableSize(), 512);
    EXPECT_EQ(OpenDescriptors(), before);
}

#include "common/FolderLister.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A tree wide and deep enough that sub-folders are listed ahead of the walk:
// "a" to "e", each with folders "1" to "4" of three files and a folder
// "x" inside "2".
class FolderWalkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char* top : {"a", "b", "c", "d", "e"}) {
            Touch(QStringLiteral("%1/top.txt").arg(QLatin1String(top)));
            for (int sub = 1; sub <= 4; ++sub)
                for (int file = 1; file <= 3; ++file)
                    Touch(QStringLiteral("%1/%2/%3.mp3").arg(QLatin1String(top)).arg(sub).arg(file));
            Touch(QStringLiteral("%1/2/x/deep.mp3").arg(QLatin1String(top)));
        }
        Touch(QStringLiteral("root.mp3"));
    }

    void Touch(const QString& relative)
    {
        const QString path = QDir(dir.path()).filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QString Root() const { return dir.path() + QLatin1Char('/'); }

    QTemporaryDir dir;
};

} // namespace

// Each folder's files by name, a sub-folder's files where it stands among
// its siblings, each folder listed just before its entries; a visitor that
// stops the walk hears of nothing after.
TEST_F(FolderWalkTest, VisitsDepthFirstInNameOrderAndStopsWhereAsked)
{
    QStringList expected;
    for (const char* top : {"a", "b", "c", "d", "e"}) {
        const QString t = QLatin1String(top);
        expected << QStringLiteral("listed %1/").arg(t);
        for (int sub = 1; sub <= 4; ++sub) {
            expected << QStringLiteral("listed %1/%2/").arg(t).arg(sub);
            for (int file = 1; file <= 3; ++file)
                expected << QStringLiteral("%1/%2/%3.mp3").arg(t).arg(sub).arg(file);
            if (sub == 2)
                expected << QStringLiteral("listed %1/2/x/").arg(t) << QStringLiteral("%1/2/x/deep.mp3").arg(t);
        }
        expected << QStringLiteral("%1/top.txt").arg(t);
    }
    expected << QStringLiteral("root.mp3");

    QStringList seen;
    qsizetype stopAt = -1;
    FolderWalkVisitor visitor;
    visitor.listed = [&](const QString& folder, const FolderListing&) {
        if (folder != Root())
            seen << QStringLiteral("listed ") + folder.mid(Root().size());
    };
    visitor.file = [&](const QString& folder, const QByteArray&, const FolderEntry& entry) {
        seen << folder.mid(Root().size()) + entry.name;
        return seen.size() != stopAt;
    };
    const FolderWalkResult whole = WalkFolders(Root(), visitor);
    EXPECT_TRUE(whole.Complete());
    EXPECT_EQ(seen, expected);

    seen.clear();
    stopAt = expected.indexOf(QStringLiteral("c/3/1.mp3")) + 1;
    const FolderWalkResult stopped = WalkFolders(Root(), visitor);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(seen, expected.mid(0, stopAt));
}

/*
 * Resolves the folders tests write to and read from: output goes under VELMORA_TEST_OUTPUT or else
 * the system's temporary folder and is created on request, while source paths are only composed.
 */
#include "tests/support/TestPaths.h"

#include <QDir>
#include <cstdlib>

namespace testsupport {

QString OutputFolder(const QString& sub)
{
    const char* env = std::getenv("VELMORA_TEST_OUTPUT");
    QString base = env ? QString::fromLocal8Bit(env) : QDir::temp().filePath("velmora-test-output");
    QString path = sub.isEmpty() ? base : QDir(base).filePath(sub);
    QDir().mkpath(path);
    return path;
}

QString SourceFolder(const QString& sub)
{
    const QString base = QStringLiteral(VELMORA_SOURCE_DIR);
    return sub.isEmpty() ? base : QDir(base).filePath(sub);
}

} // namespace testsupport

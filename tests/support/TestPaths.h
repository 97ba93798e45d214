#pragma once
// Shared test helpers: a private temporary folder per test and the folder
// where tests drop PNG renderings for review.
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// Folder for review output (screens, galleries) under the build tree.
QString OutputFolder(const QString& sub = {});

} // namespace testsupport
